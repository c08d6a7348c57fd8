// The storyline: the nested boxes of the outline and their columns, the
// circles of own and inherited ties (points of view and references in
// notes), the colours of the rows, which model changes rebuild the scene
// (and that a body edit does not), a hidden view catching up when shown, and
// a circle opening its own column's text.
//
// Fixture:
//   Folder A: A1, A2, A3
//   Folder B (POV: Person 0): B1, B2
// A1 has Person 0 as its own POV; Folder A's notes refer to Plot 0.
#include "core/base/enums.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/references.h"
#include "outlineFixtures.h"
#include "projectGenerator.h"
#include "ui/views/OutlineRect.h"
#include "ui/views/PlotLine.h"
#include "ui/views/RefCircle.h"
#include "ui/views/storylineView.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

namespace {

struct storyProject {
    QObject owner;
    projectModels m;
    outlineItem *a, *b, *a1, *a2, *a3, *b1, *b2;

    storyProject()
    {
        m.createEmpty(&owner);
        setCurrentModels(&m);
        projectGenerator::random rng(5);
        projectGenerator::fillLists(&m);
        projectGenerator::fillCharacters(&m, rng, 2); // Person 0 (minor), Person 1 (secondary)
        projectGenerator::fillPlots(&m, 2, 2);        // Plot 0, Plot 1
        outlineModel &o = *m.mdlOutline;
        a = fixtures::folder(o, "Folder A");
        a1 = fixtures::add(o, "A1", "md", a, "one");
        a2 = fixtures::add(o, "A2", "md", a, "two");
        a3 = fixtures::add(o, "A3", "md", a, "three");
        b = fixtures::folder(o, "Folder B");
        b1 = fixtures::add(o, "B1", "md", b, "four");
        b2 = fixtures::add(o, "B2", "md", b, "five");
        a1->setData(Outline::POV, "0");
        b->setData(Outline::POV, "0");
        a->setData(Outline::notes, "Where {P:0:Plot 0} starts.");
    }
    ~storyProject() { setCurrentModels(nullptr); }
};

// A shown storyline on the fixture, refreshed once.
struct storyBoard {
    storyProject p;
    storylineView view;
    storyBoard(bool characters = true)
    {
        view.resize(900, 300);
        view.actCharacters()->setChecked(characters);
        view.setModels(p.m.mdlOutline, p.m.mdlCharacter, p.m.mdlPlots);
        view.show();
        QTest::qWaitForWindowExposed(&view);
        view.refresh();
    }

    OutlineRect *box(const QString &title) const
    {
        for (QGraphicsItem *i : view.scene()->items()) {
            auto *r = dynamic_cast<OutlineRect *>(i);
            if (r && r->title() == title)
                return r;
        }
        return nullptr;
    }
    // The circles on the line of `reference`, by the text they open.
    QMap<QString, RefCircle *> circles(const QString &reference) const
    {
        QMap<QString, RefCircle *> out;
        for (QGraphicsItem *i : view.scene()->items()) {
            auto *line = dynamic_cast<PlotLine *>(i);
            if (!line || line->toolTip() != references::tooltip(reference))
                continue;
            for (QGraphicsItem *c : line->childItems()) {
                if (auto *circle = dynamic_cast<RefCircle *>(c))
                    out.insert(references::title(circle->reference()), circle);
            }
        }
        return out;
    }
    // The x of a text box in the outline box's coordinates.
    double column(const QString &title) const
    {
        const OutlineRect *r = box(title);
        return r->mapToItem(r->topLevelItem(), QPointF(0, 0)).x();
    }
};

const QString person0 = references::characterReference("0");
const QString person1 = references::characterReference("1");
const QString plot0 = references::plotReference("0");
const QString plot1 = references::plotReference("1");

enum class change { title, POV, notes, rowInserted, rowRemoved, rowMoved, plotRenamed, plotAdded, characterColor,
                    slider, menu, body, wordGoal };

} // namespace

Q_DECLARE_METATYPE(change)

class tst_storylineView : public QObject
{
    Q_OBJECT

private slots:
    void boxesAndColumns()
    {
        storyBoard s;
        QCOMPARE(s.box("Folder A")->rect().width(), 60.0);
        QCOMPARE(s.box("Folder B")->rect().width(), 40.0);
        QCOMPARE(s.box("Folder A")->pos(), QPointF(0, 0));
        QCOMPARE(s.box("Folder B")->pos(), QPointF(60, 0));
        // Five text columns of 20 pixels, one level lower inside their folders.
        const QStringList texts{"A1", "A2", "A3", "B1", "B2"};
        for (int i = 0; i < texts.size(); ++i) {
            const OutlineRect *text = s.box(texts.at(i));
            QCOMPARE(text->rect().width(), 20.0);
            QCOMPARE(text->pos().y(), 12.0);
            QCOMPARE(s.column(texts.at(i)), 20.0 * i);
        }
        // The outline box spans all the columns.
        QCOMPARE(s.box("Folder A")->parentItem()->boundingRect().width(), 100.0 + 1);

        // Twice the slider, twice the columns, half a second after it stops.
        QVERIFY(!s.view.refreshTimer()->isActive());
        s.view.sliderTextSize()->setValue(40);
        QVERIFY(s.view.refreshTimer()->isActive());
        QCOMPARE(s.view.refreshTimer()->interval(), 500);
        QVERIFY(s.view.refreshTimer()->isSingleShot());
        QTRY_COMPARE(s.box("Folder A")->rect().width(), 120.0);
        QCOMPARE(s.column("B2"), 160.0);
    }

    void emptyFolderIsOneColumnWide()
    {
        storyBoard s;
        fixtures::folder(*s.p.m.mdlOutline, "Empty");
        s.view.refresh();
        QCOMPARE(s.box("Empty")->rect().width(), 20.0);
        QCOMPARE(s.box("Empty")->pos().x(), 100.0);
    }

    void circlesForOwnAndInheritedTies()
    {
        storyBoard s;
        // Person 0: A1's own POV (black), Folder B's POV inherited by B1, B2 (white).
        const QMap<QString, RefCircle *> pov = s.circles(person0);
        QCOMPARE(pov.keys(), QStringList({"A1", "B1", "B2"}));
        QVERIFY(pov.value("A1")->important());
        QVERIFY(!pov.value("B1")->important());
        QVERIFY(!pov.value("B2")->important());
        // Each circle sits in its text's column, on the column's middle.
        for (const QString &t : pov.keys()) {
            QCOMPARE(pov.value(t)->pos().x(), s.column(t));
            QCOMPARE(pov.value(t)->rect(), QRectF(10, -5, 10, 10));
        }
        // Plot 0 is named in Folder A's notes: a circle in each of its texts.
        QCOMPARE(s.circles(plot0).keys(), QStringList({"A1", "A2", "A3"}));
        QVERIFY(s.circles(plot1).isEmpty());
        QVERIFY(s.circles(person1).isEmpty());
    }

    void rowColors()
    {
        storyProject p;
        projectGenerator::fillPlots(&p.m, 2, 2); // four plots in all
        storylineView view;
        view.actCharacters()->setChecked(true);
        view.setModels(p.m.mdlOutline, p.m.mdlCharacter, p.m.mdlPlots);
        const QList<storylineView::trackedRow> rows = view.trackedItems();
        QCOMPARE(rows.size(), 6);
        const QStringList palette{"#d97777", "#ae5f8c", "#d9a377", "#ffc2c2"};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!rows.at(i).character);
            QCOMPARE(rows.at(i).color.name(), palette.at(i));
        }
        // Characters by importance: Person 1 (secondary) before Person 0 (minor), in their own colours.
        QCOMPARE(rows.at(4).reference, person1);
        QCOMPARE(rows.at(4).color, p.m.mdlCharacter->getCharacterByID("1")->color());
        QCOMPARE(rows.at(5).reference, person0);
    }

    void rebuildsOnChanges_data()
    {
        QTest::addColumn<change>("what");
        QTest::addColumn<bool>("rebuilds");
        QTest::newRow("title") << change::title << true;
        QTest::newRow("point of view") << change::POV << true;
        QTest::newRow("notes") << change::notes << true;
        QTest::newRow("row inserted") << change::rowInserted << true;
        QTest::newRow("row removed") << change::rowRemoved << true;
        QTest::newRow("row moved") << change::rowMoved << true;
        QTest::newRow("plot renamed") << change::plotRenamed << true;
        QTest::newRow("plot added") << change::plotAdded << true;
        QTest::newRow("character colour") << change::characterColor << true;
        QTest::newRow("slider") << change::slider << true;
        QTest::newRow("menu") << change::menu << true;
        QTest::newRow("body") << change::body << false;
        QTest::newRow("word goal") << change::wordGoal << false;
    }
    void rebuildsOnChanges()
    {
        QFETCH(change, what);
        QFETCH(bool, rebuilds);
        storyBoard s;
        outlineModel &o = *s.p.m.mdlOutline;
        plotModel &plots = *s.p.m.mdlPlots;
        switch (what) {
        case change::title: o.setData(s.p.b2->index(), "Renamed"); break;
        case change::POV: o.setData(s.p.a2->index().siblingAtColumn(Outline::POV), "1"); break;
        case change::notes: o.setData(s.p.a2->index().siblingAtColumn(Outline::notes), "{P:1}"); break;
        case change::rowInserted: fixtures::add(o, "B3", "md", s.p.b); break;
        case change::rowRemoved: o.removeRows(0, 1, s.p.b->index()); break;
        case change::rowMoved: o.moveRows(s.p.a->index(), 2, 1, s.p.a->index(), 0); break;
        case change::plotRenamed: plots.setData(plots.index(1, Plot::name), "Other"); break;
        case change::plotAdded: plots.addPlot(); break;
        case change::characterColor: s.p.m.mdlCharacter->getCharacterByID("0")->setColor(Qt::green); break;
        case change::slider: s.view.sliderTextSize()->setValue(30); break;
        case change::menu: s.view.actPlots()->setChecked(false); break;
        case change::body: o.setData(s.p.a2->index().siblingAtColumn(Outline::text), "new words here"); break;
        case change::wordGoal: o.setData(s.p.a2->index().siblingAtColumn(Outline::goal), 500); break;
        }
        QCOMPARE(s.view.refreshTimer()->isActive(), rebuilds);
        if (!rebuilds)
            return;
        // Several changes in a row make one rebuild.
        o.setData(s.p.a3->index().siblingAtColumn(Outline::notes), "{P:1}");
        const int before = s.view.rebuilds();
        QTRY_COMPARE(s.view.rebuilds(), before + 1);
        QTest::qWait(600);
        QCOMPARE(s.view.rebuilds(), before + 1);
    }

    void drawingFollowsEdits()
    {
        storyBoard s;
        outlineModel &o = *s.p.m.mdlOutline;
        // A text names a plot in its notes: its circle appears.
        o.setData(s.p.b2->index().siblingAtColumn(Outline::notes), "Here {P:1} turns.");
        QTRY_COMPARE(s.circles(plot1).keys(), QStringList({"B2"}));
        // A text takes Person 1 as its point of view: a black circle.
        o.setData(s.p.a3->index().siblingAtColumn(Outline::POV), "1");
        QTRY_COMPARE(s.circles(person1).keys(), QStringList({"A3"}));
        QVERIFY(s.circles(person1).value("A3")->important());
        // Folder B gives up its point of view: its texts leave Person 0's line.
        o.setData(s.p.b->index().siblingAtColumn(Outline::POV), "");
        QTRY_COMPARE(s.circles(person0).keys(), QStringList({"A1"}));
    }

    void hiddenViewCatchesUpWhenShown()
    {
        storyBoard s;
        s.view.hide();
        s.p.m.mdlOutline->setData(s.p.b1->index().siblingAtColumn(Outline::notes), "{P:1}");
        const int before = s.view.rebuilds();
        QTest::qWait(700);
        QCOMPARE(s.view.rebuilds(), before);
        s.view.show();
        QTRY_COMPARE(s.view.rebuilds(), before + 1);
        QCOMPARE(s.circles(plot1).keys(), QStringList({"B1"}));
    }

    void withoutModelsNothingIsDrawn()
    {
        storylineView view;
        view.show();
        view.refresh();
        QCOMPARE(view.rebuilds(), 0);
        QVERIFY(view.scene()->items().isEmpty());
    }

    // A circle inherited from a folder opens the text of its own column.
    void circleOpensItsColumnsText_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("text");
        QTest::newRow("own point of view") << person0 << "A1";
        QTest::newRow("folder's point of view") << person0 << "B2";
        QTest::newRow("folder's notes") << plot0 << "A3";
    }
    void circleOpensItsColumnsText()
    {
        QFETCH(QString, reference);
        QFETCH(QString, text);
        storyBoard s;
        RefCircle *circle = s.circles(reference).value(text);
        QVERIFY(circle);
        QSignalSpy opened(&s.view, &storylineView::referenceOpened);
        QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
        click.setButton(Qt::LeftButton);
        s.view.scene()->sendEvent(circle, &click);
        QCOMPARE(opened.count(), 1);
        const outlineItem *item = nullptr;
        for (const outlineItem *i : {s.p.a1, s.p.a2, s.p.a3, s.p.b1, s.p.b2})
            item = i->title() == text ? i : item;
        const QString expected = references::textReference(item->ID());
        QCOMPARE(opened.first().first().toString(), expected);
    }
};

QTEST_MAIN(tst_storylineView)
#include "tst_storylineView.moc"
