/*
 * Free functions that drive the main window's plot panel from mdlPlots. bind points the plot list,
 * the step table and the character list at mdlPlots, makes a change of current plot call
 * changeCurrentPlot, and keeps the add-character menu rebuilt from mdlCharacter. changeCurrentPlot
 * re-roots the step table and the character list at the current plot's steps and characters cells,
 * and each edit goes through mdlPlots for the plot that currentPlotIndex finds. Most functions
 * first check that a view really shows mdlPlots and leave that view alone when it does not.
 */
#include "ui/plots.h"

#include "enums.h"
#include "mainwindow.h"
#include "models/Character.h"
#include "models/characterModel.h"
#include "models/plotModel.h"
#include "ui/viewBinding.h"

#include <QCoreApplication>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace plotPanel {

void bind(MainWindow *mw)
{
    // All three views get mdlPlots; the functions below compare each view's model with mdlPlots
    // before they touch its root or its selection.
    bindViewModel(mw->lstPlots, mw->mdlPlots);
    bindViewModel(mw->lstSubPlots, mw->mdlPlots);
    bindViewModel(mw->lstPlotPerso, mw->mdlPlots);
    // Whole rows are selected, so the selection holds one index for each visible cell of a
    // selected step.
    mw->lstSubPlots->setSelectionBehavior(QAbstractItemView::SelectRows);
    mw->lstSubPlots->setColumnHidden(PlotStep::ID, true);
    mw->lstSubPlots->setColumnHidden(PlotStep::summary, true);

    // Disconnecting first keeps a repeated bind from stacking a second handler. The handler's
    // receiver is lstSubPlots, so the connection ends when the table is destroyed.
    if (QItemSelectionModel *sel = mw->lstPlots->selectionModel()) {
        QObject::disconnect(sel, nullptr, mw->lstSubPlots, nullptr);
        QObject::connect(sel, &QItemSelectionModel::currentChanged, mw->lstSubPlots, [mw] { changeCurrentPlot(mw); });
    }
    // The list may already have a current plot, which would otherwise not be shown until the next
    // change.
    changeCurrentPlot(mw);

    // Adding or renaming a character, or changing its importance or colour,
    // changes the menu.
    QPushButton *btn = mw->btnAddPlotPerso;
    characterModel *chars = mw->mdlCharacter;
    // Same guard against a repeated bind, here for every connection from the character model to
    // the button.
    QObject::disconnect(chars, nullptr, btn, nullptr);
    // Each of these signals rebuilds the whole menu; no single entry is patched.
    auto refresh = [mw] { updatePlotPersoButton(mw); };
    QObject::connect(chars, &QAbstractItemModel::dataChanged, btn, refresh);
    QObject::connect(chars, &QAbstractItemModel::rowsInserted, btn, refresh);
    QObject::connect(chars, &QAbstractItemModel::rowsRemoved, btn, refresh);
    QObject::connect(chars, &QAbstractItemModel::modelReset, btn, refresh);
    updatePlotPersoButton(mw);
}

// There are two paths. A QTreeWidget keeps the plot's ID in column 0 under Qt::UserRole, and items
// without it give an invalid index. Any other view must show mdlPlots, and plotIndex maps its
// current index to the plot's index.
QModelIndex currentPlotIndex(MainWindow *mw)
{
    QAbstractItemView *view = mw->lstPlots;
    if (auto *tree = qobject_cast<QTreeWidget *>(view)) {
        const QTreeWidgetItem *item = tree->currentItem();
        if (!item || !item->data(0, Qt::UserRole).isValid())
            return QModelIndex();
        return mw->mdlPlots->getIndexFromID(item->data(0, Qt::UserRole).toString());
    }
    if (view->model() != mw->mdlPlots)
        return QModelIndex();
    return mw->mdlPlots->plotIndex(view->currentIndex());
}

// Follows the same two paths as currentPlotIndex: the tree is searched with treeItemByID, and a
// model view takes the index of the ID from mdlPlots.
bool selectPlot(MainWindow *mw, const QString &ID)
{
    QAbstractItemView *view = mw->lstPlots;
    if (auto *tree = qobject_cast<QTreeWidget *>(view)) {
        QTreeWidgetItem *item = treeItemByID(tree, ID);
        if (item)
            tree->setCurrentItem(item);
        return item != nullptr;
    }
    const QModelIndex idx = mw->mdlPlots->getIndexFromID(ID);
    if (!idx.isValid() || view->model() != mw->mdlPlots)
        return false;
    view->setCurrentIndex(idx);
    return true;
}

// Selections are cleared before re-rooting so rows picked under the previous plot do not stay
// selected. Without a current plot both views are disabled.
void changeCurrentPlot(MainWindow *mw)
{
    const QModelIndex plot = currentPlotIndex(mw);
    if (mw->lstSubPlots->model() == mw->mdlPlots) {
        mw->lstSubPlots->clearSelection();
        mw->lstSubPlots->setRootIndex(mw->mdlPlots->stepsIndex(plot));
        mw->lstSubPlots->setEnabled(plot.isValid());
    }
    if (mw->lstPlotPerso->model() == mw->mdlPlots) {
        mw->lstPlotPerso->clearSelection();
        mw->lstPlotPerso->setRootIndex(mw->mdlPlots->charactersIndex(plot));
        mw->lstPlotPerso->setEnabled(plot.isValid());
    }
}

// The step is inserted after the last selected index if it lies under this plot's steps; otherwise
// after stays -1 and mdlPlots places the step. Nothing happens when the plot has no valid steps
// index.
void addSubPlot(MainWindow *mw)
{
    const QModelIndex plot = currentPlotIndex(mw);
    const QModelIndex steps = mw->mdlPlots->stepsIndex(plot);
    if (!steps.isValid())
        return;
    int after = -1;
    if (QItemSelectionModel *sel = mw->lstSubPlots->selectionModel()) {
        const QModelIndexList selected = sel->selectedIndexes();
        if (!selected.isEmpty() && selected.last().parent() == steps)
            after = selected.last().row();
    }
    const QModelIndex step = mw->mdlPlots->addSubPlot(plot, after);
    // The table may show another plot's steps when the list was changed
    // without the panel following; show this plot's then.
    if (mw->lstSubPlots->model() == mw->mdlPlots && step.isValid()) {
        if (mw->lstSubPlots->rootIndex() != steps)
            mw->lstSubPlots->setRootIndex(steps);
        mw->lstSubPlots->setCurrentIndex(step);
    }
}

// Works on the table's root, not on the current plot. Because rows are selected whole, each
// selected row is listed once per visible column, so rows can hold duplicates when it is passed to
// removeSubPlots.
void removeSubPlot(MainWindow *mw)
{
    const QModelIndex steps = mw->lstSubPlots->rootIndex();
    QItemSelectionModel *sel = mw->lstSubPlots->selectionModel();
    if (!steps.isValid() || !sel)
        return;
    QList<int> rows;
    for (const QModelIndex &idx : sel->selectedIndexes()) {
        if (idx.parent() == steps)
            rows << idx.row();
    }
    mw->mdlPlots->removeSubPlots(steps, rows);
}

// Nothing is added without a current plot.
void addPlotPerso(MainWindow *mw, const QString &ID)
{
    const QModelIndex plot = currentPlotIndex(mw);
    if (!plot.isValid())
        return;
    mw->mdlPlots->addPlotPerso(plot, ID);
    // The characters cell may have been created just now.
    if (mw->lstPlotPerso->model() == mw->mdlPlots)
        mw->lstPlotPerso->setRootIndex(mw->mdlPlots->charactersIndex(plot));
}

// The list's current index is passed as it is, which can be invalid when nothing is current.
void removePlotPerso(MainWindow *mw)
{
    if (mw->lstPlotPerso->model() != mw->mdlPlots)
        return;
    mw->mdlPlots->removePlotPerso(mw->lstPlotPerso->currentIndex());
}

// A new menu is built on every call instead of editing the old one. The old menu goes through
// deleteLater so it is not destroyed while a call that started from it is still running.
void updatePlotPersoButton(MainWindow *mw)
{
    QPushButton *btn = mw->btnAddPlotPerso;
    auto *menu = new QMenu(btn);
    QMenu *mpr[3] = {menu->addMenu(QCoreApplication::translate("plotModel", "Main")),
                     menu->addMenu(QCoreApplication::translate("plotModel", "Secondary")),
                     menu->addMenu(QCoreApplication::translate("plotModel", "Minor"))};
    for (const characterModel::Character *c : mw->mdlCharacter->list()) {
        const QString imp = c->importance();
        // Importance "2" goes under Main, "1" under Secondary, and any other value under Minor.
        QMenu *sub = imp == QLatin1String("2") ? mpr[0] : imp == QLatin1String("1") ? mpr[1] : mpr[2];
        QAction *a = sub->addAction(c->icon(), c->name());
        // The ID is copied into the handler, so the action adds that character even after the list
        // is rebuilt.
        const QString ID = c->ID();
        QObject::connect(a, &QAction::triggered, btn, [mw, ID] { addPlotPerso(mw, ID); });
    }
    // Groups with no character stay visible but cannot be opened.
    for (QMenu *sub : mpr)
        sub->setEnabled(!sub->actions().isEmpty());
    QMenu *old = btn->menu();
    btn->setMenu(menu);
    if (old)
        old->deleteLater();
}

} // namespace plotPanel
