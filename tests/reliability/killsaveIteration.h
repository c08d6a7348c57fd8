#pragma once
// The state of the outline that the worker of tst_killDuringSave saves at its
// n-th iteration, a function of n alone, so that the test can tell for any
// project it finds on disk whether it is whole: the state of one iteration.
//
// The outline is the one projectGenerator makes with 3 chapters of 4 scenes
// (chapters have the IDs 1, 6, 11, their scenes the next four). With
// m = n % period, iteration n
// - writes "iteration n a" and "iteration n b" into the first two scenes
//   of chapter 1 (IDs 2 and 3): every save changes two files;
// - rotates the scenes of chapter 1 by (m / 3) % 4 places: files move;
// - retitles chapter 2 every other pair of iterations: a folder moves with
//   its files;
// - puts the last scene of chapter 2 at the end of chapter 3 for six
//   iterations out of twelve: a file moves between folders;
// - lets chapters 2 and 3 trade places for four iterations out of twelve:
//   folders trade their names;
// - retitles the first scene of chapter 3 on every third iteration.

#include "core/base/enums.h"
#include "core/models/abstractItem.h"
#include "core/models/outlineModel.h"

#include <QHash>
#include <QString>

#include <functional>

namespace killsave {

constexpr int chapters = 3;
constexpr int scenesPerChapter = 4;
constexpr int period = 12;

inline QString chapterID(int chapter)
{
    return QString::number(1 + chapter * (scenesPerChapter + 1));
}

inline QString sceneID(int chapter, int scene)
{
    return QString::number(2 + chapter * (scenesPerChapter + 1) + scene);
}

// The iteration whose texts the outline holds, or -1 when they are not
// those of one single iteration.
inline int iterationOf(abstractItem *root)
{
    QHash<QString, abstractItem *> byID;
    std::function<void(abstractItem *)> walk = [&](abstractItem *item) {
        byID.insert(item->ID(), item);
        for (abstractItem *c : item->children())
            walk(c);
    };
    walk(root);
    abstractItem *a = byID.value(sceneID(0, 0));
    abstractItem *b = byID.value(sceneID(0, 1));
    if (!a || !b)
        return -1;
    const QString textA = a->data(Outline::text).toString();
    const QString textB = b->data(Outline::text).toString();
    if (!textA.startsWith(QLatin1String("iteration ")) || !textA.endsWith(QLatin1String(" a")))
        return -1;
    bool ok = false;
    const int n = textA.mid(10, textA.size() - 12).toInt(&ok);
    return ok && textB == QStringLiteral("iteration %1 b").arg(n) ? n : -1;
}

// Brings the outline to the state of iteration n; false when it is not the
// generated outline.
inline bool apply(outlineModel *outline, int n)
{
    abstractItem *root = outline->rootItem;
    QHash<QString, abstractItem *> byID;
    std::function<void(abstractItem *)> detach = [&](abstractItem *parent) {
        while (parent->childCount() > 0) {
            abstractItem *c = parent->removeChild(parent->childCount() - 1);
            byID.insert(c->ID(), c);
            detach(c);
        }
    };
    detach(root);
    if (byID.size() != chapters * (scenesPerChapter + 1))
        return false;
    for (int c = 0; c < chapters; ++c) {
        for (int s = -1; s < scenesPerChapter; ++s) {
            if (!byID.contains(s < 0 ? chapterID(c) : sceneID(c, s)))
                return false;
        }
    }
    const int m = n % period;
    auto chapter = [&](int c) { return byID.value(chapterID(c)); };
    auto scene = [&](int c, int s) { return byID.value(sceneID(c, s)); };

    root->appendChild(chapter(0));
    const bool traded = (m / 4) % 3 == 1;
    root->appendChild(chapter(traded ? 2 : 1));
    root->appendChild(chapter(traded ? 1 : 2));

    const int rotation = (m / 3) % scenesPerChapter;
    for (int s = 0; s < scenesPerChapter; ++s)
        chapter(0)->appendChild(scene(0, (s + rotation) % scenesPerChapter));
    const bool leaves = (m / 6) % 2 == 1;
    for (int s = 0; s < scenesPerChapter; ++s) {
        if (s < scenesPerChapter - 1 || !leaves)
            chapter(1)->appendChild(scene(1, s));
    }
    for (int s = 0; s < scenesPerChapter; ++s)
        chapter(2)->appendChild(scene(2, s));
    if (leaves)
        chapter(2)->appendChild(scene(1, scenesPerChapter - 1));

    chapter(1)->setData(Outline::title, (m / 2) % 2 ? QStringLiteral("The second chapter") : QStringLiteral("Chapter 2"));
    scene(2, 0)->setData(Outline::title, m % 3 == 0 ? QStringLiteral("Harbour at night") : QStringLiteral("Scene 1"));
    scene(0, 0)->setData(Outline::text, QStringLiteral("iteration %1 a").arg(n));
    scene(0, 1)->setData(Outline::text, QStringLiteral("iteration %1 b").arg(n));
    return true;
}

} // namespace killsave
