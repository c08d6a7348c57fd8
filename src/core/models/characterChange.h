#pragma once
// A change of the characters: one added or removed (a removed character is
// kept here, whole, until undo puts it back), or the fields, free infos and
// colour of one character before and after.

#include "core/models/Character.h"
#include "core/models/modelChange.h"

#include <QColor>
#include <QCoreApplication>
#include <QList>
#include <QMap>

#include <memory>

class characterChange : public modelChange
{
    Q_DECLARE_TR_FUNCTIONS(characterChange)
public:
    using Character = characterModel::Character;
    struct state {
        QMap<int, QString> fields;
        QList<CharacterInfo> infos;
        QColor color;
    };
    static state stateOf(const Character *c);

    // Added at `row` (still in the model).
    characterChange(characterModel *model, int row, Character *added);
    // Removed from `row`: the change keeps it.
    characterChange(characterModel *model, int row, std::unique_ptr<Character> removed);
    characterChange(characterModel *model, Character *c, state before, state after);
    ~characterChange() override;

    void undo() override;
    void redo() override;
    kind changeKind() const override;
    QString text() const override;
    bool absorb(const modelChange &next) override;

private:
    enum class type { added, removed, values };
    void put();
    void take();

    characterModel *_model;
    type _type;
    int _row = -1;
    Character *_character;
    // The character while it is out of the model.
    std::unique_ptr<Character> _kept;
    state _before;
    state _after;
    QString _name;
};
