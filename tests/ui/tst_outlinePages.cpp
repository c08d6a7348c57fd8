// The outline views in the window, on a copy of the demo project: the item
// commands reach only the view that holds the focus, the buttons under the
// views, the messages of a refused merge, opening items.

#include "core/base/functions.h"
#include "ui/window/mainwindow.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "core/models/projectLookups.h"
#include "core/models/characterModel.h"
#include "core/base/enums.h"
#include "ui/pages/welcome.h"
#include "ui/session/projectHistory.h"
#include "ui/session/projectSession.h"
#include "ui/window/historyActions.h"
#include "core/project/projectDocument.h"
#include "core/settings/projectSettings.h"
#include "ui/pages/characterPanel.h"
#include "ui/base/dialogs.h"
#include "ui/pages/editorPage.h"
#include "ui/pages/outlinePage.h"
#include "ui/widgets/statusLabel.h"
#include "ui/views/characterTreeView.h"
#include "ui/views/outlineView.h"
#include "ui/views/plotTreeView.h"
#include "ui/views/treeView.h"
#include "ui/views/lineEditView.h"
#include "ui/views/propertiesView.h"
#include "ui/panels/metadataView.h"
#include "ui/editors/editorWidget.h"
#include "ui/editors/mainEditor.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QStatusBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUndoView>
#include <QtTest>

// Fixture for the outline views. init runs before each test function and builds a fresh window on
// a fresh copy of the sample project, and cleanup tears it down. The helpers find items by title
// and select them in any view over the outline model.
class tst_outlinePages : public QObject
{
    Q_OBJECT
    QTemporaryDir store;
    // Stays alive for the whole run, so files written by one test function are still there in the
    // next one.
    QTemporaryDir dir;
    // Created in init and deleted in cleanup, so it is null between test functions.
    MainWindow *mw = nullptr;
    // Counts the confirmations asked through the check handler set in initTestCase. init resets it
    // to zero, so a test can compare it with the number of deletions it expects to be asked about.
    int questions = 0;

    // Read through the session on each call, not cached, so after a test opens another project the
    // helpers search the model the session holds at that moment.
    outlineModel *outline() const { return mw->session()->models().mdlOutline; }

    // Depth-first search by exact title that returns the first match in child order, or null.
    // Every item found is cast to outlineItem, so the tree below the root is expected to hold only
    // outline items.
    outlineItem *find(const QString &title, abstractItem *from = nullptr) const
    {
        // A null start means the whole outline, from its root.
        if (!from)
            from = outline()->rootItem;
        for (abstractItem *c : from->children()) {
            if (c->title() == title)
                return static_cast<outlineItem *>(c);
            // Each child's subtree is searched before its next sibling, so a nested match under an
            // earlier sibling wins over a later top-level one.
            if (outlineItem *found = find(title, c))
                return found;
        }
        return nullptr;
    }

    // Each title must exist, because find's result is used without a check. Each row is added with
    // Select|Rows, so the selection grows one row at a time and the last title ends up as the
    // current index.
    void select(QAbstractItemView *view, const QStringList &titles) const
    {
        // Clears only the selection, so the current index stays until the first setCurrentIndex
        // below moves it.
        view->selectionModel()->clearSelection();
        for (const QString &t : titles)
            view->selectionModel()->setCurrentIndex(find(t)->index(),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // The tab is switched first so the widget is visible when it asks for focus. QTRY_COMPARE
    // keeps processing events until the focus actually arrives or the timeout expires.
    void focusOn(int tab, QWidget *widget)
    {
        mw->tabMain()->setCurrentIndex(tab);
        widget->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }

private slots:
    // Runs once before all tests. QStandardPaths test mode and the redirected user-scope QSettings
    // keep the run away from the user's real settings.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        // Every confirmation is answered Yes and counted, so deletions go ahead without blocking
        // on a dialog.
        dialogs::setCheckHandler([this](const dialogs::messageRequest &, const QString &) {
            ++questions;
            return dialogs::checkAnswer{QMessageBox::Yes, false};
        });
        // Plain messages are acknowledged with Ok at once, so no modal box stops a test.
        dialogs::setMessageHandler([](const dialogs::messageRequest &) { return QMessageBox::Ok; });
    }

    // Gives each test a fresh, writable project and a window that is active, so the key and mouse
    // events the tests send are delivered.
    void init()
    {
        QSettings().clear();
        questions = 0;
        const QString project = dir.filePath("salt.tvr");
        // QFile::copy fails when the destination exists, and dir still holds the previous test's
        // copy.
        QFile::remove(project);
        QVERIFY(QFile::copy(appPath("sample-projects/The Salt Archive.tvr"), project));
        // Makes the copy writable by its owner even if the source file is read-only, because tests
        // save over it.
        QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
        mw = new MainWindow;
        mw->show();
        QVERIFY(QTest::qWaitForWindowActive(mw));
        QVERIFY(mw->session()->loadProject(project));
        // Expanding both trees gives nested items visible rows, which visualRect and the simulated
        // clicks need.
        mw->editorTab()->treeRedacOutline()->expandAll();
        mw->outlineTab()->treeOutlineOutline()->expandAll();
    }

    void cleanup()
    {
        // The project is closed before the window that owns the session is deleted.
        mw->session()->closeProject();
        delete mw;
        mw = nullptr;
    }

    void pagesShowTheViews()
    {
        QVERIFY(qobject_cast<treeView *>(mw->editorTab()->treeRedacOutline()));
        // Both views use the one outline model, which is why indexes from find() can be selected
        // in either view.
        QCOMPARE(mw->outlineTab()->treeOutlineOutline()->model(), outline());
        QCOMPARE(mw->editorTab()->treeRedacOutline()->model(), outline());
        QVERIFY(mw->characters()->lstCharacters()->topLevelItemCount() == 3);
        QVERIFY(mw->outlineTab()->lstOutlinePlots()->showSubPlot());
        QVERIFY(mw->outlineTab()->lstOutlinePlots()->topLevelItem(0)->childCount() > 0);
    }

    // Delete with a selection in every view: only the focused view loses items.
    void deleteActsOnTheFocusedViewOnly_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("gone");
        // Each row names the title the focused view should remove. The character list removes none
        // and has Delete disabled.
        QTest::newRow("outline table") << "table" << QStringList{"Writing back"};
        QTest::newRow("outline tree") << "tree" << QStringList{"The archive at dawn"};
        QTest::newRow("character list") << "characters" << QStringList{};
    }
    // A selection is set in all three views, so only a Delete that follows the focus can leave
    // exactly the expected title missing.
    void deleteActsOnTheFocusedViewOnly()
    {
        QFETCH(QString, focus);
        QFETCH(QStringList, gone);
        treeView *tree = mw->editorTab()->treeRedacOutline();
        outlineView *table = mw->outlineTab()->treeOutlineOutline();
        select(tree, {"The archive at dawn"});
        select(table, {"Writing back"});
        characterTreeView *characters = mw->characters()->lstCharacters();
        characters->setCurrentItem(characters->topLevelItem(0)->child(0));
        // Chooses the widget and the main tab it lives on from the focus column.
        QWidget *target = focus == "table" ? static_cast<QWidget *>(table)
                          : focus == "tree" ? static_cast<QWidget *>(tree)
                                            : characters;
        const int tab = focus == "table" ? MainWindow::TabOutline : focus == "tree" ? MainWindow::TabRedac
                                                                                      : MainWindow::TabPersos;
        focusOn(tab, target);
        // Delete is enabled only when the expected removal list is not empty.
        QCOMPARE(mw->action("actDelete")->isEnabled(), !gone.isEmpty());
        QTest::keyClick(target, Qt::Key_Delete);
        // Each removal asks one confirmation, so the count equals the number of titles expected
        // gone.
        QCOMPARE(questions, gone.size());
        // Each title must be missing exactly when it is listed in gone.
        for (const QString &title : {"The archive at dawn", "Writing back"})
            QCOMPARE(find(title) == nullptr, gone.contains(title));
        // The character model count must not change, so Delete in the character list removes no
        // character.
        QCOMPARE(mw->session()->models().mdlCharacter->count(), 4);
    }

    // A click on a folder of the tree gives the tree the focus before it
    // selects the folder: Delete is offered once the folder is selected, and
    // the key removes it. The commands follow the selection and the
    // clipboard of the focused view, not only the focus.
    void commandsFollowSelectionAndClipboard()
    {
        treeView *tree = mw->editorTab()->treeRedacOutline();
        mw->tabMain()->setCurrentIndex(MainWindow::TabRedac);
        outlineItem *folder = nullptr;
        // Takes the first top-level folder in child order.
        for (abstractItem *c : outline()->rootItem->children()) {
            if (c->isFolder()) {
                folder = static_cast<outlineItem *>(c);
                break;
            }
        }
        QVERIFY(folder);
        const QString title = folder->title();
        // With no selection and an empty clipboard, Delete and Paste both start out disabled.
        tree->selectionModel()->clear();
        QApplication::clipboard()->clear();
        // A line edit in the status bar holds the focus first, so the click below has to move
        // focus into the tree.
        auto *outside = new QLineEdit(mw->statusBar());
        outside->show();
        focusOn(MainWindow::TabRedac, outside);

        // Scrolling first keeps the folder's rectangle inside the viewport, so the click lands on
        // its row.
        tree->scrollTo(folder->index());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(folder->index()).center());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tree));
        // The single click must leave exactly the folder's row selected.
        QCOMPARE(tree->selectionModel()->selectedRows(), QModelIndexList{folder->index()});
        QVERIFY(mw->action("actDelete")->isEnabled());
        QVERIFY(!mw->action("actPaste")->isEnabled());

        // Copied: Paste is offered at once.
        mw->action("actCopy")->trigger();
        QVERIFY(mw->action("actPaste")->isEnabled());
        // Nothing selected: nothing to delete.
        tree->selectionModel()->clearSelection();
        QVERIFY(!mw->action("actDelete")->isEnabled());

        // Selects the folder again without a click, so the Delete key acts on a selection that was
        // set in code.
        tree->selectionModel()->select(folder->index(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(tree, Qt::Key_Delete);
        QCOMPARE(questions, 1);
        QVERIFY(!find(title));
    }

    // A scene copied in one project and pasted in another keeps the label
    // and status that project has under the same names, loses the point of
    // view it has no character for, and the status bar says so.
    void pasteInAnotherProjectClearsWhatItLacks()
    {
        treeView *tree = mw->editorTab()->treeRedacOutline();
        outlineItem *scene = find("The archive at dawn");
        // The scene must carry a point of view, so clearing it in the other project is something
        // the test can observe.
        QVERIFY(!scene->POV().isEmpty());
        scene->setData(Outline::label, "4");  // Scene
        scene->setData(Outline::status, "1"); // TODO
        select(tree, {"The archive at dawn"});
        focusOn(MainWindow::TabRedac, tree);
        mw->action("actCopy")->trigger();
        // The copied items stay on the clipboard after the source project closes.
        QVERIFY(mw->session()->closeProject());

        // dir outlives this test, so a file from an earlier run of this function is removed before
        // the new project is created.
        QFile::remove(dir.filePath("Other.tvr"));
        mw->welcome()->createFile(dir.filePath("Other.tvr"));
        // The new project has no characters, so the pasted scene's point of view cannot be
        // matched.
        QCOMPARE(mw->session()->models().mdlCharacter->count(), 0);
        focusOn(MainWindow::TabRedac, tree);
        QVERIFY(mw->action("actPaste")->isEnabled());
        mw->action("actPaste")->trigger();
        outlineItem *pasted = find("The archive at dawn");
        QVERIFY(pasted);
        QCOMPARE(pasted->POV(), QString());
        // The label and status ids are turned back into names through the new project's models, so
        // matching is checked by name.
        QCOMPARE(labelText(&mw->session()->models(), toInt(pasted->label())), QString("Scene"));
        QCOMPARE(statusText(&mw->session()->models(), toInt(pasted->status())), QString("TODO"));
        // (The English plural forms are the program's catalogue, not loaded here.)
        const QString told = mw->statusLabelWidget()->text();
        // Only the start and the end of the message are compared, so the wording in the middle is
        // not fixed by this test.
        QVERIFY2(told.startsWith("Items from another project: 1 point of view") &&
                     told.endsWith(" not found in this project, cleared."),
                 qPrintable(told));
    }

    // The metadata panel of the Editor page shows the cards selected in the
    // cork board and the rows selected in the outline table of a folder tab,
    // and the tree's selection again when that selection is cleared.
    void metadataFollowsFolderViews_data()
    {
        QTest::addColumn<QString>("folderView");
        QTest::newRow("cork board") << "cork";
        QTest::newRow("outline table") << "outline";
    }
    void metadataFollowsFolderViews()
    {
        QFETCH(QString, folderView);
        treeView *tree = mw->editorTab()->treeRedacOutline();
        mw->tabMain()->setCurrentIndex(MainWindow::TabRedac);
        outlineItem *folder = nullptr;
        for (abstractItem *c : outline()->rootItem->children()) {
            // A folder with at least two children is needed because the test selects child(1).
            if (c->isFolder() && c->childCount() >= 2) {
                folder = static_cast<outlineItem *>(c);
                break;
            }
        }
        QVERIFY(folder);
        // Making the folder current in the tree opens it in the editor, which is checked by the
        // tab below not being null.
        tree->selectionModel()->setCurrentIndex(folder->index(), QItemSelectionModel::ClearAndSelect |
                                                                      QItemSelectionModel::Rows);
        editorWidget *tab = mw->editorTab()->mainEditor()->currentEditor();
        QVERIFY(tab);
        tab->setFolderView(folderView);
        // The folder view set above must be some kind of item view whose selection model the test
        // can drive.
        QAbstractItemView *view = qobject_cast<QAbstractItemView *>(tab->getCurrentItemView());
        QVERIFY(view);
        lineEditView *title = mw->editorTab()->redacMetadata()->properties()->txtTitle();
        // Before anything is selected in the folder view, the title shown comes from the tree's
        // selection.
        QCOMPARE(title->text(), folder->title());

        const QModelIndex second = folder->child(1)->index();
        view->selectionModel()->select(second, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCOMPARE(title->text(), folder->child(1)->title());
        view->selectionModel()->clearSelection();
        QCOMPARE(title->text(), folder->title());
    }

    // Delete, then Ctrl+Z in the tree: the very scene comes back in place with
    // its text and revisions, the next save writes it, redo takes it again.
    void deleteThenUndoFromTheWindow()
    {
        treeView *tree = mw->editorTab()->treeRedacOutline();
        outlineItem *scene = find("The archive at dawn");
        // An extra revision means the undo must bring back the revision list as well as the text.
        scene->appendRevision(1000, "an earlier version");
        const QString text = scene->text();
        const QList<outlineItem::revision> revisions = scene->revisions();
        abstractItem *parent = scene->parent();
        // Parent and row are recorded so the test can check the scene comes back in the same
        // place.
        const int row = scene->row();
        select(tree, {"The archive at dawn"});
        focusOn(MainWindow::TabRedac, tree);
        QTest::keyClick(tree, Qt::Key_Delete);
        QCOMPARE(questions, 1);
        QVERIFY(!find("The archive at dawn"));
        QCOMPARE(mw->action("actUndo")->text(), QString("&Undo Delete “The archive at dawn”"));
        QVERIFY(mw->action("actUndo")->isEnabled());

        QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
        // A pointer comparison, so undo must restore the same object and not a rebuilt copy.
        QCOMPARE(find("The archive at dawn"), scene);
        QCOMPARE(scene->parent(), parent);
        QCOMPARE(scene->row(), row);
        QCOMPARE(scene->text(), text);
        QCOMPARE(scene->revisions(), revisions);
        QCOMPARE(mw->action("actRedo")->text(), QString("&Redo Delete “The archive at dawn”"));
        QVERIFY(mw->session()->isModified());

        // The saved file is opened in a separate projectDocument and the scene looked up by ID, so
        // the file on disk holds the restored scene.
        QVERIFY(mw->session()->saveDatas());
        projectDocument saved;
        QVERIFY(saved.open(mw->session()->currentProject()).ok());
        const auto *back = static_cast<const outlineItem *>(saved.models().mdlOutline->getItemByID(scene->ID()));
        QVERIFY(back);
        QCOMPARE(back->text(), text);
        QCOMPARE(back->revisions().size(), revisions.size());
        saved.close();

        // The history outlives the save; both redo shortcuts work.
        QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!find("The archive at dawn"));
        QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(find("The archive at dawn"));
        QTest::keyClick(tree, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(!find("The archive at dawn"));
    }

    // Cut asks nothing: the items are on the clipboard and Undo puts them back.
    void cutAsksNothingAndIsUndone()
    {
        treeView *tree = mw->editorTab()->treeRedacOutline();
        outlineItem *scene = find("Writing back");
        select(tree, {"Writing back"});
        focusOn(MainWindow::TabRedac, tree);
        mw->action("actCut")->trigger();
        // Cut must not go through the confirmation handler.
        QCOMPARE(questions, 0);
        QVERIFY(!find("Writing back"));
        QCOMPARE(mw->action("actUndo")->text(), QString("&Undo Cut “Writing back”"));
        mw->action("actUndo")->trigger();
        // Undo must restore the very same object.
        QCOMPARE(find("Writing back"), scene);
    }

    // The history window lists the entries and goes back to any of them.
    void historyWindowJumps()
    {
        outlineItem *a = find("The archive at dawn");
        outlineItem *b = find("Writing back");
        // Two actions of the writer, each in a pass of the event loop.
        outline()->setData(a->index(), "First");
        // Each setData goes in its own pass so the history holds two separate entries, as checked
        // below.
        QCoreApplication::processEvents();
        outline()->setData(b->index(), "Second");
        QCoreApplication::processEvents();
        QCOMPARE(mw->session()->history()->stack()->count(), 2);
        mw->history()->showHistory();
        auto *view = mw->history()->historyWindow()->findChild<QUndoView *>();
        QVERIFY(view);
        // The view lists one more row than the stack has commands.
        QCOMPARE(view->model()->rowCount(), 3); // the opened project, then each entry
        // Choosing row 0 undoes both renames, so both titles return.
        view->setCurrentIndex(view->model()->index(0, 0));
        QCOMPARE(a->title(), QString("The archive at dawn"));
        QCOMPARE(b->title(), QString("Writing back"));
    }

    void buttonsActOnTheirView()
    {
        outlineView *table = mw->outlineTab()->treeOutlineOutline();
        select(table, {"Writing back"});
        // Selection is set in the table only, so the add-text button must act on the table's
        // selection.
        const int before = find("High Tide")->childCount();
        mw->outlineTab()->btnOutlineAddText()->click();
        QCOMPARE(find("High Tide")->childCount(), before + 1);
        // The new item is expected at row 1 of High Tide, under the title "New".
        QCOMPARE(find("High Tide")->childItem(1)->title(), QString("New"));
        treeView *tree = mw->editorTab()->treeRedacOutline();
        select(tree, {"Tide notes"});
        // The remove button acts on the tree's selection; the table still has "Writing back"
        // selected, which must survive.
        mw->editorTab()->btnRedacRemoveItem()->click();
        QCOMPARE(questions, 1);
        QVERIFY(!find("Tide notes"));
        QVERIFY(find("Writing back"));
        mw->editorTab()->btnRedacAddFolder()->click();
        // The add-folder button is expected to leave at least one child under "Research and
        // notes".
        QVERIFY(find("Research and notes")->childCount() > 0);
    }

    void refusedMergeSaysWhy_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("message");
        // Each row pairs a selection with the exact refusal message expected in the status label.
        QTest::newRow("texts of two folders") << QStringList{"Writing back", "Tide notes"}
                                              << "All items must be on the same level (share the same parent).";
        QTest::newRow("a text and a folder") << QStringList{"Writing back", "High Tide"}
                                             << "Select at least two items. Folders are ignored.";
    }
    void refusedMergeSaysWhy()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, message);
        treeView *tree = mw->editorTab()->treeRedacOutline();
        focusOn(MainWindow::TabRedac, tree);
        select(tree, selected);
        // Action states are refreshed after the selection set in code, before the merge is
        // triggered.
        mw->refreshActionStates();
        mw->action("actMerge")->trigger();
        QCOMPARE(mw->statusLabelWidget()->text(), message);
    }

    void openingAnItemShowsItInTheTree()
    {
        QSignalSpy opened(mw, &MainWindow::itemOpenRequested);
        outlineView *table = mw->outlineTab()->treeOutlineOutline();
        select(table, {"Into the stacks"});
        // Builds the context menu at the item's centre; its first action is expected to open the
        // item in the editor page.
        QMenu *menu = table->makePopupMenu(table->visualRect(find("Into the stacks")->index()).center());
        menu->actions().first()->trigger();
        QCOMPARE(mw->tabMain()->currentIndex(), int(MainWindow::TabRedac));
        QCOMPARE(mw->editorTab()->treeRedacOutline()->currentIndex(), find("Into the stacks")->index());
        QCOMPARE(opened.size(), 1);
        // The first signal's second argument must be false.
        QCOMPARE(opened.first().at(1).toBool(), false);
        select(table, {"Into the stacks", "Writing back"});
        menu = table->makePopupMenu(table->visualRect(find("Writing back")->index()).center());
        // The second action, run with two rows selected, adds two more emissions, bringing the
        // total to three, and the last one's second argument must be true.
        menu->actions().at(1)->trigger();
        QCOMPARE(opened.size(), 3);
        QCOMPARE(opened.last().at(1).toBool(), true);
    }
};

// QTEST_MAIN creates the application and runs the private slots. The moc include is needed because
// this Q_OBJECT class is declared inside a .cpp file.
QTEST_MAIN(tst_outlinePages)
#include "tst_outlinePages.moc"
