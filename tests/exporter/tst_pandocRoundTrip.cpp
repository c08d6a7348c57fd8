// The pandoc formats with the real pandoc: what comes out reads back as the
// manuscript. Skipped without pandoc; the PDF cases without a LaTeX engine.
#include "core/compile/engine/compileSettings.h"
#include "core/base/exportErrors.h"
#include "core/compile/exporters.h"
#include "core/compile/pandoc/abstractPlainText.h"
#include "core/compile/pandoc/pandocExporter.h"
#include "core/compile/pandoc/pandocSetting.h"
#include "core/models/projectModels.h"
#include "outlineFixtures.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// Runs pandoc-backed formats of the "Pandoc" exporter against the real pandoc and reads each
// result back through pandoc, unzip or pdfinfo. initTestCase builds a two-scene project once and
// renders it to Markdown, and every test converts that same text.
class tst_pandocRoundTrip : public QObject
{
    Q_OBJECT

    QObject owner;
    // These are registered as the current models for the whole run, and exportTo hands them to
    // bookInfo::of, so the book's title reaches every export from mdlFlatData.
    projectModels models;
    // Every exported file is written in this folder, which QTemporaryDir deletes when the test
    // object goes away.
    QTemporaryDir dir;
    // Collects each text the export error handler receives. init empties it before every test, so
    // QVERIFY2 can print exactly what one export reported.
    QStringList errors;
    // The whole outline as Markdown, rendered once in initTestCase. It is both the input of every
    // conversion and the expected wording.
    QString markdownSource;

    abstractPlainText *format(const QString &name) const
    {
        // The format is looked up by name inside the "Pandoc" exporter. The static_cast relies on
        // every name used here being an abstractPlainText format.
        return static_cast<abstractPlainText *>(getExporterByName("Pandoc")->getFormatByName(name));
    }
    static QByteArray run(const QString &program, const QStringList &args, const QByteArray &input = QByteArray())
    {
        QProcess p;
        p.start(program, args);
        // Input is written, then the write channel is closed, so a program reading standard input
        // sees its end instead of waiting.
        p.write(input);
        p.closeWriteChannel();
        // Waits at most 120000 ms. Only standard output is returned, and neither the exit code nor
        // standard error is looked at, so a failed run shows up as empty or partial output.
        p.waitForFinished(120000);
        return p.readAllStandardOutput();
    }
    static QStringList words(const QString &text)
    {
        QStringList out;
        // A word is a run of letters or apostrophes; digits, punctuation and markup fall away. For
        // example, "JOHN: Where were you?" gives JOHN, Where, were and you. This lets Markdown and
        // pandoc's plain output be compared regardless of formatting.
        QRegularExpressionMatchIterator it = QRegularExpression("[\\p{L}']+").globalMatch(text);
        while (it.hasNext())
            out << it.next().captured(0);
        return out;
    }
    // Exports `name` to `file` with the stored "Pandoc" options.
    QString exportTo(const QString &name, const QString &file, const QJsonObject &pandoc = {})
    {
        compileSettings settings;
        // Starts from the default settings record and replaces only its "Pandoc" entry. That entry
        // is an empty object when no options are given.
        QJsonObject record = settings.record();
        record.insert("Pandoc", pandoc);
        settings.setRecord(record);
        const QString target = dir.filePath(file);
        const pandocExporter::result r =
            format(name)->convert(markdownSource, settings, target, pandocExporter::bookInfo::of(&models));
        // Returns the target path on success and an empty string on failure. Callers test for that
        // and print the collected errors.
        return r.ok ? target : QString();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName("tavrin-test");
        QCoreApplication::setApplicationName("tst_pandocRoundTrip");
        // The organization and application names set just above give QSettings a store of its own.
        // Clearing it keeps options stored by earlier runs from changing the exports.
        QSettings().clear();
        // A QSKIP in initTestCase skips every test of this class.
        if (QStandardPaths::findExecutable("pandoc").isEmpty())
            QSKIP("pandoc is not installed");
        setExportErrorHandler([this](exportErrorKind, const QString &, const QString &text) { errors << text; });
        models.createEmpty(&owner);
        setCurrentModels(&models);
        // The ampersand in the title is what the ePub, PDF and HTML checks later look for, in
        // escaped or decoded form.
        models.mdlFlatData->setItem(0, 0, new QStandardItem("Pride & Prejudice"));
        models.mdlFlatData->setItem(0, 6, new QStandardItem("Jane Austen"));
        outlineItem *part = fixtures::folder(*models.mdlOutline, "The Harbour");
        // The dialogue line sits between two "---" scene breaks. documentsReadBack and textFormats
        // check that it survives whole.
        fixtures::add(*models.mdlOutline, "Arrival", "md", part,
                      "The ship came in at night. She walked to the old tower.\n\n---\n\nJOHN: Where were you?\n\n---\n\n"
                      "The lantern was still burning.");
        fixtures::add(*models.mdlOutline, "Letter", "md", part, "A letter waited on the table; nobody had opened it.");
        // Rendered with default settings and kept, so every format converts identical Markdown.
        markdownSource = format("Markdown")->src(static_cast<outlineItem *>(models.mdlOutline->rootItem), compileSettings());
    }
    void init() { errors.clear(); }
    void cleanupTestCase()
    {
        setCurrentModels(nullptr);
        setExportErrorHandler({});
    }

    // Documents read back to plain text carry the manuscript's words, the
    // line between two scene breaks included.
    void documentsReadBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reader");
        QTest::newRow("DocX") << "DocX" << "book.docx" << "docx";
        QTest::newRow("OpenDocument") << "OpenDocument" << "book.odt" << "odt";
    }
    void documentsReadBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, reader);
        const QString target = exportTo(name, file);
        QVERIFY2(!target.isEmpty(), qPrintable(errors.join('\n')));
        // pandoc reads the export with the matching reader and writes unwrapped plain text. Each
        // paragraph then stays on one line, so the "JOHN:" line can be searched as a whole.
        const QString back = QString::fromUtf8(run("pandoc", {"--from=" + reader, "--to=plain", "--wrap=none", target}));
        QStringList expected = words(markdownSource);
        QStringList got = words(back);
        // A title page may come in front.
        QVERIFY2(got.join(' ').endsWith(expected.join(' ')), qPrintable(back));
        QVERIFY(back.contains("JOHN: Where were you?"));
        // The export must also have reported nothing.
        QVERIFY(errors.isEmpty());
    }

    // Every page of the ePub is well-formed XML, with the title escaped.
    void epubIsWellFormed_data()
    {
        QTest::addColumn<bool>("epub3");
        QTest::newRow("ePub 2") << false;
        QTest::newRow("ePub 3") << true;
    }
    void epubIsWellFormed()
    {
        QFETCH(bool, epub3);
        // The options object {"epub3": bool} picks the ePub version. The two file names keep the
        // two rows from writing to the same file.
        const QString target = exportTo("ePub", epub3 ? "book3.epub" : "book.epub", {{"epub3", epub3}});
        QVERIFY2(!target.isEmpty(), qPrintable(errors.join('\n')));
        // With -Z1, unzip lists one entry name per line, and empty lines are dropped.
        const QStringList entries = QString::fromUtf8(run("unzip", {"-Z1", target})).split('\n', Qt::SkipEmptyParts);
        QVERIFY(!entries.isEmpty());
        bool titleFound = false;
        QString language;
        int pages = 0;
        for (const QString &entry : entries) {
            // Only XHTML pages, the package file and the NCX are parsed; images and stylesheets
            // are skipped.
            if (!entry.endsWith(".xhtml") && !entry.endsWith(".opf") && !entry.endsWith(".ncx"))
                continue;
            ++pages;
            QXmlStreamReader xml(run("unzip", {"-p", target, entry}));
            while (!xml.atEnd()) {
                xml.readNext();
                // readElementText returns decoded text. A raw "&" in the file would instead trip
                // the hasError check below, so this match together with that check shows the title
                // was escaped. The last title element in a .opf decides.
                if (xml.isStartElement() && xml.name() == QLatin1String("title") && entry.endsWith(".opf"))
                    titleFound = xml.readElementText() == "Pride & Prejudice";
                else if (xml.isStartElement() && xml.name() == QLatin1String("language") && entry.endsWith(".opf"))
                    language = xml.readElementText();
            }
            QVERIFY2(!xml.hasError(), qPrintable(entry + ": " + xml.errorString()));
        }
        // At least three pages, package and navigation files must have been parsed.
        QVERIFY(pages >= 3);
        QVERIFY(titleFound);
        // The tests run under the C locale, which pandoc would take as the
        // book's language; the project's dictionary decides, else English.
        QCOMPARE(language, QStringLiteral("en"));
    }

    // A PDF with pages, for the default class and for memoir (whose line
    // spacing of 1 must not be sent).
    void pdfHasPages_data()
    {
        QTest::addColumn<QString>("documentClass");
        QTest::newRow("article") << "article";
        QTest::newRow("memoir") << "memoir";
    }
    void pdfHasPages()
    {
        QFETCH(QString, documentClass);
        // With no LaTeX engine found, the PDF cannot be made, so the test is skipped rather than
        // failed.
        if (pandocSetting::installedEngines().isEmpty())
            QSKIP("no LaTeX engine on the search path");
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("pdfinfo is not installed");
        // The "latex-class" option picks the document class for this row.
        const QString target = exportTo("PDF", documentClass + ".pdf", {{"latex-class", documentClass}});
        QVERIFY2(!target.isEmpty(), qPrintable(errors.join('\n')));
        const QString info = QString::fromUtf8(run("pdfinfo", {target}));
        // pdfinfo prints a line such as "Pages: 3", and the number is captured from it.
        const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
        QVERIFY2(pages.hasMatch() && pages.captured(1).toInt() >= 1, qPrintable(info));
        // The decoded title must appear in pdfinfo's output.
        QVERIFY(info.contains("Pride & Prejudice"));
    }

    // The text formats come back on standard output.
    void textFormats()
    {
        compileSettings settings;
        // With an empty target path, the converted text comes back in result.output instead of a
        // file.
        const pandocExporter::result html =
            format("HTML")->convert(markdownSource, settings, QString(), pandocExporter::bookInfo::of(&models));
        QVERIFY(html.ok);
        // The title appears escaped as &amp; inside a <title> element, so the HTML is a whole page
        // carrying the book's info.
        QVERIFY(html.output.contains("<title>Pride &amp; Prejudice</title>"));
        QVERIFY(html.output.contains("JOHN: Where were you?"));
        QVERIFY(html.warnings.isEmpty());
    }
};

QTEST_MAIN(tst_pandocRoundTrip)
#include "tst_pandocRoundTrip.moc"
