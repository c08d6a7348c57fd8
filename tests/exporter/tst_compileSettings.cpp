// The compile settings record: defaults, the stored form, what survives a
// round trip, and how the per-level and transformation entries are read.
#include "core/compile/engine/compileSettings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

// Every slot builds its own compileSettings, so no state passes between tests except the files
// left in the shared temporary directory, which QTemporaryDir removes when the test object is
// destroyed.
class tst_compileSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Opening with WriteOnly truncates an existing file, so badFiles can reuse the name bad.ini
    // for each of its data rows and read only that row's content.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

private slots:
    // In test mode QStandardPaths resolves to test folders rather than the user's own, so
    // defaultPath and any settings written here stay apart from real configuration.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A freshly built record: More is off, folder titles are on at levels 0 and 5, text titles are
    // off, text bodies are on, every separator pair is one newline, and no transformation or
    // custom row is set.
    void defaults()
    {
        const compileSettings s;
        QVERIFY(!s.more());
        QVERIFY(s.folderTitle(0) && s.folderTitle(5));
        QVERIFY(!s.textTitle(0));
        QVERIFY(s.textText(3));
        QVERIFY(!s.ignoreCompile());
        for (const char *key : {"FF", "TT", "FT", "TF"})
            QCOMPARE(s.separator(key), QString("\n"));
        const compileSettings::transformSet &t = s.transforms();
        QVERIFY(!t.dash && !t.ellipse && !t.spaces && !t.doubleQuotes && !t.singleQuote);
        QVERIFY(t.custom.isEmpty() && t.error.isEmpty());
        QCOMPARE(s.value("Preview", "MarkdownHighlighter"), QJsonValue(false));
        QVERIFY(!s.value("Preview", "PreviewFont").toString().isEmpty());
        // The Output section is absent from a default record and appears only once setOutput
        // stores something, which is why storedForm lists it among the sections.
        QVERIFY(!s.record().contains("Output"));
        QVERIFY(compileSettings::defaultPath().endsWith("/exporter.ini"));
    }

    // Four spaces per level and keys in sorted order, as other tools expect of
    // a file kept under version control.
    void storedForm()
    {
        // setOutput is called first so that Output exists and takes its sorted place among the
        // section names.
        compileSettings s;
        s.setOutput("lastTavrinMarkdown", "/tmp/Roman.md");
        const QString text = QString::fromUtf8(s.toJson());
        const QStringList lines = text.split('\n');
        QCOMPARE(lines.at(1), QString("    \"Content\": {"));
        QVERIFY(lines.contains("        \"FolderTitle\": true,"));
        QStringList sections;
        // A section header is a line with exactly four leading spaces before a quote; lines with a
        // fifth space belong to nested keys and are skipped.
        for (const QString &l : lines)
            if (l.startsWith("    \"") && !l.startsWith("     "))
                sections << l.section('"', 1, 1);
        QCOMPARE(sections, QStringList({"Content", "Output", "Preview", "Separator", "Transform"}));
        // Parsing the text back yields Content's keys in QJsonObject order.
        QStringList contentKeys = QJsonDocument::fromJson(s.toJson()).object().value("Content").toObject().keys();
        QStringList inFile;
        // Lines at eight spaces are keys of any section; since Content comes first, its keys form
        // the leading run of this list, and comparing that run checks the writer's own order.
        for (const QString &l : lines)
            if (l.startsWith("        \""))
                inFile << l.section('"', 1, 1);
        QCOMPARE(inFile.mid(0, contentKeys.size()), contentKeys); // QJsonObject keys are sorted
    }

    // Other formats' entries and unknown keys go back to the file untouched;
    // keys missing from the file take their defaults.
    void roundTripKeepsUnknown()
    {
        // Only part of the record is given: Content.Future and the whole Pandoc section are
        // unknown to the defaults, Output holds another format's entry, and DoubleQuotes carries
        // non-ASCII text that must come back unchanged.
        const QString path = writeFile("partial.ini", R"({
            "Content": {"TextTitle": true, "Future": 7},
            "Output": {"lastPandocDocX": "/home/w/book.docx"},
            "Pandoc": {"Path": "x", "Args": ["--toc"]},
            "Transform": {"DoubleQuotes": "«___»"}
        })");
        compileSettings s;
        QVERIFY(s.load(path));
        // TextTitle comes from the file, while TextText and the TT separator are missing from it
        // and so read their defaults.
        QVERIFY(s.textTitle(0));
        QVERIFY(s.textText(0));
        QCOMPARE(s.separator("TT"), QString("\n"));
        QCOMPARE(s.output("lastPandocDocX"), QString("/home/w/book.docx"));
        // Adding a new output entry must leave lastPandocDocX in place beside it.
        s.setOutput("lastPlainText", "/home/w/book.txt");
        const QString out = dir.filePath("saved.ini");
        QVERIFY(s.save(out));

        compileSettings again;
        QVERIFY(again.load(out));
        // Comparing whole records shows that everything loaded, plus the added entry, reads back
        // the same after a save and a second load.
        QCOMPARE(again.record(), s.record());
        QCOMPARE(again.value("Content", "Future"), QJsonValue(7));
        QCOMPARE(again.record().value("Pandoc").toObject().value("Args").toArray().at(0), QJsonValue("--toc"));
        QCOMPARE(again.output("lastPandocDocX"), QString("/home/w/book.docx"));
        QCOMPARE(again.output("lastPlainText"), QString("/home/w/book.txt"));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("\"«___»\"")); // UTF-8, not escaped
    }

    // Three malformed inputs: INI text that is not JSON, valid JSON whose top level is an array,
    // and an object cut off before its end.
    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("[General]\nkey=value\n");
        QTest::newRow("not an object") << QByteArray("[1, 2]");
        QTest::newRow("truncated") << QByteArray("{\"Content\": {");
    }
    void badFiles()
    {
        QFETCH(QByteArray, content);
        compileSettings s;
        // A value is changed before loading so the test can show that a failed load resets the
        // record to defaults rather than keeping what was there.
        s.setValue("Content", "IgnoreCompile", true);
        QString error;
        // load returns false, and the error text it fills in names the file.
        QVERIFY(!s.load(writeFile("bad.ini", content), &error));
        QVERIFY(error.contains("bad.ini"));
        QCOMPARE(s.record(), compileSettings().record());
    }

    void missingFileGivesDefaults()
    {
        compileSettings s;
        s.setValue("Transform", "Dash", true);
        // A file that does not exist counts as success, and the record is reset to defaults, so
        // the Dash set just before is dropped.
        QVERIFY(s.load(dir.filePath("none.ini")));
        QCOMPARE(s.record(), compileSettings().record());
    }

    // A per-level entry may be one bool for every level or an array indexed by level; levels past
    // the array's end, an empty array and a value of any other type all read false, so [false,
    // true] gives false, true, false, false.
    void levels_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QList<bool>>("expected"); // levels 0 to 3 of TextTitle
        QTest::newRow("one bool") << QJsonValue(true) << QList<bool>{true, true, true, true};
        QTest::newRow("list") << QJsonValue(QJsonArray{false, true}) << QList<bool>{false, true, false, false};
        QTest::newRow("empty list") << QJsonValue(QJsonArray{}) << QList<bool>{false, false, false, false};
        QTest::newRow("wrong type") << QJsonValue("yes") << QList<bool>{false, false, false, false};
    }
    void levels()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QList<bool>, expected);
        compileSettings s;
        // More is switched on before the per-level entry is stored, and every row is read with it
        // on.
        s.setValue("Content", "More", true);
        s.setValue("Content", "TextTitle", stored);
        for (int level = 0; level < expected.size(); ++level)
            QCOMPARE(s.textTitle(level), expected.at(level));
    }

    // The ___ marker splits the stored string: text before it becomes the opening mark and text
    // after it the closing one, spaces kept, so "<< ___ >>" gives "<< " and " >>"; false, or a
    // string without the marker, turns the transformation off with empty marks.
    void quotes_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::newRow("off") << QJsonValue(false) << false << QString() << QString();
        QTest::newRow("guillemets") << QJsonValue("«___»") << true << "«" << "»";
        QTest::newRow("custom, longer") << QJsonValue("<< ___ >>") << true << "<< " << " >>";
        QTest::newRow("no marker") << QJsonValue("«»") << false << QString() << QString();
    }
    void quotes()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(bool, on);
        QFETCH(QString, open);
        QFETCH(QString, close);
        compileSettings s;
        s.setValue("Transform", "DoubleQuotes", stored);
        const compileSettings::transformSet &t = s.transforms();
        QCOMPARE(t.doubleQuotes, on);
        QCOMPARE(t.doubleOpen, open);
        QCOMPARE(t.doubleClose, close);
    }

    // Each row is read as enabled, search, replacement, regexp flag.
    void customRows()
    {
        compileSettings s;
        s.setValue("Transform", "Custom",
                   QJsonArray{QJsonArray{true, "Bob", "Robert", false},
                              QJsonArray{false, "x", "y", false},      // disabled
                              QJsonArray{true, "", "inserted", false}, // just added, nothing to search
                              QJsonArray{true, "(\\w+)@", "\\1 at", true},
                              QJsonArray{true, "([a-z", "", true}});
        const compileSettings::transformSet &t = s.transforms();
        // Of the five rows, the disabled one and the one with an empty search are dropped, and the
        // invalid pattern is left out of custom but named in error, leaving Bob and the valid
        // regular expression.
        QCOMPARE(t.custom.size(), 2);
        QCOMPARE(t.custom.at(0).search, QString("Bob"));
        QVERIFY(t.custom.at(1).regexp && t.custom.at(1).expression.isValid());
        QVERIFY(t.error.contains("([a-z"));
        // Changing the record recompiles.
        s.setValue("Transform", "Custom", QJsonArray());
        // Storing an empty array empties both error and custom, so transforms reflects the current
        // record rather than an earlier one.
        QVERIFY(s.transforms().error.isEmpty());
        QVERIFY(s.transforms().custom.isEmpty());
    }
};

// QTEST_MAIN creates the application object and runs each private slot in order, feeding every row
// of a _data slot to the slot of the same name.
QTEST_MAIN(tst_compileSettings)
#include "tst_compileSettings.moc"
