#pragma once
// The Qt model of the outline: folders and texts of the open project.

#include "core/models/abstractModel.h"

#include <QList>

class QStandardItemModel;

class outlineModel : public abstractModel
{
    Q_OBJECT
public:
    explicit outlineModel(QObject *parent = nullptr);

    // IDs of the items, in pre-order, whose point-of-view character is `POV`.
    QStringList findItemsByPOV(const QString &POV) const;

    // Removes rows of the label or status list (`column` is Outline::label or
    // Outline::status) and renumbers the items in the same step: items store
    // row numbers, so every later row moves up, and the items of a removed row
    // get row 0, "none". Row 0 itself is never removed.
    void removeListRows(QStandardItemModel *list, int column, QList<int> rows);
};
