// Searching the outline as the search panel and narrix-cli do: the columns
// each option adds ("All" is the searchable columns only, never IDs), case
// sensitivity, names searched for POV, status and label, the root never
// listed, and an empty text finding everything.
#include "core/base/enums.h"
#include "core/models/characterModel.h"
#include "core/models/outlineSearch.h"
#include "core/models/projectModels.h"

#include "outlineFixtures.h"

#include <QStandardItemModel>
#include <QtTest>

using namespace fixtures;

// One set of project models serves every test in this class; it is built once in initTestCase with
// owner as its parent.
class tst_outlineSearch : public QObject
{
    Q_OBJECT

    QObject owner;
    projectModels m;

    // Part One/ (folder)
    //   Arrival  text "Anna came home.", POV Mira, status "Draft", label "Main"
    //   Harbour  text "anna waits", summary "the harbour at 7", notes "check 42"
    // Epilogue   title only
    void build()
    {
        m.createEmpty(&owner);
        characterModel *chars = m.mdlCharacter;
        // The single character, at row 0, is named Mira; the status and label lists keep an empty
        // row 0, so "Draft" and "Main" are row 1.
        chars->addCharacter();
        chars->setData(chars->index(0, Character::name), "Mira");
        m.mdlStatus->appendRow(new QStandardItem(""));
        m.mdlStatus->appendRow(new QStandardItem("Draft"));
        m.mdlLabels->appendRow(new QStandardItem(""));
        m.mdlLabels->appendRow(new QStandardItem("Main"));

        outlineModel &o = *m.mdlOutline;
        outlineItem *part = folder(o, "Part One");
        outlineItem *arrival = add(o, "Arrival", "md", part, "Anna came home.");
        // The POV is stored as the character's ID, so a match on "Mira" has to go through the
        // character model.
        arrival->setData(Outline::POV, chars->ID(0));
        arrival->setData(Outline::status, 1);
        arrival->setData(Outline::label, 1);
        outlineItem *harbour = add(o, "Harbour", "md", part, "anna waits");
        harbour->setData(Outline::summaryFull, "the harbour at 7");
        harbour->setData(Outline::notes, "check 42");
        add(o, "Epilogue", "md");
    }

    // The option map gives the columns to search, and its "CS" entry switches case sensitivity;
    // only the titles of the results are compared.
    QStringList titlesFound(const QString &text, const QMap<QString, bool> &options)
    {
        QStringList out;
        for (const auto &r : outlineSearch::run(m, text, outlineSearch::columns(options),
                                                options.value("CS")))
            out << r.title;
        return out;
    }

private slots:
    void initTestCase() { build(); }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("on"); // options switched on; the rest off
        QTest::addColumn<QStringList>("found");

        QTest::newRow("case sensitive by default") << "anna" << QStringList{"Title", "Text", "CS"}
                                                   << QStringList{"Harbour"};
        QTest::newRow("case blind") << "anna" << QStringList{"Title", "Text"} << QStringList{"Arrival", "Harbour"};
        QTest::newRow("All finds a POV name") << "Mira" << QStringList{"All", "CS"} << QStringList{"Arrival"};
        QTest::newRow("POV not searched unless asked") << "Mira" << QStringList{"Title", "Text"} << QStringList();
        QTest::newRow("POV asked") << "Mira" << QStringList{"POV"} << QStringList{"Arrival"};
        QTest::newRow("status text") << "Draft" << QStringList{"Status"} << QStringList{"Arrival"};
        QTest::newRow("label text") << "Main" << QStringList{"Label"} << QStringList{"Arrival"};
        QTest::newRow("summary") << "harbour at" << QStringList{"Summary"} << QStringList{"Harbour"};
        QTest::newRow("notes") << "42" << QStringList{"Notes"} << QStringList{"Harbour"};
        // IDs, types and counts are no text of the writer's.
        QTest::newRow("All never matches IDs") << "3" << QStringList{"All"} << QStringList();
        QTest::newRow("All never matches types") << "folder" << QStringList{"All"} << QStringList();
        QTest::newRow("the root is never listed") << "Root" << QStringList{"All"} << QStringList();
        // An empty text matches every item except the root, in tree order; with no column switched
        // on, nothing matches.
        QTest::newRow("empty text lists everything")
            << "" << QStringList{"Title", "Text", "CS"} << QStringList{"Part One", "Arrival", "Harbour", "Epilogue"};
        QTest::newRow("nothing to search in") << "" << QStringList{"CS"} << QStringList();
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, on);
        QFETCH(QStringList, found);
        QMap<QString, bool> options;
        // Every option known to defaultOptions is set explicitly to on or off, so no row falls
        // back to a default.
        for (const QString &key : outlineSearch::defaultOptions().keys())
            options[key] = on.contains(key);
        QCOMPARE(titlesFound(text, options), found);
    }

    void resultsCarryIDAndPath()
    {
        const auto found = outlineSearch::run(m, "waits", outlineSearch::columnsOf("Text"), true);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().ID, m.mdlOutline->rootItem->child(0)->child(1)->ID());
        // The path joins the titles from the top level down with " > ", without the root, and a
        // short text is its own snippet.
        QCOMPARE(found.first().path, QString("Part One > Harbour"));
        QCOMPARE(found.first().snippet, QString("anna waits"));
    }

    void snippets_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("snippet");
        // With a width of 20, the snippet is cut at word boundaries around the hit and marked with
        // an ellipsis on each cut side; line feeds and blank lines collapse into single spaces.
        const QString longText = "The first line of a long paragraph\nwhere the harbour lights came on one by one and nobody watched them";
        QTest::newRow("short text whole") << "anna waits" << "waits" << true << "anna waits";
        QTest::newRow("cut at words") << longText << "lights" << true << "…the harbour lights came on one by one…";
        QTest::newRow("on one line") << "one\ntwo lights\n\nthree" << "lights" << true << "one two lights three";
        QTest::newRow("case ignored") << "Anna came home." << "anna" << false << "Anna came home.";
        // With case kept there is no hit, and no hit gives an empty snippet, as an empty search
        // does.
        QTest::newRow("case kept: no hit") << "Anna came home." << "anna" << true << "";
        QTest::newRow("empty search") << "Anna" << "" << false << "";
    }
    void snippets()
    {
        QFETCH(QString, body);
        QFETCH(QString, text);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, snippet);
        QCOMPARE(outlineSearch::snippetOf(body, text, caseSensitive, 20), snippet);
    }

    void defaults()
    {
        const QMap<QString, bool> d = outlineSearch::defaultOptions();
        QCOMPARE(d.value("All"), true);
        QCOMPARE(d.value("Title"), true);
        QCOMPARE(d.value("Text"), true);
        QCOMPARE(d.value("CS"), true);
        for (const char *off : {"Summary", "Notes", "POV", "Status", "Label"})
            QCOMPARE(d.value(off), false);
        // With "All" on, the columns are all eight searchable ones, including summarySentence and
        // those whose own options are off.
        QCOMPARE(outlineSearch::columns(d),
                 QList<int>({Outline::title, Outline::text, Outline::summarySentence, Outline::summaryFull,
                             Outline::notes, Outline::POV, Outline::status, Outline::label}));
    }

    void withoutAProject()
    {
        // Models that were never created give no results.
        QCOMPARE(outlineSearch::run(projectModels(), "x", outlineSearch::columnsOf("All"), false).size(), 0);
    }
};

QTEST_MAIN(tst_outlineSearch)
#include "tst_outlineSearch.moc"
