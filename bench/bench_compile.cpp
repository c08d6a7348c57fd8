// Compile benchmark. Generates the large project of the storage benchmark
// (about 1,000,000 words in 2,000 texts) as a zip, then prints the median time
// of several runs of:
//   - narrix-cli compile --format markdown and --format html (whole runs of
//     the built tool: start, load, compile, write), and narrix-cli info as the
//     cost of starting and loading alone;
//   - in this process: loading the project, compiling it to Markdown, and to
//     HTML;
//   - pandoc -f markdown -t html on the same compiled Markdown, when pandoc is
//     installed, as the reference for the HTML format.
// The tool is given default compile settings, not the user's own.
//
//   bench_compile [runs] [PROJECT.tvr]
// (runs default to 3; run on a Release build). Given a project, the benchmark
// measures that project instead of generating one.

#include "../tests/common/projectGenerator.h"
#include "core/compile/engine/compileSettings.h"
#include "core/compile/builtin/HTML.h"
#include "core/compile/builtin/markdown.h"
#include "core/storage/projectStorage.h"
#include "benchTiming.h"
#include "core/models/projectModels.h"
#include "core/settings/projectSettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

std::unique_ptr<project> open(const QString &file)
{
    auto p = std::make_unique<project>();
    projectSettings::instance()->reset();
    setCurrentModels(&p->m);
    const loadResult r = loadProject(file, &p->m);
    if (!r.ok)
        std::fprintf(stderr, "loading %s: %s\n", qPrintable(file), qPrintable(r.messages.join("; ")));
    return p;
}

bool run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s %s: %s\n", qPrintable(program), qPrintable(args.join(' ')),
                     process.readAllStandardError().constData());
        return false;
    }
    return true;
}

QString cliPath()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../narrix-cli"));
    if (QFileInfo(beside).isExecutable())
        return QFileInfo(beside).canonicalFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("narrix-cli"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    QTextStream out(stdout);
    const QString cli = cliPath();
    if (cli.isEmpty()) {
        std::fprintf(stderr, "narrix-cli not found beside the benchmark nor on the search path\n");
        return 1;
    }

    QTemporaryDir dir;
    const QString given = argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath() : QString();
    const QString zipProject = given.isEmpty() ? dir.filePath(QStringLiteral("Novel.tvr")) : given;
    const QString settingsFile = dir.filePath(QStringLiteral("defaults.ini"));
    const QString mdFile = dir.filePath(QStringLiteral("Novel.md"));
    const QString htmlFile = dir.filePath(QStringLiteral("Novel.html"));
    compileSettings().save(settingsFile);
    if (given.isEmpty()) {
        project generated;
        projectSettings::instance()->reset();
        projectGenerator::generate(&generated.m);
        projectSettings::instance()->setSaveToZip(true);
        QString error;
        if (!saveProject(zipProject, std::nullopt, &generated.m, &error)) {
            std::fprintf(stderr, "saving %s: %s\n", qPrintable(zipProject), qPrintable(error));
            return 1;
        }
    }

    // In this process.
    std::unique_ptr<project> loaded;
    const double load = measure(runs, [&] { loaded.reset(); }, [&] {
        loaded = open(zipProject);
        return true;
    });
    const compileSettings defaults;
    const auto *root = static_cast<const outlineItem *>(loaded->m.mdlOutline->rootItem);
    QString md, html;
    const double compileMd = measure(runs, nullptr, [&] {
        md = markdown().output(root, defaults);
        return !md.isEmpty();
    });
    const double compileHtml = measure(runs, nullptr, [&] {
        html = HTML().output(root, defaults);
        return !html.isEmpty();
    });
    const int words = root->wordCount();
    loaded.reset();

    // The tool, as a writer's script runs it.
    const double cliInfo = measure(runs, nullptr, [&] { return run(cli, {QStringLiteral("info"), zipProject}); });
    const double cliMd = measure(runs, [&] { QFile::remove(mdFile); }, [&] {
        return run(cli, {QStringLiteral("compile"), zipProject, QStringLiteral("--format"), QStringLiteral("markdown"),
                         QStringLiteral("--settings"), settingsFile, QStringLiteral("-o"), mdFile});
    });
    const double cliHtml = measure(runs, [&] { QFile::remove(htmlFile); }, [&] {
        return run(cli, {QStringLiteral("compile"), zipProject, QStringLiteral("--format"), QStringLiteral("html"),
                         QStringLiteral("--settings"), settingsFile, QStringLiteral("-o"), htmlFile});
    });

    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    const QString pandocOut = dir.filePath(QStringLiteral("pandoc.html"));
    const double pandocHtml = pandoc.isEmpty() ? -1 : measure(runs, nullptr, [&] {
        return run(pandoc, {QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"), QStringLiteral("html"),
                            mdFile, QStringLiteral("-o"), pandocOut});
    });

    out << "Project: " << words << " words, " << QFileInfo(zipProject).size() / 1024 << " KiB zipped; Markdown "
        << QFileInfo(mdFile).size() / 1024 << " KiB, HTML " << QFileInfo(htmlFile).size() / 1024 << " KiB\n";
    out << "Median of " << runs << " runs, in milliseconds:\n";
    auto line = [&](const QString &what, double ms, const QString &note = QString()) {
        out << "  " << what.leftJustified(46) << QString::number(ms, 'f', 1).rightJustified(9) << "  " << note << '\n';
    };
    line(QStringLiteral("load the project (in process)"), load);
    line(QStringLiteral("compile to Markdown (in process)"), compileMd,
         QStringLiteral("%1x the load").arg(compileMd / load, 0, 'f', 2));
    line(QStringLiteral("compile to HTML (in process)"), compileHtml,
         QStringLiteral("%1x the load").arg(compileHtml / load, 0, 'f', 2));
    line(QStringLiteral("narrix-cli info (start and load)"), cliInfo);
    line(QStringLiteral("narrix-cli compile --format markdown"), cliMd,
         QStringLiteral("%1x narrix-cli info, %2x the load in process")
             .arg(cliMd / cliInfo, 0, 'f', 2)
             .arg(cliMd / load, 0, 'f', 2));
    line(QStringLiteral("narrix-cli compile --format html"), cliHtml,
         pandocHtml > 0 ? QStringLiteral("%1x faster than pandoc").arg(pandocHtml / cliHtml, 0, 'f', 1) : QString());
    if (pandocHtml > 0)
        line(QStringLiteral("reference: pandoc -f markdown -t html"), pandocHtml, QStringLiteral("on the compiled Markdown"));
    else
        out << "  (pandoc is not installed: no reference)\n";
    return 0;
}
