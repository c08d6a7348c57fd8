/*
 * Holds the changes recorded for one action and replays them. add folds a new change into the last
 * one when that change absorbs it, and otherwise appends it. undo walks the list backwards and
 * redo walks it forwards. text picks a label: the given name first, then the single change's own
 * text, then a count-based label when every change has the same kind.
 */
#include "core/models/changeSet.h"

void changeSet::add(std::unique_ptr<modelChange> change)
{
    if (!change)
        return;
    // Keystrokes recorded one after another in the same field stay one change.
    if (!_changes.empty() && _changes.back()->absorb(*change))
        return;
    _changes.push_back(std::move(change));
}

void changeSet::undo()
{
    // Reverse order, so each change is undone against the state that it left behind.
    for (auto it = _changes.rbegin(); it != _changes.rend(); ++it)
        (*it)->undo();
}

void changeSet::redo()
{
    for (auto &change : _changes)
        change->redo();
}

QString changeSet::text() const
{
    if (!_name.isEmpty())
        return _name;
    if (_changes.empty())
        return QString();
    if (_changes.size() == 1)
        return _changes.front()->text();
    // Example: three insert changes give "Insert 3 item(s)", while one insert and one remove give
    // "Edit".
    const modelChange::kind first = _changes.front()->changeKind();
    for (const auto &change : _changes) {
        if (change->changeKind() != first)
            return tr("Edit");
    }
    const int n = int(_changes.size());
    switch (first) {
    case modelChange::kind::insert: return tr("Insert %n item(s)", nullptr, n);
    case modelChange::kind::remove: return tr("Delete %n item(s)", nullptr, n);
    case modelChange::kind::move: return tr("Move");
    case modelChange::kind::value: return tr("Change %n value(s)", nullptr, n);
    case modelChange::kind::table: return tr("Edit");
    }
    return tr("Edit");
}

bool changeSet::absorb(const changeSet &next)
{
    // Named sets never merge, so an action given an explicit name stays its own history entry.
    if (!_name.isEmpty() || !next._name.isEmpty() || _changes.size() != 1 || next._changes.size() != 1)
        return false;
    return _changes.front()->absorb(*next._changes.front());
}
