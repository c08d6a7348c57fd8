/*
 * Tests plotModel, a QStandardItemModel subclass whose plot rows carry nested step rows and
 * character rows, both on its own and through the main window's plot panel. Each direct test
 * builds a fresh fixture, so a QAbstractItemModelTester watches every change and fails the test
 * when the model breaks Qt's model rules. Data-driven cases describe their steps as short strings
 * or value lists, which the test runs and then compares against IDs and names read back from the
 * model. Panel tests create a MainWindow, reach its session's plot model, select a plot by its ID,
 * act through the panel's widgets and check the model afterwards.
 */
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "ui/window/mainwindow.h"
#include "core/models/projectModels.h"
#include "ui/session/projectSession.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/plotModel.h"
#include "ui/pages/plotPanel.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

class tst_plotModel : public QObject
{
    Q_OBJECT

private:
    // The model is declared before the tester, so the model is built first and the tester is
    // destroyed first, while the model it watches still exists.
    struct fixture {
        plotModel model;
        QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    };

    // Reads the PlotStep::ID column of each row under the plot's steps index, in row order. A plot
    // with no steps gives an empty list.
    static QStringList stepIDs(const plotModel &m, const QModelIndex &plot)
    {
        QStringList l;
        const QModelIndex steps = m.stepsIndex(plot);
        for (int r = 0; r < m.rowCount(steps); ++r)
            l << m.index(r, PlotStep::ID, steps).data().toString();
        return l;
    }

private slots:
    // A new plot has eight columns. Its characters and steps columns show header texts, because
    // they are the parents of the nested rows. The summary column has no item at all.
    void newPlotRow()
    {
        fixture f;
        const QModelIndex p = f.model.addPlot();
        QCOMPARE(p, f.model.index(0, 0));
        QCOMPARE(f.model.columnCount(), 8);
        QCOMPARE(p.siblingAtColumn(Plot::name).data().toString(), QStringLiteral("New plot"));
        QCOMPARE(p.siblingAtColumn(Plot::ID).data().toString(), QStringLiteral("0"));
        QCOMPARE(p.siblingAtColumn(Plot::importance).data().toString(), QStringLiteral("0"));
        QCOMPARE(p.siblingAtColumn(Plot::characters).data().toString(), QStringLiteral("Characters"));
        QCOMPARE(p.siblingAtColumn(Plot::steps).data().toString(), QStringLiteral("Resolution steps"));
        QCOMPARE(p.siblingAtColumn(Plot::description).data().toString(), QString());
        QVERIFY(!f.model.item(0, Plot::summary));
        QCOMPARE(f.model.getPlotImportanceByRow(0), QStringLiteral("0"));
        // Row 5 does not exist, yet the importance still comes back as "0" rather than an empty
        // string.
        QCOMPARE(f.model.getPlotImportanceByRow(5), QStringLiteral("0"));
    }

    // Worked case "removed step ID reused": three steps get IDs 0, 1 and 2. Removing row 1 frees
    // ID 1, and the next step takes ID 1 but is appended as row 2, so the rows read 0, 2, 1. Plot
    // IDs behave the same way, while step IDs start again at 0 in every plot.
    void idReuse_data()
    {
        // "p" adds a plot, "r<row>" removes a plot row, "s<plot row>" adds a
        // step to that plot, "d<plot row>:<step row>" removes a step.
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("plotIDs");
        QTest::addColumn<QStringList>("stepsOfLast");
        QTest::newRow("first plot and step") << QStringList{"p", "s0"} << QStringList{"0"} << QStringList{"0"};
        QTest::newRow("steps numbered per plot")
            << QStringList{"p", "s0", "s0", "p", "s1"} << QStringList{"0", "1"} << QStringList{"0"};
        QTest::newRow("removed plot ID reused") << QStringList{"p", "p", "p", "r0", "p"} << QStringList{"1", "2", "0"}
                                                << QStringList{};
        QTest::newRow("removed step ID reused")
            << QStringList{"p", "s0", "s0", "s0", "d0:1", "s0"} << QStringList{"0"} << QStringList{"0", "2", "1"};
    }
    // Ops run in order against a single fixture. Afterwards the plot IDs are read by row, and only
    // the last plot's steps are compared.
    void idReuse()
    {
        QFETCH(QStringList, ops);
        QFETCH(QStringList, plotIDs);
        QFETCH(QStringList, stepsOfLast);
        fixture f;
        for (const QString &op : ops) {
            if (op == "p")
                f.model.addPlot();
            else if (op[0] == 'r')
                f.model.removePlot(f.model.index(op.mid(1).toInt(), Plot::result));
            else if (op[0] == 's')
                QVERIFY(f.model.addSubPlot(f.model.index(op.mid(1).toInt(), 0)).isValid());
            else if (op[0] == 'd') {
                const QStringList p = op.mid(1).split(':');
                // removeSubPlots takes the steps parent index and a list of step rows inside it.
                f.model.removeSubPlots(f.model.stepsIndex(f.model.index(p[0].toInt(), 0)), {p[1].toInt()});
            }
        }
        QStringList ids;
        for (int r = 0; r < f.model.rowCount(); ++r)
            ids << f.model.index(r, Plot::ID).data().toString();
        QCOMPARE(ids, plotIDs);
        QCOMPARE(stepIDs(f.model, f.model.index(f.model.rowCount() - 1, 0)), stepsOfLast);
    }

    // A numeric ID is compared as a number, so 7 finds the stored "07". A text ID must match the
    // stored text exactly, so "7" does not find it.
    void lookupByID_data()
    {
        QTest::addColumn<QVariant>("ID");
        QTest::addColumn<QString>("name"); // null: none
        QTest::newRow("number") << QVariant(2) << QStringLiteral("Third");
        QTest::newRow("text") << QVariant(QStringLiteral("2")) << QStringLiteral("Third");
        QTest::newRow("number finds padded ID") << QVariant(7) << QStringLiteral("Padded");
        QTest::newRow("text must match exactly") << QVariant(QStringLiteral("7")) << QString();
        QTest::newRow("missing") << QVariant(QStringLiteral("5")) << QString();
        QTest::newRow("null") << QVariant() << QString();
    }
    void lookupByID()
    {
        QFETCH(QVariant, ID);
        QFETCH(QString, name);
        fixture f;
        // addPlot assigns IDs 0 to 3 in order, and setData on the plot index writes the name into
        // column 0.
        for (const char *n : {"First", "Second", "Third", "Padded"}) {
            const QModelIndex p = f.model.addPlot();
            f.model.setData(p, QString::fromLatin1(n));
        }
        // The ID cell is overwritten directly, so row 3 holds "07" instead of "3".
        f.model.setData(f.model.index(3, Plot::ID), "07");
        QCOMPARE(f.model.getPlotNameByID(ID), name);
        // A failed lookup must return a null QString, not just an empty one, and every lookup must
        // agree on whether the ID exists.
        QCOMPARE(f.model.getPlotNameByID(ID).isNull(), name.isNull());
        QCOMPARE(f.model.getIndexFromID(ID).isValid(), !name.isNull());
        QCOMPARE(f.model.getSubPlotsByID(ID).has_value(), !name.isNull());
    }

    // Worked case for getPlotsByImportance: plot 0 has importance "2", plot 1 has the unreadable
    // "x", and plot 2 keeps "0". The result is {{"0"}, {}, {"1","2"}}, which lists importance 2,
    // then 1, then 0, with "x" counted as 0.
    void subPlotsAndImportance()
    {
        fixture f;
        const QModelIndex a = f.model.addPlot();
        const QModelIndex b = f.model.addPlot();
        f.model.addPlot();
        f.model.setData(a.siblingAtColumn(Plot::importance), "2");
        f.model.setData(b.siblingAtColumn(Plot::importance), "x");
        const QModelIndex s0 = f.model.addSubPlot(a);
        const QModelIndex s1 = f.model.addSubPlot(a);
        f.model.setData(s0.siblingAtColumn(PlotStep::summary), "It starts");
        // Setting data on the step's column-0 index renames it. The summary of this step stays
        // empty.
        f.model.setData(s1, "Climax");
        // A step row without an ID cell is left out.
        f.model.itemFromIndex(f.model.stepsIndex(a))->appendRow(new QStandardItem("loose"));
        const auto steps = f.model.getSubPlotsByID("0");
        QVERIFY(steps.has_value());
        QCOMPARE(steps->size(), 2);
        QCOMPARE(steps->at(0).ID, QStringLiteral("0"));
        QCOMPARE(steps->at(0).name, QStringLiteral("New step"));
        QCOMPARE(steps->at(0).summary, QStringLiteral("It starts"));
        QCOMPARE(steps->at(1).name, QStringLiteral("Climax"));
        QCOMPARE(steps->at(1).summary, QString());
        QCOMPARE(f.model.getPlotsByImportance(),
                 (QList<QStringList>{{"0"}, {}, {"1", "2"}}));
    }

    // A number and its text form count as one entry, entries keep the order in which they were
    // first added, and a null QVariant adds nothing.
    void duplicateCharacters_data()
    {
        QTest::addColumn<QVariantList>("added");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("same text twice") << QVariantList{"3", "3"} << QStringList{"3"};
        QTest::newRow("number then text") << QVariantList{3, "3"} << QStringList{"3"};
        QTest::newRow("order kept") << QVariantList{"4", "1", "4", "0"} << QStringList{"4", "1", "0"};
        QTest::newRow("null ignored") << QVariantList{QVariant(), "2"} << QStringList{"2"};
    }
    void duplicateCharacters()
    {
        QFETCH(QVariantList, added);
        QFETCH(QStringList, entries);
        fixture f;
        const QModelIndex p = f.model.addPlot();
        // A plot read without its characters cell gets one on first use.
        f.model.setItem(0, Plot::characters, nullptr);
        for (const QVariant &id : added)
            f.model.addPlotPerso(p, id);
        QCOMPARE(f.model.plotCharacterIDs(p), entries);
    }

    // removePlotPerso returns true only for a row under charactersIndex. Removing a character
    // leaves the plot's step rows as they were.
    void removePlotPerso()
    {
        fixture f;
        const QModelIndex p = f.model.addPlot();
        f.model.addPlotPerso(p, "1");
        f.model.addPlotPerso(p, "2");
        const QModelIndex step = f.model.addSubPlot(p);
        QVERIFY(!f.model.removePlotPerso(step)); // a step is no character entry
        QVERIFY(!f.model.removePlotPerso(p));
        QVERIFY(f.model.removePlotPerso(f.model.index(0, 0, f.model.charactersIndex(p))));
        QCOMPARE(f.model.plotCharacterIDs(p), QStringList{"2"});
        QCOMPARE(f.model.rowCount(f.model.stepsIndex(p)), 1);
    }

    // Nested rows, whether steps or characters, get a fixed set of flags. Plot rows keep the base
    // QStandardItemModel flags. Only the step meta column is styled: right-aligned and gray.
    void presentation()
    {
        fixture f;
        const QModelIndex p = f.model.addPlot();
        f.model.addPlotPerso(p, "0");
        const QModelIndex step = f.model.addSubPlot(p);
        const QModelIndex meta = step.siblingAtColumn(PlotStep::meta);
        QCOMPARE(meta.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(meta.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
        QVERIFY(!step.data(Qt::ForegroundRole).isValid());
        QVERIFY(!p.siblingAtColumn(Plot::importance).data(Qt::ForegroundRole).isValid());
        const Qt::ItemFlags nested = Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
        QCOMPARE(f.model.flags(meta), nested);
        QCOMPARE(f.model.flags(f.model.index(0, 0, f.model.charactersIndex(p))), nested);
        QCOMPARE(f.model.flags(p), f.model.QStandardItemModel::flags(p));
        QCOMPARE(f.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(f.model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Meta"));
        // Column 1 and vertical headers have no text, so a header is given only for columns 0 and
        // 2.
        QCOMPARE(f.model.headerData(1, Qt::Horizontal).toString(), QString());
        QCOMPARE(f.model.headerData(0, Qt::Vertical).toString(), QString());
    }

    // The panel operations, through the main window's widgets.

    void stepInsertion_data()
    {
        // The new step is inserted after the highest selected row, or at the end when nothing is
        // selected. Example: with 3 steps and rows 0 and 1 selected, it lands at row 2.
        QTest::addColumn<int>("existing");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("newRow");
        QTest::newRow("after row 0") << 2 << QList<int>{0} << 1;
        QTest::newRow("nothing selected goes last") << 2 << QList<int>{} << 2;
        QTest::newRow("after the last selected") << 3 << QList<int>{0, 1} << 2;
        QTest::newRow("after the last row") << 2 << QList<int>{1} << 2;
        QTest::newRow("first step") << 0 << QList<int>{} << 0;
    }
    // Two plots are created, and only the second gets steps. This lets the last check show that
    // the first plot is untouched.
    void stepInsertion()
    {
        QFETCH(int, existing);
        QFETCH(QList<int>, selected);
        QFETCH(int, newRow);
        MainWindow mw;
        // The tester watches the session's model, so insertions made through the panel are checked
        // as well.
        QAbstractItemModelTester tester(mw.session()->models().mdlPlots, QAbstractItemModelTester::FailureReportingMode::QtTest);
        mw.session()->models().mdlPlots->addPlot();
        const QModelIndex plot = mw.session()->models().mdlPlots->addPlot();
        for (int i = 0; i < existing; ++i)
            mw.session()->models().mdlPlots->addSubPlot(plot);
        // Selecting the plot by its ID roots the step list at that plot's steps index, which the
        // next comparison confirms.
        QVERIFY(mw.plots()->selectPlot(plot.siblingAtColumn(Plot::ID).data().toString()));
        const QModelIndex steps = mw.session()->models().mdlPlots->stepsIndex(plot);
        QCOMPARE(mw.plots()->lstSubPlots()->rootIndex(), steps);
        for (int r : selected)
            mw.plots()->lstSubPlots()->selectionModel()->select(mw.session()->models().mdlPlots->index(r, 0, steps),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
        mw.plots()->addSubPlot();
        QCOMPARE(mw.session()->models().mdlPlots->rowCount(steps), existing + 1);
        const QModelIndex added = mw.session()->models().mdlPlots->index(newRow, 0, steps);
        QCOMPARE(added.data().toString(), QStringLiteral("New step"));
        // Existing steps hold IDs 0 to existing-1, so the new step's ID equals the old step count.
        QCOMPARE(added.siblingAtColumn(PlotStep::ID).data().toString(), QString::number(existing));
        QCOMPARE(mw.plots()->lstSubPlots()->currentIndex(), added);
        // The other plot is untouched.
        QCOMPARE(mw.session()->models().mdlPlots->rowCount(mw.session()->models().mdlPlots->stepsIndex(mw.session()->models().mdlPlots->index(0, 0))), 0);
    }

    // A plot exists but none is selected in the panel, so all four panel actions must leave it
    // with no steps and no characters.
    void panelWithoutPlot()
    {
        MainWindow mw;
        mw.session()->models().mdlPlots->addPlot();
        mw.plots()->addSubPlot();
        mw.plots()->addPlotPerso("0");
        mw.plots()->removeSubPlot();
        mw.plots()->removePlotPerso();
        QCOMPARE(mw.session()->models().mdlPlots->rowCount(mw.session()->models().mdlPlots->stepsIndex(mw.session()->models().mdlPlots->index(0, 0))), 0);
        QCOMPARE(mw.session()->models().mdlPlots->plotCharacterIDs(mw.session()->models().mdlPlots->index(0, 0)), QStringList());
    }

    // Rows are selected as 3 and then 1. Both are removed whatever the selection order, leaving
    // the steps with IDs 0 and 2.
    void removeSelectedSteps()
    {
        MainWindow mw;
        QAbstractItemModelTester tester(mw.session()->models().mdlPlots, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QModelIndex plot = mw.session()->models().mdlPlots->addPlot();
        for (int i = 0; i < 4; ++i)
            mw.session()->models().mdlPlots->addSubPlot(plot);
        QVERIFY(mw.plots()->selectPlot(plot.siblingAtColumn(Plot::ID).data().toString()));
        const QModelIndex steps = mw.session()->models().mdlPlots->stepsIndex(plot);
        for (int r : {3, 1})
            mw.plots()->lstSubPlots()->selectionModel()->select(mw.session()->models().mdlPlots->index(r, 0, steps),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
        mw.plots()->removeSubPlot();
        QCOMPARE(stepIDs(*mw.session()->models().mdlPlots, plot), (QStringList{"0", "2"}));
    }

    // Characters 0, 1 and 2 get importance "2", the default, and "7". Only character 0 is named
    // "Hero", and character 1 is named "Sidekick".
    void characterMenu()
    {
        MainWindow mw;
        characterModel *chars = mw.session()->models().mdlCharacter;
        for (int i = 0; i < 3; ++i)
            chars->addCharacter();
        chars->setData(chars->index(0, Character::name), "Hero");
        chars->setData(chars->index(0, Character::importance), "2");
        chars->setData(chars->index(1, Character::name), "Sidekick");
        chars->setData(chars->index(2, Character::importance), "7");

        // The menu and its submenus are read again on each call, so later checks see the current
        // actions rather than a list taken earlier.
        auto submenus = [&] {
            QMenu *menu = mw.plots()->btnAddPlotPerso()->menu();
            QList<QMenu *> l;
            for (QAction *a : menu->actions())
                l << a->menu();
            return l;
        };
        QList<QMenu *> subs = submenus();
        // The menu groups characters under Main, Secondary and Minor. Hero's importance of "2"
        // places it in Main, and Secondary ends up empty and disabled.
        QCOMPARE(subs.size(), 3);
        QCOMPARE(subs[0]->title(), QStringLiteral("Main"));
        QCOMPARE(subs[1]->title(), QStringLiteral("Secondary"));
        QCOMPARE(subs[2]->title(), QStringLiteral("Minor"));
        QCOMPARE(subs[0]->actions().size(), 1);
        QCOMPARE(subs[0]->actions()[0]->text(), QStringLiteral("Hero"));
        // The action's icon is painted in the character's own color.
        QCOMPARE(iconColor(subs[0]->actions()[0]->icon()).name(), chars->character(0)->color().name());
        QVERIFY(!subs[1]->isEnabled());
        QCOMPARE(subs[2]->actions().size(), 2); // "0" and unreadable "7"
        QVERIFY(subs[2]->isEnabled());

        // A new character shows up at once.
        chars->addCharacter();
        // The fourth character, which has the default importance, appears under Minor.
        QCOMPARE(submenus()[2]->actions().size(), 3);

        // Triggering adds to the current plot, once.
        const QModelIndex plot = mw.session()->models().mdlPlots->addPlot();
        QVERIFY(mw.plots()->selectPlot(plot.siblingAtColumn(Plot::ID).data().toString()));
        QAction *hero = submenus()[0]->actions()[0];
        // Triggering twice checks that adding a character already listed in the plot adds no
        // second entry.
        hero->trigger();
        hero->trigger();
        QCOMPARE(mw.session()->models().mdlPlots->plotCharacterIDs(plot), QStringList{"0"});
        // After the add, the panel's character list is rooted at this plot's characters index.
        QCOMPARE(mw.plots()->lstPlotPerso()->rootIndex(), mw.session()->models().mdlPlots->charactersIndex(plot));

        // removePlotPerso in the panel acts on the current index of lstPlotPerso, so that index is
        // set first.
        mw.plots()->lstPlotPerso()->setCurrentIndex(mw.session()->models().mdlPlots->index(0, 0, mw.session()->models().mdlPlots->charactersIndex(plot)));
        mw.plots()->removePlotPerso();
        QCOMPARE(mw.session()->models().mdlPlots->plotCharacterIDs(plot), QStringList());
    }
};

QTEST_MAIN(tst_plotModel)
#include "tst_plotModel.moc"
