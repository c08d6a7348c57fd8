// Saves that never freeze the window. Generates a project of about 1,000,000
// words (2,000 texts), opens it in a projectDocument as the window does, and
// prints the median time of several runs of, for the zip and the folder
// layouts (the folder with one text changed before each save):
//   - the reference: the whole save on the calling thread, as every save ran
//     before (projectDocument::save, which waits for its worker);
//   - the window's share of a background save: startSave() (the disk check,
//     the snapshot, starting the worker), the aim being 50 ms at most;
//   - the whole background save, to its end.
// And `zip -r -q` of the folder for comparison with the zip save.
//
//   bench_backgroundSave [runs]      (default 3; run on a Release build)

#include "../tests/common/projectGenerator.h"
#include "benchTiming.h"
#include "core/models/projectModels.h"
#include "core/project/projectDocument.h"
#include "core/settings/projectSettings.h"
#include "core/storage/projectStorage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

void changeOneText(projectDocument *doc, int *edit)
{
    auto *scene = static_cast<outlineItem *>(doc->models().mdlOutline->rootItem->child(50)->child(10));
    scene->setData(Outline::text, scene->text() + QStringLiteral(" edit%1").arg(++*edit));
}

struct figures {
    double check = 0;
    double whole = 0;
    double windowShare = 0;
    double background = 0;
};

figures measureLayout(const QString &project, int runs)
{
    projectDocument doc;
    if (!doc.open(project).ok()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(project));
        return {};
    }
    int edit = 0;
    figures f;
    f.whole = measure(runs, [&] { changeOneText(&doc, &edit); }, [&] { return doc.save(); });
    QList<double> share;
    f.background = measure(runs, [&] { changeOneText(&doc, &edit); }, [&] {
        QElapsedTimer t;
        t.start();
        if (!doc.startSave())
            return false;
        share << t.nsecsElapsed() / 1e6;
        doc.waitForSave();
        return doc.saveFailure().isEmpty();
    });
    f.windowShare = median(share);
    f.check = measure(runs, [&] { changeOneText(&doc, &edit); }, [&] { return doc.outsideChanges().isEmpty(); });
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString folderProject = dir.filePath(QStringLiteral("Novel.tvr"));
    const QString zipProject = dir.filePath(QStringLiteral("Novel-zip.tvr"));
    {
        project generated;
        projectSettings::instance()->reset();
        projectGenerator::generate(&generated.m);
        projectSettings::instance()->setSaveToZip(false);
        saveProject(folderProject, std::nullopt, &generated.m);
        clearSaveCache();
        projectSettings::instance()->setSaveToZip(true);
        saveProject(zipProject, std::nullopt, &generated.m);
        clearSaveCache();
    }

    const figures zip = measureLayout(zipProject, runs);
    const figures folder = measureLayout(folderProject, runs);
    const bool haveZip = !QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty();
    const QString reference = dir.filePath(QStringLiteral("reference.zip"));
    const double zipR = haveZip ? measure(runs, [&] { QFile::remove(reference); }, [&] {
        QProcess p;
        p.setWorkingDirectory(dir.filePath(QStringLiteral("Novel")));
        p.start(QStringLiteral("zip"), {QStringLiteral("-r"), QStringLiteral("-q"), reference, QStringLiteral(".")});
        return p.waitForFinished(-1) && p.exitCode() == 0;
    })
                                : -1;

    out << "About 1,000,000 words in 2,000 texts; median of " << runs << " runs, in milliseconds:\n";
    auto line = [&](const QString &what, double ms, const QString &note = QString()) {
        out << "  " << what.leftJustified(52) << QString::number(ms, 'f', 1).rightJustified(9) << "  " << note << '\n';
    };
    for (const auto &layout : {qMakePair(QStringLiteral("zip"), zip), qMakePair(QStringLiteral("folder"), folder)}) {
        line(QStringLiteral("%1: reference, whole save on the window's thread").arg(layout.first), layout.second.whole);
        line(QStringLiteral("%1: background save, the window's share").arg(layout.first), layout.second.windowShare,
             QStringLiteral("aim <= 50 ms; %1x the reference")
                 .arg(layout.second.windowShare / layout.second.whole, 0, 'f', 3));
        line(QStringLiteral("%1: background save, to its end").arg(layout.first), layout.second.background);
        line(QStringLiteral("%1: of which the check for outside changes").arg(layout.first), layout.second.check);
    }
    if (haveZip)
        line(QStringLiteral("reference: zip -r -q of the folder"), zipR,
             QStringLiteral("zip save %1x zip -r").arg(zip.background / zipR, 0, 'f', 2));
    return 0;
}
