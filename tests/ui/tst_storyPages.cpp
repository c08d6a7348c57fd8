// The story pages of the window on copies of the demo project: the guided
// "Next" steps, the summary word counts, the add and remove buttons after
// several projects were opened, the plot panel's step summary, plot
// characters by name, the side toolbar's stored state, the simple mode, the
// cheat sheet and the about box.

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "ui/window/mainwindow.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/worldModel.h"
#include "outlineFixtures.h"
#include "ui/session/projectSession.h"
#include "ui/window/aboutDialog.h"
#include "ui/pages/characterPanel.h"
#include "ui/panels/cheatSheet.h"
#include "ui/panels/collapsibleDockWidgets.h"
#include "ui/base/dialogs.h"
#include "ui/pages/editorPage.h"
#include "ui/widgets/helpLabel.h"
#include "ui/pages/outlinePage.h"
#include "ui/pages/plotPanel.h"
#include "ui/pages/summaryPage.h"
#include "ui/session/projectHistory.h"
#include "ui/views/MDEditCompleter.h"
#include "ui/views/basicItemView.h"
#include "ui/views/characterTreeView.h"
#include "ui/views/cmbOutlineCharacterChoser.h"
#include "ui/views/lineEditView.h"
#include "ui/panels/metadataView.h"
#include "ui/views/outlineView.h"
#include "ui/views/textEditView.h"
#include "ui/views/treeView.h"
#include "ui/views/outlineCharacterDelegate.h"
#include "ui/views/plotTreeView.h"
#include "ui/views/propertiesView.h"
#include "ui/pages/worldPanel.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QPainter>
#include <QtTest>

// Each test starts from a new window with a new copy of the demo project, made in init, and
// cleanup closes the project and deletes the window.
class tst_storyPages : public QObject
{
    Q_OBJECT
    QTemporaryDir store;
    // Holds the project copies; store holds the redirected settings.
    QTemporaryDir dir;
    // Owned by the test; sideToolbarStateRoundTrip deletes and rebuilds it during the test.
    MainWindow *mw = nullptr;

    // Valid only while a project is loaded in the session.
    const projectModels &models() const { return mw->session()->models(); }

    // Copies the demo project into the temporary directory and returns the copy's path, or an
    // empty string when the copy fails.
    QString copyDemo(const QString &name)
    {
        const QString project = dir.filePath(name);
        // QFile::copy does not overwrite an existing file, so a copy left from an earlier test is
        // removed first.
        QFile::remove(project);
        if (!QFile::copy(appPath("sample-projects/The Salt Archive.tvr"), project))
            return QString();
        // The copy is made readable and writable by its owner, so saving the project works even if
        // the source was read-only.
        QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
        return project;
    }

    // A QVERIFY failure here only returns from this helper; the caller goes on, and the failure is
    // still recorded for the test.
    void openWindow()
    {
        mw = new MainWindow;
        mw->show();
        QVERIFY(QTest::qWaitForWindowActive(mw));
    }

    // Counts rows at every depth below parent, not counting parent itself; two top entries with
    // three children each give 2 + 3 + 3 = 8.
    static int worldCount(const QAbstractItemModel *m, const QModelIndex &parent = QModelIndex())
    {
        int n = m->rowCount(parent);
        // Each row's subtree is counted through its column-0 index.
        for (int r = 0; r < m->rowCount(parent); ++r)
            n += worldCount(m, m->index(r, 0, parent));
        return n;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        // Every check dialog is answered Yes and every message Ok, so no dialog waits for a click
        // during a test.
        dialogs::setCheckHandler([](const dialogs::messageRequest &, const QString &) {
            return dialogs::checkAnswer{QMessageBox::Yes, false};
        });
        dialogs::setMessageHandler([](const dialogs::messageRequest &) { return QMessageBox::Ok; });
    }

    void init()
    {
        // Clearing the settings keeps state stored by one test, such as the toolbar's, from
        // reaching the next.
        QSettings().clear();
        openWindow();
        QVERIFY(mw->session()->loadProject(copyDemo("salt.tvr")));
    }

    void cleanup()
    {
        // mw can be null when sideToolbarStateRoundTrip failed after deleting the window and
        // before opening a new one.
        if (!mw)
            return;
        mw->session()->closeProject();
        delete mw;
        mw = nullptr;
    }

    // Each "Next" button shows the page of the next step, and the
    // navigation list follows the tab.
    void nextButtonsLeadOn_data()
    {
        // button indexes the list built in nextButtonsLeadOn; page is checked only on the Summary
        // and Characters tabs, so the last row's -1 is never read.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("page");
        QTest::newRow("btnStepTwo") << 0 << int(MainWindow::TabSummary) << 1;
        QTest::newRow("btnStepThree") << 1 << int(MainWindow::TabPersos) << 0;
        QTest::newRow("btnStepFour") << 2 << int(MainWindow::TabSummary) << 2;
        QTest::newRow("btnStepFive") << 3 << int(MainWindow::TabPersos) << 1;
        QTest::newRow("btnStepSix") << 4 << int(MainWindow::TabSummary) << 3;
        QTest::newRow("btnStepSeven") << 5 << int(MainWindow::TabPersos) << 2;
        QTest::newRow("btnStepEight") << 6 << int(MainWindow::TabPlots) << -1;
    }
    void nextButtonsLeadOn()
    {
        QFETCH(int, button);
        QFETCH(int, tab);
        QFETCH(int, page);
        // The buttons follow the steps: the first two summary buttons, then characters and summary
        // in turn.
        const QList<QPushButton *> buttons{mw->summaryTab()->nextButton(0),        mw->summaryTab()->nextButton(1),
                                           mw->characters()->nextButtons().at(0), mw->summaryTab()->nextButton(2),
                                           mw->characters()->nextButtons().at(1), mw->summaryTab()->nextButton(3),
                                           mw->characters()->nextButtons().at(2)};
        // Start from elsewhere so that every move shows; the character
        // tabs need a character.
        QVERIFY(mw->characters()->selectCharacter(models().mdlCharacter->list().first()->ID()));
        // Each start differs from every target: the Editor tab, summary page 0 and character tab
        // 3, so btnStepTwo's expected summary page 1 can only come from the click.
        mw->tabMain()->setCurrentIndex(MainWindow::TabRedac);
        mw->summaryTab()->cmbSummary()->setCurrentIndex(0);
        mw->characters()->tabPersos()->setCurrentIndex(3);
        buttons.at(button)->click();
        QCOMPARE(mw->tabMain()->currentIndex(), tab);
        // The navigation list's row follows the tab index.
        QCOMPARE(mw->lstTabs()->currentRow(), tab);
        if (tab == MainWindow::TabSummary) {
            QCOMPARE(mw->summaryTab()->stack()->currentIndex(), page);
            QCOMPARE(mw->summaryTab()->cmbSummary()->currentIndex(), page);
            // The shown page's own Next button is visible, so the guide can go on from it.
            QVERIFY(mw->summaryTab()->nextButton(page)->isVisible());
        } else if (tab == MainWindow::TabPersos) {
            QCOMPARE(mw->characters()->tabPersos()->currentIndex(), page);
        }
    }

    // The step that asks to describe a character makes the first one when
    // there is none, so the page takes typing; Undo takes it back.
    void nextMakesTheFirstCharacter()
    {
        characterModel *characters = models().mdlCharacter;
        // Characters are removed one at a time by the ID of the current first, until the list is
        // empty.
        while (!characters->list().isEmpty())
            characters->removeCharacter(characters->list().first()->ID());
        // Queued events run before the history is cleared, so the single undo at the end can only
        // take back what the Next clicks did.
        QTest::qWait(0);
        mw->session()->history()->clear();
        mw->summaryTab()->nextButton(0)->click(); // one sentence, then the characters
        // The second summary step leads to the Characters tab, which must then hold one new
        // character, already selected.
        mw->summaryTab()->nextButton(1)->click();
        QCOMPARE(mw->tabMain()->currentIndex(), int(MainWindow::TabPersos));
        QCOMPARE(characters->list().size(), 1);
        QCOMPARE(mw->characters()->currentCharacterID(), characters->list().first()->ID());
        QTest::qWait(0);
        // One undo removes the character the Next step made.
        mw->session()->history()->undo();
        QCOMPARE(characters->list().size(), 0);
    }

    void summaryWordCounts_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("words");
        QTest::addColumn<QString>("shown");
        // The pages differ in what they show: an estimate of pages appears at 260 and 249 words on
        // pages 2 and 3, but not at 40 words on page 1 nor at 24 or 0 words on page 3.
        QTest::newRow("one sentence, 260") << 0 << 260 << "Words: 260";
        QTest::newRow("one paragraph, 40") << 1 << 40 << "Words: 40";
        QTest::newRow("one page, 260") << 2 << 260 << "Words: 260 (~1.0 pages)";
        QTest::newRow("full, 249") << 3 << 249 << "Words: 249 (~0.9 pages)";
        QTest::newRow("full, 24") << 3 << 24 << "Words: 24";
        QTest::newRow("full, 0") << 3 << 0 << "Words: 0";
    }
    void summaryWordCounts()
    {
        QFETCH(int, page);
        QFETCH(int, words);
        QFETCH(QString, shown);
        MDEditCompleter *editor = mw->summaryTab()->countedEditor(page);
        // fixtures::words gives a text of the given number of words, so the label's count is known
        // in advance.
        editor->setPlainText(fixtures::words(words));
        QCOMPARE(mw->summaryTab()->wordCountLabel(page)->text(), shown);
        // What is typed reaches the summaries row.
        QTRY_COMPARE(models().mdlFlatData->index(1, page + 1).data().toString(), fixtures::words(words));
    }

    // After opening three projects in turn, every add and remove button
    // changes its list by exactly one (no connection is left twice).
    void buttonsActOnceAfterReopening()
    {
        // Two more projects are loaded after init's, three in all.
        for (const QString &name : {"second.tvr", "third.tvr"}) {
            mw->session()->closeProject();
            QVERIFY(mw->session()->loadProject(copyDemo(name)));
        }
        characterPanel *characters = mw->characters();
        const int persons = models().mdlCharacter->count();
        characters->btnAddPerso()->click();
        // Each click changes the count by exactly one; a button connected twice would add or
        // remove two.
        QCOMPARE(models().mdlCharacter->count(), persons + 1);
        characters->btnRmPerso()->click();
        QCOMPARE(models().mdlCharacter->count(), persons);

        plotPanel *plots = mw->plots();
        mw->tabMain()->setCurrentIndex(MainWindow::TabPlots);
        // The plot tab is shown and its inner tab 1 selected before the buttons are clicked.
        plots->tabPlot()->setCurrentIndex(1);
        const int plotCount = models().mdlPlots->rowCount();
        plots->btnAddPlot()->click();
        QCOMPARE(models().mdlPlots->rowCount(), plotCount + 1);
        // The new plot is the current one, so its steps are the ones the step buttons act on.
        const QModelIndex steps = models().mdlPlots->stepsIndex(plots->currentPlotIndex());
        const int stepCount = models().mdlPlots->rowCount(steps);
        // Two steps are added, so after one removal the count is one above the start.
        plots->btnAddSubPlot()->click();
        plots->btnAddSubPlot()->click();
        QCOMPARE(models().mdlPlots->rowCount(models().mdlPlots->stepsIndex(plots->currentPlotIndex())),
                 stepCount + 2);
        // The first step is selected with ClearAndSelect and Rows, so the removal acts on one
        // known step.
        plots->lstSubPlots()->selectionModel()->select(
            models().mdlPlots->index(0, 0, models().mdlPlots->stepsIndex(plots->currentPlotIndex())),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QVERIFY(!plots->lstSubPlots()->selectionModel()->selectedIndexes().isEmpty());
        // The step list must show the steps of the current plot, or the removal would act
        // elsewhere.
        QCOMPARE(plots->lstSubPlots()->rootIndex(), models().mdlPlots->stepsIndex(plots->currentPlotIndex()));
        plots->btnRmSubPlot()->click();
        QCOMPARE(models().mdlPlots->rowCount(models().mdlPlots->stepsIndex(plots->currentPlotIndex())),
                 stepCount + 1);
        // This removes the plot added above, bringing the count back to the start.
        plots->btnRmPlot()->click();
        QCOMPARE(models().mdlPlots->rowCount(), plotCount);

        worldPanel *world = mw->world();
        // worldCount counts every depth, so a new entry counts wherever it is placed.
        const int entries = worldCount(models().mdlWorld);
        // Nothing is selected before the world add.
        world->treeWorld()->clearSelection();
        world->btnAddWorld()->click();
        QCOMPARE(worldCount(models().mdlWorld), entries + 1);
        world->btnRmWorld()->click();
        QCOMPARE(worldCount(models().mdlWorld), entries);
    }

    // Selecting an entry of the Characters, Plots or World page shows its
    // values in every field, and typing adds to that entry only.
    void entryFieldsShowTheirEntry_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("column");
        QTest::newRow("character name") << "characters" << int(Character::name);
        QTest::newRow("character motivation") << "characters" << int(Character::motivation);
        QTest::newRow("character notes") << "characters" << int(Character::notes);
        QTest::newRow("plot name") << "plots" << int(Plot::name);
        QTest::newRow("plot description") << "plots" << int(Plot::description);
        QTest::newRow("world name") << "world" << int(World::name);
        QTest::newRow("world description") << "world" << int(World::description);
    }
    // Row 1 is used throughout, and row 0 of the same column is checked at the end to be
    // unchanged.
    void entryFieldsShowTheirEntry()
    {
        QFETCH(QString, page);
        QFETCH(int, column);
        QAbstractItemModel *model = nullptr;
        QWidget *field = nullptr;
        // The second entry, so that a field left on the first would show.
        QModelIndex entry;
        if (page == "characters") {
            model = models().mdlCharacter;
            entry = model->index(1, column);
            mw->tabMain()->setCurrentIndex(MainWindow::TabPersos);
            QVERIFY(mw->characters()->selectCharacter(model->index(1, Character::ID).data().toString()));
            // A character's name is edited in a line edit, its other columns in the editor for
            // that column; notes sit on character tab 2, the rest on tab 0.
            field = column == Character::name ? static_cast<QWidget *>(mw->characters()->txtName())
                                              : mw->characters()->editor(column);
            mw->characters()->tabPersos()->setCurrentIndex(column == Character::notes ? 2 : 0);
        } else if (page == "plots") {
            model = models().mdlPlots;
            entry = model->index(1, column);
            mw->tabMain()->setCurrentIndex(MainWindow::TabPlots);
            QVERIFY(mw->plots()->selectPlot(model->index(1, Plot::ID).data().toString()));
            // Plot name and description each have their own field, both on plot tab 0.
            field = column == Plot::name ? static_cast<QWidget *>(mw->plots()->txtName())
                                         : mw->plots()->txtDescription();
            mw->plots()->tabPlot()->setCurrentIndex(0);
        } else {
            model = models().mdlWorld;
            entry = model->index(1, column);
            // The world row gets a value if the demo leaves this column empty, so the later check
            // that a value is shown has one to compare.
            if (entry.data().toString().isEmpty())
                model->setData(entry, "Salt flats to the east");
            mw->tabMain()->setCurrentIndex(MainWindow::TabWorld);
            // The tree selects by the entry's column-0 index.
            mw->world()->treeWorld()->setCurrentIndex(entry.siblingAtColumn(0));
            field = column == World::name ? static_cast<QWidget *>(mw->world()->txtName())
                                          : mw->world()->editors().first();
        }
        QVERIFY(entry.isValid());
        const QString value = entry.data().toString();
        QVERIFY2(!value.isEmpty(), "the demo fills this field");
        const QString first = entry.sibling(0, column).data().toString();
        // A field is either a QLineEdit or a textEditView; anything else would make the cast null.
        auto shown = [field] {
            if (auto *line = qobject_cast<QLineEdit *>(field))
                return line->text();
            return qobject_cast<textEditView *>(field)->plainText();
        };
        QVERIFY(field->isEnabled());
        QCOMPARE(shown(), value);

        field->setFocus();
        // The cursor goes to the end so " X" is appended, not inserted.
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->end(false);
        else
            qobject_cast<textEditView *>(field)->moveCursor(QTextCursor::End);
        QTest::keyClicks(field, " X");
        // A textEditView writes to the model only on submit; a line edit is not submitted here.
        if (auto *text = qobject_cast<textEditView *>(field))
            text->submit();
        // A value such as "Salt flats to the east" must become "Salt flats to the east X".
        QCOMPARE(entry.data().toString(), value + " X");
        QCOMPARE(entry.sibling(0, column).data().toString(), first);
    }

    // Moving the step summary to another plot lets go of the step first:
    // the step keeps its summary, and what was typed reaches it.
    void stepSummaryKeepsItsStep()
    {
        plotPanel *plots = mw->plots();
        plotModel *model = models().mdlPlots;
        QVERIFY(plots->selectPlot(model->index(0, Plot::ID).data().toString()));
        const QModelIndex steps = model->stepsIndex(plots->currentPlotIndex());
        QVERIFY(model->rowCount(steps) > 0);
        const QModelIndex step = model->index(0, PlotStep::summary, steps);
        // The step's name column makes it the current step, and its summary shows in the field.
        plots->changeCurrentSubPlot(step.siblingAtColumn(PlotStep::name));
        plots->txtSubPlotSummary()->setPlainText("Typed just now");
        // Adding a plot changes the current plot; the field must be empty afterwards, while plot
        // 0's first step keeps the text typed.
        plots->btnAddPlot()->click();
        QCOMPARE(plots->txtSubPlotSummary()->toPlainText(), QString());
        // The step is looked up again from plot row 0, as the add may have moved indexes.
        QCOMPARE(model->index(0, PlotStep::summary, model->stepsIndex(model->index(0, 0))).data().toString(),
                 QString("Typed just now"));
    }

    // The plot's characters show by name and in their colour, not as IDs.
    void plotCharactersByName()
    {
        plotPanel *plots = mw->plots();
        plotModel *model = models().mdlPlots;
        QVERIFY(plots->selectPlot(model->index(0, Plot::ID).data().toString()));
        QListView *list = plots->lstPlotPerso();
        QVERIFY(list->model()->rowCount(list->rootIndex()) > 0);
        // Each row of this list holds a character ID, which is looked up to get the expected
        // colour.
        const QModelIndex entry = list->model()->index(0, 0, list->rootIndex());
        const characterModel::Character *c = models().mdlCharacter->getCharacterByID(entry.data().toString());
        QVERIFY(c);
        QStyleOptionViewItem option;
        option.initFrom(list);
        // The delegate paints one row into a 200 by 24 white image with 16 by 16 icons.
        option.rect = QRect(0, 0, 200, 24);
        option.decorationSize = QSize(16, 16);
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        list->itemDelegate()->paint(&painter, option, entry);
        painter.end();
        bool hasColour = false;
        // Every pixel is scanned until one has exactly the character's colour.
        for (int x = 0; x < image.width() && !hasColour; ++x)
            for (int y = 0; y < image.height() && !hasColour; ++y)
                hasColour = image.pixelColor(x, y) == c->color();
        QVERIFY2(hasColour, qPrintable(c->color().name()));
        // Drawn as the character (its icon in its colour), which an ID
        // shown as a number never has.
        QVERIFY(qobject_cast<outlineCharacterDelegate *>(list->itemDelegate()));
    }

    // Removing a character clears the POVs naming it, and the next new
    // character is the POV of nothing.
    void removedCharacterDoesNotComeBack()
    {
        characterPanel *characters = mw->characters();
        const QString id = models().mdlCharacter->list().first()->ID();
        QVERIFY(characters->selectCharacter(id));
        characters->btnRmPerso()->click();
        characters->btnAddPerso()->click();
        const QString fresh = characters->currentCharacterID();
        // Counts, at every depth of the outline, the items whose POV is the new character's ID.
        std::function<int(const abstractItem *)> named = [&](const abstractItem *item) {
            int n = 0;
            for (const abstractItem *c : item->children())
                n += (c->data(Outline::POV).toString() == fresh ? 1 : 0) + named(c);
            return n;
        };
        // The new character must name no outline item as its POV.
        QCOMPARE(named(models().mdlOutline->rootItem), 0);
        for (int row = 0; row < models().mdlPlots->rowCount(); ++row)
            QVERIFY(!models().mdlPlots->plotCharacterIDs(models().mdlPlots->index(row, 0)).contains(fresh));
    }

    // The side toolbar's panels keep their state from one window to the
    // next; a translation that moved the "&" still finds its button.
    void sideToolbarStateRoundTrip()
    {
        collapsibleDockWidgets *bar = mw->sideToolbar();
        QAction *metadata = nullptr;
        // The metadata panel's button is found by its widget, not by its text.
        for (const auto &c : bar->customWidgets())
            if (c.widget == mw->editorTab()->redacMetadata())
                metadata = c.action;
        QVERIFY(metadata);
        // Hidden at first; shown, it stays shown in the next window.
        QVERIFY(!metadata->isChecked());
        // The panel is shown before the project is closed and the window goes.
        metadata->setChecked(true);
        mw->session()->closeProject();
        QVERIFY(mw->close());
        delete mw;
        mw = nullptr;

        // Each stored entry is a list whose second element is the button's label; the window must
        // have written one.
        const QVariantList stored = QSettings().value("toolbar").toList();
        QVERIFY(!stored.isEmpty());
        // As an older translation would have stored it.
        QVariantList moved;
        for (const QVariant &entry : stored) {
            QVariantList e = entry.toList();
            // Labels are compared with "&" removed, so "Metadata" matches whatever mnemonic it
            // had.
            if (e.at(1).toString().remove('&') == "Metadata")
                e[1] = "Meta&data";
            moved << QVariant(e);
        }
        // The window read next must find the button by its label despite the moved "&".
        QSettings().setValue("toolbar", moved);

        openWindow();
        QVERIFY(mw->session()->loadProject(copyDemo("salt.tvr")));
        mw->tabMain()->setCurrentIndex(MainWindow::TabRedac);
        // The stored state shows the panel again, and its button is checked.
        QVERIFY(mw->editorTab()->redacMetadata()->isVisible());
        for (const auto &c : mw->sideToolbar()->customWidgets())
            if (c.widget == mw->editorTab()->redacMetadata())
                QVERIFY(c.action->isChecked());
    }

    // Simple mode shows the editor: the Editor tab, its tree and editor
    // visible, the navigation dock and the POV hidden.
    void simpleModeShowsTheEditor()
    {
        mw->tabMain()->setCurrentIndex(MainWindow::TabInfos);
        // Simple mode from the Infos tab moves to the Editor tab.
        mw->action("actModeSimple")->trigger();
        QCOMPARE(mw->tabMain()->currentIndex(), int(MainWindow::TabRedac));
        QVERIFY(mw->editorTab()->isVisible());
        QVERIFY(mw->editorTab()->treeRedacOutline()->isVisible());
        QVERIFY(!mw->dckNavigation()->isVisible());
        // isVisibleTo checks the POV box against its panel, whether or not the panel is shown at
        // all.
        QVERIFY(!mw->editorTab()->redacMetadata()->properties()->cmbPOV()->isVisibleTo(mw->editorTab()->redacMetadata()));
        mw->action("actModeFiction")->trigger();
        QVERIFY(mw->dckNavigation()->isVisible());
        // Fiction mode brings the navigation dock and the POV box back.
        QVERIFY(mw->editorTab()->redacMetadata()->properties()->cmbPOV()->isVisibleTo(mw->editorTab()->redacMetadata()));
    }

    void cheatSheetFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("rows");
        QTest::newRow("empty filter builds no rows") << "" << false;
        QTest::newRow("nothing matches") << "zzqqxx" << false;
        // "@character" stands for three letters taken from index 1 of the first character's name,
        // so a name "Mira" gives "ira".
        QTest::newRow("part of a character's name") << "@character" << true;
    }
    void cheatSheetFilter()
    {
        QFETCH(QString, filter);
        QFETCH(bool, rows);
        const QString name = models().mdlCharacter->list().first()->name();
        if (filter == "@character")
            filter = name.mid(1, 3);
        // The sheet is shown and filled before the filter is set.
        mw->dckCheatSheet()->show();
        cheatSheet *sheet = mw->cheatSheetPanel();
        sheet->fillData();
        sheet->filter()->setText(filter);
        // Only whether any rows exist is compared, as the exact number depends on the demo.
        QCOMPARE(sheet->list()->count() > 0, rows);
        if (!rows)
            return;
        // The full name must match exactly one row, whose details then show the name.
        QList<QListWidgetItem *> found = sheet->list()->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        sheet->list()->setCurrentItem(found.first());
        sheet->showInfos();
        QVERIFY(sheet->view()->toPlainText().contains(name));
    }

    // Edits of names are read once after a burst; edits of the text typed
    // are not read at all; a hidden sheet reads nothing until it shows.
    void cheatSheetRefills()
    {
        mw->dckCheatSheet()->show();
        cheatSheet *sheet = mw->cheatSheetPanel();
        QTRY_VERIFY(sheet->isVisible());
        const int before = sheet->fillCount();
        characterModel *characters = models().mdlCharacter;
        // Five quick renames must start the refresh timer and cause only one fill.
        for (int i = 0; i < 5; ++i)
            characters->setData(characters->index(0, Character::name), QStringLiteral("Name %1").arg(i));
        QVERIFY(sheet->refreshTimer()->isActive());
        QTRY_COMPARE(sheet->fillCount(), before + 1);

        abstractItem *first = models().mdlOutline->rootItem->child(0);
        // Editing an outline text does not start the refresh timer.
        models().mdlOutline->setData(first->index(Outline::text), "Typed words");
        QVERIFY(!sheet->refreshTimer()->isActive());

        mw->dckCheatSheet()->hide();
        // A rename while the sheet is hidden does not refill it; the count must stay at before + 1
        // after the 600 ms wait.
        characters->setData(characters->index(0, Character::name), "Hidden edit");
        QTest::qWait(600);
        QCOMPARE(sheet->fillCount(), before + 1);
        mw->dckCheatSheet()->show();
        // Showing the sheet again refills it once, with the hidden rename.
        QTRY_COMPARE(sheet->fillCount(), before + 2);
        sheet->filter()->setText("Hidden ed");
        // The refilled sheet holds the new name, found by a partial filter.
        QCOMPARE(sheet->list()->findItems("Hidden edit", Qt::MatchExactly).size(), 1);
    }

    // Help > Show help texts shows the help of every page, and hides it again.
    void helpTextsFollowTheMenu()
    {
        // There must be labels to check, or the loops would pass on nothing.
        QVERIFY(!mw->helpLabels().isEmpty());
        mw->tabMain()->setCurrentIndex(MainWindow::TabPersos);
        QAction *help = mw->action("actShowHelp");
        help->setChecked(true);
        // Every page's labels are shown, not only those of the Characters tab on screen.
        for (helpLabel *label : mw->helpLabels())
            QVERIFY(!label->isHidden());
        help->setChecked(false);
        for (helpLabel *label : mw->helpLabels())
            QVERIFY(label->isHidden());
    }

    void aboutBoxNamesTheLibraries()
    {
        aboutDialog box(mw);
        const QString text = box.softwareLabel()->text();
        // The about box names each of these libraries.
        for (const QString &name : {QString("Qt"), QString("libxml2"), QString("libzip"), QString("md4c")})
            QVERIFY2(text.contains(name), qPrintable(text));
        // It also shows the Qt version the program runs on, as qVersion gives it.
        QVERIFY(text.contains(QString::fromLatin1(qVersion())));
    }

    // Selecting several rows of the outline table edits them all from the
    // item editor under it; the editor page's metadata follows its tree.
    void pagesFollowTheirViews()
    {
        outlinePage *outline = mw->outlineTab();
        mw->tabMain()->setCurrentIndex(MainWindow::TabOutline);
        QAbstractItemView *table = outline->treeOutlineOutline();
        // All rows are selected; the item editor under the table must then be enabled to edit them
        // together.
        table->selectAll();
        QVERIFY(outline->outlineItemEditor()->isEnabled());
        QVERIFY(outline->outlineItemEditor()->cmbPOV()->isEnabled());
        mw->tabMain()->setCurrentIndex(MainWindow::TabRedac);
        QAbstractItemView *tree = mw->editorTab()->treeRedacOutline();
        // The first outline item becomes current in the editor tree.
        tree->setCurrentIndex(models().mdlOutline->index(0, 0));
        metadataView *meta = mw->editorTab()->redacMetadata();
        QVERIFY(meta->txtNotes()->isEnabled());
        // The metadata panel follows the tree, showing that item's title.
        QCOMPARE(meta->properties()->txtTitle()->text(), models().mdlOutline->index(0, 0).data().toString());
    }
};

// QTEST_MAIN builds the application object the window needs, then runs the slots.
QTEST_MAIN(tst_storyPages)
#include "tst_storyPages.moc"
