// The outline views over a large outline: 1,000 folders of 20 texts
// (20,000 items). Figures, in milliseconds (medians of three runs):
// - reference: Qt's own tree view over a plain standard item model of the
//   same shape, 8 columns: expand all and paint;
// - the outline table, every tint on: expand all and first paint, then 50
//   scroll repaints; the memory the table adds;
// - the outline tree with word counts and progress after the titles: expand
//   all and paint;
// - a drag of 500 texts into one folder, moved in one model operation;
// - selecting all 20,000 items of the table and setting their POV.
// Run offscreen: QT_QPA_PLATFORM=offscreen build-rel/bench/bench_outlineViews
#include "../tests/common/projectGenerator.h"
#include "benchTiming.h"
#include "core/settings/projectSettings.h"
#include "ui/views/dndView.h"
#include "ui/views/outlineView.h"
#include "ui/views/treeView.h"

#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

static void expandAndPaint(QTreeView &view)
{
    view.collapseAll();
    QCoreApplication::processEvents();
    view.expandAll();
    view.viewport()->grab();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    projectSettings::instance()->reset();
    const int runs = 3;

    // Reference: a standard item model of the same shape.
    QStandardItemModel plain(0, 8);
    for (int f = 0; f < 1000; ++f) {
        QList<QStandardItem *> row;
        for (int c = 0; c < 8; ++c)
            row << new QStandardItem(QStringLiteral("Chapter %1 %2").arg(f).arg(c));
        for (int t = 0; t < 20; ++t) {
            QList<QStandardItem *> child;
            for (int c = 0; c < 8; ++c)
                child << new QStandardItem(QStringLiteral("Scene %1 %2").arg(t).arg(c));
            row.first()->appendRow(child);
        }
        plain.appendRow(row);
    }
    QTreeView reference;
    reference.resize(1200, 800);
    reference.setModel(&plain);
    reference.show();
    QCoreApplication::processEvents();
    const double refTime = measure(runs, nullptr, [&] { expandAndPaint(reference); return true; });
    std::printf("reference tree view, 20,000 rows x 8 columns, expand all + paint: %.1f ms\n", refTime);
    reference.hide();

    project p;
    projectGenerator::size size;
    size.chapters = 1000;
    size.textsPerChapter = 20;
    size.wordsPerText = 30;
    size.plots = 2;
    size.worldEntries = 0;
    projectGenerator::generate(&p.m, size);
    setCurrentModels(&p.m);

    // Every tint on.
    projectSettings *settings = projectSettings::instance();
    settings->setColouring(projectSettings::view::outline, projectSettings::viewPart::background, QStringLiteral("Label"));
    settings->setColouring(projectSettings::view::outline, projectSettings::viewPart::icon, QStringLiteral("POV"));
    settings->setColouring(projectSettings::view::outline, projectSettings::viewPart::text, QStringLiteral("Progress"));
    const long before = rssKiB();
    outlineView table(nullptr, p.m.mdlCharacter, p.m.mdlLabels, p.m.mdlStatus);
    table.resize(1200, 800);
    table.setModel(p.m.mdlOutline);
    table.show();
    QCoreApplication::processEvents();
    const double tableTime = measure(runs, nullptr, [&] { expandAndPaint(table); return true; });
    std::printf("outline table, 20,000 items, every tint on, expand all + first paint: %.1f ms (%.2fx the reference)\n",
                tableTime, tableTime / refTime);
    const double scrollTime = measure(runs, nullptr, [&] {
        QScrollBar *bar = table.verticalScrollBar();
        for (int i = 0; i < 50; ++i) {
            bar->setValue(bar->maximum() * i / 50);
            table.viewport()->repaint();
        }
        return true;
    });
    std::printf("outline table, 50 scroll repaints: %.1f ms (%.2f ms each)\n", scrollTime, scrollTime / 50);
    std::printf("outline table, memory added (RSS): %ld KiB\n", rssKiB() - before);
    table.hide();

    projectSettings::instance()->setTreeFolderInfo(QStringLiteral("WC"));
    projectSettings::instance()->setTreeTextInfo(QStringLiteral("Progress"));
    treeView tree;
    tree.resize(400, 800);
    tree.setModel(p.m.mdlOutline);
    tree.show();
    QCoreApplication::processEvents();
    const double treeTime = measure(runs, nullptr, [&] { expandAndPaint(tree); return true; });
    std::printf("outline tree, word counts and progress in the titles, expand all + paint: %.1f ms\n", treeTime);

    // 500 texts (the first 25 chapters) dragged into the last chapter, and back.
    abstractItem *root = p.m.mdlOutline->rootItem;
    auto selectTexts = [&](int fromChapter, int chapters) {
        tree.selectionModel()->clearSelection();
        QItemSelection selection;
        for (int c = fromChapter; c < fromChapter + chapters; ++c) {
            const QModelIndex chapter = root->child(c)->index();
            const int n = p.m.mdlOutline->rowCount(chapter);
            if (n > 0)
                selection.select(p.m.mdlOutline->index(0, 0, chapter), p.m.mdlOutline->index(n - 1, 0, chapter));
        }
        tree.selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    QList<double> moves;
    for (int run = 0; run < runs; ++run) {
        selectTexts(0, 25);
        const QModelIndex target = root->child(999)->index();
        QMimeData none;
        QDropEvent drop(tree.visualRect(target).center(), Qt::MoveAction, &none, Qt::LeftButton, Qt::NoModifier);
        QElapsedTimer t;
        t.start();
        tree.dragAndDrop()->drop(&drop, 0 /* on the item */, &tree);
        tree.viewport()->grab();
        moves << t.nsecsElapsed() / 1e6;
        if (root->child(999)->childCount() != 520)
            std::fprintf(stderr, "the move did not happen: %d\n", root->child(999)->childCount());
        // Back where they came from, untimed.
        for (int c = 0; c < 25; ++c) {
            QList<abstractItem *> back;
            for (int i = 0; i < 20; ++i)
                back << root->child(999)->child(20 + i);
            p.m.mdlOutline->moveItems(back, -1, root->child(c)->index());
        }
    }
    std::printf("drag of 500 texts into one folder (one model operation) and repaint: %.1f ms\n", median(moves));

    table.show();
    QCoreApplication::processEvents();
    // Another character each run, so that every run changes every item.
    int character = 0;
    const double povTime = measure(runs, [&] { table.selectAll(); }, [&] {
        table.setPOV(QString::number(++character));
        return p.m.mdlOutline->rootItem->child(500)->child(3)->data(Outline::POV).toString()
               == QString::number(character);
    });
    std::printf("select all 20,000 and set the POV: %.1f ms\n", povTime);
    setCurrentModels(nullptr);
    return 0;
}
