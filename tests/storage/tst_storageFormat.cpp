// The text and XML forms of the version-1 project files that need no story
// model: metadata headers, slugs, flat data, labels, statuses, world, plots.

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/storage/version1Format.h"
#include "core/storage/version1Xml.h"

#include <QStandardItemModel>
#include <QtTest>

using pairs = QList<metaPair>;
// Checks the version-1 text and XML forms, both against exact expected strings and by writing then
// reading back. formatMetaData and parseMMDFile handle key: value headers padded to a column, with
// indented continuation lines, followed by a body. slugify and safeFileID turn names and IDs into
// strings that are used in file names. The flat data, label, status, world and plot tests fill
// QStandardItemModel rows, serialize them, then append the result into a fresh model and compare
// column by column. Q_DECLARE_METATYPE lets the pairs alias serve as a QTest data column.
Q_DECLARE_METATYPE(pairs)

class tst_storageFormat : public QObject
{
    Q_OBJECT
private slots:
    void formatMetaData_data();
    void formatMetaData();
    void parseMMDFile_data();
    void parseMMDFile();
    void parseAsDict();
    void headerRoundTrip_data();
    void headerRoundTrip();
    void slugify_data();
    void slugify();
    void safeFileID_data();
    void safeFileID();
    void flatData();
    void labelsAndStatuses();
    void labelWidths_data();
    void labelWidths();
    void worldBytes();
    void worldRoundTrip();
    void plotsBytes();
    void plotsRoundTrip();
    void badXml();
};

void tst_storageFormat::formatMetaData_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("expected");
    // Name and colon are padded so the value starts at column tab + 1: title: is 6 characters plus
    // 10 spaces, making 16 for a tab of 15; a name that already reaches that width gets no
    // padding.
    QTest::newRow("padded") << "title" << "Scene 1" << 15 << "title:          Scene 1\n";
    QTest::newRow("exact width") << "summarySentence" << "x" << 15 << "summarySentence:x\n";
    QTest::newRow("longer than width") << "Paragraph Summary" << "x" << 12 << "Paragraph Summary:x\n";
    // An empty name is written as None; None: takes 5 of the 21 columns for tab 20, leaving 16
    // spaces.
    QTest::newRow("empty name") << "" << "v" << 20 << "None:" + QString(16, ' ') + "v\n";
    // Each colon in a name becomes _.._ so the key still ends at the first colon; Age_.._at start:
    // is 16 characters, so 5 spaces reach column 21.
    QTest::newRow("colon in name") << "Age:at start" << "12" << 20
                                   << "Age_.._at start:" + QString(5, ' ') + "12\n";
    // Every later line of the value, empty ones included, is indented by tab + 1 spaces, here 21.
    QTest::newRow("continuation") << "notes" << "a\n\nb" << 20
                                  << "notes:" + QString(15, ' ') + "a\n" + QString(21, ' ') + "\n"
                                         + QString(21, ' ') + "b\n";
    QTest::newRow("default width") << "key" << "v" << 10 << "key:       v\n";
    QTest::newRow("empty value") << "Age" << "" << 20 << "Age:" + QString(17, ' ') + "\n";
    // The name is one character outside the BMP, stored as two UTF-16 units but counted once, so
    // name plus colon is 2 and 4 spaces reach column 6 for a tab of 5.
    QTest::newRow("non-BMP name counts once") << QString::fromUtf8("\xF0\x9F\x98\x80") << "v" << 5
                                              << QString::fromUtf8("\xF0\x9F\x98\x80") + ":    v\n";
}

void tst_storageFormat::formatMetaData()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(int, tab);
    QFETCH(QString, expected);
    QCOMPARE(::formatMetaData(name, value, tab), expected);
}

void tst_storageFormat::parseMMDFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<pairs>("entries");
    QTest::addColumn<QString>("body");
    // The header ends at the first empty line, and one empty line after it is dropped, so three
    // line feeds after the ID line leave a body that starts at The.
    QTest::newRow("header and body")
        << "title:          Scene 1\nID:             12\n\n\nThe train came in at dawn."
        << pairs{{"title", "Scene 1"}, {"ID", "12"}} << "The train came in at dawn.";
    // Four line feeds after a: 1 are the entry's end, the header's end, a dropped empty line and
    // one kept empty line, so the body starts with a line feed.
    QTest::newRow("first empty body line dropped, second kept")
        << "a: 1\n\n\n\nText\n\n" << pairs{{"a", "1"}} << "\nText\n\n";
    QTest::newRow("body without leading empty line") << "a: 1\n\nText" << pairs{{"a", "1"}} << "Text";
    // A line starting with four spaces continues the previous value and is trimmed on both sides,
    // so '      b  ' becomes b and an all-space line adds an empty line.
    QTest::newRow("four-space continuation stripped")
        << "notes: a\n      b  \n    \n    c\n" << pairs{{"notes", "a\nb\n\nc"}} << "";
    // Lines indented by one to three spaces, and lines without a colon, are neither entries nor
    // continuations.
    QTest::newRow("one to three spaces ignored") << "a: 1\n   x\n  y: 2\nno colon\nb: 2\n"
                                                 << pairs{{"a", "1"}, {"b", "2"}} << "";
    QTest::newRow("None key is empty") << "None: v\n" << pairs{{"", "v"}} << "";
    // The key ends at the first colon, later colons stay in the value, and _.._ is not turned back
    // into a colon.
    QTest::newRow("key up to first colon") << "Age_.._at: start: x\n" << pairs{{"Age_.._at", "start: x"}} << "";
    // A colon in the first position does not end the key, so : x gives no entry while :k: v gives
    // the key :k.
    QTest::newRow("first char colon needs a second") << ": x\n:k: v\n" << pairs{{":k", "v"}} << "";
    // Spaces after the colon are dropped, but trailing spaces are kept.
    QTest::newRow("value keeps trailing space") << "k:   v  \n" << pairs{{"k", "v  "}} << "";
    QTest::newRow("duplicates kept") << "k: 1\nk: 2\n" << pairs{{"k", "1"}, {"k", "2"}} << "";
    QTest::newRow("continuation without entry ignored") << "    x\nk: v\n" << pairs{{"k", "v"}} << "";
    QTest::newRow("no final line feed keeps last entry") << "a: 1\nb: 2" << pairs{{"a", "1"}, {"b", "2"}} << "";
    QTest::newRow("empty") << "" << pairs{} << "";
    // Once the body has started, key: value lines are body text.
    QTest::newRow("body lines that look like headers") << "a: 1\n\n\nb: 2\n" << pairs{{"a", "1"}} << "b: 2\n";
}

void tst_storageFormat::parseMMDFile()
{
    QFETCH(QString, text);
    QFETCH(pairs, entries);
    QFETCH(QString, body);
    const mmdFile f = ::parseMMDFile(text);
    QCOMPARE(f.entries, entries);
    QCOMPARE(f.body, body);
}

void tst_storageFormat::parseAsDict()
{
    // With the second argument true, a repeated key keeps its first position and takes its last
    // value.
    const mmdFile f = ::parseMMDFile("a: 1\nb: 2\na: 3\n", true);
    QCOMPARE(f.entries, (pairs{{"a", "3"}, {"b", "2"}}));
    QCOMPARE(f.value("a"), QString("3"));
    QVERIFY(!f.contains("c"));
}

void tst_storageFormat::headerRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lines with an empty one") << "a\n\nb" << "a\n\nb";
    // Indentation on a continuation line and leading spaces on the first line are lost, because
    // parsing trims continuation lines and drops the spaces after the colon.
    QTest::newRow("indent lost on continuation") << "a\n  b" << "a\nb";
    QTest::newRow("leading space of first line lost") << "  a" << "a";
    // A value starting with a line feed survives: the key line carries an empty value, and abc
    // comes back as a continuation.
    QTest::newRow("starts with a line feed") << "\nabc" << "\nabc";
}

void tst_storageFormat::headerRoundTrip()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    // Each value is checked at three widths, so the continuation indent must follow whatever tab
    // it was written with.
    for (int tab : {12, 15, 20}) {
        const mmdFile f = ::parseMMDFile(::formatMetaData("Notes", value, tab) + "\n");
        QCOMPARE(f.entries, (pairs{{"Notes", expected}}));
    }
}

void tst_storageFormat::slugify_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("slug");
    // Only ASCII letters and digits are kept; accented letters and punctuation become -, and white
    // space becomes _.
    QTest::newRow("accented") << QString::fromUtf8("Naïve?") << "Na-ve-";
    QTest::newRow("capital accent") << QString::fromUtf8("Épilogue 2") << "-pilogue_2";
    QTest::newRow("white space") << "a\tb\nc\rd\ve\ff g" << "a_b_c_d_e_f_g";
    // An existing _ also becomes -, so only white space produces _ in a slug.
    QTest::newRow("punctuation, _ and -") << "a_b-c.d/e" << "a-b-c-d-e";
    // Dots and slashes all become -, so a slug never names a parent folder.
    QTest::newRow("dots cannot climb") << "../.." << "-----";
    // A character outside the BMP gives a single -, not one per UTF-16 unit.
    QTest::newRow("non-BMP is one character") << QString::fromUtf8("x\xF0\x9F\x98\x80y") << "x-y";
    QTest::newRow("empty") << "" << "";
}

void tst_storageFormat::slugify()
{
    QFETCH(QString, name);
    QFETCH(QString, slug);
    QCOMPARE(::slugify(name), slug);
}

void tst_storageFormat::safeFileID_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimal") << "12" << "12";
    // Dots and slashes become -, so neither ../x nor an absolute path can point elsewhere, while
    // digits and a leading - are kept.
    QTest::newRow("parent folder") << "../x" << "---x";
    QTest::newRow("absolute") << "/etc/passwd" << "-etc-passwd";
    QTest::newRow("negative") << "-3" << "-3";
    QTest::newRow("empty") << "" << "";
}

void tst_storageFormat::safeFileID()
{
    QFETCH(QString, id);
    QFETCH(QString, expected);
    QCOMPARE(::safeFileID(id), expected);
}

void tst_storageFormat::flatData()
{
    QStandardItemModel flat;
    // This info row has a title with surrounding spaces and empty columns 1, 4 and 5, so
    // infosToText must trim values and skip the empty ones.
    flat.appendRow({new QStandardItem("  My Book "), new QStandardItem(""), new QStandardItem("Saga"),
                    new QStandardItem("2"), new QStandardItem(), new QStandardItem(), new QStandardItem("Ann"),
                    new QStandardItem("ann@example.org")});
    flat.appendRow({new QStandardItem("Sit"), new QStandardItem("One sentence."), new QStandardItem("P1\n\nP2"),
                    new QStandardItem(), new QStandardItem()});
    const QString infos = infosToText(&flat);
    // Only non-empty fields are written, trimmed, with values starting at column 16 as for a tab
    // of 15.
    QCOMPARE(infos, QString("Title:          My Book\n"
                            "Serie:          Saga\n"
                            "Volume:         2\n"
                            "Author:         Ann\n"
                            "Email:          ann@example.org\n"));
    const QString summary = summaryToText(&flat);
    // Summary keys use a narrower width: values start at column 13, and the paragraph's
    // continuation lines get 13 spaces.
    QCOMPARE(summary, QString("Situation:   Sit\n"
                              "Sentence:    One sentence.\n"
                              "Paragraph:   P1\n" + QString(13, ' ') + "\n" + QString(13, ' ') + "P2\n"));

    QStandardItemModel back;
    // Each append adds one row, so reading both texts into one model gives the info row and then
    // the summary row.
    appendInfosRow(&back, infos);
    appendSummaryRow(&back, summary);
    QCOMPARE(back.rowCount(), 2);
    QCOMPARE(back.item(0, 0)->text(), QString("My Book"));
    // Fields missing from the text come back as empty items, so the columns line up with what was
    // written.
    QCOMPARE(back.item(0, 1)->text(), QString());
    QCOMPARE(back.item(0, 7)->text(), QString("ann@example.org"));
    QCOMPARE(back.item(1, 2)->text(), QString("P1\n\nP2"));
    QCOMPARE(back.item(1, 4)->text(), QString());

    QStandardItemModel empty;
    // Empty text still adds a row with all 8 info columns, and writing that row out gives empty
    // text.
    appendInfosRow(&empty, QString());
    QCOMPARE(empty.columnCount(), 8);
    QCOMPARE(infosToText(&empty), QString());
}

void tst_storageFormat::labelsAndStatuses()
{
    QStandardItemModel labels;
    labels.appendRow(new QStandardItem(""));
    auto *idea = new QStandardItem("Idea");
    idea->setIcon(iconFromColorString("#ffff00"));
    labels.appendRow(idea);
    labels.appendRow(new QStandardItem("")); // skipped
    auto *plain = new QStandardItem("Plain");
    labels.appendRow(plain);
    const QString text = labelsToText(&labels);
    // Empty rows are left out; a label with an icon is written as name and colon padded to column
    // 21, then the icon's colour, and a label without one as the bare name.
    QCOMPARE(text, QString("Idea:" + QString(16, ' ') + "#ffff00\nPlain\n"));

    QStandardItemModel back;
    // back starts with an empty row like the source model, so the two labels make 3 rows; the
    // extra line feed adds no row.
    back.appendRow(new QStandardItem(""));
    appendLabels(&back, text + "\n");
    QCOMPARE(back.rowCount(), 3);
    QCOMPARE(back.item(1)->text(), QString("Idea"));
    // The colour comes back as an icon, and iconColor turns it into the same name.
    QCOMPARE(iconColor(back.item(1)->icon()).name(), QString("#ffff00"));
    QCOMPARE(back.item(2)->text(), QString("Plain"));
    QVERIFY(back.item(2)->icon().isNull());

    QStandardItemModel status;
    status.appendRow(new QStandardItem(""));
    for (const char *s : {"TODO", "First draft", "Final"})
        status.appendRow(new QStandardItem(s));
    // The empty first row is not written; each other status becomes one line.
    QCOMPARE(statusToText(&status), QString("TODO\nFirst draft\nFinal\n"));
    QStandardItemModel statusBack;
    // Empty lines add no row, and a status keeps its colon, so statuses are not read as name:
    // value pairs.
    appendStatuses(&statusBack, "TODO\n\nFirst draft: x\n");
    QCOMPARE(statusBack.rowCount(), 2);
    QCOMPARE(statusBack.item(1)->text(), QString("First draft: x"));
}

void tst_storageFormat::labelWidths_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("line");
    // Labels are padded to column 21 as headers are: A: plus 19 spaces; at 20 characters or more,
    // the colour follows the colon directly.
    QTest::newRow("short") << "A" << "A:" + QString(19, ' ') + "#ff0000";
    QTest::newRow("twenty") << QString(20, 'x') << QString(20, 'x') + ":#ff0000";
    QTest::newRow("longer than twenty") << "A rather long label name" << "A rather long label name:#ff0000";
}

void tst_storageFormat::labelWidths()
{
    QFETCH(QString, label);
    QFETCH(QString, line);
    QStandardItemModel labels;
    labels.appendRow(new QStandardItem(""));
    auto *item = new QStandardItem(label);
    item->setIcon(iconFromColorString("#ff0000"));
    labels.appendRow(item);
    QCOMPARE(labelsToText(&labels), line + "\n");
    QStandardItemModel back;
    // back starts empty here, so the label lands in row 0.
    appendLabels(&back, line + "\n");
    QCOMPARE(back.item(0)->text(), label);
}

// A world row has 5 columns: name, ID and description, plus two left empty.
static QList<QStandardItem *> worldRow(const QString &name, const QString &id, const QString &desc = QString())
{
    return {new QStandardItem(name), new QStandardItem(id), new QStandardItem(desc), new QStandardItem(),
            new QStandardItem()};
}

void tst_storageFormat::worldBytes()
{
    QStandardItemModel world;
    auto physical = worldRow("Physical", "0");
    // The description holds &, quotes and a line feed, to check escaping inside an attribute.
    physical.first()->appendRow(worldRow("Climate", "1", "Hot & \"dry\"\nmostly"));
    world.appendRow(physical);
    auto unnamed = worldRow("", "2");
    unnamed.first()->appendRow(worldRow(QString::fromUtf8("Rivière"), "3"));
    world.appendRow(unnamed);
    // Empty name and description attributes are left out, childless outlines close themselves, and
    // each level indents two more spaces. The line feed becomes &#10; so the attribute keeps it,
    // and non-ASCII text stays as raw UTF-8.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<opml version=\"1.0\">\n"
                                "  <body>\n"
                                "    <outline name=\"Physical\" ID=\"0\">\n"
                                "      <outline name=\"Climate\" ID=\"1\" description=\"Hot &amp; &quot;dry&quot;&#10;mostly\"/>\n"
                                "    </outline>\n"
                                "    <outline ID=\"2\">\n"
                                "      <outline name=\"Rivi\xC3\xA8re\" ID=\"3\"/>\n"
                                "    </outline>\n"
                                "  </body>\n"
                                "</opml>\n";
    QCOMPARE(worldToOPML(&world), expected);

    QStandardItemModel empty;
    // With no rows, the body is written as an empty element.
    QCOMPARE(worldToOPML(&empty), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                             "<opml version=\"1.0\">\n  <body/>\n</opml>\n"));
}

void tst_storageFormat::worldRoundTrip()
{
    QStandardItemModel world;
    // The literal is split so that \x01 is not read together with the following c as one longer
    // hex escape; the control character cannot appear in XML, so the description comes back as
    // badchar.
    auto top = worldRow("", "0", QString("bad\x01" "char"));
    // The line feed and tab in the child's description must survive writing and reading.
    top.first()->appendRow(worldRow("Child", "1", "multi\nline\ttab"));
    world.appendRow(top);
    QStandardItemModel back;
    QVERIFY(appendWorld(&back, worldToOPML(&world)));
    QCOMPARE(back.rowCount(), 1);
    QCOMPARE(back.columnCount(), 5);
    QCOMPARE(back.item(0, 0)->text(), QString());
    QCOMPARE(back.item(0, 2)->text(), QString("badchar"));
    QCOMPARE(back.item(0, 0)->child(0, 2)->text(), QString("multi\nline\ttab"));
    // Writing the read-back model again matches the first output with the control character
    // removed, so the round trip changes nothing else.
    QCOMPARE(worldToOPML(&back), worldToOPML(&world).replace("bad\x01", "bad"));
}

static QList<QStandardItem *> plotRow(const QString &name, const QString &id, const QStringList &chars,
                                      const QList<QStringList> &steps, const QString &stepsText = "Resolution steps")
{
    // The row has 8 columns, filled through the Plot indices; the characters item holds one child
    // per character ID, and the steps item holds one row of values per step.
    QList<QStandardItem *> row;
    for (int c = 0; c < 8; ++c)
        row << new QStandardItem();
    row[Plot::name]->setText(name);
    row[Plot::ID]->setText(id);
    row[Plot::importance]->setText("1");
    row[Plot::characters]->setText("Characters");
    for (const QString &ch : chars)
        row[Plot::characters]->appendRow(new QStandardItem(ch));
    row[Plot::steps]->setText(stepsText);
    for (const QStringList &s : steps) {
        QList<QStandardItem *> stepRow;
        for (const QString &v : s)
            stepRow << new QStandardItem(v);
        row[Plot::steps]->appendRow(stepRow);
    }
    return row;
}

void tst_storageFormat::plotsBytes()
{
    QStandardItemModel plots;
    // Step values go in the order name, ID, meta, summary, as the expected XML shows.
    plots.appendRow(plotRow("Main", "0", {"0", "3", "4"}, {{"Start", "0", "", "It begins"}, {"End", "1", "m", ""}}));
    plots.appendRow(plotRow("Bare", "1", {}, {}));
    // Characters are joined with commas, and the steps attribute carries the steps item's text.
    // Bare has no characters and no steps, so both attributes are left out even though its steps
    // item has text. Step attributes are written even when empty.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<root>\n"
        "  <plot name=\"Main\" ID=\"0\" importance=\"1\" characters=\"0,3,4\" steps=\"Resolution steps\">\n"
        "    <step name=\"Start\" ID=\"0\" meta=\"\" summary=\"It begins\"/>\n"
        "    <step name=\"End\" ID=\"1\" meta=\"m\" summary=\"\"/>\n"
        "  </plot>\n"
        "  <plot name=\"Bare\" ID=\"1\" importance=\"1\"/>\n"
        "</root>\n";
    QCOMPARE(plotsToXML(&plots), expected);
}

void tst_storageFormat::plotsRoundTrip()
{
    QStandardItemModel plots;
    // Main's steps item has empty text here, and the characters item's Characters label is not
    // written, so neither text comes back.
    plots.appendRow(plotRow("Main", "0", {"2", "5"}, {{"S", "0", "x", "y"}}, ""));
    plots.appendRow(plotRow("None", "1", {}, {}));
    QStandardItemModel back;
    QVERIFY(appendPlots(&back, plotsToXML(&plots)));
    QCOMPARE(back.rowCount(), 2);
    QCOMPARE(back.columnCount(), 8);
    QStandardItem *chars = back.item(0, Plot::characters);
    QCOMPARE(chars->text(), QString());
    QCOMPARE(chars->rowCount(), 2);
    QCOMPARE(chars->child(1)->text(), QString("5"));
    QStandardItem *steps = back.item(0, Plot::steps);
    QCOMPARE(steps->rowCount(), 1);
    QCOMPARE(steps->child(0, PlotStep::meta)->text(), QString("x"));
    QCOMPARE(back.item(1, Plot::characters)->rowCount(), 0);
    // Writing again gives the same bytes, so the Characters text lost on the characters item is
    // not part of the XML.
    QCOMPARE(plotsToXML(&back), plotsToXML(&plots));

    QStandardItemModel spaced;
    // Spaces around the comma-separated IDs are trimmed.
    QVERIFY(appendPlots(&spaced, "<root><plot characters=\" 1 , 2\"/></root>"));
    QCOMPARE(spaced.item(0, Plot::characters)->child(1)->text(), QString("2"));
}

void tst_storageFormat::badXml()
{
    QStandardItemModel model;
    QString error;
    // The plot element is never closed, so parsing fails and error is filled in.
    QVERIFY(!appendPlots(&model, "<root><plot name='a'></root>", &error));
    QVERIFY(!error.isEmpty());
    // Empty input and bytes that are not XML are both rejected.
    QVERIFY(!appendWorld(&model, QByteArray(), &error));
    QVERIFY(!appendWorld(&model, "\xff\xfe garbage", &error));
    // External entities are never fetched.
    appendWorld(&model, "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY e SYSTEM 'file:///etc/passwd'>]>"
                        "<opml><body><outline name='a'>&e;</outline><outline name='&e;'/></body></opml>",
                &error);
    // The result of the entity parse is not checked, since success or failure are both acceptable
    // as long as no row holds text from the referenced file, which on Unix systems contains root.
    for (int r = 0; r < model.rowCount(); ++r)
        QVERIFY(!model.item(r)->text().contains("root"));
}

QTEST_MAIN(tst_storageFormat)
#include "tst_storageFormat.moc"
