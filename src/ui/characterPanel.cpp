/*
 * Builds the Characters page as a 25:75 split between a character tree and a details table that
 * show the same characterModel. The table's root index is moved to the current character, so it
 * lists only that character's details. A connection to the list's selection model is remade on
 * each setModel and keeps the table following the current item. The methods that depend on the
 * selection return early, or return empty or false, while no model is set.
 */
#include "ui/characterPanel.h"

#include "models/Character.h"
#include "models/characterModel.h"
#include "ui/viewBinding.h"
#include "ui/views/characterTreeView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>

characterPanel::characterPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("characterPanel"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _list = new characterTreeView(this);
    _list->setObjectName(QStringLiteral("lstCharacters"));
    _infos = new QTableView(this);
    _infos->setObjectName(QStringLiteral("tblPersoInfos"));
    layout->addWidget(_list, 25);
    layout->addWidget(_infos, 75);
}

void characterPanel::setModel(characterModel *model)
{
    _model = model;
    // The list receives the model through its own setter, while the table is bound directly, which
    // also frees the selection model it used for the previous model.
    _list->setCharactersModel(model);
    bindViewModel(_infos, model);
    _infos->setRootIndex(QModelIndex());
    // Dropping the previous connection first keeps repeated setModel calls from stacking slots on
    // the list's selection model.
    disconnect(_currentConnection);
    if (QItemSelectionModel *sel = _list->selectionModel())
        _currentConnection = connect(sel, &QItemSelectionModel::currentChanged, this,
                                     &characterPanel::changeCurrentCharacter);
    // Refreshes the table at once for whatever is current under the new model.
    changeCurrentCharacter();
}

characterModel *characterPanel::model() const
{
    return _model;
}

QString characterPanel::currentCharacterID() const
{
    // A QTreeWidget list keeps its own items, so the ID comes from the current item's user role
    // instead of from the model.
    if (auto *tree = qobject_cast<QTreeWidget *>(_list)) {
        const QTreeWidgetItem *item = tree->currentItem();
        return item ? item->data(0, Qt::UserRole).toString() : QString();
    }
    // _model is a QPointer, so it reads null once the model is destroyed.
    if (!_model || _list->model() != _model)
        return QString();
    const characterModel::Character *c = _model->characterFromIndex(_list->currentIndex());
    return c ? c->ID() : QString();
}

bool characterPanel::selectCharacter(const QString &ID)
{
    if (auto *tree = qobject_cast<QTreeWidget *>(_list)) {
        QTreeWidgetItem *item = treeItemByID(tree, ID);
        if (item)
            tree->setCurrentItem(item);
        return item != nullptr;
    }
    if (!_model)
        return false;
    // An unknown ID gives an invalid index and so false, as does a list that shows another model.
    const QModelIndex idx = _model->indexFromItem(_model->getCharacterByID(ID));
    if (!idx.isValid() || _list->model() != _model)
        return false;
    _list->setCurrentIndex(idx);
    return true;
}

void characterPanel::changeCurrentCharacter()
{
    if (!_model || _infos->model() != _model)
        return;
    const characterModel::Character *c = _model->getCharacterByID(currentCharacterID());
    _infos->clearSelection();
    // Without a character the table must not fall back to the character rows.
    _infos->setEnabled(c != nullptr);
    // Column 0 of the character's index becomes the root, so the table's rows are that character's
    // details; with no character the root is cleared and the table is disabled.
    _infos->setRootIndex(c ? _model->indexFromItem(c, 0) : QModelIndex());
    // The layout is applied only when there are details to show.
    if (c && !c->infos.isEmpty())
        updatePersoInfoView();
}

void characterPanel::addCharacterInfo(const QString &ID)
{
    if (!_model)
        return;
    _model->addCharacterInfo(ID);
    // The layout is applied again because changeCurrentCharacter skips it while a character has no
    // details, so the first detail added would otherwise be shown unlaid.
    updatePersoInfoView();
}

void characterPanel::removeCharacterInfo(const QString &ID)
{
    QItemSelectionModel *sel = _infos->selectionModel();
    const characterModel::Character *c = _model ? _model->getCharacterByID(ID) : nullptr;
    if (!sel || !c)
        return;
    const QModelIndex parent = _model->indexFromItem(c, 0);
    QList<int> rows;
    // Only selected cells under this character's index count; a row with two selected cells
    // appears twice in rows.
    for (const QModelIndex &idx : sel->selectedIndexes()) {
        if (idx.parent() == parent)
            rows << idx.row();
    }
    _model->removeCharacterInfo(ID, rows);
}

void characterPanel::updatePersoInfoView()
{
    // Does nothing unless the table shows this model and is rooted at a character.
    if (!_model || _infos->model() != _model || !_infos->rootIndex().isValid())
        return;
    // Column 0 fits its contents and column 1 takes the remaining width.
    _infos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    _infos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    _infos->verticalHeader()->hide();
}
