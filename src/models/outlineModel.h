#pragma once
// The Qt model of the outline: folders and texts of the open project.

#include "models/abstractModel.h"

class outlineModel : public abstractModel
{
    Q_OBJECT
public:
    explicit outlineModel(QObject *parent = nullptr);

    // IDs of the items, in pre-order, whose point-of-view character is `POV`.
    QStringList findItemsByPOV(const QString &POV) const;
};
