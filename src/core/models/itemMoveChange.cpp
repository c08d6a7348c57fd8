/*
 * Undoes or redoes a move by handing the model the whole list of item places, before or after, in
 * one placeItems call. text names the item when one moved and gives a count otherwise.
 */
#include "core/models/itemMoveChange.h"

#include "core/models/abstractItem.h"

itemMoveChange::itemMoveChange(abstractModel *model, const QList<abstractModel::itemPlace> &before,
                               const QList<abstractModel::itemPlace> &after)
    : _model(model)
    , _before(before)
    , _after(after)
{
}

void itemMoveChange::undo()
{
    _model->placeItems(_before);
}

void itemMoveChange::redo()
{
    _model->placeItems(_after);
}

QString itemMoveChange::text() const
{
    if (_before.size() == 1)
        return tr("Move “%1”").arg(_before.first().item->title());
    return tr("Move %n item(s)", nullptr, _before.size());
}
