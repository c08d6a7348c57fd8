#include "models/projectLookups.h"

#include "models/projectModels.h"

#include <QStandardItemModel>

QString characterName(const projectModels *models, const QString &ID, bool *found)
{
    // PENDING: the character list (characterModel) is not in this tree yet.
    // Once it is: look the character up with
    // models->mdlCharacter->getCharacterByID(ID) and return its name().
    // Until then no character is ever found.
    Q_UNUSED(models)
    Q_UNUSED(ID)
    if (found)
        *found = false;
    return QString();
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
