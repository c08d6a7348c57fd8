// The importers of the program's own formats on small inputs, the road from an
// importer into an outline (transformations, failures and cancels that leave
// the outline alone, the depth limit), and outside XML read safely.
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/import/folderImporter.h"
#include "core/import/importJob.h"
#include "core/import/markdownImporter.h"
#include "core/import/mindMapImporter.h"
#include "core/import/opmlImporter.h"
#include "core/import/outlineImport.h"
#include "core/storage/projectStorage.h"
#include "core/storage/version1Outline.h"
#include "core/text/htmlToPlainText.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "core/settings/projectSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Shows line feeds and tabs as a backslash followed by n or t, so each item stays on one dump
// line; the expected dumps spell a text's line feed that way.
QString escaped(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\t'), QLatin1String("\\t"));
}

// One line per item: indentation by depth, the title, "/" for a folder or
// " = text" for a text, and "{notes}" when it has notes.
void dumpItems(const abstractItem *parent, int depth, QStringList &lines)
{
    // Every child is cast to outlineItem without a check, so the tree passed in must hold only
    // outline items.
    for (const abstractItem *c : parent->children()) {
        const auto *item = static_cast<const outlineItem *>(c);
        QString line = QString(depth * 2, QLatin1Char(' ')) + item->title();
        // A folder ends in "/" and shows no text; any other item shows " = " and its text, so an
        // empty text leaves a trailing space, as in "kept = ".
        line += item->isFolder() ? QStringLiteral("/") : QStringLiteral(" = ") + escaped(item->text());
        const QString notes = item->data(Outline::notes).toString();
        if (!notes.isEmpty())
            line += QStringLiteral(" {%1}").arg(escaped(notes));
        lines << line;
        dumpItems(item, depth + 1, lines);
    }
}

QString dump(const abstractItem *parent)
{
    QStringList lines;
    dumpItems(parent, 0, lines);
    return lines.join(QLatin1Char('\n'));
}

// The words of every text below `item`, and each folder's count checked on the way.
int wordsBelow(const outlineItem *item)
{
    // A mismatch at any child returns -1 at once; the item passed in is not checked against
    // itself, so the caller compares its count.
    if (item->isText())
        return wordCount(item->text());
    int words = 0;
    for (int row = 0; row < item->childCount(); ++row) {
        const int below = wordsBelow(item->childItem(row));
        if (item->childItem(row)->wordCount() != below)
            return -1;
        words += below;
    }
    return words;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first, so nested paths such as "a/b/c/d/deep.txt" can be written;
    // true only if every byte was written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString plain(const QString &html)
{
    // Used as both HTML converters of the mind map importer, so notes and rich titles reach the
    // dump as trimmed plain text.
    return htmlToPlainText(html).trimmed();
}

// An OPML file whose entities would expand to gigabytes.
QByteArray billionLaughs()
{
    // l0 is three characters and each of l1 to l9 is ten copies of the level below, so l9 alone
    // stands for 3×10^9 characters, and the document uses it twice.
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE opml [\n<!ENTITY l0 \"lol\">\n";
    for (int i = 1; i <= 9; ++i)
        doc += QStringLiteral("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">\n")
                   .arg(i)
                   .arg(i - 1)
                   .toUtf8();
    doc += "]>\n<opml><body><outline text=\"&l9;\" _note=\"&l9;\"/></body></opml>\n";
    return doc;
}

} // namespace

// The cases share one set of project models, made once in initTestCase and reloaded by init before
// every case; tmp holds the files the cases write.
class tst_importers : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QObject owner;
    projectModels models;

    outlineItem *root() const { return static_cast<outlineItem *>(models.mdlOutline->rootItem); }

private slots:
    void initTestCase();
    void init();

    void markdown_data();
    void markdown();
    void folder_data();
    void folder();
    void folderDepthIsCapped();
    void opml_data();
    void opml();
    void mindMap_data();
    void mindMap();
    void nestedXmlIsCapped_data();
    void nestedXmlIsCapped();

    void splitMarkFromField_data();
    void splitMarkFromField();
    void generalOptions_data();
    void generalOptions();
    void splitsEveryTextInOnePass();
    void failedImportChangesNothing_data();
    void failedImportChangesNothing();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void importUnderFolder();
    void deepHeadingsStaySaveable();
};

void tst_importers::initTestCase()
{
    QVERIFY(tmp.isValid());
    // Settings are reset before the models are created and made current; later cases change them,
    // as deepHeadingsStaySaveable turns on zip saving.
    projectSettings::instance()->reset();
    models.createEmpty(&owner);
    setCurrentModels(&models);
}

void tst_importers::init()
{
    // Every case starts from an outline with one folder "Part" holding "Old".
    models.mdlOutline->loadFromXML(QStringLiteral("<outlineItem ID=\"0\" type=\"folder\" title=\"Root\">"
                                                  "<outlineItem ID=\"1\" type=\"folder\" title=\"Part\">"
                                                  "<outlineItem ID=\"2\" type=\"md\" title=\"Old\" text=\"x\"/>"
                                                  "</outlineItem></outlineItem>"),
                                   true);
}

void tst_importers::markdown_data()
{
    // Each row gives the bytes of a Markdown file and the dump expected under a parent titled
    // "Root".
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    // A holds one text only, so it becomes that text; B holds folder C, so it stays a folder. Each
    // text keeps its final line feed.
    QTest::newRow("a folder with one text becomes it; one with a folder stays")
        << QByteArray("# A\ntext\n# B\n## C\nmore\n") << "A = text\\n\nB/\n  C = more\\n";
    QTest::newRow("text before the first heading is titled like the parent")
        << QByteArray("intro\n# A\nx\n") << "Root = intro\\n\nA = x\\n";
    // ### B sits right under A though ## is skipped; ## C then climbs to the nearest lower level,
    // A, and becomes B's sibling.
    QTest::newRow("a skipped level nests, the next climbs to the nearest lower")
        << QByteArray("# A\n### B\n## C\n") << "A/\n  B/\n  C/";
    // The trailing ### is dropped from the title, and seven hashes still make a heading, nested
    // under Deep.
    QTest::newRow("closing marks and levels past six")
        << QByteArray("### Deep ###\n####### Seven\n") << "Deep/\n  Seven/";
    // "Title" and "=====" are both five characters; in the next row "===" is shorter, so both
    // lines stay text under the parent's title.
    QTest::newRow("setext level 1 needs an underline as long as the title")
        << QByteArray("Title\n=====\nbody\n") << "Title = body\\n";
    QTest::newRow("a short underline is text") << QByteArray("Title\n===\n") << "Root = Title\\n===\\n";
    QTest::newRow("a title starting with a digit is text")
        << QByteArray("2nd act\n=======\n") << "Root = 2nd act\\n=======\\n";
    QTest::newRow("setext level 2") << QByteArray("# Act\nScene\n-----\nx\n") << "Act/\n  Scene = x\\n";
    QTest::newRow("CRLF line ends") << QByteArray("# A\r\ntext\r\n# B\r\nmore\r\n") << "A = text\\n\nB = more\\n";
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF# A\ntext\n") << "A = text\\n";
    // Blank and space-only lines make no text, so A remains an empty folder.
    QTest::newRow("white space only makes no text") << QByteArray("  \n\n# A\n \n") << "A/";
}

void tst_importers::markdown()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    const QString path = tmp.filePath(QStringLiteral("in.md"));
    QVERIFY(writeFile(path, input));
    outlineItem parent(nullptr, QStringLiteral("Root"));
    markdownImporter importer;
    importJob job;
    // The importer fills the parent on the stack; a null result means failure, with the reason in
    // the job.
    const auto items = importer.startImport(path, &parent, job);
    QVERIFY2(items, qPrintable(job.errorText()));
    QCOMPARE(dump(&parent), expected);
    // Every item made appears once in the returned list, whatever its depth.
    QCOMPARE(items->size(), parent.childCountRecursive());
}

void tst_importers::folder_data()
{
    // Each entry is "name=content"; a name prefixed "fifo:" makes a named pipe, "link:" a symbolic
    // link whose target is the content, "latin1:" a file written as Latin-1. notes is how many
    // notes the job must collect.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("sort");
    QTest::addColumn<bool>("separate");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("notes");

    const QStringList notes{"b.md=bee", "A.txt=ay", "z/c.txt=see", "image.png=png"};
    // Folders come before files and "A" before "b"; image.png is left out by the extension filter
    // without a note.
    QTest::newRow("folders first, capitals before lower case")
        << notes << "*.txt, *.md" << true << true << "z/\n  c = see\nA = ay\nb = bee" << 0;
    // With separateFolderFiles off, folder a sorts among the files by name.
    QTest::newRow("one list sorted by name")
        << QStringList{"b.md=bee", "A.txt=ay", "a/c.txt=see"} << "*.txt, *.md" << true << false
        << "A = ay\na/\n  c = see\nb = bee" << 0;
    // "*" takes README, which has no extension, and leaves x.txt out.
    QTest::newRow("\"*\" takes files without extension")
        << QStringList{"README=read", "x.txt=x"} << "*" << true << true << "README = read" << 0;
    QTest::newRow("an extension without a dot matches nothing")
        << QStringList{"x.txt=x"} << "txt" << true << true << "" << 0;
    QTest::newRow("hidden entries are imported")
        << QStringList{".hidden.md=h", ".notes/n.md=n"} << "*.md" << true << true << ".notes/\n  n = n\n.hidden = h"
        << 0;
    QTest::newRow("CRLF in a file") << QStringList{"a.md=one\r\ntwo"} << "*.md" << true << true << "a = one\\ntwo"
                                    << 0;
    // The second file is written through toLatin1 instead of toUtf8; it is left out and the job
    // keeps one note for it.
    QTest::newRow("a Latin-1 file is left out with a note")
        << QStringList{"ok.txt=fine", "latin1:caf\xC3\xA9.txt=caf\xC3\xA9"} << "*.txt" << true << true << "ok = fine"
        << 1;
    QTest::newRow("a pipe named like a text is never read")
        << QStringList{"ok.txt=fine", "fifo:x.txt"} << "*.txt" << true << true << "ok = fine" << 1;
    // ".." is resolved from the link's folder, sub, so the link points back at the folder being
    // imported; it is not followed and a note is kept instead.
    QTest::newRow("a link to an ancestor folder is not followed")
        << QStringList{"sub/a.txt=a", "link:sub/loop=.."} << "*.txt" << true << true << "sub/\n  a = a" << 1;
    QTest::newRow("a link to a file outside is left out")
        << QStringList{"a.txt=a", "link:b.txt=/etc/hostname"} << "*.txt" << true << true << "a = a" << 1;
    // A link whose target lies inside the folder is read like a file, so b shows a's text.
    QTest::newRow("a link to a file inside is read")
        << QStringList{"a.txt=a", "link:b.txt=a.txt"} << "*.txt" << true << true << "a = a\nb = a" << 0;
}

void tst_importers::folder()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, ext);
    QFETCH(bool, sort);
    QFETCH(bool, separate);
    QFETCH(QString, expected);
    QFETCH(int, notes);

    QTemporaryDir dir;
    for (const QString &entry : entries) {
        // The name ends at the first "=", so content may hold one. An entry without one, such as
        // "fifo:x.txt", gets -1, so left(-1) and mid(0) both give the whole entry; the fifo branch
        // ignores content.
        const int eq = entry.indexOf(QLatin1Char('='));
        QString name = entry.left(eq);
        const QString content = entry.mid(eq + 1);
        if (name.startsWith(QLatin1String("fifo:"))) {
            QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(name.mid(5))).constData(), 0600) == 0);
        } else if (name.startsWith(QLatin1String("link:"))) {
            // QFile::link takes the target first, then the link's own path.
            QVERIFY(QFile::link(content, dir.filePath(name.mid(5))));
        } else if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(dir.filePath(name)));
        } else if (name.startsWith(QLatin1String("latin1:"))) {
            QVERIFY(writeFile(dir.filePath(name.mid(7)), content.toLatin1()));
        } else {
            QVERIFY(writeFile(dir.filePath(name), content.toUtf8()));
        }
    }
    outlineItem parent(nullptr, QStringLiteral("Root"));
    folderImporter importer;
    importer.setValue(QStringLiteral("ext"), ext);
    importer.setValue(QStringLiteral("sortItems"), sort);
    importer.setValue(QStringLiteral("separateFolderFiles"), separate);
    importJob job;
    const auto items = importer.startImport(dir.path(), &parent, job);
    QVERIFY2(items, qPrintable(job.errorText()));
    QCOMPARE(dump(&parent), expected);
    QCOMPARE(job.notes().size(), notes);
}

void tst_importers::folderDepthIsCapped()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a/b/c/d/deep.txt")), "deep"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a/top.txt")), "top"));
    outlineItem parent(nullptr, QStringLiteral("Root"));
    folderImporter importer;
    importJob job;
    // With a cap of 3, a and b are kept, b empty, while c and everything under it are dropped,
    // leaving one note.
    job.setMaxDepth(3);
    QVERIFY(importer.startImport(dir.path(), &parent, job));
    QCOMPARE(dump(&parent), QStringLiteral("a/\n  b/\n  top = top"));
    QCOMPARE(job.notes().size(), 1);
}

void tst_importers::opml_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected"); // or the start of the error

    // "{{lf}}" in a note comes out as a line feed in the text, so "one{{lf}}two" gives one line
    // feed between the words.
    QTest::newRow("leaves are texts of their notes")
        << QByteArray("<opml><body><outline text=\"A\"><outline text=\"B\" _note=\"one{{lf}}two\"/></outline>"
                      "</body></opml>")
        << "A/\n  B = one\\ntwo";
    // The outline without text is dropped with its child "lost"; "kept" has no note, so its text
    // is empty.
    QTest::newRow("an outline without text goes with its children")
        << QByteArray("<opml><body><outline><outline text=\"lost\"/></outline><outline text=\"kept\"/></body></opml>")
        << "kept = ";
    QTest::newRow("a note of line feeds only is no text")
        << QByteArray("<opml><body><outline text=\"A\" _note=\"{{lf}}{{lf}} \"/></body></opml>") << "A = ";
    // A section's own note becomes its first text, titled like the section, ahead of the child
    // sections.
    QTest::newRow("the note of a section stays as its first text")
        << QByteArray("<opml><body><outline text=\"Ch\" _note=\"Before the first section.\">"
                      "<outline text=\"S1\" _note=\"one\"/></outline></body></opml>")
        << "Ch/\n  Ch = Before the first section.\n  S1 = one";
    QTest::newRow("no body") << QByteArray("<opml><head/></opml>")
                             << "error:This does not appear to be a valid OPML file.";
    QTest::newRow("not well-formed") << QByteArray("<opml><body><outline text=\"A\"></body>")
                                     << "error:This does not appear to be a valid OPML file.";
    // Both entity rows check only the first line and the start of the second, since the error text
    // runs on.
    QTest::newRow("entities are refused before they expand")
        << billionLaughs() << "error:This does not appear to be a valid OPML file.\nThe document declares";
    QTest::newRow("an external entity is refused")
        << QByteArray("<!DOCTYPE opml [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                      "<opml><body><outline text=\"&x;\"/></body></opml>")
        << "error:This does not appear to be a valid OPML file.\nThe document declares";
    QTest::newRow("empty") << QByteArray() << "error:There is nothing to import.";
}

void tst_importers::opml()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    outlineItem parent(nullptr, QStringLiteral("Root"));
    opmlImporter importer;
    importJob job;
    // importText takes the document as text, so no file is written for these rows.
    const auto items = importer.importText(QString::fromUtf8(input), &parent, job);
    // On an error the result is null, the job holds the OPML title and a message starting with the
    // text after "error:", and the parent gets no child.
    if (expected.startsWith(QLatin1String("error:"))) {
        QVERIFY(!items);
        QCOMPARE(job.errorTitle(), QStringLiteral("OPML Import"));
        QVERIFY2(job.errorText().startsWith(expected.mid(6)), qPrintable(job.errorText()));
        QCOMPARE(parent.childCount(), 0);
        return;
    }
    QVERIFY2(items, qPrintable(job.errorText()));
    QCOMPARE(dump(&parent), expected);
}

void tst_importers::mindMap_data()
{
    // tipAs is the importTipAs option: "Text" turns a node without children into a text, "Folder"
    // keeps it a folder with its note in the notes.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("tipAs");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a tip becomes a text of its notes")
        << QByteArray("<map><node TEXT=\"Root\"><node TEXT=\"Tip\"><richcontent TYPE=\"NOTE\"><html><body>"
                      "<p>A note</p></body></html></richcontent></node></node></map>")
        << "Text" << "Root/\n  Tip = A note";
    QTest::newRow("a tip may stay a folder with its notes")
        << QByteArray("<map><node TEXT=\"Root\"><node TEXT=\"Tip\"><richcontent TYPE=\"NOTE\"><html><body>"
                      "<p>A note</p></body></html></richcontent></node></node></map>")
        << "Folder" << "Root/\n  Tip/ {A note}";
    // With no TEXT attribute the title comes from the NODE rich content, and the note from the
    // NOTE rich content.
    QTest::newRow("rich node text, then a note: both are read")
        << QByteArray("<map><node><richcontent TYPE=\"NODE\"><html><body><p>Real title</p></body></html>"
                      "</richcontent><richcontent TYPE=\"NOTE\"><html><body><p>The note</p></body></html>"
                      "</richcontent></node></map>")
        << "Text" << "Real title = The note";
    // Rich content with a text element instead of html is taken as it stands, markup characters
    // kept.
    QTest::newRow("rich content without html is plain text")
        << QByteArray("<map><node TEXT=\"N\"><richcontent TYPE=\"NOTE\" CONTENT-TYPE=\"plain/markdown\">"
                      "<text>Some *marked* words</text></richcontent></node></map>")
        << "Text" << "N = Some *marked* words";
    // With no rich content the link goes to the notes, after two line feeds.
    QTest::newRow("a link without rich content")
        << QByteArray("<map><node TEXT=\"N\" LINK=\"https://example.org\"/></map>") << "Folder"
        << "N/ {\\n\\nhttps://example.org}";
    // A line feed in a title becomes a space, and an empty title becomes "Untitled".
    QTest::newRow("line feeds in a title; an empty title")
        << QByteArray("<map><node TEXT=\"two&#10;lines\"><node TEXT=\"\"/></node></map>") << "Folder"
        << "two lines/\n  Untitled/";
    QTest::newRow("no node") << QByteArray("<map/>") << "Text"
                             << "error:This does not appear to be a valid Mind Map file.";
    QTest::newRow("not well-formed") << QByteArray("<map><node TEXT=\"x\">") << "Text"
                                     << "error:This does not appear to be a valid Mind Map file.";
    // replace changes every "opml" in the copy, in the DOCTYPE and the root tags, so the same
    // entities reach the mind map reader.
    QTest::newRow("entities are refused") << billionLaughs().replace("opml", "map") << "Text"
                                          << "error:This does not appear to be a valid Mind Map file.";
}

void tst_importers::mindMap()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, tipAs);
    QFETCH(QString, expected);
    outlineItem parent(nullptr, QStringLiteral("Root"));
    mindMapImporter importer;
    importer.setHtmlConverters(plain, plain);
    QVERIFY(importer.setValue(QStringLiteral("importTipAs"), tipAs));
    importJob job;
    const auto items = importer.importText(QString::fromUtf8(input), &parent, job);
    if (expected.startsWith(QLatin1String("error:"))) {
        QVERIFY(!items);
        QCOMPARE(job.errorTitle(), QStringLiteral("Mind Map Import"));
        QVERIFY2(job.errorText().startsWith(expected.mid(6)), qPrintable(job.errorText()));
        return;
    }
    QVERIFY2(items, qPrintable(job.errorText()));
    QCOMPARE(dump(&parent), expected);
}

void tst_importers::nestedXmlIsCapped_data()
{
    QTest::addColumn<bool>("mindMap");
    QTest::newRow("OPML") << false;
    QTest::newRow("mind map") << true;
}

void tst_importers::nestedXmlIsCapped()
{
    QFETCH(bool, mindMap);
    // Six levels L1 to L6 are opened, each tag made from the pattern with arg, then closed in
    // turn.
    const char *open = mindMap ? "<node TEXT=\"L%1\">" : "<outline text=\"L%1\">";
    const char *close = mindMap ? "</node>" : "</outline>";
    QString doc = mindMap ? QStringLiteral("<map>") : QStringLiteral("<opml><body>");
    for (int i = 1; i <= 6; ++i)
        doc += QString::fromLatin1(open).arg(i);
    for (int i = 1; i <= 6; ++i)
        doc += QLatin1String(close);
    doc += mindMap ? QStringLiteral("</map>") : QStringLiteral("</body></opml>");

    outlineItem parent(nullptr, QStringLiteral("Root"));
    importJob job;
    // With the cap at 3, items below the third level are dropped and reported in a single note,
    // for both formats.
    job.setMaxDepth(3);
    mindMapImporter mm;
    opmlImporter opml;
    const auto items = mindMap ? mm.importText(doc, &parent, job) : opml.importText(doc, &parent, job);
    QVERIFY(items);
    QCOMPARE(outlineDepth(&parent), 3);
    QCOMPARE(job.notes().size(), 1);
}

void tst_importers::splitMarkFromField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("mark");
    // In the field a backslash and n stand for a line feed and a backslash and t for a tab; an
    // empty field gives the default mark, three dashes between line feeds.
    QTest::newRow("empty means the placeholder") << "" << "\n---\n";
    QTest::newRow("line feeds") << "\\n***\\n" << "\n***\n";
    QTest::newRow("tab") << "\\t#" << "\t#";
    QTest::newRow("other backslashes stay") << "a\\b\\" << "a\\b\\";
}

void tst_importers::splitMarkFromField()
{
    QFETCH(QString, field);
    QFETCH(QString, mark);
    QCOMPARE(outlineImport::splitMarkFromField(field), mark);
}

void tst_importers::generalOptions_data()
{
    // These rows go through outlineImport on the shared models, so each dump starts with init's
    // Part and Old, and the new items follow at the root.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("topLevel");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("expected");

    // The top-level folder is named after the file, notes.md, with the import inside it.
    QTest::newRow("top-level folder named after the file")
        << QByteArray("# A\ntext\n") << true << false << false << "Part/\n  Old = x\nnotes.md/\n  A = text\\n";
    QTest::newRow("long titles trimmed to 32")
        << QByteArray("# 1234567890123456789012345678901234567890\nx\n") << false << true << false
        << "Part/\n  Old = x\n12345678901234567890123456789012 = x\\n";
    // Texts split at the dash line with its line feeds; the first piece keeps S, later ones get
    // S_2 and S_3, and only the last keeps the file's final line feed.
    QTest::newRow("split at the placeholder mark")
        << QByteArray("# S\nscene one\n---\nscene two\n---\nscene three\n") << false << false << true
        << "Part/\n  Old = x\nS = scene one\nS_2 = scene two\nS_3 = scene three\\n";
    // Only texts split: G becomes G and G_2, H has no mark, and folder F stays as it is.
    QTest::newRow("split leaves folders alone")
        << QByteArray("# F\n## G\na\n---\nb\n## H\nc\n") << false << false << true
        << "Part/\n  Old = x\nF/\n  G = a\n  G_2 = b\\n\n  H = c\\n";
}

void tst_importers::generalOptions()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, topLevel);
    QFETCH(bool, trim);
    QFETCH(bool, split);
    QFETCH(QString, expected);

    const QString path = tmp.filePath(QStringLiteral("notes.md"));
    QVERIFY(writeFile(path, input));
    outlineImport::options o;
    o.topLevel = topLevel;
    o.trimTitles = trim;
    o.splitScenes = split;
    markdownImporter importer;
    importJob job;
    outlineImport run(importer, o);
    // build prepares the items without touching the model, as the failure and cancel cases show;
    // insertInto puts them in.
    QVERIFY(run.build(path, models.mdlOutline, job));
    QVERIFY(run.insertInto(models.mdlOutline, job));
    QCOMPARE(dump(root()), expected);
    // Words are counted up to the root once the items are in.
    QCOMPARE(root()->wordCount(), wordsBelow(root()));
    // Inserted once: every item has an ID of its own.
    const QStringList IDs = root()->listAllIDs();
    // A set as large as the list means no two items share an ID.
    QCOMPARE(QSet<QString>(IDs.begin(), IDs.end()).size(), IDs.size());
    // A second insertInto of the same run is refused, so the items cannot be inserted twice.
    QVERIFY(!run.insertInto(models.mdlOutline, job));
}

void tst_importers::splitsEveryTextInOnePass()
{
    // Many marks in one long text: every piece keeps its own slice, the
    // notes travel with each, and no earlier version of the whole is kept.
    QStringList scenes;
    // 300 scenes of three words each, joined by the mark being split on.
    for (int i = 0; i < 300; ++i)
        scenes << QStringLiteral("scene %1 words").arg(i);
    outlineItem parent(nullptr, QStringLiteral("Root"));
    auto *text = new outlineItem(nullptr, QStringLiteral("T"), QStringLiteral("md"), QString(), &parent);
    text->setData(Outline::notes, QStringLiteral("n"));
    text->setData(Outline::text, scenes.join(QStringLiteral("\n***\n")));
    auto *after = new outlineItem(nullptr, QStringLiteral("After"), QStringLiteral("md"), QString(), &parent);
    importJob job;
    // 300 pieces from T plus After, which holds no mark, give 301 items, and After stays last at
    // index 300.
    const QList<outlineItem *> items = outlineImport::splitScenes({text, after}, QStringLiteral("\n***\n"), job);
    QCOMPARE(items.size(), 301);
    QCOMPARE(parent.childCount(), 301);
    QCOMPARE(parent.childItem(300), after);
    for (int i = 0; i < 300; ++i) {
        const outlineItem *piece = parent.childItem(i);
        QCOMPARE(piece->text(), scenes.at(i));
        // The first piece keeps the title T; piece i gets T_(i+1), from T_2 to T_300.
        QCOMPARE(piece->title(), i == 0 ? QStringLiteral("T") : QStringLiteral("T_%1").arg(i + 1));
        QCOMPARE(piece->data(Outline::notes).toString(), QStringLiteral("n"));
        QVERIFY(piece->revisions().isEmpty());
    }
    outlineImport::recount(&parent);
    // 300 pieces of three words add up to 900; After has no text.
    QCOMPARE(parent.data(Outline::wordCount).toInt(), 900);
}

void tst_importers::failedImportChangesNothing_data()
{
    QTest::addColumn<QByteArray>("input");
    // underID "0" is the root, "2" is the text Old, and "99" is no item of the outline init loads.
    QTest::addColumn<QString>("underID");
    QTest::newRow("the importer refuses the file") << QByteArray("<opml><head/></opml>") << "0";
    QTest::newRow("the file holds nothing") << QByteArray("<opml><body/></opml>") << "0";
    QTest::newRow("the folder to import under is a text") << QByteArray("<opml><body><outline text=\"A\"/></body></opml>")
                                                          << "2";
    QTest::newRow("the folder to import under is gone") << QByteArray("<opml><body><outline text=\"A\"/></body></opml>")
                                                        << "99";
}

void tst_importers::failedImportChangesNothing()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, underID);
    const QString path = tmp.filePath(QStringLiteral("bad.opml"));
    QVERIFY(writeFile(path, input));
    // The saved XML and a rowsInserted spy taken before the run prove afterwards that nothing was
    // added or changed.
    const QByteArray before = models.mdlOutline->saveToXML();
    QSignalSpy inserted(models.mdlOutline, &QAbstractItemModel::rowsInserted);
    outlineImport::options o;
    o.topLevel = true;
    o.underID = underID;
    opmlImporter importer;
    importJob job;
    outlineImport run(importer, o);
    // The failure may come from either step: insertInto runs only when build succeeded, since ||
    // stops at the first true operand.
    QVERIFY(!run.build(path, models.mdlOutline, job) || !run.insertInto(models.mdlOutline, job));
    QVERIFY(job.failed());
    QVERIFY(!job.errorText().isEmpty());
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(models.mdlOutline->saveToXML(), before);
}

void tst_importers::cancelChangesNothing_data()
{
    QTest::addColumn<bool>("topLevel");
    QTest::addColumn<bool>("split");
    QTest::newRow("plain") << false << false;
    QTest::newRow("with a top-level folder and splitting") << true << true;
}

void tst_importers::cancelChangesNothing()
{
    QFETCH(bool, topLevel);
    QFETCH(bool, split);
    const QString path = tmp.filePath(QStringLiteral("long.md"));
    QVERIFY(writeFile(path, "# A\none\n---\ntwo\n# B\nthree\n"));
    const QByteArray before = models.mdlOutline->saveToXML();
    QSignalSpy inserted(models.mdlOutline, &QAbstractItemModel::rowsInserted);
    outlineImport::options o;
    o.topLevel = topLevel;
    o.splitScenes = split;
    markdownImporter importer;
    importJob job;
    // The writer presses Cancel at the first report.
    job.setProgress([](qint64, qint64) { return false; });
    outlineImport run(importer, o);
    // The cancel stops build; the job is cancelled, not failed, and neither the model nor its
    // signals show a change.
    QVERIFY(!run.build(path, models.mdlOutline, job));
    QVERIFY(job.cancelled());
    QVERIFY(!job.failed());
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(models.mdlOutline->saveToXML(), before);
}

void tst_importers::importUnderFolder()
{
    const QString path = tmp.filePath(QStringLiteral("under.md"));
    QVERIFY(writeFile(path, "before\n# New\ntext\n"));
    outlineImport::options o;
    // Imports into Part, ID 1: the text before the first heading takes Part's title and the new
    // items follow Old.
    o.underID = QStringLiteral("1");
    markdownImporter importer;
    importJob job;
    outlineImport run(importer, o);
    QVERIFY(run.build(path, models.mdlOutline, job));
    QVERIFY(run.insertInto(models.mdlOutline, job));
    QCOMPARE(dump(root()), QStringLiteral("Part/\n  Old = x\n  Part = before\\n\n  New = text\\n"));
}

void tst_importers::deepHeadingsStaySaveable()
{
    // One heading per level, far deeper than a project can be saved.
    QString text;
    // Levels 1 to maxOutlineLevels + 100, one text under each; headings past six still nest, as
    // the markdown rows show.
    for (int level = 1; level <= maxOutlineLevels + 100; ++level)
        text += QString(level, QLatin1Char('#')) + QStringLiteral(" L%1\ntext\n").arg(level);
    const QString path = tmp.filePath(QStringLiteral("deep.md"));
    QVERIFY(writeFile(path, text.toUtf8()));
    outlineImport::options o;
    o.underID = QStringLiteral("1");
    o.topLevel = true;
    markdownImporter importer;
    importJob job;
    outlineImport run(importer, o);
    QVERIFY(run.build(path, models.mdlOutline, job));
    QVERIFY(run.insertInto(models.mdlOutline, job));
    // The depth ends at maxOutlineLevels or one below it, with one note for everything dropped.
    QVERIFY(outlineDepth(root()) <= maxOutlineLevels);
    QVERIFY(outlineDepth(root()) >= maxOutlineLevels - 1);
    QCOMPARE(job.notes().size(), 1);
    // The project is saved as a zip and the save must succeed at the capped depth; its error text
    // is shown when it fails.
    projectSettings::instance()->setSaveToZip(true);
    QString error;
    QVERIFY2(saveProject(tmp.filePath(QStringLiteral("deep.tvr")), 1, &models, &error), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_importers)
#include "tst_importers.moc"
