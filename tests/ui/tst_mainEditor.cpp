// The editor area on a generated project in the main window: tabs opened from
// the tree and reused, Ctrl for a new tab, the split cycle, target panes, the
// open tabs saved and restored through both ways of closing, the word count
// and goal bar, the bottom bar, the stacked texts of a folder, and no typed
// word lost whatever closes or rebuilds an editor.
#include "core/base/enums.h"
#include "core/storage/projectStorage.h"
#include "ui/window/mainwindow.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "projectGenerator.h"
#include "ui/session/projectSession.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/pages/editorPage.h"
#include "ui/views/treeView.h"
#include "ui/editors/editorWidget.h"
#include "ui/editors/mainEditor.h"
#include "ui/editors/tabSplitter.h"
#include "ui/actions/focusTargets.h"
#include "ui/views/MDEditView.h"
#include "ui/views/moveToDialog.h"
#include "ui/session/projectHistory.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// The outline of a project file as it reads back from disk.
struct onDisk : projectModels {
    // Parent of what createEmpty builds, so those objects are freed with this one.
    QObject owner;
    // The result of loadProject is not checked; if the file does not read back, text gives an
    // empty string for every ID.
    explicit onDisk(const QString &project)
    {
        createEmpty(&owner);
        ::loadProject(project, this);
    }
    // An empty string when no item has that ID.
    QString text(const QString &ID) const
    {
        const abstractItem *item = mdlOutline->getItemByID(ID);
        return item ? static_cast<const outlineItem *>(item)->text() : QString();
    }
};

} // namespace

// init generates a project of 3 chapters of 4 texts of 40 words, saves it to a new temporary
// directory, and opens it on the editor tab of a new window; tests then drive the editor area
// through the tree, the panes and the actions.
class tst_mainEditor : public QObject
{
    Q_OBJECT

    QTemporaryDir store;
    QTemporaryDir *dir = nullptr;
    MainWindow *mw = nullptr;
    QString path;

    mainEditor *area() const { return mw->editorTab()->mainEditor(); }
    QTreeView *tree() const { return mw->editorTab()->treeRedacOutline(); }
    outlineModel *outline() const { return mw->session()->models().mdlOutline; }
    QModelIndex indexOf(const QString &ID) const { return outline()->getIndexByID(ID); }
    // The cast assumes the ID exists; with an unknown ID item gives null and textOf would crash.
    outlineItem *item(const QString &ID) const { return static_cast<outlineItem *>(outline()->getItemByID(ID)); }
    QString textOf(const QString &ID) const { return item(ID)->text(); }
    // Chapters are folders 1, 6, 11; their scenes the four IDs after each.
    static QString scene(int chapter, int n) { return QString::number(1 + chapter * 5 + n); }

    // The project loads before the editor tab is made current, so the tree and the editor area are
    // on screen for the clicks that follow.
    void openWindow()
    {
        mw = new MainWindow;
        mw->show();
        QVERIFY(QTest::qWaitForWindowExposed(mw));
        QVERIFY(mw->session()->loadProject(path));
        mw->tabMain()->setCurrentIndex(MainWindow::TabRedac);
    }

    // Deletes without closing the project first; the quit cases call close() on the window before
    // this.
    void closeWindow()
    {
        delete mw;
        mw = nullptr;
    }

    // The item is scrolled into view first, so its visual rectangle lies inside the viewport and
    // the click at its center lands on it.
    void selectInTree(const QString &ID, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QModelIndex index = indexOf(ID);
        tree()->scrollTo(index);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, modifiers, tree()->visualRect(index).center());
    }

    QStringList tabTitles(QTabWidget *tab) const
    {
        QStringList titles;
        for (int i = 0; i < tab->count(); ++i)
            titles << tab->tabText(i);
        return titles;
    }

    // The text editor of the current tab; null is not checked, so the current item must be a text.
    MDEditView *textEditor() const { return area()->currentEditor()->textEditor(); }

    // Types "abc" at the end of an editor, leaving it to the write-back timer.
    void typeAbc(textEditView *editor)
    {
        // Focus and the cursor at the end make the keys append "abc"; the item gets the text only
        // after the write-back pause, which noWordLost relies on.
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, "abc");
        QVERIFY(editor->toPlainText().endsWith("abc"));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        // Messages are answered Ok without showing anything.
        dialogs::setMessageHandler([](const dialogs::messageRequest &) { return QMessageBox::Ok; });
    }

    // Settings are cleared before generation, so no tabs, folder view or split from an earlier
    // test are restored when the project opens.
    void init()
    {
        QSettings().clear();
        projectSettings::instance()->reset();
        dir = new QTemporaryDir;
        path = dir->filePath("generated.tvr");
        // The generated models live only in this function; only the saved file is used afterwards.
        QObject owner;
        projectModels models;
        models.createEmpty(&owner);
        projectGenerator::size size;
        size.chapters = 3;
        size.textsPerChapter = 4;
        size.wordsPerText = 40;
        projectGenerator::generate(&models, size);
        QVERIFY(saveProject(path, std::nullopt, &models));
        openWindow();
    }

    void cleanup()
    {
        closeWindow();
        delete dir;
        dir = nullptr;
        // splitDialogAsksForTheMark installs an input handler that captures a local list, so the
        // handler is removed after every test.
        dialogs::setInputHandler(nullptr);
    }

    void generatedLayout()
    {
        QCOMPARE(item("1")->title(), QString("Chapter 1"));
        QCOMPARE(item(scene(0, 1))->title(), QString("Scene 1"));
        // scene(2, 4) is 1 + 2 × 5 + 4 = 15, the fourth text of chapter 3; scene titles count
        // within their chapter.
        QCOMPARE(item(scene(2, 4))->title(), QString("Scene 4"));
    }

    void treeOpensAndReusesTabs()
    {
        // Expanding everything gives the scenes visual rectangles for selectInTree.
        tree()->expandAll();
        QTabWidget *tabs = area()->currentTabWidget();
        selectInTree(scene(0, 1));
        QCOMPARE(tabTitles(tabs), QStringList{"Scene 1"});
        selectInTree(scene(0, 2));
        // A plain click replaces the item in the tab shown, so there is still one tab.
        QCOMPARE(tabTitles(tabs), QStringList{"Scene 2"});
        QCOMPARE(textEditor()->toPlainText(), textOf(scene(0, 2)));
        // Ctrl opens a new tab; an item already open only switches to its tab.
        selectInTree(scene(1, 3), Qt::ControlModifier);
        QCOMPARE(tabs->count(), 2);
        // Asking for an item already open switches to its tab instead of opening another.
        area()->setCurrentModelIndex(indexOf(scene(0, 2)));
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->currentIndex(), 0);
        // The tree follows the tab shown.
        QCOMPARE(tree()->currentIndex(), indexOf(scene(0, 2)));
        QCOMPARE(tabs->tabToolTip(0), QString("Scene 2"));
    }

    // A right click selects the item for its menu and leaves the editor as it
    // was, so the menu's "Open ... in a new tab" opens it beside the tab shown.
    void rightClickLeavesTheTabForTheMenu()
    {
        tree()->expandAll();
        QTabWidget *tabs = area()->currentTabWidget();
        selectInTree(scene(0, 1));
        const QModelIndex other = indexOf(scene(1, 2));
        // Press and release of the right button: the tree's current row moves, but the tab keeps
        // Scene 1.
        QTest::mousePress(tree()->viewport(), Qt::RightButton, Qt::NoModifier, tree()->visualRect(other).center());
        QTest::mouseRelease(tree()->viewport(), Qt::RightButton, Qt::NoModifier, tree()->visualRect(other).center());
        QCOMPARE(tree()->currentIndex(), other);
        QCOMPARE(tabTitles(tabs), QStringList{"Scene 1"});
        // The true argument opens the item in a new tab, which becomes the tab shown.
        mw->openItems({other}, true);
        QCOMPARE(tabTitles(tabs), (QStringList{"Scene 1", "Scene 2"}));
        // Left clicks open in the tab shown again.
        QTest::qWait(0);
        selectInTree(scene(2, 3));
        // The left click replaced the current tab, the one the menu opened, so Scene 2 becomes
        // Scene 3 while tab 0 keeps Scene 1.
        QCOMPARE(tabTitles(tabs), (QStringList{"Scene 1", "Scene 3"}));
    }

    // Ctrl-clicking a second item that is open in another tab shows that tab
    // and leaves both items selected: merge and the other commands of several
    // items need the selection whole.
    void severalSelectedItemsStaySelected()
    {
        tree()->expandAll();
        QTabWidget *tabs = area()->currentTabWidget();
        // Scene 1 of chapter 2 is in tab 0 and Scene 1 of chapter 1 in tab 1; clicking the first
        // shows tab 0, and Ctrl-clicking the second shows tab 1 while both rows stay selected.
        selectInTree(scene(1, 1));
        area()->setCurrentModelIndex(indexOf(scene(0, 1)), true);
        QCOMPARE(tabs->count(), 2);
        selectInTree(scene(1, 1));
        QCOMPARE(tabs->currentIndex(), 0);
        selectInTree(scene(0, 1), Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(tree()->selectionModel()->selectedRows().size(), 2);
    }

    void splitCycle()
    {
        area()->setCurrentModelIndex(indexOf(scene(0, 1)));
        // The split button cycles modes 0, 1, 2 and back to 0; its tooltip always names the next
        // step, and a second pane exists only while the mode is not 0.
        tabSplitter *top = area()->topPane();
        QCOMPARE(top->splitButton()->toolTip(), QString("Split vertically"));
        const QList<QPair<int, QString>> steps{{1, "Split horizontally"}, {2, "Close split"}, {0, "Split vertically"}};
        for (const auto &[state, tooltip] : steps) {
            QTest::mouseClick(top->splitButton(), Qt::LeftButton);
            QCOMPARE(top->splitMode(), state);
            QCOMPARE(top->splitButton()->toolTip(), tooltip);
            QCOMPARE(top->nextPane() != nullptr, state != 0);
            if (state == 1) {
                // The new pane starts on the item shown.
                QCOMPARE(tabTitles(top->nextPane()->tabs()), QStringList{"Scene 1"});
                QCOMPARE(top->nextPane()->objectName(), QString("tabSplitter_"));
                QCOMPARE(top->splitOrientation(), Qt::Horizontal);
            }
            if (state == 2)
                QCOMPARE(top->splitOrientation(), Qt::Vertical);
        }
        // After the cycle returns to 0 the second pane is gone, leaving one splitter.
        QCOMPARE(area()->allTabSplitters().size(), 1);
    }

    // New text, New folder and Move to… act on the focused tree's selection
    // or on the text shown in the editor; each is one step of the history.
    void organizeCommands_data()
    {
        // Six rows: each of the three commands once with the tree focused and once with the text
        // editor focused.
        QTest::addColumn<bool>("fromText");
        QTest::addColumn<QString>("command");
        for (bool fromText : {false, true}) {
            const char *where = fromText ? "text: " : "tree: ";
            for (const char *command : {"actNewText", "actNewFolder", "actMoveTo"})
                QTest::newRow(qPrintable(QString(where) + command)) << fromText << QString(command);
        }
    }
    void organizeCommands()
    {
        QFETCH(bool, fromText);
        QFETCH(QString, command);
        tree()->expandAll();
        const QString scene2 = scene(0, 2);
        selectInTree(scene2);
        QWidget *focus = fromText ? static_cast<QWidget *>(textEditor()) : static_cast<QWidget *>(tree());
        QWidget *other = fromText ? static_cast<QWidget *>(tree()) : static_cast<QWidget *>(textEditor());
        // Focus goes first to the other widget and then to the intended one, each awaited, so the
        // command acts on the focus the test set last.
        other->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), other);
        focus->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), focus);
        QList<moveToDialog::place> offered;
        // The chooser records the places offered and answers "11"; it is removed right after the
        // trigger so no later test gets this answer.
        moveToDialog::setChooser([&offered](const QList<moveToDialog::place> &places) {
            offered = places;
            return std::optional<QString>(QStringLiteral("11")); // Chapter 3
        });
        // Chapter 1 starts with 4 scenes.
        const int chapterRows = item("1")->childCount();
        QAction *action = mw->action(command);
        QVERIFY(action->isEnabled());
        action->trigger();
        moveToDialog::setChooser(nullptr);
        QTest::qWait(0);
        if (command == "actMoveTo") {
            // Moved scenes become the last child of the chosen chapter; four places are offered,
            // the whole book with an empty ID first.
            QCOMPARE(item(scene2)->parent(), item("11"));
            QCOMPARE(item(scene2)->row(), item("11")->childCount() - 1);
            QCOMPARE(offered.first().ID, QString()); // the whole book first
            QCOMPARE(offered.size(), 4);             // and the three chapters
            QCOMPARE(item(scene2)->text(), textOf(scene2));
        } else {
            // The new item right after the scene, opened.
            QCOMPARE(item("1")->childCount(), chapterRows + 1);
            // scene(0, 2) is at row 1, so the new item is expected at row 2.
            const auto *added = static_cast<outlineItem *>(item("1")->child(item(scene2)->row() + 1));
            QCOMPARE(added->title(), QString("New"));
            QCOMPARE(added->isFolder(), command == "actNewFolder");
            QTRY_COMPARE(area()->currentEditor()->currentModelIndex(), added->index());
        }
        // A single undo puts everything back, proving each command is one history step.
        mw->session()->history()->undo();
        QCOMPARE(item(scene2)->parent(), item("1"));
        QCOMPARE(item("1")->childCount(), chapterRows);
    }

    // Closing the last tab of a pane of a split closes the split: the second
    // pane goes; the first takes over the second's tabs.
    void closingAPaneLastTabClosesTheSplit_data()
    {
        QTest::addColumn<bool>("closeFirst");
        QTest::newRow("second pane") << false;
        QTest::newRow("first pane") << true;
    }
    void closingAPaneLastTabClosesTheSplit()
    {
        QFETCH(bool, closeFirst);
        area()->setCurrentModelIndex(indexOf(scene(0, 1)));
        tabSplitter *top = area()->topPane();
        QTest::mouseClick(top->splitButton(), Qt::LeftButton);
        QVERIFY(top->nextPane());
        // The second pane starts with Scene 1 of chapter 1, so opening Scene 2 of chapter 2 in a
        // new tab there makes two tabs.
        area()->setCurrentModelIndex(indexOf(scene(1, 2)), true, top->nextPane()->tabs());
        QCOMPARE(top->nextPane()->tabs()->count(), 2);
        QTabWidget *closing = closeFirst ? top->tabs() : top->nextPane()->tabs();
        // One close request for each tab, always for index 0, as the tabs shift down after each
        // close.
        for (int open = closing->count(); open > 0; --open)
            emit closing->tabCloseRequested(0);
        QTRY_VERIFY(!top->nextPane());
        QCOMPARE(area()->allTabSplitters().size(), 1);
        // If the first pane is emptied, it takes the second's two tabs; if the second is emptied,
        // the first keeps its own single tab.
        QCOMPARE(tabTitles(top->tabs()), closeFirst ? (QStringList{"Scene 1", "Scene 2"}) : QStringList{"Scene 1"});
        QCOMPARE(top->splitButton()->toolTip(), QString("Split vertically"));
    }

    void targetPaneOpensClickedItems()
    {
        area()->setCurrentModelIndex(indexOf(scene(0, 1)));
        tabSplitter *top = area()->topPane();
        // Mode 1 creates the second pane, which then becomes the target pane.
        top->split(1);
        tabSplitter *second = top->nextPane();
        QTest::mouseClick(second->targetButton(), Qt::LeftButton);
        QVERIFY(second->isTargetPane());
        QCOMPARE(second->targetButton()->toolTip(), QString("Open selected items in that view."));
        // The item opens in the target pane, replacing its one tab, while the top pane keeps Scene
        // 1 and the tree moves to the item.
        area()->updateTargets(indexOf(scene(2, 2)));
        QCOMPARE(tabTitles(second->tabs()), QStringList{"Scene 2"});
        QCOMPARE(qobject_cast<editorWidget *>(second->tabs()->currentWidget())->currentItemID(), scene(2, 2));
        QCOMPARE(tabTitles(top->tabs()), QStringList{"Scene 1"});
        QCOMPARE(tree()->currentIndex(), indexOf(scene(2, 2)));
    }

    void openIndexesRoundTrip_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::newRow("close project") << false;
        QTest::newRow("quit") << true;
    }

    void openIndexesRoundTrip()
    {
        QFETCH(bool, quit);
        area()->setCurrentModelIndex(indexOf(scene(0, 1)));
        area()->setCurrentModelIndex(indexOf("6"), true);
        area()->topPane()->split(2);
        area()->setCurrentModelIndex(indexOf(scene(2, 3)), true, area()->topPane()->nextPane()->tabs());
        // The saved form is mode, tab IDs, then the next pane in the same form or null for none:
        // here {2, {"2", "6"}, {0, {"6", "14"}, null}}, since scene(0, 1) is 2 and scene(2, 3) is
        // 14.
        const QVariantList expected{2, QVariantList{scene(0, 1), "6"}, QVariantList{0, QVariantList{"6", scene(2, 3)}, QVariant()}};
        QVERIFY(area()->saveOpenIndexes() == QVariant(expected));
        // The folders open in the tree open again too.
        tree()->collapseAll();
        tree()->expand(indexOf("6"));
        if (quit) {
            // Quitting goes through the window's close, then a new window is made and loads the
            // project again.
            QVERIFY(mw->close());
            closeWindow();
            openWindow();
        } else {
            QVERIFY(mw->session()->closeProject());
            // Closing the project leaves no tab in any pane.
            QCOMPARE(area()->allAllTabs().size(), 0);
            QVERIFY(mw->session()->loadProject(path));
        }
        QVERIFY(area()->saveOpenIndexes() == QVariant(expected));
        QCOMPARE(tabTitles(area()->topPane()->tabs()), QStringList({"Scene 1", "Chapter 2"}));
        QVERIFY(tree()->isExpanded(indexOf("6")));
        QVERIFY(static_cast<treeView *>(tree())->expandedIDs().contains("6"));
    }

    void restoreSavedForms_data()
    {
        QTest::addColumn<QVariant>("saved");
        QTest::addColumn<QStringList>("top");
        QTest::addColumn<QStringList>("second");
        // "4" is scene(0, 3) and "9" is scene(1, 3), both titled Scene 3; "11" is Chapter 3. In
        // the last two rows a malformed entry gives only a Root tab and no second pane, even where
        // the top pane's ID is valid.
        QTest::newRow("two panes") << QVariant(QVariantList{2, QVariantList{"4"}, QVariantList{0, QVariantList{"9", "11"}, QVariant()}})
                                   << QStringList{"Scene 3"} << QStringList{"Scene 3", "Chapter 3"};
        QTest::newRow("missing item opens the root") << QVariant(QVariantList{0, QVariantList{"999"}, QVariant()})
                                                     << QStringList{"Root"} << QStringList{};
        QTest::newRow("broken") << QVariant(QVariantList{"x", 3}) << QStringList{"Root"} << QStringList{};
        QTest::newRow("bad second pane") << QVariant(QVariantList{1, QVariantList{"2"}, QVariantList{7}})
                                         << QStringList{"Root"} << QStringList{};
    }

    void restoreSavedForms()
    {
        QFETCH(QVariant, saved);
        QFETCH(QStringList, top);
        QFETCH(QStringList, second);
        // The tabs are closed first, so only the saved form can decide what opens.
        area()->closeAllTabs();
        projectSettings::instance()->setOpenIndexes(saved);
        area()->loadProjectSettings();
        QCOMPARE(tabTitles(area()->topPane()->tabs()), top);
        tabSplitter *pane = area()->topPane()->nextPane();
        QCOMPARE(pane ? tabTitles(pane->tabs()) : QStringList(), second);
    }

    void wordCountTexts_data()
    {
        // 1234 of 5000 shows a red bar and 3000 of 5000 a blue one; with goal 0 the label has no
        // "/" part and no bar is shown.
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("goal");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("bar");
        QTest::newRow("red") << 1234 << 5000 << "1,234 words / 5,000 " << QColor(Qt::red);
        QTest::newRow("blue") << 3000 << 5000 << "3,000 words / 5,000 " << QColor(Qt::blue);
        QTest::newRow("no goal") << 12345 << 0 << "12,345 words " << QColor();
    }

    void wordCountTexts()
    {
        QFETCH(int, words);
        QFETCH(int, goal);
        QFETCH(QString, text);
        QFETCH(QColor, bar);
        // The United States locale gives the comma thousands separator the labels expect; the
        // default goes back to C at the end.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        outlineItem *s = item(scene(0, 1));
        s->setData(Outline::setGoal, goal);
        // "w " repeated and trimmed gives exactly that many words, for example 3 gives "w w w".
        s->setData(Outline::text, QString("w ").repeated(words).trimmed());
        area()->setCurrentModelIndex(indexOf(scene(0, 1)));
        QCOMPARE(area()->wordCountLabel()->text(), text);
        QCOMPARE(area()->progressLabel()->isVisibleTo(area()), bar.isValid());
        if (bar.isValid()) {
            const QImage picture = area()->progressLabel()->pixmap(Qt::ReturnByValue).toImage();
            // One pixel near the bar's left end, halfway down, must be within 20 degrees of the
            // expected hue.
            const QColor left = picture.pixelColor(3, picture.height() / 2);
            QVERIFY2(qAbs(left.hue() - bar.hue()) < 20, qPrintable(left.name()));
        }
        QLocale::setDefault(QLocale::c());
    }

    // In a tab narrower than the text's greatest width, the text stops
    // short of the thin scroll bar over the tab's right edge: the last
    // letters of long lines are never under it.
    void textClearsTheScrollBar()
    {
        // 900 pixels makes the tab narrower than the editor's maximum text width, and 200
        // repetitions make the text long enough to show the scroll bar.
        mw->resize(900, 600);
        item(scene(0, 1))->setData(Outline::text, QString("remembered ").repeated(200));
        area()->setCurrentModelIndex(indexOf(scene(0, 1)));
        editorWidget *tab = area()->currentEditor();
        QScrollBar *bar = textEditor()->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        // The scroll bar is a child of the tab, over its right edge, not of the editor.
        QCOMPARE(bar->parentWidget(), static_cast<QWidget *>(tab));
        QVERIFY2(tab->width() < projectSettings::instance()->textEditor().maxWidth, "narrower than the text");
        const QWidget *viewport = textEditor()->viewport();
        // The viewport's rectangle in the tab's coordinates, so its right edge can be compared
        // with the bar's left edge.
        const QRect text(viewport->mapTo(tab, QPoint(0, 0)), viewport->size());
        QVERIFY2(text.right() < bar->geometry().left(),
                 qPrintable(QString("text ends at %1, bar starts at %2").arg(text.right()).arg(bar->x())));
    }

    void bottomBarFollowsTheItemKind()
    {
        area()->setCurrentModelIndex(indexOf(scene(0, 1)));
        // For a text only the full screen button shows; for a folder the folder-text button and
        // the card size slider show instead.
        QVERIFY(area()->fullScreenButton()->isVisibleTo(area()));
        for (QWidget *w : {static_cast<QWidget *>(area()->folderTextButton()), static_cast<QWidget *>(area()->corkSizeSlider())})
            QVERIFY(!w->isVisibleTo(area()));
        area()->setCurrentModelIndex(indexOf("1"));
        QVERIFY(!area()->fullScreenButton()->isVisibleTo(area()));
        QVERIFY(area()->folderTextButton()->isVisibleTo(area()));
        QVERIFY(area()->corkSizeSlider()->isVisibleTo(area())); // index cards by default
        // The folder-text button switches to the folder page, hides the slider and stores "text"
        // as the project's folder view.
        QTest::mouseClick(area()->folderTextButton(), Qt::LeftButton);
        QVERIFY(!area()->corkSizeSlider()->isVisibleTo(area()));
        QCOMPARE(area()->currentEditor()->currentPage(), int(editorWidget::folderPage));
        QCOMPARE(projectSettings::instance()->folderView(), QString("text"));
        // Going up from a folder shows its parent, the root.
        QTest::mouseClick(area()->goUpButton(), Qt::LeftButton);
        // Going up from chapter 1 shows the root, which has no valid model index.
        QVERIFY(!area()->currentEditor()->currentModelIndex().isValid());
        QCOMPARE(tabTitles(area()->currentTabWidget()), QStringList{"Root"});
    }

    void fullScreenAsksWithTheWrittenText()
    {
        area()->setCurrentModelIndex(indexOf(scene(0, 1)));
        // The click must hand the typed text to the item before asking for full screen, so the
        // item ends with "abc" without waiting for the pause.
        QSignalSpy asked(area(), &mainEditor::fullScreenRequested);
        typeAbc(textEditor());
        QTest::mouseClick(area()->fullScreenButton(), Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        QVERIFY(textOf(scene(0, 1)).endsWith("abc"));
    }

    void textPageCommands()
    {
        area()->setCurrentModelIndex(indexOf(scene(0, 1)));
        textEditor()->setFocus();
        documentActions *target = focusTargets::documentTarget(textEditor());
        QVERIFY(target);
        const auto offered = target->offeredDocumentActions();
        // The text page offers copy, paste, rename and both splits, but neither delete nor merge.
        QVERIFY(!offered.testFlag(documentActions::Delete));
        QVERIFY(!offered.testFlag(documentActions::Merge));
        for (auto a : {documentActions::Copy, documentActions::Paste, documentActions::Rename, documentActions::SplitCursor,
                       documentActions::SplitDialog})
            QVERIFY(offered.testFlag(a));
    }

    void splitDialogAsksForTheMark()
    {
        item(scene(0, 1))->setData(Outline::text, "one\n***\ntwo");
        area()->setCurrentModelIndex(indexOf(scene(0, 1)));
        QList<dialogs::inputRequest> asked;
        dialogs::setInputHandler([&asked](const dialogs::inputRequest &r) {
            asked << r;
            // The answer holds a literal backslash and "n" on each side; the text is split at the
            // mark, leaving "one" in the scene and one more child in chapter 1.
            return dialogs::inputAnswer{true, "\\n***\\n"};
        });
        area()->triggerDocumentAction(documentActions::SplitDialog);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(textOf(scene(0, 1)), QString("one"));
        QCOMPARE(item("1")->childCount(), 5);
    }

    void titlesAreText()
    {
        item("1")->setData(Outline::title, "Chapter <1> & more");
        area()->setCurrentModelIndex(indexOf("1"));
        area()->setFolderView("text");
        // The tab text doubles "&", since a single one would be taken as a shortcut mark; the
        // heading shows the title as plain, read-only text.
        QCOMPARE(area()->currentTabWidget()->tabText(0), QString("Chapter <1> && more"));
        auto *heading = area()->currentEditor()->folderTextArea()->widget()->findChild<MDEditView *>();
        QVERIFY(heading && heading->isReadOnly());
        QCOMPARE(heading->toPlainText(), QString("Chapter <1> & more"));
        // A 30-character title is cut to 24 characters and an ellipsis.
        QCOMPARE(editorWidget::ellidedTitle(QString(30, 'x')), QString(24, 'x') + QString("…"));
    }

    void stackedTextsBuildWhatIsInSight()
    {
        // A folder of 200 texts: editors only near the visible part.
        outlineItem *folder = item("1");
        // 4 scenes plus 196 texts make the 200 children checked at the end.
        for (int i = 0; i < 196; ++i) {
            auto *t = new outlineItem(outline(), QString("More %1").arg(i), "md");
            t->setData(Outline::text, QString("Some words here.\n").repeated(20));
            outline()->appendItem(t, indexOf("1"));
        }
        area()->setCurrentModelIndex(indexOf("1"));
        area()->setFolderView("text");
        editorWidget *e = area()->currentEditor();
        QCoreApplication::processEvents();
        const int first = e->stackedEditors().size();
        // Only the editors near what is visible are built: at least one and fewer than 40.
        QVERIFY2(first > 0 && first < 40, qPrintable(QString::number(first)));
        // The first stacked editor edits the text column of chapter 1's first scene.
        QCOMPARE(e->stackedEditors().first()->currentIndex(), indexOf(scene(0, 1)).siblingAtColumn(Outline::text));
        QScrollBar *bar = e->folderTextArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        // Scrolling to the bottom builds editors for the last texts, which are the ones added
        // above.
        QTRY_VERIFY(e->stackedEditors().last()->toPlainText().startsWith("Some words"));
        QCOMPARE(folder->childCount(), 200);
    }

    void removedTextsLeaveNoLiveEditor()
    {
        area()->setCurrentModelIndex(indexOf("1"));
        area()->setFolderView("text");
        editorWidget *e = area()->currentEditor();
        QVERIFY(e->stackedEditors().size() >= 2);
        QPointer<textEditView> gone = e->stackedEditors().at(1);
        // "abc" goes into the editor of the second stacked text, scene(0, 2), which is then
        // removed.
        typeAbc(gone);
        outline()->removeIndex(indexOf(scene(0, 2)));
        // The removed text got what was typed; its editor takes no more typing.
        QVERIFY(!gone || !gone->isEnabled());
        QVERIFY(static_cast<outlineItem *>(outline()->removed.last())->text().endsWith("abc"));
        QTRY_VERIFY(!gone);
        // The three remaining scenes of chapter 1 keep an editor each, all on valid indexes.
        QCOMPARE(e->stackedEditors().size(), 3);
        for (textEditView *editor : qAsConst(e->stackedEditors()))
            QVERIFY(editor->currentIndex().isValid());
    }

    void deletingTheFolderShowsItsParent()
    {
        area()->setCurrentModelIndex(indexOf(scene(1, 2)));
        // Removing chapter 2 removes the scene shown, so the tab falls back to the root.
        outline()->removeIndex(indexOf("6"));
        QTRY_COMPARE(tabTitles(area()->currentTabWidget()), QStringList{"Root"});
        QVERIFY(!area()->currentEditor()->currentModelIndex().isValid());
    }

    void closingATabBuildsNothing()
    {
        area()->setFolderView("text");
        area()->setCurrentModelIndex(indexOf("1"));
        editorWidget *e = area()->currentEditor();
        // Closing the tab must not make the editor change view or build new text editors.
        QSignalSpy shown(e, &editorWidget::viewChanged);
        const int editors = mw->findChildren<MDEditView *>().size();
        area()->topPane()->closeTab(0);
        QCOMPARE(shown.size(), 0);
        QVERIFY(e->stackedEditors().isEmpty());
        QVERIFY(mw->findChildren<MDEditView *>().size() <= editors);
    }

    void noWordLost_data()
    {
        QTest::addColumn<QString>("what");
        // Ten ways an editor can close or be rebuilt; each row must still leave the typed "abc" in
        // the item and on disk.
        for (const char *what : {"close tab", "close all tabs", "close split", "go up from stacked text", "rebuild stacked text",
                                 "split at cursor", "merge", "switch item", "quit", "close project"})
            QTest::newRow(what) << QString(what);
    }

    void noWordLost()
    {
        QFETCH(QString, what);
        const QString ID = scene(0, 1);
        const QString before = textOf(ID);
        textEditView *editor = nullptr;
        // The stacked cases type into the first text of chapter 1's folder; "close split" types
        // into the second pane; the rest type into the current tab.
        if (what == "go up from stacked text" || what == "rebuild stacked text") {
            area()->setCurrentModelIndex(indexOf("1"));
            area()->setFolderView("text");
            editor = area()->currentEditor()->stackedEditors().first();
        } else if (what == "close split") {
            area()->setCurrentModelIndex(indexOf(scene(2, 1)));
            area()->topPane()->split(1);
            area()->setCurrentModelIndex(indexOf(ID), false, area()->topPane()->nextPane()->tabs());
            editor = qobject_cast<editorWidget *>(area()->topPane()->nextPane()->tabs()->currentWidget())->textEditor();
        } else {
            area()->setCurrentModelIndex(indexOf(ID));
            editor = textEditor();
        }
        // The editor must be on the text column of scene(0, 1) before typing.
        QCOMPARE(editor->currentIndex(), indexOf(ID).siblingAtColumn(Outline::text));
        typeAbc(editor);
        // The write-back pause has not passed, so only the closing step below can carry "abc" into
        // the item.
        QVERIFY(textOf(ID) == before); // still waiting for the pause

        QString expected = before + "abc";
        // The item expected to hold the text; only "split at cursor" moves it to another item.
        QString holder = ID;
        if (what == "close tab") {
            area()->topPane()->closeTab(0);
        } else if (what == "close all tabs") {
            area()->closeAllTabs();
        } else if (what == "close split") {
            area()->topPane()->split(0);
        } else if (what == "go up from stacked text") {
            area()->goToParentItem();
        } else if (what == "rebuild stacked text") {
            area()->setFolderView("outline");
        } else if (what == "split at cursor") {
            QTextCursor c = editor->textCursor();
            // Position 4 splits after the first four characters; the rest and the typed "abc" go
            // to the new item at row 1 of chapter 1.
            c.setPosition(4);
            editor->setTextCursor(c);
            area()->triggerDocumentAction(documentActions::SplitCursor);
            holder = outline()->rootItem->child(0)->child(1)->ID();
            expected = before.mid(4) + "abc";
        } else if (what == "merge") {
            area()->setCurrentModelIndex(indexOf("1"), true);
            area()->setFolderView("outline");
            // Merging joins scene(0, 1) with scene(0, 2) separated by a blank line, with "abc"
            // kept at the end of the first.
            expected = before + "abc\n\n" + textOf(scene(0, 2));
            area()->currentEditor()->merge();
            item(ID)->mergeWith({item(scene(0, 2))});
        } else if (what == "switch item") {
            area()->setCurrentModelIndex(indexOf(scene(0, 3)));
        } else if (what == "quit") {
            // Quit and closing the project are checked on disk only, since the window or the
            // project is gone.
            QVERIFY(mw->close());
            closeWindow();
            QCOMPARE(onDisk(path).text(ID), expected);
            return;
        } else if (what == "close project") {
            mw->action("actCloseProject")->trigger();
            QVERIFY(!mw->session()->isOpen());
            QCOMPARE(onDisk(path).text(ID), expected);
            return;
        }
        // The other cases are checked first in the item, then on disk after a save.
        QCOMPARE(textOf(holder), expected);
        QVERIFY(mw->session()->saveDatas());
        QCOMPARE(onDisk(path).text(holder), expected);
    }
};

QTEST_MAIN(tst_mainEditor)
#include "tst_mainEditor.moc"
