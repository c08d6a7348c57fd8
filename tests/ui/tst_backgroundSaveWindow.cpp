// File › Save in the window while its worker is held at a gate: the window
// goes on (its event loop runs and typing lands in the models), the progress
// shows after half a second and goes once the save ends, the edits typed
// meanwhile stay unsaved, and quitting waits for the running save.

#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "core/project/backgroundSave.h"
#include "core/project/projectDocument.h"
#include "core/settings/projectSettings.h"
#include "core/storage/projectStorage.h"
#include "ui/base/dialogs.h"
#include "ui/pages/welcome.h"
#include "ui/session/projectSession.h"
#include "ui/widgets/saveProgress.h"
#include "ui/widgets/statusLabel.h"
#include "ui/window/mainwindow.h"

#include <QAction>
#include <QSemaphore>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <chrono>
#include <thread>

namespace {

// Holds the background save's worker at a gate: each pass through the hook releases `entered`,
// then blocks on `open` until the test releases it. The test acquires `entered` to know the worker
// is parked mid-save.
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
    // The hook captures `this`, so it has to be removed before the gate is destroyed; otherwise a
    // later save would touch destroyed semaphores.
    ~saveGate() { backgroundSave::setWorkerHook(nullptr); }
    QSemaphore entered;
    QSemaphore open;
};

// Reads the file with a separate document, so the result shows what reached disk rather than what
// the window's models hold. It returns a marker string if the file cannot be opened, and an empty
// string if there is no cell at row 0, column 0.
QString titleOnDisk(const QString &project)
{
    projectDocument reader;
    if (!reader.open(project).ok())
        return QStringLiteral("<unreadable>");
    const QStandardItem *cell = reader.models().mdlFlatData->item(0, 0);
    return cell ? cell->text() : QString();
}

} // namespace

class tst_backgroundSaveWindow : public QObject
{
    Q_OBJECT
private slots:
    // Redirects paths and user settings into a temporary store, and answers every message box with
    // Ok, so no modal dialog can block the test.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_store.path());
        dialogs::setMessageHandler([](const dialogs::messageRequest &) { return QMessageBox::Ok; });
    }

    void init()
    {
        // Every test starts with cleared settings, a fresh project folder and a new, visible
        // window.
        QSettings().clear();
        m_dir.reset(new QTemporaryDir);
        m_window.reset(new MainWindow);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.data()));
    }

    void cleanup()
    {
        // The window goes first, while the project folder it may still refer to still exists.
        m_window.reset();
        m_dir.reset();
    }

    // Runs the save test once with zip storage and once with folder storage.
    void saveKeepsTheWindowGoing_data()
    {
        QTest::addColumn<bool>("zip");
        QTest::newRow("zip") << true;
        QTest::newRow("folder") << false;
    }

    void saveKeepsTheWindowGoing()
    {
        QFETCH(bool, zip);
        const QString project = openProject("Book.tvr", zip);
        setTitle("In the snapshot");

        saveGate gate;
        m_window->action("actSave")->trigger();
        // Waits up to 5 s for the worker to reach the gate; from here on, the save is held
        // mid-run.
        QVERIFY(gate.entered.tryAcquire(1, 5000));
        QVERIFY(m_window->session()->document()->isSaving());
        // The window's thread is free: its timers run, and the progress
        // shows once the save has run for half a second.
        QVERIFY(!m_window->saveProgressMark()->isVisible());
        // QTRY spins the event loop, so the mark can appear only if the window's thread is not
        // stuck inside the save.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->saveProgressMark()->isVisible(), 3000);
        QCOMPARE(m_window->saveProgressMark()->text(), QString("Saving Book.tvr…"));
        // This edit lands in the models after the snapshot was taken, so the held save must not
        // write it.
        setTitle("Typed during the save");

        gate.open.release();
        QTRY_VERIFY(!m_window->saveProgressMark()->isVisible());
        QVERIFY(!m_window->session()->document()->isSaving());
        QCOMPARE(m_window->statusLabelWidget()->text(), QString("Project Book.tvr saved."));
        QVERIFY(!m_window->saveFailureMark()->isVisible());
        // The disk has the snapshot's title, while the later edit keeps the session and the window
        // marked modified.
        QCOMPARE(titleOnDisk(project), QString("In the snapshot"));
        QVERIFY(m_window->session()->isModified());
        QVERIFY(m_window->isWindowModified());

        // Leaves one permit, so that if the save on the next line passes through the hook, it goes
        // straight on instead of blocking.
        gate.open.release();
        QVERIFY(m_window->session()->saveDatas());
        QCOMPARE(titleOnDisk(project), QString("Typed during the save"));
    }

    void quitWaitsForTheSave()
    {
        const QString project = openProject("Book.tvr", true);
        // Save on quit is off, so prepareQuit writes nothing itself: the title can reach disk only
        // through the save already running.
        projectSettings::instance()->setSaveOnQuit(false);
        setTitle("Saved while quitting");

        saveGate gate;
        m_window->action("actSave")->trigger();
        QVERIFY(gate.entered.tryAcquire(1, 5000));
        // Opens the gate 200 ms later, while the main thread is inside prepareQuit; a prepareQuit
        // that did not wait would return with isSaving still true.
        std::thread later([&gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            gate.open.release();
        });
        // Nothing is left unsaved once the running save is done: no question.
        QVERIFY(m_window->session()->prepareQuit());
        // Joined before `gate` leaves scope, because the thread holds a reference to it.
        later.join();
        QVERIFY(!m_window->session()->document()->isSaving());
        QCOMPARE(titleOnDisk(project), QString("Saved while quitting"));
    }

private:
    // Creates a project from the "Novel" template through the welcome page and sets the storage
    // format. It then saves once, so the file exists in that format before the test edits it.
    QString openProject(const QString &name, bool zip)
    {
        const QString path = m_dir->filePath(name);
        QTreeWidgetItem *novel =
            m_window->welcome()->templateTree()->findItems("Novel", Qt::MatchExactly | Qt::MatchRecursive).first();
        m_window->welcome()->changeTemplate(novel, 0);
        m_window->welcome()->createFile(path, true);
        projectSettings::instance()->setSaveToZip(zip);
        // Only the saves the test asks for.
        projectSettings::instance()->setAutoSaveNoChanges(false);
        m_window->session()->saveDatas();
        return path;
    }

    void setTitle(const QString &title)
    {
        // Replaces the cell at row 0, column 0 of the flat data, which is the same cell
        // titleOnDisk reads back.
        m_window->session()->models().mdlFlatData->setItem(0, 0, new QStandardItem(title));
    }

    QTemporaryDir m_store;
    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<MainWindow> m_window;
};

QTEST_MAIN(tst_backgroundSaveWindow)
#include "tst_backgroundSaveWindow.moc"
