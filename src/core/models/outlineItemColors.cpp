/*
 * Picks the colours views use to mark one outline item: the POV character's icon colour, the
 * label's icon colour, a colour for the goal progress and a dimmed colour when the item is
 * excluded from compiling. Every key starts with a default, so callers always get the same four
 * keys, even for a null item or when no project is open.
 */
#include "core/base/functions.h"

#include "core/base/enums.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/projectModels.h"
#include "core/base/styleColors.h"

#include <QStandardItemModel>

QMap<QString, QColor> outlineItemColors(const outlineItem *item)
{
    const QColor transparent(Qt::transparent);
    QMap<QString, QColor> colors{{QStringLiteral("POV"), transparent},
                                 {QStringLiteral("Label"), transparent},
                                 {QStringLiteral("Progress"), colorFromProgress(QVariant())},
                                 {QStringLiteral("Compile"), transparent}};
    if (!item)
        return colors;
    const projectModels *models = currentModels();

    // The POV stays transparent when the ID matches no character or there is no character model.
    if (!item->POV().isEmpty() && models && models->mdlCharacter) {
        if (const characterModel::Character *c = models->mdlCharacter->getCharacterByID(item->POV()))
            colors[QStringLiteral("POV")] = iconColor(c->icon());
    }

    const QString label = item->label();
    if (!label.isEmpty() && models && models->mdlLabels) {
        // A label number past the end of the list (a damaged project) has no colour.
        const QStandardItem *row = models->mdlLabels->item(toInt(label), 0);
        if (row)
            colors[QStringLiteral("Label")] = iconColor(row->icon());
    }

    // goalPercentage is a ratio, or an empty string when the item has no goal.
    colors[QStringLiteral("Progress")] = colorFromProgress(item->data(Outline::goalPercentage));

    const QVariant compile = item->data(Outline::compile);
    // Only the item's own stored "0" dims it; exclusion inherited from a folder leaves this
    // transparent.
    if (compile.toString() == QLatin1String("0"))
        colors[QStringLiteral("Compile")] = mixColors(QColor(S::text()), QColor(S::window()));
    return colors;
}
