// Saves that fail part-way (a folder that becomes unwritable, a full disk, a
// zip archive that cannot be renamed over the project) report the failure,
// leave the previous project intact on disk and keep the edits in memory, so
// that the next save can still write them.

#include "load_save/safeFile.h"
#include "load_save/version1.h"
#include "models/outlineItem.h"
#include "models/outlineModel.h"
#include "projectDump.h"
#include "projectGenerator.h"
#include "storageTestProject.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

class tst_failedSaves : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void failurePartWay_data();
    void failurePartWay();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString savedProject(bool zip);
    QStringList hiddenLeftovers() const;

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_failedSaves::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    settings::reset();
    clearSaveCache();
}

void tst_failedSaves::cleanup()
{
    safeFile::setFaultHook(nullptr);
    setCurrentModels(nullptr);
    clearSaveCache();
}

QString tst_failedSaves::savedProject(bool zip)
{
    testProject p;
    projectGenerator::size s;
    s.chapters = 3;
    s.textsPerChapter = 3;
    s.wordsPerText = 30;
    s.characters = 2;
    s.plots = 1;
    s.worldEntries = 2;
    projectGenerator::generate(&p.m, s);
    settings::setValue("saveToZip", zip);
    const QString file = path("Novel.tvr");
    QString error;
    if (!saveProject(file, std::nullopt, &p.m, &error))
        qWarning("%s", qPrintable(error));
    clearSaveCache();
    return file;
}

// Temporary files left beside the project or in its folder.
QStringList tst_failedSaves::hiddenLeftovers() const
{
    QStringList found;
    QDirIterator it(m_dir->path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.contains(QLatin1String(".tmp-")) || f.contains(QLatin1String(".narrix-")))
            found << f;
    }
    return found;
}

void tst_failedSaves::failurePartWay_data()
{
    QTest::addColumn<bool>("zip");
    QTest::addColumn<QString>("fault");
    // The folder of the second file to write is replaced by a regular file:
    // creating a file in it fails, also for root.
    QTest::newRow("folder becomes unwritable") << false << "replace folder";
    // The disk refuses the third file to write (the only one, for a zip).
    QTest::newRow("folder, disk full") << false << "refuse write";
    // The new archive is written but cannot be renamed over the project.
    QTest::newRow("zip rename fails") << true << "refuse rename";
    QTest::newRow("zip, disk full") << true << "refuse write";
}

void tst_failedSaves::failurePartWay()
{
    QFETCH(bool, zip);
    QFETCH(QString, fault);
    const QString file = savedProject(zip);
    QScopedPointer<testProject> p(openProject(file));
    const QString before = projectDump::dump(&p->m);

    // Edits of every kind: texts in several folders, a retitled scene (a
    // move), a deleted scene (a stale file) and a new one.
    outlineModel *outline = p->m.mdlOutline;
    abstractItem *root = outline->rootItem;
    QVERIFY(root->childCount() >= 3);
    for (int c = 0; c < 3; ++c)
        root->child(c)->child(0)->setData(Outline::text, QStringLiteral("Edited text of chapter %1.").arg(c));
    root->child(1)->child(1)->setData(Outline::title, QStringLiteral("A new title"));
    QVERIFY(outline->removeRows(2, 1, outline->indexFromItem(root->child(2))));
    auto *added = new outlineItem(outline, QStringLiteral("Added scene"), QStringLiteral("md"));
    root->child(0)->appendChild(added);
    added->setData(Outline::text, QStringLiteral("Fresh words."));
    const QString edited = projectDump::dump(&p->m);
    QVERIFY(edited != before);

    int writes = 0;
    QString movedAside;
    safeFile::setFaultHook([&](const QString &target, bool renaming) {
        if (fault == QLatin1String("refuse rename"))
            return !renaming;
        // The bookkeeping of moves is not a file of the project.
        if (renaming || target.contains(QLatin1String("/.narrix-")))
            return true;
        ++writes;
        if (fault == QLatin1String("refuse write"))
            return writes < (zip ? 1 : 3);
        if (writes == 2) {
            const QString folder = QFileInfo(target).path();
            movedAside = folder + QStringLiteral("-aside");
            if (!QDir().rename(folder, movedAside) || !safeFile::write(folder, "in the way"))
                movedAside.clear();
        }
        return true;
    });
    QString error;
    QVERIFY(!saveProject(file, std::nullopt, &p->m, &error));
    QVERIFY(!error.isEmpty());
    safeFile::setFaultHook(nullptr);
    if (fault == QLatin1String("replace folder")) {
        QVERIFY(!movedAside.isEmpty());
        const QString folder = movedAside.chopped(6);
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(movedAside, folder));
    }

    // The edits are still in memory.
    COMPARE_DUMPS(projectDump::dump(&p->m), edited);
    // The disk holds the previous project, complete.
    {
        clearSaveCache();
        loadResult result;
        QScopedPointer<testProject> onDisk(openProject(file, &result));
        QVERIFY(result.ok);
        QVERIFY2(result.warnings.isEmpty(), qPrintable(result.warnings.join('\n')));
        QVERIFY2(result.missing.isEmpty(), qPrintable(result.missing.join(',')));
        COMPARE_DUMPS(projectDump::dump(&onDisk->m), before);
    }
    if (fault != QLatin1String("replace folder"))
        QVERIFY2(hiddenLeftovers().isEmpty(), qPrintable(hiddenLeftovers().join('\n')));

    // Once the disk works again, the kept edits are saved.
    setCurrentModels(&p->m);
    settings::setValue("saveToZip", zip);
    QVERIFY2(saveProject(file, std::nullopt, &p->m, &error), qPrintable(error));
    clearSaveCache();
    QScopedPointer<testProject> saved(openProject(file));
    COMPARE_DUMPS(projectDump::dump(&saved->m), edited);
}

QTEST_MAIN(tst_failedSaves)
#include "tst_failedSaves.moc"
