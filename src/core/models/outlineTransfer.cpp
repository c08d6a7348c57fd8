/*
 * Writes a JSON object for copied outline items that maps their POV IDs and their label and status
 * row numbers to the names behind them, together with the copy's origin. On arrival, rewrites
 * those references against the target project's names. describe() and adapt() both visit each item
 * and its descendants through walk(). adapt() looks names up in hashes built once, and mapRow()
 * rewrites one label or status reference and returns whether it survived.
 */
#include "core/models/outlineTransfer.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/projectLookups.h"
#include "core/models/projectModels.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardItemModel>

#include <functional>

namespace {

const QLatin1String originKey("origin");
const QLatin1String povKey("povs");
const QLatin1String labelKey("labels");
const QLatin1String statusKey("statuses");

// A label or status row stored by an item; 0 ("none") and nothing are no reference.
bool refersToRow(const QString &stored)
{
    return !stored.isEmpty() && toInt(stored) > 0;
}

void walk(abstractItem *item, const std::function<void(abstractItem *)> &visit)
{
    visit(item);
    for (abstractItem *child : item->children())
        walk(child, visit);
}

// The first row of a list (after "none") showing each text.
QHash<QString, int> rowsByText(const QStandardItemModel *list)
{
    QHash<QString, int> rows;
    // Walks from the last row up to row 1, so an earlier row with the same text overwrites a later
    // one: if rows 1 and 3 are both "Draft", "Draft" maps to 1. Row 0 is never a target, and a
    // null list gives an empty hash.
    for (int row = list ? list->rowCount() - 1 : -1; row >= 1; --row) {
        if (const QStandardItem *item = list->item(row, 0))
            rows.insert(item->text(), row);
    }
    return rows;
}

// Gives a row reference its row in the target list, by the name it had; false when cleared.
bool mapRow(abstractItem *item, int column, const QJsonObject &names, const QHash<QString, int> &rows)
{
    const QString stored = item->data(column).toString();
    if (!refersToRow(stored))
        return true;
    const QString name = names.value(stored).toString();
    // A reference with no name in the description, or an empty one, becomes 0 without counting as
    // cleared. A name with no row in the target becomes 0 and counts.
    const int row = name.isEmpty() ? 0 : rows.value(name, 0);
    item->setData(column, QString::number(row));
    return row > 0 || name.isEmpty();
}

} // namespace

QString outlineTransfer::mimeType()
{
    return QStringLiteral("application/x-narrix-references");
}

QByteArray outlineTransfer::describe(const QList<const abstractItem *> &items, const projectModels *models,
                                     const QString &origin)
{
    QJsonObject povs;
    QJsonObject labels;
    QJsonObject statuses;
    for (const abstractItem *top : items) {
        walk(const_cast<abstractItem *>(top), [&](abstractItem *item) {
            const QString pov = item->data(Outline::POV).toString();
            if (!pov.isEmpty())
                povs.insert(pov, characterName(models, pov));
            const QString label = item->data(Outline::label).toString();
            if (refersToRow(label))
                labels.insert(label, labelText(models, toInt(label)));
            const QString status = item->data(Outline::status).toString();
            if (refersToRow(status))
                statuses.insert(status, statusText(models, toInt(status)));
        });
    }
    QJsonObject description;
    description.insert(originKey, origin);
    description.insert(povKey, povs);
    description.insert(labelKey, labels);
    description.insert(statusKey, statuses);
    return QJsonDocument(description).toJson(QJsonDocument::Compact);
}

outlineTransfer::report outlineTransfer::adapt(const QList<abstractItem *> &items, const QByteArray &description,
                                               const projectModels *target, const QString &targetOrigin)
{
    report cleared;
    const QJsonObject names = QJsonDocument::fromJson(description).object();
    // An unparsable or empty description, or a copy from the target's own origin, leaves the items
    // as they are and reports nothing cleared.
    if (names.isEmpty() || names.value(originKey).toString() == targetOrigin)
        return cleared;
    const QJsonObject povs = names.value(povKey).toObject();
    const QJsonObject labels = names.value(labelKey).toObject();
    const QJsonObject statuses = names.value(statusKey).toObject();

    QHash<QString, QString> characters;
    if (target && target->mdlCharacter) {
        const QList<characterModel::Character *> list = target->mdlCharacter->list();
        // Filled from the end, so when two characters share a name, the earlier one in the list
        // wins.
        for (auto it = list.crbegin(); it != list.crend(); ++it)
            characters.insert((*it)->name(), (*it)->ID());
    }
    // With no target, these hashes and the character hash stay empty, and every named reference is
    // cleared.
    const QHash<QString, int> labelRows = rowsByText(target ? target->mdlLabels : nullptr);
    const QHash<QString, int> statusRows = rowsByText(target ? target->mdlStatus : nullptr);

    for (abstractItem *top : items) {
        walk(top, [&](abstractItem *item) {
            const QString pov = item->data(Outline::POV).toString();
            if (!pov.isEmpty()) {
                const QString name = povs.value(pov).toString();
                const QString ID = name.isEmpty() ? QString() : characters.value(name);
                item->setData(Outline::POV, ID);
                // Unlike labels and statuses, a POV with no name in the description is also
                // cleared and counted.
                cleared.povs += ID.isEmpty() ? 1 : 0;
            }
            cleared.labels += mapRow(item, Outline::label, labels, labelRows) ? 0 : 1;
            cleared.statuses += mapRow(item, Outline::status, statuses, statusRows) ? 0 : 1;
        });
    }
    return cleared;
}
