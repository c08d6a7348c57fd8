// Cost of setting the text of one scene through the outline model, for
// outlines of 200, 2,000 and 20,000 texts of 1,000 words, four levels deep
// (three levels of folders, texts below). Only the walk from the text up to
// the root should be paid, so the three figures should be close.
#include "core/base/enums.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <cmath>

static QString words(int n, const QString &word)
{
    QStringList list;
    list.reserve(n);
    for (int i = 0; i < n; ++i)
        list << word;
    return list.join(QLatin1Char(' '));
}

// Builds the tree detached, then hands it to the model in one insertion.
static outlineItem *buildOutline(outlineModel &model, int texts)
{
    const int k = int(std::ceil(std::pow(double(texts), 0.25)));
    const int perFolder = int(std::ceil(double(texts) / (k * k * k)));
    const QString body = words(1000, QStringLiteral("word"));
    QList<abstractItem *> top;
    outlineItem *middle = nullptr;
    int made = 0;
    for (int a = 0; a < k && made < texts; ++a) {
        auto *fa = new outlineItem(nullptr, QStringLiteral("Part %1").arg(a));
        top << fa;
        for (int b = 0; b < k && made < texts; ++b) {
            auto *fb = new outlineItem(nullptr, QStringLiteral("Chapter %1").arg(b), QStringLiteral("folder"),
                                       QString(), fa);
            for (int c = 0; c < k && made < texts; ++c) {
                auto *fc = new outlineItem(nullptr, QStringLiteral("Section %1").arg(c), QStringLiteral("folder"),
                                           QString(), fb);
                for (int d = 0; d < perFolder && made < texts; ++d, ++made) {
                    auto *t = new outlineItem(nullptr, QStringLiteral("Scene %1").arg(made), QStringLiteral("md"),
                                              QString(), fc);
                    t->setData(Outline::text, body);
                    t->setData(Outline::goal, 1500);
                    if (made == texts / 2)
                        middle = t;
                }
            }
        }
    }
    model.insertItems(top, 0);
    return middle;
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    projectSettings::instance()->reset(); // revisions kept and thinned, as in a new project
    QTextStream out(stdout);

    const QString textA = words(1000, QStringLiteral("alpha"));
    const QString textB = words(1001, QStringLiteral("beta"));
    const int sets = 2000;
    QList<double> figures;
    out << "texts\tbuild (ms)\tone text set (us, median of 5 runs of " << sets << ")\n";
    for (int texts : {200, 2000, 20000}) {
        outlineModel model;
        QElapsedTimer build;
        build.start();
        outlineItem *scene = buildOutline(model, texts);
        const qint64 buildMs = build.elapsed();
        const QModelIndex index = scene->index(Outline::text);
        QList<double> runs;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            // Alternating word counts, so that every set travels up to the root.
            for (int i = 0; i < sets; ++i)
                model.setData(index, i % 2 ? textA : textB);
            runs << double(timer.nsecsElapsed()) / sets / 1000.0;
        }
        std::sort(runs.begin(), runs.end());
        figures << runs.at(2);
        const auto *root = static_cast<outlineItem *>(model.rootItem);
        out << texts << '\t' << buildMs << "\t\t" << QString::number(runs.at(2), 'f', 1) << "\t(root: "
            << root->wordCount() << " words)\n";
        out.flush();
    }
    const double ratio = *std::max_element(figures.begin(), figures.end())
        / *std::min_element(figures.begin(), figures.end());
    out << "largest / smallest: " << QString::number(ratio, 'f', 2) << '\n';
    return 0;
}
