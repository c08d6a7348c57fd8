#include "cli/cliArguments.h"
#include "cli/cliProject.h"
#include "cli/cliVerbs.h"
#include "exporter/compileSettings.h"
#include "exporter/tavrin/HTML.h"
#include "exporter/tavrin/markdown.h"
#include "exporter/tavrin/plainText.h"

#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <memory>

static const char *compileHelp =
    "Usage: narrix-cli compile PROJECT --format plain|markdown|html\n"
    "                          [--settings FILE] [-o|--output OUT]\n"
    "\n"
    "Compiles the manuscript of a project, as the program's compile window\n"
    "does with the built-in formats, to OUT or to standard output (UTF-8).\n"
    "\n"
    "  --format     plain: titles and texts as they are; markdown: titles\n"
    "               as Markdown headings; html: the Markdown turned into HTML\n"
    "  --settings   compile settings (which titles and texts per level,\n"
    "               separators, replacements) in the JSON form of the\n"
    "               program's \"exporter.ini\"; by default the user's own\n"
    "               exporter.ini, or the defaults when there is none\n"
    "  -o, --output the file to write; it is replaced only once the whole\n"
    "               manuscript is written\n"
    "\n"
    "A compile that produces nothing (every item excluded) writes nothing.\n"
    "\n"
    "Examples:\n"
    "  narrix-cli compile Novel.tvr --format markdown -o Novel.md\n"
    "  narrix-cli compile Novel.tvr --format html --settings print.ini > Novel.html\n"
    "  narrix-cli compile Novel.tvr --format markdown | pandoc -o Novel.docx\n";

static std::unique_ptr<plainText> formatByName(const QString &name)
{
    if (name == QLatin1String("plain"))
        return std::make_unique<plainText>();
    if (name == QLatin1String("markdown"))
        return std::make_unique<markdown>();
    if (name == QLatin1String("html"))
        return std::make_unique<HTML>();
    return nullptr;
}

static int runCompile(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const cliArguments a(args, {{"--format", QString(), true}, {"--settings", QString(), true}, {"--output", "-o", true}});
    if (!checkArguments(a, QStringLiteral("compile"), err))
        return cliFailed;
    const std::unique_ptr<plainText> format = formatByName(a.value(QStringLiteral("--format")));
    if (!format) {
        err << "narrix-cli compile: "
            << (a.isSet(QStringLiteral("--format")) ? QStringLiteral("unknown format '%1'").arg(a.value("--format"))
                                                    : QStringLiteral("no --format given"))
            << "; choose plain, markdown or html\n";
        return cliFailed;
    }
    const QString settingsPath = a.isSet(QStringLiteral("--settings")) ? a.value(QStringLiteral("--settings"))
                                                                       : compileSettings::defaultPath();
    if (a.isSet(QStringLiteral("--settings")) && !QFileInfo(settingsPath).isFile()) {
        err << "narrix-cli compile: " << settingsPath << ": no such compile settings file\n";
        return cliFailed;
    }
    compileSettings settings;
    QString error;
    if (!settings.load(settingsPath, &error)) {
        err << "narrix-cli compile: " << error << '\n';
        return cliFailed;
    }

    cliProject project;
    const int status = project.open(a.positional().first(), err);
    if (status == cliFailed)
        return status;

    const QString text = format->output(project.root(), settings, &error);
    if (!error.isEmpty()) {
        err << "narrix-cli compile: " << error << '\n';
        return cliFailed;
    }
    // Separators stand even where every item is left out: a manuscript of
    // nothing but line breaks is no manuscript.
    if (text.trimmed().isEmpty()) {
        err << "narrix-cli compile: the compiled manuscript is empty (every item is excluded or empty); nothing written\n";
        return status;
    }
    if (a.isSet(QStringLiteral("--output"))) {
        if (!plainText::writeFile(text, a.value(QStringLiteral("--output")), &error)) {
            err << "narrix-cli compile: " << error << '\n';
            return cliFailed;
        }
        return status;
    }
    out.flush();
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
    return status;
}

cliVerb verbCompile()
{
    return {QStringLiteral("compile"), QStringLiteral("compile the manuscript to plain text, Markdown or HTML"),
            QString::fromUtf8(compileHelp), runCompile};
}
