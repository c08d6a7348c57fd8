// The pandoc exporter with a stand-in pandoc that records what it is given:
// the formats, the argument lists for each pandoc version, the book's
// metadata, failures and warnings, cancelling, and where output may go.
#include "core/text/pandocConverter.h"
#include "core/compile/engine/compileSettings.h"
#include "core/base/exportErrors.h"
#include "core/compile/engine/exportTarget.h"
#include "core/compile/exporters.h"
#include "core/compile/pandoc/PDF.h"
#include "core/compile/pandoc/abstractPlainText.h"
#include "core/compile/pandoc/pandocExporter.h"
#include "core/compile/pandoc/pandocSetting.h"
#include "fakePandoc.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Each test puts the folder of a fakePandoc on PATH and reads back fake.arguments and fake.input;
// errors and warnings collect what the export error handler reports, and init clears them before
// every test.
class tst_pandocExporter : public QObject
{
    Q_OBJECT

    QByteArray savedPath;
    // Filled by the handler installed in initTestCase: critical reports go to errors, any other
    // kind to warnings.
    QStringList errors, warnings;
    // Looked up from the registry once and reused by every test; the test does not own it.
    pandocExporter *exporter = nullptr;

    // Replaces the whole PATH, so only programs in that folder are found; cleanupTestCase restores
    // the value saved at start.
    void usePath(const QString &folder) { qputenv("PATH", folder.toLocal8Bit()); }
    // Every format of this exporter is treated as an abstractPlainText, as formats also assumes
    // when it walks them all.
    abstractPlainText *format(const QString &name) const
    {
        return static_cast<abstractPlainText *>(exporter->getFormatByName(name));
    }
    // Starts from defaults and replaces only the Pandoc section, so the options given are the only
    // ones that differ.
    static compileSettings withPandoc(const QJsonObject &section)
    {
        compileSettings s;
        QJsonObject record = s.record();
        record.insert("Pandoc", section);
        s.setRecord(record);
        return s;
    }
    // Hidden files are listed too, so a dot-named temporary file left behind would show up in the
    // comparisons.
    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    // A umask of 022 makes new files readable by others, which defaultCommands checks on the
    // finished output.
    void initTestCase()
    {
        ::umask(022);
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName("tavrin-test");
        QCoreApplication::setApplicationName("tst_pandocExporter");
        QSettings().clear();
        // Kept so cleanupTestCase can put PATH back after usePath has overwritten it.
        savedPath = qgetenv("PATH");
        exporter = static_cast<pandocExporter *>(getExporterByName("Pandoc"));
        // Reports are sorted by kind alone; the second argument is ignored.
        setExportErrorHandler([this](exportErrorKind kind, const QString &, const QString &text) {
            (kind == exportErrorKind::critical ? errors : warnings) << text;
        });
    }
    void init()
    {
        errors.clear();
        warnings.clear();
        // These variables set the program's exit code, stderr text and sleep; they are removed
        // before each test so none carries over from an earlier one.
        qunsetenv("FAKE_EXIT");
        qunsetenv("FAKE_STDERR");
        qunsetenv("FAKE_SLEEP");
    }
    void cleanupTestCase()
    {
        qputenv("PATH", savedPath);
        setExportErrorHandler({});
        QSettings().clear();
    }

    void formats()
    {
        QVERIFY(exporter);
        // Pandoc sits second in the registry, after Tavrin.
        QCOMPARE(exporters().indexOf(exporter), 1);
        QCOMPARE(exporter->cmd, QString("pandoc"));
        QStringList names, targets, files;
        for (basicFormat *f : exporter->exportTo) {
            auto *p = static_cast<abstractPlainText *>(f);
            names << p->name;
            targets << p->toFormat();
            if (p->isFileFormat())
                files << p->name;
            QVERIFY(p->implemented);
            QVERIFY(p->requirements.value("Settings"));
            // Preview is required by every format that returns its text rather than writing a
            // file, and by PDF alone among the file formats.
            QCOMPARE(p->requirements.value("Preview"), !p->isFileFormat() || p->name == "PDF");
        }
        QCOMPARE(names, QStringList({"Markdown", "LaTeX", "HTML", "ePub", "OpenDocument", "DocX", "PDF", "reST", "OPML"}));
        QCOMPARE(targets, QStringList({"markdown", "latex", "html", "epub", "odt", "docx", "pdf", "rst", "opml"}));
        // Only these four write to a file; the others return the converted text, as the empty
        // output column in defaultCommands shows.
        QCOMPARE(files, QStringList({"ePub", "OpenDocument", "DocX", "PDF"}));
        QCOMPARE(format("ePub")->exportFilter, QString("ePub files (*.epub);; Any files (*)"));
        QCOMPARE(format("OpenDocument")->exportVarName, QString("lastPandocODT"));
    }

    // PDF is offered only with a LaTeX engine, and the engine choice starts
    // on one that is installed.
    void engines()
    {
        fakePandoc fake;
        usePath(fake.folder());
        // With the program on PATH but no LaTeX engine, PDF reports itself not valid.
        QVERIFY(!format("PDF")->isValid());
        fake.addEngine("xelatex");
        QVERIFY(format("PDF")->isValid());
        // The one engine installed, xelatex, is chosen here, not the pdflatex that defaultCommands
        // sees when pdflatex is the engine installed.
        const QStringList args = format("PDF")->runnableSettings(compileSettings());
        QVERIFY2(args.contains("--pdf-engine=xelatex"), qPrintable(args.join(' ')));
        // A stored engine that is installed stays; one that has gone is replaced.
        fake.addEngine("pdflatex");
        QVERIFY(format("PDF")->runnableSettings(withPandoc({{"pdf-engine", "xelatex"}})).contains("--pdf-engine=xelatex"));
        fake.removeEngine("xelatex");
        // A stored engine that is no longer installed is swapped for one that is, here pdflatex.
        QVERIFY(format("PDF")->runnableSettings(withPandoc({{"pdf-engine", "xelatex"}})).contains("--pdf-engine=pdflatex"));
    }

    // The whole command pandoc 2.17 receives for each format with default
    // settings and a book with a title and an author.
    void defaultCommands_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("expected");
        // LaTeX and PDF go without a language (TeX may not have its package).
        const QStringList texMeta{"--metadata=title:Pride & Prejudice", "--metadata=author:Jane Austen"};
        // Every format but LaTeX and PDF adds the language after title and author.
        const QStringList meta = texMeta + QStringList{"--metadata=lang:en"};
        // By default YAML metadata blocks in the input are switched off through the reader name.
        const QStringList common{"--from=markdown-yaml_metadata_block"};
        const QStringList base{"--standalone", "--toc-depth=3"};
        QTest::newRow("Markdown") << "Markdown" << QString() << common + QStringList{"--to=markdown"} + base + meta;
        QTest::newRow("LaTeX") << "LaTeX" << QString()
                               << common + QStringList{"--to=latex"} + base
                                      + QStringList{"--variable=papersize:letter", "--variable=fontsize:12pt",
                                                    "--variable=documentclass:article"}
                                      + texMeta;
        QTest::newRow("HTML") << "HTML" << QString() << common + QStringList{"--to=html"} + base + meta;
        // File formats carry an --output argument right after the base options; the test rewrites
        // it to OUTPUT because its path changes each run.
        QTest::newRow("ePub") << "ePub" << "book.epub" << common + QStringList{"--to=epub"} + base + QStringList{"OUTPUT"} + meta;
        QTest::newRow("ODT") << "OpenDocument" << "book.odt"
                             << common + QStringList{"--to=odt"} + base + QStringList{"OUTPUT"} + meta;
        QTest::newRow("DocX") << "DocX" << "book.docx"
                              << common + QStringList{"--to=docx"} + base + QStringList{"OUTPUT"} + meta;
        // PDF orders its command apart from the others: base options first, then engine and LaTeX
        // variables, and --to=latex only after them, just before the output.
        QTest::newRow("PDF") << "PDF" << "book.pdf"
                             << common + base
                                    + QStringList{"--pdf-engine=pdflatex", "--variable=papersize:letter",
                                                  "--variable=fontsize:12pt", "--variable=documentclass:article",
                                                  "--to=latex", "OUTPUT"}
                                    + texMeta;
        QTest::newRow("reST") << "reST" << QString() << common + QStringList{"--to=rst"} + base + meta;
        QTest::newRow("OPML") << "OPML" << QString() << common + QStringList{"--to=opml"} + base + meta;
    }
    void defaultCommands()
    {
        QFETCH(QString, name);
        QFETCH(QString, output);
        QFETCH(QStringList, expected);
        // A new fakePandoc per row, so the recorded arguments come only from this call.
        fakePandoc fake;
        fake.addEngine("pdflatex");
        usePath(fake.folder());
        QTemporaryDir out;
        // An empty target sends the result to standard output, returned in r.output.
        const QString target = output.isEmpty() ? QString() : out.filePath(output);
        // The book info is title, subtitle, author; the empty subtitle adds no metadata argument.
        const pandocExporter::result r =
            format(name)->convert("# Part\n\nWords.\n", compileSettings(), target, {"Pride & Prejudice", "", "Jane Austen"});
        QVERIFY2(r.ok, qPrintable(errors.join('\n')));
        QStringList args = fake.arguments();
        // pandoc writes a temporary file beside the target, renamed over it.
        for (QString &a : args) {
            if (a.startsWith("--output="))
                a = "OUTPUT";
        }
        QCOMPARE(args, expected);
        QCOMPARE(fake.input(), QString("# Part\n\nWords.\n"));
        if (!target.isEmpty()) {
            QVERIFY(QFile::exists(target));
            // Only the named file remains, so the temporary file was renamed onto the target
            // rather than copied and left behind.
            QCOMPARE(filesIn(out.path()), QStringList{output});
            // The finished file is readable as any new file, not private as a temporary one.
            QVERIFY(QFileInfo(target).permissions() & QFile::ReadOther);
        } else {
            // When the text goes to standard output, the program prints its input prefixed with
            // OUT:.
            QCOMPARE(r.output, QString("OUT:# Part\n\nWords.\n"));
        }
        QVERIFY(errors.isEmpty() && warnings.isEmpty());
    }

    // Options renamed over pandoc's versions are spelled for the one installed.
    void versions_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QJsonObject>("stored");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // A base-header of 3 means a shift of 2, since level 1 is no shift; atx and smart are
        // asked for in every row, yet each version spells or drops them in its own way.
        const QJsonObject shifted{{"base-header", "3"}, {"atx", true}, {"smart", true}};
        QTest::newRow("1.19 headers") << "1.19.2" << "markdown" << shifted
                                      << QStringList{"--base-header-level=3", "--atx-headers", "--smart"}
                                      << QStringList{"--shift-heading-level-by=2"};
        QTest::newRow("2.7 headers") << "2.7.3" << "markdown" << shifted
                                     << QStringList{"--base-header-level=3", "--atx-headers"}
                                     << QStringList{"--smart", "--markdown-headings=atx"};
        QTest::newRow("2.17 headers") << "2.17.1.1" << "markdown" << shifted
                                      << QStringList{"--shift-heading-level-by=2", "--markdown-headings=atx"}
                                      << QStringList{"--base-header-level=3", "--atx-headers", "--smart"};
        // Level 1 gives no header option at all under 2.17, not even a shift of 0.
        QTest::newRow("2.17 level 1") << "2.17.1.1" << "markdown" << QJsonObject{{"base-header", "1"}} << QStringList()
                                      << QStringList{"--base-header-level=1", "--shift-heading-level-by=0"};
        // Under 1.19 the engine option is spelled --latex-engine rather than --pdf-engine.
        QTest::newRow("1.19 engine") << "1.19.2" << "pdf" << QJsonObject() << QStringList{"--latex-engine=pdflatex"}
                                     << QStringList{"--pdf-engine=pdflatex"};
        // From 3.1 self-contained is spelled --embed-resources.
        QTest::newRow("3.1 self-contained") << "3.1" << "html" << QJsonObject{{"self-contained", true}}
                                            << QStringList{"--embed-resources"} << QStringList{"--self-contained"};
        QTest::newRow("2.17 self-contained") << "2.17.1.1" << "html" << QJsonObject{{"self-contained", true}, {"q-tags", true}}
                                             << QStringList{"--self-contained", "--html-q-tags"} << QStringList();
        // epub3 turns --to=epub into --to=epub3, and disable-YAML false drops the
        // -yaml_metadata_block suffix from the reader.
        QTest::newRow("epub3 and YAML on") << "2.17.1.1" << "epub" << QJsonObject{{"epub3", true}, {"disable-YAML", false}}
                                           << QStringList{"--from=markdown", "--to=epub3"}
                                           << QStringList{"--to=epub", "--from=markdown-yaml_metadata_block"};
        // The class passes through as documentclass, and a line stretch of 1 adds no linestretch
        // variable.
        QTest::newRow("memoir, line stretch 1") << "2.17.1.1" << "pdf"
                                                << QJsonObject{{"latex-class", "memoir"}, {"latex-ls", "1"}}
                                                << QStringList{"--variable=documentclass:memoir"}
                                                << QStringList{"--variable=linestretch:1"};
        // A stretch of 1.5 is passed on, while a stored font size of 99 is written as 88pt.
        QTest::newRow("line stretch 1.5") << "2.17.1.1" << "latex" << QJsonObject{{"latex-ls", "1.5"}, {"latex-fs", "99"}}
                                          << QStringList{"--variable=linestretch:1.5", "--variable=fontsize:88pt"}
                                          << QStringList();
        // ref-link is stored, yet no --reference-links appears for html.
        QTest::newRow("reference links off the list") << "2.17.1.1" << "html" << QJsonObject{{"ref-link", true}}
                                                      << QStringList() << QStringList{"--reference-links"};
    }
    void versions()
    {
        QFETCH(QString, version);
        QFETCH(QString, target);
        QFETCH(QJsonObject, stored);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        fakePandoc fake(version);
        fake.addEngine("pdflatex");
        usePath(fake.folder());
        const pandocVersion v = exporter->parsedVersion();
        QCOMPARE(QString("%1.%2").arg(v.major).arg(v.minor), version.section('.', 0, 1));
        // runnableArguments builds the list from the stored section, the target name and the
        // version alone, without running the program.
        const QStringList args = pandocSetting::runnableArguments(stored, target, v);
        for (const QString &a : present)
            QVERIFY2(args.contains(a), qPrintable(a + " missing from " + args.join(' ')));
        for (const QString &a : absent)
            QVERIFY2(!args.contains(a), qPrintable(a + " in " + args.join(' ')));
    }

    // Metadata goes as --metadata (escaped by pandoc), never as template variables.
    void metadata_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        // The test trims the title before the call; the characters &, < and $ reach the arguments
        // as given, with no escaping by the exporter.
        QTest::newRow("all") << " Pride & Prejudice " << "A <novel>" << "Jane $Austen" << "fr-FR"
                             << QStringList{"--metadata=title:Pride & Prejudice", "--metadata=subtitle:A <novel>",
                                            "--metadata=author:Jane $Austen", "--metadata=lang:fr-FR"};
        // An empty title becomes Untitled, an empty language becomes en, and empty subtitle and
        // author add nothing.
        QTest::newRow("no title, no language") << "" << "" << "" << ""
                                              << QStringList{"--metadata=title:Untitled", "--metadata=lang:en"};
    }
    void metadata()
    {
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, author);
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        fakePandoc fake;
        usePath(fake.folder());
        QVERIFY(format("HTML")->convert("x", compileSettings(), QString(), {title.trimmed(), subtitle, author, language}).ok);
        const QStringList args = fake.arguments();
        // Metadata arguments come last, so the tail of the list is compared.
        QCOMPARE(args.mid(args.size() - expected.size()), expected);
        for (const QString &a : args)
            QVERIFY2(!a.startsWith("--variable=title") && !a.startsWith("--variable=author"), qPrintable(a));
    }

    // The book's language comes from its dictionary, as a BCP 47 tag; "en"
    // when the dictionary names none (never the system's "C").
    void languageOfDictionary_data()
    {
        // The part after the colon is read as a locale: underscores become dashes, the region is
        // upper-cased, a script such as Latn is kept, and a variant after the region or a dash
        // suffix is dropped.
        QTest::addColumn<QString>("dictionary");
        QTest::addColumn<QString>("language");
        QTest::newRow("none") << "" << "en";
        QTest::newRow("language and region") << "Enchant:fr_FR" << "fr-FR";
        QTest::newRow("language only") << "SymSpell:en" << "en";
        QTest::newRow("script and region") << "Enchant:sr_Latn_RS" << "sr-Latn-RS";
        QTest::newRow("a variant of the dictionary") << "Enchant:de_DE_frami" << "de-DE";
        QTest::newRow("a suffix with a dash") << "Enchant:en_US-large" << "en-US";
        QTest::newRow("lower-case region") << "Frequency:pt_br" << "pt-BR";
        // Both C and a value with no language letters give en.
        QTest::newRow("the C locale") << "Enchant:C" << "en";
        QTest::newRow("no language") << "Enchant:1234" << "en";
    }
    void languageOfDictionary()
    {
        QFETCH(QString, dictionary);
        QFETCH(QString, language);
        QCOMPARE(pandocExporter::bookInfo::languageOf(dictionary), language);
    }

    // Exit status decides; warnings on a good run keep the output and are shown.
    void outcomes_data()
    {
        QTest::addColumn<QString>("exitCode");
        QTest::addColumn<QString>("stderrText");
        QTest::addColumn<bool>("ok");
        // Output on stderr with exit 0 is still a success; any nonzero exit fails, with or without
        // stderr text.
        QTest::newRow("warning, exit 0") << "0" << "[WARNING] Deprecated: --base-header-level" << true;
        QTest::newRow("exit 1") << "1" << "pandoc: unknown reader" << false;
        QTest::newRow("exit 43, silent") << "43" << "" << false;
    }
    void outcomes()
    {
        QFETCH(QString, exitCode);
        QFETCH(QString, stderrText);
        QFETCH(bool, ok);
        fakePandoc fake;
        usePath(fake.folder());
        qputenv("FAKE_EXIT", exitCode.toLatin1());
        qputenv("FAKE_STDERR", stderrText.toUtf8());
        QTemporaryDir out;
        // An earlier export already sits at the target, so a failed run can be seen to leave it
        // untouched.
        const QString target = out.filePath("story.docx");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the earlier export");
        old.close();
        const pandocExporter::result r = format("DocX")->convert("text", compileSettings(), target, {});
        QCOMPARE(r.ok, ok);
        QFile after(target);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // On success the program's output has replaced the file; on failure the earlier content
        // remains, and in both cases no temporary file is left.
        QCOMPARE(after.readAll(), QByteArray(ok ? "converted" : "the earlier export"));
        QCOMPARE(filesIn(out.path()), QStringList{"story.docx"});
        if (ok) {
            QVERIFY(errors.isEmpty());
            // A good run's stderr is shown once as a warning and also returned in r.warnings.
            QCOMPARE(warnings, QStringList{stderrText});
            QCOMPARE(r.warnings, stderrText);
        } else {
            QCOMPARE(errors.size(), 1);
            // The critical report gives the exit code, the command with its arguments, and the
            // stderr text, in that order.
            QVERIFY(errors.first().startsWith("ERROR on export\nReturn code: " + exitCode + "\nCommand and parameters:\n['"));
            QVERIFY(errors.first().contains("Stderr content:\n" + stderrText));
        }
    }

    // A cancel stops pandoc at once and leaves nothing: not the target, not a
    // temporary file.
    void cancel()
    {
        fakePandoc fake;
        usePath(fake.folder());
        // The program sleeps 20 seconds, so only a cancel can end the run within the time checked
        // below.
        qputenv("FAKE_SLEEP", "20");
        QTemporaryDir out;
        const QString target = out.filePath("book.epub");
        int calls = 0;
        QElapsedTimer clock;
        clock.start();
        // The callback returns true to continue; the third call returns false, and calls staying
        // at 3 shows polling stops at that point.
        const pandocExporter::result r =
            format("ePub")->convert("text", compileSettings(), target, {}, [&calls]() { return ++calls < 3; });
        QVERIFY(r.cancelled);
        QVERIFY(!r.ok);
        QCOMPARE(calls, 3);
        // Finishing in well under the sleep shows the process was stopped rather than waited for.
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(filesIn(out.path()).isEmpty());
        QVERIFY(errors.isEmpty());
    }

    // pandoc chooses PDF by the output's extension: the temporary file has it
    // even when the writer's name has none.
    void pdfWithoutExtension()
    {
        fakePandoc fake;
        fake.addEngine("pdflatex");
        usePath(fake.folder());
        QTemporaryDir out;
        // The target has no extension, yet the argument passed must end in .pdf.
        QVERIFY(format("PDF")->convert("x", compileSettings(), out.filePath("book"), {}).ok);
        const QStringList outputs = fake.arguments().filter("--output=");
        QCOMPARE(outputs.size(), 1);
        QVERIFY2(outputs.first().endsWith(".pdf"), qPrintable(outputs.first()));
        // After the rename only the name the caller gave exists, still without an extension.
        QCOMPARE(filesIn(out.path()), QStringList{"book"});
    }

    void missingProgram()
    {
        QTemporaryDir empty;
        // An empty folder as the only PATH entry leaves no pandoc to find.
        usePath(empty.path());
        const pandocExporter::result r = format("HTML")->convert("x", compileSettings(), QString(), {});
        QVERIFY(!r.ok);
        // The one critical report names the missing command, and version is empty since nothing
        // could be run.
        QCOMPARE(errors, QStringList{"Error: no command for pandoc"});
        QVERIFY(exporter->version().isEmpty());
    }

    // The custom path set for the exporter is the one the quick converter uses.
    void customPathShared()
    {
        fakePandoc fake;
        QTemporaryDir empty;
        usePath(empty.path());
        // With PATH empty the quick converter finds nothing either, until the exporter's custom
        // path is set.
        QCOMPARE(pandocConverter::isValid(), 0);
        exporter->setCustomPath(fake.program());
        QCOMPARE(exporter->isValid(), 1);
        QCOMPARE(pandocConverter::isValid(), 1);
        QCOMPARE(pandocConverter::runCmd(), fake.program());
        // An empty custom path is set before leaving, so the exporter no longer carries this
        // test's program.
        exporter->setCustomPath(QString());
    }

    void insideProject_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("refused");
        // The project file and anything under the folder with its base name are refused; a file
        // beside it or a folder whose name only starts with Novel is not, so the check compares
        // whole path parts, not a string prefix.
        QTest::newRow("the project file") << "Novel.tvr" << true;
        QTest::newRow("inside the folder") << "Novel/book.epub" << true;
        QTest::newRow("deep inside the folder") << "Novel/outline/book.pdf" << true;
        QTest::newRow("beside the project") << "Novel.epub" << false;
        QTest::newRow("a folder with a longer name") << "Novel2/book.epub" << false;
    }
    void insideProject()
    {
        QFETCH(QString, output);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        // Both folders and the project file are created on disk before the check is made.
        QDir(dir.path()).mkpath("Novel/outline");
        QDir(dir.path()).mkpath("Novel2");
        QFile project(dir.filePath("Novel.tvr"));
        QVERIFY(project.open(QIODevice::WriteOnly));
        project.close();
        QCOMPARE(exportTarget::insideProject(dir.filePath(output), dir.filePath("Novel.tvr")), refused);
    }

    void extensions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // The filter's extension is added unless the name already ends with it; (*) adds nothing,
        // and a different extension stays in place with the new one after it.
        QTest::newRow("added") << "story" << "Text files (*.txt)" << "story.txt";
        QTest::newRow("kept") << "story.txt" << "Text files (*.txt)" << "story.txt";
        QTest::newRow("any file") << "story" << "Any files (*)" << "story";
        QTest::newRow("other extension") << "story.md" << "ePub files (*.epub)" << "story.md.epub";
    }
    void extensions()
    {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(exportTarget::withExtension(name, filter), expected);
    }
};

QTEST_MAIN(tst_pandocExporter)
#include "tst_pandocExporter.moc"
