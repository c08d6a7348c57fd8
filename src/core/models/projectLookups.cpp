/*
 * Resolves a POV ID, label row or status row to its text in a projectModels set. Returns an empty
 * string whenever the set, the model or the row is missing.
 */
#include "core/models/projectLookups.h"

#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/projectModels.h"

#include <QStandardItemModel>

QString characterName(const projectModels *models, const QString &ID, bool *found)
{
    // A null set, a set without a character model, or an empty ID all count as not found, without
    // asking the model.
    const characterModel::Character *character =
        models && models->mdlCharacter && !ID.isEmpty() ? models->mdlCharacter->getCharacterByID(ID) : nullptr;
    if (found)
        *found = character != nullptr;
    return character ? character->name() : QString();
}

static QString rowText(const QStandardItemModel *list, int row)
{
    if (!list || row < 0 || row >= list->rowCount())
        return QString();
    const QStandardItem *item = list->item(row, 0);
    return item ? item->text() : QString();
}

QString labelText(const projectModels *models, int row)
{
    return models ? rowText(models->mdlLabels, row) : QString();
}

QString statusText(const projectModels *models, int row)
{
    return models ? rowText(models->mdlStatus, row) : QString();
}
