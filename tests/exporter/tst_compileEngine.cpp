// The compile engine on small outlines: what the built-in formats produce for
// the settings a writer picks, and what they refuse to produce.
#include "core/base/enums.h"
#include "core/compile/engine/compileSettings.h"
#include "core/base/exportErrors.h"
#include "core/compile/builtin/HTML.h"
#include "core/compile/builtin/markdown.h"
#include "core/compile/builtin/markupFreeText.h"
#include "core/compile/builtin/plainText.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "core/settings/projectSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using outlineSpec = QString;

// The rows of tst_compileEngine::compile(): format, outline, settings laid over
// the defaults, expected output. Outside the class, where moc does not read.
static void addCompileRows()
{
    // Kept in order: compile() fetches these four columns by name.
    QTest::addColumn<QString>("format");
    QTest::addColumn<outlineSpec>("outline");
    QTest::addColumn<QByteArray>("settings"); // JSON laid over the defaults
    QTest::addColumn<QString>("expected");

    // No separator between a folder's title and its first child: separators go between siblings.
    QTest::newRow("plain, defaults") << "plain" << "Part{A;B}" << QByteArray() << "Part\nText A\n\nText B\n";
    // Markdown writes the folder title as a level-one heading.
    QTest::newRow("markdown, defaults") << "markdown" << "Part{A;B}" << QByteArray() << "# Part\nText A\n\nText B\n";
    // Each array holds one value per level, from the top: texts at level 2 get a "## " title, the
    // folder at level 1 keeps its "# " title.
    QTest::newRow("markdown, text titles at the second level")
        << "markdown" << "Part{A;B}"
        << QByteArray(R"({"Content": {"More": true, "FolderTitle": [true, true], "TextTitle": [false, true], "TextText": [true, true]}})")
        << "# Part\n## A\nText A\n\n## B\nText B\n";
    // Traced: Book at level 1 has FolderTitle false and no title; Part at level 2 takes the
    // default "## Part"; A at level 3 takes the default and shows its text only; Coda at level 1
    // gets "# Coda".
    QTest::newRow("per level, deeper levels take the defaults")
        << "markdown" << "Book{Part{A}};Coda"
        << QByteArray(R"({"Content": {"More": true, "FolderTitle": [false], "TextTitle": [true, false]}})")
        << "## Part\nText A\n\n# Coda\nText Coda\n";
    // A at level 2 has its text left out and its title shown; B at level 1 keeps its text with no
    // title.
    QTest::newRow("per level, texts left out") << "plain" << "Part{A};B"
        << QByteArray(R"({"Content": {"More": true, "TextText": [true, false], "TextTitle": [false, true]}})")
        << "Part\nA\n\nText B\n";
    // B's text is left out, but the separators on both sides of it stay, so one more line break
    // stands between Text A and Text C.
    QTest::newRow("excluded text keeps its separators") << "plain" << "Part{A;!B;C}" << QByteArray()
                                                         << "Part\nText A\n\n\nText C\n";
    QTest::newRow("ignore compile status") << "plain" << "Part{A;!B;C}"
                                           << QByteArray(R"({"Content": {"IgnoreCompile": true}})")
                                           << "Part\nText A\n\nText B\n\nText C\n";
    // Every item under the excluded folder drops with it; the output starts with the separator
    // before Coda.
    QTest::newRow("excluded folder takes its texts along") << "plain" << "!Part{A;B};Coda" << QByteArray()
                                                            << "\nText Coda\n";
    // Traced: folder then text gives <FT> (Part, B), text then text <TT> (B, C), text then folder
    // <TF> (C, Coda), folder then folder <FF> (Coda, End); the empty folder End still has its
    // title.
    QTest::newRow("separators by kind of neighbours")
        << "plain" << "Part{A};B;C;Coda{D};End{}"
        << QByteArray(R"({"Separator": {"FF": "<FF>", "TT": "<TT>", "FT": "<FT>", "TF": "<TF>"}})")
        << "Part\nText A\n<FT>Text B\n<TT>Text C\n<TF>Coda\nText D\n<FF>End\n";
    // Spaces collapses the run of five into one.
    QTest::newRow("five spaces") << "plain" << "A=a     b" << QByteArray(R"({"Transform": {"Spaces": true}})")
                                 << "a b\n";
    // "..." becomes an ellipsis and "---" an em dash.
    QTest::newRow("dash and ellipsis") << "plain" << "A=Wait... no --- yes"
                                       << QByteArray(R"({"Transform": {"Dash": true, "Ellipse": true}})")
                                       << "Wait… no — yes\n";
    // In a quote pattern "___" stands for the quoted words; each pair of straight double quotes is
    // replaced.
    QTest::newRow("guillemets") << "plain" << "A=she said \"yes\" and \"no\""
                                << QByteArray(R"({"Transform": {"DoubleQuotes": "«___»"}})")
                                << "she said «yes» and «no»\n";
    // The double quotes around the line break stay straight; the single quotes on one line are
    // replaced.
    QTest::newRow("quotes do not pair across lines") << "plain" << "A=\"open\\nclose\" and 'x'"
        << QByteArray(R"({"Transform": {"DoubleQuotes": "“___”", "SingleQuote": "‘___’"}})")
        << "\"open\nclose\" and ‘x’\n";
    // Each custom row is enabled, pattern, replacement, and whether the pattern is a regular
    // expression: row 2 uses groups, row 3 matches "." as a plain character, and the disabled row
    // 4 never touches Robert.
    QTest::newRow("custom, plain and with groups")
        << "plain" << "A=Bob: ann@home (a.b)"
        << QByteArray(R"({"Transform": {"Custom": [[true, "Bob", "Robert", false], [true, "(\\w+)@(\\w+\u0029", "\\2 of \\1", true],
                      [true, "(a.b\u0029", "[a.b]", false], [false, "Robert", "never", false]]}})")
        << "Robert: home of ann [a.b]\n";
    // The custom row matches the em dash that Dash produced, so custom rows run after the
    // typographic ones.
    QTest::newRow("custom, after the typographic ones") << "plain" << "A=x --- y"
        << QByteArray(R"({"Transform": {"Dash": true, "Custom": [[true, "—", "(dash\u0029", false]]}})")
        << "x (dash) y\n";
    // The custom row turns the single quotes into double ones before the quote settings run, so
    // the double-quote pattern gives [a] and the single-quote one never applies.
    QTest::newRow("custom, before the quotes") << "plain" << "A='a'"
        << QByteArray(R"({"Transform": {"SingleQuote": "<___>", "Custom": [[true, "\u0027", "\u0022", false]], "DoubleQuotes": "[___]"}})")
        << "[a]\n";
    // markupFreeText takes out the Markdown emphasis but leaves --- and the curly quotes as the
    // writer typed them.
    QTest::newRow("plain text leaves the Markdown out, keeps the writer's characters")
        << "plain-only" << "Part{A=Some *words* --- “quoted”.;B}" << QByteArray() << "Part\nSome words --- “quoted”.\n\nText B\n";
    // With no project open the HTML document is titled Untitled in English; the Markdown emphasis
    // becomes <em>.
    QTest::newRow("HTML") << "html" << "Part{A=Some *words*.;B}" << QByteArray()
                          << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Untitled</title>\n"
                             "</head>\n<body>\n<h1>Part</h1>\n<p>Some <em>words</em>.</p>\n<p>Text B</p>\n</body>\n</html>\n";
    // Nothing left to compile gives an empty string, and compile() still checks that no error was
    // reported.
    QTest::newRow("nothing to compile") << "html" << "!Part{A}" << QByteArray() << QString();
    // Scene breaks stand between two texts of one folder only, never between
    // a folder and a text, nor between folders.
    QTest::newRow("scene break, as written") << "plain" << "Part{A;B};C"
        << QByteArray(R"({"Separator": {"SceneBreak": "#"}})") << "Part\nText A\n\n#\n\nText B\n\nText C\n";
    // In markupFreeText output the mark is preceded by 30 spaces.
    QTest::newRow("scene break, centred in plain text") << "plain-only" << "Part{A;B}"
        << QByteArray(R"({"Separator": {"SceneBreak": "* * *"}})")
        << "Part\nText A\n\n" + QString(30, ' ') + "* * *\n\nText B\n";
    QTest::newRow("scene break, Markdown") << "markdown" << "Part{A;B}"
        << QByteArray(R"({"Separator": {"SceneBreak": "⁂"}})")
        << "# Part\nText A\n\n<p class=\"scene-break\" style=\"text-align: center\">⁂</p>\n\nText B\n";
    QTest::newRow("scene break, HTML") << "html" << "Part{A;B}"
        << QByteArray(R"({"Separator": {"SceneBreak": "#"}})")
        << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Untitled</title>\n"
           "</head>\n<body>\n<h1>Part</h1>\n<p>Text A</p>\n<p class=\"scene-break\" style=\"text-align: center\">#</p>\n"
           "<p>Text B</p>\n</body>\n</html>\n";
    // "<hr>" is not one of the offered marks, so the text-to-text separator is used instead.
    QTest::newRow("a mark not offered is no scene break") << "plain" << "Part{A;B}"
        << QByteArray(R"({"Separator": {"SceneBreak": "<hr>", "TT": "<TT>"}})") << "Part\nText A\n<TT>Text B\n";
}

class tst_compileEngine : public QObject
{
    Q_OBJECT

    // A tiny outline language: "Title{...}" is a folder, "Title" a text whose
    // text is "Text Title", "!" before a title excludes it from compiling,
    // "Title=words" gives a text of its own. Siblings are separated by ";".
    static void build(outlineModel &model, abstractItem *parent, const QString &spec, int &pos)
    {
        // Stops at a '}' without consuming it, so the caller that opened the folder skips it.
        while (pos < spec.size() && spec.at(pos) != '}') {
            bool excluded = false;
            if (spec.at(pos) == '!') {
                excluded = true;
                ++pos;
            }
            QString title;
            // A title ends at a brace, a ';' or '='; anything else, spaces included, is part of
            // it.
            while (pos < spec.size() && !QString("{};=").contains(spec.at(pos)))
                title += spec.at(pos++);
            outlineItem *item;
            if (pos < spec.size() && spec.at(pos) == '{') {
                item = new outlineItem(&model, title, "folder", QString(), parent);
                ++pos;
                build(model, item, spec, pos);
                // Skips the folder's closing '}'; an unclosed folder runs to the end of the spec
                // and leaves pos past it, which the loop conditions still handle.
                ++pos; // '}'
            } else {
                item = new outlineItem(&model, title, "md", QString(), parent);
                QString text = "Text " + title;
                if (pos < spec.size() && spec.at(pos) == '=') {
                    text.clear();
                    ++pos;
                    // The text may hold '=' but ends at a brace or ';'.
                    while (pos < spec.size() && !QString("{};").contains(spec.at(pos)))
                        text += spec.at(pos++);
                    // The two characters backslash and n in a spec become a line break, as in the
                    // quote row.
                    text.replace("\\n", "\n");
                }
                item->setData(Outline::text, text);
            }
            // A compile value of 0 is what excludes the item.
            if (excluded)
                item->setData(Outline::compile, 0);
            if (pos < spec.size() && spec.at(pos) == ';')
                ++pos;
        }
    }
    static void build(outlineModel &model, const QString &spec)
    {
        int pos = 0;
        // pos is shared by every level of the recursion, which reads the spec once from left to
        // right.
        build(model, model.rootItem, spec, pos);
    }
    static compileSettings settingsFrom(const QByteArray &patch)
    {
        compileSettings s;
        // An empty patch keeps the defaults; a patch that fails to parse stops the run with qFatal
        // instead of testing the defaults by mistake.
        if (!patch.isEmpty() && !s.fromJson(patch))
            qFatal("settings of the test do not parse: %s", patch.constData());
        return s;
    }

private slots:
    // Standard paths point to test locations, so no writer's settings are read or written.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void compile_data() { addCompileRows(); }
    void compile()
    {
        QFETCH(QString, format);
        QFETCH(outlineSpec, outline);
        QFETCH(QByteArray, settings);
        QFETCH(QString, expected);
        outlineModel model;
        build(model, outline);
        const compileSettings s = settingsFrom(settings);
        plainText plain;
        markdown md;
        HTML html;
        markupFreeText plainOnly;
        // All four formats are used through plainText's output(); any format name not matched
        // falls to HTML.
        const plainText *f = format == "plain"        ? &plain
                             : format == "plain-only" ? &plainOnly
                             : format == "markdown"   ? static_cast<plainText *>(&md)
                                                      : &html;
        QString error;
        // Compiles from the root item, that is, the whole outline.
        QCOMPARE(f->output(static_cast<outlineItem *>(model.rootItem), s, &error), expected);
        QVERIFY(error.isEmpty());
    }

    // A regular expression that does not compile: the writer is told, and
    // nothing is produced.
    void badRegularExpression()
    {
        outlineModel model;
        build(model, "Part{A;B}");
        // The pattern opens a group it never closes, so it does not compile as a regular
        // expression.
        compileSettings s = settingsFrom(R"({"Transform": {"Custom": [[true, "\u0028unclosed", "x", true]]}})");
        QString error;
        markdown md;
        QCOMPARE(md.output(static_cast<outlineItem *>(model.rootItem), s, &error), QString());
        // With an error pointer the message is returned there, with this prefix and the faulty
        // pattern.
        QVERIFY(error.startsWith("Error processing regular expression : \n"));
        QVERIFY(error.contains("(unclosed"));

        QStringList reported;
        // Without an error pointer, the same message goes to the export error handler with the
        // title "Error".
        setExportErrorHandler([&](exportErrorKind, const QString &title, const QString &text) { reported << title << text; });
        QCOMPARE(md.output(static_cast<outlineItem *>(model.rootItem), s), QString());
        // Resets the handler so later compiles do not write into reported.
        setExportErrorHandler({});
        QCOMPARE(reported.size(), 2);
        QCOMPARE(reported.first(), QString("Error"));
        QCOMPARE(reported.last(), error);

        // A disabled row does not stop the compile.
        s.setValue("Transform", "Custom", QJsonArray{QJsonArray{false, "(unclosed", "x", true}});
        QCOMPARE(md.output(static_cast<outlineItem *>(model.rootItem), s, &error), QString("# Part\nText A\n\nText B\n"));
    }

    // The HTML export is a whole document about the open project: title and
    // author from its General page, language from its dictionary, each
    // escaped; the preview's fragment stays a fragment.
    void htmlDocumentOfTheProject()
    {
        QObject owner;
        projectModels models;
        models.createEmpty(&owner);
        // HTML reads the project's title and author from the current models: row 0, columns 0 and
        // 6 of the flat data.
        setCurrentModels(&models);
        models.mdlFlatData->setItem(0, 0, new QStandardItem("Pride & <Prejudice>"));
        models.mdlFlatData->setItem(0, 6, new QStandardItem("Jane \"J.\" Austen"));
        // The dictionary's language gives the page's lang, "fr-FR" here.
        projectSettings::instance()->setDictionary("Enchant:fr_FR");
        outlineModel model;
        build(model, "Part{A=Déjà vu}");
        const QString html = HTML().output(static_cast<outlineItem *>(model.rootItem), compileSettings());
        // Reset before the checks, so a failed check does not leave the dictionary or the current
        // models set for later tests.
        projectSettings::instance()->setDictionary(QString());
        setCurrentModels(nullptr);
        QVERIFY2(html.startsWith("<!DOCTYPE html>\n<html lang=\"fr-FR\">\n<head>\n<meta charset=\"utf-8\">\n"
                                 "<title>Pride &amp; &lt;Prejudice&gt;</title>\n"
                                 "<meta name=\"author\" content=\"Jane &quot;J.&quot; Austen\">\n</head>\n<body>\n"),
                 qPrintable(html));
        QVERIFY2(html.endsWith("<p>Déjà vu</p>\n</body>\n</html>\n"), qPrintable(html));
        // markdownToHTML gives only the fragment, with no document around it.
        QCOMPARE(HTML::markdownToHTML(QString("*a*")), QString("<p><em>a</em></p>\n"));
    }

    void concatenateFromAnItem()
    {
        outlineModel model;
        build(model, "Book{Part{A;B}}");
        // Part is the first child of Book, which is the first child of the root.
        auto *part = static_cast<outlineItem *>(model.rootItem->child(0)->child(0));
        markdown md;
        // Concatenating from Part gives its title a "## " heading, the level it has in the
        // outline.
        QCOMPARE(md.concatenate(part, compileSettings()), QString("## Part\nText A\n\nText B\n"));
        QCOMPARE(md.processTitle("T", 2, compileSettings()), QString("### T\n"));
        // processText with the defaults leaves the double space and ends the text with a line
        // break.
        QCOMPARE(plainText().processText("a  b", compileSettings()), QString("a  b\n"));
    }

    void writeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("book.md");
        // Written as UTF-8: reading the bytes back as UTF-8 gives the same text.
        QVERIFY(plainText::writeFile("Fée\nend\n", path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QString("Fée\nend\n"));
        QString error;
        // A folder that does not exist makes writeFile return false with an error message.
        QVERIFY(!plainText::writeFile("x", dir.filePath("no/such/folder/book.md"), &error));
        QVERIFY(!error.isEmpty());
    }
};

// Runs initTestCase first, then every other private slot as a test.
QTEST_MAIN(tst_compileEngine)
#include "tst_compileEngine.moc"
