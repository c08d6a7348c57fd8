/*
 * Finds pandoc and runs it as a child process, one conversion per call. runCmd picks the program
 * from isValid's answer and arguments builds the argument list. applyLimits and waitWithinLimits
 * hold the run to a memory limit and a time limit, and convert feeds the source on standard input
 * and reads standard output. Failures are logged and reported through failed, which returns a null
 * string, while a missing pandoc gives an empty one; HTML2PlainText and HTML2MD test for null and
 * then fall back on Qt's rich-text document.
 */
#include "core/text/pandocConverter.h"
#include "core/base/logging.h"

#include "core/base/externalProgram.h"
#include "core/base/exportErrors.h"
#include "core/base/waitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTextDocument>

#include <cstdio>

int pandocConverter::isValid()
{
    return externalProgram::validity(cmd(), customPath());
}

QString pandocConverter::customPath()
{
    // The exporters manager writes the key of the exporter "Pandoc"; keys of
    // the settings store are case-sensitive here, so that key is read first,
    // then the converter's own name for a path set by an older version.
    QSettings store;
    const QString exporterKey = externalProgram::customPathKey(QStringLiteral("Pandoc"));
    if (store.contains(exporterKey))
        return store.value(exporterKey).toString();
    return store.value(externalProgram::customPathKey(name())).toString();
}

QString pandocConverter::path()
{
    return externalProgram::findOnSearchPath(cmd());
}

QString pandocConverter::runCmd()
{
    // 2 wins over 1, so a pandoc on the search path is run even when a custom path is also set.
    switch (isValid()) {
    case 2:
        return path();
    case 1:
        return customPath();
    default:
        return QString();
    }
}

void pandocConverter::applyLimits(QProcess &process)
{
    // The environment set here replaces the child's whole environment. It therefore starts from
    // the system's, keeping PATH and the rest, and only adds GHCRTS.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GHCRTS"), QStringLiteral("-M1024m"));
    process.setProcessEnvironment(environment);
}

bool pandocConverter::waitWithinLimits(QProcess &process, const std::function<bool()> &keepGoing, bool *timedOut)
{
    QElapsedTimer clock;
    clock.start();
    *timedOut = false;
    while (process.state() != QProcess::NotRunning) {
        // Polls in 50 ms steps so that the clock and keepGoing are checked between waits.
        // waitForFinished also answers false when the process is no longer running, hence the
        // state check.
        if (process.waitForFinished(50))
            break;
        if (process.state() == QProcess::NotRunning)
            break;
        *timedOut = clock.elapsed() > timeLimitMs;
        if (*timedOut || (keepGoing && !keepGoing())) {
            // Waiting after the kill lets the process end before the caller reads its output or
            // the QProcess goes away.
            process.kill();
            process.waitForFinished(-1);
            return false;
        }
    }
    return true;
}

QString pandocConverter::timeLimitMessage()
{
    // With timeLimitMs at 300000 this gives 5, which fills %n and picks the plural form.
    const int minutes = timeLimitMs / 60000;
    return QCoreApplication::translate("Export", "pandoc was stopped: it ran for more than %n minutes.", nullptr, minutes);
}

QString pandocConverter::memoryLimitMessage()
{
    return QCoreApplication::translate("Export", "pandoc was stopped: the document needs more than the 1 GB of memory "
                                                 "a conversion may take. It is very large, or damaged.");
}

QStringList pandocConverter::arguments(const QString &from, const QString &to, const QStringList &args,
                                       const QString &outputFile)
{
    // Each option is its own argument. Example: from "html", to "plain", args {"--wrap=none"} and
    // no output file give --from=html --to=plain --wrap=none.
    QStringList all{QStringLiteral("--from=%1").arg(from), QStringLiteral("--to=%1").arg(to)};
    all << args;
    if (!outputFile.isEmpty())
        all << QStringLiteral("--output=%1").arg(outputFile);
    return all;
}

namespace {
QString failed(const QString &text)
{
    // Standard output may carry a compiled manuscript (narrix-cli), so the
    // trace goes to standard error.
    qCWarning(lcCompile).noquote() << text.trimmed();
    reportExportError(exportErrorKind::critical, QCoreApplication::translate("Export", "Error"), text);
    return QString();
}
} // namespace

QString pandocConverter::convert(const QByteArray &source, const QString &from, const QString &to,
                                 const QStringList &args, const QString &outputFile)
{
    const QString program = runCmd();
    if (program.isEmpty()) {
        qCWarning(lcCompile) << "pandoc is needed for this conversion but was not found";
        return QStringLiteral("");
    }

    QByteArray out, err;
    QProcess process;
    {
        // The wait cursor lasts until this block ends, covering the run and the reading of its
        // output.
        waitCursor cursor;
        applyLimits(process);
        process.start(program, arguments(from, to, args, outputFile));
        if (!process.waitForStarted(-1))
            return failed(QCoreApplication::translate("Export", "Could not run %1: %2")
                              .arg(program, process.errorString()));
        // The whole source is written before waiting, and closing the write channel gives pandoc
        // the end of its input.
        process.write(source);
        process.closeWriteChannel();
        bool timedOut = false;
        // No keepGoing is passed, so a false return here can only mean the time limit.
        if (!waitWithinLimits(process, {}, &timedOut))
            return failed(timeLimitMessage());
        out = process.readAllStandardOutput();
        err = process.readAllStandardError();
    }
    // Any output on standard error counts as a failure, even when pandoc exits with code 0.
    if (!err.isEmpty())
        return failed(QString::fromUtf8(err));
    // A run that crashed is shown with exit code -1, since its exit code carries no meaning then.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return failed(QCoreApplication::translate("Export", "%1 ended with exit code %2.")
                          .arg(program)
                          .arg(process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1));
    QString result = QString::fromUtf8(out);
    // A successful but empty output must not look like a failure, whose result is null.
    if (result.isNull())
        result = QStringLiteral("");
    return result;
}

QString pandocConverter::convert(const QString &source, const QString &from, const QString &to,
                                 const QStringList &args, const QString &outputFile)
{
    return convert(source.toUtf8(), from, to, args, outputFile);
}

// pandoc wraps its output at 72 columns by default; a writer's paragraphs
// must come back as the paragraphs they were.
static QStringList keepLines()
{
    return {QStringLiteral("--wrap=none")};
}

static QString richTextToPlain(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

QString HTML2PlainText(const QString &html)
{
    // When isValid is 0, pandoc is not tried at all and Qt's rich-text document does the
    // conversion.
    if (pandocConverter::isValid()) {
        const QString text = pandocConverter::convert(html, QStringLiteral("html"), QStringLiteral("plain"), keepLines());
        // A failed run must not cost the writer the text being converted.
        if (!text.isNull())
            return text;
    }
    return richTextToPlain(html);
}

QString HTML2MD(const QString &html)
{
    if (pandocConverter::isValid()) {
        const QString text = pandocConverter::convert(html, QStringLiteral("html"), QStringLiteral("markdown"), keepLines());
        if (!text.isNull())
            return text;
    }
    // Without pandoc the Markdown result is plain text, with the markup dropped rather than
    // converted.
    return richTextToPlain(html);
}
