// The project's undo history on a book of a million words (4,000 scenes of
// 250 words in two parts of 2,000): the time to undo the removal of a whole
// part, beside the removal itself and the insertion of the same part as a
// detached tree (the references, measured in the same run), with and without
// a tree view showing the outline; then the memory taken by the history of a
// long session of ordinary work (metadata edits and moves, each its own entry).
#include "core/base/enums.h"
#include "core/models/changeRecorder.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"
#include "ui/session/projectHistory.h"

#include "benchTiming.h"
#include "../tests/common/projectGenerator.h"

#include <QApplication>
#include <QTreeView>
#include <QUndoStack>

#include <cstdio>
#include <memory>

#include <malloc.h>

namespace {

// Bytes handed out by the allocator now (the resident size hides them in
// pages the generator already took).
double allocatedMB()
{
    return mallinfo2().uordblks / (1024.0 * 1024.0);
}

struct book {
    project p;
    projectHistory history;
    std::unique_ptr<QTreeView> view;

    explicit book(bool withView)
    {
        projectGenerator::size s;
        s.chapters = 200;
        s.textsPerChapter = 20;
        s.wordsPerText = 250;
        projectGenerator::generate(&p.m, s);
        outlineModel *m = p.m.mdlOutline;
        // Two parts of 100 chapters.
        QList<abstractItem *> first;
        QList<abstractItem *> second;
        for (int c = 0; c < 200; ++c)
            (c < 100 ? first : second) << m->rootItem->child(c);
        for (const QString &title : {QStringLiteral("Part 2"), QStringLiteral("Part 1")})
            m->insertItem(new outlineItem(nullptr, title), 0);
        m->moveItems(first, -1, m->index(0, 0));
        m->moveItems(second, -1, m->index(1, 0));
        history.attach(p.m);
        if (withView) {
            view = std::make_unique<QTreeView>();
            view->setModel(m);
            view->expandAll();
            view->resize(800, 600);
            view->show();
        }
    }
    outlineModel *outline() const { return p.m.mdlOutline; }
};

void partRemoval(bool withView)
{
    book b(withView);
    outlineModel *m = b.outline();
    const QString words = QString::number(static_cast<outlineItem *>(m->rootItem)->wordCount());
    // Reference: the removal itself, then its undo and redo, five times.
    QList<double> removal, undo, redo;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        m->removeIndexes({m->index(0, 0)});
        b.history.recorder()->flush();
        removal << t.nsecsElapsed() / 1e6;
        t.restart();
        b.history.undo();
        QApplication::processEvents();
        undo << t.nsecsElapsed() / 1e6;
        t.restart();
        b.history.redo();
        QApplication::processEvents();
        redo << t.nsecsElapsed() / 1e6;
        b.history.undo();
        b.history.stack()->clear();
    }
    // Reference: the same part put in as a detached tree (an import).
    QList<double> insertion;
    for (int run = 0; run < 5; ++run) {
        abstractItem *copy = m->rootItem->child(0)->copy();
        QElapsedTimer t;
        t.start();
        m->insertItem(copy, 2);
        b.history.recorder()->flush();
        insertion << t.nsecsElapsed() / 1e6;
        b.history.undo();
        b.history.stack()->clear();
    }
    std::printf("%-12s words %s, part of %d items: remove %.1f ms, undo %.1f ms, redo %.1f ms, insert copy %.1f ms\n",
                withView ? "tree view" : "model only", qPrintable(words), m->rootItem->child(0)->childCountRecursive(),
                median(removal), median(undo), median(redo), median(insertion));
}

void longSession()
{
    book b(false);
    outlineModel *m = b.outline();
    projectGenerator::random rng(11);
    QList<outlineItem *> scenes;
    std::function<void(abstractItem *)> collect = [&](abstractItem *i) {
        if (!i->isFolder())
            scenes << static_cast<outlineItem *>(i);
        for (abstractItem *c : i->children())
            collect(c);
    };
    collect(m->rootItem);
    const long before = rssKiB();
    const double heapBefore = allocatedMB();
    const int edits = 20000;
    const int moves = 4000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < edits; ++i) {
        outlineItem *s = scenes.at(rng.below(scenes.size()));
        const QModelIndex index = m->indexFromItem(s);
        switch (i % 6) {
        case 0: m->setData(index.siblingAtColumn(Outline::POV), QString::number(rng.below(20))); break;
        case 1: m->setData(index.siblingAtColumn(Outline::label), QString::number(rng.below(5))); break;
        case 2: m->setData(index.siblingAtColumn(Outline::status), QString::number(rng.below(5))); break;
        case 3: m->setData(index.siblingAtColumn(Outline::title), QStringLiteral("Scene %1").arg(i)); break;
        case 4: m->setData(index.siblingAtColumn(Outline::summarySentence), QStringLiteral("What happens %1.").arg(i)); break;
        case 5: m->setData(index.siblingAtColumn(Outline::notes), QStringLiteral("Note %1\nsecond line").arg(i)); break;
        }
        b.history.recorder()->flush();
    }
    for (int i = 0; i < moves; ++i) {
        outlineItem *s = scenes.at(rng.below(scenes.size()));
        outlineItem *parent = s->parentItem();
        const int row = s->row();
        m->moveRows(m->indexFromItem(parent), row, 1, m->indexFromItem(parent), row == 0 ? 2 : row - 1);
        b.history.recorder()->flush();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    const long after = rssKiB();
    const double heapAfter = allocatedMB();
    std::printf("long session: %d metadata edits and %d moves, %d entries, %.0f ms, history memory %.1f MB "
                "(allocated %.1f -> %.1f MB, RSS %ld -> %ld KiB)\n",
                edits, moves, b.history.stack()->count(), ms, heapAfter - heapBefore, heapBefore, heapAfter, before,
                after);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    projectSettings::instance()->reset();
    partRemoval(false);
    partRemoval(true);
    longSession();
    return 0;
}
