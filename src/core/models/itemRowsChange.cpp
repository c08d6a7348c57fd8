/*
 * Replays an insertion or removal of outline items under one parent. Undoing an insertion and
 * redoing a removal both take the rows out; the other two cases put the same item objects back at
 * the stored row. Both paths go through the parent's model and do nothing when the parent has
 * none.
 */
#include "core/models/itemRowsChange.h"

#include "core/models/abstractItem.h"
#include "core/models/abstractModel.h"

itemRowsChange::itemRowsChange(bool inserted, abstractItem *parent, int row, const QList<abstractItem *> &items)
    : _inserted(inserted)
    , _parent(parent)
    , _row(row)
    , _items(items)
{
}

void itemRowsChange::put()
{
    abstractModel *model = _parent->model();
    if (model)
        model->insertItems(_items, _row, model->indexFromItem(_parent));
}

void itemRowsChange::take()
{
    abstractModel *model = _parent->model();
    // Removes as many rows as the change holds items, starting at the stored row.
    if (model)
        model->removeRows(_row, _items.size(), model->indexFromItem(_parent));
}

void itemRowsChange::undo()
{
    if (_inserted)
        take();
    else
        put();
}

void itemRowsChange::redo()
{
    if (_inserted)
        put();
    else
        take();
}

QString itemRowsChange::text() const
{
    if (_items.size() == 1) {
        const QString title = _items.first()->title();
        return _inserted ? tr("Insert “%1”").arg(title) : tr("Delete “%1”").arg(title);
    }
    return _inserted ? tr("Insert %n item(s)", nullptr, _items.size())
                     : tr("Delete %n item(s)", nullptr, _items.size());
}
