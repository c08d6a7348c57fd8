// The writing history in the window: typing in the editor shows in the
// status bar, undoing it takes the words back, a goal is told once, the
// statistics window (Tools, Ctrl+Shift+H) shows the day's figures and sets
// the goals, which the project keeps; its CSV export.
#include "core/base/enums.h"
#include "core/history/dailyFiguresModel.h"
#include "core/history/historyClock.h"
#include "core/history/writingHistory.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"
#include "core/storage/projectStorage.h"
#include "ui/base/dialogs.h"
#include "ui/base/statusMessage.h"
#include "ui/editors/editorWidget.h"
#include "ui/editors/mainEditor.h"
#include "ui/pages/editorPage.h"
#include "ui/session/projectHistory.h"
#include "ui/session/projectSession.h"
#include "ui/tools/writingStatsWindow.h"
#include "ui/tools/writingStatus.h"
#include "ui/views/MDEditView.h"
#include "ui/window/mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

// Drives a shown main window through a project saved into a temporary folder before each test,
// with the history clock pinned and moved forward by hand so the session, day and active-time
// figures come out exact. Each test opens the only scene, types into it with key clicks and
// submits the editor so the text reaches the outline model. It then reads the status bar, the
// statistics window or the project history. User settings live in a temporary store and every
// dialog request is answered Ok, so nothing waits for a person. cleanup releases the clock that
// init fixed.
class tst_writingStats : public QObject
{
    Q_OBJECT
    QTemporaryDir store;
    // Holds Book.tvr and the CSV export; it outlives each test, so every init writes the project
    // over the last one.
    QTemporaryDir dir;
    MainWindow *mw = nullptr;
    // Status-bar messages caught by the handler set in init, emptied there so each test counts
    // only its own.
    QStringList messages;

    // Saves a chapter holding one scene whose text has four words, the base every word count below
    // adds to. The project settings are reset before the defaults go in, since the singleton keeps
    // values from the previous test.
    QString makeProject()
    {
        QObject owner;
        projectModels m;
        m.createEmpty(&owner);
        projectSettings::instance()->reset();
        projectSettings::instance()->initDefaultValues();
        projectSettings::instance()->setSaveToZip(true);
        auto *chapter = new outlineItem(nullptr, "Chapter One", "folder");
        m.mdlOutline->appendItem(chapter);
        auto *scene = new outlineItem(nullptr, "Quay", "md");
        scene->setData(Outline::text, "The boat came in.");
        m.mdlOutline->appendItem(scene, m.mdlOutline->indexFromItem(chapter));
        const QString path = dir.filePath("Book.tvr");
        QString error;
        if (!saveProject(path, std::nullopt, &m, &error))
            qWarning() << error;
        clearSaveCache();
        return path;
    }

    // The scene makeProject placed under its only chapter; the static_cast relies on that outline
    // shape.
    outlineItem *scene() const
    {
        return static_cast<outlineItem *>(mw->session()->models().mdlOutline->rootItem->child(0)->child(0));
    }

    // The cursor goes to the end so typed words are appended after the existing sentence.
    MDEditView *openScene()
    {
        mw->tabMain()->setCurrentIndex(MainWindow::TabRedac);
        emit mw->itemOpenRequested(scene()->index(), true);
        MDEditView *editor = mw->editorTab()->mainEditor()->currentEditor()->textEditor();
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        return editor;
    }

    QString status() const { return mw->findChild<writingStatus *>()->text(); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        dialogs::setMessageHandler([](const dialogs::messageRequest &) { return QMessageBox::Ok; });
    }

    void init()
    {
        QSettings().clear();
        // A fixed moment, so the day the figures show is the one compared later; the tests move it
        // only through advance.
        writingClock()->setFixed(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::OffsetFromUTC, 3600));
        mw = new MainWindow;
        mw->show();
        QVERIFY(QTest::qWaitForWindowExposed(mw));
        QVERIFY(mw->session()->loadProject(makeProject()));
        // After the window's own handler, so the messages reach the test.
        messages.clear();
        setStatusMessageHandler([this](const QString &m, int, int) { messages << m; });
    }

    void cleanup()
    {
        mw->session()->closeProject();
        delete mw;
        mw = nullptr;
        // Hands the clock back after the window is gone; the next init pins it again.
        writingClock()->release();
    }

    void typingShowsAndUndoTakesBack()
    {
        QVERIFY(status().contains("Session: 0"));
        MDEditView *editor = openScene();
        writingClock()->advance(60);
        QTest::keyClicks(editor, " Gulls cried overhead");
        editor->submit();
        // Three words typed after a four-word scene: the book counts 4 + 3 = 7, and the session
        // and the day 3 each; QTRY waits until the status bar has caught up.
        QTRY_VERIFY2(status().contains("Book: 7"), qPrintable(status()));
        QVERIFY(status().contains("Session: 3"));
        QVERIFY(status().contains("Today: 3"));

        // The editor's own undo, written back: the words are taken back.
        writingClock()->advance(10);
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        editor->submit();
        // One Ctrl+Z takes back the whole typed run, not just its last word.
        QCOMPARE(scene()->text(), QString("The boat came in."));
        QTRY_VERIFY2(status().contains("Session: 0"), qPrintable(status()));
        const writingSession *s = mw->session()->models().history->current();
        QVERIFY(s);
        // The undone words cancel the addition rather than counting as 3 removed, so both figures
        // return to 0.
        QCOMPARE(s->added, 0);
        QCOMPARE(s->removed, 0);
    }

    void statisticsWindowSetsGoals()
    {
        MDEditView *editor = openScene();
        writingClock()->advance(60);
        QTest::keyClicks(editor, " Gulls cried");
        editor->submit();

        QAction *open = mw->action("actWritingStats");
        QVERIFY(open);
        QCOMPARE(open->shortcut(), QKeySequence("Ctrl+Shift+H"));
        open->trigger();
        auto *window = mw->findChild<writingStatsWindow *>();
        QVERIFY(window && window->isVisible());
        const dailyFiguresModel *figures = window->figures();
        // Thirty rows for the default span, the last being the pinned day, with the 2 words of "
        // Gulls cried".
        QCOMPARE(figures->rowCount(), 30);
        QCOMPARE(figures->rows().last().date, QDate(2026, 3, 2));
        QCOMPARE(figures->rows().last().added, 2);
        QVERIFY2(window->streakText().contains("Current streak: 1"), qPrintable(window->streakText()));
        QCOMPARE(window->chapters()->topLevelItemCount(), 1);
        // Column 2 of the one chapter row holds the same 2 words.
        QCOMPARE(window->chapters()->topLevelItem(0)->text(2), QString("2"));
        window->spanChoice()->setCurrentIndex(1);
        // The second span choice gives 12 rows, still ending with the day's 2 words.
        QCOMPARE(figures->rowCount(), 12);
        QCOMPARE(figures->rows().last().added, 2);

        // A daily goal of 5: reached with three more words, told once.
        auto *daily = window->findChild<QSpinBox *>("spnDailyGoal");
        QTest::qWait(0); // what was typed before is an entry of its own
        daily->setValue(5);
        QCOMPARE(mw->session()->models().history->goals().daily, 5);
        QVERIFY(mw->session()->document()->isModified());
        // One step of the project's history: Undo takes the goal back, Redo puts it again.
        QTest::qWait(0);
        QCOMPARE(mw->session()->history()->stack()->undoText(), QString("Writing goals"));
        mw->session()->history()->undo();
        QCOMPARE(mw->session()->models().history->goals().daily, 0);
        QTRY_COMPARE(daily->value(), 0);
        mw->session()->history()->redo();
        QCOMPARE(mw->session()->models().history->goals().daily, 5);
        QTRY_COMPARE(daily->value(), 5);
        // 2 of the 5 goal words so far; " over the water" adds 3 to make 5 / 5 and a full progress
        // bar.
        QTRY_VERIFY(status().contains("Today: 2 / 5"));
        writingClock()->advance(30);
        QTest::keyClicks(editor, " over the water");
        editor->submit();
        QTRY_VERIFY(status().contains("Today: 5 / 5"));
        QCOMPARE(mw->findChild<writingStatus *>()->progress(), 100);
        writingClock()->advance(30);
        QTest::keyClicks(editor, " again");
        editor->submit();
        QTRY_VERIFY(status().contains("Today: 6 / 5"));
        // The day reaches the goal at 5 and passes it again at 6, yet the message is sent once.
        QCOMPARE(messages.filter("Daily goal reached").size(), 1);

        const QString csv = dir.filePath("days.csv");
        QString error;
        QVERIFY2(window->exportCsv(csv, &error), qPrintable(error));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The day's row traced: added 2 + 3 + 1 = 6, nothing removed, so net 6; active seconds
        // 120, matching the clock advances of 60, 30 and 30; one session.
        QCOMPARE(QString::fromUtf8(f.readAll()),
                 QString("date,added,removed,net,pasted,active_seconds,sessions\n2026-03-02,6,0,6,0,120,1\n"));

        // The goals and the session are saved with the project.
        QVERIFY(mw->session()->saveDatas());
        const QString path = mw->session()->document()->path();
        mw->session()->closeProject();
        QVERIFY(mw->session()->loadProject(path));
        QCOMPARE(mw->session()->models().history->goals().daily, 5);
        QCOMPARE(mw->session()->models().history->sessions().size(), 1);
        // The figures pointer taken before closing still works and reads the reloaded sessions.
        QCOMPARE(figures->rows().last().added, 6);
    }
};

QTEST_MAIN(tst_writingStats)
#include "tst_writingStats.moc"
