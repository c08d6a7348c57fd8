// The character and plot lists (grouped by importance, filtered, keeping the
// current entry), plot steps dragged out as outline items, and the editor
// of a step's meta cell.

#include "core/base/enums.h"
#include "core/models/Character.h"
#include "core/models/references.h"
#include "outlineViewFixture.h"
#include "core/settings/projectSettings.h"
#include "ui/views/characterTreeView.h"
#include "ui/views/plotDelegate.h"
#include "ui/views/plotTreeView.h"

#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

namespace {

// Its drag payload is protected.
struct openPlotTree : plotTreeView {
    using plotTreeView::mimeData;
};

// Each category becomes "name:", followed by one line per entry; an entry's children are added
// after " / ", as in "Plot 0 / Step 0 / Step 1 / Step 2".
QStringList shown(const QTreeWidget *tree)
{
    QStringList out;
    for (int c = 0; c < tree->topLevelItemCount(); ++c) {
        const QTreeWidgetItem *category = tree->topLevelItem(c);
        out << category->text(0) + ":";
        for (int i = 0; i < category->childCount(); ++i) {
            QString line = category->child(i)->text(0);
            for (int s = 0; s < category->child(i)->childCount(); ++s)
                line += " / " + category->child(i)->child(s)->text(0);
            out << line;
        }
    }
    return out;
}

} // namespace

// The project is rebuilt in init() and dropped in cleanup(), so each slot starts from fresh
// models.
class tst_storyLists : public QObject
{
    Q_OBJECT
    std::unique_ptr<outlineProject> p;

private slots:
    void init()
    {
        // Settings are reset before the project is built, so values left by an earlier test cannot
        // shape it.
        projectSettings::instance()->reset();
        p = std::make_unique<outlineProject>();
        // This gives three plots of three steps each; the loop below sets their importance values
        // to 2, 1 and 0.
        projectGenerator::fillPlots(&p->m, 3, 3);
        // Plot 0 main, plot 1 secondary, plot 2 minor.
        for (int row = 0; row < 3; ++row)
            p->m.mdlPlots->setData(p->m.mdlPlots->index(row, Plot::importance), QString::number(2 - row));
    }
    void cleanup() { p.reset(); }

    void charactersByImportance_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // The categories come in the order Main, Secondary, Minor, and each is followed by its
        // characters.
        QTest::newRow("all") << "" << QStringList{"Main:", "Person 2", "Secondary:", "Person 1", "Minor:", "Person 0"};
        // Categories stay, even empty.
        QTest::newRow("filtered, any case") << "SON 1" << QStringList{"Main:", "Secondary:", "Person 1", "Minor:"};
    }
    void charactersByImportance()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        characterTreeView list;
        list.setCharactersModel(p->m.mdlCharacter);
        // "SON 1" matches "Person 1" without regard to case.
        list.setFilter(filter);
        QCOMPARE(shown(&list), expected);
        // Category rows are headings: they cannot be selected and they are drawn in bold.
        QVERIFY(!(list.topLevelItem(0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(list.topLevelItem(0)->font(0).bold());
    }

    void currentCharacterSurvivesRebuilds()
    {
        characterTreeView list;
        list.setCharactersModel(p->m.mdlCharacter);
        list.setCurrentItem(list.getItemByID("1"));
        QCOMPARE(list.currentCharacterID(), QString("1"));
        // Made a main character: it moves to "Main" and stays current.
        characterModel::Character *c = p->m.mdlCharacter->getCharacterByID("1");
        p->m.mdlCharacter->setData(p->m.mdlCharacter->indexFromItem(c, Character::importance), "2");
        // After the change, Main lists Person 1 and then Person 2.
        QCOMPARE(shown(&list).mid(0, 3), (QStringList{"Main:", "Person 1", "Person 2"}));
        QCOMPARE(list.currentCharacterID(), QString("1"));
        // A new name is shown in place.
        p->m.mdlCharacter->setData(p->m.mdlCharacter->indexFromItem(c, Character::name), "Mira");
        QCOMPARE(list.currentItem()->text(0), QString("Mira"));
        // Added and removed characters are followed.
        p->m.mdlCharacter->addCharacter();
        // The new character takes ID "3", the next one after 0, 1 and 2.
        QVERIFY(list.getItemByID("3"));
        // removeCharacter() acts on the current entry, Person 1, and removes it from both the list
        // and the model.
        list.removeCharacter();
        QVERIFY(!list.getItemByID("1"));
        QVERIFY(!p->m.mdlCharacter->getCharacterByID("1"));
    }

    void plotsWithTheirSteps()
    {
        plotTreeView list;
        list.setPlotModel(p->m.mdlPlots);
        QCOMPARE(shown(&list), (QStringList{"Main:", "Plot 0", "Secondary:", "Plot 1", "Minor:", "Plot 2"}));
        list.setShowSubPlot(true);
        QCOMPARE(shown(&list).at(1), QString("Plot 0 / Step 0 / Step 1 / Step 2"));
        QTreeWidgetItem *plot = list.getItemByID("1");
        // Plot rows cannot be dragged, while their step rows can.
        QVERIFY(!(plot->flags() & Qt::ItemIsDragEnabled));
        QVERIFY(plot->child(0)->flags() & Qt::ItemIsDragEnabled);
        list.setCurrentItem(plot->child(1));
        // With a step selected, the current plot index is that of the step's plot.
        QCOMPARE(list.currentPlotIndex(), p->m.mdlPlots->getIndexFromID("1"));
        // A renamed step shows while steps are shown; a filter keeps the categories.
        const QModelIndex steps = p->m.mdlPlots->stepsIndex(p->m.mdlPlots->getIndexFromID("1"));
        p->m.mdlPlots->setData(p->m.mdlPlots->index(0, PlotStep::name, steps), "Climax");
        QCOMPARE(list.getItemByID("1")->child(0)->text(0), QString("Climax"));
        // After the rename, the current item is the plot row, not the step.
        QCOMPARE(list.currentItem()->text(0), QString("Plot 1"));
        list.setFilter("t 2");
        // Only "Plot 2" contains "t 2", and it keeps all its steps even though their names do not
        // match.
        QCOMPARE(shown(&list), (QStringList{"Main:", "Secondary:", "Minor:", "Plot 2 / Step 0 / Step 1 / Step 2"}));
    }

    void stepsDragAsNewTexts()
    {
        openPlotTree list;
        list.setPlotModel(p->m.mdlPlots);
        list.setShowSubPlot(true);
        QTreeWidgetItem *step = list.getItemByID("1")->child(2);
        // The payload is built from a step and its plot; only one text appears below, so the plot
        // row adds none.
        const QScopedPointer<QMimeData> data(list.mimeData({step, list.getItemByID("1")}));
        QCOMPARE(list.mimeTypes(), QStringList{"application/xml"});
        // Dropped on a folder of the outline: a new text, as a copy.
        QVERIFY(p->m.mdlOutline->dropMimeData(data.data(), Qt::CopyAction, -1, 0, p->notes->index()));
        QCOMPARE(p->notes->childCount(), 1);
        const outlineItem *text = p->notes->childItem(0);
        QCOMPARE(text->title(), QString("Step 2"));
        QCOMPARE(text->type(), QString("md"));
        // The summary is copied from step 2 of plot 1.
        QCOMPARE(text->data(Outline::summaryFull).toString(), QString("Summary 1.2"));
        QCOMPARE(text->data(Outline::notes).toString(), "**Plot:** " + references::plotReference("1"));
        QVERIFY(!text->ID().isEmpty());
        // The list keeps its steps.
        QCOMPARE(list.getItemByID("1")->childCount(), 3);
    }

    void stepMetaEditor()
    {
        plotDelegate delegate;
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), "old");
        QWidget parent;
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
        auto *edit = qobject_cast<QLineEdit *>(editor.get());
        QVERIFY(edit);
        delegate.setEditorData(edit, model.index(0, 0));
        QCOMPARE(edit->text(), QString("old"));
        // The menu of step patterns belongs to the line edit itself.
        QMenu *menu = edit->findChild<QMenu *>();
        QVERIFY(menu);
        QStringList titles;
        for (const QAction *a : menu->actions())
            titles << a->menu()->title();
        QCOMPARE(titles, (QStringList{"General", "Try / Fail", "Freytag's pyramid", "Three acts", "Hero's journey"}));
        // Index 3 is the "Three acts" submenu.
        QMenu *threeActs = menu->actions().at(3)->menu();
        QCOMPARE(threeActs->actions().size(), 11);
        // Its 11 entries include a separator at index 3.
        QVERIFY(threeActs->actions().at(3)->isSeparator());
        threeActs->actions().at(5)->trigger();
        // Triggering entry 5 puts its label into the edit, and setModelData() then writes that
        // label to the cell.
        delegate.setModelData(edit, &model, model.index(0, 0));
        QCOMPARE(model.data(model.index(0, 0)).toString(), QString("2. Reversal"));
        QVERIFY(delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 0)).width() >= 200);
    }
};

QTEST_MAIN(tst_storyLists)
#include "tst_storyLists.moc"
