/*
 * Wires the main window's world tree to its world model and gives the tree's button a menu with
 * one action per ready-made data set. Each action stores its set's name as data. setEmptyData
 * reads that name back, asks the model to add the set and re-expands the tree when the model
 * reports success.
 */
#include "ui/world.h"

#include "enums.h"
#include "mainwindow.h"
#include "models/worldModel.h"
#include "ui/viewBinding.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

namespace worldPanel {

void bind(MainWindow *mw)
{
    QTreeView *tree = mw->treeWorld;
    bindViewModel(tree, mw->mdlWorld);
    // Every column from World::ID to World::conflict inclusive is hidden; columns outside that
    // range stay visible.
    for (int col = World::ID; col <= World::conflict; ++col)
        tree->setColumnHidden(col, true);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setDragDropMode(QAbstractItemView::InternalMove);
    tree->setDefaultDropAction(Qt::MoveAction);
    mw->mdlWorld->setSelectionModel(tree->selectionModel());
    tree->expandAll();

    // The new menu is parented to the button, and the replaced one is freed through the event
    // loop, so repeated binds do not pile up menus under the button.
    QMenu *old = mw->btnWorldEmptyData->menu();
    mw->btnWorldEmptyData->setMenu(emptyDataMenu(mw, mw->btnWorldEmptyData));
    if (old)
        old->deleteLater();
}

QMenu *emptyDataMenu(MainWindow *mw, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    for (const worldModel::dataSet &set : worldModel::dataSets()) {
        QAction *a = menu->addAction(set.name);
        // Kept apart from the text, to which some styles add accelerator marks.
        a->setData(set.name);
        QObject::connect(a, &QAction::triggered, menu, [mw, a] { setEmptyData(mw, a); });
    }
    return menu;
}

void setEmptyData(MainWindow *mw, const QAction *action)
{
    if (!action)
        return;
    const QString name = action->data().isValid() ? action->data().toString() : action->text();
    if (mw->mdlWorld->setEmptyData(name))
        mw->treeWorld->expandAll();
}

bool selectEntry(MainWindow *mw, const QString &ID)
{
    const QModelIndex idx = mw->mdlWorld->indexByID(ID);
    // An index of mdlWorld is only used when the tree shows that very model.
    if (!idx.isValid() || mw->treeWorld->model() != mw->mdlWorld)
        return false;
    mw->treeWorld->setCurrentIndex(idx);
    return true;
}

} // namespace worldPanel
