// The outline tree and the outline table: their context menu, the item
// commands (paste and duplicate targets, delete and its question, moves,
// rename, split, merge), drag and drop between views and models.

#include "core/base/enums.h"
#include "outlineViewFixture.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/views/splitDialog.h"
#include "ui/views/outlineView.h"
#include "ui/views/treeView.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

namespace {

// Flattens a menu into comparable strings: a separator becomes "-", an entry with a submenu gives
// that submenu's title, and any other entry gives its text with the mnemonic ampersand kept.
QStringList entries(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->title() : a->text());
    return out;
}

// Finds an entry by the same string entries() would give it, so submenus are found by title.
// Returns the first match, or nullptr when no entry matches.
QAction *entry(const QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if ((a->menu() ? a->menu()->title() : a->text()) == text)
            return a;
    }
    return nullptr;
}

// Counts only visible line edits in the viewport, so an editor that was closed but not yet deleted
// is not counted as open.
int openEditors(const QAbstractItemView *view)
{
    int n = 0;
    for (const QLineEdit *e : view->viewport()->findChildren<QLineEdit *>())
        n += e->isVisible() ? 1 : 0;
    return n;
}

// The drop positions of item views are protected names.
struct drops : QAbstractItemView {
    using QAbstractItemView::BelowItem;
    using QAbstractItemView::OnItem;
};

QStringList childTitles(const abstractItem *item)
{
    return fixtures::titles(item);
}

} // namespace

// Each test gets a fresh project and two fresh views on its outline model. Dialog questions are
// recorded here and answered from the reply fields instead of being shown.
class tst_outlineViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<outlineProject> p;
    treeView *tree = nullptr;
    outlineView *table = nullptr;
    // Every question given to the check handler, in order. The check box text is kept under the
    // NoButton key of buttonTexts, since it belongs to no real button.
    QList<dialogs::messageRequest> checkQuestions;
    // The answer to every check question: the button and whether the box was ticked. init resets
    // it to Yes, unticked, and a test sets it before the command that asks.
    dialogs::checkAnswer checkReply;
    QList<dialogs::inputRequest> inputs;
    // Returned to every input request. init resets it to a default answer, and split tests set the
    // accepted flag and the typed mark first.
    dialogs::inputAnswer inputReply;

    // Any name other than "tree" gives the table, including the empty string.
    QAbstractItemView *viewNamed(const QString &name) const
    {
        return name == QLatin1String("tree") ? static_cast<QAbstractItemView *>(tree) : table;
    }
    outlineBasics *basicsNamed(const QString &name) const
    {
        return name == QLatin1String("tree") ? static_cast<outlineBasics *>(tree) : table;
    }

private slots:
    // The handlers are installed once for the whole run. They capture this and read the reply
    // fields at call time, so each test only sets a reply before it triggers a command.
    void initTestCase()
    {
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << appPath("icons"));
        QIcon::setThemeName("NumixTvr");
        // Each answer is recorded with its request, so a test can check both the wording of the
        // question and its effect.
        dialogs::setCheckHandler([this](const dialogs::messageRequest &r, const QString &check) {
            checkQuestions << r;
            checkQuestions.last().buttonTexts.insert(QMessageBox::NoButton, check);
            return checkReply;
        });
        dialogs::setInputHandler([this](const dialogs::inputRequest &r) {
            inputs << r;
            return inputReply;
        });
    }

    // Settings are reset before the project is built, so the delete warning flag and the column
    // choice start the same in every test.
    void init()
    {
        projectSettings::instance()->reset();
        p = std::make_unique<outlineProject>();
        checkQuestions.clear();
        checkReply = {QMessageBox::Yes, false};
        inputs.clear();
        inputReply = {};
        tree = new treeView;
        tree->setModel(p->m.mdlOutline);
        // The table gets the character, label and status models, which fill its POV, label and
        // status submenus.
        table = new outlineView(nullptr, p->m.mdlCharacter, p->m.mdlLabels, p->m.mdlStatus);
        table->setModel(p->m.mdlOutline);
        for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(tree), static_cast<QAbstractItemView *>(table)}) {
            v->resize(500, 400);
            // Every folder is expanded, so each item has a visual rectangle that clicks and drops
            // can aim at.
            static_cast<QTreeView *>(v)->expandAll();
            v->show();
        }
        // Waiting for exposure makes the geometry real, so the visualRect points the tests use hit
        // the right rows.
        QVERIFY(QTest::qWaitForWindowExposed(table));
        // Paste is enabled only when the clipboard holds outline items, so clearing it keeps one
        // test's copy from enabling Paste in the next.
        QApplication::clipboard()->clear();
    }

    void cleanup()
    {
        // The views are deleted before the project that owns the model they show.
        delete tree;
        delete table;
        p.reset();
    }

    void contextMenu_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("root");       // title of the folder shown, or empty
        QTest::addColumn<QString>("clicked");    // title, or empty for empty space
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("clipboard");
        QTest::addColumn<QStringList>("head");   // the first entries
        QTest::addColumn<QStringList>("enabled"); // those enabled among the selection entries
        // The nine entries that act on the selection, in the order contextMenu collects them, so
        // filtered copies of this list compare directly.
        const QStringList all{"C&ut", "&Copy", "&Paste", "&Delete", "&Rename", "Set POV", "Set Status",
                              "Set Label", "Set Custom Icon"};
        // The negative lookahead drops only "&Paste", which is what one selected item with an
        // empty clipboard enables.
        const QStringList oneSelected = QStringList(all).filter(QRegularExpression("^(?!&Paste)"));
        QTest::newRow("item, alone selected")
            << "table" << "" << "Scene 2" << QStringList{"Scene 2"} << false
            << QStringList{"Open Scene 2", "Open Scene 2 in a new tab", "-", "New &Folder"} << oneSelected;
        // With three selected, the first entry still opens the clicked item, the second opens the
        // whole selection in tabs, and Rename needs exactly one item.
        QTest::newRow("one of three selected")
            << "table" << "" << "Scene 2" << QStringList{"Scene 1", "Scene 2", "Scene 3"} << true
            << QStringList{"Open Scene 2", "Open 3 items in new tabs", "-", "New &Folder"}
            << QStringList(all).filter(QRegularExpression("^(?!&Rename)"));
        // Clicking an item outside the selection opens that item, while the selection entries
        // still act on the two selected scenes. Only the first two entries are compared here.
        QTest::newRow("unselected item")
            << "table" << "" << "Loose" << QStringList{"Scene 1", "Scene 2"} << false
            << QStringList{"Open Loose", "Open Loose in a new tab"}
            << QStringList(all).filter(QRegularExpression("^(?!&Rename|&Paste)"));
        // Empty space with nothing selected opens the shown root. Only Paste is enabled, because
        // Scene 4 is on the clipboard.
        QTest::newRow("empty space, nothing selected")
            << "table" << "" << "" << QStringList{} << true << QStringList{"Open Root", "Open Root in a new tab"}
            << QStringList{"&Paste"};
        // In empty space the open entries name the parent of the folder shown as root: Chapter 1
        // gives Part, and Part gives Root.
        QTest::newRow("empty space of a nested folder")
            << "table" << "Chapter 1" << "" << QStringList{} << false << QStringList{"Open Part", "Open Part in a new tab"}
            << QStringList{};
        QTest::newRow("empty space of a top-level folder")
            << "table" << "Part" << "" << QStringList{} << false << QStringList{"Open Root", "Open Root in a new tab"}
            << QStringList{};
        // In the tree, a folder adds expand and collapse entries for itself and offers New Text. A
        // text, in the next row, has neither.
        QTest::newRow("tree: a folder")
            << "tree" << "" << "Chapter 1" << QStringList{"Chapter 1"} << false
            << QStringList{"Open Chapter 1", "Open Chapter 1 in a new tab", "-", "Expand Chapter 1",
                           "Collapse Chapter 1", "-", "Expand All", "Collapse All", "-", "New &Folder", "New &Text"}
            << oneSelected;
        QTest::newRow("tree: a text")
            << "tree" << "" << "Scene 4" << QStringList{"Scene 4"} << false
            << QStringList{"Open Scene 4", "Open Scene 4 in a new tab", "-", "Expand All", "Collapse All", "-",
                           "New &Folder"}
            << oneSelected;
    }
    void contextMenu()
    {
        QFETCH(QString, view);
        QFETCH(QString, root);
        QFETCH(QString, clicked);
        QFETCH(QStringList, selected);
        QFETCH(bool, clipboard);
        QFETCH(QStringList, head);
        QFETCH(QStringList, enabled);
        QAbstractItemView *v = viewNamed(view);
        if (!root.isEmpty())
            v->setRootIndex(p->byTitle(root)->index());
        p->select(v, selected);
        if (clipboard)
            QApplication::clipboard()->setMimeData(p->m.mdlOutline->mimeData({p->s4->index()}));
        // Empty space is taken 10 pixels in and 5 above the bottom of the viewport, below the few
        // expanded rows of the fixture.
        const QPoint at = clicked.isEmpty() ? QPoint(10, v->viewport()->height() - 5)
                                            : v->visualRect(p->byTitle(clicked)->index()).center();
        QMenu *menu = basicsNamed(view)->makePopupMenu(at);
        // Only the leading entries are compared. mid stops at the end of a shorter menu, so a
        // missing entry shows up as a size mismatch.
        QCOMPARE(entries(menu).mid(0, head.size()), head);
        QStringList on;
        // Collected in the same order as the data rows' lists, so the enabled ones can be compared
        // as a list.
        for (const QString &text : {"C&ut", "&Copy", "&Paste", "&Delete", "&Rename", "Set POV", "Set Status",
                                    "Set Label", "Set Custom Icon"}) {
            const QAction *a = entry(menu, text);
            // Each entry must be present even when disabled. Only its enabled state varies.
            QVERIFY2(a, qPrintable(text));
            if (a->isEnabled())
                on << text;
        }
        QCOMPARE(on, enabled);
        // The menu names every status, label and character.
        QCOMPARE(entry(menu, "Set Status")->menu()->actions().size(), p->m.mdlStatus->rowCount());
        QCOMPARE(entry(menu, "Set Label")->menu()->actions().size(), p->m.mdlLabels->rowCount());
        // The POV submenu starts with None and a separator, then holds one submenu per importance,
        // each compared by its title.
        QCOMPARE(entries(entry(menu, "Set POV")->menu()), (QStringList{"None", "-", "Main", "Secondary", "Minor"}));
    }

    // A second menu schedules the first for deferred deletion, yet the icon submenu is reused as
    // the same object rather than rebuilt.
    void menuReplacesTheLastOneAndKeepsTheIconMenu()
    {
        QMenu *first = table->makePopupMenu(QPoint(5, 5));
        QPointer<QMenu> firstGuard(first);
        QMenu *icons = entry(first, "Set Custom Icon")->menu();
        QMenu *second = table->makePopupMenu(QPoint(5, 5));
        // Deferred deletions run only from the event loop. Flushing them here lets the guard show
        // that the first menu is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!firstGuard);
        QCOMPARE(entry(second, "Set Custom Icon")->menu(), icons);
    }

    void longTitlesAreCut()
    {
        p->s1->setData(Outline::title, QString(30, QLatin1Char('x')));
        QMenu *menu = table->makePopupMenu(table->visualRect(p->s1->index()).center());
        // A 30-character title is cut to 25 characters plus an ellipsis (U+2026) in the open
        // entry.
        QCOMPARE(menu->actions().first()->text(), "Open " + QString(25, QLatin1Char('x')) + QChar(0x2026));
    }

    void setValuesFromTheMenus()
    {
        p->select(table, {"Scene 1", "Scene 3"});
        QMenu *menu = table->makePopupMenu(table->visualRect(p->s1->index()).center());
        QMenu *pov = entry(menu, "Set POV")->menu();
        // Main is a submenu of characters. Its first action sets that character on every selected
        // item, whichever item was clicked.
        QAction *first = entry(pov, "Main")->menu()->actions().first();
        first->trigger();
        // The generator's third character is the main one.
        QCOMPARE(p->s1->POV(), QString("2"));
        QCOMPARE(p->s3->POV(), QString("2"));
        // Scene 2 was not selected, so it keeps no POV.
        QCOMPARE(p->s2->POV(), QString());
        entry(pov, "None")->trigger();
        QCOMPARE(p->s1->POV(), QString());
        QCOMPARE(p->s3->POV(), QString());
        // With the fixture's models, the status action at position 2 stores status "2" and the
        // label action at position 3 stores label "3". Only Scene 3 is checked, though both
        // selected scenes receive the values.
        entry(menu, "Set Status")->menu()->actions().at(2)->trigger();
        entry(menu, "Set Label")->menu()->actions().at(3)->trigger();
        QCOMPARE(p->s3->status(), QString("2"));
        QCOMPARE(p->s3->label(), QString("3"));

        QMenu *icons = entry(menu, "Set Custom Icon")->menu();
        // The icon submenu embeds a filter field and an icon grid, found by object name.
        auto *filter = icons->findChild<QLineEdit *>("iconFilter");
        auto *grid = icons->findChild<QListWidget *>("iconGrid");
        QCOMPARE(filter->placeholderText(), QString("Filter icons"));
        // Setting the text fires the filter at once. Matching icons stay visible and all others
        // are hidden.
        filter->setText("folder");
        int shown = 0;
        for (int i = 0; i < grid->count(); ++i) {
            if (!grid->item(i)->isHidden()) {
                ++shown;
                QVERIFY(grid->item(i)->toolTip().contains("folder"));
            }
        }
        // "folder" must keep some icons and hide others, so the filter actually narrows the grid.
        QVERIFY(shown > 0 && shown < grid->count());
        // An empty string with MatchContains matches every item, so this is simply the first icon,
        // whether hidden or not.
        QListWidgetItem *icon = grid->findItems(QString(), Qt::MatchContains).at(0);
        // Emitting the signal stands in for a click. The icon name stored under UserRole becomes
        // the custom icon.
        emit grid->itemClicked(icon);
        QCOMPARE(p->s1->customIcon(), icon->data(Qt::UserRole).toString());
        entry(icons, "Restore to default")->trigger();
        QCOMPARE(p->s1->customIcon(), QString());
    }

    void addAndPasteTargets_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("selected"); // the last one current
        // The new item is expected at this row of this parent; an empty parent means the root
        // item.
        QTest::addColumn<QString>("parent");       // where the new item lands
        QTest::addColumn<int>("row");
        // With nothing selected, the new text goes in at row 3 of the root.
        QTest::newRow("new text, nothing selected") << "addText" << QStringList{} << "" << 3;
        // After a text means its next row: Scene 1 sits at row 0 of Chapter 1, so the new text
        // lands at row 1.
        QTest::newRow("new text after a text") << "addText" << QStringList{"Scene 1"} << "Chapter 1" << 1;
        // Inside a folder, a new folder is appended: Chapter 1 holds three scenes, so it lands at
        // row 3.
        QTest::newRow("new folder inside a folder") << "addFolder" << QStringList{"Chapter 1"} << "Chapter 1" << 3;
        QTest::newRow("paste, nothing selected") << "paste" << QStringList{} << "" << 3;
        // Pasting onto Scene 2 (row 1) puts the copy right after it at row 2, while pasting onto
        // the Notes folder puts it first inside.
        QTest::newRow("paste onto a text") << "paste" << QStringList{"Scene 2"} << "Chapter 1" << 2;
        QTest::newRow("paste onto a folder") << "paste" << QStringList{"Notes"} << "Notes" << 0;
        QTest::newRow("duplicate a text") << "duplicate" << QStringList{"Scene 1"} << "Chapter 1" << 1;
        // A duplicated folder goes beside it, not into it: Chapter 2 is row 1 of Part, so its copy
        // is row 2.
        QTest::newRow("duplicate a folder goes after it") << "duplicate" << QStringList{"Chapter 2"} << "Part" << 2;
    }
    void addAndPasteTargets()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, selected);
        QFETCH(QString, parent);
        QFETCH(int, row);
        // The clipboard holds Scene 4.
        QApplication::clipboard()->setMimeData(p->m.mdlOutline->mimeData({p->s4->index()}));
        p->select(table, selected);
        // IDs are taken before the command, so any reused ID in the new item would be caught
        // below.
        const QStringList before = p->m.mdlOutline->rootItem->listAllIDs();
        if (command == "addText")
            table->addText();
        else if (command == "addFolder")
            table->addFolder();
        else if (command == "paste")
            table->paste();
        else
            table->duplicate();
        const abstractItem *target = parent.isEmpty() ? p->m.mdlOutline->rootItem : p->byTitle(parent);
        const abstractItem *added = target->child(row);
        QVERIFY(added);
        QVERIFY2(!before.contains(added->ID()), "a copy gets a new ID");
        // A paste yields the clipboard's Scene 4, a duplicate yields the first selected title, and
        // both add commands yield "New".
        const QString expected = command == "paste"       ? QString("Scene 4")
                                 : command == "duplicate" ? selected.first()
                                                          : QString("New");
        QCOMPARE(added->title(), expected);
        // The item is a folder only for addFolder or for a duplicated chapter.
        QCOMPARE(added->isFolder(), command == "addFolder" || (command == "duplicate" && added->title().startsWith("Chapter")));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("removed");
        QTest::newRow("yes") << QStringList{"Scene 1"} << int(QMessageBox::Yes) << false << "1" << true;
        QTest::newRow("cancel") << QStringList{"Scene 1"} << int(QMessageBox::Cancel) << false << "1" << false;
        QTest::newRow("ticked but cancelled") << QStringList{"Scene 1"} << int(QMessageBox::Cancel) << true << "1" << false;
        QTest::newRow("yes, don't show again") << QStringList{"Scene 1"} << int(QMessageBox::Yes) << true << "1" << true;
        // What goes with a folder is counted, each item once.
        QTest::newRow("a folder counts its contents") << QStringList{"Part"} << int(QMessageBox::Yes) << false << "7" << true;
        // Scene 2 already falls under Chapter 1, so the count is 4 (the chapter and its three
        // scenes), not 5.
        QTest::newRow("a folder and its own child") << QStringList{"Chapter 1", "Scene 2"} << int(QMessageBox::Yes) << false
                                                    << "4" << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(QStringList, selected);
        QFETCH(int, button);
        QFETCH(bool, tick);
        QFETCH(QString, count);
        QFETCH(bool, removed);
        // Sets the dialog button and the state of the "don't show" box before asking.
        checkReply = {QMessageBox::StandardButton(button), tick};
        p->select(tree, selected);
        const outlineItem *first = p->byTitle(selected.first());
        tree->deleteItems();
        QCOMPARE(checkQuestions.size(), 1);
        const dialogs::messageRequest &q = checkQuestions.first();
        QCOMPARE(q.title, QString("About to remove"));
        QCOMPARE(q.text, QString("<p><b>You're about to delete %1 item(s).</b></p>"
                                 "<p>Edit › Undo (Ctrl+Z) brings them back.</p><p>Are you sure?</p>")
                             .arg(count));
        QCOMPARE(q.buttons, QMessageBox::Yes | QMessageBox::Cancel);
        QCOMPARE(q.buttonTexts.value(QMessageBox::NoButton), QString("&Don't show this warning in the future."));
        // A removed item no longer belongs to a model, which shows whether the delete went
        // through.
        QCOMPARE(first->model() == nullptr, removed);
        // The flag is stored only when the box is ticked and the delete is confirmed. Ticking and
        // then cancelling leaves it off.
        const bool dontShow = removed && tick;
        QCOMPARE(projectSettings::instance()->dontShowDeleteWarning(), dontShow);
        // Once told, later deletes remove at once.
        p->select(tree, {"Loose"});
        tree->deleteItems();
        QCOMPARE(checkQuestions.size(), dontShow ? 1 : 2);
    }

    // Cut is no Delete: it asks nothing, the items go to the clipboard.
    void cutAsksNothing()
    {
        // A Cancel reply means a wrongly asked question would also stop the cut, so both checks
        // below would fail.
        checkReply = {QMessageBox::Cancel, false};
        const int asked = checkQuestions.size();
        p->select(table, {"Scene 2"});
        table->cut();
        QCOMPARE(checkQuestions.size(), asked);
        QVERIFY(!p->s2->model());
        // The cut items are put on the clipboard as XML, and that XML contains the title.
        QVERIFY(QApplication::clipboard()->mimeData()->data("application/xml").contains("Scene 2"));
    }

    void moves_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QStringList>("chapter"); // Chapter 1 afterwards
        QTest::newRow("one up") << QStringList{"Scene 2"} << -1 << QStringList{"Scene 2", "Scene 1", "Scene 3"};
        QTest::newRow("first up stays") << QStringList{"Scene 1"} << -1 << QStringList{"Scene 1", "Scene 2", "Scene 3"};
        QTest::newRow("last down stays") << QStringList{"Scene 3"} << 1 << QStringList{"Scene 1", "Scene 2", "Scene 3"};
        // Chosen items move together and the passed item jumps over the block: Scene 3 goes from
        // last to first. The order of choosing does not matter, as the next row shows.
        QTest::newRow("two adjacent down") << QStringList{"Scene 1", "Scene 2"} << 1
                                           << QStringList{"Scene 3", "Scene 1", "Scene 2"};
        QTest::newRow("same, chosen the other way round") << QStringList{"Scene 2", "Scene 1"} << 1
                                                          << QStringList{"Scene 3", "Scene 1", "Scene 2"};
        // A block touching the edge does not move at all and is not compressed.
        QTest::newRow("block at the top stays") << QStringList{"Scene 1", "Scene 2"} << -1
                                                << QStringList{"Scene 1", "Scene 2", "Scene 3"};
        QTest::newRow("block at the bottom stays") << QStringList{"Scene 3", "Scene 2"} << 1
                                                   << QStringList{"Scene 1", "Scene 2", "Scene 3"};
        // Scene 1 cannot rise, while Scene 3 still moves up past Scene 2, giving 1, 3, 2.
        QTest::newRow("edge item and a free one") << QStringList{"Scene 1", "Scene 3"} << -1
                                                  << QStringList{"Scene 1", "Scene 3", "Scene 2"};
    }
    void moves()
    {
        QFETCH(QStringList, selected);
        QFETCH(int, delta);
        QFETCH(QStringList, chapter);
        // The model tester checks every change signal during the move for consistency.
        QAbstractItemModelTester tester(p->m.mdlOutline, QAbstractItemModelTester::FailureReportingMode::QtTest);
        p->select(table, selected);
        const QModelIndex current = table->currentIndex();
        const QString currentTitle = current.data().toString();
        // A persistent index on a non-title column checks that both row and column survive the
        // move.
        const QPersistentModelIndex followed(p->s2->index(Outline::POV));
        QSignalSpy moved(p->m.mdlOutline, &QAbstractItemModel::rowsMoved);
        table->moveItems(delta);
        QCOMPARE(childTitles(p->ch1), chapter);
        // rowsMoved is emitted only when the order actually changes.
        QCOMPARE(moved.isEmpty(), chapter == QStringList({"Scene 1", "Scene 2", "Scene 3"}));
        // Indexes, the selection and the current item follow their items.
        QCOMPARE(followed.row(), p->s2->row());
        QCOMPARE(followed.column(), int(Outline::POV));
        QCOMPARE(table->currentIndex().data().toString(), currentTitle);
        QStringList nowSelected;
        for (const QModelIndex &i : table->getSelection())
            nowSelected << i.data().toString();
        // The selection order is not guaranteed, so both lists are sorted before comparing.
        std::sort(nowSelected.begin(), nowSelected.end());
        std::sort(selected.begin(), selected.end());
        QCOMPARE(nowSelected, selected);
    }

    // The selection spans two folders, and each item moves within its own folder. Scene 2 rises
    // above Scene 1, while Scene 4, first in Chapter 2, stays there instead of joining Chapter 1.
    void movesAcrossFolders()
    {
        p->select(tree, {"Scene 4", "Scene 2"});
        tree->moveUp();
        QCOMPARE(childTitles(p->ch1), (QStringList{"Scene 2", "Scene 1", "Scene 3"}));
        QCOMPARE(childTitles(p->ch2), QStringList{"Scene 4"});
    }

    void renameEditsTheTitle()
    {
        p->select(table, {"Scene 2"});
        // The last cell clicked was the POV of that row.
        table->setCurrentIndex(p->s2->index(Outline::POV));
        // rename moves the current cell from the POV column to the title column before opening its
        // editor.
        table->rename();
        QCOMPARE(openEditors(table), 1);
        QCOMPARE(table->currentIndex().column(), int(Outline::title));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString("Scene 2"));
        editor->setText("Renamed");
        QTest::keyClick(editor, Qt::Key_Return);
        // QTRY waits until the edit is committed to the item.
        QTRY_COMPARE(p->s2->title(), QString("Renamed"));
        // Several items: nothing to rename.
        p->select(table, {"Scene 1", "Scene 3"});
        table->rename();
        QCOMPARE(openEditors(table), 0);
    }

    // Chapter 2 is left out, and the two texts of Chapter 1 merge into Scene 1. It comes first in
    // outline order, though chosen second. The texts are joined with a blank line, and fields set
    // only on Scene 3 move to Scene 1. Scene 2, not selected, keeps its own notes.
    void mergeKeepsWhatItWouldDrop()
    {
        p->s1->setData(Outline::summarySentence, "First.");
        p->s3->setData(Outline::summaryFull, "What happens last.");
        p->s3->setData(Outline::notes, "Remember the rain.");
        p->s2->setData(Outline::notes, "A note on two.");
        p->select(table, {"Scene 3", "Scene 1", "Chapter 2"});
        table->merge();
        QCOMPARE(childTitles(p->ch1), (QStringList{"Scene 1", "Scene 2"}));
        QCOMPARE(p->s1->text(), QString("one two\n\nfour five six"));
        QCOMPARE(p->s1->data(Outline::summarySentence).toString(), QString("First."));
        QCOMPARE(p->s1->data(Outline::summaryFull).toString(), QString("What happens last."));
        QCOMPARE(p->s1->data(Outline::notes).toString(), QString("Remember the rain."));
        QCOMPARE(p->s2->data(Outline::notes).toString(), QString("A note on two."));
    }

    void mergeRefusals_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("a text and a folder") << QStringList{"Scene 1", "Chapter 2"};
        // Scene 1 lies in Chapter 1 and Scene 4 in Chapter 2, so they are texts of different
        // folders.
        QTest::newRow("texts of two folders") << QStringList{"Scene 1", "Scene 4"};
        QTest::newRow("nothing") << QStringList{};
    }
    void mergeRefusals()
    {
        QFETCH(QStringList, selected);
        p->select(table, selected);
        // Comparing the saved XML before and after shows that a refused merge changes nothing at
        // all.
        const QByteArray before = p->m.mdlOutline->saveToXML();
        table->merge();
        QCOMPARE(p->m.mdlOutline->saveToXML(), before);
    }

    void splitDialog_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("chapter");
        p.reset(); // the data rows are built before init
        // "five" splits Scene 3's text "four five six" in two. The new part is named with a _2
        // suffix and placed right after it.
        QTest::newRow("one text at a mark") << QStringList{"Scene 3"} << "five" << true << "Split 'Scene 3'"
                                            << QStringList{"Scene 1", "Scene 2", "Scene 3", "Scene 3_2"};
        // A space splits Scene 1 ("one two") into 2 parts and Scene 3 into 3 parts. Scene 2, a
        // single word, stays whole.
        QTest::newRow("a folder splits its texts") << QStringList{"Chapter 1"} << " " << true << "Split 'Chapter 1'"
                                                   << QStringList{"Scene 1", "Scene 1_2", "Scene 2", "Scene 3",
                                                                  "Scene 3_2", "Scene 3_3"};
        // The dialog title names a single item, or Root when nothing is selected, but reads "Split
        // items" for several.
        QTest::newRow("several items") << QStringList{"Scene 1", "Scene 3"} << " " << true << "Split items"
                                       << QStringList{"Scene 1", "Scene 1_2", "Scene 2", "Scene 3", "Scene 3_2",
                                                      "Scene 3_3"};
        QTest::newRow("nothing selected splits the whole view") << QStringList{} << " " << true << "Split 'Root'"
                                                                << QStringList{"Scene 1", "Scene 1_2", "Scene 2",
                                                                               "Scene 3", "Scene 3_2", "Scene 3_3"};
        // An accepted but empty mark leaves every item as it was.
        QTest::newRow("an emptied mark does nothing") << QStringList{"Scene 1"} << "" << true << "Split 'Scene 1'"
                                                      << QStringList{"Scene 1", "Scene 2", "Scene 3"};
        QTest::newRow("cancelled") << QStringList{"Scene 1"} << " " << false << "Split 'Scene 1'"
                                   << QStringList{"Scene 1", "Scene 2", "Scene 3"};
    }
    void splitDialog()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, title);
        QFETCH(QStringList, chapter);
        inputReply = {accepted, typed};
        p->select(table, selected);
        table->splitDialog();
        QCOMPARE(inputs.size(), 1);
        // The offered mark is shown in escaped form, with literal backslash-n sequences.
        QCOMPARE(inputs.first().text, QString("\\n---\\n"));
        QVERIFY(inputs.first().label.startsWith("<p>Split selected item(s) at the given mark.</p>"));
        QVERIFY(inputs.first().label.contains("<li><b><code>\\n</code></b>: line break</li>"));
        QVERIFY(inputs.first().label.endsWith("<p><b>Mark:</b></p>"));
        QCOMPARE(inputs.first().title, title);
        QCOMPARE(childTitles(p->ch1), chapter);
    }

    void splitMarkEscapes()
    {
        // escape writes newline and tab as backslash sequences, and unescape turns them back.
        QCOMPARE(splitDialog::escape("\n---\t\n"), QString("\\n---\\t\\n"));
        QCOMPARE(splitDialog::unescape("\\n---\\t\\n"), QString("\n---\t\n"));
        p->s1->setData(Outline::text, "a\n---\nb");
        // The typed answer is the escaped form. The split uses the unescaped mark and drops it
        // from both halves.
        inputReply = {true, "\\n---\\n"};
        p->select(table, {"Scene 1"});
        table->splitDialog();
        QCOMPARE(p->s1->text(), QString("a"));
        QCOMPARE(p->ch1->childItem(1)->text(), QString("b"));
        // Nothing to split: no dialog at all.
        inputs.clear();
        ::splitDialog(table, {}, p->m.mdlOutline);
        QVERIFY(inputs.isEmpty());
    }

    void offeredCommandsFollowTheSelection_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("clipboard");
        QTest::addColumn<int>("offered");
        using D = documentActions;
        // New items can always be made; the rest needs a selection.
        const int always = D::SplitDialog | D::AddFolder | D::AddText;
        const int any = always | D::Copy | D::Cut | D::Delete | D::Duplicate | D::MoveUp | D::MoveDown | D::MoveTo
                        | D::Merge;
        QTest::newRow("nothing") << QStringList{} << false << always;
        QTest::newRow("nothing, outline items to paste") << QStringList{} << true << int(always | D::Paste);
        // Rename is offered only for exactly one selected item, and Paste only when outline items
        // are on the clipboard.
        QTest::newRow("one") << QStringList{"Scene 1"} << false << int(any | D::Rename);
        QTest::newRow("two") << QStringList{"Scene 1", "Scene 2"} << true << int(any | D::Paste);
    }
    void offeredCommandsFollowTheSelection()
    {
        QFETCH(QStringList, selected);
        QFETCH(bool, clipboard);
        QFETCH(int, offered);
        if (clipboard)
            QApplication::clipboard()->setMimeData(p->m.mdlOutline->mimeData({p->s4->index()}));
        p->select(tree, selected);
        QCOMPARE(int(tree->offeredDocumentActions()), offered);
        // The Qt cast from a widget pointer finds the same documentActions object as the static
        // cast.
        documentActions *target = qobject_cast<documentActions *>(static_cast<QWidget *>(tree));
        QCOMPARE(target, static_cast<documentActions *>(tree));
    }

    void expandAndCollapseAFolderWithItsFolders()
    {
        tree->collapseAll();
        // Expanding a folder also expands the folders inside it. Notes lies outside Part and stays
        // collapsed.
        tree->expandCurrentIndex(p->part->index());
        QVERIFY(tree->isExpanded(p->part->index()));
        QVERIFY(tree->isExpanded(p->ch1->index()));
        QVERIFY(tree->isExpanded(p->ch2->index()));
        QVERIFY(!tree->isExpanded(p->notes->index()));
        // Collapsing likewise reaches the inner folders.
        tree->collapseCurrentIndex(p->part->index());
        QVERIFY(!tree->isExpanded(p->part->index()));
        QVERIFY(!tree->isExpanded(p->ch1->index()));
    }

    void dropFromTheSameModelMovesTheItems()
    {
        QAbstractItemModelTester tester(p->m.mdlOutline, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The tree is the source, and Scene 3 is chosen before Scene 1.
        p->select(tree, {"Scene 3", "Scene 1"});
        const QString ID = p->s1->ID();
        const QPersistentModelIndex followed(p->s1->index());
        const QScopedPointer<QMimeData> data(p->m.mdlOutline->mimeData({p->s1->index(), p->s3->index()}));
        QDropEvent drop(table->visualRect(p->ch2->index()).center(), Qt::CopyAction | Qt::MoveAction, data.data(),
                        Qt::LeftButton, Qt::NoModifier);
        // Dropped on Chapter 2, the items are appended after its Scene 4, in outline order rather
        // than the order chosen.
        QVERIFY(table->dragAndDrop()->drop(&drop, drops::OnItem, tree));
        // The same items, in the order of the tree, with their IDs and indexes.
        QCOMPARE(childTitles(p->ch2), (QStringList{"Scene 4", "Scene 1", "Scene 3"}));
        QCOMPARE(childTitles(p->ch1), QStringList{"Scene 2"});
        // The same item object moves, not a copy, so the ID and the persistent index follow it.
        QCOMPARE(p->ch2->childItem(1), p->s1);
        QCOMPARE(p->s1->ID(), ID);
        QCOMPARE(followed.parent(), p->ch2->index());
        QCOMPARE(followed.row(), 1);
        // Word counts follow the move: Scene 4 has 1 word, Scene 1 has 2 ("one two") and Scene 3
        // has 3 ("four five six"), so 1 + 2 + 3 = 6. Chapter 1 keeps only Scene 2's one word.
        QCOMPARE(p->ch2->wordCount(), 6);
        QCOMPARE(p->ch1->wordCount(), 1);
        // Reported as a copy, so that the view it came from removes nothing.
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        QVERIFY(p->m.mdlOutline->removed.isEmpty());

        // Below a text: into its folder, after it; a folder never into itself.
        p->select(tree, {"Chapter 2"});
        QDropEvent inside(tree->visualRect(p->s4->index()).center(), Qt::MoveAction, data.data(), Qt::LeftButton,
                          Qt::NoModifier);
        QVERIFY(tree->dragAndDrop()->drop(&inside, drops::BelowItem, tree));
        // Dropping below Scene 4 would put Chapter 2 inside itself. drop() still returns true, but
        // the event stays unaccepted and Chapter 2 stays in Part.
        QVERIFY(!inside.isAccepted());
        QCOMPARE(p->ch2->parentItem(), p->part);
    }

    void dropsFromElsewhereAreCopies_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("ctrl");
        // Holding Ctrl makes even a drag from this model's own tree a copy.
        QTest::newRow("Ctrl held, same model") << "tree" << true;
        QTest::newRow("another model") << "other" << false;
        QTest::newRow("another program") << "" << false;
    }
    void dropsFromElsewhereAreCopies()
    {
        QFETCH(QString, source);
        QFETCH(bool, ctrl);
        outlineModel other;
        QTreeView otherView;
        otherView.setModel(&other);
        // A null source stands for a drag that began in another program.
        const QObject *from = source == "tree" ? static_cast<QObject *>(tree) : source == "other" ? &otherView : nullptr;
        p->select(tree, {"Scene 1"});
        const QScopedPointer<QMimeData> data(p->m.mdlOutline->mimeData({p->s1->index()}));
        QDropEvent drop(table->visualRect(p->ch2->index()).center(), Qt::CopyAction | Qt::MoveAction, data.data(),
                        Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        // A move is asked for, so the check below shows the action was turned into a copy.
        drop.setDropAction(Qt::MoveAction);
        // Returning false leaves the drop to the view's default handling, which this direct call
        // does not run, so Scene 1 stays in Chapter 1.
        QVERIFY(!table->dragAndDrop()->drop(&drop, drops::OnItem, from));
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        QCOMPARE(p->s1->parentItem(), p->ch1);
    }

    void dropFromAnotherProgramLandsAsACopy()
    {
        // A drag of another program instance has no source in this one.
        const QScopedPointer<QMimeData> data(p->m.mdlOutline->mimeData({p->s1->index()}));
        // Room for the title beside the columns fitted to their contents.
        table->resize(1000, 400);
        // Lets the resize and column layout take effect before visualRect is read.
        QCoreApplication::processEvents();
        const QPoint at = table->visualRect(p->ch2->index()).center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.data(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data.data(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &move);
        // The drag move is already accepted as a copy, before any drop.
        QVERIFY(move.isAccepted());
        QCOMPARE(move.dropAction(), Qt::CopyAction);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data.data(), Qt::LeftButton, Qt::NoModifier);
        // Even with a move requested, the drop inserts a copy with a new ID, and Scene 1 stays in
        // Chapter 1.
        drop.setDropAction(Qt::MoveAction);
        QCoreApplication::sendEvent(table->viewport(), &drop);
        QCOMPARE(childTitles(p->ch2), (QStringList{"Scene 4", "Scene 1"}));
        QCOMPARE(childTitles(p->ch1), (QStringList{"Scene 1", "Scene 2", "Scene 3"}));
        QVERIFY(p->ch2->childItem(1)->ID() != p->s1->ID());
    }

    void tableShowsTheChosenColumns()
    {
        for (int c = 0; c < p->m.mdlOutline->columnCount(); ++c)
            QCOMPARE(table->isColumnHidden(c), !QList<int>({0, 5, 8, 9, 11, 12, 13, 7}).contains(c));
        // The table follows the setting.
        projectSettings::instance()->setOutlineColumns({0, 11});
        QVERIFY(table->isColumnHidden(Outline::label));
        QVERIFY(!table->isColumnHidden(Outline::wordCount));
        // The tree hides every column but the first, whatever the setting.
        for (int c = 1; c < p->m.mdlOutline->columnCount(); ++c)
            QCOMPARE(tree->isColumnHidden(c), true);
    }
};

// QTEST_MAIN creates the application object that the views, clipboard and events need.
QTEST_MAIN(tst_outlineViews)
#include "tst_outlineViews.moc"
