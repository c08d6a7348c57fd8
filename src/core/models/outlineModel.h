#pragma once
// The Qt model of the outline: folders and texts of the open project.

#include "core/models/abstractModel.h"
#include "core/models/outlineTransfer.h"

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

    // Copies carry the names behind their POV, label and status, and the
    // project they were made in (this model, for as long as it lives).
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    QString origin() const { return _origin; }
    // What the last paste or drop from another project cleared (then forgotten).
    outlineTransfer::report takeCopyReport();

protected:
    void adaptCopies(const QMimeData *data, const QList<abstractItem *> &items) override;

private:
    // The project set this outline belongs to, when it is the current one.
    const projectModels *ownModels() const;

    QString _origin;
    outlineTransfer::report _copyReport;
};
