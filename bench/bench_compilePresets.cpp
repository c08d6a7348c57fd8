// Compile preset benchmark. Generates a project (by default about 1,000,000
// words: 100 chapters of 20 texts of 500 words) and, for each format of each
// shipped preset, prints the median time of:
//   - the preset: compiling the outline with the preset's settings (scene
//     breaks, title page) and converting it with the preset's arguments
//     (reference document, variables) to a file, as narrix-cli does;
//   - pandoc alone: the same program with the same arguments on the same
//     compiled Markdown, writing straight to its output;
// and their ratio. PDF is measured only with a LaTeX engine.
//
//   bench_compilePresets [runs] [chapters] [format...]
// (formats by pandoc's name: docx odt pdf epub; run on a Release build).

#include "../tests/common/projectGenerator.h"
#include "benchPandoc.h"
#include "benchTiming.h"
#include "core/compile/compilePresets.h"
#include "core/compile/exporters.h"
#include "core/compile/pandoc/abstractPlainText.h"
#include "core/compile/pandoc/pandocExporter.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const pandocBenchArgs args(app.arguments());
    const int runs = args.runs;
    const int chapters = args.chapters;
    const QStringList &only = args.formats;

    pandocExporter *pandoc = installedPandoc();
    if (!pandoc)
        return 1;
    project p;
    setCurrentModels(&p.m);
    projectGenerator::size size;
    size.chapters = chapters;
    projectGenerator::generate(&p.m, size);
    const auto *root = static_cast<const outlineItem *>(p.m.mdlOutline->rootItem);
    const pandocExporter::bookInfo info = pandocExporter::bookInfo::of(&p.m);
    std::printf("%s; %d chapters of %d texts\n", qPrintable(pandoc->version()), chapters, size.textsPerChapter);
    std::printf("%-20s %-13s %11s %11s %11s %7s\n", "preset", "format", "compile ms", "preset ms", "pandoc ms", "ratio");

    QTemporaryDir dir;
    for (const compilePreset &preset : compilePresets::all()) {
        if (!preset.isShipped())
            continue;
        const compileSettings settings = preset.applied(compileSettings());
        for (const QString &formatName : preset.formats()) {
            auto *format = static_cast<abstractPlainText *>(pandoc->getFormatByName(formatName));
            if (!format || !format->isValid() || (!only.isEmpty() && !only.contains(format->toFormat())))
                continue;
            QStringList extra;
            QString error;
            if (!preset.pandocArguments(formatName, QString(), QString(), &extra, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                continue;
            }
            const QString ours = dir.filePath(QStringLiteral("preset.") + format->toFormat());
            const QString theirs = dir.filePath(QStringLiteral("alone.") + format->toFormat());
            QString source;
            const double compileMs = measure(runs, {}, [&]() {
                source = format->src(root, settings);
                return !source.isEmpty();
            });
            // The whole of what the preset costs: the compile and the conversion.
            const double presetMs = measure(runs, {}, [&]() {
                const QString md = format->src(root, settings);
                return format->convert(md, settings, ours, info, {}, extra).ok;
            });
            QStringList alone = format->runnableSettings(settings) + extra;
            alone << QStringLiteral("--output=%1").arg(theirs) << pandocExporter::metadataArguments(info, format->toFormat() != QLatin1String("pdf"));
            const QByteArray bytes = source.toUtf8();
            const double aloneMs = measure(runs, {}, [&]() { return pandocAlone(pandoc->runCmd(), alone, bytes); });
            std::printf("%-20s %-13s %11.0f %11.0f %11.0f %7.2f\n", qPrintable(preset.name()), qPrintable(formatName),
                        compileMs, presetMs, aloneMs, aloneMs > 0 ? presetMs / aloneMs : 0.0);
            std::fflush(stdout);
        }
    }
    setCurrentModels(nullptr);
    return 0;
}
