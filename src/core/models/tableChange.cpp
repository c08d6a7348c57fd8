/*
 * Undoes and redoes one step of a watched model by handing one of its two snapshots back to the
 * watch. Steps of the same watch that follow each other merge into one.
 */
#include "core/models/tableChange.h"

#include "core/models/tableWatch.h"

tableChange::tableChange(tableWatch *watch, std::shared_ptr<const tableSnapshot> before,
                         std::shared_ptr<const tableSnapshot> after)
    : _watch(watch)
    , _before(std::move(before))
    , _after(std::move(after))
{
}

void tableChange::undo()
{
    if (_watch)
        _watch->restore(_before);
}

void tableChange::redo()
{
    if (_watch)
        _watch->restore(_after);
}

QString tableChange::text() const
{
    return tr("Edit %1").arg(_watch ? _watch->name() : QString());
}

bool tableChange::absorb(const modelChange &next)
{
    const auto *other = dynamic_cast<const tableChange *>(&next);
    if (!other || other->_watch != _watch)
        return false;
    // Only the later end is taken, so the merged step still starts from this change's before, and
    // one undo goes back past both edits.
    _after = other->_after;
    return true;
}
