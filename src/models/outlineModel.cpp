/*
 * Delegates the POV search to the root item, which the static_cast assumes is an outlineItem.
 */
#include "models/outlineModel.h"

#include "models/outlineItem.h"

outlineModel::outlineModel(QObject *parent)
    : abstractModel(parent)
{
}

QStringList outlineModel::findItemsByPOV(const QString &POV) const
{
    return static_cast<const outlineItem *>(rootItem)->findItemsByPOV(POV);
}
