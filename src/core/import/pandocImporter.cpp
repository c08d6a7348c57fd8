/*
 * Runs pandoc on a file and hands the output to one of two helper importers. arguments builds the
 * command line from the settings. convert runs the process within the converter's limits and keeps
 * the last output in a process-wide cache. startImport parses the text as Markdown or, when OPML
 * was chosen, as OPML, with the same job, so the helpers' failures and notes land in the same
 * report. Subclasses choose pandoc's reader through sourceFormat.
 */
#include "core/import/pandocImporter.h"

#include "core/text/htmlToPlainText.h"
#include "core/text/pandocConverter.h"
#include "core/base/enums.h"
#include "core/import/importJob.h"
#include "core/import/markdownImporter.h"
#include "core/import/opmlImporter.h"
#include "core/models/outlineItem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(pandocImporter)
};
} // namespace

// Both helpers are built once and owned here; helpers() hands out plain pointers to them.
pandocImporter::pandocImporter() : _markdown(new markdownImporter), _opml(new opmlImporter)
{
    setGroupTitle(Tr::tr("Pandoc import"));
    addSetting(QStringLiteral("info"), QStringLiteral("label"),
               Tr::tr("<b>Info:</b> Narrix can import from <b>markdown</b> or <b>OPML</b>. Pandoc will convert "
                  "your document to either (see option below), and then it will be imported in Narrix. One or "
                  "the other might give better result depending on your document."));
    addSetting(QStringLiteral("formatTo"), QStringLiteral("combo"), Tr::tr("Import using:"), QStringLiteral("markdown"),
               QString(), QVariant(), QVariant(), QStringLiteral("markdown|OPML"));
    addSetting(QStringLiteral("wrap"), QStringLiteral("combo"), Tr::tr("Wrap lines:"), QStringLiteral("none"),
               Tr::tr("<p>Should pandoc create cosmetic / non-semantic line-breaks?</p><p><b>auto</b>: wraps at 72 "
                  "characters.<br><b>none</b>: no line wrap.<br><b>preserve</b>: tries to preserve line wrap from "
                  "the original document.</p>"),
               QVariant(), QVariant(), QStringLiteral("auto|none|preserve"));
}

pandocImporter::~pandocImporter() = default;

bool pandocImporter::isValid() const
{
    // Any nonzero result from pandocConverter::isValid counts as available.
    return pandocConverter::isValid() != 0;
}

QList<abstractImporter *> pandocImporter::helpers() const
{
    return {_markdown.get(), _opml.get()};
}

QString pandocImporter::markdownTarget()
{
    // pandoc's markdown writer with each "-name" extension turned off, so the output has no divs,
    // spans, header or link attributes, raw HTML or typographic quotes.
    return QStringLiteral("markdown-fenced_divs-bracketed_spans-header_attributes-native_divs-native_spans-raw_html"
                          "-link_attributes-raw_attribute-smart");
}

QString pandocImporter::readerFormat() const
{
    // pandoc's Markdown and OPML readers turn straight quotes, "--" and
    // "..." into typographic characters unless told not to; the text comes
    // in as the author typed it. (In LaTeX, ``quotes'' and "--" are how
    // typographic characters are written, so its reader keeps them.)
    const QString format = sourceFormat();
    if (format == QLatin1String("markdown") || format == QLatin1String("opml"))
        return format + QStringLiteral("-smart");
    return format;
}

QStringList pandocImporter::arguments(const QString &filePath) const
{
    // Both settings are lowercased. "OPML" selects the OPML target and anything else selects
    // Markdown; wrap goes to pandoc as chosen.
    const QString to = value(QStringLiteral("formatTo")).toString().toLower();
    const QString wrap = value(QStringLiteral("wrap")).toString().toLower();
    const bool opml = to == QLatin1String("opml");
    // An absolute path: a file named like an option ("-o...") stays a file.
    QStringList args{QStringLiteral("--from=%1").arg(readerFormat()), QFileInfo(filePath).absoluteFilePath(),
                     QStringLiteral("--to=%1").arg(opml ? QStringLiteral("opml-smart") : markdownTarget()),
                     QStringLiteral("--wrap=%1").arg(wrap)};
    // OPML output is written standalone, and startImport reads this flag to pick the OPML helper.
    if (opml)
        args << QStringLiteral("--standalone");
    // --sandbox keeps pandoc from reading files other than its input or fetching from the network.
    args << QStringLiteral("--sandbox");
    return args;
}

namespace {

// The last conversion: the preview and then the import of the same file with
// the same settings run the converter once.
struct conversionCache {
    // Only one conversion is held; each new one replaces it.
    QString key;
    QByteArray output;
};

conversionCache &cache()
{
    // One function-local static shared by every pandocImporter, built on first use.
    static conversionCache c;
    return c;
}

QString cacheKey(const QString &program, const QStringList &args, const QString &filePath)
{
    const QFileInfo info(filePath);
    // Program, arguments, file size and modification time, joined by line feeds. A file edited
    // without changing its size or time keeps its key and gets the cached output.
    return QStringList{program, args.join(QLatin1Char('\n')), QString::number(info.size()),
                       QString::number(info.lastModified().toMSecsSinceEpoch())}
        .join(QLatin1Char('\n'));
}

// pandoc's warnings without those about its own translation files, which
// the sandbox keeps it from reading and which say nothing about the book.
QString worthTelling(const QString &messages)
{
    QStringList kept;
    // The messages are cut at each "[WARNING]", and a block is kept unless it mentions
    // "translation" in any case. Text before the first tag also becomes a block and gets the tag.
    for (const QString &block : messages.split(QStringLiteral("[WARNING]"), Qt::SkipEmptyParts)) {
        if (!block.contains(QLatin1String("translation"), Qt::CaseInsensitive))
            kept << QStringLiteral("[WARNING] ") + block.trimmed();
    }
    return kept.join(QLatin1Char('\n'));
}

} // namespace

void pandocImporter::clearCache()
{
    // Empties key and output, so the next convert runs pandoc again.
    cache() = conversionCache();
}

std::optional<QByteArray> pandocImporter::convert(const QString &program, const QStringList &args,
                                                  const QString &filePath, importJob &job) const
{
    const QString key = cacheKey(program, args, filePath);
    // A hit returns the stored bytes without running pandoc, so its warnings are not noted again.
    if (cache().key == key)
        return cache().output;

    QProcess process;
    // The limits are applied before start so they cover the whole run.
    pandocConverter::applyLimits(process);
    process.start(program, args);
    if (!process.waitForStarted(-1)) {
        job.fail(Tr::tr("Import"), Tr::tr("Could not run %1: %2").arg(program, process.errorString()));
        return std::nullopt;
    }
    // Nothing is sent on stdin: the file is named in the arguments, and closing the channel shows
    // pandoc the end of input.
    process.closeWriteChannel();
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    // While it waits, the job is polled with the elapsed milliseconds. Of the ways the wait can
    // stop, only a time-out adds a failure here.
    if (!pandocConverter::waitWithinLimits(process, [&] { return job.poll(clock.elapsed(), 0); }, &timedOut)) {
        if (timedOut)
            job.fail(Tr::tr("Import"), pandocConverter::timeLimitMessage());
        return std::nullopt;
    }
    // stderr is read once and serves both the failure text and the warnings.
    const QString messages = QString::fromUtf8(process.readAllStandardError()).trimmed();
    // The memory-limit exit is checked before the general nonzero case so it gets its own message.
    if (process.exitStatus() == QProcess::NormalExit && pandocConverter::stoppedAtMemoryLimit(process.exitCode())) {
        job.fail(Tr::tr("Import"), pandocConverter::memoryLimitMessage());
        return std::nullopt;
    }
    // A crash or nonzero code fails with all of pandoc's messages; the translation filter applies
    // only to successful runs.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString status = process.exitStatus() == QProcess::NormalExit
                                   ? Tr::tr("pandoc could not convert %1 (exit status %2).")
                                         .arg(QFileInfo(filePath).fileName())
                                         .arg(process.exitCode())
                                   : Tr::tr("pandoc stopped while converting %1.").arg(QFileInfo(filePath).fileName());
        job.fail(Tr::tr("Import"), messages.isEmpty() ? status : status + QLatin1String("\n\n") + messages);
        return std::nullopt;
    }
    // Warnings of a successful run (an image or an include it left out...).
    const QString warnings = worthTelling(messages);
    if (!warnings.isEmpty())
        job.note(warnings);
    const QByteArray output = process.readAllStandardOutput();
    // Only successful output is cached, so a failed run is tried again next time.
    cache() = {key, output};
    return output;
}

std::optional<QList<outlineItem *>> pandocImporter::startImport(const QString &filePath, outlineItem *parent,
                                                                importJob &job)
{
    const QString program = pandocConverter::runCmd();
    if (program.isEmpty()) {
        job.fail(Tr::tr("Import"), Tr::tr("pandoc is needed for this import, and it was not found."));
        return std::nullopt;
    }
    // Checked before running pandoc, so a folder or a missing path fails with its own message.
    if (!QFileInfo(filePath).isFile()) {
        job.fail(Tr::tr("Import"), Tr::tr("%1 is not a regular file.").arg(filePath));
        return std::nullopt;
    }
    const QStringList args = arguments(filePath);
    const std::optional<QByteArray> output = convert(program, args, filePath, job);
    if (!output)
        return std::nullopt;
    // The output is decoded as UTF-8, and blank output fails here before any helper sees it.
    const QString text = QString::fromUtf8(*output);
    if (text.trimmed().isEmpty()) {
        job.fail(Tr::tr("Import"), Tr::tr("pandoc found nothing to import in %1.").arg(QFileInfo(filePath).fileName()));
        return std::nullopt;
    }
    // The --standalone flag in the arguments just built marks the OPML route, so the choice
    // follows the same setting that arguments read.
    if (!args.contains(QLatin1String("--standalone")))
        return _markdown->importText(text, parent, job);
    std::optional<QList<outlineItem *>> items = _opml->importText(text, parent, job);
    // pandoc writes an OPML title as HTML, with the bookmarks of word
    // processors ("<span id=...></span>") in it; a title is plain text.
    for (outlineItem *item : items ? *items : QList<outlineItem *>()) {
        // Only titles that contain '<' are converted and trimmed. A failed OPML import gives an
        // empty loop, and its nullopt is returned.
        if (item->title().contains(QLatin1Char('<')))
            item->setData(Outline::title, htmlToPlainText(item->title()).trimmed());
    }
    return items;
}
