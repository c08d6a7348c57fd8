// The revisions panel, the search dock and the frequency analyzer in the
// main window: each follows the open project (and forgets a closed one), a
// search result opens its item on the Editor page, a restore first has the
// editors write back, and the panels' options reach the settings.
#include "core/base/enums.h"
#include "core/storage/projectStorage.h"
#include "ui/window/mainwindow.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "ui/session/projectSession.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/pages/editorPage.h"
#include "ui/views/treeView.h"
#include "ui/panels/revisionsPanel.h"
#include "ui/panels/searchPanel.h"
#include "ui/tools/frequencyAnalyzer.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

class tst_toolPanels : public QObject
{
    Q_OBJECT

    QTemporaryDir store;
    QTemporaryDir dir;
    MainWindow *mw = nullptr;

    // A folder project of texts (title, text) at the top level.
    QString makeProject(const QString &name, const QList<QPair<QString, QString>> &texts)
    {
        // The models are parented to this local owner, so they are destroyed on return; only the
        // file written at path survives.
        QObject owner;
        projectModels m;
        m.createEmpty(&owner);
        // The settings singleton is reset before the save, so each project is written with default
        // settings and none left over from an earlier test.
        projectSettings::instance()->reset();
        projectSettings::instance()->initDefaultValues();
        // Saved as a plain folder rather than a zip archive.
        projectSettings::instance()->setSaveToZip(false);
        for (const auto &t : texts) {
            // Each text is a top-level item with no parent; appendItem places it under the root in
            // the order given.
            auto *item = new outlineItem(nullptr, t.first, "md");
            item->setData(Outline::text, t.second);
            m.mdlOutline->appendItem(item);
        }
        const QString path = dir.filePath(name + ".tvr");
        QString error;
        if (!saveProject(path, std::nullopt, &m, &error))
            qWarning() << error;
        clearSaveCache();
        return path;
    }
    // Searches only the root's direct children and returns the first whose title matches, or
    // nullptr, so titles must be unique at the top level.
    outlineItem *itemTitled(const QString &title) const
    {
        const abstractItem *root = mw->session()->models().mdlOutline->rootItem;
        for (int i = 0; i < root->childCount(); ++i) {
            if (root->child(i)->title() == title)
                return static_cast<outlineItem *>(root->child(i));
        }
        return nullptr;
    }
    // Counts 0 when the table has no model yet, so checks work before the first analysis and after
    // a close.
    int rows(QTableView *table) const { return table->model() ? table->model()->rowCount() : 0; }
    // Unlike rows(), this assumes the table already has a model.
    QString cell(QTableView *table, int row, int column) const
    {
        return table->model()->index(row, column).data().toString();
    }

private slots:
    void initTestCase()
    {
        // Test mode keeps standard paths away from the real user folders.
        QStandardPaths::setTestModeEnabled(true);
        // Native-format user settings are redirected into the temporary store for the whole run.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        // Every message box answers Ok at once, so no modal dialog can block a test.
        dialogs::setMessageHandler([](const dialogs::messageRequest &) { return QMessageBox::Ok; });
    }
    void init()
    {
        // Settings are emptied before each window is built, so no test sees options stored by the
        // one before.
        QSettings().clear();
        mw = new MainWindow;
    }
    void cleanup()
    {
        // The project is closed before the window is deleted, so the next test starts with no open
        // project.
        mw->session()->closeProject();
        delete mw;
        mw = nullptr;
    }

    void searchOpensItsItem()
    {
        QVERIFY(mw->session()->loadProject(
            makeProject("a", {{"Dawn", "The lighthouse at dawn."}, {"Dusk", "Nothing here."}})));
        mw->tabMain()->setCurrentIndex(MainWindow::TabOutline);
        searchPanel *panel = mw->search();
        QVERIFY(panel);
        QCOMPARE(mw->dckSearch()->widget(), panel);
        panel->searchField()->setText("lighthouse");
        // Return in the field starts the search; only "Dawn" contains the word, hence the single
        // result.
        QTest::keyClick(panel->searchField(), Qt::Key_Return);
        QCOMPARE(panel->results()->count(), 1);
        // The title, and the words around the hit.
        QCOMPARE(panel->results()->item(0)->text(), QString("Dawn\nThe lighthouse at dawn."));

        QSignalSpy opened(mw, &MainWindow::itemOpenRequested);
        QListWidget *list = panel->results();
        // The list must be shown, or visualItemRect has no real geometry and the click would miss.
        list->show();
        // Clicking the result switches to the Editor page, selects the item in its tree and emits
        // itemOpenRequested with the item's index and false.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(mw->tabMain()->currentIndex(), int(MainWindow::TabRedac));
        const QModelIndex current = mw->editorTab()->treeRedacOutline()->currentIndex();
        QCOMPARE(current.data().toString(), QString("Dawn"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().at(0).toModelIndex(), itemTitled("Dawn")->index());
        QCOMPARE(opened.first().at(1).toBool(), false);
    }

    // Results and analyses belong to the project they were made in.
    void closedProjectIsForgotten()
    {
        QVERIFY(mw->session()->loadProject(makeProject("first", {{"One", "apple apple pear"}})));
        searchPanel *panel = mw->search();
        panel->searchField()->setText("apple");
        panel->search();
        QCOMPARE(panel->results()->count(), 1);
        mw->frequencyAnalyzer();
        auto *analyzer = mw->findChild<frequencyAnalyzer *>();
        QVERIFY(analyzer);
        // Calling frequencyAnalyzer() both creates the window as a child of the main window and
        // shows it.
        QVERIFY(analyzer->isVisible());
        QCOMPARE(analyzer->windowTitle(), QString("Frequency Analyzer"));
        analyzer->analyzeWords();
        QCOMPARE(cell(analyzer->wordTable(), 0, 0), QString("apple"));
        analyzer->analyzePhrases();
        // "apple apple pear" yields no phrase rows with the default phrase options.
        QCOMPARE(rows(analyzer->phraseTable()), 0);

        QVERIFY(mw->session()->closeProject());
        // Closing empties both the search results and the analyzer tables without a new search or
        // analysis.
        QCOMPARE(panel->results()->count(), 0);
        QCOMPARE(rows(analyzer->wordTable()), 0);
        QCOMPARE(rows(analyzer->phraseTable()), 0);
        // Nothing open: nothing counted, nothing found, nothing crashes.
        analyzer->analyzeWords();
        QCOMPARE(rows(analyzer->wordTable()), 0);
        panel->search();
        QCOMPARE(panel->results()->count(), 0);

        QVERIFY(mw->session()->loadProject(makeProject("second", {{"Two", "plum plum plum apple"}})));
        analyzer->analyzeWords();
        QCOMPARE(cell(analyzer->wordTable(), 0, 0), QString("plum"));
        // In "plum plum plum apple" the top row is plum with a count of 3, from the second
        // project, not the first one's apples.
        QCOMPARE(analyzer->wordTable()->model()->index(0, 1).data().toInt(), 3);
        panel->search();
        QCOMPARE(panel->results()->count(), 1);
        QVERIFY(panel->results()->item(0)->text().startsWith("Two\n"));
    }

    // The analyzer reads its options from the project and writes them back;
    // phrases are one to ten words, the shortest never above the longest.
    void analyzerOptions()
    {
        const QString path = makeProject("opts", {{"A", "said the old man"}, {"B", "said the old man"}});
        QVERIFY(mw->session()->loadProject(path));
        // Stored options of minimum word length 4, excluded word "said" and phrase range 0 to 99;
        // the analyzer clamps the range to 1 and 10 when it reads it.
        projectSettings::instance()->setFrequencyAnalyzer({4, "said", 0, 99});
        mw->frequencyAnalyzer();
        auto *analyzer = mw->findChild<frequencyAnalyzer *>();
        QCOMPARE(analyzer->wordMinimum()->value(), 4);
        QCOMPARE(analyzer->wordExclude()->toPlainText(), QString("said"));
        QCOMPARE(analyzer->phraseMinimum()->value(), 1);
        QCOMPARE(analyzer->phraseMaximum()->value(), 10);

        // Each phrase spin box bounds the other: a maximum of 3 caps the minimum at 3, and a
        // minimum of 2 raises the maximum's floor to 2.
        analyzer->phraseMaximum()->setValue(3);
        QCOMPARE(analyzer->phraseMinimum()->maximum(), 3);
        analyzer->phraseMinimum()->setValue(2);
        QCOMPARE(analyzer->phraseMaximum()->minimum(), 2);
        // 9 is above the cap of 3, so the spin box clamps it to 3.
        analyzer->phraseMinimum()->setValue(9);
        QCOMPARE(analyzer->phraseMinimum()->value(), 3);
        // Setting 2 again restores the range of 2 to 3, and the settings object is updated at
        // once, with no save step.
        analyzer->phraseMinimum()->setValue(2);
        QCOMPARE(projectSettings::instance()->frequencyAnalyzer().phraseMin, 2);
        QCOMPARE(projectSettings::instance()->frequencyAnalyzer().phraseMax, 3);

        analyzer->analyzePhrasesButton()->click();
        // Phrases of two or three words over "said the old man": three of two words and two of
        // three words, five rows.
        QCOMPARE(rows(analyzer->phraseTable()), 5);
        QCOMPARE(analyzer->phraseTable()->model()->headerData(0, Qt::Horizontal).toString(), QString("Phrases"));
        analyzer->analyzeWordsButton()->click();
        QCOMPARE(rows(analyzer->wordTable()), 0); // "said" excluded, "the", "old", "man" too short
        // With a minimum of 3, "the", "old" and "man" pass and "said" stays excluded: three rows.
        analyzer->wordMinimum()->setValue(3);
        QCOMPARE(projectSettings::instance()->frequencyAnalyzer().wordMin, 3);
        analyzer->analyzeWordsButton()->click();
        QCOMPARE(rows(analyzer->wordTable()), 3);
        QCOMPARE(analyzer->wordTable()->model()->headerData(0, Qt::Horizontal).toString(), QString("Word"));
    }

    // The Editor page shows the revisions of the one text selected in its
    // tree; a restore there first has every editor write back.
    void revisionsFollowTheTree()
    {
        QVERIFY(mw->session()->loadProject(makeProject("rev", {{"A", "a text"}, {"B", "b text"}})));
        outlineItem *a = itemTitled("A");
        // One revision dated 100 seconds before now, holding older text.
        a->appendRevision(QDateTime::currentSecsSinceEpoch() - 100, "a before");
        revisionsPanel *panel = mw->editorTab()->revisions();
        QTreeView *tree = mw->editorTab()->treeRedacOutline();
        // No text is selected in the tree yet, so the panel starts disabled.
        QVERIFY(!panel->isEnabled());
        tree->setCurrentIndex(a->index());
        QVERIFY(panel->isEnabled());
        QCOMPARE(panel->list()->count(), 1);
        // Adding B to the selection makes two rows selected, and the panel disables.
        tree->selectionModel()->select(itemTitled("B")->index(),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(!panel->isEnabled());
        tree->setCurrentIndex(a->index());
        QVERIFY(panel->isEnabled());

        // Before a restore the session emits aboutToSave once, so the open editors write their
        // text back first.
        QSignalSpy writeBack(mw->session(), &projectSession::aboutToSave);
        panel->list()->setCurrentRow(0);
        panel->restoreButton()->click();
        QCOMPARE(writeBack.size(), 1);
        // The restore makes the revision's text current and keeps the replaced text as the newest
        // revision.
        QCOMPARE(a->text(), QString("a before"));
        QCOMPARE(a->revisions().last().text, QString("a text"));

        // Closing forgets the item.
        QVERIFY(mw->session()->closeProject());
        QCOMPARE(panel->list()->count(), 0);
        QVERIFY(!panel->isEnabled());
    }

    // "revisionsState" holds the panel's four options across runs.
    void revisionsStateStored()
    {
        // Closing the window writes the panel's options to "revisionsState"; the new window reads
        // them back.
        mw->editorTab()->revisions()->showSpacesAction()->setChecked(true);
        mw->close();
        QCOMPARE(QSettings().value("revisionsState").toList().size(), 4);
        delete mw;
        mw = new MainWindow;
        QVERIFY(mw->editorTab()->revisions()->showSpacesAction()->isChecked());
        // Show-modifications was never touched here, yet it returns checked.
        QVERIFY(mw->editorTab()->revisions()->showModificationsAction()->isChecked());
    }

    void searchOptionsMenu()
    {
        searchPanel *panel = mw->search();
        QStringList texts;
        // Separators are recorded as "|" so the menu's whole layout can be compared as one list.
        for (QAction *a : panel->optionsButton()->menu()->actions())
            texts << (a->isSeparator() ? QString("|") : a->text());
        QCOMPARE(texts, QStringList({"Search in:", "All", "Title", "Text", "Summary", "Notes", "POV", "Status",
                                     "Label", "|", "Options:", "Case sensitive", "|"}));
        // The first entry, "Search in:", is a disabled heading, not an option.
        QVERIFY(!panel->optionsButton()->menu()->actions().first()->isEnabled());
        // Triggering toggles the checkable action: case sensitivity was on and turns off, Notes
        // was off and turns on.
        panel->optionAction("CS")->trigger();
        QCOMPARE(panel->options().value("CS"), false);
        panel->optionAction("Notes")->trigger();
        QCOMPARE(panel->options().value("Notes"), true);
    }
};

QTEST_MAIN(tst_toolPanels)
#include "tst_toolPanels.moc"
