/*
 * Fills the tree's importance groups with the model's characters that pass the filter. Each item
 * holds its character's ID under Qt::UserRole and shows a swatch of its colour. Top-level rows
 * being added or removed, or a model reset, rebuild the items. A change of importance also
 * rebuilds, while a change of name only renames and recolours in place. Actions on the current
 * character reach the model through that ID.
 */
#include "ui/views/characterTreeView.h"

#include "core/base/enums.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"

#include <QColorDialog>

namespace {

QIcon swatch(const QColor &color)
{
    // A 32 by 32 square of the colour, shown at the tree's 24-pixel icon size.
    QPixmap px(32, 32);
    px.fill(color);
    return QIcon(px);
}

} // namespace

characterTreeView::characterTreeView(QWidget *parent)
    : importanceTreeWidget(parent)
{
    setHeaderHidden(true);
    setIconSize(QSize(24, 24));
}

void characterTreeView::setCharactersModel(characterModel *model)
{
    // Connections to a previous model are dropped first, so its signals stop reaching this view.
    for (const QMetaObject::Connection &c : qAsConst(_connections))
        disconnect(c);
    _connections.clear();
    _model = model;
    if (model) {
        _connections << connect(model, &QAbstractItemModel::dataChanged, this, &characterTreeView::modelDataChanged)
                     << connect(model, &QAbstractItemModel::rowsInserted, this,
                                [this](const QModelIndex &parent) {
                                    // Rows below a character are its infos, which the tree does
                                    // not list, so only top-level changes rebuild.
                                    if (!parent.isValid())
                                        updateItems();
                                })
                     << connect(model, &QAbstractItemModel::rowsRemoved, this,
                                [this](const QModelIndex &parent) {
                                    if (!parent.isValid())
                                        updateItems();
                                })
                     << connect(model, &QAbstractItemModel::modelReset, this, &characterTreeView::updateItems);
    }
    // The tree is emptied, then updateItems fills it again for the new model.
    clear();
    updateItems();
}

void characterTreeView::modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // The infos of a character live below it and are not listed here.
    if (topLeft.parent().isValid())
        return;
    // Importance is tested first because it moves characters between groups. A range covering both
    // the name and importance columns therefore rebuilds instead of renaming.
    if (topLeft.column() <= Character::importance && bottomRight.column() >= Character::importance)
        updateItems();
    else if (topLeft.column() <= Character::name && bottomRight.column() >= Character::name)
        updateNames();
}

void characterTreeView::fillCategory(QTreeWidgetItem *category, int group)
{
    // A group with no characters gives an empty list, leaving its category empty.
    for (const characterModel::Character *c : _model->getCharactersByImportance().value(group)) {
        if (!matchesFilter(c->name()))
            continue;
        auto *item = new QTreeWidgetItem(category, {c->name()});
        // The other methods read this ID to find the character again.
        item->setData(0, Qt::UserRole, c->ID());
        item->setIcon(0, swatch(c->color()));
    }
}

void characterTreeView::updateNames()
{
    if (!_model)
        return;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        // Category items have no ID and are skipped, as are IDs the model no longer knows.
        const QVariant ID = (*it)->data(0, Qt::UserRole);
        const characterModel::Character *c = ID.isValid() ? _model->getCharacterByID(ID.toString()) : nullptr;
        if (c) {
            (*it)->setText(0, c->name());
            (*it)->setIcon(0, swatch(c->color()));
        }
    }
}

QString characterTreeView::currentCharacterID() const
{
    const QTreeWidgetItem *item = currentItem();
    // A null string, not only an empty one, when there is no current item or it is a category;
    // callers test this with isNull.
    return item && item->data(0, Qt::UserRole).isValid() ? item->data(0, Qt::UserRole).toString() : QString();
}

characterModel::Character *characterTreeView::currentCharacter() const
{
    const QString ID = currentCharacterID();
    return _model && !ID.isNull() ? _model->getCharacterByID(ID) : nullptr;
}

void characterTreeView::removeCharacter()
{
    const QString ID = currentCharacterID();
    if (_model && !ID.isNull())
        _model->removeCharacter(ID);
}

void characterTreeView::choseCharacterColor()
{
    characterModel::Character *c = currentCharacter();
    if (!c)
        return;
    // A cancelled dialog returns an invalid colour and changes nothing.
    const QColor color = QColorDialog::getColor(c->color(), window());
    if (!color.isValid())
        return;
    // The model tells every view, this list included.
    c->setColor(color);
}

void characterTreeView::addCharacterInfo()
{
    const QString ID = currentCharacterID();
    if (_model && !ID.isNull())
        _model->addCharacterInfo(ID);
}

void characterTreeView::removeCharacterInfo(const QList<int> &rows)
{
    // The rows go to the model unchanged, together with the current character's ID.
    const QString ID = currentCharacterID();
    if (_model && !ID.isNull())
        _model->removeCharacterInfo(ID, rows);
}
