/*
 * Stores one outline item's values before and after an edit, as values by column plus one further
 * value, and reapplies either side through applyValues. text builds a label from columns(). absorb
 * merges successive keystroke edits of the same single typed field into one change.
 */
#include "core/models/itemValueChange.h"

#include "core/base/enums.h"
#include "core/models/abstractItem.h"

itemValueChange::itemValueChange(abstractItem *item, values before, values after)
    : _item(item)
    , _before(std::move(before))
    , _after(std::move(after))
    , _title(_before.columns.value(Outline::title, item->title()).toString())
{
}

void itemValueChange::undo()
{
    _item->applyValues(_before.columns, _before.more);
}

void itemValueChange::redo()
{
    _item->applyValues(_after.columns, _after.more);
}

static QString fieldName(int column)
{
    switch (column) {
    case Outline::POV: return itemValueChange::tr("POV");
    case Outline::label: return itemValueChange::tr("Label");
    case Outline::status: return itemValueChange::tr("Status");
    case Outline::compile: return itemValueChange::tr("Compile");
    case Outline::summarySentence: return itemValueChange::tr("One line summary");
    case Outline::summaryFull: return itemValueChange::tr("Full summary");
    case Outline::notes: return itemValueChange::tr("Notes");
    case Outline::setGoal:
    case Outline::goal: return itemValueChange::tr("Goal");
    case Outline::customIcon: return itemValueChange::tr("Icon");
    case Outline::type: return itemValueChange::tr("Type");
    case Outline::revisions: return itemValueChange::tr("Revisions");
    default: return itemValueChange::tr("Values");
    }
}

QString itemValueChange::text() const
{
    const QList<int> cols = columns();
    if (cols.contains(Outline::title))
        return tr("Rename “%1”").arg(_title);
    if (cols.contains(Outline::text))
        return tr("Text of “%1”").arg(_title);
    if (cols.isEmpty())
        return tr("Revisions of “%1”").arg(_title);
    return tr("Change %1 of “%2”").arg(fieldName(cols.first()), _title);
}

// Fields typed into, key by key.
static bool typedField(int column)
{
    return column == Outline::title || column == Outline::summarySentence || column == Outline::summaryFull
        || column == Outline::notes || column == Outline::text || column == Outline::setGoal;
}

bool itemValueChange::absorb(const modelChange &next)
{
    const auto *other = dynamic_cast<const itemValueChange *>(&next);
    if (!other || other->_item != _item)
        return false;
    const QList<int> mine = columns();
    // Only single-column edits of a typed field merge, and only with a change to that same column.
    if (mine.size() != 1 || !typedField(mine.first()) || other->columns() != mine)
        return false;
    // Keeps its own before and takes the later after: "A"→"Ab" followed by "Ab"→"Abc" gives
    // "A"→"Abc". The further value's before is borrowed only when this change had none.
    _after.columns = other->_after.columns;
    if (other->_after.more.isValid()) {
        if (!_before.more.isValid())
            _before.more = other->_before.more;
        _after.more = other->_after.more;
    }
    return true;
}
