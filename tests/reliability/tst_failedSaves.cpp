// Saves that fail part-way (a folder that becomes unwritable, a full disk, a
// zip archive that cannot be renamed over the project, a file that cannot be
// renamed into place) report the failure, leave a project on disk that reads
// back whole and keep the edits in memory, so that the next save can still
// write them.

#include "core/base/safeFile.h"
#include "core/storage/version1.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "projectDump.h"
#include "projectGenerator.h"
#include "storageTestProject.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Edits of every kind: texts in three folders, a retitled scene (a move), a
// deleted scene (a stale file) and a new one.
void editEverything(testProject *p)
{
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
}

} // namespace

class tst_failedSaves : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void failurePartWay_data();
    void failurePartWay();
    void everyRenameRefusedInTurn_data();
    void everyRenameRefusedInTurn();
    void recoveryKeepsJournalUntilDone();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString savedProject(bool zip, const QString &name = QStringLiteral("Novel.tvr"));
    QStringList hiddenLeftovers(const QString &below = QString()) const;

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_failedSaves::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    projectSettings::instance()->reset();
    clearSaveCache();
}

void tst_failedSaves::cleanup()
{
    safeFile::setFaultHook(nullptr);
    setCurrentModels(nullptr);
    clearSaveCache();
}

QString tst_failedSaves::savedProject(bool zip, const QString &name)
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
    projectSettings::instance()->setSaveToZip(zip);
    const QString file = path(name);
    QDir().mkpath(QFileInfo(file).path());
    QString error;
    if (!saveProject(file, std::nullopt, &p.m, &error))
        qWarning("%s", qPrintable(error));
    clearSaveCache();
    return file;
}

// Temporary files, journals and plans of moves left beside the project or in its folder.
QStringList tst_failedSaves::hiddenLeftovers(const QString &below) const
{
    QStringList found;
    QDirIterator it(below.isEmpty() ? m_dir->path() : below, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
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

    editEverything(p.data());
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
    projectSettings::instance()->setSaveToZip(zip);
    QVERIFY2(saveProject(file, std::nullopt, &p->m, &error), qPrintable(error));
    clearSaveCache();
    QScopedPointer<testProject> saved(openProject(file));
    COMPARE_DUMPS(projectDump::dump(&saved->m), edited);
}

void tst_failedSaves::everyRenameRefusedInTurn_data()
{
    QTest::addColumn<bool>("reopen"); // else saved again in the same session
    QTest::newRow("then reopened") << true;
    QTest::newRow("then saved again") << false;
}

// A folder save whose k-th rename is refused, for every k: the moves and
// their plan, the journal, each file put in place, the project file. Whatever
// the point, the project reads back whole. The save says it failed (unless
// only its moves were given up: the files are then written at their new
// places), and the disk holds the previous project while no file of the
// edited one was in place yet, the edited one (the save completed) once one
// was.
void tst_failedSaves::everyRenameRefusedInTurn()
{
    QFETCH(bool, reopen);
    int tornSaves = 0;
    for (int refused = 0;; ++refused) {
        const QString run = path(QStringLiteral("run-%1").arg(refused));
        const QString file = savedProject(false, QStringLiteral("run-%1/Novel.tvr").arg(refused));
        QScopedPointer<testProject> p(openProject(file));
        const QString before = projectDump::dump(&p->m);
        editEverything(p.data());
        const QString edited = projectDump::dump(&p->m);
        QVERIFY(edited != before);

        const QString journal = run + QStringLiteral("/Novel/.narrix-journal");
        int renames = 0;
        int placedBefore = 0; // files renamed into place under a journal
        QString refusedTarget;
        safeFile::setFaultHook([&](const QString &target, bool renaming) {
            if (!renaming || !refusedTarget.isEmpty())
                return true;
            if (renames++ == refused) {
                refusedTarget = target;
                return false;
            }
            if (QFileInfo::exists(journal) && target != journal)
                ++placedBefore;
            return true;
        });
        QString error;
        const bool saved = saveProject(file, std::nullopt, &p->m, &error);
        safeFile::setFaultHook(nullptr);
        if (refusedTarget.isEmpty()) {
            // Every rename of the save has had its turn.
            QVERIFY2(saved, qPrintable(error));
            QVERIFY(refused > 6);
            break;
        }
        const QString step = QStringLiteral("rename %1 (%2) refused").arg(refused).arg(refusedTarget);
        QVERIFY2(saved || !error.isEmpty(), qPrintable(step));
        QVERIFY2(!saved || refusedTarget.contains("/.narrix-moves/") || placedBefore == 0, qPrintable(step));
        COMPARE_DUMPS(projectDump::dump(&p->m), edited);
        if (!saved && placedBefore > 0 && refusedTarget != file)
            ++tornSaves;

        if (reopen) {
            clearSaveCache();
            loadResult result;
            QScopedPointer<testProject> onDisk(openProject(file, &result));
            QVERIFY2(result.ok && result.messages.isEmpty() && result.warnings.isEmpty() && result.missing.isEmpty(),
                     qPrintable(step + ": " + (result.messages + result.warnings + result.missing).join('\n')));
            const QString &expected = saved || placedBefore > 0 ? edited : before;
            const QString difference = projectDump::firstDifference(projectDump::dump(&onDisk->m), expected);
            QVERIFY2(difference.isEmpty(), qPrintable(step + ": " + difference));
            QVERIFY2(hiddenLeftovers(run).isEmpty(), qPrintable(step + ": " + hiddenLeftovers(run).join('\n')));
            setCurrentModels(&p->m);
            projectSettings::instance()->setSaveToZip(false);
        }
        // The next save completes or replaces what the failed one left.
        QVERIFY2(saveProject(file, std::nullopt, &p->m, &error), qPrintable(step + ": " + error));
        QVERIFY2(hiddenLeftovers(run).isEmpty(), qPrintable(step + ": " + hiddenLeftovers(run).join('\n')));
        clearSaveCache();
        QScopedPointer<testProject> saved2(openProject(file));
        const QString difference = projectDump::firstDifference(projectDump::dump(&saved2->m), edited);
        QVERIFY2(difference.isEmpty(), qPrintable(step + ": " + difference));
        setCurrentModels(nullptr);
        clearSaveCache();
    }
    // The saves cut after some files were in place: the texts, the renamed
    // scene, and what follows them.
    QVERIFY(tornSaves >= 3);
}

// A save cut after its first files were in place leaves its journal; when
// the next read cannot carry out one of its renames either (a folder stands
// where a file must go), the journal and the files still waiting stay, no
// file is removed, and the read says so. Once the way is clear, the next
// read completes the save.
void tst_failedSaves::recoveryKeepsJournalUntilDone()
{
    const QString file = savedProject(false);
    QScopedPointer<testProject> p(openProject(file));
    editEverything(p.data());
    const QString edited = projectDump::dump(&p->m);
    const QString journal = path("Novel/.narrix-journal");
    QString lastTarget;
    int placed = 0;
    safeFile::setFaultHook([&](const QString &target, bool renaming) {
        // The second file renamed into place under the journal is refused.
        if (renaming && QFileInfo::exists(journal) && target != journal && ++placed == 2) {
            lastTarget = target;
            return false;
        }
        return true;
    });
    QString error;
    QVERIFY(!saveProject(file, std::nullopt, &p->m, &error));
    safeFile::setFaultHook(nullptr);
    QVERIFY(QFileInfo::exists(journal));
    QVERIFY(!lastTarget.isEmpty());

    // The scene deleted by the edits is still on disk, waiting for its removal.
    const QString deleted = path("Novel/outline/2-Chapter_3");
    QVERIFY(QFileInfo(deleted).isDir());
    if (QFileInfo::exists(lastTarget))
        QVERIFY(QFile::remove(lastTarget));
    QVERIFY(QDir().mkpath(lastTarget + "/in-the-way"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        clearSaveCache();
        loadResult result;
        QScopedPointer<testProject> torn(openProject(file, &result));
        QVERIFY(result.ok);
        QCOMPARE(result.messages.size(), 1);
        QVERIFY2(result.messages.first().contains("could not be completed")
                     && result.messages.first().contains(QFileInfo(lastTarget).fileName()),
                 qPrintable(result.messages.first()));
        QVERIFY(QFileInfo::exists(journal));
        QVERIFY(!QDir(deleted).entryList(QDir::Files).isEmpty());
    }

    QVERIFY(QDir(lastTarget).removeRecursively());
    clearSaveCache();
    loadResult result;
    QScopedPointer<testProject> whole(openProject(file, &result));
    QVERIFY2(result.ok && result.messages.isEmpty(), qPrintable(result.messages.join('\n')));
    COMPARE_DUMPS(projectDump::dump(&whole->m), edited);
    QVERIFY(!QFileInfo::exists(journal));
    QVERIFY2(hiddenLeftovers().isEmpty(), qPrintable(hiddenLeftovers().join('\n')));
}

QTEST_MAIN(tst_failedSaves)
#include "tst_failedSaves.moc"
