// The cork board and the storyline over large projects. Figures, in
// milliseconds (medians of three runs):
// - reference: Qt's own list view showing 2,000 plain cards of the same size
//   (first paint, 50 scroll repaints);
// - the cork board of one folder of 2,000 texts, every card with a label,
//   status, summaries and every tint on: first paint, 50 scroll repaints,
//   a change of the card size; the memory the board adds;
// - the storyline of 2,000 texts (100 chapters of 20) with 15 plots and 15
//   characters tracked, references in a third of the notes: one rebuild; and
//   that a body edit starts no rebuild.
// Run offscreen: QT_QPA_PLATFORM=offscreen build-rel/bench/bench_storyViews
#include "../tests/common/projectGenerator.h"
#include "benchTiming.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"
#include "ui/views/corkView.h"
#include "ui/views/storylineView.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>

// Steps the bar to i/50 of its range for i = 0 to 49, so with a maximum of 10,000 it visits 0,
// 200, …, 9,800 and never the very end; repaint() paints at once rather than queueing an update,
// so each step's drawing falls inside the timing.
static double scrollRepaints(QAbstractItemView &view)
{
    return measure(3, nullptr, [&] {
        QScrollBar *bar = view.verticalScrollBar();
        for (int i = 0; i < 50; ++i) {
            bar->setValue(bar->maximum() * i / 50);
            view.viewport()->repaint();
        }
        // The returned check is true only when the content is taller than the viewport, since
        // otherwise every step repaints the same rows.
        return bar->maximum() > 0;
    });
}

static void benchCorkBoard()
{
    const QSize card(300, 210);
    QStandardItemModel plain;
    for (int i = 0; i < 2000; ++i) {
        auto *item = new QStandardItem(QStringLiteral("Scene %1").arg(i + 1));
        item->setSizeHint(card);
        plain.appendRow(item);
    }
    // A wrapping left-to-right list with uniform sizes lays the 300×210 items out in rows like the
    // board, which makes it a floor to compare the board against.
    QListView reference;
    reference.resize(1200, 800);
    reference.setFlow(QListView::LeftToRight);
    reference.setWrapping(true);
    reference.setSpacing(5);
    reference.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    reference.setUniformItemSizes(true);
    reference.show();
    QCoreApplication::processEvents();
    // The setup clears the model before each run, so each run lays out all 2,000 items from
    // nothing; grab() forces the paint to happen inside the timing.
    const double refFirst = measure(3, [&] { reference.setModel(nullptr); }, [&] {
        reference.setModel(&plain);
        reference.doItemsLayout();
        reference.viewport()->grab();
        return true;
    });
    std::printf("reference list view, 2,000 plain cards, first paint: %.1f ms\n", refFirst);
    std::printf("reference list view, 50 scroll repaints: %.1f ms\n", scrollRepaints(reference));
    reference.hide();

    project p;
    projectGenerator::size size;
    size.chapters = 1;
    size.textsPerChapter = 2000;
    size.wordsPerText = 20;
    size.characters = 5;
    size.plots = 2;
    size.worldEntries = 0;
    projectGenerator::generate(&p.m, size);
    setCurrentModels(&p.m);
    // Only the children of the first top-level item are used: with one chapter of 2,000 texts,
    // that folder holds every card the board shows.
    for (abstractItem *scene : p.m.mdlOutline->rootItem->child(0)->children())
        scene->setData(Outline::summaryFull, QStringLiteral("What happens here, in a few words that wrap."));
    using part = projectSettings::viewPart;
    // Turns on every tint the cork view offers, all keyed to POV, so each card pays for icon,
    // text, background and border colouring.
    for (part p : {part::icon, part::text, part::background, part::border})
        projectSettings::instance()->setColouring(projectSettings::view::cork, p, QStringLiteral("POV"));

    // Read before the board exists, so the difference printed later counts the board, its layout
    // and its paints, not the generated project.
    const long before = rssKiB();
    corkView board;
    board.resize(1200, 800);
    board.show();
    QCoreApplication::processEvents();
    const QModelIndex folder = p.m.mdlOutline->rootItem->child(0)->index();
    const double first = measure(3, [&] { board.setModel(nullptr); }, [&] {
        board.setModel(p.m.mdlOutline);
        board.setRootIndex(folder);
        board.doItemsLayout();
        board.viewport()->grab();
        return true;
    });
    std::printf("cork board, one folder of 2,000 cards, every tint on, first paint: %.1f ms (%.2fx the reference)\n",
                first, first / refFirst);
    std::printf("cork board, 50 scroll repaints: %.1f ms\n", scrollRepaints(board));
    // Each run flips the factor, starting 100 → 150, so each of the three runs is a real size
    // change and never a no-op.
    int factor = 100;
    const double resize = measure(3, nullptr, [&] {
        factor = factor == 100 ? 150 : 100;
        board.setCorkSizeFactor(factor);
        board.doItemsLayout();
        board.viewport()->grab();
        // Holds only if the first card's width follows the factor at 3 pixels per unit: 100 gives
        // 300, the card width used above, and 150 gives 450.
        return board.visualRect(board.model()->index(0, 0, folder)).width() == 3 * factor;
    });
    std::printf("cork board, card size change (re-layout and paint): %.1f ms\n", resize);
    std::printf("cork board, memory added (RSS): %ld KiB\n", rssKiB() - before);
    // Unsets the models made current above before the project they point to goes out of scope.
    setCurrentModels(nullptr);
}

static void benchStoryline()
{
    project p;
    projectGenerator::size size;
    size.chapters = 100;
    size.textsPerChapter = 20;
    size.wordsPerText = 20;
    size.characters = 15;
    size.plots = 15;
    size.worldEntries = 0;
    projectGenerator::generate(&p.m, size);
    setCurrentModels(&p.m);
    // A third of the texts name a plot in their notes, every chapter a character.
    int n = 0;
    // n counts scenes across chapters, so a chapter's character is the count before its scenes:
    // chapter 0 gets 0, chapter 1 (n = 20) gets 5, chapter 2 (n = 40) gets 10, chapter 3 (n = 60)
    // gets 0 again.
    for (abstractItem *chapter : p.m.mdlOutline->rootItem->children()) {
        chapter->setData(Outline::notes, QStringLiteral("With {C:%1:Person}.").arg(n % 15));
        for (abstractItem *scene : chapter->children()) {
            // Scenes 3, 6, 9, … get a plot of n % 15, which for multiples of three is 0, 3, 6, 9
            // or 12.
            if (++n % 3 == 0)
                scene->setData(Outline::notes, QStringLiteral("Moves {P:%1:Plot} on.").arg(n % 15));
        }
    }

    storylineView view;
    view.resize(1400, 600);
    // Checked before setModels so that characters are tracked alongside the plots from the first
    // build on.
    view.actCharacters()->setChecked(true);
    view.setModels(p.m.mdlOutline, p.m.mdlCharacter, p.m.mdlPlots);
    view.show();
    QCoreApplication::processEvents();
    const double rebuild = measure(3, nullptr, [&] {
        view.refresh();
        view.view()->viewport()->grab();
        // The check expects every plot and every character tracked, 15 of each.
        return view.trackedItems().size() == 30;
    });
    std::printf("storyline, 2,000 texts, 30 plots and characters tracked, rebuild and paint: %.1f ms (%d scene items)\n",
                rebuild, view.scene()->items().size());

    // Stopping the timer and noting the rebuild count first means that any restart or extra
    // rebuild afterwards can only come from the edit below.
    view.refreshTimer()->stop();
    const int rebuilds = view.rebuilds();
    // The text column of chapter 50's eleventh scene, a body edit that touches none of the notes
    // holding references.
    abstractItem *scene = p.m.mdlOutline->rootItem->child(50)->child(10);
    const double body = measure(3, nullptr, [&] {
        p.m.mdlOutline->setData(scene->index().siblingAtColumn(Outline::text),
                                QStringLiteral("Other words %1").arg(rssKiB()));
        return !view.refreshTimer()->isActive();
    });
    // Lets any queued reaction to the edits run before the check, so a rebuild deferred through
    // the event loop still shows up in the printed answer.
    QCoreApplication::processEvents();
    std::printf("storyline, a body edit: %.3f ms, rebuild started: %s\n", body,
                view.refreshTimer()->isActive() || view.rebuilds() != rebuilds ? "yes" : "no");
    setCurrentModels(nullptr);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Resets the settings first, so the tints set in the cork bench always start from the same
    // state.
    projectSettings::instance()->reset();
    benchCorkBoard();
    benchStoryline();
    return 0;
}
