// The quick pandoc converter: how the program is found, what it is given, how
// its failures are caught, and the rich-text fallback.
#include "core/text/pandocConverter.h"
#include "core/base/externalProgram.h"
#include "core/base/exportErrors.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Each case starts from the PATH saved at start-up, with settings and collected errors cleared,
// and then chooses which pandoc is found: none, a script written into the temporary folder, or the
// one on PATH.
class tst_pandocConverter : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // hidePandoc overwrites PATH, so init puts this value back before every case.
    QByteArray savedPath;
    // Texts given to the export error handler; the failure cases count and search them.
    QStringList errors;

    // A stand-in for pandoc that behaves as `body` says.
    QString fakeProgram(const QString &name, const QByteArray &body)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // The script sets its own PATH to the system folders, so cat and printf still resolve
        // after hidePandoc has emptied the search path.
        f.write("#!/bin/sh\nPATH=/usr/bin:/bin\n" + body);
        f.close();
        // Adds the owner's execute bit so the script can be run as a program.
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return path;
    }
    // Points PATH at a folder that is never created, so the PATH search finds nothing and only a
    // custom path can supply pandoc.
    void hidePandoc() { qputenv("PATH", dir.filePath("empty").toLocal8Bit()); }
    void useCustom(const QString &path)
    {
        // Writes the custom location under the key externalProgram builds from the converter's
        // name; init clears it again.
        QSettings().setValue(externalProgram::customPathKey(pandocConverter::name()), path);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The organization and application names select the QSettings store that init and
        // cleanupTestCase clear.
        QCoreApplication::setOrganizationName("tavrin-test");
        QCoreApplication::setApplicationName("tst_pandocConverter");
        savedPath = qgetenv("PATH");
        setExportErrorHandler([this](exportErrorKind, const QString &, const QString &text) { errors << text; });
    }
    void init()
    {
        errors.clear();
        QSettings().clear();
        qputenv("PATH", savedPath);
    }
    void cleanupTestCase()
    {
        QSettings().clear();
        setExportErrorHandler({});
    }

    void validity()
    {
        hidePandoc();
        // With nothing found, isValid gives 0; a custom path naming an existing program gives 1,
        // and runCmd then returns that path.
        QCOMPARE(pandocConverter::isValid(), 0);
        QVERIFY(pandocConverter::runCmd().isNull());
        useCustom(dir.filePath("does-not-exist"));
        QCOMPARE(pandocConverter::isValid(), 0);
        const QString fake = fakeProgram("fake-valid", "exit 0\n");
        useCustom(fake);
        QCOMPARE(pandocConverter::isValid(), 1);
        QCOMPARE(pandocConverter::runCmd(), fake);
    }

    void notValidGivesEmptyText()
    {
        hidePandoc();
        const QString r = pandocConverter::convert(QString("x"));
        // Not found gives an empty but non-null string, whereas a failed run gives a null one.
        QVERIFY(!r.isNull());
        QVERIFY(r.isEmpty());
    }

    // Arguments reach the program one by one, without a shell in between, and
    // the source arrives on standard input as UTF-8.
    void argumentsAndInput()
    {
        hidePandoc();
        // The script prints each argument on its own line, then a marker, then copies standard
        // input, so the converted text shows exactly what the program received.
        useCustom(fakeProgram("fake-echo", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done\nprintf -- '--stdin--\\n'\ncat\n"));
        const QString out = pandocConverter::convert(QString("Fée \"$(rm -rf x)\""), "markdown", "html",
                                                     {"--standalone", "a b; echo hacked"}, "out file.html");
        // The options come as --from, --to, the extra arguments, then --output, and the shell
        // characters come through unchanged.
        QCOMPARE(out, QString("--from=markdown\n--to=html\n--standalone\na b; echo hacked\n--output=out file.html\n"
                              "--stdin--\nFée \"$(rm -rf x)\""));
        QVERIFY(errors.isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("warning on standard error") << QByteArray("cat >/dev/null\necho 'WARNING: odd input' >&2\necho converted\n")
                                                   << "WARNING: odd input";
        QTest::newRow("failing exit status") << QByteArray("cat >/dev/null\nexit 3\n") << "exit code 3";
    }
    void failures()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        hidePandoc();
        // Data tags contain spaces, so each row's script gets a file name such as
        // "fake-failing-exit-status".
        useCustom(fakeProgram(QString("fake-%1").arg(QTest::currentDataTag()).replace(' ', '-'), body));
        const QString out = pandocConverter::convert(QString("text"));
        // A failed run returns a null string and reports exactly one error, which holds the
        // standard-error text or the exit code.
        QVERIFY(out.isNull());
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(message), qPrintable(errors.first()));
    }

    void richTextFallback()
    {
        hidePandoc();
        // With pandoc hidden, the rich-text fallback drops the tags and decodes the entities.
        QCOMPARE(HTML2PlainText("<html><body><p>Hello <b>world</b> &amp; more</p></body></html>"),
                 QString("Hello world & more"));
        QCOMPARE(HTML2MD("<p>Only <i>text</i></p>"), QString("Only text"));
    }

    // A failed run must not lose the text being converted.
    void failedRunFallsBack()
    {
        hidePandoc();
        // The script's only output is on standard error, which counts as a failure, yet the
        // fallback still returns the text and one error is reported.
        useCustom(fakeProgram("fake-broken", "cat >/dev/null\necho broken >&2\n"));
        QCOMPARE(HTML2PlainText("<p>Keep <b>me</b></p>"), QString("Keep me"));
        QCOMPARE(errors.size(), 1);
    }

    void realPandoc()
    {
        // The value 2 is required here; the custom path gives only 1.
        if (pandocConverter::isValid() != 2)
            QSKIP("pandoc is not installed");
        QCOMPARE(HTML2MD("<p><em>x</em> and <strong>y</strong></p>").trimmed(), QString("*x* and **y**"));
        QCOMPARE(HTML2PlainText("<h1>Title</h1><p>Body</p>").trimmed(), QString("Title\n\nBody"));
        QCOMPARE(pandocConverter::convert(QString("*hi*")).trimmed(), QString("<p><em>hi</em></p>"));
        // Long paragraphs are not hard-wrapped.
        const QString sentence = QString("word ").repeated(40).trimmed();
        QCOMPARE(HTML2PlainText("<p>" + sentence + "</p>").trimmed(), sentence);
        QCOMPARE(HTML2MD("<p>" + sentence + "</p>").trimmed(), sentence);
        QVERIFY(errors.isEmpty());
    }
};

QTEST_MAIN(tst_pandocConverter)
#include "tst_pandocConverter.moc"
