#pragma once
// One free-form detail of a character: a description and its value.

#include "core/models/characterModel.h"

#include <QString>

class CharacterInfo
{
public:
    explicit CharacterInfo(characterModel::Character *character, const QString &description = QString(),
                           const QString &value = QString())
        : character(character), description(description), value(value)
    {
    }

    characterModel::Character *character;
    QString description;
    QString value;
};
