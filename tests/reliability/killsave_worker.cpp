// Helper of tst_killDuringSave: opens a project, then forever brings it to
// the state of its next iteration (killsaveIteration.h) and saves. The test
// kills it at random moments and checks that the project on disk is always
// whole.
//
// Usage: killsave_worker <project.tvr>
// Prints "loaded <n>" once the project is open (n: the iteration found in it)
// and "saved <n>" after each save that returned.
//
// Every save changes two texts, so a save cut in half shows as two different
// numbers; many saves also retitle and reorder items, so that files and
// folders move.

#include "killsaveIteration.h"
#include "core/storage/projectStorage.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "core/settings/projectSettings.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: killsave_worker <project.tvr>\n");
        return 2;
    }
    const QString project = QString::fromLocal8Bit(argv[1]);
    QObject owner;
    projectModels models;
    models.createEmpty(&owner);
    setCurrentModels(&models);
    projectSettings::instance()->reset();
    const loadResult result = loadProject(project, &models);
    if (!result.ok) {
        std::fprintf(stderr, "cannot load: %s\n", qPrintable(result.messages.join(QLatin1Char('\n'))));
        return 3;
    }
    int n = killsave::iterationOf(models.mdlOutline->rootItem);
    if (n < 0) {
        std::fprintf(stderr, "the project holds no iteration\n");
        return 4;
    }
    std::printf("loaded %d\n", n);
    std::fflush(stdout);
    for (;;) {
        ++n;
        if (!killsave::apply(models.mdlOutline, n)) {
            std::fprintf(stderr, "not the generated outline\n");
            return 4;
        }
        QString error;
        if (!saveProject(project, std::nullopt, &models, &error)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
            return 5;
        }
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}
