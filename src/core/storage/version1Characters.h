#pragma once
// Character files of project format version 1: ‘characters/{ID}-{slug}.txt’,
// a metadata header of the fixed fields, the colour and the free infos.

#include "core/base/enums.h"
#include "core/models/characterModel.h"

#include <QList>
#include <QPair>
#include <QString>

// The keys of the fixed fields, in the order they are written.
const QList<QPair<QString, Character::Column>> &characterMap();

// ‘characters/{ID}-{slug of the name}.txt’; an ID that is not a decimal
// integer is made safe for a file name first.
QString characterPath(const characterModel::Character *character);
QString characterToText(const characterModel::Character *character);

// Applies the pairs of a character file to a character: the keys of
// characterMap set fields, the first "Color" the colour, every other pair
// becomes an info.
void applyCharacterFile(characterModel::Character *character, const QString &text);
