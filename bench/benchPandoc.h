#pragma once
// What the pandoc benchmarks share: their arguments ([runs] [chapters]
// [format...]), the installed pandoc, and pandoc run alone on Markdown given
// on its standard input, its output thrown away (the reference beside our
// compile).

#include "core/compile/exporters.h"
#include "core/compile/pandoc/pandocExporter.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>

inline bool pandocAlone(const QString &program, const QStringList &args, const QByteArray &source)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args);
    process.write(source);
    process.closeWriteChannel();
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

struct pandocBenchArgs {
    int runs = 1;
    int chapters = 100;
    QStringList formats; // empty: every one
    explicit pandocBenchArgs(const QStringList &args)
        : runs(args.size() > 1 ? qMax(1, args.at(1).toInt()) : 1)
        , chapters(args.size() > 2 ? qMax(1, args.at(2).toInt()) : 100)
        , formats(args.mid(3))
    {
    }
};

// The pandoc exporter when pandoc is installed; says so and gives null otherwise.
inline pandocExporter *installedPandoc()
{
    auto *pandoc = static_cast<pandocExporter *>(getExporterByName(QStringLiteral("Pandoc")));
    if (!pandoc || pandoc->isValid() == 0) {
        std::fprintf(stderr, "pandoc is not installed\n");
        return nullptr;
    }
    return pandoc;
}
