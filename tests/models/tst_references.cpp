/*
 * Tests the reference markup {letter:ID:text}: building and recognising references, finding them
 * in text, resolving them against a small project into titles, tooltips, links and info pages,
 * listing which outline notes mention them, and opening them in the main window. Tests that
 * resolve references first build a `project`, which installs its models as the current ones. The
 * reference functions called afterwards see that data, and the destructor puts the earlier models
 * back, so each data row starts from a fresh copy. The open test instead fills a MainWindow's
 * session models and checks the tab shown, the selected entry and what a fake editor receives.
 */
#include "core/base/enums.h"
#include "ui/window/mainwindow.h"
#include "ui/pages/characterPanel.h"
#include "ui/pages/plotPanel.h"
#include "ui/pages/worldPanel.h"
#include "core/models/projectModels.h"
#include "ui/session/projectSession.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/references.h"
#include "core/models/worldModel.h"
#include "ui/base/navigation.h"
#include "ui/base/style.h"
#include "core/base/functions.h"

#include <QStandardItemModel>

#include <QListView>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

using namespace references;

// Stands in for the editor area, which opens referenced texts in new tabs.
class fakeEditor : public QObject
{
    Q_OBJECT
public:
    explicit fakeEditor(QObject *parent) : QObject(parent) { setObjectName("mainEditor"); }
    // Each open request is stored as "ID:new tab" or "ID:same tab", so open() can check both the
    // item and the tab choice; opening {T:3:} is expected to give exactly "3:new tab".
    QStringList opened;
public slots:
    void setCurrentModelIndex(const QModelIndex &index, bool newTab = false)
    {
        // The index may point at any column, so the ID is read from its sibling in the Outline::ID
        // column.
        opened << index.siblingAtColumn(Outline::ID).data().toString() + (newTab ? ":new tab" : ":same tab");
    }
};

// Each test that needs project data builds its own `project` on the stack, so changes made by one
// data row never reach the next.
class tst_references : public QObject
{
    Q_OBJECT

private:
    // A small project: characters 0 "Ann" and 1 (bare), plots 0 "Quest" and
    // 1 "Removed" (deleted again), world Physical[0]{Climate[1]}, and the outline
    //   Book[1] > Part[2] > Arrival[3] (POV Ann, label Draft, status First draft)
    //   Book[1] > Departure[4], Loose[5], Hidden[6]
    // whose notes mention plot 0 in both forms and in any case.
    struct project : projectModels {
        QObject owner;
        // A member initialiser runs before the constructor body, so this records the models that
        // were current before setCurrentModels(this) replaces them.
        projectModels *previous = currentModels();
        project()
        {
            createEmpty(&owner);
            setCurrentModels(this);
            fill(this);
        }
        // Puts the earlier models back, so nothing stays current once this project's models are
        // gone.
        ~project() { setCurrentModels(previous); }
    };

    // Builds the same content into whatever models it is given: a `project` or, in open(), the
    // main window's session. The pointer is const but the models it points to are changed. Items
    // get IDs in creation order, which the tests rely on: characters 0 and 1, plots 0 and 1, world
    // 0 and 1, and outline items 1 to 6, with ID 0 being the invisible root.
    static void fill(const projectModels *pm)
    {
        characterModel *chars = pm->mdlCharacter;
        chars->addCharacter();
        chars->setData(chars->index(0, Character::name), "Ann");
        // The second character keeps its default name, which the tests expect as "New character".
        chars->addCharacter();
        plotModel *plots = pm->mdlPlots;
        plots->setData(plots->addPlot(), "Quest");
        // Plot 1 is created and removed again, so every reference to {P:1} must resolve to
        // nothing.
        const QModelIndex removed = plots->addPlot();
        plots->removePlot(removed);
        QStandardItem *physical = pm->mdlWorld->addItem("Physical");
        // Climate is a child of Physical, which gives it the path "Physical" in shortInfos and the
        // grey parent name in its tooltip.
        pm->mdlWorld->addItem("Climate", physical);

        // Row 0 of labels and statuses is an empty entry, so value "1" names "Draft" or "First
        // draft", while value "0" names nothing shown.
        pm->mdlLabels->appendRow(new QStandardItem(QString()));
        pm->mdlLabels->appendRow(new QStandardItem(iconFromColor(Qt::red), "Draft"));
        pm->mdlStatus->appendRow(new QStandardItem(QString()));
        pm->mdlStatus->appendRow(new QStandardItem("First draft"));

        outlineModel *outline = pm->mdlOutline;
        // Items are created with no parent and then appended under the parent's index, or under
        // the root when the parent is null.
        auto add = [outline](const QString &title, const QString &type, outlineItem *parent) {
            auto *item = new outlineItem(nullptr, title, type);
            outline->appendItem(item, parent ? parent->index() : QModelIndex());
            return item;
        };
        outlineItem *book = add("Book", "folder", nullptr);
        outlineItem *part = add("Part", "folder", book);
        outlineItem *arrival = add("Arrival", "md", part);
        // Three words, which infos reports as "3 words".
        arrival->setData(Outline::text, "one two three");
        arrival->setData(Outline::POV, "0");
        arrival->setData(Outline::label, "1");
        arrival->setData(Outline::status, "1");
        // The line feed shows up as <br> in the info page's short summary.
        arrival->setData(Outline::summarySentence, "Ann\narrives");
        // Whitespace only, so the info page is expected to show no full-summary part.
        arrival->setData(Outline::summaryFull, "  \n ");
        // This is the only mention of character 0, so Ann is "Referenced in" Arrival alone.
        arrival->setData(Outline::notes, "Meets {C:0:Ann}.");
        outlineItem *departure = add("Departure", "md", book);
        // Plot 0 is mentioned twice here, once with a lower-case letter and once in the closed
        // form, so Departure (4) is listed twice in findReferencesTo.
        departure->setData(Outline::notes, "see {p:0:x}\nand {P:0}");
        outlineItem *loose = add("Loose", "md", nullptr);
        // Mentions plot 0 with different text and also text 3, which makes Loose the one item
        // referencing Arrival.
        loose->setData(Outline::notes, "{P:0:Other name} after {T:3}");
        outlineItem *hidden = add("Hidden", "md", nullptr);
        // The mention is in the text, not the notes, so reference searches must not find Hidden.
        hidden->setData(Outline::text, "{P:0} only in the text");
    }

private slots:
    void initTestCase()
    {
        QPalette p;
        p.setColor(QPalette::Window, Qt::white);
        // A white window makes the highlight colours checked in builders fixed values.
        S::derive(p);
    }

    void builders()
    {
        // With its second argument true, a builder leaves the reference open: no text and no
        // closing brace, so a name can be appended. Without it, the reference is closed with empty
        // text.
        QCOMPARE(textReference("12"), QStringLiteral("{T:12:}"));
        QCOMPARE(characterReference("3", true), QStringLiteral("{C:3:"));
        QCOMPARE(plotReference("2"), QStringLiteral("{P:2:}"));
        QCOMPARE(worldReference("0", true), QStringLiteral("{W:0:"));
        QCOMPARE(EmptyRef.arg("C", "3", "Ann"), QStringLiteral("{C:3:Ann}"));
        // The expected values fit each base colour blended 30% over the white window: a 0x00
        // component becomes b2 (about 0.7 × 255) and 0xff stays ff.
        QCOMPARE(TextHighlightColor(), QStringLiteral("#b2b2ff"));
        QCOMPARE(CharacterHighlightColor(), QStringLiteral("#ffffb2"));
        QCOMPARE(PlotHighlightColor(), QStringLiteral("#ffb2b2"));
        // Colour names as in SVG: "green" is #008000.
        QCOMPARE(WorldHighlightColor(), QStringLiteral("#b2d8b2"));
    }

    void recognition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("ID");
        QTest::newRow("with text") << "{T:12:Arrival}" << true << "T" << "12";
        // The second colon and the text are optional; "{T:12}" still gives letter T and ID 12.
        QTest::newRow("without second colon") << "{T:12}" << true << "T" << "12";
        QTest::newRow("without text") << "{P:2:}" << true << "P" << "2";
        // Syntax does not check the letter; an unknown letter fails only later, when it is
        // resolved.
        QTest::newRow("unknown letter is well formed") << "{Z:3:}" << true << "Z" << "3";
        // A whole-string match may hold a brace inside its text, whereas search (below) stops at
        // the first closing brace.
        QTest::newRow("brace inside the text") << "{C:1:a}b}" << true << "C" << "1";
        QTest::newRow("ID not digits") << "{T:x:}" << false << "" << "";
        QTest::newRow("two letters") << "{Tx:12:}" << false << "" << "";
        QTest::newRow("no ID") << "{T::}" << false << "" << "";
        QTest::newRow("no colon") << "{T12}" << false << "" << "";
        // No line break of any kind may appear inside a reference, including the Unicode paragraph
        // separator U+2029.
        QTest::newRow("line feed") << "{T:12:a\nb}" << false << "" << "";
        QTest::newRow("carriage return") << "{T:12:a\rb}" << false << "" << "";
        QTest::newRow("paragraph separator") << QString("{T:12:a") + QChar(0x2029) + "b}" << false << "" << "";
        // isReference takes only a string that is a reference from start to end; text before or
        // after it fails.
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
        // shortInfos gives -1 exactly for strings that are not references, which separates them
        // from well-formed references that name nothing (null in shortInfosByKind).
        QCOMPARE(shortInfos(text) == QVariant(-1), !whole);
        const QRegularExpressionMatch m = refRegex().match(text);
        QCOMPARE(m.hasMatch(), whole);
        // On a failed match the captures are empty strings, which the rows with no letter or ID
        // expect.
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
        // The first candidate spans a line feed and is skipped; only the reference on one line is
        // found.
        QTest::newRow("never across a line break") << "{T:12: end of line\n} and {C:3:}" << QStringList{"{C:3:}"};
        // None of these counts: the ID is not digits, there are two letters, or the ID is missing.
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
        // (*ANY) makes PCRE treat every Unicode line break as a newline, so the line-break rows
        // must hold for this form too.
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
        // Items of type md report "text" and folders report "folder"; the path joins titles from
        // the top-level item down with " > ".
        QTest::newRow("text") << "{T:3:x}"
                              << QVariantMap{{"ID", "3"}, {"type", "T"}, {"text_type", "text"}, {"title", "Arrival"},
                                             {"path", "Book > Part > Arrival"}};
        QTest::newRow("folder") << "{T:1}"
                                << QVariantMap{{"ID", "1"}, {"type", "T"}, {"text_type", "folder"}, {"title", "Book"},
                                               {"path", "Book"}};
        // ID 0 is the outline root, which has no title and resolves to nothing.
        QTest::newRow("the invisible root") << "{T:0:}" << QVariantMap();
        QTest::newRow("missing text") << "{T:12:Arrival}" << QVariantMap();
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
            // A reference that names nothing gives a null variant, and title() returns a null
            // string for it.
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
        // The label reflects the item kind, "Text:" or "Folder:", followed by the bold title and
        // the italic path.
        QTest::newRow("text") << "{T:3:}" << "Text: <b>Arrival</b><br><i>Book > Part > Arrival</i>";
        QTest::newRow("folder") << "{T:2}" << "Folder: <b>Part</b><br><i>Book > Part</i>";
        QTest::newRow("character") << "{C:0:}" << "Character: <b>Ann</b>";
        QTest::newRow("plot") << "{P:0:}" << "Plot: <b>Quest</b>";
        QTest::newRow("top-level world entry") << "{W:0:}" << "World: <b>Physical</b>";
        QTest::newRow("nested world entry") << "{W:1}"
                                            << "World: <b>Climate</b> <span style='color:gray;'>(Physical)</span>";
        // A well-formed reference that names nothing gets the bold "Unknown reference:" message,
        // and so does one with an unknown letter. A malformed string gets "Not a reference:".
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
        // Link text is the resolved title, not the text stored in the reference, so {C:0:} shows
        // "Ann".
        QTest::newRow("text and character")
            << "{T:3:Arrival} and, later, {C:0:}" << "<a href='{T:3:Arrival}'>Arrival</a> and, later, <a href='{C:0:}'>Ann</a>";
        QTest::newRow("found and missing")
            << "A {C:0:x} B {C:9:} C {P:0}" << "A <a href='{C:0:x}'>Ann</a> B {C:9:} C <a href='{P:0}'>Quest</a>";
        QTest::newRow("apostrophe in the reference text")
            << "{W:1:O'Neil's}" << "<a href='{W:1:O&#39;Neil&#39;s}'>Climate</a>";
        QTest::newRow("no reference") << "plain text" << "plain text";
        // Character 1 is renamed in linkify() below, so ampersand and less-than in its name show
        // up escaped.
        QTest::newRow("markup in a name") << "{C:1}" << "<a href='{C:1}'>Tom &amp; &lt;Jerry></a>";
        QTest::newRow("empty") << "" << "";
    }
    void linkify()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        project p;
        // This rename is what the "markup in a name" row needs; the other rows do not depend on
        // character 1.
        p.mdlCharacter->setData(p.mdlCharacter->index(1, Character::name), "Tom & <Jerry>");
        QCOMPARE(linkifyAllRefs(text), html);
        QCOMPARE(refToLink("{C:0:}"), QStringLiteral("<a href='{C:0:}'>Ann</a>"));
        // A reference naming nothing, and a plain string, are both returned unchanged.
        QCOMPARE(refToLink("{C:9:}"), QStringLiteral("{C:9:}"));
        QCOMPARE(refToLink("no"), QStringLiteral("no"));
    }

    void basicFormatting()
    {
        project p;
        QCOMPARE(basicFormat(QString()), QString(""));
        // Line feeds become <br> and references become links, as in the info pages' notes.
        QCOMPARE(basicFormat("a\n{P:0:}\nb"), QStringLiteral("a<br><a href='{P:0:}'>Quest</a><br>b"));
    }

    void infosOfBareCharacter_data()
    {
        QTest::addColumn<QString>("povOf"); // ID of an outline item given this POV, or empty
        QTest::addColumn<QString>("html");
        // A character with no data gets only a heading and a "Go to" link; it has no further
        // sections.
        const QString head = "<h1>New character</h1><p>Go to <a href='{C:1:}'>New character</a>.</p>";
        QTest::newRow("no scene") << "" << head;
        QTest::newRow("POV of a scene") << "4" << head + "<h2>POV of:</h2><ul><li><a href='{T:4:}'>Departure</a></li></ul>";
    }
    void infosOfBareCharacter()
    {
        QFETCH(QString, povOf);
        QFETCH(QString, html);
        project p;
        if (!povOf.isEmpty())
            p.mdlOutline->getItemByID(povOf)->setData(Outline::POV, "1");
        QCOMPARE(infos("{C:1:}"), html);
    }

    void infosOfCharacter()
    {
        project p;
        characterModel *m = p.mdlCharacter;
        m->setData(m->index(0, Character::goal), "Home");
        m->setData(m->index(0, Character::motivation), "Love");
        m->setData(m->index(0, Character::summaryPara), "Long");
        // Notes are set but are not expected anywhere in the page.
        m->setData(m->index(0, Character::notes), "not shown");
        m->addCharacterInfo("0", "Eyes", "Green");
        // The detailed info entries are expected in the order they were added: Eyes, then Age.
        m->addCharacterInfo("0", "Age", "40");
        // Basic info comes as motivation, goal, then the longer summary, whose line feed stays a
        // plain "\n". Arrival appears under "POV of" (POV "0") and under "Referenced in" (its
        // notes hold {C:0:Ann}).
        QCOMPARE(infos("{C:0:}"),
                 QStringLiteral("<h1>Ann</h1><p>Go to <a href='{C:0:}'>Ann</a>.</p>"
                                "<h2>Basic info</h2><b>Motivation:</b> Love<br><b>Goal:</b> Home<br>"
                                "<b>Longer summary:</b>\nLong"
                                "<h2>Detailed info</h2><b>Eyes:</b> Green<br><b>Age:</b> 40"
                                "<h2>POV of:</h2><ul><li><a href='{T:3:}'>Arrival</a></li></ul>"
                                "<h2>Referenced in:</h2><ul><li><a href='{T:3:}'>Arrival</a></li></ul>"));
    }

    void infosOfOutlineItem()
    {
        project p;
        // A text's page has no "Go to" line. Instead each ancestor in the path is a link, the POV
        // is linked, status and label show their names, the summary's line feed becomes <br>, the
        // notes are linkified, and Loose is listed because of its {T:3}.
        QCOMPARE(infos("{T:3:}"),
                 QStringLiteral("<h1>Arrival</h1>"
                                "<p><b>Path:</b> <a href='{T:1:}'>Book</a> > <a href='{T:2:}'>Part</a> > "
                                "<a href='{T:3:}'>Arrival</a></p>"
                                "<p><b>Stats:</b> 3 words<br><b>POV:</b> <a href='{C:0:}'>Ann</a><br>"
                                "<b>Status:</b> First draft<br><b>Label:</b> Draft</p>"
                                "<p><b>Short summary:</b> Ann<br>arrives</p>"
                                "<p><b>Notes:</b><br>Meets <a href='{C:0:Ann}'>Ann</a>.</p>"
                                "<h2>Referenced in:</h2><ul><li><a href='{T:5:}'>Loose</a></li></ul>"));
        // A POV, label or status that names nothing is left out.
        outlineItem *arrival = static_cast<outlineItem *>(p.mdlOutline->getItemByID("3"));
        // POV 8 names no character, label 4 is past the last label row and status 0 is the empty
        // row, so all three are dropped. That leaves only the word count between "Stats:" and its
        // closing paragraph.
        arrival->setData(Outline::POV, "8");
        arrival->setData(Outline::label, "4");
        arrival->setData(Outline::status, "0");
        // Empty notes remove the whole Notes paragraph.
        arrival->setData(Outline::notes, QString());
        QVERIFY(infos("{T:3:}").contains("<p><b>Stats:</b> 3 words<br></p><p><b>Short summary:</b>"));
        QVERIFY(!infos("{T:3:}").contains("Notes:"));
    }

    void findReferences_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("parent"); // outline ID, empty for the root
        QTest::addColumn<bool>("recursive");
        QTest::addColumn<QStringList>("IDs");
        // The order fits one pass per form: the open form {P:0: finds 4 (matching the lower-case
        // letter) and 5, then the closed form {P:0} finds 4 again.
        QTest::newRow("both forms, any case, other text") << "{P:0:Quest}" << "" << true
                                                          << QStringList{"4", "5", "4"};
        QTest::newRow("closed form given") << "{P:0}" << "" << true << QStringList{"4", "5", "4"};
        QTest::newRow("lower-case letter given") << "{p:0:}" << "" << true << QStringList{"4", "5", "4"};
        // Book's subtree holds Part, Arrival and Departure; Loose sits at the root, so only
        // Departure's two mentions remain.
        QTest::newRow("below a folder") << "{P:0:}" << "1" << true << QStringList{"4", "4"};
        // Without recursion only the start item's own notes count, and Book has none.
        QTest::newRow("the folder alone") << "{P:0:}" << "1" << false << QStringList{};
        QTest::newRow("one item alone") << "{P:0:}" << "4" << false << QStringList{"4", "4"};
        // Hidden mentions plot 0 only in its text, and its notes are set to {P:01:} in the test
        // body. Neither counts.
        QTest::newRow("notes only, never texts") << "{P:0:}" << "6" << true << QStringList{};
        QTest::newRow("character") << "{C:0:}" << "" << true << QStringList{"3"};
        QTest::newRow("prefix of another ID") << "{T:3}" << "" << true << QStringList{"5"};
        QTest::newRow("nothing") << "{W:0:}" << "" << true << QStringList{};
        // A string that is not a reference finds nothing rather than being searched as plain text.
        QTest::newRow("not a reference") << "P:0" << "" << true << QStringList{};
    }
    void findReferences()
    {
        QFETCH(QString, ref);
        QFETCH(QString, parent);
        QFETCH(bool, recursive);
        QFETCH(QStringList, IDs);
        project p;
        // {P:01:} is another plot and must not count for plot 0.
        p.mdlOutline->getItemByID("6")->setData(Outline::notes, "{P:01:}");
        // A null start item means the search covers the whole outline from the root.
        auto *start = parent.isEmpty() ? nullptr : static_cast<outlineItem *>(p.mdlOutline->getItemByID(parent));
        QCOMPARE(findReferencesTo(ref, start, recursive), IDs);
    }

    void listReferencesSection()
    {
        project p;
        // The heading given becomes the h2; duplicates from findReferencesTo stay in the list.
        QCOMPARE(listReferences("{P:0:}", "Plot in:"),
                 QStringLiteral("<h2>Plot in:</h2><ul><li><a href='{T:4:}'>Departure</a></li>"
                                "<li><a href='{T:5:}'>Loose</a></li><li><a href='{T:4:}'>Departure</a></li></ul>"));
        // With no mentions the result is an empty string, not an empty section.
        QCOMPARE(listReferences("{W:1:}"), QString());
    }

    void infosOfPlot()
    {
        project p;
        plotModel *m = p.mdlPlots;
        const QModelIndex plot = m->index(0, 0);
        m->addPlotPerso(plot, "1");
        // Character 7 does not exist and is expected to be left out, while 1 and 0 stay in the
        // order added.
        m->addPlotPerso(plot, "7"); // no such character
        m->addPlotPerso(plot, "0");
        m->setData(plot.siblingAtColumn(Plot::result), "Victory");
        // A new step keeps the default name "New step"; its summary follows the bold name after a
        // colon.
        const QModelIndex s0 = m->addSubPlot(plot);
        m->setData(s0.siblingAtColumn(PlotStep::summary), "Leave");
        const QModelIndex s1 = m->addSubPlot(plot);
        // Setting data on the step's own index renames it to "Return", and its meta text is shown
        // in grey parentheses.
        m->setData(s1, "Return");
        m->setData(s1.siblingAtColumn(PlotStep::meta), "ch. 9");
        QCOMPARE(infos("{P:0:}"),
                 QStringLiteral("<h1>Quest</h1><p>Go to <a href='{P:0:}'>Quest</a>.</p>"
                                "<h2>Characters</h2><ul><li><a href='{C:1:}'>New character</a></li>"
                                "<li><a href='{C:0:}'>Ann</a></li></ul>"
                                "<h2>Result</h2>Victory"
                                "<h2>Resolution steps</h2><ul><li><b>New step</b>: Leave</li>"
                                "<li><b>Return</b> <span style='color:gray;'>(ch. 9)</span></li></ul>"
                                "<h2>Referenced in:</h2><ul><li><a href='{T:4:}'>Departure</a></li>"
                                "<li><a href='{T:5:}'>Loose</a></li><li><a href='{T:4:}'>Departure</a></li></ul>"));
    }

    void infosOfWorldEntry()
    {
        project p;
        worldModel *m = p.mdlWorld;
        const QModelIndex e = m->indexByID("1");
        // The description is rendered like notes: the line feed becomes <br> and {W:0:} becomes a
        // link to Physical.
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
        // Unlike the tooltip messages, these have no bold markup.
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
        // -1 means openReference returns no value (not a reference), 0 means false (well formed
        // but names nothing), and 1 means true (opened).
        QTest::addColumn<int>("result"); // -1: no value
        QTest::addColumn<int>("tab");    // expected tab afterwards
        QTest::newRow("text") << "{T:3:}" << 1 << int(MainWindow::TabRedac);
        QTest::newRow("missing text") << "{T:9:}" << 0 << int(MainWindow::TabInfos);
        QTest::newRow("the invisible root") << "{T:0:}" << 0 << int(MainWindow::TabInfos);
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
        // Only the session models are filled here; no `project` is installed.
        fill(&mw.session()->models());
        auto *editor = new fakeEditor(&mw);
        // Text references reach the editor through this signal, so the fake editor records what
        // would have been opened.
        connect(&mw, &MainWindow::itemOpenRequested, editor, &fakeEditor::setCurrentModelIndex);
        // Starting on the Infos tab means that a failed open is seen as the tab staying where it
        // was.
        mw.tabMain()->setCurrentIndex(MainWindow::TabInfos);
        const std::optional<bool> r = navigation::openReference(ref);
        QCOMPARE(r.has_value(), result >= 0);
        if (r)
            QCOMPARE(int(*r), result);
        QCOMPARE(mw.tabMain()->currentIndex(), tab);
        // Only a text reference reaches the editor, and it asks for a new tab.
        QCOMPARE(editor->opened, tab == MainWindow::TabRedac ? QStringList{"3:new tab"} : QStringList{});
        if (tab == MainWindow::TabPersos)
            QCOMPARE(mw.characters()->currentCharacterID(), mw.session()->models().mdlCharacter->ID(0));
        if (tab == MainWindow::TabPlots)
            QCOMPARE(mw.plots()->currentPlotIndex(), mw.session()->models().mdlPlots->index(0, 0));
        if (tab == MainWindow::TabWorld)
            QCOMPARE(mw.world()->treeWorld()->currentIndex(), mw.session()->models().mdlWorld->indexByID("1"));
        // A failed open must leave nothing selected in the plot and character panes.
        if (result <= 0) {
            QVERIFY(!mw.plots()->currentPlotIndex().isValid());
            QVERIFY(mw.characters()->currentCharacterID().isNull());
        }
    }
};

// QTEST_MAIN with widgets in use creates a QApplication, which MainWindow and the views need.
QTEST_MAIN(tst_references)
#include "tst_references.moc"
