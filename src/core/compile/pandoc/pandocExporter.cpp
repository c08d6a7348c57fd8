/*
 * Runs pandoc as a child process for every pandoc format: the constructor registers the formats,
 * version() caches the program's answer, and convert() does one conversion. convert() writes the
 * Markdown to pandoc's standard input and, when a file is wanted, points --output at an
 * exportTarget temporary file. It then waits under pandocConverter's limits, with cancelling
 * through the callback. A failure is logged and reported as critical, and the result comes back
 * with ok false. Stderr text of a good run and files left out by referenceConfinement become
 * warnings.
 */
#include "core/compile/pandoc/pandocExporter.h"

#include "core/compile/pandoc/referenceConfinement.h"

#include "core/base/waitCursor.h"
#include "core/base/exportErrors.h"
#include "core/compile/engine/exportTarget.h"
#include "core/compile/pandoc/abstractOutput.h"
#include "core/compile/pandoc/abstractPlainText.h"
#include "core/compile/pandoc/PDF.h"
#include "core/base/logging.h"
#include "core/models/projectModels.h"
#include "core/text/pandocConverter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardItemModel>

#include <memory>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Export)
};
} // namespace

pandocExporter::pandocExporter() : basicExporter(QStringLiteral("Pandoc"), QStringLiteral("pandoc"))
{
    description = QStringLiteral("<p>%1<br>%2</p><p>%3<a href='https://pandoc.org'>https://pandoc.org</a></p>")
                      .arg(Tr::tr("A universal document converter. Can be used to convert markdown to a wide range of other"),
                           Tr::tr("formats."), Tr::tr("Website: "));
    absentTip = Tr::tr("Install pandoc to benefit from a wide range of export formats (DocX, ePub, PDF, etc.)");
    absentURL = QStringLiteral("https://pandoc.org/installing.html");

    using T = abstractPlainText;
    using O = abstractOutput;
    // The list order is the order shown to the user. The braced values follow description's
    // fields: name, pandoc target, icon, exportVarName, filter, text. T formats return text, while
    // O formats are written by pandoc into the file.
    exportTo << new T(this, {QStringLiteral("Markdown"), QStringLiteral("markdown"), QStringLiteral("text-x-markdown"),
                             QStringLiteral("lastPandocMarkdown"), Tr::tr("Markdown files (*.md);; Any files (*)"),
                             Tr::tr("Export to markdown, using pandoc. Allows more formatting options") + QLatin1Char(' ')
                                 + Tr::tr("than the built-in exporter.")})
             << new T(this, {QStringLiteral("LaTeX"), QStringLiteral("latex"), QStringLiteral("text-x-tex"),
                             QStringLiteral("lastPandocLatex"), Tr::tr("Tex files (*.tex);; Any files (*)"),
                             Tr::tr("LaTeX is a word processor and document markup language used to create") + QLatin1Char(' ')
                                 + Tr::tr("beautiful documents.")})
             << new T(this, {QStringLiteral("HTML"), QStringLiteral("html"), QStringLiteral("text-html"),
                             QStringLiteral("lastPandocHTML"), Tr::tr("HTML files (*.html);; Any files (*)"),
                             Tr::tr("A little known format modestly used. You know, web sites for example.")})
             << new O(this, {QStringLiteral("ePub"), QStringLiteral("epub"), QStringLiteral("application-epub+zip"),
                             QStringLiteral("lastPandocePub"), Tr::tr("ePub files (*.epub);; Any files (*)"),
                             Tr::tr("Books that don't kill trees.")})
             << new O(this, {QStringLiteral("OpenDocument"), QStringLiteral("odt"),
                             QStringLiteral("application-vnd.oasis.opendocument.text"), QStringLiteral("lastPandocODT"),
                             Tr::tr("OpenDocument files (*.odt);; Any files (*)"),
                             Tr::tr("OpenDocument format. Used by LibreOffice for example.")})
             << new O(this, {QStringLiteral("DocX"), QStringLiteral("docx"),
                             QStringLiteral("application-vnd.openxmlformats-officedocument.wordprocessingml.document"),
                             QStringLiteral("lastPandocDocX"), Tr::tr("DocX files (*.docx);; Any files (*)"),
                             Tr::tr("Microsoft Office (.docx) document.")})
             << new PDF(this)
             << new T(this, {QStringLiteral("reST"), QStringLiteral("rst"), QStringLiteral("text-plain"),
                             QStringLiteral("lastPandocreST"), Tr::tr("reST files (*.rst);; Any files (*)"),
                             Tr::tr("reStructuredText is a lightweight markup language.")})
             << new T(this, {QStringLiteral("OPML"), QStringLiteral("opml"), QStringLiteral("text-x-opml+xml"),
                             QStringLiteral("lastPandocOPML"), Tr::tr("OPML files (*.opml);; Any files (*)"),
                             Tr::tr("The purpose of this format is to provide a way to exchange information")
                                 + QLatin1Char(' ')
                                 + Tr::tr("between outliners and Internet services that can be browsed or controlled")
                                 + QLatin1Char(' ') + Tr::tr("through an outliner.")});
}

QString pandocExporter::version() const
{
    // Without a pandoc command the version is empty and the cache is left alone.
    const QString program = runCmd();
    if (program.isEmpty())
        return QString();
    // The settings page and every preview ask; the program answers the same
    // until it is replaced.
    const qint64 stamp = QFileInfo(program).lastModified().toMSecsSinceEpoch();
    // The cache is refreshed when the program's path or its modification time changes. Only the
    // first line of the "--version" answer is kept.
    if (program != m_versionProgram || stamp != m_versionStamp) {
        m_version = run({QStringLiteral("--version")}).section(QLatin1Char('\n'), 0, 0).trimmed();
        m_versionProgram = program;
        m_versionStamp = stamp;
    }
    return m_version;
}

pandocVersion pandocExporter::parsedVersion() const
{
    return pandocVersion::fromText(version());
}

QStringList pandocExporter::metadataArguments(const bookInfo &info, bool withLanguage)
{
    // The title is always given, as "Untitled" when empty; subtitle and author appear only when
    // set, and the language falls back to "en". An empty book with the language gives two
    // arguments.
    QStringList args{QStringLiteral("--metadata=title:%1").arg(info.title.isEmpty() ? Tr::tr("Untitled") : info.title)};
    if (!info.subtitle.isEmpty())
        args << QStringLiteral("--metadata=subtitle:%1").arg(info.subtitle);
    if (!info.author.isEmpty())
        args << QStringLiteral("--metadata=author:%1").arg(info.author);
    if (withLanguage)
        args << QStringLiteral("--metadata=lang:%1").arg(info.language.isEmpty() ? QStringLiteral("en") : info.language);
    return args;
}

static QString quotedCommand(const QStringList &command)
{
    QStringList quoted;
    // {"pandoc", "--to=latex"} becomes "['pandoc', '--to=latex']".
    for (const QString &a : command)
        quoted << QLatin1Char('\'') + a + QLatin1Char('\'');
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

static QString failureText(int code, const QStringList &command, const QString &stderrText)
{
    // Each arg call fills the lowest markers left: the first fills %1 and %2, the code fills %3,
    // and the last fills %4 to %7.
    return QStringLiteral("%1\n%2: %3\n%4:\n%5\n%6:\n%7")
        .arg(Tr::tr("ERROR on export"), Tr::tr("Return code"))
        .arg(code)
        .arg(Tr::tr("Command and parameters"), quotedCommand(command), Tr::tr("Stderr content"), stderrText);
}

static pandocExporter::result failed(pandocExporter::result r, const QString &text)
{
    // Every failure is logged and reported to the user as critical before the caller sees it.
    r.ok = false;
    r.error = text;
    qCWarning(lcCompile).noquote() << text.trimmed();
    reportExportError(exportErrorKind::critical, Tr::tr("Error"), text);
    return r;
}

pandocExporter::result pandocExporter::convert(const QString &source, const QStringList &args,
                                               const QString &outputFile, const bookInfo &info,
                                               const progressCallback &keepGoing, const QString &outputSuffix) const
{
    result r;
    const QString program = runCmd();
    if (program.isEmpty())
        return failed(r, Tr::tr("Error: no command for pandoc"));

    // Built even without an output file. On every early return below, its destructor deletes the
    // temporary file, since only a successful commit keeps it.
    exportTarget target(outputFile, outputSuffix);
    if (!outputFile.isEmpty() && !target.prepare(&r.error))
        return failed(r, r.error);

    // Files named by the texts are read from the project's folder only.
    const referenceConfinement::result confined = referenceConfinement::confine(source, info.projectFolder);

    QStringList arguments = args;
    if (!outputFile.isEmpty())
        arguments << QStringLiteral("--output=%1").arg(QFileInfo(target.temporaryPath()).absoluteFilePath());
    // In LaTeX a language becomes a language package of TeX's, which may
    // not be installed: LaTeX and PDF keep TeX's default.
    arguments << metadataArguments(info, !args.contains(QStringLiteral("--to=latex")));
    r.command = QStringList{program} + arguments;

    QProcess process;
    QByteArray out, err;
    {
        // With a progress window the writer sees what happens (and may cancel).
        std::unique_ptr<waitCursor> cursor(keepGoing ? nullptr : new waitCursor());
        // Relative paths of the texts are the project's; LaTeX, run by pandoc
        // for PDF, opens no absolute path nor one above its folder.
        process.setWorkingDirectory(info.projectFolder.isEmpty() ? QDir::tempPath() : info.projectFolder);
        pandocConverter::applyLimits(process);
        QProcessEnvironment environment = process.processEnvironment();
        environment.insert(QStringLiteral("openin_any"), QStringLiteral("p"));
        environment.insert(QStringLiteral("openout_any"), QStringLiteral("p"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        // There is no timeout for the start. A program that cannot start reports code -1, with
        // Qt's error text in the stderr place.
        if (!process.waitForStarted(-1))
            return failed(r, failureText(-1, r.command, process.errorString()));
        process.write(confined.source.toUtf8());
        // Closing the channel tells pandoc that its input has ended; without it pandoc would wait
        // for more.
        process.closeWriteChannel();
        bool timedOut = false;
        // False means the time limit was hit or the callback asked to stop. A stop is no error: it
        // returns with cancelled set and nothing reported.
        if (!pandocConverter::waitWithinLimits(process, keepGoing, &timedOut)) {
            if (timedOut)
                return failed(r, pandocConverter::timeLimitMessage());
            r.cancelled = true;
            return r;
        }
        out = process.readAllStandardOutput();
        err = process.readAllStandardError();
    }
    QString errText = QString::fromUtf8(err);
    // A crash has no meaningful exit code, so it counts as -1.
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Checked before the general case so that a run stopped at the memory limit gets its own
    // message.
    if (pandocConverter::stoppedAtMemoryLimit(code))
        return failed(r, pandocConverter::memoryLimitMessage());
    if (code != 0)
        return failed(r, failureText(code, r.command, errText));
    // The target is replaced only now, after pandoc has exited with 0.
    if (!outputFile.isEmpty() && !target.commit(&r.error))
        return failed(r, r.error);
    if (!confined.leftOut.isEmpty()) {
        // Left-out files are put ahead of pandoc's own stderr so that they appear in the same
        // warning.
        errText.prepend(Tr::tr("Left out of the export, as they lie outside the project's folder: %1")
                            .arg(confined.leftOut.join(QStringLiteral(", "))) +
                        QLatin1Char('\n'));
    }
    // Deprecation notices and the like: the output is good, the writer sees them.
    if (!errText.trimmed().isEmpty()) {
        r.warnings = errText.trimmed();
        qCWarning(lcCompile).noquote() << r.warnings;
        reportExportError(exportErrorKind::warning, Tr::tr("Warning"), r.warnings);
    }
    r.output = QString::fromUtf8(out);
    // An empty standard output may decode to a null string; a success always carries a non-null
    // one.
    if (r.output.isNull())
        r.output = QStringLiteral("");
    r.ok = true;
    return r;
}
