// Compile presets: the shipped files, a writer's copy, what a preset may
// make pandoc read, the raw blocks of scene breaks and title pages, and each
// shipped preset compiling the demo project through narrix-cli, its result
// read back (page size, spacing and fonts, the cover, the scene breaks).
#include "core/compile/compilePreset.h"
#include "core/compile/compilePresets.h"
#include "core/compile/pandoc/pandocBlocks.h"
#include "core/compile/exporters.h"
#include "core/compile/pandoc/abstractPlainText.h"
#include "core/compile/pandoc/pandocExporter.h"
#include "core/base/externalProgram.h"
#include "core/storage/zipArchive.h"

#include "cliRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Exercises compile presets both through the library calls and by running the command-line
// compile. The members are shared by every slot, and QtTest calls initTestCase before the others,
// in declaration order.
class tst_compilePresets : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Holds the copied project, the cover and every compiled output. It lives as long as the test
    // object, so files written by one slot are still there for later slots.
    QTemporaryDir m_work;
    // Path of the demo project's copy inside m_work, set by initTestCase. Each command-line slot
    // compiles this copy, so it relies on initTestCase having run.
    QString m_project;

    // Returns the bytes of the first archive member whose name matches exactly. It returns an
    // empty array when the file cannot be opened, when the archive does not read ok, or when no
    // member matches. Callers cannot tell these cases apart, so an isEmpty check fails the test
    // without saying which one happened.
    static QByteArray entry(const QString &archive, const QString &name)
    {
        QFile f(archive);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        QList<zipEntry> entries;
        if (zipArchive::read(f.readAll(), &entries) != zipArchive::readStatus::ok)
            return QByteArray();
        for (const zipEntry &e : entries) {
            if (e.name == name)
                return e.data;
        }
        return QByteArray();
    }
    // Lists every member name in the order zipArchive::read gives them, or an empty list on any
    // failure. The || short-circuits, so read is never reached for a file that did not open.
    static QStringList entryNames(const QString &archive)
    {
        QFile f(archive);
        QList<zipEntry> entries;
        if (!f.open(QIODevice::ReadOnly) || zipArchive::read(f.readAll(), &entries) != zipArchive::readStatus::ok)
            return {};
        QStringList names;
        for (const zipEntry &e : entries)
            names << e.name;
        return names;
    }
    // Pandoc counts as present when the search-path lookup gives a non-null path. The slots that
    // need it skip rather than fail without it.
    static bool hasPandoc() { return !externalProgram::findOnSearchPath(QStringLiteral("pandoc")).isNull(); }

private slots:
    void initTestCase()
    {
        // QStandardPaths then gives test locations instead of the user's own folders, so preset
        // files written below stay out of real settings.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_home.isValid() && m_work.isValid());
        // The demo project beside a cover image: both inside the project's folder.
        m_project = QDir(m_work.path()).filePath(QStringLiteral("Salt.tvr"));
        // QFile::copy refuses to overwrite, which is why the destination is a fresh temporary
        // folder.
        QVERIFY(QFile::copy(QStringLiteral(NARRIX_BINARY_DIR "/sample-projects/The Salt Archive.tvr"), m_project));
        // QFile::copy carries over the source's permissions, which may be read-only. This gives
        // the owner read and write on the copy.
        QFile::setPermissions(m_project, QFile::ReadOwner | QFile::WriteOwner);
        // A fresh QImage holds undefined pixels, hence the fill. The 600 by 900 size gives a
        // portrait cover.
        QImage cover(600, 900, QImage::Format_RGB32);
        cover.fill(QColor(40, 70, 110));
        // Saved straight into m_work, beside the project file, so ebookEpub's cover lies inside
        // the project's folder.
        QVERIFY(cover.save(QDir(m_work.path()).filePath(QStringLiteral("cover.png"))));
    }

    // The three shipped presets read, in the order a book goes out, with
    // their formats; they are the program's, not the writer's.
    void shippedPresets()
    {
        QStringList problems;
        // Gets one message per preset file that could not be read. An empty list means every file
        // on disk parsed.
        const QList<compilePreset> all = compilePresets::all(&problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // At least three, not exactly three, so presets in the writer's folder may follow; only
        // positions 0 to 2 are pinned.
        QVERIFY(all.size() >= 3);
        QCOMPARE(all.at(0).name(), QStringLiteral("Standard manuscript"));
        QCOMPARE(all.at(0).formats(), QStringList({"DocX", "OpenDocument"}));
        QCOMPARE(all.at(1).name(), QStringLiteral("Paperback"));
        QCOMPARE(all.at(1).formats(), QStringList({"PDF"}));
        QCOMPARE(all.at(2).name(), QStringLiteral("E-book"));
        QCOMPARE(all.at(2).formats(), QStringList({"ePub"}));
        for (int i = 0; i < 3; ++i)
            QVERIFY(all.at(i).isShipped());
        compilePreset found;
        // Lookup works by id ("paperback") and by name in any case ("standard MANUSCRIPT" for
        // "Standard manuscript"). An unknown name returns false.
        QVERIFY(compilePresets::find(QStringLiteral("paperback"), &found));
        QCOMPARE(found.id(), QStringLiteral("paperback"));
        QVERIFY(compilePresets::find(QStringLiteral("standard MANUSCRIPT"), &found));
        QVERIFY(!compilePresets::find(QStringLiteral("Hardback"), &found));
    }

    // A copy is the writer's own file, under its new name, and keeps
    // finding the shipped reference documents; the shipped file is untouched.
    void copyOfAPreset()
    {
        compilePreset manuscript;
        QVERIFY(compilePresets::find(QStringLiteral("manuscript"), &manuscript));
        // Snapshot of the shipped file, compared at the end to prove the copy never wrote into it.
        const QByteArray shippedBefore = [&] {
            QFile f(manuscript.path());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Applying the preset over default settings gives its own settings. Changing the scene
        // break then proves the copy carries the edit, not the shipped value.
        compileSettings mine = manuscript.applied(compileSettings());
        mine.setSceneBreak(QString(QChar(0x2042)));
        // edited is a separate value, so manuscript keeps its shipped settings for the refusals
        // below.
        compilePreset edited = manuscript;
        edited.takeSettings(mine);
        compilePreset copy;
        QString error;
        QVERIFY2(compilePresets::copy(edited, QStringLiteral("My agent's format"), &copy, &error), qPrintable(error));
        QVERIFY(!copy.isShipped());
        QCOMPARE(QFileInfo(copy.path()).absolutePath(), QFileInfo(compilePresets::userFolder()).absoluteFilePath());
        QCOMPARE(copy.name(), QStringLiteral("My agent's format"));
        QCOMPARE(copy.applied(compileSettings()).sceneBreak(), QString(QChar(0x2042)));
        // With no cover, DocX is expected to yield exactly one argument, the reference-doc option.
        // That option must still point at the shipped manuscript.docx even though the copy lives
        // in the writer's folder.
        QStringList args;
        QVERIFY2(copy.pandocArguments(QStringLiteral("DocX"), m_work.path(), QString(), &args, &error), qPrintable(error));
        QCOMPARE(args.size(), 1);
        QVERIFY(args.first().endsWith(QStringLiteral("/manuscript.docx")));
        // mid drops the option prefix, leaving the path, which must exist on disk.
        QVERIFY(QFileInfo::exists(args.first().mid(QStringLiteral("--reference-doc=").size())));
        // A name already taken (as written or by another case) is refused.
        QVERIFY(!compilePresets::copy(manuscript, QStringLiteral("my AGENT's format"), nullptr, &error));
        // These calls pass no out-preset because only the refusal matters. A shipped preset's name
        // and a blank name are refused like a duplicate.
        QVERIFY(!compilePresets::copy(manuscript, QStringLiteral("Paperback"), nullptr, &error));
        QVERIFY(!compilePresets::copy(manuscript, QStringLiteral("  "), nullptr, &error));
        QFile f(manuscript.path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), shippedBefore);
        // Removes the copy so the writer's folder holds no leftover preset for later slots.
        QVERIFY(QFile::remove(copy.path()));
    }

    // What a preset may make pandoc read: reference documents by plain name
    // beside it (or shipped), a cover only from inside the project's folder.
    void filesAPresetMayName_data()
    {
        // reference is written into the preset's JSON as its reference-doc. cover is passed to
        // pandocArguments relative to the project folder. accepted is the expected return value.
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("cover");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("shipped reference") << "manuscript.docx" << QString() << true;
        // A relative path with ".." is refused even when it leads to a real reference document:
        // only plain names count.
        QTest::newRow("reference in another folder") << "../compile-presets/manuscript.docx" << QString() << false;
        QTest::newRow("reference by absolute path") << "/etc/hostname" << QString() << false;
        QTest::newRow("missing reference") << "nowhere.docx" << QString() << false;
        QTest::newRow("cover inside") << QString() << "cover.png" << true;
        QTest::newRow("cover above the project") << QString() << "../outside.png" << false;
        // link.png is a symbolic link the test makes inside the project, pointing at outside.png
        // above it. Its own path is inside, but it is still refused.
        QTest::newRow("cover through a link out") << QString() << "link.png" << false;
        // "." names the project folder itself, which is not a file.
        QTest::newRow("cover that is a folder") << QString() << "." << false;
    }
    void filesAPresetMayName()
    {
        QFETCH(QString, reference);
        QFETCH(QString, cover);
        QFETCH(bool, accepted);
        // A new folder for each row, holding outside.png, test.json and project/ with cover.png
        // and link.png.
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("project"));
        QDir().mkpath(project);
        // The pixels are never filled because only the files' existence and place matter.
        QImage(10, 10, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("outside.png")));
        QImage(10, 10, QImage::Format_RGB32).save(QDir(project).filePath(QStringLiteral("cover.png")));
        QFile::link(dir.filePath(QStringLiteral("outside.png")), QDir(project).filePath(QStringLiteral("link.png")));
        QFile file(dir.filePath(QStringLiteral("test.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One ePub output with a cover, the row's reference-doc and two variables, one of them
        // with a space in its name. %1 takes the row's reference unescaped, which works here
        // because no row holds a quote or backslash.
        file.write(QStringLiteral(R"({"name": "Test", "formats": ["ePub"], "outputs": {"ePub": {"cover": true,
                   "reference-doc": "%1", "variables": {"toc-title": "Contents", "bad name": "x"}}}})")
                       .arg(reference)
                       .toUtf8());
        file.close();
        compilePreset preset;
        // The preset is read from a file outside both the shipped folder and the writer's folder.
        QVERIFY(preset.read(file.fileName(), false));
        QStringList args;
        QString error;
        // The return value must match the row, and an error must be reported exactly when the
        // preset is refused.
        QCOMPARE(preset.pandocArguments(QStringLiteral("ePub"), project, cover, &args, &error), accepted);
        QCOMPARE(error.isEmpty(), accepted);
        if (accepted) {
            // The valid variable becomes --variable=name:value. The name with a space is dropped
            // silently rather than refusing the whole preset.
            QVERIFY(args.contains(QStringLiteral("--variable=toc-title:Contents")));
            QVERIFY(!args.join(' ').contains(QStringLiteral("bad name")));
        }
    }

    // Three ways a file fails: truncated JSON, no name, and an empty formats list.
    void unreadablePresets_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{\"name\": ");
        QTest::newRow("no name") << QByteArray(R"({"formats": ["PDF"]})");
        QTest::newRow("no format") << QByteArray(R"({"name": "Nothing", "formats": []})");
    }
    // A file in the writer's folder that is no preset is named, not listed.
    void unreadablePresets()
    {
        QFETCH(QByteArray, content);
        // The writer's folder may not exist yet under the test-mode paths, so it is created first.
        QDir().mkpath(compilePresets::userFolder());
        // Every row writes the same name; opening with WriteOnly truncates the previous row's
        // content.
        QFile file(QDir(compilePresets::userFolder()).filePath(QStringLiteral("broken.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QStringList problems;
        const QList<compilePreset> all = compilePresets::all(&problems);
        // Exactly one problem, so every other file, shipped or the writer's, must read cleanly at
        // this point.
        QCOMPARE(problems.size(), 1);
        QVERIFY(problems.first().contains(QStringLiteral("broken.json")));
        // "broken" is the bad file's base name; no listed preset may carry it as an id.
        for (const compilePreset &p : all)
            QVERIFY(p.id() != QStringLiteral("broken"));
        // Removed so the next row and later slots see no broken file.
        QVERIFY(file.remove());
    }

    void sceneBreakBlocks_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        // Each row gives a mark, a pandoc target and a substring that must appear in the raw
        // block. For example, TeX needs # escaped, latex draws the asterism with a makebox, and
        // markdown escapes each asterisk so it is not read as markup.
        QTest::newRow("docx") << "#" << "docx" << "<w:jc w:val=\"center\"/></w:pPr><w:r><w:t xml:space=\"preserve\">#</w:t>";
        QTest::newRow("odt") << "* * *" << "odt" << "<text:p text:style-name=\"Date\">* * *</text:p>";
        QTest::newRow("pdf, TeX's special character") << "#" << "pdf" << "\\begin{center}\\#\\end{center}";
        QTest::newRow("latex, asterism drawn") << QString(QChar(0x2042)) << "latex" << "\\makebox[1.1em]{*\\hfill*}";
        QTest::newRow("epub") << QString(QChar(0x2042)) << "epub" << "<p class=\"scene-break\" style=\"text-align: center\">⁂</p>";
        QTest::newRow("markdown, escaped") << "* * *" << "markdown" << "::: scene-break\n\\* \\* \\*\n:::";
    }
    void sceneBreakBlocks()
    {
        QFETCH(QString, mark);
        QFETCH(QString, target);
        QFETCH(QString, expected);
        const QString block = pandocBlocks::sceneBreak(mark, target);
        QVERIFY2(block.contains(expected), qPrintable(block));
        // A leading newline and a trailing blank line let the block be appended straight after a
        // line of text, as typographyKept does, and still stand apart from what follows.
        QVERIFY(block.startsWith('\n') && block.endsWith(QStringLiteral("\n\n")));
    }

    void roundedWordCounts_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("rounded");
        // From the rows: 12 rounds up to 100, 1349 and 1350 round to the hundred (1300, 1400), and
        // 81499 and 81500 round to the thousand (81000, 82000). Halves go up.
        QTest::newRow("a few") << 12 << 100;
        QTest::newRow("short story, to the hundred") << 1349 << 1300;
        QTest::newRow("short story, half up") << 1350 << 1400;
        QTest::newRow("novel, to the thousand") << 81499 << 81000;
        QTest::newRow("novel, half up") << 81500 << 82000;
    }
    void roundedWordCounts()
    {
        QFETCH(int, words);
        QFETCH(int, rounded);
        QCOMPARE(pandocBlocks::roundedWordCount(words), rounded);
    }

    // The title page escapes what the General page holds.
    void manuscriptTitlePage()
    {
        bookInfo info;
        // The ampersand and angle brackets must come out as XML entities in both docx and odt.
        info.title = QStringLiteral("Salt & <Sea>");
        info.author = QStringLiteral("Ines Harrow");
        info.email = QStringLiteral("ines@example.org");
        info.language = QStringLiteral("en");
        // 81234 words shows as "about 81,000 words": rounded to the thousand, then grouped with a
        // comma.
        const QString docx = pandocBlocks::manuscriptTitlePage(QStringLiteral("docx"), info, 81234);
        QVERIFY(docx.contains(QStringLiteral("Salt &amp; &lt;Sea&gt;")));
        QVERIFY(docx.contains(QStringLiteral("about 81,000 words")));
        QVERIFY(docx.contains(QStringLiteral("ines@example.org")));
        QVERIFY(docx.contains(QStringLiteral("by Ines Harrow")));
        const QString odt = pandocBlocks::manuscriptTitlePage(QStringLiteral("odt"), info, 81234);
        QVERIFY(odt.contains(QStringLiteral("<text:p text:style-name=\"Manuscript_20_Title\">Salt &amp; &lt;Sea&gt;</text:p>")));
        // The epub target gets no manuscript title page at all.
        QVERIFY(pandocBlocks::manuscriptTitlePage(QStringLiteral("epub"), info, 81234).isEmpty());
    }

    // Each shipped preset makes its file from the demo project, read back.
    void manuscriptDocx()
    {
        if (!hasPandoc())
            QSKIP("pandoc is not installed");
        const QString out = m_work.filePath(QStringLiteral("manuscript.docx"));
        // The preset is named as listed, with m_home passed to the run.
        const cliResult r = runCli({"compile", m_project, "--preset", "Standard manuscript", "-o", out}, m_home);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QString document = QString::fromUtf8(entry(out, QStringLiteral("word/document.xml")));
        const QString styles = QString::fromUtf8(entry(out, QStringLiteral("word/styles.xml")));
        QVERIFY(!document.isEmpty() && !styles.isEmpty());
        // Double-spaced 12 pt Times New Roman, one-inch margins on US Letter,
        // a header with no header on the title page, chapters on a new page.
        QVERIFY(styles.contains(QStringLiteral("w:ascii=\"Times New Roman\"")));
        // Word sizes are in half-points, so 24 means 12 pt.
        QVERIFY(styles.contains(QStringLiteral("<w:sz w:val=\"24\" />")));
        QVERIFY(styles.contains(QStringLiteral("w:line=\"480\" w:lineRule=\"auto\"")));
        // DotMatchesEverything lets the lazy match run across lines from the Heading1 style to a
        // page break before it.
        QVERIFY(QRegularExpression(QStringLiteral("w:styleId=\"Heading1\".*?<w:pageBreakBefore />"),
                                   QRegularExpression::DotMatchesEverythingOption)
                    .match(styles)
                    .hasMatch());
        // 1440 twips make one inch.
        QVERIFY(document.contains(QStringLiteral("w:left=\"1440\" w:right=\"1440\" w:top=\"1440\"")));
        // titlePg gives the first page its own header, which is left empty.
        QVERIFY(document.contains(QStringLiteral("<w:titlePg />")));
        QVERIFY(entryNames(out).contains(QStringLiteral("word/header1.xml")));
        // The title page, then the text with its scene breaks centred.
        QVERIFY(document.contains(QStringLiteral("about 1,300 words")));
        QVERIFY(document.contains(QStringLiteral("by The Narrix developers")));
        // Puts the title page before the first scene. If "Low Tide" were missing, indexOf would
        // give -1 and the check would fail.
        QVERIFY(document.indexOf(QStringLiteral("about 1,300 words")) < document.indexOf(QStringLiteral("Low Tide")));
        // The same block as the docx row of sceneBreakBlocks, so the manuscript preset's mark
        // comes out as #.
        QVERIFY(document.contains(QStringLiteral("<w:jc w:val=\"center\"/></w:pPr><w:r><w:t xml:space=\"preserve\">#</w:t>")));
    }

    void manuscriptOdt()
    {
        if (!hasPandoc())
            QSKIP("pandoc is not installed");
        const QString out = m_work.filePath(QStringLiteral("manuscript.odt"));
        // The preset is named by id and the format in lower case, though the preset lists it as
        // OpenDocument.
        const cliResult r = runCli({"compile", m_project, "--preset", "manuscript", "--format", "odt", "-o", out}, m_home);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QString styles = QString::fromUtf8(entry(out, QStringLiteral("styles.xml")));
        const QString content = QString::fromUtf8(entry(out, QStringLiteral("content.xml")));
        // Text_20_body is how ODF writes the "Text body" style name. [^>]* keeps the match inside
        // its tags, and 200% line height means double spacing.
        QVERIFY(QRegularExpression(QStringLiteral("style:name=\"Text_20_body\"[^>]*>\\s*<style:paragraph-properties[^>]*"
                                                  "fo:line-height=\"200%\""))
                    .match(styles)
                    .hasMatch());
        QVERIFY(styles.contains(QStringLiteral("fo:margin-left=\"1in\"")));
        // A page-number field in the styles means headers or footers number the pages.
        QVERIFY(styles.contains(QStringLiteral("<text:page-number")));
        QVERIFY(content.contains(QStringLiteral("<text:p text:style-name=\"Manuscript_20_Words\">about 1,300 words</text:p>")));
        QVERIFY(content.contains(QStringLiteral("<text:p text:style-name=\"Date\">#</text:p>")));
    }

    void paperbackPdf()
    {
        if (!hasPandoc())
            QSKIP("pandoc is not installed");
        // Any one of the three LaTeX engines is enough to build the PDF.
        if (externalProgram::findOnSearchPath(QStringLiteral("pdflatex")).isNull()
            && externalProgram::findOnSearchPath(QStringLiteral("lualatex")).isNull()
            && externalProgram::findOnSearchPath(QStringLiteral("xelatex")).isNull())
            QSKIP("no LaTeX engine is installed");
        const QString out = m_work.filePath(QStringLiteral("paperback.pdf"));
        const cliResult r = runCli({"compile", m_project, "--preset", "Paperback", "-o", out}, m_home);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QFile pdf(out);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The first five bytes are the PDF signature, checked before any optional tool.
        QVERIFY(pdf.read(5) == "%PDF-");
        if (externalProgram::findOnSearchPath(QStringLiteral("pdfinfo")).isNull())
            QSKIP("pdfinfo is not installed: the page size is not checked");
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {out});
        // pdfinfo gets a minute to finish before the check fails.
        QVERIFY(info.waitForFinished(60000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        // 6 × 9 in.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Page size:\\s+432 x 648 pts"))), qPrintable(text));
    }

    void ebookEpub()
    {
        if (!hasPandoc())
            QSKIP("pandoc is not installed");
        const QString out = m_work.filePath(QStringLiteral("book.epub"));
        // The cover sits beside the project copy, inside its folder, so the command line accepts
        // it.
        const cliResult r = runCli({"compile", m_project, "--preset", "E-book", "--cover",
                                    m_work.filePath(QStringLiteral("cover.png")), "-o", out},
                                   m_home);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QStringList names = entryNames(out);
        // Either pandoc's usual media name or any member with "cover" in its name counts.
        QVERIFY(names.contains(QStringLiteral("EPUB/media/file0.png")) || names.filter(QStringLiteral("cover")).size() > 0);
        const QString opf = QString::fromUtf8(entry(out, QStringLiteral("EPUB/content.opf")));
        // The language and creator come from the demo project's book details.
        QVERIFY2(opf.contains(QStringLiteral("<dc:language>en</dc:language>")), qPrintable(opf));
        QVERIFY(opf.contains(QStringLiteral("properties=\"cover-image\"")));
        QVERIFY(opf.contains(QStringLiteral("<dc:creator")));
        // A table of contents by chapter: the parts, not their scenes.
        const QString nav = QString::fromUtf8(entry(out, QStringLiteral("EPUB/nav.xhtml")));
        QVERIFY(nav.contains(QStringLiteral("Part One")));
        // The part's title is listed but not the scene's, so the table stops at chapters.
        QVERIFY(!nav.contains(QStringLiteral("Low Tide")));
        QString chapters;
        // Chapter files are read in archive order and joined, so the scene break can be found in
        // any of them.
        for (const QString &name : names.filter(QRegularExpression(QStringLiteral("^EPUB/text/ch\\d+\\.xhtml$"))))
            chapters += QString::fromUtf8(entry(out, name));
        QVERIFY(chapters.contains(QStringLiteral("<p class=\"scene-break\" style=\"text-align: center\">* * *</p>")));
        // A fixed install path is checked. Without the jar or java, the slot skips after the
        // content checks have already passed.
        const QString jar = QStringLiteral("/usr/share/java/epubcheck.jar");
        if (!QFileInfo::exists(jar) || externalProgram::findOnSearchPath(QStringLiteral("java")).isNull())
            QSKIP("epubcheck is not installed: the e-book is not validated");
        QProcess check;
        check.start(QStringLiteral("java"), {"-jar", jar, out});
        // Up to three minutes for the check; on failure its output becomes the message.
        QVERIFY(check.waitForFinished(180000));
        QVERIFY2(check.exitCode() == 0, (check.readAllStandardOutput() + check.readAllStandardError()).constData());
    }

    // Typographic characters written by the author come out of every pandoc
    // format as they went in, scene breaks too.
    void typographyKept_data()
    {
        QTest::addColumn<QString>("format");
        // Text formats such as HTML return their output directly and write no file.
        QTest::addColumn<QString>("part"); // the archive entry read back; empty for text formats
        QTest::newRow("DocX") << "DocX" << "word/document.xml";
        QTest::newRow("ODT") << "OpenDocument" << "content.xml";
        QTest::newRow("ePub") << "ePub" << "EPUB/text/ch001.xhtml";
        QTest::newRow("HTML") << "HTML" << QString();
    }
    void typographyKept()
    {
        QFETCH(QString, format);
        QFETCH(QString, part);
        if (!hasPandoc())
            QSKIP("pandoc is not installed");
        // Each row looks up its format through the Pandoc exporter; the format pointer is checked
        // before use.
        auto *pandoc = static_cast<pandocExporter *>(getExporterByName(QStringLiteral("Pandoc")));
        auto *f = static_cast<abstractPlainText *>(pandoc->getFormatByName(format));
        QVERIFY(f);
        // Curly double and single quotes, an em dash, an apostrophe, an ellipsis, spaced
        // guillemets, low-high quotes and an en dash in a range.
        const QString line = QStringLiteral("“Hello,” she said — it’s late… ‘Oui’, « Non », „Ja“ – 1914–1918");
        compileSettings settings;
        settings.setSceneBreak(QStringLiteral("* * *"));
        // Markdown with a heading, the line, this format's own scene-break block and a closing
        // paragraph.
        const QString source = QStringLiteral("# One\n\n") + line + f->sceneBreakBlock(settings.sceneBreak())
                               + QStringLiteral("After.\n");
        bookInfo info;
        info.title = QStringLiteral("T");
        info.language = QStringLiteral("en");
        const QString out = m_work.filePath(QStringLiteral("typography.") + f->toFormat());
        // File formats write to out and are read back through entry; text formats get an empty
        // path and return the text.
        const pandocExporter::result r = f->convert(source, settings, f->isFileFormat() ? out : QString(), info);
        QVERIFY2(r.ok, qPrintable(r.error));
        // The words as a reader sees them: the markup between the runs left out.
        QString text = part.isEmpty() ? r.output : QString::fromUtf8(entry(out, part));
        // Tags are removed because DocX and ODT split text across runs. Each space-separated word,
        // such as “Hello,”, must then appear intact.
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        for (const QString &word : line.split(' ', Qt::SkipEmptyParts))
            QVERIFY2(text.contains(word), qPrintable(word + " not in\n" + text.left(3000)));
        // Three accepted forms of the mark: literal, markdown-escaped, or spaced with TeX's \quad.
        QVERIFY(text.contains(QStringLiteral("* * *")) || text.contains(QStringLiteral("\\* \\* \\*"))
                || text.contains(QStringLiteral("*\\quad *\\quad *")));
    }

    // What narrix-cli refuses, writing nothing.
    void refusals_data()
    {
        // message only has to appear somewhere in the error output.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown preset") << QStringList{"--preset", "Hardback"}
                                        << "unknown preset 'Hardback'; choose \"Standard manuscript\", \"Paperback\", \"E-book\"";
        QTest::newRow("format the preset does not write") << QStringList{"--preset", "Paperback", "--format", "docx"}
                                                          << "the preset 'Paperback' writes pdf, not 'docx'";
        QTest::newRow("cover outside the project")
            << QStringList{"--preset", "E-book", "--cover", "/etc/hostname"} << "is not a file inside the project's folder";
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        if (!hasPandoc())
            QSKIP("pandoc is not installed");
        const QString out = m_work.filePath(QStringLiteral("refused.out"));
        const cliResult r = runCli(QStringList{"compile", m_project} + arguments + QStringList{"-o", out}, m_home);
        // Exit code 2 marks a refusal, as opposed to a crash or a success.
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // No file may appear at the output path.
        QVERIFY(!QFileInfo::exists(out));
    }
};

// Runs the slots under a non-GUI application object.
QTEST_GUILESS_MAIN(tst_compilePresets)
#include "tst_compilePresets.moc"
