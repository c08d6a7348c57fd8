// Two writers on one project, in the core (projectDocument with its lock and
// what it last read or wrote): the lock refuses, opens read-only or is
// ignored as asked, a stale lock is taken over; every change another program
// makes on disk (one scene edited, the whole project saved by another writer,
// the project deleted) stops a save until the writer keeps their version,
// and the writer's version can be kept as a copy; a project that cannot be
// written opens read-only; failed writes leave the previous project whole and
// the edits in memory, and the next save writes them.

#include "core/base/enums.h"
#include "core/base/safeFile.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/project/diskState.h"
#include "core/project/projectAccess.h"
#include "core/project/projectDocument.h"
#include "core/project/projectLock.h"
#include "core/settings/projectSettings.h"
#include "cliFixture.h"
#include "outlineFixtures.h"
#include "core/storage/projectStorage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QProcess>
#include <QStandardItemModel>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using whenLocked = projectDocument::openOptions::whenLocked;

using fixtures::findTitled;

outlineItem *scene(const projectDocument &doc, const QString &title)
{
    return findTitled(static_cast<outlineItem *>(doc.models().mdlOutline->rootItem), title);
}

QString sceneText(const projectDocument &doc, const QString &title)
{
    outlineItem *item = scene(doc, title);
    return item ? item->data(Outline::text).toString() : QStringLiteral("<no scene %1>").arg(title);
}

void setSceneText(const projectDocument &doc, const QString &title, const QString &text)
{
    outlineItem *item = scene(doc, title);
    QVERIFY(item);
    item->setData(Outline::text, text);
}

// What a project holds on disk, read by a document of its own.
QString sceneTextOnDisk(const QString &project, const QString &title)
{
    projectDocument reader;
    if (!reader.open(project).ok())
        return QStringLiteral("<unreadable>");
    return sceneText(reader, title);
}

projectDocument::openOptions lockOptions(whenLocked policy)
{
    projectDocument::openOptions options;
    options.locked = policy;
    return options;
}

} // namespace

class tst_projectLocks : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lockFollowsTheOpenProject();
    void diskStateReadsAgainWhatMayHaveChanged();
    void lockedProject_data();
    void lockedProject();
    void staleLockTakenOver();
    void saveAsElsewhereRefusedWhileLocked();
    void twoWriters_data();
    void twoWriters();
    void failedSaveOfOwnFilesIsNoOutsideChange();
    void notWritableOpensReadOnly();
    void failedWrites_data();
    void failedWrites();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString copyFixture(const QString &name);
    // The novel fixture in the folder layout, or saved as a zip; empty when
    // it could not be made.
    QString novelIn(bool zip);

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_projectLocks::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    projectSettings::instance()->reset();
    clearSaveCache();
}

void tst_projectLocks::cleanup()
{
    safeFile::setFaultHook(nullptr);
    projectAccess::setWritableHook(nullptr);
    clearSaveCache();
}

QString tst_projectLocks::novelIn(bool zip)
{
    const QString project = copyFixture("novel");
    if (!zip)
        return project;
    projectDocument maker;
    if (!maker.open(project).ok())
        return QString();
    projectSettings::instance()->setSaveToZip(true);
    return maker.saveAs(path("Zipped.tvr")) ? path("Zipped.tvr") : QString();
}

QString tst_projectLocks::copyFixture(const QString &name)
{
    return copyCliFixture(name, QDir(m_dir->path()));
}

void tst_projectLocks::lockFollowsTheOpenProject()
{
    const QString project = copyFixture("novel");
    const QString lockFile = projectLock::lockFilePath(project);
    projectDocument doc;
    doc.setUsesLock(true);
    QVERIFY(doc.open(project).ok());
    QVERIFY(QFileInfo::exists(lockFile));
    projectLock::holder who;
    QVERIFY(projectLock::heldBy(project, &who));
    QCOMPARE(who.pid, QCoreApplication::applicationPid());
    QCOMPARE(who.host, QSysInfo::machineHostName());
    QVERIFY(who.describe().contains(QString::number(who.pid)));

    // Read again: the lock stays.
    QVERIFY(doc.open(project).ok());
    QVERIFY(QFileInfo::exists(lockFile));

    // Saved under a new name: the lock moves with the project.
    QVERIFY(doc.saveAs(path("Other.tvr")));
    QVERIFY(!QFileInfo::exists(lockFile));
    QVERIFY(QFileInfo::exists(projectLock::lockFilePath(path("Other.tvr"))));

    doc.close();
    QVERIFY(!QFileInfo::exists(projectLock::lockFilePath(path("Other.tvr"))));

    // Reading needs no lock: a document without one leaves none.
    projectDocument reader;
    QVERIFY(reader.open(project).ok());
    QVERIFY(!QFileInfo::exists(lockFile));
}

void tst_projectLocks::lockedProject_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("refused") << int(whenLocked::refuse) << false << false;
    QTest::newRow("read-only") << int(whenLocked::readOnly) << true << true;
    QTest::newRow("open anyway") << int(whenLocked::ignore) << true << false;
}

void tst_projectLocks::lockedProject()
{
    QFETCH(int, policy);
    QFETCH(bool, opens);
    QFETCH(bool, readOnly);
    const QString project = copyFixture("novel");
    projectDocument first;
    first.setUsesLock(true);
    QVERIFY(first.open(project).ok());

    projectDocument second;
    second.setUsesLock(true);
    const projectDocument::openResult result = second.open(project, lockOptions(whenLocked(policy)));
    QCOMPARE(result.ok(), opens);
    QCOMPARE(result.locked, !opens);
    // Whatever the choice, the writer is told who holds it.
    QCOMPARE(result.lockHolder.pid, QCoreApplication::applicationPid());
    QCOMPARE(second.isOpen(), opens);
    QCOMPARE(second.isReadOnly(), readOnly);
    if (!opens) {
        QVERIFY(result.load.messages.join(' ').contains(QString::number(result.lockHolder.pid)));
        return;
    }
    setSceneText(second, "Arrival", "Second writer's words.");
    QCOMPARE(second.save(), !readOnly);
    if (readOnly) {
        QVERIFY(second.saveFailure().contains("read-only"));
        QVERIFY(second.isModified());
        QVERIFY(sceneTextOnDisk(project, "Arrival").startsWith("The train came in at dawn."));
        // Save as... keeps the words and lifts the state.
        QVERIFY(second.saveAs(path("Copy.tvr")));
        QVERIFY(!second.isReadOnly());
        QCOMPARE(sceneTextOnDisk(path("Copy.tvr"), "Arrival"), QStringLiteral("Second writer's words."));
    }
    // The first writer's lock was never taken from it.
    projectLock::holder who;
    QVERIFY(projectLock::heldBy(project, &who));
    first.close();
    QVERIFY(!projectLock::heldBy(project, nullptr));
}

void tst_projectLocks::staleLockTakenOver()
{
    const QString project = copyFixture("novel");
    // A lock left by a process that has ended, on this host.
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    QVERIFY(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    QVERIFY(gone.waitForFinished());
    QFile lock(projectLock::lockFilePath(project));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(deadPid) + "\nnarrix\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    QVERIFY(!projectLock::heldBy(project, nullptr));

    projectDocument doc;
    doc.setUsesLock(true);
    const projectDocument::openResult result = doc.open(project);
    QVERIFY(result.ok());
    QVERIFY(!doc.isReadOnly());
    projectLock::holder who;
    QVERIFY(projectLock::heldBy(project, &who));
    QCOMPARE(who.pid, QCoreApplication::applicationPid());
}

void tst_projectLocks::saveAsElsewhereRefusedWhileLocked()
{
    const QString project = copyFixture("novel");
    const QString other = copyFixture("troubled");
    projectDocument holder;
    holder.setUsesLock(true);
    QVERIFY(holder.open(other, lockOptions(whenLocked::ignore)).ok());

    projectDocument doc;
    doc.setUsesLock(true);
    QVERIFY(doc.open(project).ok());
    QVERIFY(!doc.saveAs(other));
    QVERIFY(doc.saveFailure().contains(QString::number(QCoreApplication::applicationPid())));
    QCOMPARE(doc.path(), project);
}

void tst_projectLocks::twoWriters_data()
{
    QTest::addColumn<bool>("zip");
    QTest::addColumn<QString>("outside");
    for (const bool zip : {false, true}) {
        const char *layout = zip ? "zip" : "folder";
        QTest::addRow("%s: another window saves (opened anyway)", layout) << zip << "other writer";
        QTest::addRow("%s: project deleted", layout) << zip << "deleted";
    }
    QTest::newRow("folder: one scene edited outside") << false << "scene edited";
    QTest::newRow("folder: a scene file added outside") << false << "scene added";
}

void tst_projectLocks::twoWriters()
{
    QFETCH(bool, zip);
    QFETCH(QString, outside);
    const QString project = novelIn(zip);
    QVERIFY(!project.isEmpty());
    projectDocument mine;
    mine.setUsesLock(true);
    QVERIFY(mine.open(project).ok());
    QVERIFY(mine.outsideChanges().isEmpty());
    setSceneText(mine, "Arrival", "My words.");

    QString theirs = QStringLiteral("Their words.");
    if (outside == QLatin1String("other writer")) {
        projectDocument other;
        other.setUsesLock(true);
        QVERIFY(other.open(project, lockOptions(whenLocked::ignore)).ok());
        setSceneText(other, "Arrival", theirs);
        QVERIFY(other.save());
    } else if (outside == QLatin1String("scene edited")) {
        QFile file(path("novel/outline/0-Part_One/0-Arrival.md"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray content = file.readAll().replace("The train came in at dawn. She said \"yes\" and \"no\".",
                                                          theirs.toUtf8());
        file.resize(0);
        file.write(content);
        file.close();
    } else if (outside == QLatin1String("scene added")) {
        QFile file(path("novel/outline/0-Part_One/2-Added.md"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("title:          Added\nID:             40\ntype:           md\n\n\nAdded outside.");
        file.close();
        theirs = sceneTextOnDisk(project, "Arrival");
    } else {
        QVERIFY(QFile::remove(project));
        if (!zip)
            QVERIFY(QDir(path("novel")).removeRecursively());
    }

    // The change is seen, and no save writes over it unasked.
    const QStringList changed = mine.outsideChanges();
    QVERIFY(!changed.isEmpty());
    if (outside == QLatin1String("scene edited"))
        QCOMPARE(changed, QStringList{"novel/outline/0-Part_One/0-Arrival.md"});
    QVERIFY(!mine.save());
    QVERIFY(mine.saveFailure().contains(QStringLiteral("Another program changed")));
    QVERIFY(mine.isModified());
    if (outside != QLatin1String("deleted"))
        QCOMPARE(sceneTextOnDisk(project, "Arrival"), theirs);
    else
        QVERIFY(!QFileInfo::exists(project));

    // The writer's version kept as a copy, theirs untouched.
    QString error;
    QVERIFY2(mine.writeCopy(path("Mine copy.tvr"), &error), qPrintable(error));
    QCOMPARE(sceneTextOnDisk(path("Mine copy.tvr"), "Arrival"), QStringLiteral("My words."));
    QCOMPARE(mine.path(), project);
    QVERIFY(mine.isModified());
    if (outside != QLatin1String("deleted"))
        QCOMPARE(sceneTextOnDisk(project, "Arrival"), theirs);

    // "Keep mine": the next save writes over theirs, every file of it.
    mine.allowOverwritingOutsideChanges();
    QVERIFY2(mine.save(), qPrintable(mine.saveFailure()));
    QCOMPARE(sceneTextOnDisk(project, "Arrival"), QStringLiteral("My words."));
    QVERIFY(mine.outsideChanges().isEmpty());
    // Only once: a later outside change stops a save again.
    setSceneText(mine, "Arrival", "My later words.");
    {
        projectDocument other;
        QVERIFY(other.open(project).ok());
        setSceneText(other, "Arrival", "Their later words.");
        QVERIFY(other.save());
    }
    QVERIFY(!mine.save());
}

void tst_projectLocks::failedSaveOfOwnFilesIsNoOutsideChange()
{
    // A folder save refused part way has replaced some of the project's own
    // files: those are no other program's changes.
    const QString project = copyFixture("novel");
    projectDocument doc;
    doc.setUsesLock(true);
    QVERIFY(doc.open(project).ok());
    setSceneText(doc, "Arrival", "New arrival.");
    setSceneText(doc, "Storm", "New storm.");
    int renames = 0;
    safeFile::setFaultHook([&](const QString &, bool renaming) { return !renaming || renames++ < 2; });
    QVERIFY(!doc.save());
    safeFile::setFaultHook(nullptr);
    QVERIFY(doc.outsideChanges().isEmpty());
    QVERIFY2(doc.save(), qPrintable(doc.saveFailure()));
    QCOMPARE(sceneTextOnDisk(project, "Storm"), QStringLiteral("New storm."));
}

void tst_projectLocks::notWritableOpensReadOnly()
{
    // Root may write anywhere: the check of the system is replaced here
    // (tests/ui checks a folder really not writable as another user).
    const QString project = copyFixture("novel");
    projectAccess::setWritableHook([&](const QString &p) { return p != project; });
    projectDocument doc;
    doc.setUsesLock(true);
    QVERIFY(doc.open(project).ok());
    QVERIFY(doc.isReadOnly());
    QVERIFY(doc.readOnlyReason().contains(QDir::toNativeSeparators(m_dir->path())));
    setSceneText(doc, "Arrival", "Words that must not be lost.");
    QVERIFY(!doc.save());
    QVERIFY(doc.isModified());
    QVERIFY(doc.saveAs(path("Elsewhere.tvr")));
    QVERIFY(!doc.isReadOnly());
    QCOMPARE(sceneTextOnDisk(path("Elsewhere.tvr"), "Arrival"), QStringLiteral("Words that must not be lost."));

    // Without the lock (narrix-cli reading), nothing is checked.
    projectDocument reader;
    QVERIFY(reader.open(project).ok());
    QVERIFY(!reader.isReadOnly());
}

void tst_projectLocks::failedWrites_data()
{
    QTest::addColumn<bool>("zip");
    QTest::addColumn<QString>("fault");
    for (const bool zip : {false, true}) {
        const char *layout = zip ? "zip" : "folder";
        QTest::addRow("%s: disk full", layout) << zip << "disk full";
        QTest::addRow("%s: rename refused", layout) << zip << "rename refused";
        QTest::addRow("%s: file replaced by a folder", layout) << zip << "folder in the way";
    }
}

void tst_projectLocks::failedWrites()
{
    QFETCH(bool, zip);
    QFETCH(QString, fault);
    const QString project = novelIn(zip);
    QVERIFY(!project.isEmpty());
    projectDocument doc;
    doc.setUsesLock(true);
    QVERIFY(doc.open(project).ok());
    setSceneText(doc, "Arrival", "Edited arrival.");
    setSceneText(doc, "Storm", "Edited storm.");

    QStringList inTheWay;
    safeFile::setFaultHook([&](const QString &target, bool renaming) {
        if (fault == QLatin1String("disk full"))
            return renaming; // every temporary file fails to be written
        if (fault == QLatin1String("rename refused"))
            return !renaming;
        // Another program puts a folder where the file goes.
        if (renaming && inTheWay.isEmpty() && !target.contains(QLatin1String("/.narrix-"))) {
            inTheWay << target;
            if (QFileInfo(target).isFile())
                QFile::remove(target);
            QDir().mkpath(target + QStringLiteral("/inside"));
        }
        return true;
    });
    QVERIFY(!doc.save());
    safeFile::setFaultHook(nullptr);
    QVERIFY(!doc.saveFailure().isEmpty());
    QVERIFY(doc.isModified());
    QCOMPARE(sceneText(doc, "Arrival"), QStringLiteral("Edited arrival."));

    if (fault != QLatin1String("folder in the way")) {
        // The previous project, whole.
        QCOMPARE(sceneTextOnDisk(project, "Arrival").left(26), QStringLiteral("The train came in at dawn."));
    } else {
        // The fault removed.
        QVERIFY(!inTheWay.isEmpty());
        QVERIFY(QDir(inTheWay.first()).removeRecursively());
    }

    // A later save writes everything.
    QVERIFY2(doc.save(), qPrintable(doc.saveFailure()));
    QVERIFY(doc.saveFailure().isEmpty());
    QVERIFY(!doc.isModified());
    QCOMPARE(sceneTextOnDisk(project, "Arrival"), QStringLiteral("Edited arrival."));
    QCOMPARE(sceneTextOnDisk(project, "Storm"), QStringLiteral("Edited storm."));
}

// A check before a save and the record after it read only what may have
// changed: a file's hash is kept while its size and time stay, unless it was
// changed within a second of being read, when a rewrite of the same size may
// carry the same time.
void tst_projectLocks::diskStateReadsAgainWhatMayHaveChanged()
{
    const QString project = path("p.tvr");
    const QString scene = path("p/a.md");
    QDir().mkpath(path("p"));
    const auto write = [](const QString &file, const QByteArray &text, const QDateTime &time) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.flush(); // before the time is set, or the write sets it again
        QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
    };
    write(project, "1", QDateTime::currentDateTime().addSecs(-3600));
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    write(scene, "first", old);
    const diskState first = diskState::capture(project);

    // Old, same size and time: not read again (the make rule).
    write(scene, "fixed", old);
    QCOMPARE(diskState::capture(project, first).differences(first), QStringList());
    // A new time: read again.
    write(scene, "fixed", old.addSecs(10));
    QCOMPARE(first.differences(diskState::capture(project, first)), QStringList{"p/a.md"});

    // Changed within the second it was read, same size, same time: read again.
    const QDateTime now = QDateTime::currentDateTime();
    write(scene, "recent", now);
    const diskState recent = diskState::capture(project);
    write(scene, "RECENT", now);
    QCOMPARE(recent.differences(diskState::capture(project, recent)), QStringList{"p/a.md"});
}

QTEST_MAIN(tst_projectLocks)
#include "tst_projectLocks.moc"
