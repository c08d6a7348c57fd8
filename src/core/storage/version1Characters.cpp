/*
 * Writes a character as a metadata header, reads one back and names its file. characterToText and
 * applyCharacterFile share characterMap: its order is the order of the written fields, and its
 * keys decide which entries become fields again. The first "Color" entry becomes the colour and
 * every other entry a free info.
 */
#include "core/storage/version1Characters.h"

#include "core/storage/version1Format.h"
#include "core/models/Character.h"
#include "core/models/CharacterInfo.h"

#include <QColor>

const QList<QPair<QString, Character::Column>> &characterMap()
{
    static const QList<QPair<QString, Character::Column>> map{
        {QStringLiteral("Name"), Character::name},
        {QStringLiteral("ID"), Character::ID},
        {QStringLiteral("Importance"), Character::importance},
        {QStringLiteral("Motivation"), Character::motivation},
        {QStringLiteral("Goal"), Character::goal},
        {QStringLiteral("Conflict"), Character::conflict},
        {QStringLiteral("Epiphany"), Character::epiphany},
        {QStringLiteral("Phrase Summary"), Character::summarySentence},
        {QStringLiteral("Paragraph Summary"), Character::summaryPara},
        {QStringLiteral("Full Summary"), Character::summaryFull},
        {QStringLiteral("Notes"), Character::notes}};
    return map;
}

QString characterPath(const characterModel::Character *character)
{
    // For ID "12" and name "Anna Lee" the stem is "12-Anna_Lee", giving
    // "characters/12-Anna_Lee.txt"; limitedFileName cuts the stem so that the name with ".txt"
    // stays within maxFileNameLength bytes.
    const QString stem = safeFileID(character->ID()) + QLatin1Char('-') + slugify(character->name());
    return QStringLiteral("characters/") + limitedFileName(stem, QStringLiteral(".txt"));
}

QString characterToText(const characterModel::Character *character)
{
    QString text;
    for (const auto &entry : characterMap()) {
        const QString value = character->data(entry.second).trimmed();
        // Empty fields are not written, so on loading the character keeps what it had for them.
        if (!value.isEmpty())
            text += formatMetaData(entry.first, value, 20);
    }
    text += formatMetaData(QStringLiteral("Color"), character->color().name(), 20);
    // An info with an empty description is written as "None", which parseMMDFile turns back into
    // an empty key.
    for (const CharacterInfo &info : character->infos)
        text += formatMetaData(info.description, info.value, 20);
    return text;
}

void applyCharacterFile(characterModel::Character *character, const QString &text)
{
    const mmdFile file = parseMMDFile(text);
    // Only the first "Color" sets the colour, so an info named "Color", written after it, comes
    // back as an info.
    bool colorSeen = false;
    for (const metaPair &pair : file.entries) {
        bool field = false;
        for (const auto &entry : characterMap()) {
            if (entry.first == pair.first) {
                character->setData(entry.second, pair.second);
                field = true;
                break;
            }
        }
        if (field)
            continue;
        if (pair.first == QLatin1String("Color") && !colorSeen) {
            colorSeen = true;
            // A string that QColor cannot read leaves the colour unchanged.
            const QColor color(pair.second.trimmed());
            if (color.isValid())
                character->setColor(color);
            continue;
        }
        character->infos.append(CharacterInfo(character, pair.first, pair.second));
    }
}
