/*
 * Serves a fixed list of text/count entries to a Qt view as a flat two-column table, and sorts
 * that list in place on request. Column 0 shows the text and column 1 the count. Sorting resets
 * the model, so views fetch every row again rather than tracking the moved rows.
 */
#include "core/models/frequencyModel.h"

#include <algorithm>

frequencyModel::frequencyModel(const QString &textHeader, QVector<frequencyAnalysis::entry> entries, QObject *parent)
    : QAbstractTableModel(parent)
    , _textHeader(textHeader)
    , _entries(std::move(entries))
{
}

int frequencyModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent has no rows.
    return parent.isValid() ? 0 : _entries.size();
}

int frequencyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant frequencyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _entries.size() || role != Qt::DisplayRole)
        return QVariant();
    const frequencyAnalysis::entry &e = _entries.at(index.row());
    return index.column() == 0 ? QVariant(e.text) : QVariant(e.count);
}

QVariant frequencyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == 0 ? _textHeader : tr("Frequency");
}

void frequencyModel::sort(int column, Qt::SortOrder order)
{
    beginResetModel();
    const bool ascending = order == Qt::AscendingOrder;
    // Stable: equal counts keep the order in which they first occurred.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [&](const frequencyAnalysis::entry &a, const frequencyAnalysis::entry &b) {
                         // The text column compares by locale. Descending order swaps the
                         // arguments instead of negating the result, which keeps the strict
                         // ordering that stable_sort needs.
                         if (column == 0)
                             return ascending ? a.text.localeAwareCompare(b.text) < 0
                                              : b.text.localeAwareCompare(a.text) < 0;
                         return ascending ? a.count < b.count : b.count < a.count;
                     });
    endResetModel();
}
