/*
 * Records one change of the character list so that it can be replayed: an added character, a
 * removed one, or a before/after snapshot of one character's fields, infos and colour. undo and
 * redo dispatch on the type. put and take move the same character object between the model and
 * _kept, so ownership passes back and forth and the character is never rebuilt. absorb merges
 * successive value edits of the same fields into one change.
 */
#include "core/models/characterChange.h"

characterChange::state characterChange::stateOf(const Character *c)
{
    return {c->fields(), c->infos, c->color()};
}

characterChange::characterChange(characterModel *model, int row, Character *added)
    : _model(model), _type(type::added), _row(row), _character(added), _name(added->name())
{
}

characterChange::characterChange(characterModel *model, int row, std::unique_ptr<Character> removed)
    : _model(model), _type(type::removed), _row(row), _character(removed.get()), _kept(std::move(removed)),
      _name(_character->name())
{
}

characterChange::characterChange(characterModel *model, Character *c, state before, state after)
    : _model(model), _type(type::values), _character(c), _before(std::move(before)), _after(std::move(after)),
      _name(c->name())
{
}

characterChange::~characterChange() = default;

void characterChange::put()
{
    // Gives ownership back to the model, which leaves _kept null until the next take.
    _model->putCharacter(_row, std::move(_kept));
}

void characterChange::take()
{
    // takeCharacter returns null for a row out of range, and _kept is then null.
    _kept = _model->takeCharacter(_row);
}

void characterChange::undo()
{
    switch (_type) {
    case type::added: take(); break;
    case type::removed: put(); break;
    case type::values: _model->setCharacterState(_character, _before.fields, _before.infos, _before.color); break;
    }
}

void characterChange::redo()
{
    switch (_type) {
    case type::added: put(); break;
    case type::removed: take(); break;
    case type::values: _model->setCharacterState(_character, _after.fields, _after.infos, _after.color); break;
    }
}

modelChange::kind characterChange::changeKind() const
{
    switch (_type) {
    case type::added: return kind::insert;
    case type::removed: return kind::remove;
    case type::values: break;
    }
    return kind::value;
}

QString characterChange::text() const
{
    switch (_type) {
    case type::added: return tr("Add character “%1”").arg(_name);
    case type::removed: return tr("Remove character “%1”").arg(_name);
    case type::values: break;
    }
    return tr("Edit character “%1”").arg(_name);
}

bool characterChange::absorb(const modelChange &next)
{
    const auto *other = dynamic_cast<const characterChange *>(&next);
    if (!other || _type != type::values || other->_type != type::values || other->_character != _character)
        return false;
    // Keystrokes in one field only: the same fields changed, the infos' count kept.
    QList<int> mine;
    QList<int> theirs;
    // Lists the columns whose text differs; keys come from the after map, and a missing key reads
    // as an empty string.
    for (int col : _after.fields.keys()) {
        if (_before.fields.value(col) != _after.fields.value(col))
            mine << col;
    }
    for (int col : other->_after.fields.keys()) {
        if (other->_before.fields.value(col) != other->_after.fields.value(col))
            theirs << col;
    }
    if (mine != theirs || _before.infos.size() != _after.infos.size()
        || other->_before.infos.size() != other->_after.infos.size())
        return false;
    // Keeps its own _before and takes the later _after: "A"→"Ab" followed by "Ab"→"Abc" becomes
    // "A"→"Abc".
    _after = other->_after;
    return true;
}
