// Helper of tst_killDuringSave: opens a project, then forever changes two
// texts and saves. The test kills it at random moments and checks that the
// project on disk is always whole.
//
// Usage: killsave_worker <project.tvr>
// Prints "loaded <n>" once the project is open (n: the iteration found in it)
// and "saved <n>" after each save that returned.
//
// The first two texts of the outline hold "iteration <n> a" and
// "iteration <n> b"; both change in every save, so a save that was cut in
// half shows as two different numbers.

#include "enums.h"
#include "loadSave.h"
#include "models/outlineItem.h"
#include "models/outlineModel.h"
#include "models/projectModels.h"
#include "settings.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>

namespace {

void firstTexts(abstractItem *item, QList<abstractItem *> *found)
{
    for (abstractItem *c : item->children()) {
        if (found->size() == 2)
            return;
        if (!c->isFolder())
            found->append(c);
        firstTexts(c, found);
    }
}

} // namespace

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
    settings::reset();
    const loadResult result = loadProject(project, &models);
    if (!result.ok) {
        std::fprintf(stderr, "cannot load: %s\n", qPrintable(result.messages.join(QLatin1Char('\n'))));
        return 3;
    }
    QList<abstractItem *> texts;
    firstTexts(models.mdlOutline->rootItem, &texts);
    if (texts.size() < 2) {
        std::fprintf(stderr, "the project needs two texts\n");
        return 4;
    }
    static const QRegularExpression number(QStringLiteral("^iteration (\\d+) a$"));
    int n = number.match(texts.at(0)->data(Outline::text).toString()).captured(1).toInt();
    std::printf("loaded %d\n", n);
    std::fflush(stdout);
    for (;;) {
        ++n;
        texts.at(0)->setData(Outline::text, QStringLiteral("iteration %1 a").arg(n));
        texts.at(1)->setData(Outline::text, QStringLiteral("iteration %1 b").arg(n));
        QString error;
        if (!saveProject(project, std::nullopt, &models, &error)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
            return 5;
        }
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}
