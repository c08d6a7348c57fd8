// Pandoc export benchmark. Generates a project (by default about 1,000,000
// words: 100 chapters of 20 texts of 500 words), compiles it to Markdown once,
// then for each pandoc format prints the median time of:
//   - our exporter: the pandoc format converting the compiled Markdown (with
//     its temporary output file renamed over the target for file formats);
//   - pandoc alone: the same program with the same arguments on the same
//     Markdown, writing straight to its output;
// and their ratio. PDF is measured only with a LaTeX engine.
//
//   bench_pandocExport [runs] [chapters] [format...]
// (runs default to 1, chapters to 100; run on a Release build).

#include "../tests/common/projectGenerator.h"
#include "benchPandoc.h"
#include "benchTiming.h"
#include "core/compile/engine/compileSettings.h"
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
    const compileSettings settings;
    auto *first = static_cast<abstractPlainText *>(pandoc->exportTo.first());
    QString markdownText;
    const double compileMs = measure(runs, {}, [&]() {
        markdownText = first->src(root, settings);
        return !markdownText.isEmpty();
    });
    const QByteArray source = markdownText.toUtf8();
    std::printf("%s; %d words in %d texts; compiled Markdown %.1f MB in %.0f ms\n", qPrintable(pandoc->version()),
                int(source.count(' ') + source.count('\n')), chapters * size.textsPerChapter, source.size() / 1e6,
                compileMs);
    std::printf("%-14s %12s %12s %7s\n", "format", "exporter ms", "pandoc ms", "ratio");

    QTemporaryDir dir;
    const pandocExporter::bookInfo info = pandocExporter::bookInfo::of(&p.m);
    for (basicFormat *f : pandoc->exportTo) {
        auto *format = static_cast<abstractPlainText *>(f);
        if ((!only.isEmpty() && !only.contains(format->toFormat())) || !format->isValid())
            continue;
        const QString ours = dir.filePath(QStringLiteral("ours.") + format->toFormat());
        const QString theirs = dir.filePath(QStringLiteral("alone.") + format->toFormat());
        const double exporterMs = measure(runs, {}, [&]() {
            return format->convert(markdownText, settings, format->isFileFormat() ? ours : QString(), info).ok;
        });
        QStringList alone = format->runnableSettings(settings);
        if (format->isFileFormat())
            alone << QStringLiteral("--output=%1").arg(theirs);
        alone << pandocExporter::metadataArguments(info);
        const double aloneMs = measure(runs, {}, [&]() { return pandocAlone(pandoc->runCmd(), alone, source); });
        std::printf("%-14s %12.0f %12.0f %7.2f\n", qPrintable(format->name), exporterMs, aloneMs,
                    aloneMs > 0 ? exporterMs / aloneMs : 0.0);
        std::fflush(stdout);
    }
    setCurrentModels(nullptr);
    return 0;
}
