// Automatic backups: the rotation rule as a table of ages; a backup written,
// listed and restored gives back the same project (outline, texts,
// revisions) from a zip and from a folder project; a cancelled or failed
// backup leaves no file that lists as one; the service's decisions over a
// project's life (a backup on closing, at the first save once due, none for
// an unchanged project), a failure reported, and a save that lands while the
// worker copies the files: that copy is dropped and the newer state backed up.

#include "core/base/fileBatch.h"
#include "core/base/safeFile.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/project/backupPreferences.h"
#include "core/project/backupRotation.h"
#include "core/project/backupService.h"
#include "core/project/backupStore.h"
#include "core/project/projectDocument.h"
#include "core/settings/projectSettings.h"
#include "core/storage/projectStorage.h"
#include "projectDump.h"
#include "projectGenerator.h"

#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

class tst_backups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rotation_data();
    void rotation();
    void fileNames();
    void roundTrip_data();
    void roundTrip();
    void nothingLeftBehind_data();
    void nothingLeftBehind();
    void restoreNeverReplaces();
    void serviceFollowsTheProject();
    void noSecondCopyOfTheSameState();
    void serviceReportsFailure();
    void saveDuringCopyIsBackedUpAnew();
    void cancelledServiceLeavesNothing();

private:
    // A small project with revisions, saved at `name` as a zip or a folder,
    // open in `doc`.
    void makeProject(projectDocument *doc, const QString &name, bool zip);
    static QString dumpOf(const QString &project);
    static outlineItem *firstScene(const projectDocument &doc);
    void setPreferences(int interval);

    QScopedPointer<QTemporaryDir> m_dir;
    QString m_backups;
};

void tst_backups::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("tavrin-test"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_backups"));
}

void tst_backups::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_backups = m_dir->filePath(QStringLiteral("backups"));
    projectSettings::instance()->reset();
    clearSaveCache();
    setPreferences(30);
}

void tst_backups::cleanup()
{
    safeFile::setFaultHook(nullptr);
    QSettings().clear();
}

void tst_backups::setPreferences(int interval)
{
    backupPreferences p;
    p.folder = m_backups;
    p.intervalMinutes = interval;
    p.save();
}

void tst_backups::makeProject(projectDocument *doc, const QString &name, bool zip)
{
    projectGenerator::size s;
    s.chapters = 3;
    s.textsPerChapter = 4;
    s.wordsPerText = 40;
    s.characters = 3;
    s.plots = 2;
    s.worldEntries = 4;
    projectModels m = doc->models();
    projectGenerator::generate(&m, s);
    outlineItem *scene = firstScene(*doc);
    scene->appendRevision(1700000000, QStringLiteral("An earlier version of the first scene."));
    scene->appendRevision(1700003600, QStringLiteral("A later one.\nOn two lines."));
    projectSettings::instance()->setSaveToZip(zip);
    doc->adopt(m_dir->filePath(name));
    QVERIFY(doc->save());
}

outlineItem *tst_backups::firstScene(const projectDocument &doc)
{
    return static_cast<outlineItem *>(doc.models().mdlOutline->rootItem->child(0)->child(0));
}

QString tst_backups::dumpOf(const QString &project)
{
    projectDocument reader;
    const projectDocument::openResult r = reader.open(project);
    if (!r.ok() || r.readWithProblems())
        return QStringLiteral("<unreadable: %1>").arg(r.load.messages.join(QLatin1Char(' ')));
    return projectDump::dump(&reader.models());
}

// ---------------------------------------------------------------- rotation

// Backups given by their age in hours before a fixed noon; the expected
// pattern says for each whether it is kept (K) or removed (-).
void tst_backups::rotation_data()
{
    QTest::addColumn<int>("keepLast");
    QTest::addColumn<QList<double>>("ages");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fewer than the last ten") << 10 << QList<double>{0.1, 0.5, 1} << "KKK";
    QTest::newRow("twelve this morning: the two oldest go")
        << 10 << QList<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2} << "KKKKKKKKKK--";
    // Ten this morning, then one a day back to nine days ago (11:00 each day).
    QTest::newRow("one per day for a week")
        << 10
        << QList<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 25, 49, 73, 97, 121, 145, 169, 193, 217}
        << "KKKKKKKKKK" "KKKKKK" "---";
    QTest::newRow("the newest of an earlier day stays")
        << 2 << QList<double>{0.1, 0.2, 24 + 1, 24 + 10, 24 + 11.5} << "KK" "K--";
    QTest::newRow("yesterday starts at midnight") << 1 << QList<double>{0.1, 11.9, 12.1} << "K-K";
    // 0.3 is third: only the daily rule could keep it, and today's newest is 0.1.
    QTest::newRow("order of the list does not matter") << 2 << QList<double>{217, 0.3, 193, 0.1, 0.2} << "---KK";
    QTest::newRow("a backup from the future counts as today")
        << 1 << QList<double>{-48, 0.1, 30} << "K-K";
    QTest::newRow("nothing at all") << 10 << QList<double>{} << "";
}

void tst_backups::rotation()
{
    QFETCH(int, keepLast);
    QFETCH(QList<double>, ages);
    QFETCH(QString, expected);

    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));
    QList<QDateTime> times;
    for (double hours : ages)
        times << now.addSecs(qint64(-hours * 3600)).toUTC();
    backupRotationPolicy policy;
    policy.keepLast = keepLast;
    const QList<bool> kept = backupRotation::kept(times, now, policy);
    QString pattern;
    for (bool k : kept)
        pattern += k ? QLatin1Char('K') : QLatin1Char('-');
    QCOMPARE(pattern, expected);
}

// ---------------------------------------------------------------- the folder

void tst_backups::fileNames()
{
    const QDateTime time(QDate(2026, 12, 17), QTime(23, 40, 12, 345), Qt::UTC);
    const QString name = backupStore::fileName(QStringLiteral("/books/My_Novel.tvr"), time, 104233);
    QCOMPARE(name, QStringLiteral("My_Novel_2026-12-17_23-40-12-345Z_104233w.zip"));
    QDateTime read;
    int words = -1;
    QVERIFY(backupStore::parseFileName(name, &read, &words));
    QCOMPARE(read, time);
    QCOMPARE(words, 104233);
    // What is no backup of ours never lists, whatever it holds.
    for (const char *other : {".My_Novel_2026-12-17_23-40-12-345Z_104233w.zip.tmp-AbC123", "notes.txt",
                              "My_Novel_2026-12-17_23-40-12Z_5w.zip", "My_Novel_2026-13-17_23-40-12-345Z_5w.zip",
                              "My_Novel_2026-12-17_23-40-12-345Z_99999999999w.zip"})
        QVERIFY2(!backupStore::parseFileName(QLatin1String(other), &read, &words), other);

    // Two projects of the same name in different folders never share backups.
    QVERIFY(backupStore::projectFolder(m_backups, QStringLiteral("/a/Novel.tvr")) !=
            backupStore::projectFolder(m_backups, QStringLiteral("/b/Novel.tvr")));
    QVERIFY(QFileInfo(backupStore::projectFolder(m_backups, QStringLiteral("/a/Novel.tvr"))).fileName()
                .startsWith(QLatin1String("Novel-")));
}

void tst_backups::roundTrip_data()
{
    QTest::addColumn<bool>("zip");
    QTest::newRow("folder project") << false;
    QTest::newRow("zip project") << true;
}

void tst_backups::roundTrip()
{
    QFETCH(bool, zip);
    projectDocument doc;
    makeProject(&doc, QStringLiteral("Novel.tvr"), zip);
    const QString project = doc.path();
    const int words = static_cast<outlineItem *>(doc.models().mdlOutline->rootItem)->wordCount();
    QVERIFY(words > 0);
    const QString before = dumpOf(project);
    QVERIFY(before.contains(QLatin1String("A later one.")));

    backupStore::writeRequest request;
    request.project = project;
    request.folder = backupService::folderFor(project, backupPreferences::load());
    request.time = QDateTime::currentDateTimeUtc();
    request.words = words;
    QString written;
    QString error;
    QCOMPARE(backupStore::write(request, [] { return true; }, &written, &error), backupStore::writeStatus::written);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QList<backupEntry> listed = backupStore::list(request.folder);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().path, written);
    QCOMPARE(listed.first().words, words);
    QCOMPARE(listed.first().time.toMSecsSinceEpoch(), request.time.toMSecsSinceEpoch());
    QCOMPARE(listed.first().size, QFileInfo(written).size());

    // The project changes after the backup; the restored copy is the old state.
    firstScene(doc)->setData(Outline::text, QStringLiteral("Rewritten after the backup."));
    QVERIFY(doc.save());

    const QString target = backupStore::restoreTarget(project, listed.first().time);
    QCOMPARE(QFileInfo(target).absolutePath(), QFileInfo(project).absolutePath());
    QVERIFY(QFileInfo(target).fileName().startsWith(QLatin1String("Novel (backup ")));
    QVERIFY(backupStore::restore(written, target, &error));
    COMPARE_DUMPS(dumpOf(target), before);
    QVERIFY(dumpOf(project).contains(QLatin1String("Rewritten after the backup.")));
}

// A backup that stops at any point, or whose write the disk refuses, leaves
// the folder without a file that lists, and without temporary files.
void tst_backups::nothingLeftBehind_data()
{
    QTest::addColumn<bool>("zip");
    QTest::addColumn<int>("cancelAt"); // the n-th question of keepGoing answers no; 0 never
    QTest::addColumn<QString>("fault");

    for (bool zip : {false, true}) {
        const char *layout = zip ? "zip" : "folder";
        for (int n : {1, 2, 3})
            QTest::addRow("%s, cancelled at question %d", layout, n) << zip << n << QString();
        QTest::addRow("%s, cancelled before the rename", layout) << zip << -1 << QString();
        QTest::addRow("%s, temporary file refused", layout) << zip << 0 << "write";
        QTest::addRow("%s, rename refused", layout) << zip << 0 << "rename";
    }
}

void tst_backups::nothingLeftBehind()
{
    QFETCH(bool, zip);
    QFETCH(int, cancelAt);
    QFETCH(QString, fault);

    projectDocument doc;
    makeProject(&doc, QStringLiteral("Novel.tvr"), zip);
    backupStore::writeRequest request;
    request.project = doc.path();
    request.folder = backupService::folderFor(doc.path(), backupPreferences::load());
    request.time = QDateTime::currentDateTimeUtc();
    request.words = 7;

    int questions = 0;
    bool renaming = false;
    safeFile::setFaultHook([&](const QString &target, bool rename) {
        if (!target.startsWith(m_backups))
            return true;
        renaming = renaming || rename;
        return !(fault == QLatin1String("write") && !rename) && !(fault == QLatin1String("rename") && rename);
    });
    // -1: the last question, asked once the temporary file is flushed.
    const QString flushedSuffix = QStringLiteral(".tmp-");
    const auto keepGoing = [&] {
        ++questions;
        if (cancelAt == -1) {
            for (const QString &name : QDir(request.folder).entryList(QDir::Files | QDir::Hidden))
                if (name.contains(flushedSuffix))
                    return false;
            return true;
        }
        return cancelAt == 0 || questions < cancelAt;
    };
    QString written;
    QString error;
    const backupStore::writeStatus status = backupStore::write(request, keepGoing, &written, &error);
    safeFile::setFaultHook(nullptr);

    QCOMPARE(status, fault.isEmpty() ? backupStore::writeStatus::cancelled : backupStore::writeStatus::failed);
    QCOMPARE(fault.isEmpty(), error.isEmpty());
    QVERIFY(written.isEmpty());
    QVERIFY(backupStore::list(request.folder).isEmpty());
    QCOMPARE(QDir(request.folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void tst_backups::restoreNeverReplaces()
{
    projectDocument doc;
    makeProject(&doc, QStringLiteral("Novel.tvr"), false);
    const QString project = doc.path();
    backupStore::writeRequest request;
    request.project = project;
    request.folder = m_dir->filePath(QStringLiteral("b"));
    request.time = QDateTime(QDate(2026, 3, 4), QTime(5, 6));
    QString written;
    QString error;
    QCOMPARE(backupStore::write(request, [] { return true; }, &written, &error), backupStore::writeStatus::written);

    // The name is taken by a file, then by a folder project's folder: the next free name.
    const QString first = backupStore::restoreTarget(project, request.time);
    QVERIFY(first.endsWith(QLatin1String("/Novel (backup 2026-03-04 05.06).tvr")) ||
            first.contains(QLatin1String("Novel (backup ")));
    QVERIFY(backupStore::restore(written, first, &error));
    QVERIFY(!backupStore::restore(written, first, &error));
    QVERIFY(error.contains(QLatin1String("never restored over")));
    const QString second = backupStore::restoreTarget(project, request.time);
    QCOMPARE(second, first.chopped(4) + QLatin1String(" 2.tvr"));
    QVERIFY(QDir().mkpath(second.chopped(4)));
    const QString third = backupStore::restoreTarget(project, request.time);
    QCOMPARE(third, first.chopped(4) + QLatin1String(" 3.tvr"));

    // A damaged backup does not become a project.
    const QString damaged = m_dir->filePath(QStringLiteral("damaged.zip"));
    QByteArray bytes;
    QVERIFY(safeFile::read(written, &bytes));
    QVERIFY(safeFile::write(damaged, bytes.left(bytes.size() / 2)));
    QVERIFY(!backupStore::restore(damaged, third, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(third));
}

// ---------------------------------------------------------------- the service

void tst_backups::serviceFollowsTheProject()
{
    setPreferences(0); // on closing only
    projectDocument doc;
    backupService service(&doc);
    QSignalSpy writtenSpy(&service, &backupService::backupWritten);
    makeProject(&doc, QStringLiteral("Novel.tvr"), false);
    const QString project = doc.path();
    service.waitForIdle();
    QCOMPARE(writtenSpy.count(), 0);

    firstScene(doc)->setData(Outline::text, QStringLiteral("three more words"));
    QVERIFY(doc.save());
    const int words = static_cast<outlineItem *>(doc.models().mdlOutline->rootItem)->wordCount();
    doc.close();
    service.waitForIdle();
    QCOMPARE(writtenSpy.count(), 1);
    const QString folder = backupService::folderFor(project, backupPreferences::load());
    QCOMPARE(backupStore::list(folder).size(), 1);
    QCOMPARE(backupStore::list(folder).first().words, words);

    // Opened and closed again without a save: the same state needs no other copy.
    QVERIFY(doc.open(project).ok());
    QCOMPARE(service.backups().size(), 1);
    doc.close();
    service.waitForIdle();
    QCOMPARE(writtenSpy.count(), 1);

    // With an interval, the first save once it has passed makes one; the
    // next save right after does not.
    setPreferences(30);
    QVERIFY(doc.open(project).ok());
    firstScene(doc)->setData(Outline::text, QStringLiteral("again"));
    QVERIFY(doc.save());
    service.waitForIdle();
    QCOMPARE(writtenSpy.count(), 1); // the last backup is younger than 30 minutes
    // Make the only backup an hour old.
    const backupEntry old = service.backups().first();
    QVERIFY(QFile::rename(old.path, QDir(folder).filePath(backupStore::fileName(
                                          project, old.time.addSecs(-3600), old.words))));
    QVERIFY(doc.open(project).ok());
    firstScene(doc)->setData(Outline::text, QStringLiteral("and again"));
    QVERIFY(doc.save());
    QVERIFY(doc.save());
    service.waitForIdle();
    QCOMPARE(writtenSpy.count(), 2);
    QCOMPARE(service.backups().size(), 2);
    QCOMPARE(service.backups().first().words,
             static_cast<outlineItem *>(doc.models().mdlOutline->rootItem)->wordCount());

    // Turned off: nothing on closing.
    backupPreferences off = backupPreferences::load();
    off.enabled = false;
    off.save();
    firstScene(doc)->setData(Outline::text, QStringLiteral("off"));
    QVERIFY(doc.save());
    doc.close();
    service.waitForIdle();
    QCOMPARE(writtenSpy.count(), 2);
}

// A project never backed up gets its backup at its first save; closing it
// then (which saves it again, unchanged) makes no second copy of that state.
void tst_backups::noSecondCopyOfTheSameState()
{
    projectDocument doc;
    backupService service(&doc);
    QSignalSpy written(&service, &backupService::backupWritten);
    makeProject(&doc, QStringLiteral("Novel.tvr"), true);
    service.waitForIdle();
    QCOMPARE(written.count(), 1);
    QVERIFY(doc.save());
    doc.close();
    service.waitForIdle();
    QCOMPARE(written.count(), 1);
    QCOMPARE(backupStore::list(backupService::folderFor(m_dir->filePath(QStringLiteral("Novel.tvr")),
                                                        backupPreferences::load())).size(), 1);
}

void tst_backups::serviceReportsFailure()
{
    // The backup folder cannot be made: a file stands in its way.
    QVERIFY(safeFile::write(m_backups, "not a folder"));
    projectDocument doc;
    backupService service(&doc);
    QSignalSpy failed(&service, &backupService::backupFailed);
    QSignalSpy written(&service, &backupService::backupWritten);
    makeProject(&doc, QStringLiteral("Novel.tvr"), true);
    service.waitForIdle();
    QCOMPARE(written.count(), 0);
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed.first().first().toString().contains(QLatin1String("backup folder")));
    QVERIFY(!service.isBusy());
}

// The worker copies the files just saved; a save landing before it is done
// makes that copy worthless. It is dropped and the newer state copied.
void tst_backups::saveDuringCopyIsBackedUpAnew()
{
    setPreferences(0);
    projectDocument doc;
    backupService service(&doc);
    QSignalSpy written(&service, &backupService::backupWritten);
    makeProject(&doc, QStringLiteral("Novel.tvr"), false);
    const QString project = doc.path();

    QSemaphore reachedWrite;
    QSemaphore saved;
    std::atomic<int> backupWrites{0};
    safeFile::setFaultHook([&](const QString &target, bool renaming) {
        if (!renaming && target.startsWith(m_backups) && backupWrites++ == 0) {
            reachedWrite.release();
            saved.acquire();
        }
        return true;
    });
    firstScene(doc)->setData(Outline::text, QStringLiteral("one two"));
    QVERIFY(doc.save());
    doc.close(); // starts the backup of the state with "one two"
    QVERIFY(reachedWrite.tryAcquire(1, 30000));
    // The worker waits with its copy made; the project is opened and saved
    // again meanwhile.
    QVERIFY(doc.open(project).ok());
    firstScene(doc)->setData(Outline::text, QStringLiteral("one two three four five"));
    QVERIFY(doc.save());
    const int words = static_cast<outlineItem *>(doc.models().mdlOutline->rootItem)->wordCount();
    saved.release();
    service.waitForIdle();
    safeFile::setFaultHook(nullptr);

    QCOMPARE(written.count(), 1);
    const QList<backupEntry> listed = backupStore::list(backupService::folderFor(project, backupPreferences::load()));
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().words, words);
    const QString restored = backupStore::restoreTarget(project, listed.first().time);
    QString error;
    QVERIFY(backupStore::restore(listed.first().path, restored, &error));
    QVERIFY(dumpOf(restored).contains(QLatin1String("one two three four five")));
    // Nothing of the dropped copy is left.
    QCOMPARE(QFileInfo(listed.first().path).dir().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(listed.first().path).fileName()});
}

// Cancelling while the worker writes: no backup, no temporary file, no
// report of a failure, and the service is idle.
void tst_backups::cancelledServiceLeavesNothing()
{
    setPreferences(0);
    projectDocument doc;
    backupService service(&doc);
    QSignalSpy written(&service, &backupService::backupWritten);
    QSignalSpy failed(&service, &backupService::backupFailed);
    makeProject(&doc, QStringLiteral("Novel.tvr"), false);
    const QString project = doc.path();

    QSemaphore reachedWrite;
    safeFile::setFaultHook([&](const QString &target, bool renaming) {
        if (!renaming && target.startsWith(m_backups)) {
            reachedWrite.release();
            QThread::msleep(200);
        }
        return true;
    });
    doc.close();
    QVERIFY(service.isBusy());
    QVERIFY(reachedWrite.tryAcquire(1, 30000));
    service.cancel();
    safeFile::setFaultHook(nullptr);
    QVERIFY(!service.isBusy());
    QCOMPARE(written.count(), 0);
    QCOMPARE(failed.count(), 0);
    const QString folder = backupService::folderFor(project, backupPreferences::load());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(tst_backups)
#include "tst_backups.moc"
