// The distraction-free editor in the main window, on a small nested project:
// what is typed reaches the project whatever ends or moves the editing; the
// keys that leave and move (and do not while locked); the bars that appear at
// the screen's edges and the panel settings kept with the project; the path
// and its menus of siblings; the word count, goal and locker; the black
// windows over the other screens while locked; the theme chooser.
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/storage/projectStorage.h"
#include "ui/window/mainwindow.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "outlineFixtures.h"
#include "ui/session/projectSession.h"
#include "ui/base/statusMessage.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/pages/editorPage.h"
#include "ui/editors/fullScreenEditor.h"
#include "ui/editors/locker.h"
#include "ui/editors/mainEditor.h"
#include "ui/editors/myClockLabel.h"
#include "ui/editors/myPanel.h"
#include "ui/editors/myPath.h"
#include "ui/editors/myScrollBar.h"
#include "core/settings/themeValues.h"
#include "ui/views/MDEditView.h"

#include <QComboBox>
#include <QScreen>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The item of that title anywhere in the outline.
outlineItem *findTitle(abstractModel *model, const QString &title)
{
    // Walks every ID listed from the root and returns the first item whose title matches exactly,
    // or nullptr when none does; with duplicate titles, the one listed first wins.
    for (const QString &ID : model->rootItem->listAllIDs()) {
        abstractItem *i = model->getItemByID(ID);
        if (i && i->title() == title)
            return static_cast<outlineItem *>(i);
    }
    return nullptr;
}

// The outline of a project file as it reads back from disk.
struct onDisk : projectModels {
    // Passed to createEmpty as the owner of the models this value reads into.
    QObject owner;
    // Builds empty models first so loadProject has a set to fill; its result is not checked, so a
    // file that fails to load shows up as byTitle returning nullptr.
    explicit onDisk(const QString &project)
    {
        createEmpty(&owner);
        ::loadProject(project, this);
    }
    outlineItem *byTitle(const QString &title) const { return findTitle(mdlOutline, title); }
};

// Sends a button-less MouseMove straight to the window, with its local and global positions, so
// the window's handling of the move runs before sendEvent returns and the test can check the bars
// at once.
void moveMouse(QWidget *window, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
}

// True only when the panel sits exactly at the place the window gives for it when shown and also
// overlaps the window's own rectangle.
bool shown(fullScreenEditor *w, QWidget *panel)
{
    return panel->geometry() == w->shownPlace(panel) && w->rect().intersects(panel->geometry());
}

// First action whose text equals the label exactly, or nullptr; several callers use the result
// without checking it.
QAction *menuEntry(QMenu *menu, const QString &label)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == label)
            return a;
    }
    return nullptr;
}

} // namespace

// init rebuilds the project file and the main window before each test, and cleanup deletes both
// after it, so no window, model or setting carries over from one test to the next.
class tst_fullScreenEditor : public QObject
{
    Q_OBJECT

    QTemporaryDir store;
    // Both are created in init and deleted in cleanup; path is the project file inside dir.
    QTemporaryDir *dir = nullptr;
    MainWindow *mw = nullptr;
    QString path;

    // These helpers reach the outline through the main window's session, so they read whatever
    // project is loaded at that moment; item returns nullptr for an unknown title.
    mainEditor *area() const { return mw->editorTab()->mainEditor(); }
    outlineModel *outline() const { return mw->session()->models().mdlOutline; }
    outlineItem *item(const QString &title) const { return findTitle(outline(), title); }
    QModelIndex indexOf(const QString &title) const { return outline()->indexFromItem(item(title)); }
    // Empty when the window shows no valid index; otherwise the title of the item at that index.
    QString current(fullScreenEditor *w) const
    {
        return w->currentIndex().isValid() ? outline()->itemFromIndex(w->currentIndex())->title() : QString();
    }

    // Opens the text full screen the way the writer does, from the editor area.
    fullScreenEditor *openFullScreen(const QString &title)
    {
        // Selects the text in the editor area, then clicks its full-screen button; returns nullptr
        // unless exactly one fullScreenEditor is a child of the main window, so a second stray
        // window also fails the caller's QVERIFY.
        area()->setCurrentModelIndex(indexOf(title));
        QTest::mouseClick(area()->fullScreenButton(), Qt::LeftButton);
        const auto windows = mw->findChildren<fullScreenEditor *>();
        if (windows.size() != 1)
            return nullptr;
        // Lets pending events run so the new window is set up before the test acts on it.
        QCoreApplication::processEvents();
        return windows.first();
    }

    // Moves to the end first so the letters are appended: "The first scene." becomes "The first
    // scene.abc". A failing QVERIFY here returns only from this helper, but the failure is still
    // recorded.
    static void typeAbc(fullScreenEditor *w)
    {
        w->editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(w->editor(), "abc");
        QVERIFY(w->editor()->toPlainText().endsWith("abc"));
    }

private slots:
    // Dialogs are answered Ok at once, so no message box stops a test waiting for input.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        dialogs::setMessageHandler([](const dialogs::messageRequest &) { return QMessageBox::Ok; });
    }

    // Part: Chapter 1 (Scene 1, Scene 2), Chapter 2 (empty), Chapter 3 (Sub: Scene 3); Note; Goal scene.
    void init()
    {
        // Clears user settings, project settings and any fake screens left by the previous test
        // before the fixture is built.
        QSettings().clear();
        projectSettings::instance()->reset();
        locker::setScreensProvider(nullptr);
        dir = new QTemporaryDir;
        path = dir->filePath("nested.tvr");
        {
            QObject owner;
            projectModels models;
            models.createEmpty(&owner);
            outlineModel &m = *models.mdlOutline;
            using namespace fixtures;
            auto *part = folder(m, "Part");
            auto *c1 = folder(m, "Chapter 1", part);
            add(m, "Scene 1", "md", c1, "The first scene.");
            add(m, "Scene 2", "md", c1, "The second scene.");
            folder(m, "Chapter 2", part);
            auto *sub = folder(m, "Sub", folder(m, "Chapter 3", part));
            add(m, "Scene 3", "md", sub, "The third scene.");
            add(m, "Note", "md", nullptr, "A note.");
            // 200 words against a goal of 1000; wordCountGoalAndLocker relies on these numbers for
            // the count label, the progress bar and a lock target of 800.
            auto *goal = add(m, "Goal scene", "md", nullptr, words(200));
            goal->setData(Outline::goal, 1000);
            QVERIFY(saveProject(path, std::nullopt, &models));
        }
        // The project is loaded only once the window is exposed, and the Editor page is made
        // current so the editor area and its full-screen button are in use.
        mw = new MainWindow;
        mw->show();
        QVERIFY(QTest::qWaitForWindowExposed(mw));
        QVERIFY(mw->session()->loadProject(path));
        mw->tabMain()->setCurrentIndex(MainWindow::TabRedac);
    }

    // The window is deleted before the temporary directory that holds its project file.
    void cleanup()
    {
        delete mw;
        mw = nullptr;
        delete dir;
        dir = nullptr;
        locker::setScreensProvider(nullptr);
    }

    // Words typed full screen are never lost.
    void typedWordsReachTheProject_data()
    {
        // Each row names one way the editing ends or moves away from Scene 1.
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("the close button") << "close button";
        QTest::newRow("Alt+Right to the next text") << "next";
        QTest::newRow("the path's menu to a sibling") << "path";
        QTest::newRow("saving the project") << "save";
        QTest::newRow("closing the project") << "close project";
    }

    void typedWordsReachTheProject()
    {
        QFETCH(QString, how);
        fullScreenEditor *w = openFullScreen("Scene 1");
        QVERIFY(w);
        // The editor must be a child of the main window yet a top-level window of its own; the
        // QPointer notices when it is deleted.
        QCOMPARE(w->parentWidget(), mw);
        QVERIFY(w->isWindow());
        QPointer<fullScreenEditor> alive(w);
        typeAbc(w);
        if (how == "escape") {
            QTest::keyClick(w->editor(), Qt::Key_Escape);
        } else if (how == "close button") {
            // The top panel is shown first so the close button can be clicked without moving the
            // mouse to the edge.
            w->topPanel()->show();
            QTest::mouseClick(w->closeButton(), Qt::LeftButton);
        } else if (how == "next") {
            QTest::keyClick(w->editor(), Qt::Key_Right, Qt::AltModifier);
            QCOMPARE(current(w), QString("Scene 2"));
        } else if (how == "path") {
            // The caller owns the siblings menu, so it is deleted when this scope ends.
            std::unique_ptr<QMenu> menu(w->pathWidget()->siblingsMenu(indexOf("Scene 1")));
            menuEntry(menu.get(), "Scene 2")->trigger();
            QCOMPARE(current(w), QString("Scene 2"));
        } else if (how == "save") {
            QVERIFY(mw->session()->saveDatas());
        } else {
            QVERIFY(mw->session()->closeProject());
        }
        // Only the three ways that end the editing must delete the window; moving to another text
        // or saving keeps it open.
        if (how == "escape" || how == "close button" || how == "close project")
            QTRY_VERIFY(alive.isNull());
        // After the project closes, the outline is no longer the one the text was in, so the check
        // is made on disk instead.
        if (how != "close project")
            QCOMPARE(item("Scene 1")->text(), QString("The first scene.abc"));
        // Saving and closing both write the file, which onDisk reads back to find the typed
        // letters.
        if (how == "save" || how == "close project")
            QCOMPARE(onDisk(path).byTitle("Scene 1")->text(), QString("The first scene.abc"));
    }

    // The text shown full screen removed from the main window (itself or
    // its folder): the words typed reach it before it goes, and the window
    // closes, so nothing more is typed into a text that is not there. Another
    // text removed leaves it open.
    void removedTextClosesTheWindow_data()
    {
        // Removing the text, its chapter or the part above both closes the window; removing an
        // unrelated text does not.
        QTest::addColumn<QString>("removed");
        QTest::addColumn<bool>("closes");
        QTest::newRow("the text") << "Scene 1" << true;
        QTest::newRow("its folder") << "Chapter 1" << true;
        QTest::newRow("the part above") << "Part" << true;
        QTest::newRow("another text") << "Note" << false;
    }
    void removedTextClosesTheWindow()
    {
        QFETCH(QString, removed);
        QFETCH(bool, closes);
        QStringList messages;
        // Collects every status message so the reason given for closing can be checked.
        setStatusMessageHandler([&messages](const QString &message, int, int) { messages << message; });
        fullScreenEditor *w = openFullScreen("Scene 1");
        QVERIFY(w);
        QPointer<fullScreenEditor> alive(w);
        // Taken before the rows go: the comment below relies on the model keeping the removed item
        // alive.
        outlineItem *scene = item("Scene 1");
        typeAbc(w);
        const QModelIndex gone = indexOf(removed);
        // Removes the row from its own parent, so a folder takes all the texts under it.
        QVERIFY(outline()->removeRows(gone.row(), 1, gone.parent()));
        if (closes) {
            // Kept alive by the model for undo, with what was typed.
            QCOMPARE(scene->text(), QString("The first scene.abc"));
            QTRY_VERIFY(alive.isNull());
            QCOMPARE(messages.last(),
                     QString("The text shown full screen was removed: the distraction-free editor closed."));
        } else {
            // Gives any deferred close the chance to run before checking that the window stayed.
            QCoreApplication::processEvents();
            QVERIFY(!alive.isNull());
            QCOMPARE(current(w), QString("Scene 1"));
            // Writes the editor's text to the item before the comparison.
            w->editor()->submit();
            QCOMPARE(scene->text(), QString("The first scene.abc"));
        }
        setStatusMessageHandler(nullptr);
    }

    void keysLeaveAndMove_data()
    {
        // The texts in order are Scene 1, Scene 2, Scene 3, Note, Goal scene; Chapter 2 holds
        // none.
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("after"); // the text shown after the key; empty when the window closed
        QTest::addColumn<bool>("fromBar");
        QTest::newRow("Escape") << "Scene 2" << int(Qt::Key_Escape) << false << "" << false;
        QTest::newRow("F11") << "Scene 2" << int(Qt::Key_F11) << false << "" << false;
        QTest::newRow("Escape while locked") << "Scene 2" << int(Qt::Key_Escape) << true << "Scene 2" << false;
        QTest::newRow("F11 while locked") << "Scene 2" << int(Qt::Key_F11) << true << "Scene 2" << false;
        // Alt+PageDown from Scene 2 skips the empty Chapter 2 and goes down into Chapter 3's Sub
        // to Scene 3.
        QTest::newRow("Alt+PageDown into a sub-folder") << "Scene 2" << int(Qt::Key_PageDown) << false << "Scene 3" << false;
        // While locked, leaving is refused but moving between texts still works.
        QTest::newRow("Alt+Right while locked") << "Scene 2" << int(Qt::Key_Right) << true << "Scene 3" << false;
        QTest::newRow("Alt+PageUp") << "Scene 3" << int(Qt::Key_PageUp) << false << "Scene 2" << false;
        // At either end the move does nothing and the same text stays shown.
        QTest::newRow("Alt+Left at the first text") << "Scene 1" << int(Qt::Key_Left) << false << "Scene 1" << false;
        QTest::newRow("Alt+Right at the last text") << "Goal scene" << int(Qt::Key_Right) << false << "Goal scene" << false;
        // The key is sent to the path widget in the top bar instead of the text.
        QTest::newRow("Escape from the path") << "Scene 2" << int(Qt::Key_Escape) << false << "" << true;
        QTest::newRow("Alt+Left from the path") << "Scene 2" << int(Qt::Key_Left) << false << "Scene 1" << true;
    }

    void keysLeaveAndMove()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(bool, locked);
        QFETCH(QString, after);
        QFETCH(bool, fromBar);
        fullScreenEditor *w = openFullScreen(from);
        QVERIFY(w);
        QPointer<fullScreenEditor> alive(w);
        // Locking hides the close button; both are checked before the key is sent.
        if (locked) {
            w->lockerWidget()->lock();
            QVERIFY(w->isLocked());
            QVERIFY(w->closeButton()->isHidden());
        }
        // Moves are sent with Alt, Escape and F11 without a modifier.
        const bool navigation = key != Qt::Key_Escape && key != Qt::Key_F11;
        // From the text, and from a widget of a bar: the key reaches the window.
        QWidget *target = fromBar ? static_cast<QWidget *>(w->pathWidget()) : w->editor();
        QTest::keyClick(target, Qt::Key(key), navigation ? Qt::AltModifier : Qt::NoModifier);
        // An empty expected title means the window must be gone.
        if (after.isEmpty()) {
            QTRY_VERIFY(alive.isNull());
            return;
        }
        QVERIFY(alive);
        QCOMPARE(current(w), after);
        // The editor's index, taken in column 0, must be the window's index: both show the same
        // text after the move.
        QCOMPARE(w->editor()->currentIndex().sibling(w->editor()->currentIndex().row(), 0), w->currentIndex());
        // Previous is off only at Scene 1 and next only at Goal scene, the first and last texts.
        QCOMPARE(w->previousButton()->isEnabled(), after != "Scene 1");
        QCOMPARE(w->nextButton()->isEnabled(), after != "Goal scene");
    }

    void barsAppearAtTheEdges()
    {
        fullScreenEditor *w = openFullScreen("Scene 1");
        QVERIFY(w);
        // The four bars start hidden; each is then brought in by the mouse nearing its edge.
        const QList<QWidget *> bars{w->topPanel(), w->bottomPanel(), w->leftPanel(), w->scrollBar()};
        for (QWidget *bar : bars)
            QVERIFY(!shown(w, bar));
        const int width = w->width(), height = w->height();
        // The window fills its screen, so its edges are the screen's.
        QCOMPARE(w->size(), w->screen()->size());
        // Two pixels from the top shows the top panel, 24 pixels high across the full width, and
        // leaves the bottom one hidden.
        moveMouse(w, QPoint(width / 2, 2));
        QVERIFY(shown(w, w->topPanel()));
        QCOMPARE(w->topPanel()->geometry(), QRect(0, 0, width, 24));
        QVERIFY(!shown(w, w->bottomPanel()));
        // Three pixels above the bottom swaps the two: the top hides and the bottom panel appears,
        // 24 pixels high.
        moveMouse(w, QPoint(width / 2, height - 3));
        QVERIFY(!shown(w, w->topPanel()));
        QVERIFY(shown(w, w->bottomPanel()));
        QCOMPARE(w->bottomPanel()->geometry(), QRect(0, height - 24, width, 24));
        moveMouse(w, QPoint(2, height / 2));
        QVERIFY(shown(w, w->leftPanel()));
        // Near the right edge the scroll bar appears, as tall as the editor.
        moveMouse(w, QPoint(width - 2, height / 2));
        QVERIFY(shown(w, w->scrollBar()));
        QCOMPARE(w->scrollBar()->geometry().height(), w->editor()->height());
        // Back at the centre, every bar hides again.
        moveMouse(w, w->rect().center());
        for (QWidget *bar : bars)
            QVERIFY(!shown(w, bar));
        // The panels take the theme's colours.
        QCOMPARE(w->bottomPanel()->palette().color(QPalette::Window).isValid(), true);
        QCOMPARE(w->wordCountLabel()->palette().color(QPalette::WindowText), w->panelTextColor());
    }

    // Turned off, auto-hiding keeps the bottom bar on screen; the choice is
    // a project setting, kept when the window closes and the project saves.
    void panelSettingsKeptWithTheProject()
    {
        fullScreenEditor *w = openFullScreen("Scene 1");
        QVERIFY(w);
        // Auto-hide starts checked; triggering it and Clock unchecks both, so the bottom panel
        // stays at the centre and the clock hides.
        QMenu *menu = w->bottomPanel()->settingsMenu();
        QAction *autoHide = menuEntry(menu, "Auto-hide");
        QVERIFY(autoHide && autoHide->isChecked());
        autoHide->trigger();
        menuEntry(menu, "Clock")->trigger();
        moveMouse(w, w->rect().center());
        QVERIFY(shown(w, w->bottomPanel()));
        QVERIFY(w->clock()->isHidden());
        // Closing the window and saving writes both choices into the project, which a new main
        // window then loads from disk.
        w->close();
        QVERIFY(mw->session()->saveDatas());
        delete mw;
        mw = new MainWindow;
        mw->show();
        QVERIFY(mw->session()->loadProject(path));
        // Both options read back as false from the reloaded project settings.
        QCOMPARE(projectSettings::instance()->fullScreenOption("autohide-bottom"), std::optional<bool>(false));
        QCOMPARE(projectSettings::instance()->fullScreenOption("bottom-clock"), std::optional<bool>(false));
        w = openFullScreen("Scene 1");
        QVERIFY(w);
        moveMouse(w, w->rect().center());
        QVERIFY(shown(w, w->bottomPanel()));
        // Only the bottom bar keeps the choice: the top bar still hides, and the word count stays
        // shown with the clock hidden.
        QVERIFY(!shown(w, w->topPanel()));
        QVERIFY(w->clock()->isHidden());
        QVERIFY(!w->wordCountLabel()->isHidden());
        QVERIFY(!menuEntry(w->bottomPanel()->settingsMenu(), "Auto-hide")->isChecked());
    }

    void pathAndItsMenus()
    {
        fullScreenEditor *w = openFullScreen("Scene 3");
        QVERIFY(w);
        QStringList titles;
        // One button for each level, from the part down to the text itself.
        for (QPushButton *b : w->pathWidget()->buttons())
            titles << b->text();
        QCOMPARE(titles, (QStringList{"Part", "Chapter 3", "Sub", "Scene 3"}));
        // The menu for Chapter 3 lists its siblings: itself is disabled, and so is Chapter 2,
        // which holds no text.
        std::unique_ptr<QMenu> menu(w->pathWidget()->siblingsMenu(indexOf("Chapter 3")));
        QAction *self = menuEntry(menu.get(), "Chapter 3");
        QVERIFY(self && !self->isEnabled());
        QVERIFY(!menuEntry(menu.get(), "Chapter 2")->isEnabled()); // no text inside
        // Choosing a folder shows the first text inside it, here Scene 1.
        menuEntry(menu.get(), "Chapter 1")->trigger();
        QCOMPARE(current(w), QString("Scene 1"));

        QMenu *settingsMenu = w->topPanel()->settingsMenu();
        // Turning the full path off leaves one button, the current text's title, and stores false;
        // value_or(true) makes a missing option fail.
        menuEntry(settingsMenu, "Title: Show Full Path")->trigger();
        QTRY_COMPARE(w->pathWidget()->buttons().size(), 1);
        QCOMPARE(w->pathWidget()->buttons().first()->text(), QString("Scene 1"));
        QVERIFY(!projectSettings::instance()->fullScreenOption("title-show-full-path").value_or(true));
    }

    void newTextAfterTheCurrentOne()
    {
        // The top panel is shown first so the new-text button can be clicked.
        fullScreenEditor *w = openFullScreen("Scene 1");
        QVERIFY(w);
        w->topPanel()->show();
        QTest::mouseClick(w->newTextButton(), Qt::LeftButton);
        // The new text goes right after the current one in the same folder, takes the title "New"
        // and the md type, and becomes the text shown.
        QCOMPARE(fixtures::titles(item("Chapter 1")), (QStringList{"Scene 1", "New", "Scene 2"}));
        QCOMPARE(current(w), QString("New"));
        QTest::keyClicks(w->editor(), "Fresh");
        // Closing the window writes what was typed into the new item.
        w->close();
        QCOMPARE(item("New")->text(), QString("Fresh"));
        QCOMPARE(item("New")->type(), QString("md"));
    }

    void wordCountGoalAndLocker()
    {
        int others = 1;
        // Fakes the screens the locker covers: one 640 by 480 screen each, starting at x = 1920,
        // 3840 and so on; others is captured by reference, so raising it later changes the count
        // at the next lock.
        locker::setScreensProvider([&others](const QWidget *) {
            QList<locker::coveredScreen> screens;
            for (int i = 0; i < others; ++i)
                screens << locker::coveredScreen{QRect(1920 * (i + 1), 0, 640, 480), nullptr};
            return screens;
        });
        fullScreenEditor *w = openFullScreen("Goal scene");
        QVERIFY(w);
        // With 200 of 1000 words the label shows both numbers and the progress bar is shown.
        QCOMPARE(w->wordCountLabel()->text(), QString("200 words / 1000"));
        QVERIFY(!w->progressLabel()->isHidden());
        // A red bar over the left fifth, the track beyond it; transparent corners.
        const QImage bar = w->progressLabel()->pixmap()->toImage();
        const QColor done = bar.pixelColor(bar.width() / 10, bar.height() / 2);
        QVERIFY2(done.red() > 150 && done.green() < 100, qPrintable(done.name()));
        QVERIFY(bar.pixelColor(bar.width() * 3 / 4, bar.height() / 2) != done);
        QCOMPARE(qAlpha(bar.pixel(0, 0)), 0);
        locker *lock = w->lockerWidget();
        // The word target is what remains of the goal: 1000 - 200 = 800.
        QCOMPARE(lock->wordTarget(), 800);

        // Focus is taken from the editor first, so the check below shows that locking gives it
        // back.
        w->editor()->clearFocus();
        lock->lock();
        QCOMPARE(lock->buttonText(), QString("800 words remaining"));
        QVERIFY(w->editor()->hasFocus()); // typing goes on at once
        QPushButton *button = lock->findChildren<QPushButton *>().value(0);
        QVERIFY(button && button->fontMetrics().horizontalAdvance(button->text()) < button->width());
        // The locker's geometry is relative to the left panel, so it is moved by the panel's
        // position before checking it lies inside the panel.
        QVERIFY(w->leftPanel()->geometry().contains(lock->geometry().translated(w->leftPanel()->pos())));
        // One fake screen, so one black window covers exactly its rectangle and paints it black.
        QCOMPARE(lock->blackWindows().size(), 1);
        QWidget *black = lock->blackWindows().first();
        QVERIFY(black->isVisible());
        QCOMPARE(black->geometry(), QRect(1920, 0, 640, 480));
        QCOMPARE(QColor(black->grab().toImage().pixel(10, 10)), QColor(Qt::black));
        QPointer<QWidget> gone(black);

        // The text is changed through the model's text column: 900 words leave 100 to go and the
        // lock holds.
        outline()->setData(indexOf("Goal scene").sibling(indexOf("Goal scene").row(), Outline::text),
                           fixtures::words(900));
        QCOMPARE(lock->buttonText(), QString("100 words remaining"));
        QVERIFY(w->isLocked());
        // At 1000 words the target is met: the window unlocks, the close button returns, and the
        // black window is deleted.
        outline()->setData(indexOf("Goal scene").sibling(indexOf("Goal scene").row(), Outline::text),
                           fixtures::words(1000));
        // The target is reached: unlocked, the other screens come back.
        QVERIFY(!w->isLocked());
        QVERIFY(!w->closeButton()->isHidden());
        QCOMPARE(lock->buttonText(), QString("Lock !"));
        QTRY_VERIFY(gone.isNull());
        QCOMPARE(w->wordCountLabel()->text(), QString("1000 words / 1000"));

        // A window closed while locked (the project closing) uncovers them too.
        others = 2;
        // With two fake screens the next lock makes two black windows; closing the project while
        // locked must delete both.
        lock->lock();
        QCOMPARE(lock->blackWindows().size(), 2);
        QList<QPointer<QWidget>> blacks;
        for (QWidget *b : lock->blackWindows())
            blacks << b;
        QVERIFY(mw->session()->closeProject());
        for (const QPointer<QWidget> &b : blacks)
            QTRY_VERIFY(b.isNull());
    }

    void noGoalNoProgress()
    {
        fullScreenEditor *w = openFullScreen("Note");
        QVERIFY(w);
        // "A note." counts two words; with no goal the progress bar hides and the lock target is
        // 500.
        QCOMPARE(w->wordCountLabel()->text(), QString("2 words"));
        QVERIFY(w->progressLabel()->isHidden());
        QCOMPARE(w->lockerWidget()->wordTarget(), 500);
    }

    // Rows sit at the edges of each form: hours, approximate minutes, unpadded minutes and
    // seconds, then seconds alone.
    void remainingTime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("two hours and more") << 7300 << "~2 h.";
        // Exactly an hour still reads in minutes, and 599 seconds rounds down to 9 minutes.
        QTest::newRow("one hour exactly") << 3600 << "~60 mn.";
        QTest::newRow("ten minutes less a second") << 599 << "~9 mn.";
        // Seconds are not padded: 300 gives "5:0" and 245 gives "4:5".
        QTest::newRow("five minutes exactly") << 300 << "5:0";
        QTest::newRow("five minutes less a second") << 299 << "4:59";
        QTest::newRow("unpadded seconds") << 245 << "4:5";
        // Exactly one minute already reads in seconds.
        QTest::newRow("one minute exactly") << 60 << "60 s.";
        QTest::newRow("last minute") << 59 << "59 s.";
    }

    void remainingTime()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(locker::remainingTime(seconds), text);
    }

    void timeLock_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        // Five minutes show 4:59, the form for just under 300 seconds, not "5:0".
        QTest::newRow("5 minutes") << 5 << "4:59 remaining";
        QTest::newRow("10 minutes") << 10 << "~9 mn. remaining";
    }

    void timeLock()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        fullScreenEditor *w = openFullScreen("Scene 1");
        QVERIFY(w);
        locker *lock = w->lockerWidget();
        QSignalSpy changes(lock, &locker::lockChanged);
        // Switching to time mode makes the lock wait for the minutes, not for words.
        lock->setWordTargetMode(false);
        lock->setTimeTarget(minutes);
        lock->lock();
        QCOMPARE(lock->buttonText(), text);
        // The locker itself is disabled while locked; typing does not end the lock, so only unlock
        // does.
        QVERIFY(!lock->isEnabled());
        // Writing goes on while locked; words count for no time target.
        QTest::keyClicks(w->editor(), " more words");
        QVERIFY(w->isLocked());
        lock->unlock();
        QCOMPARE(lock->buttonText(), QString("Lock !"));
        // One change on locking and one on unlocking, carrying true then false.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(0).at(0).toBool(), true);
        QCOMPARE(changes.at(1).at(0).toBool(), false);
    }

    void themeChooser()
    {
        fullScreenEditor *w = openFullScreen("Scene 1");
        QVERIFY(w);
        QComboBox *chooser = w->themeChooser();
        // With nothing chosen, the theme is "spacedreams", shown as "Space dreams".
        QCOMPARE(chooser->currentData().toString(), QString("spacedreams"));
        QCOMPARE(chooser->currentText(), QString("Space dreams"));
        QVERIFY(w->themePath().endsWith("/spacedreams.theme"));
        const int dusk = chooser->findData("dusk");
        QVERIFY(dusk >= 0);
        // Choosing dusk stores it as the project's full-screen theme and loads its file.
        chooser->setCurrentIndex(dusk);
        QCOMPARE(projectSettings::instance()->fullScreenTheme(), QString("dusk"));
        QVERIFY(w->themePath().endsWith("/dusk.theme"));
        // The editor sits where the theme's data places it inside the theme's text rectangle for
        // the whole window.
        QCOMPARE(w->editor()->geometry(), themeEditorGeometry(w->themeDatas(), themeTextRect(w->themeDatas(), w->rect())));
        QCOMPARE(w->background().size(), w->size());
        // The window paints the theme's picture behind everything.
        const QImage shot = w->grab().toImage();
        // A pixel near the left edge of a grab matches the background picture, so the picture is
        // painted behind the other widgets.
        QCOMPARE(QColor(shot.pixel(3, 400)), QColor(w->background().pixel(3, 400)));
    }

    // A theme name matching nothing falls back to the first theme; a hostile
    // theme still shows the editor.
    void unknownAndHostileThemes()
    {
        // An unknown name still gives a theme file to use.
        projectSettings::instance()->setFullScreenTheme(QString("no such theme"));
        fullScreenEditor *w = openFullScreen("Scene 1");
        QVERIFY(w);
        QVERIFY(!w->themePath().isEmpty());
        QPointer<fullScreenEditor> first(w);
        w->close();
        // The first window must be gone before the next opens, since openFullScreen needs exactly
        // one.
        QTRY_VERIFY(first.isNull());

        const QString folder = writablePath("resources/themes");
        QDir().mkpath(folder);
        {
            // The block ends the QSettings object, writing the file before the window reads it.
            QSettings file(QDir(folder).filePath("hostile.theme"), QSettings::IniFormat);
            file.setValue("Text/Color", "blah");
            file.setValue("Foreground/Margin", 5000);
            file.setValue("Foreground/Width", 0);
            file.setValue("Spacings/LineSpacing", 0);
            file.setValue("Background/ImageFile", "hostile.theme");
            file.setValue("Background/Type", 5);
        }
        projectSettings::instance()->setFullScreenTheme(QString("hostile"));
        w = openFullScreen("Scene 1");
        QVERIFY(w);
        QVERIFY(w->themePath().endsWith("/hostile.theme"));
        const QRect place = w->editor()->geometry();
        // Even with these values the editor stays at least 250 by 250 and inside the window, with
        // white text.
        QVERIFY2(place.width() >= 250 && place.height() >= 250 && w->rect().contains(place),
                 qPrintable(QStringLiteral("%1 x %2").arg(place.width()).arg(place.height())));
        QCOMPARE(w->editor()->palette().color(QPalette::Text), QColor("#ffffff"));
        // The file is removed so later runs do not find this theme.
        QFile::remove(QDir(folder).filePath("hostile.theme"));
    }
};

// QTEST_MAIN supplies main, which runs each private slot, with init and cleanup around each test.
QTEST_MAIN(tst_fullScreenEditor)
#include "tst_fullScreenEditor.moc"
