/*
 * Adds outline-specific behaviour to the generic item model: drag and copy data, the report of how
 * pasted items were adapted, a POV search from the root, and the removal of status or label list
 * rows. Each model gets a random origin string that goes into its drag data and is passed again
 * when adapting pasted items. When a list row is removed, items that refer to list rows by number
 * are renumbered so that their references still point at the same entries.
 */
#include "core/models/outlineModel.h"

#include "core/base/functions.h"
#include "core/models/outlineItem.h"
#include "core/models/projectModels.h"

#include <QMimeData>
#include <QStandardItemModel>
#include <QUuid>
#include <algorithm>

outlineModel::outlineModel(QObject *parent)
    : abstractModel(parent)
    , _origin(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

// Null when this model is not the open project's outline, so transfers from a detached model carry
// no project lookups.
const projectModels *outlineModel::ownModels() const
{
    const projectModels *models = currentModels();
    return models && models->mdlOutline == this ? models : nullptr;
}

QMimeData *outlineModel::mimeData(const QModelIndexList &indexes) const
{
    QMimeData *data = abstractModel::mimeData(indexes);
    QList<const abstractItem *> items;
    for (const QModelIndex &index : indexes) {
        // Only column 0, so each item is described once however many of its columns are selected.
        if (index.isValid() && index.column() == 0)
            items << itemFromIndex(index);
    }
    data->setData(outlineTransfer::mimeType(), outlineTransfer::describe(items, ownModels(), _origin));
    return data;
}

void outlineModel::adaptCopies(const QMimeData *data, const QList<abstractItem *> &items)
{
    if (!data->hasFormat(outlineTransfer::mimeType()))
        return;
    // Kept until takeCopyReport; data without the outline format leaves the previous report in
    // place.
    _copyReport = outlineTransfer::adapt(items, data->data(outlineTransfer::mimeType()), ownModels(), _origin);
}

outlineTransfer::report outlineModel::takeCopyReport()
{
    // Returns the report and clears it, so a second call gets an empty report.
    const outlineTransfer::report r = _copyReport;
    _copyReport = outlineTransfer::report();
    return r;
}

QStringList outlineModel::findItemsByPOV(const QString &POV) const
{
    return static_cast<const outlineItem *>(rootItem)->findItemsByPOV(POV);
}

namespace {

// The row an item refers to once `removed` (sorted) are gone: -1 for one of them.
int renumbered(int row, const QList<int> &removed)
{
    // Binary search needs `removed` sorted. Example with {2, 5}: row 1 stays 1, row 4 becomes 3,
    // row 5 gives -1 and row 7 becomes 5.
    if (std::binary_search(removed.cbegin(), removed.cend(), row))
        return -1;
    return row - int(std::lower_bound(removed.cbegin(), removed.cend(), row) - removed.cbegin());
}

void renumberItems(abstractItem *item, int column, const QList<int> &removed)
{
    for (abstractItem *child : item->children()) {
        const QString stored = child->data(column).toString();
        if (!stored.isEmpty()) {
            const int row = toInt(stored);
            const int now = renumbered(row, removed);
            // An item whose row was removed is set to "0"; items without a stored value are left
            // alone. The root's own value is never touched, only its descendants'.
            if (now != row)
                child->setData(column, QString::number(qMax(now, 0)));
        }
        renumberItems(child, column, removed);
    }
}

} // namespace

void outlineModel::removeListRows(QStandardItemModel *list, int column, QList<int> rows)
{
    if (!list)
        return;
    // Sorted and deduplicated. Row 0 and rows past the end are dropped, so {3, 0, 3, 9} on a 5-row
    // list removes only row 3.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [list](int r) { return r <= 0 || r >= list->rowCount(); }),
               rows.end());
    if (rows.isEmpty())
        return;
    // Removed from the highest row down, so the rows still to be removed keep their numbers.
    for (auto r = rows.crbegin(); r != rows.crend(); ++r)
        list->removeRow(*r);
    renumberItems(rootItem, column, rows);
}
