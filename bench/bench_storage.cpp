// Project storage benchmark. Generates a large project of its own (about
// 1,000,000 words in 2,000 texts under 100 chapters, 20 characters, 10 plots,
// 50 world entries), then prints the median time of several runs of:
// loading the folder layout, loading the zip layout, saving as zip, saving the
// folder unchanged, saving the folder after one text changed; and, for
// comparison, reading every file of the folder with cat and zipping the folder
// with `zip -r -q`.
//
//   bench_storage [runs]      (default 5; run on a Release build)

#include "../tests/common/projectGenerator.h"
#include "core/storage/version1.h"
#include "core/storage/projectStorage.h"
#include "benchTiming.h"
#include "core/models/projectModels.h"
#include "core/settings/projectSettings.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Each call builds a new project, resets the shared project settings and clears the save cache
// before loading, so every timed load starts from the same state. The project is returned even
// when loading reports a problem, so the benchmark carries on and only prints the problem.
std::unique_ptr<project> open(const QString &file)
{
    auto p = std::make_unique<project>();
    projectSettings::instance()->reset();
    clearSaveCache();
    const loadResult r = loadProject(file, &p->m);
    // A load counts as faulty not only when it fails but also when any file is missing or any
    // message was produced; all messages are joined with "; " on stderr.
    if (!r.ok || !r.missing.isEmpty() || !r.messages.isEmpty())
        std::fprintf(stderr, "loading %s: %s\n", qPrintable(file), qPrintable(r.messages.join("; ")));
    return p;
}

// The layout is chosen through the shared setting before saveProject runs, so the same model can
// be saved as a folder or as a zip. A failed save prints its error and returns false.
bool save(project *p, const QString &file, bool zip)
{
    projectSettings::instance()->setSaveToZip(zip);
    QString error;
    if (!saveProject(file, std::nullopt, &p->m, &error)) {
        std::fprintf(stderr, "saving %s: %s\n", qPrintable(file), qPrintable(error));
        return false;
    }
    return true;
}

// Waits with no timeout (-1). It succeeds only if the process finished and exited with code 0, so
// a program that cannot start counts as a failure.
bool run(const QString &program, const QStringList &args, const QString &dir = QString())
{
    QProcess process;
    if (!dir.isEmpty())
        process.setWorkingDirectory(dir);
    process.start(program, args);
    return process.waitForFinished(-1) && process.exitCode() == 0;
}

// Walks the folder and its subfolders, counting only files and adding up their sizes in *bytes. An
// empty folder gives 0 files and 0 bytes.
int folderStats(const QString &dir, qint64 *bytes)
{
    int files = 0;
    *bytes = 0;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++files;
        *bytes += it.fileInfo().size();
    }
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric or zero argument parses to 0 and is raised to 1 by qMax; with no argument, 5
    // runs.
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString folderProject = dir.filePath(QStringLiteral("Novel.tvr"));
    const QString folder = dir.filePath(QStringLiteral("Novel"));
    const QString zipProject = dir.filePath(QStringLiteral("Novel-zip.tvr"));

    QElapsedTimer timer;
    timer.start();
    auto generated = std::make_unique<project>();
    projectSettings::instance()->reset();
    projectGenerator::generate(&generated->m);
    const double generate = timer.nsecsElapsed() / 1e6;
    int words = 0;
    // The total is the sum of the word counts of the top-level items.
    for (abstractItem *chapter : generated->m.mdlOutline->rootItem->children())
        words += static_cast<outlineItem *>(chapter)->wordCount();

    timer.restart();
    // The folder save is made first and timed; the zip save then comes from the same model. The
    // generated project is freed before the files are inspected and the timed loads begin.
    if (!save(generated.get(), folderProject, false))
        return 1;
    const double firstFolderSave = timer.nsecsElapsed() / 1e6;
    if (!save(generated.get(), zipProject, true))
        return 1;
    generated.reset();
    qint64 bytes = 0;
    const int files = folderStats(folder, &bytes);

    out << "Project: " << words << " words, " << files << " files, " << bytes / 1024 << " KiB in the folder, "
        << QFileInfo(zipProject).size() / 1024 << " KiB zipped\n";
    out << QStringLiteral("Generating: %1 ms, first folder save: %2 ms\n").arg(generate, 0, 'f', 1).arg(firstFolderSave, 0, 'f', 1);
    out << "Median of " << runs << " runs, in milliseconds:\n";
    out.flush();

    std::unique_ptr<project> loaded;
    // The setup callback drops the previous project. The zip save below reuses the project left by
    // the last zip load.
    const double loadFolder = measure(runs, [&] { loaded.reset(); }, [&] { loaded = open(folderProject); return true; });
    const double loadZip = measure(runs, [&] { loaded.reset(); }, [&] { loaded = open(zipProject); return true; });
    const double saveZip = measure(runs, nullptr, [&] { return save(loaded.get(), zipProject, true); });

    // One untimed load and save, so the timed "unchanged" saves follow a save with nothing changed
    // since.
    loaded = open(folderProject);
    save(loaded.get(), folderProject, false);
    int unchangedWritten = 0;
    const double saveUnchanged = measure(runs, nullptr, [&] {
        const bool ok = save(loaded.get(), folderProject, false);
        // One is added for the project file, on top of the files in the folder save's written
        // list.
        unchangedWritten = version1::lastFolderSave().written.size() + 1; // and the project file
        return ok;
    });
    // The 11th text of the 51st chapter; the generated project has 100 chapters of 20 texts, so
    // this item exists.
    auto *scene = static_cast<outlineItem *>(loaded->m.mdlOutline->rootItem->child(50)->child(10));
    int changedWritten = 0;
    QStringList changedFiles;
    int edit = 0;
    // The setup appends " edit1", " edit2" and so on, so every run saves a real change.
    const double saveChanged = measure(
        runs, [&] { scene->setData(Outline::text, scene->text() + QStringLiteral(" edit%1").arg(++edit)); },
        [&] {
            const bool ok = save(loaded.get(), folderProject, false);
            changedFiles = version1::lastFolderSave().written;
            changedWritten = changedFiles.size() + 1;
            return ok;
        });

    // Without a zip program on the PATH, zipR stays -1 and its line and ratio are left out.
    const bool haveZip = !QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty();
    const QString catAll = QStringLiteral("find . -type f -print0 | xargs -0 cat > /dev/null");
    const double cat = measure(runs, nullptr, [&] { return run(QStringLiteral("sh"), {QStringLiteral("-c"), catAll}, folder); });
    const QString reference = dir.filePath(QStringLiteral("reference.zip"));
    // The archive is removed before each run, so zip creates it anew instead of updating it.
    const double zipR = haveZip ? measure(runs, [&] { QFile::remove(reference); },
                                          [&] { return run(QStringLiteral("zip"), {QStringLiteral("-r"), QStringLiteral("-q"), reference, QStringLiteral(".")}, folder); })
                                : -1;

    auto line = [&](const QString &what, double ms, const QString &note = QString()) {
        out << "  " << what.leftJustified(44) << QString::number(ms, 'f', 1).rightJustified(9) << "  " << note << '\n';
    };
    // Ratio to the cat reference: a 120 ms load against a 40 ms cat prints "3.00x cat".
    line(QStringLiteral("load folder layout"), loadFolder, QStringLiteral("%1x cat").arg(loadFolder / cat, 0, 'f', 2));
    line(QStringLiteral("load zip layout"), loadZip, QStringLiteral("%1x cat").arg(loadZip / cat, 0, 'f', 2));
    line(QStringLiteral("save as zip"), saveZip,
         haveZip ? QStringLiteral("%1x zip -r").arg(saveZip / zipR, 0, 'f', 2) : QString());
    line(QStringLiteral("save folder, unchanged"), saveUnchanged, QStringLiteral("%1 file(s) written").arg(unchangedWritten));
    line(QStringLiteral("save folder, one text changed"), saveChanged,
         QStringLiteral("%1 file(s) written: %2 and the project file").arg(changedWritten).arg(changedFiles.join(QStringLiteral(", "))));
    line(QStringLiteral("reference: cat of every file of the folder"), cat);
    if (haveZip)
        line(QStringLiteral("reference: zip -r -q of the folder"), zipR);
    else
        out << "  (zip is not installed: no zip -r reference)\n";
    return 0;
}
