/*
 * A widget that holds its own world tree and fill button; setModel later binds a world model to
 * them, configures the tree and rebuilds the button's menu of ready-made data sets. The model is
 * held in a QPointer, so setEmptyData and selectEntry do nothing, or return false, while no model
 * is set or after it is destroyed.
 */
#include "ui/worldPanel.h"

#include "enums.h"
#include "models/worldModel.h"
#include "ui/viewBinding.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

worldPanel::worldPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("worldPanel"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _tree = new QTreeView(this);
    _tree->setObjectName(QStringLiteral("treeWorld"));
    _fill = new QPushButton(tr("Populates with empty data"), this);
    _fill->setObjectName(QStringLiteral("btnWorldEmptyData"));
    // Stretch 25 against 0 gives the tree all the spare width, while the button keeps its own size
    // at the top.
    layout->addWidget(_tree, 25);
    layout->addWidget(_fill, 0, Qt::AlignTop);
}

void worldPanel::setModel(worldModel *model)
{
    _model = model;
    bindViewModel(_tree, model);
    for (int col = World::ID; col <= World::conflict; ++col)
        _tree->setColumnHidden(col, true);
    _tree->setHeaderHidden(true);
    _tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    _tree->setDragDropMode(QAbstractItemView::InternalMove);
    _tree->setDefaultDropAction(Qt::MoveAction);
    // A null model is accepted: the view is still bound to it and the menu is still rebuilt.
    if (model)
        model->setSelectionModel(_tree->selectionModel());
    _tree->expandAll();

    // Each call replaces the button's menu; the old one is deleted via the event loop so menus do
    // not accumulate as children of the button.
    QMenu *old = _fill->menu();
    _fill->setMenu(emptyDataMenu(_fill));
    if (old)
        old->deleteLater();
}

QMenu *worldPanel::emptyDataMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    for (const worldModel::dataSet &set : worldModel::dataSets()) {
        QAction *a = menu->addAction(set.name);
        // Kept apart from the text, to which some styles add accelerator marks.
        a->setData(set.name);
        // The panel is the connection's context, so the actions stop calling back once the panel
        // is deleted.
        connect(a, &QAction::triggered, this, [this, a] { setEmptyData(a); });
    }
    return menu;
}

void worldPanel::setEmptyData(const QAction *action)
{
    if (!action || !_model)
        return;
    // Actions made without data fall back to their visible text.
    const QString name = action->data().isValid() ? action->data().toString() : action->text();
    if (_model->setEmptyData(name))
        _tree->expandAll();
}

bool worldPanel::selectEntry(const QString &ID)
{
    if (!_model)
        return false;
    const QModelIndex idx = _model->indexByID(ID);
    if (!idx.isValid() || _tree->model() != _model)
        return false;
    _tree->setCurrentIndex(idx);
    return true;
}
