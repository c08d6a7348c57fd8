#pragma once
// Pointing a view at the model of a newly opened project.

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QTreeWidget>

// Sets the model of a view and frees the selection model the view made for
// the previous one (the view does not). Trees that copy their model keep
// their own items and are left alone. True if the view shows the model.
inline bool bindViewModel(QAbstractItemView *view, QAbstractItemModel *model)
{
    if (!view || qobject_cast<QTreeWidget *>(view))
        return false;
    if (view->model() != model) {
        QItemSelectionModel *old = view->selectionModel();
        view->setModel(model);
        if (old && old != view->selectionModel())
            old->deleteLater();
    }
    return true;
}

// The item of a tree that copies its model, found by the ID carried in its
// user role, at any level.
inline QTreeWidgetItem *treeItemByID(QTreeWidget *tree, const QString &ID)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).isValid() && (*it)->data(0, Qt::UserRole).toString() == ID)
            return *it;
    }
    return nullptr;
}
