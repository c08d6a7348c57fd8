// Saves on a worker thread (projectDocument::startSave): the worker is held
// at a gate before it writes, so that each case acts while a save runs. What
// changes meanwhile stays out of the file written and keeps the project
// modified; a failure on the worker is reported as before and leaves the
// previous project whole; the worker's check for outside changes refuses
// before writing, and ignores the files the save itself is writing; and
// closing waits for the save. Both layouts.

#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "core/project/backgroundSave.h"
#include "core/project/projectDocument.h"
#include "core/base/safeFile.h"
#include "core/settings/projectSettings.h"
#include "core/storage/projectStorage.h"
#include "projectGenerator.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <thread>

namespace {

// Holds the worker of every save before it writes until released.
class saveGate
{
public:
    saveGate()
    {
        backgroundSave::setWorkerHook([this] {
            entered.release();
            open.acquire();
        });
    }
    ~saveGate() { backgroundSave::setWorkerHook(nullptr); }
    QSemaphore entered;
    QSemaphore open;
};

outlineItem *firstText(const projectModels &m)
{
    return static_cast<outlineItem *>(m.mdlOutline->rootItem->child(0)->child(0));
}

QString textOnDisk(const QString &project)
{
    projectDocument reader;
    const projectDocument::openResult r = reader.open(project);
    if (!r.ok() || r.readWithProblems())
        return QStringLiteral("<unreadable>");
    return firstText(reader.models())->text();
}

} // namespace

class tst_backgroundSave : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void changesDuringSaveStayOut_data();
    void changesDuringSaveStayOut();
    void failureOnTheWorker_data();
    void failureOnTheWorker();
    void outsideChanges();
    void closeWaitsForTheSave_data();
    void closeWaitsForTheSave();

private:
    // A small generated project saved once at `name`, open in `doc`.
    void makeProject(projectDocument *doc, const QString &name, bool zip);

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_backgroundSave::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    projectSettings::instance()->reset();
    clearSaveCache();
}

void tst_backgroundSave::makeProject(projectDocument *doc, const QString &name, bool zip)
{
    projectGenerator::size s;
    s.chapters = 3;
    s.textsPerChapter = 4;
    s.wordsPerText = 50;
    s.characters = 2;
    s.plots = 1;
    s.worldEntries = 3;
    // The set holds the document's models: filling it fills them.
    projectModels filled = doc->models();
    projectGenerator::generate(&filled, s);
    projectSettings::instance()->setSaveToZip(zip);
    doc->adopt(m_dir->filePath(name));
    firstText(doc->models())->setData(Outline::text, QStringLiteral("Saved before."));
    QVERIFY(doc->save());
    QVERIFY(!doc->isModified());
}

void tst_backgroundSave::changesDuringSaveStayOut_data()
{
    QTest::addColumn<bool>("zip");
    QTest::newRow("zip") << true;
    QTest::newRow("folder") << false;
}

void tst_backgroundSave::changesDuringSaveStayOut()
{
    QFETCH(bool, zip);
    projectDocument doc;
    makeProject(&doc, "Book.tvr", zip);
    outlineItem *scene = firstText(doc.models());
    scene->setData(Outline::text, QStringLiteral("In the snapshot."));

    saveGate gate;
    QSignalSpy started(&doc, &projectDocument::saveStarted);
    QSignalSpy finished(&doc, &projectDocument::saveFinished);
    QVERIFY(doc.startSave());
    QCOMPARE(started.count(), 1);
    QVERIFY(gate.entered.tryAcquire(1, 5000));
    QVERIFY(doc.isSaving());
    // Typing and an outline change while the worker holds the snapshot.
    scene->setData(Outline::text, QStringLiteral("Typed during the save."));
    scene->setData(Outline::title, QStringLiteral("Renamed during the save"));
    gate.open.release();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(!doc.isSaving());

    // The file holds the snapshot, whole; what came after is still to save.
    QCOMPARE(textOnDisk(doc.path()), QString("In the snapshot."));
    QVERIFY(doc.isModified());
    QVERIFY(doc.saveFailure().isEmpty());
    gate.open.release(); // the next save passes the gate at once
    QVERIFY(doc.save());
    QVERIFY(!doc.isModified());
    QCOMPARE(textOnDisk(doc.path()), QString("Typed during the save."));
}

void tst_backgroundSave::failureOnTheWorker_data()
{
    changesDuringSaveStayOut_data();
}

void tst_backgroundSave::failureOnTheWorker()
{
    QFETCH(bool, zip);
    projectDocument doc;
    makeProject(&doc, "Book.tvr", zip);
    firstText(doc.models())->setData(Outline::text, QStringLiteral("Never written."));

    // Every rename over a target fails, as on a disk that filled up.
    safeFile::setFaultHook([](const QString &, bool renaming) { return !renaming; });
    QSignalSpy finished(&doc, &projectDocument::saveFinished);
    QSignalSpy state(&doc, &projectDocument::stateChanged);
    QVERIFY(doc.startSave());
    QTRY_COMPARE(finished.count(), 1);
    safeFile::setFaultHook(nullptr);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!doc.saveFailure().isEmpty());
    QVERIFY(state.count() >= 1);
    QVERIFY(doc.isModified());
    QCOMPARE(textOnDisk(doc.path()), QString("Saved before."));
    // Files of our own a save cut short replaced are no outside change.
    QVERIFY(doc.outsideChanges().isEmpty());

    QVERIFY(doc.save());
    QVERIFY(doc.saveFailure().isEmpty());
    QCOMPARE(textOnDisk(doc.path()), QString("Never written."));
}

void tst_backgroundSave::outsideChanges()
{
    projectDocument doc;
    makeProject(&doc, "Book.tvr", true);
    firstText(doc.models())->setData(Outline::text, QStringLiteral("Mine."));

    {
        // The files a save writes are its own: no outside change while it
        // runs, nor after it.
        saveGate gate;
        QVERIFY(doc.startSave());
        QVERIFY(gate.entered.tryAcquire(1, 5000));
        QVERIFY(doc.outsideChanges().isEmpty());
        gate.open.release();
        doc.waitForSave();
        QVERIFY(doc.saveFailure().isEmpty());
        QVERIFY(doc.outsideChanges().isEmpty());
    }

    // Another program's change is still refused: the worker compares the
    // disk before it writes anything.
    QFile theirs(doc.path());
    QVERIFY(theirs.open(QIODevice::Append));
    theirs.write("theirs");
    theirs.close();
    QFile::copy(doc.path(), m_dir->filePath("theirs.tvr"));
    firstText(doc.models())->setData(Outline::text, QStringLiteral("Mine again."));
    QSignalSpy finished(&doc, &projectDocument::saveFinished);
    QVERIFY(doc.startSave());
    doc.waitForSave();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(doc.lastSaveMetOutsideChanges());
    QVERIFY(doc.saveFailure().contains("Another program changed"));
    QVERIFY(doc.isModified());
    QFile original(m_dir->filePath("theirs.tvr")), now(doc.path());
    QVERIFY(original.open(QIODevice::ReadOnly) && now.open(QIODevice::ReadOnly));
    QCOMPARE(now.readAll(), original.readAll());

    // The writer keeps this version: the next save writes over theirs.
    doc.allowOverwritingOutsideChanges();
    QVERIFY(doc.save());
    QVERIFY(!doc.lastSaveMetOutsideChanges());
    QCOMPARE(textOnDisk(doc.path()), QString("Mine again."));
}

void tst_backgroundSave::closeWaitsForTheSave_data()
{
    changesDuringSaveStayOut_data();
}

void tst_backgroundSave::closeWaitsForTheSave()
{
    QFETCH(bool, zip);
    projectDocument doc;
    makeProject(&doc, "Book.tvr", zip);
    const QString project = doc.path();
    firstText(doc.models())->setData(Outline::text, QStringLiteral("Written before closing."));

    saveGate gate;
    QVERIFY(doc.startSave());
    QVERIFY(gate.entered.tryAcquire(1, 5000));
    // Let the worker go only once close() has been called: close() must
    // wait for it, or the file would still hold the text before.
    std::thread later([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        gate.open.release();
    });
    QSignalSpy finished(&doc, &projectDocument::saveFinished);
    doc.close();
    later.join();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!doc.isOpen());
    QCOMPARE(textOnDisk(project), QString("Written before closing."));
}

QTEST_MAIN(tst_backgroundSave)
#include "tst_backgroundSave.moc"
