// The importers through pandoc: the command line they give it (sandboxed, the
// Markdown without attribute syntax), a failing run reported as a failure, one
// run for a preview and its import, Cancel, all against a stand-in pandoc;
// then round trips through the real pandoc when it is installed.
#include "core/base/enums.h"
#include "core/import/importJob.h"
#include "core/import/importers.h"
#include "core/import/outlineImport.h"
#include "core/import/pandocImporter.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "core/settings/projectSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Texts of the items below `parent`, one line each: "title/" for a folder,
// "title = text" for a text (line feeds as "|").
QString outline(const abstractItem *parent, int depth = 0)
{
    // Walks the children depth first, indenting two spaces per level, so a folder "Chapter Two"
    // holding a text "The Keeper" gives "Chapter Two/" and then "  The Keeper = He did not look
    // up.". The static_cast assumes every child is an outlineItem.
    QStringList lines;
    for (const abstractItem *c : parent->children()) {
        const auto *item = static_cast<const outlineItem *>(c);
        QString line = QString(depth * 2, QLatin1Char(' ')) + item->title();
        line += item->isFolder() ? QStringLiteral("/")
                                 : QStringLiteral(" = ") + item->text().trimmed().replace(QLatin1Char('\n'), '|');
        lines << line;
        // An item without children yields an empty string, which is not added, so the joined text
        // never holds blank lines.
        const QString below = outline(item, depth + 1);
        if (!below.isEmpty())
            lines << below;
    }
    return lines.join(QLatin1Char('\n'));
}

// Wraps the factory result for the "Pandoc:" prefix as a pandocImporter; the downcast relies on
// that prefix choosing a pandoc importer, and release() hands ownership over so the object is
// freed exactly once. A null from the factory comes back as null, which arguments() tests before
// use.
std::unique_ptr<pandocImporter> pandocFor(const QString &name)
{
    std::unique_ptr<abstractImporter> i = makeImporter(QStringLiteral("Pandoc:") + name);
    return std::unique_ptr<pandocImporter>(static_cast<pandocImporter *>(i.release()));
}

} // namespace

class tst_pandocImporters : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString fakeDir;
    QByteArray realPath;
    // Empty when no pandoc is on the original PATH, in which case each real* test skips.
    QString realPandoc;

    // The stand-in answers with `out` on standard output, `err` on standard
    // error and the exit status `status`, and records its arguments.
    void fake(const QByteArray &out, const QByteArray &err = QByteArray(), int status = 0, int sleepSeconds = 0)
    {
        // The script copies this file to standard output with cat, so the bytes come back
        // unchanged.
        QFile o(fakeDir + QStringLiteral("/out"));
        QVERIFY(o.open(QIODevice::WriteOnly));
        o.write(out);
        o.close();
        // These variables are read by the script at each run; all three are always set, so the
        // script's numeric tests never see an empty value.
        qputenv("FAKE_PANDOC_ERR", err);
        qputenv("FAKE_PANDOC_EXIT", QByteArray::number(status));
        qputenv("FAKE_PANDOC_SLEEP", QByteArray::number(sleepSeconds));
        // Removing the run log makes fakeRuns() count from zero for each test that calls fake().
        QFile::remove(fakeDir + QStringLiteral("/runs"));
        qputenv("PATH", QFile::encodeName(fakeDir) + ':' + realPath);
        pandocImporter::clearCache();
    }
    QStringList fakeArguments() const
    {
        // The script rewrites "args" at each run, one argument per line, so this list holds only
        // the last run; a missing file gives an empty list, and SkipEmptyParts also drops the
        // final empty piece.
        QFile f(fakeDir + QStringLiteral("/args"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    int fakeRuns() const
    {
        QFile f(fakeDir + QStringLiteral("/runs"));
        // Each run appends "run\n", so counting line feeds counts runs; no file means no run.
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    }
    QString input(const QString &name, const QByteArray &content = "content")
    {
        // Writes into the temporary folder, truncating any earlier file of that name, which lets
        // previewThenImportRunsOnce change a file in place.
        const QString path = tmp.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

private slots:
    void initTestCase();
    void cleanup();

    void arguments_data();
    void arguments();
    void failedRuns_data();
    void failedRuns();
    void warningsOfASuccessfulRun();
    void previewThenImportRunsOnce();
    void cancelStopsTheConverter();
    void withoutPandoc();

    void realRoundTrip_data();
    void realRoundTrip();
    void realSandboxKeepsIncludesOut();
    void realTypographyKept_data();
    void realTypographyKept();
};

void tst_pandocImporters::initTestCase()
{
    QVERIFY(tmp.isValid());
    projectSettings::instance()->reset();
    realPath = qgetenv("PATH");
    realPandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    fakeDir = tmp.filePath(QStringLiteral("fake"));
    QVERIFY(QDir().mkpath(fakeDir));
    const QString script = fakeDir + QStringLiteral("/pandoc");
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The script logs its arguments and the run, then either replaces itself with sleep (so
    // killing the process stops the wait) or prints the set error text and output and exits with
    // the set status.
    f.write("#!/bin/sh\n"
            "dir=$(dirname \"$0\")\n"
            "printf '%s\\n' \"$@\" > \"$dir/args\"\n"
            "echo run >> \"$dir/runs\"\n"
            "[ \"$FAKE_PANDOC_SLEEP\" -gt 0 ] && exec sleep \"$FAKE_PANDOC_SLEEP\"\n"
            "printf '%s' \"$FAKE_PANDOC_ERR\" >&2\n"
            "cat \"$dir/out\"\n"
            "exit \"$FAKE_PANDOC_EXIT\"\n");
    f.close();
    // The owner-execute bit lets QProcess start the script through its "#!/bin/sh" line.
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void tst_pandocImporters::cleanup()
{
    // Runs after every test function, so a later test sees the original PATH and no cached
    // conversion.
    qputenv("PATH", realPath);
    pandocImporter::clearCache();
}

void tst_pandocImporters::arguments_data()
{
    QTest::addColumn<QString>("importer");
    QTest::addColumn<QString>("formatTo");
    QTest::addColumn<QString>("wrap");
    QTest::addColumn<QStringList>("expected"); // "@" stands for the file
    // Built from markdownTarget() so the expected lists follow whatever Markdown dialect the
    // importer asks for instead of restating it.
    const QString md = QStringLiteral("--to=") + pandocImporter::markdownTarget();
    // Markdown input is read with "-smart", so straight quotes and dashes are not turned into
    // typographic ones on the way in.
    QTest::newRow("Markdown") << "Markdown" << "markdown" << "none"
                              << QStringList{"--from=markdown-smart", "@", md, "--wrap=none", "--sandbox"};
    QTest::newRow("ODT") << "ODT" << "markdown" << "auto"
                         << QStringList{"--from=odt", "@", md, "--wrap=auto", "--sandbox"};
    QTest::newRow("ePub") << "ePub" << "markdown" << "preserve"
                          << QStringList{"--from=epub", "@", md, "--wrap=preserve", "--sandbox"};
    // Asking for OPML adds "--standalone" just before "--sandbox", making it the fifth argument.
    QTest::newRow("DocX through OPML: --standalone fifth")
        << "DocX" << "OPML" << "none"
        << QStringList{"--from=docx", "@", "--to=opml-smart", "--wrap=none", "--standalone", "--sandbox"};
    QTest::newRow("HTML") << "HTML" << "markdown" << "none"
                          << QStringList{"--from=html", "@", md, "--wrap=none", "--sandbox"};
    QTest::newRow("reStructuredText") << "reStructuredText" << "markdown" << "none"
                                      << QStringList{"--from=rst", "@", md, "--wrap=none", "--sandbox"};
    QTest::newRow("LaTeX") << "LaTeX" << "markdown" << "none"
                           << QStringList{"--from=latex", "@", md, "--wrap=none", "--sandbox"};
    // An OPML source is read as "opml-smart" and written out through OPML as well.
    QTest::newRow("OPML") << "OPML" << "OPML" << "none"
                          << QStringList{"--from=opml-smart", "@", "--to=opml-smart", "--wrap=none", "--standalone", "--sandbox"};
}

void tst_pandocImporters::arguments()
{
    QFETCH(QString, importer);
    QFETCH(QString, formatTo);
    QFETCH(QString, wrap);
    QFETCH(QStringList, expected);
    fake(formatTo == QLatin1String("OPML") ? QByteArray("<opml><body><outline text=\"A\"/></body></opml>")
                                           : QByteArray("# A\n\ntext\n"));
    // A file named like an option is given by its absolute path.
    const QString path = input(QStringLiteral("-o.in"));
    // Only the "@" entries contain that character, so only they become the file's absolute path.
    expected.replaceInStrings(QStringLiteral("@"), QFileInfo(path).absoluteFilePath());
    auto p = pandocFor(importer);
    QVERIFY(p && p->isValid());
    // setValue reports whether the setting was accepted; a refused value fails the row here
    // instead of giving a confusing argument mismatch.
    QVERIFY(p->setValue(QStringLiteral("formatTo"), formatTo));
    QVERIFY(p->setValue(QStringLiteral("wrap"), wrap));
    outlineItem parent(nullptr, QStringLiteral("Root"));
    importJob job;
    const auto items = p->startImport(path, &parent, job);
    QVERIFY2(items, qPrintable(job.errorText()));
    // Compares count and order, so an argument added, dropped or moved fails the row.
    QCOMPARE(fakeArguments(), expected);
    QCOMPARE(parent.childItem(0)->title(), QStringLiteral("A"));
}

void tst_pandocImporters::failedRuns_data()
{
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("inError");

    // A nonzero exit must be reported with its number and with what pandoc wrote on standard
    // error.
    QTest::newRow("a corrupt document: exit status and message")
        << QByteArray() << QByteArray("couldn't unpack docx container: Did not find end of central directory") << 63
        << QStringList{"exit status 63", "couldn't unpack docx container"};
    // Output on standard output does not outweigh a nonzero exit status.
    QTest::newRow("a failure with output still fails") << QByteArray("# Half\n") << QByteArray() << 1
                                                        << QStringList{"exit status 1"};
    // Exit status 0 but only white space: the run counts as a failure because nothing could be
    // imported.
    QTest::newRow("success with nothing in it") << QByteArray("  \n") << QByteArray() << 0
                                                << QStringList{"found nothing to import"};
}

void tst_pandocImporters::failedRuns()
{
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, status);
    QFETCH(QStringList, inError);
    fake(out, err, status);

    QObject owner;
    projectModels models;
    models.createEmpty(&owner);
    // Snapshot of the empty outline, compared at the end to prove a failed build leaves the model
    // untouched.
    const QByteArray before = models.mdlOutline->saveToXML();
    auto p = pandocFor(QStringLiteral("DocX"));
    outlineImport::options o;
    o.topLevel = true;
    // Drives the importer through outlineImport with the topLevel option, the path a real import
    // takes into the model.
    outlineImport run(*p, o);
    importJob job;
    QVERIFY(!run.build(input(QStringLiteral("broken.docx")), models.mdlOutline, job));
    QVERIFY(job.failed());
    for (const QString &part : inError)
        QVERIFY2(job.errorText().contains(part), qPrintable(job.errorText()));
    QCOMPARE(models.mdlOutline->saveToXML(), before);
}

void tst_pandocImporters::warningsOfASuccessfulRun()
{
    // Two warnings on standard error: the test expects the missing resource kept as a note and the
    // translations warning left out.
    fake("# A\n\ntext\n", "[WARNING] Could not fetch resource 'img.png'\n[WARNING] Could not load translations for en\n");
    auto p = pandocFor(QStringLiteral("HTML"));
    outlineItem parent(nullptr, QStringLiteral("Root"));
    importJob job;
    QVERIFY(p->startImport(input(QStringLiteral("page.html")), &parent, job));
    QCOMPARE(job.notes(), QStringList{"[WARNING] Could not fetch resource 'img.png'"});
}

void tst_pandocImporters::previewThenImportRunsOnce()
{
    fake("# A\n\ntext\n");
    const QString path = input(QStringLiteral("same.docx"));
    auto p = pandocFor(QStringLiteral("DocX"));
    for (int i = 0; i < 2; ++i) {
        outlineItem parent(nullptr, QStringLiteral("Root"));
        importJob job;
        QVERIFY(p->startImport(path, &parent, job));
        QCOMPARE(parent.childCount(), 1);
    }
    QCOMPARE(fakeRuns(), 1);
    // Other settings, or a changed file, run it again.
    p->setValue(QStringLiteral("wrap"), QStringLiteral("auto"));
    outlineItem parent(nullptr, QStringLiteral("Root"));
    importJob job;
    QVERIFY(p->startImport(path, &parent, job));
    QCOMPARE(fakeRuns(), 2);
    // Rewrites the file with different and longer content, so the next import must run the
    // converter again.
    input(QStringLiteral("same.docx"), "changed, and longer");
    QVERIFY(p->startImport(path, &parent, job));
    QCOMPARE(fakeRuns(), 3);
}

void tst_pandocImporters::cancelStopsTheConverter()
{
    fake("# A\n\ntext\n", QByteArray(), 0, 30);
    auto p = pandocFor(QStringLiteral("ODT"));
    outlineItem parent(nullptr, QStringLiteral("Root"));
    importJob job;
    int polls = 0;
    // The callback returns true to go on and false to stop; the third call returns false and
    // cancels the import.
    job.setProgress([&](qint64, qint64) { return ++polls < 3; });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!p->startImport(input(QStringLiteral("slow.odt")), &parent, job));
    // A cancelled import is reported as cancelled, not as failed.
    QVERIFY(job.cancelled());
    QVERIFY(!job.failed());
    QCOMPARE(parent.childCount(), 0);
    // Killed, not waited for (it sleeps 30 s).
    QVERIFY(clock.elapsed() < 20000);
}

void tst_pandocImporters::withoutPandoc()
{
    qputenv("PATH", QFile::encodeName(tmp.filePath(QStringLiteral("empty"))));
    auto p = pandocFor(QStringLiteral("DocX"));
    QVERIFY(!p->isValid());
    outlineItem parent(nullptr, QStringLiteral("Root"));
    importJob job;
    QVERIFY(!p->startImport(input(QStringLiteral("x.docx")), &parent, job));
    // The error text must name pandoc so the user knows what to install.
    QVERIFY(job.errorText().contains(QLatin1String("pandoc")));
}

void tst_pandocImporters::realRoundTrip_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("importer");
    QTest::addColumn<QString>("formatTo");
    // Each source format yields one row through Markdown and one through OPML.
    for (const char *f : {"docx", "odt", "epub"}) {
        const QString format = QLatin1String(f);
        const QString name = format == QLatin1String("docx") ? "DocX" : format == "odt" ? "ODT" : "ePub";
        QTest::addRow("%s through Markdown", f) << format << name << "markdown";
        QTest::addRow("%s through OPML", f) << format << name << "OPML";
    }
}

void tst_pandocImporters::realRoundTrip()
{
    QFETCH(QString, format);
    QFETCH(QString, importer);
    QFETCH(QString, formatTo);
    if (realPandoc.isEmpty())
        QSKIP("pandoc is not installed");
    // The temporary folder lasts for the whole test case, so each document is made once and reused
    // by its second row.
    const QString doc = tmp.filePath(QStringLiteral("book.") + format);
    if (!QFile::exists(doc)) {
        QProcess make;
        // pandoc picks the output format from the extension of the "-o" file.
        make.start(realPandoc, {QStringLiteral(NARRIX_TEST_DATA "/import/book.md"), QStringLiteral("-o"), doc});
        QVERIFY(make.waitForFinished(60000));
        QCOMPARE(make.exitCode(), 0);
    }
    auto p = pandocFor(importer);
    QVERIFY(p->setValue(QStringLiteral("formatTo"), formatTo));
    outlineItem parent(nullptr, QStringLiteral("Root"));
    importJob job;
    QVERIFY2(p->startImport(doc, &parent, job), qPrintable(job.errorText()));
    QString got = outline(&parent);
    // An ePub begins with its title page, named after the file.
    got.remove(QRegularExpression(QStringLiteral("^book = book\\n")));
    // Headings come in clean (no {#id} attributes); the text of a chapter
    // before its first section stays.
    QCOMPARE(got.section(QLatin1Char('\n'), 0, 0).left(18), QStringLiteral("Chapter One = The "));
    QVERIFY2(got.contains(QLatin1String("Mira counted the barrels twice.")), qPrintable(got));
    // "Chapter Two" becomes a folder whose first child, named after it, holds its text before the
    // first section, followed by the sections as siblings.
    QVERIFY2(got.contains(QLatin1String("Chapter Two/\n  Chapter Two = The archive stood at the end of the causeway.\n"
                                        "  The Archive = Shelves of brine-stiff ledgers.\n"
                                        "  The Keeper = He did not look up.")),
             qPrintable(got));
    // Neither "{" attribute blocks nor ":::" div fences may appear anywhere in the imported text.
    QVERIFY2(!got.contains(QLatin1Char('{')) && !got.contains(QLatin1String(":::")), qPrintable(got));
}

void tst_pandocImporters::realSandboxKeepsIncludesOut()
{
    if (realPandoc.isEmpty())
        QSKIP("pandoc is not installed");
    // The secret file's absolute path is put in the \input line, so only the sandbox can stop it
    // being read.
    const QString secret = input(QStringLiteral("secret.tex"), "SECRETWORD from another file");
    const QString tex = input(QStringLiteral("book.tex"), QStringLiteral("\\section{Intro}\nHello.\n\\input{%1}\n")
                                                             .arg(secret)
                                                             .toUtf8());
    auto p = pandocFor(QStringLiteral("LaTeX"));
    outlineItem parent(nullptr, QStringLiteral("Root"));
    importJob job;
    // A refused include must not make the import fail.
    QVERIFY2(p->startImport(tex, &parent, job), qPrintable(job.errorText()));
    // Only the Intro section arrives; the secret file's words are absent.
    QCOMPARE(outline(&parent), QStringLiteral("Intro = Hello."));
    // The refused include shows up in the notes under the file's name.
    QVERIFY(job.notes().join(QString()).contains(QLatin1String("secret.tex")));
}

// Curly quotes, apostrophes, dashes, ellipses and guillemets come in as the
// author wrote them, and so do straight quotes, "--" and "...": pandoc
// neither straightens the first nor curls the second.
void tst_pandocImporters::realTypographyKept_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("importer");
    QTest::addColumn<QString>("formatTo");
    const QList<QPair<const char *, const char *>> formats{{"md", "Markdown"}, {"docx", "DocX"}, {"odt", "ODT"},
                                                           {"html", "HTML"},  {"epub", "ePub"}, {"rst", "reStructuredText"},
                                                           {"tex", "LaTeX"},  {"opml", "OPML"}};
    // Eight formats, each imported through Markdown and through OPML: sixteen rows.
    for (const auto &f : formats) {
        QTest::addRow("%s through Markdown", f.first) << f.first << f.second << "markdown";
        QTest::addRow("%s through OPML", f.first) << f.first << f.second << "OPML";
    }
}

void tst_pandocImporters::realTypographyKept()
{
    QFETCH(QString, format);
    QFETCH(QString, importer);
    QFETCH(QString, formatTo);
    if (realPandoc.isEmpty())
        QSKIP("pandoc is not installed");
    // Mixes typographic characters with their straight ASCII spellings in one paragraph, so one
    // check covers both directions.
    const QString written = QStringLiteral("“Hello,” she said — it’s late… ‘quoted’ – «non» \"straight\" -- x --- y ...");
    const QString source = input(QStringLiteral("typography.md"),
                                 "# Title\n\n" + written.toUtf8() + "\n\n# After\n\nThe end.\n");
    // The Markdown rows import the source itself; the other formats are converted from it first.
    QString doc = source;
    if (format != QLatin1String("md")) {
        // The document holds the characters themselves (pandoc's own
        // Markdown reader is told not to make any typographic). Two
        // headings, or reStructuredText makes a lone one the title.
        doc = tmp.filePath(QStringLiteral("typography.") + format);
        QProcess make;
        // "--metadata=title:T" gives the standalone documents a title of their own.
        make.start(realPandoc, {QStringLiteral("--from=markdown-smart"), source, QStringLiteral("--standalone"),
                                QStringLiteral("--metadata=title:T"), QStringLiteral("-o"), doc});
        QVERIFY(make.waitForFinished(60000));
        QCOMPARE(make.exitCode(), 0);
    }
    auto p = pandocFor(importer);
    QVERIFY(p->setValue(QStringLiteral("formatTo"), formatTo));
    // With no wrapping the paragraph stays on one line, keeping the checked text in one piece.
    QVERIFY(p->setValue(QStringLiteral("wrap"), QStringLiteral("none")));
    outlineItem parent(nullptr, QStringLiteral("Root"));
    importJob job;
    QVERIFY2(p->startImport(doc, &parent, job), qPrintable(job.errorText()));
    // Line feeds, shown as "|", become spaces and simplified() collapses white space runs, so
    // "Title = “Hello,” …" compares as plain text.
    const QString got = outline(&parent).replace(QLatin1Char('|'), QLatin1Char(' ')).simplified();
    // Markdown escapes some straight characters ("\"", "\.\.\."); what a
    // reader sees is what counts.
    QString seen = got;
    // Every backslash goes; the written text has none, so only Markdown escapes are removed.
    seen.remove(QLatin1Char('\\'));
    QVERIFY2(seen.contains(written), qPrintable(got));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(tst_pandocImporters)
#include "tst_pandocImporters.moc"
