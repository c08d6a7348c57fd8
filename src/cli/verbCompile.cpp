/*
 * Runs the "compile" verb. It parses the options, picks a preset and then a format, and checks
 * pandoc, the settings file and the output path. It then opens the project, layers the compile
 * settings and produces the manuscript text. Built-in formats turn the outline into the final text
 * directly. Pandoc formats first produce the same Markdown and pass it to convertWithPandoc, which
 * either lets pandoc write the output file or writes or prints the converted text. The checks that
 * need no project run before the project is opened, and a successful compile returns the status of
 * opening it.
 */
#include "cli/cliArguments.h"
#include "cli/cliProject.h"
#include "cli/cliVerbs.h"
#include "core/compile/engine/compileSettings.h"
#include "core/base/exportErrors.h"
#include "cli/cliInterrupt.h"
#include "core/base/safeFile.h"
#include "core/compile/engine/exportTarget.h"
#include "core/compile/compilePresets.h"
#include "core/compile/projectCompileSettings.h"
#include "core/compile/exporters.h"
#include "core/compile/pandoc/abstractPlainText.h"
#include "core/compile/builtin/HTML.h"
#include "core/compile/builtin/markdown.h"
#include "core/compile/builtin/markupFreeText.h"
#include "core/compile/builtin/plainText.h"

#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <memory>

// The format names listed here are the ones formatByName and pandocFormatNames accept, so the
// three must change together.
static const char *compileHelp =
    "Usage: narrix-cli compile PROJECT --format FORMAT\n"
    "                          [--settings FILE] [-o|--output OUT]\n"
    "       narrix-cli compile PROJECT --preset NAME [--format FORMAT]\n"
    "                          [--settings FILE] [--cover IMAGE] -o OUT\n"
    "\n"
    "Compiles the manuscript of a project, as the program's compile window\n"
    "does with the built-in formats, to OUT or to standard output (UTF-8).\n"
    "\n"
    "  --format     built in: plain (titles, and texts without their\n"
    "               Markdown marks), plain-markdown (titles and texts as\n"
    "               written), markdown (titles as Markdown headings), html\n"
    "               (that Markdown turned into a whole HTML document);\n"
    "               through pandoc, from the same Markdown: epub, odt, docx,\n"
    "               pdf (needs a LaTeX engine), latex, rst, opml,\n"
    "               pandoc-markdown, pandoc-html, with the options of the\n"
    "               settings' \"Pandoc\" section; epub, odt, docx and pdf\n"
    "               need -o\n"
    "  --settings   compile settings (which titles and texts per level,\n"
    "               separators, replacements) in the JSON form of the\n"
    "               program's \"exporter.ini\"; by default the project's own\n"
    "               (kept by the compile window) over the user's own\n"
    "               exporter.ini, or the defaults when there is none\n"
    "  -o, --output the file to write; it is replaced only once the whole\n"
    "               manuscript is written\n"
    "  --preset     a compile preset, by name or file name: \"Standard\n"
    "               manuscript\" (docx, odt), \"Paperback\" (pdf), \"E-book\"\n"
    "               (epub), or one of the user's own (the \"compile-presets\"\n"
    "               folder of the per-user data folder); its settings are taken\n"
    "               over those of --settings, its first format is the default\n"
    "  --cover      the e-book's cover image, a file inside the project's\n"
    "               folder; by default the one chosen in the project\n"
    "\n"
    "A compile that produces nothing (every item excluded) writes nothing.\n"
    "\n"
    "Examples:\n"
    "  narrix-cli compile Novel.tvr --format markdown -o Novel.md\n"
    "  narrix-cli compile Novel.tvr --format html --settings print.ini > Novel.html\n"
    "  narrix-cli compile Novel.tvr --format epub -o Novel.epub\n"
    "  narrix-cli compile Novel.tvr --format pdf --settings print.ini -o Novel.pdf\n"
    "  narrix-cli compile Novel.tvr --preset \"Standard manuscript\" -o Novel.docx\n"
    "  narrix-cli compile Novel.tvr --preset paperback -o Novel.pdf\n";

// The built-in formats are owned here; the pandoc formats belong to the
// registry of exporters.
struct chosenFormat {
    // Set only for plain, plain-markdown, markdown and html, and owned for the length of the
    // compile.
    std::unique_ptr<plainText> builtIn;
    // Borrowed from the Pandoc exporter. It stays null when the name is not a pandoc format, or
    // when that exporter or format is not found.
    const abstractPlainText *pandoc = nullptr;
    // The pandoc format wins when it is set. The result is null when the name matched nothing or
    // the pandoc lookup failed.
    const plainText *format() const { return pandoc ? pandoc : builtIn.get(); }
};

// Pairs of the name typed on the command line and the name the Pandoc exporter knows the format
// by, e.g. "docx" and "DocX". The list is built once, on the first call, and shared by the lookups
// below.
static const QList<QPair<QString, QString>> &pandocFormatNames()
{
    static const QList<QPair<QString, QString>> names{
        {"epub", "ePub"}, {"odt", "OpenDocument"}, {"docx", "DocX"},       {"pdf", "PDF"},
        {"latex", "LaTeX"}, {"rst", "reST"},       {"opml", "OPML"},       {"pandoc-markdown", "Markdown"},
        {"pandoc-html", "HTML"}};
    return names;
}

static chosenFormat formatByName(const QString &name)
{
    chosenFormat chosen;
    // Only exact, case-sensitive matches count; an unknown name leaves both members empty.
    if (name == QLatin1String("plain"))
        chosen.builtIn = std::make_unique<markupFreeText>();
    else if (name == QLatin1String("plain-markdown"))
        chosen.builtIn = std::make_unique<plainText>();
    else if (name == QLatin1String("markdown"))
        chosen.builtIn = std::make_unique<markdown>();
    else if (name == QLatin1String("html"))
        chosen.builtIn = std::make_unique<HTML>();
    // No built-in name appears in the pandoc table, so at most one of the two members ends up set.
    for (const auto &entry : pandocFormatNames()) {
        if (entry.first == name) {
            // The format object is cast to abstractPlainText so that its pandoc methods (src,
            // convert, isFileFormat) can be reached. A missing exporter leaves the pointer null.
            basicExporter *pandoc = getExporterByName(QStringLiteral("Pandoc"));
            chosen.pandoc = pandoc ? static_cast<const abstractPlainText *>(pandoc->getFormatByName(entry.second)) : nullptr;
        }
    }
    return chosen;
}

// Maps e.g. "epub" to "ePub" for the preset's pandoc arguments. It returns empty for a name not in
// the table, such as "html".
static QString pandocNameOf(const QString &cliName)
{
    for (const auto &entry : pandocFormatNames()) {
        if (entry.first == cliName)
            return entry.second;
    }
    return QString();
}

// The reverse of pandocNameOf, used to turn a preset's formats into names the user can type. It
// returns empty for formats the table lacks, and choosePreset then drops those.
static QString cliNameOf(const QString &pandocName)
{
    for (const auto &entry : pandocFormatNames()) {
        if (entry.second == pandocName)
            return entry.first;
    }
    return QString();
}

// True even when the Pandoc exporter is missing, which lets runCompile tell a known pandoc name
// from an unknown one.
static bool isPandocFormat(const QString &name)
{
    for (const auto &entry : pandocFormatNames()) {
        if (entry.first == name)
            return true;
    }
    return false;
}

// Why a pandoc format cannot be used here, or nothing.
static QString pandocUnavailable(const abstractPlainText *format)
{
    // The exporter is checked first, so a missing pandoc is reported ahead of a missing LaTeX
    // engine for pdf.
    if (format->exporter()->isValid() == 0)
        return QStringLiteral("pandoc was not found on the search path, nor at the path set in the program");
    if (!format->isValid())
        return QStringLiteral("%1 needs a LaTeX engine (pdflatex, lualatex or xelatex) on the search path")
            .arg(format->name);
    return QString();
}

// Runs pandoc on the compiled Markdown; warnings and errors go to `err`.
static int convertWithPandoc(const abstractPlainText *format, const QString &source, const compileSettings &settings,
                             const QStringList &extra, const QString &outputFile, const cliProject &project,
                             QTextStream &out, QTextStream &err, int status)
{
    // Sends the exporter's messages to the error stream while converting, with "pandoc: " before
    // warnings. The handler holds `err` by reference, so it is cleared as soon as the call
    // returns.
    setExportErrorHandler([&err](exportErrorKind kind, const QString &, const QString &text) {
        err << "narrix-cli compile: " << (kind == exportErrorKind::warning ? "pandoc: " : "") << text.trimmed() << '\n';
    });
    // Ctrl+C stops pandoc; its temporary output is removed.
    const pandocExporter::result r = format->convert(source, settings, format->isFileFormat() ? outputFile : QString(),
                                                      pandocExporter::bookInfo::of(&project.models()),
                                                      [] { return !cliInterrupt::requested(); }, extra);
    setExportErrorHandler({});
    // The failure itself has already been reported through the handler above.
    if (!r.ok)
        return cliFailed;
    // File formats were given the output path and written by pandoc itself, so nothing is left to
    // write here.
    if (format->isFileFormat())
        return status;
    QString error;
    if (!outputFile.isEmpty()) {
        if (!plainText::writeFile(r.output, outputFile, &error)) {
            err << "narrix-cli compile: " << error << '\n';
            return cliFailed;
        }
        return status;
    }
    // Flushes what the QTextStream still buffers before raw bytes go to stdout, so the two cannot
    // come out of order.
    out.flush();
    const QByteArray bytes = r.output.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
    return status;
}

// Every known preset in quotes, joined with commas, for the message about an unknown --preset.
static QString presetNames()
{
    QStringList names;
    for (const compilePreset &p : compilePresets::all())
        names << QLatin1Char('"') + p.name() + QLatin1Char('"');
    return names.join(QStringLiteral(", "));
}

// The preset of --preset and the format it writes (--format, which must be
// one of the preset's, or its first); false with the message.
static bool choosePreset(const cliArguments &a, compilePreset *preset, QString *formatName, QString *error)
{
    // find fills `preset` only when the name or file name is known.
    if (!compilePresets::find(a.value(QStringLiteral("--preset")), preset)) {
        *error = QStringLiteral("unknown preset '%1'; choose %2").arg(a.value(QStringLiteral("--preset")), presetNames());
        return false;
    }
    QStringList offered;
    for (const QString &format : preset->formats())
        offered << cliNameOf(format);
    // Drops formats the command line cannot name, so a preset naming only such formats is refused.
    offered.removeAll(QString());
    if (offered.isEmpty()) {
        *error = QStringLiteral("the preset '%1' names no format narrix-cli knows").arg(preset->name());
        return false;
    }
    *formatName = a.isSet(QStringLiteral("--format")) ? a.value(QStringLiteral("--format")) : offered.first();
    if (!offered.contains(*formatName)) {
        *error = QStringLiteral("the preset '%1' writes %2, not '%3'")
                     .arg(preset->name(), offered.join(QStringLiteral(" or ")), *formatName);
        return false;
    }
    return true;
}

static int runCompile(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const cliArguments a(args, {{"--format", QString(), true},
                                {"--settings", QString(), true},
                                {"--output", "-o", true},
                                {"--preset", QString(), true},
                                {"--cover", QString(), true}});
    if (!checkArguments(a, QStringLiteral("compile"), err))
        return cliFailed;
    // Empty when --format is absent; a preset may fill it in below.
    QString formatName = a.value(QStringLiteral("--format"));
    compilePreset preset;
    const bool withPreset = a.isSet(QStringLiteral("--preset"));
    if (withPreset) {
        QString error;
        if (!choosePreset(a, &preset, &formatName, &error)) {
            err << "narrix-cli compile: " << error << '\n';
            return cliFailed;
        }
    }
    const chosenFormat chosen = formatByName(formatName);
    const plainText *format = chosen.format();
    // A pandoc name passes here even when its format object was not found.
    if (!format && !isPandocFormat(formatName)) {
        err << "narrix-cli compile: "
            << (a.isSet(QStringLiteral("--format")) || withPreset ? QStringLiteral("unknown format '%1'").arg(formatName)
                                                    : QStringLiteral("no --format given"))
            << "; choose plain, plain-markdown, markdown, html, epub, odt, docx, pdf, latex, rst, opml, pandoc-markdown or "
               "pandoc-html\n";
        return cliFailed;
    }
    // Pandoc, and for pdf a LaTeX engine, must be present before the settings or the project are
    // read.
    if (chosen.pandoc && !pandocUnavailable(chosen.pandoc).isEmpty()) {
        err << "narrix-cli compile: " << pandocUnavailable(chosen.pandoc) << '\n';
        return cliFailed;
    }
    // Pandoc writes these formats to a file itself, so they cannot go to standard output.
    if (chosen.pandoc && chosen.pandoc->isFileFormat() && !a.isSet(QStringLiteral("--output"))) {
        err << "narrix-cli compile: " << formatName << " is written to a file; give one with -o\n";
        return cliFailed;
    }
    // Only a named settings file must exist; whether the default path exists is left to load.
    const QString settingsPath = a.isSet(QStringLiteral("--settings")) ? a.value(QStringLiteral("--settings"))
                                                                       : compileSettings::defaultPath();
    if (a.isSet(QStringLiteral("--settings")) && !QFileInfo(settingsPath).isFile()) {
        err << "narrix-cli compile: " << settingsPath << ": no such compile settings file\n";
        return cliFailed;
    }
    QString error;
    // Written only to a new file or over a regular one: a device or a pipe
    // would be replaced by a plain file.
    if (a.isSet(QStringLiteral("--output")) && !safeFile::replaceable(a.value(QStringLiteral("--output")), &error)) {
        err << "narrix-cli compile: " << error << '\n';
        return cliFailed;
    }
    compileSettings settings;
    if (!settings.load(settingsPath, &error)) {
        err << "narrix-cli compile: " << error << '\n';
        return cliFailed;
    }

    cliProject project;
    // The status may say the project was read with problems. It is kept and returned on success,
    // so the exit code still shows it.
    const int status = project.open(a.positional().first(), err);
    if (status == cliFailed)
        return status;

    // Needs the opened project's path. Output into the project or its folder is refused.
    if (a.isSet(QStringLiteral("--output")) && exportTarget::insideProject(a.value(QStringLiteral("--output")), project.path())) {
        err << "narrix-cli compile: " << a.value(QStringLiteral("--output"))
            << " is the project or lies in its folder; choose another output file\n";
        return cliFailed;
    }
    // The project's own settings (kept by the compile window) over the
    // user's, unless a file is named; a preset's over both.
    if (!a.isSet(QStringLiteral("--settings")))
        projectCompileSettings::read(&settings);
    // The preset's settings go over both the loaded file and the project's own.
    if (withPreset)
        settings = preset.applied(settings);
    QStringList extra;
    if (withPreset && chosen.pandoc) {
        const QString projectFolder = bookInfo::of(&project.models()).projectFolder;
        // A given cover is made absolute against the current directory; otherwise the cover chosen
        // in the project is used.
        const QString cover = a.isSet(QStringLiteral("--cover")) ? QFileInfo(a.value(QStringLiteral("--cover"))).absoluteFilePath()
                                                                 : projectCompileSettings::cover();
        // The preset turns its options, the project folder and the cover into extra pandoc
        // arguments, and a failure comes back with its message. These arguments are built only for
        // a preset with a pandoc format.
        if (!preset.pandocArguments(pandocNameOf(formatName), projectFolder, cover, &extra, &error)) {
            err << "narrix-cli compile: " << error << '\n';
            return cliFailed;
        }
    }
    // The pandoc formats start from the same Markdown as the built-in one.
    const QString text = chosen.pandoc ? chosen.pandoc->src(project.root(), settings, &error)
                                       : format->output(project.root(), settings, &error);
    // Both branches report a failure through `error`, not through the returned text.
    if (!error.isEmpty()) {
        err << "narrix-cli compile: " << error << '\n';
        return cliFailed;
    }
    // Separators stand even where every item is left out: a manuscript of
    // nothing but line breaks is no manuscript.
    if (text.trimmed().isEmpty()) {
        err << "narrix-cli compile: the compiled manuscript is empty (every item is excluded or empty); nothing written\n";
        // Returns the open status rather than cliFailed: an empty manuscript is reported but is
        // not treated as an error.
        return status;
    }
    // Pandoc formats end here, once converted.
    if (chosen.pandoc)
        return convertWithPandoc(chosen.pandoc, text, settings, extra, a.value(QStringLiteral("--output")), project, out,
                                 err, status);
    if (a.isSet(QStringLiteral("--output"))) {
        // writeFile reports a failure in `error`. Per the help text, the file is replaced only
        // once the whole manuscript is written.
        if (!plainText::writeFile(text, a.value(QStringLiteral("--output")), &error)) {
            err << "narrix-cli compile: " << error << '\n';
            return cliFailed;
        }
        return status;
    }
    // Without -o, the text goes to stdout as UTF-8 bytes, bypassing the QTextStream.
    out.flush();
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
    return status;
}

cliVerb verbCompile()
{
    // The verb's name, its one-line summary, its help text and its handler.
    return {QStringLiteral("compile"),
            QStringLiteral("compile the manuscript to plain text, Markdown, HTML or, through pandoc, ePub, ODT, DocX, PDF..."),
            QString::fromUtf8(compileHelp), runCompile};
}
