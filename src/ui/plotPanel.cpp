/*
 * Lays out a plot tree, a list of the current plot's characters with an add button, and a table of
 * its steps, all showing one plot model. Moving the tree's current plot calls changeCurrentPlot,
 * which roots the list and the table at that plot's characters and steps. The add button's menu
 * lists the character model's characters grouped by importance and is rebuilt whenever that model
 * changes; choosing one adds its ID to the current plot. setModels replaces every earlier
 * connection, and the edit methods do nothing until it has given a plot model.
 */
#include "ui/plotPanel.h"

#include "enums.h"
#include "models/Character.h"
#include "models/characterModel.h"
#include "models/plotModel.h"
#include "ui/viewBinding.h"
#include "ui/views/outlineCharacterDelegate.h"
#include "ui/views/plotDelegate.h"
#include "ui/views/plotTreeView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

plotPanel::plotPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("plotPanel"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _plots = new plotTreeView(this);
    _plots->setObjectName(QStringLiteral("lstPlots"));
    _plots->setHeaderHidden(true);
    _persos = new QListView(this);
    _persos->setObjectName(QStringLiteral("lstPlotPerso"));
    _addPerso = new QPushButton(tr("Add character"), this);
    _addPerso->setObjectName(QStringLiteral("btnAddPlotPerso"));
    _steps = new QTableView(this);
    _steps->setObjectName(QStringLiteral("lstSubPlots"));
    _steps->setItemDelegateForColumn(PlotStep::meta, new plotDelegate(_steps));
    // Stretches 20, 30 and 60 share the width among the tree, the character column and the steps.
    layout->addWidget(_plots, 20);
    auto *persoBox = new QVBoxLayout;
    persoBox->addWidget(_persos);
    persoBox->addWidget(_addPerso);
    layout->addLayout(persoBox, 30);
    layout->addWidget(_steps, 60);
}

void plotPanel::setModels(plotModel *plots, characterModel *characters)
{
    // Connections to the previous models are dropped so they no longer drive this panel.
    for (const QMetaObject::Connection &c : qAsConst(_connections))
        disconnect(c);
    _connections.clear();
    _model = plots;
    _characters = characters;

    _plots->setPlotModel(plots);
    bindViewModel(_steps, plots);
    bindViewModel(_persos, plots);
    // The plot's characters are IDs, shown as the characters they name.
    QAbstractItemDelegate *oldDelegate = _persos->itemDelegate();
    _persos->setItemDelegate(new outlineCharacterDelegate(characters, _persos));
    if (oldDelegate && oldDelegate->parent() == _persos)
        oldDelegate->deleteLater();
    // Rows are selected whole; the ID and summary columns are hidden.
    _steps->setSelectionBehavior(QAbstractItemView::SelectRows);
    _steps->setColumnHidden(PlotStep::ID, true);
    _steps->setColumnHidden(PlotStep::summary, true);
    // Follows the tree's current plot; the call below applies the current one at once.
    if (QItemSelectionModel *sel = _plots->selectionModel())
        _connections << connect(sel, &QItemSelectionModel::currentChanged, this, &plotPanel::changeCurrentPlot);
    changeCurrentPlot();

    // Adding or renaming a character, or changing its importance or colour,
    // changes the menu.
    if (characters) {
        _connections << connect(characters, &QAbstractItemModel::dataChanged, this, &plotPanel::updatePlotPersoButton)
                     << connect(characters, &QAbstractItemModel::rowsInserted, this, &plotPanel::updatePlotPersoButton)
                     << connect(characters, &QAbstractItemModel::rowsRemoved, this, &plotPanel::updatePlotPersoButton)
                     << connect(characters, &QAbstractItemModel::modelReset, this, &plotPanel::updatePlotPersoButton);
    }
    updatePlotPersoButton();
}

QModelIndex plotPanel::currentPlotIndex() const
{
    if (!_model)
        return QModelIndex();
    // In a QTreeWidget the plot is found by the ID stored in column 0 under Qt::UserRole;
    // otherwise the tree must show this model, and plotIndex maps its current index.
    if (auto *tree = qobject_cast<QTreeWidget *>(_plots)) {
        const QTreeWidgetItem *item = tree->currentItem();
        if (!item || !item->data(0, Qt::UserRole).isValid())
            return QModelIndex();
        return _model->getIndexFromID(item->data(0, Qt::UserRole).toString());
    }
    if (_plots->model() != _model)
        return QModelIndex();
    return _model->plotIndex(_plots->currentIndex());
}

bool plotPanel::selectPlot(const QString &ID)
{
    // Returns whether the plot was found and made current.
    if (auto *tree = qobject_cast<QTreeWidget *>(_plots)) {
        QTreeWidgetItem *item = treeItemByID(tree, ID);
        if (item)
            tree->setCurrentItem(item);
        return item != nullptr;
    }
    if (!_model)
        return false;
    const QModelIndex idx = _model->getIndexFromID(ID);
    if (!idx.isValid() || _plots->model() != _model)
        return false;
    _plots->setCurrentIndex(idx);
    return true;
}

void plotPanel::changeCurrentPlot()
{
    if (!_model)
        return;
    const QModelIndex plot = currentPlotIndex();
    // Each view is rooted only while it shows this model, and with no plot current both are
    // disabled.
    if (_steps->model() == _model) {
        _steps->clearSelection();
        _steps->setRootIndex(_model->stepsIndex(plot));
        _steps->setEnabled(plot.isValid());
    }
    if (_persos->model() == _model) {
        _persos->clearSelection();
        _persos->setRootIndex(_model->charactersIndex(plot));
        _persos->setEnabled(plot.isValid());
    }
}

void plotPanel::addSubPlot()
{
    if (!_model)
        return;
    const QModelIndex plot = currentPlotIndex();
    const QModelIndex steps = _model->stepsIndex(plot);
    if (!steps.isValid())
        return;
    // The new step goes after the last selected step of this plot; with none selected, -1 is
    // passed.
    int after = -1;
    if (QItemSelectionModel *sel = _steps->selectionModel()) {
        const QModelIndexList selected = sel->selectedIndexes();
        if (!selected.isEmpty() && selected.last().parent() == steps)
            after = selected.last().row();
    }
    const QModelIndex step = _model->addSubPlot(plot, after);
    // The table may show another plot's steps when the list was changed
    // without the panel following; show this plot's then.
    if (_steps->model() == _model && step.isValid()) {
        if (_steps->rootIndex() != steps)
            _steps->setRootIndex(steps);
        _steps->setCurrentIndex(step);
    }
}

void plotPanel::removeSubPlot()
{
    const QModelIndex steps = _steps->rootIndex();
    QItemSelectionModel *sel = _steps->selectionModel();
    if (!_model || !steps.isValid() || !sel)
        return;
    QList<int> rows;
    // selectedIndexes gives one index per selected cell, and only those under the steps shown are
    // passed on.
    for (const QModelIndex &idx : sel->selectedIndexes()) {
        if (idx.parent() == steps)
            rows << idx.row();
    }
    _model->removeSubPlots(steps, rows);
}

void plotPanel::addPlotPerso(const QString &ID)
{
    // Without a model currentPlotIndex is invalid, so the return also keeps _model from being used
    // null.
    const QModelIndex plot = currentPlotIndex();
    if (!plot.isValid())
        return;
    _model->addPlotPerso(plot, ID);
    // The characters cell may have been created just now.
    if (_persos->model() == _model)
        _persos->setRootIndex(_model->charactersIndex(plot));
}

void plotPanel::removePlotPerso()
{
    // Removes the character at the list's current index.
    if (!_model || _persos->model() != _model)
        return;
    _model->removePlotPerso(_persos->currentIndex());
}

void plotPanel::updatePlotPersoButton()
{
    auto *menu = new QMenu(_addPerso);
    // Three submenus: importance "2" goes to Main, "1" to Secondary and anything else to Minor.
    QMenu *mpr[3] = {menu->addMenu(QCoreApplication::translate("plotModel", "Main")),
                     menu->addMenu(QCoreApplication::translate("plotModel", "Secondary")),
                     menu->addMenu(QCoreApplication::translate("plotModel", "Minor"))};
    if (_characters) {
        for (const characterModel::Character *c : _characters->list()) {
            const QString imp = c->importance();
            QMenu *sub = imp == QLatin1String("2") ? mpr[0] : imp == QLatin1String("1") ? mpr[1] : mpr[2];
            QAction *a = sub->addAction(c->icon(), c->name());
            const QString ID = c->ID();
            // The ID is captured by value, so each action adds its own character.
            connect(a, &QAction::triggered, this, [this, ID] { addPlotPerso(ID); });
        }
    }
    // Empty groups are disabled.
    for (QMenu *sub : mpr)
        sub->setEnabled(!sub->actions().isEmpty());
    // A new menu is built on each call, and the old one is deleted later rather than at once.
    QMenu *old = _addPerso->menu();
    _addPerso->setMenu(menu);
    if (old)
        old->deleteLater();
}
