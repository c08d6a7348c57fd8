#include "enums.h"
#include "mainwindow.h"
#include "models/Character.h"
#include "models/characterModel.h"
#include "models/plotModel.h"
#include "models/projectModels.h"
#include "models/references.h"
#include "models/worldModel.h"
#include "ui/references.h"
#include "ui/style.h"

#include <QListView>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

using namespace references;

class tst_references : public QObject
{
    Q_OBJECT

private:
    // A small project: characters 0 "Ann" and 1 (bare), plots 0 "Quest" and
    // 1 "Removed" (deleted again), world Physical[0]{Climate[1]}.
    struct project : projectModels {
        QObject owner;
        projectModels *previous = currentModels();
        project()
        {
            createEmpty(&owner);
            setCurrentModels(this);
            fill(this);
        }
        ~project() { setCurrentModels(previous); }
    };

    static void fill(projectModels *pm)
    {
        characterModel *chars = pm->mdlCharacter;
        chars->addCharacter();
        chars->setData(chars->index(0, Character::name), "Ann");
        chars->addCharacter();
        plotModel *plots = pm->mdlPlots;
        plots->setData(plots->addPlot(), "Quest");
        const QModelIndex removed = plots->addPlot();
        plots->removePlot(removed);
        QStandardItem *physical = pm->mdlWorld->addItem("Physical");
        pm->mdlWorld->addItem("Climate", physical);
    }

private slots:
    void initTestCase()
    {
        QPalette p;
        p.setColor(QPalette::Window, Qt::white);
        S::derive(p);
    }

    void builders()
    {
        QCOMPARE(textReference("12"), QStringLiteral("{T:12:}"));
        QCOMPARE(characterReference("3", true), QStringLiteral("{C:3:"));
        QCOMPARE(plotReference("2"), QStringLiteral("{P:2:}"));
        QCOMPARE(worldReference("0", true), QStringLiteral("{W:0:"));
        QCOMPARE(EmptyRef.arg("C", "3", "Ann"), QStringLiteral("{C:3:Ann}"));
        QCOMPARE(TextHighlightColor(), QStringLiteral("#b2b2ff"));
        QCOMPARE(CharacterHighlightColor(), QStringLiteral("#ffffb2"));
        QCOMPARE(PlotHighlightColor(), QStringLiteral("#ffb2b2"));
        QCOMPARE(WorldHighlightColor(), QStringLiteral("#b2ffb2"));
    }

    void recognition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("ID");
        QTest::newRow("with text") << "{T:12:Arrival}" << true << "T" << "12";
        QTest::newRow("without second colon") << "{T:12}" << true << "T" << "12";
        QTest::newRow("without text") << "{P:2:}" << true << "P" << "2";
        QTest::newRow("unknown letter is well formed") << "{Z:3:}" << true << "Z" << "3";
        QTest::newRow("brace inside the text") << "{C:1:a}b}" << true << "C" << "1";
        QTest::newRow("ID not digits") << "{T:x:}" << false << "" << "";
        QTest::newRow("two letters") << "{Tx:12:}" << false << "" << "";
        QTest::newRow("no ID") << "{T::}" << false << "" << "";
        QTest::newRow("no colon") << "{T12}" << false << "" << "";
        QTest::newRow("line feed") << "{T:12:a\nb}" << false << "" << "";
        QTest::newRow("carriage return") << "{T:12:a\rb}" << false << "" << "";
        QTest::newRow("paragraph separator") << QString("{T:12:a") + QChar(0x2029) + "b}" << false << "" << "";
        QTest::newRow("text before") << "x{T:12}" << false << "" << "";
        QTest::newRow("space after") << "{T:12} " << false << "" << "";
        QTest::newRow("unclosed") << "{T:12:" << false << "" << "";
    }
    void recognition()
    {
        QFETCH(QString, text);
        QFETCH(bool, whole);
        QFETCH(QString, letter);
        QFETCH(QString, ID);
        QCOMPARE(isReference(text), whole);
        QCOMPARE(shortInfos(text) == QVariant(-1), !whole);
        const QRegularExpressionMatch m = refRegex().match(text);
        QCOMPARE(m.hasMatch(), whole);
        QCOMPARE(m.captured(1), letter);
        QCOMPARE(m.captured(2), ID);
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("two references") << "See {T:12:Arrival} and, later, {C:3:}."
                                        << QStringList{"{T:12:Arrival}", "{C:3:}"};
        QTest::newRow("ends at the first brace") << "{T:12:a} b}" << QStringList{"{T:12:a}"};
        QTest::newRow("adjacent") << "{T:1}{C:2}" << QStringList{"{T:1}", "{C:2}"};
        QTest::newRow("never across a line break") << "{T:12: end of line\n} and {C:3:}" << QStringList{"{C:3:}"};
        QTest::newRow("nothing") << "{T:x:} {Tx:12:} {T:}" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QStringList seen;
        auto it = refSearchRegex().globalMatch(text);
        while (it.hasNext())
            seen << it.next().captured();
        QCOMPARE(seen, found);
        // The non-capturing form finds the same.
        QStringList plain;
        auto it2 = QRegularExpression(QStringLiteral("(*ANY)") + RegExNonCapturing).globalMatch(text);
        while (it2.hasNext())
            plain << it2.next().captured();
        QCOMPARE(plain, found);
    }

    void shortInfosByKind_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QVariantMap>("expected"); // empty: names nothing
        QTest::newRow("character") << "{C:0:whatever}"
                                   << QVariantMap{{"ID", "0"}, {"type", "C"}, {"title", "Ann"}, {"name", "Ann"}};
        QTest::newRow("plot") << "{P:0}" << QVariantMap{{"ID", "0"}, {"type", "P"}, {"title", "Quest"}};
        QTest::newRow("world entry") << "{W:1:}"
                                     << QVariantMap{{"ID", "1"}, {"type", "W"}, {"title", "Climate"}, {"path", "Physical"}};
        QTest::newRow("deleted plot") << "{P:1:}" << QVariantMap();
        QTest::newRow("missing character") << "{C:9:}" << QVariantMap();
        QTest::newRow("unknown letter") << "{Z:0:}" << QVariantMap();
    }
    void shortInfosByKind()
    {
        QFETCH(QString, ref);
        QFETCH(QVariantMap, expected);
        project p;
        const QVariant v = shortInfos(ref);
        if (expected.isEmpty()) {
            QVERIFY(v.isNull());
            QVERIFY(title(ref).isNull());
        } else {
            QCOMPARE(v.toMap(), expected);
            QCOMPARE(title(ref), expected.value("title").toString());
            QCOMPARE(type(ref), expected.value("type").toString());
            QCOMPARE(ID(ref), expected.value("ID").toString());
        }
    }

    void tooltip_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("html");
        QTest::newRow("character") << "{C:0:}" << "Character: <b>Ann</b>";
        QTest::newRow("plot") << "{P:0:}" << "Plot: <b>Quest</b>";
        QTest::newRow("top-level world entry") << "{W:0:}" << "World: <b>Physical</b>";
        QTest::newRow("nested world entry") << "{W:1}"
                                            << "World: <b>Climate</b> <span style='color:gray;'>(Physical)</span>";
        QTest::newRow("names nothing") << "{P:1:}" << "<b>Unknown reference:</b> {P:1:}.";
        QTest::newRow("unknown letter") << "{Z:0:}" << "<b>Unknown reference:</b> {Z:0:}.";
        QTest::newRow("not a reference") << "{T:x:}" << "Not a reference: {T:x:}.";
    }
    void tooltip()
    {
        QFETCH(QString, ref);
        QFETCH(QString, html);
        project p;
        QCOMPARE(references::tooltip(ref), html);
    }

    void linkify_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("found and missing")
            << "A {C:0:x} B {C:9:} C {P:0}" << "A <a href='{C:0:x}'>Ann</a> B {C:9:} C <a href='{P:0}'>Quest</a>";
        QTest::newRow("apostrophe in the reference text")
            << "{W:1:O'Neil's}" << "<a href='{W:1:O&#39;Neil&#39;s}'>Climate</a>";
        QTest::newRow("no reference") << "plain text" << "plain text";
        QTest::newRow("empty") << "" << "";
    }
    void linkify()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        project p;
        QCOMPARE(linkifyAllRefs(text), html);
        QCOMPARE(refToLink("{C:0:}"), QStringLiteral("<a href='{C:0:}'>Ann</a>"));
        QCOMPARE(refToLink("{C:9:}"), QStringLiteral("{C:9:}"));
        QCOMPARE(refToLink("no"), QStringLiteral("no"));
    }

    void basicFormatting()
    {
        project p;
        QCOMPARE(basicFormat(QString()), QString(""));
        QCOMPARE(basicFormat("a\n{P:0:}\nb"), QStringLiteral("a<br><a href='{P:0:}'>Quest</a><br>b"));
    }

    void infosOfBareCharacter()
    {
        project p;
        QCOMPARE(infos("{C:1:}"),
                 QStringLiteral("<h1>New character</h1><p>Go to <a href='{C:1:}'>New character</a>.</p>"));
    }

    void infosOfCharacter()
    {
        project p;
        characterModel *m = p.mdlCharacter;
        m->setData(m->index(0, Character::goal), "Home");
        m->setData(m->index(0, Character::motivation), "Love");
        m->setData(m->index(0, Character::summaryPara), "Long");
        m->setData(m->index(0, Character::notes), "not shown");
        m->addCharacterInfo("0", "Eyes", "Green");
        m->addCharacterInfo("0", "Age", "40");
        QCOMPARE(infos("{C:0:}"),
                 QStringLiteral("<h1>Ann</h1><p>Go to <a href='{C:0:}'>Ann</a>.</p>"
                                "<h2>Basic info</h2><b>Motivation:</b> Love<br><b>Goal:</b> Home<br>"
                                "<b>Longer summary:</b>\nLong"
                                "<h2>Detailed info</h2><b>Eyes:</b> Green<br><b>Age:</b> 40"));
    }

    void infosOfPlot()
    {
        project p;
        plotModel *m = p.mdlPlots;
        const QModelIndex plot = m->index(0, 0);
        m->addPlotPerso(plot, "1");
        m->addPlotPerso(plot, "7"); // no such character
        m->addPlotPerso(plot, "0");
        m->setData(plot.siblingAtColumn(Plot::result), "Victory");
        const QModelIndex s0 = m->addSubPlot(plot);
        m->setData(s0.siblingAtColumn(PlotStep::summary), "Leave");
        const QModelIndex s1 = m->addSubPlot(plot);
        m->setData(s1, "Return");
        m->setData(s1.siblingAtColumn(PlotStep::meta), "ch. 9");
        QCOMPARE(infos("{P:0:}"),
                 QStringLiteral("<h1>Quest</h1><p>Go to <a href='{P:0:}'>Quest</a>.</p>"
                                "<h2>Characters</h2><ul><li><a href='{C:1:}'>New character</a></li>"
                                "<li><a href='{C:0:}'>Ann</a></li></ul>"
                                "<h2>Result</h2>Victory"
                                "<h2>Resolution steps</h2><ul><li><b>New step</b>: Leave</li>"
                                "<li><b>Return</b> <span style='color:gray;'>(ch. 9)</span></li></ul>"));
    }

    void infosOfWorldEntry()
    {
        project p;
        worldModel *m = p.mdlWorld;
        const QModelIndex e = m->indexByID("1");
        m->setData(e.siblingAtColumn(World::description), "Hot\n{W:0:}");
        m->setData(e.siblingAtColumn(World::conflict), "Drought");
        QCOMPARE(infos("{W:1:}"),
                 QStringLiteral("<h1>Climate</h1><p>Go to <a href='{W:1:}'>Climate</a>.</p>"
                                "<h2>Description</h2>Hot<br><a href='{W:0:}'>Physical</a>"
                                "<h2>Conflict</h2><ul>Drought</ul>"));
    }

    void infosFailures_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("html");
        QTest::newRow("not a reference") << "C:0" << "Not a reference: C:0.";
        QTest::newRow("unknown letter") << "{Q:0:}" << "Unknown reference: {Q:0:}.";
        QTest::newRow("deleted plot") << "{P:1:}" << "Unknown reference: {P:1:}.";
        QTest::newRow("missing world entry") << "{W:5}" << "Unknown reference: {W:5}.";
    }
    void infosFailures()
    {
        QFETCH(QString, ref);
        QFETCH(QString, html);
        project p;
        QCOMPARE(infos(ref), html);
    }

    void open_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<int>("result"); // -1: no value
        QTest::addColumn<int>("tab");    // expected tab afterwards
        QTest::newRow("character") << "{C:0:}" << 1 << int(MainWindow::TabPersos);
        QTest::newRow("plot") << "{P:0}" << 1 << int(MainWindow::TabPlots);
        QTest::newRow("world entry") << "{W:1:}" << 1 << int(MainWindow::TabWorld);
        QTest::newRow("deleted plot") << "{P:1:}" << 0 << int(MainWindow::TabInfos);
        QTest::newRow("missing character") << "{C:5:}" << 0 << int(MainWindow::TabInfos);
        QTest::newRow("unknown letter") << "{Z:0:}" << 0 << int(MainWindow::TabInfos);
        QTest::newRow("not a reference") << "{T:x:}" << -1 << int(MainWindow::TabInfos);
    }
    void open()
    {
        QFETCH(QString, ref);
        QFETCH(int, result);
        QFETCH(int, tab);
        MainWindow mw;
        fill(&mw);
        mw.tabMain->setCurrentIndex(MainWindow::TabInfos);
        const std::optional<bool> r = references::open(ref);
        QCOMPARE(r.has_value(), result >= 0);
        if (r)
            QCOMPARE(int(*r), result);
        QCOMPARE(mw.tabMain->currentIndex(), tab);
        if (tab == MainWindow::TabPersos)
            QCOMPARE(mw.lstCharacters->currentIndex(), mw.mdlCharacter->index(0, 0));
        if (tab == MainWindow::TabPlots)
            QCOMPARE(mw.lstPlots->currentIndex(), mw.mdlPlots->index(0, 0));
        if (tab == MainWindow::TabWorld)
            QCOMPARE(mw.treeWorld->currentIndex(), mw.mdlWorld->indexByID("1"));
        if (result <= 0) {
            QVERIFY(!mw.lstPlots->currentIndex().isValid());
            QVERIFY(!mw.lstCharacters->currentIndex().isValid());
        }
    }
};

QTEST_MAIN(tst_references)
#include "tst_references.moc"
