/*
 * Lets a small editor show and edit one column of one or several model rows, and hear when any of
 * those cells changes. setModel wires the model's signals: dataChanged goes through a hash of
 * bound row positions, and row or layout changes just mark that hash stale, so it is rebuilt the
 * next time a notice is checked. announce emits changed at once for a single cell, or once per
 * event-loop pass for several. write sets `_updating` so the editor's own writes are not echoed
 * back. selectedRows turns a selection into one column-0 index per row, for setIndexes or toRows.
 */
#include "ui/views/modelBinding.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTimer>

modelBinding::modelBinding(int column, QObject *parent)
    : QObject(parent)
    , _column(column)
{
}

void modelBinding::setModel(QAbstractItemModel *model)
{
    // Setting the same model again keeps the current binding. Any other model, null included,
    // drops the old connections and every bound row.
    if (_model == model)
        return;
    for (const QMetaObject::Connection &c : qAsConst(_connections))
        disconnect(c);
    _connections.clear();
    clear();
    _model = model;
    // A null model leaves the binding empty and unconnected.
    if (!model)
        return;
    _connections << connect(model, &QAbstractItemModel::dataChanged, this, &modelBinding::dataChanged)
                 << connect(model, &QAbstractItemModel::modelReset, this, &modelBinding::changed)
                 << connect(model, &QAbstractItemModel::rowsInserted, this, &modelBinding::rebuildKeys)
                 << connect(model, &QAbstractItemModel::rowsMoved, this, &modelBinding::rebuildKeys)
                 << connect(model, &QAbstractItemModel::layoutChanged, this, &modelBinding::rebuildKeys)
                 << connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
                        // A removed cell is no longer bound.
                        QList<QPersistentModelIndex> kept;
                        // Removed rows leave their persistent indexes invalid, so only the
                        // still-valid ones are kept. Keys are marked stale in every case, because
                        // removal shifts the rows below.
                        kept.reserve(_indexes.size());
                        for (const QPersistentModelIndex &i : qAsConst(_indexes)) {
                            if (i.isValid())
                                kept << i;
                        }
                        rebuildKeys();
                        // Only a binding that actually lost cells announces; removing unrelated
                        // rows stays silent.
                        if (kept.size() != _indexes.size()) {
                            _indexes = kept;
                            announce();
                        }
                    });
}

void modelBinding::setColumn(int column)
{
    // The rows stay; only the column they are read in changes.
    _column = column;
}

QModelIndex modelBinding::inColumn(const QModelIndex &index) const
{
    // Bound rows may hold any column; each read maps the row to the binding's column. For example,
    // with `_column` 3, an index at (5, 0) is read as its sibling (5, 3).
    return index.column() == _column ? index : index.sibling(index.row(), _column);
}

void modelBinding::setIndex(const QModelIndex &index)
{
    // Goes through setIndexes, so an invalid index gives an empty list and unbinds.
    setIndexes(index.isValid() ? QModelIndexList{index} : QModelIndexList());
}

void modelBinding::setIndexes(const QModelIndexList &indexes)
{
    QList<QPersistentModelIndex> rows;
    rows.reserve(indexes.size());
    for (const QModelIndex &i : indexes) {
        if (!i.isValid())
            continue;
        // An unset binding adopts the model of the first valid index. Indexes from any other model
        // are dropped.
        if (!_model)
            setModel(const_cast<QAbstractItemModel *>(i.model()));
        if (i.model() == _model)
            rows << QPersistentModelIndex(i);
    }
    // setRows also resets the key hash.
    setRows(rows);
}

QList<QPersistentModelIndex> modelBinding::toRows(const QModelIndexList &indexes)
{
    QList<QPersistentModelIndex> rows;
    rows.reserve(indexes.size());
    for (const QModelIndex &i : indexes) {
        // Invalid indexes are dropped. Unlike setIndexes, indexes from different models are all
        // kept here; reads later skip those not from `_model`.
        if (i.isValid())
            rows << QPersistentModelIndex(i);
    }
    return rows;
}

void modelBinding::setRows(const QList<QPersistentModelIndex> &rows)
{
    // Like setIndexes, a binding with no model takes the model of the first row.
    if (!_model && !rows.isEmpty())
        setModel(const_cast<QAbstractItemModel *>(rows.first().model()));
    // QList is implicitly shared, so editors given the same list share its data until one of them
    // changes it.
    _indexes = rows;
    _keys.clear();
    // The hash is not built here but on the first isKey, so binding a large selection costs
    // nothing until a change notice arrives.
    _keysValid = false;
}

void modelBinding::rebuildKeys()
{
    // Rows shift on insert, move and layout change, so the (id, row) keys go stale; the hash is
    // only marked for rebuilding here.
    _keys.clear();
    _keysValid = false;
}

bool modelBinding::isKey(const QModelIndex &cell)
{
    // Every column of a row has the same key, so the rows' own column serves.
    if (!_keysValid) {
        // Lazy rebuild: one pass over the bound rows, after which each lookup is a hash probe
        // instead of a walk through the list.
        _keys.reserve(_indexes.size());
        for (const QPersistentModelIndex &i : qAsConst(_indexes)) {
            if (i.isValid() && i.model() == _model)
                _keys.insert(qMakePair(i.internalId(), i.row()));
        }
        _keysValid = true;
    }
    // A cell counts as bound when both its internal id and its row match a bound row, whatever its
    // column.
    return _keys.contains(qMakePair(cell.internalId(), cell.row()));
}

void modelBinding::clear()
{
    _indexes.clear();
    _keys.clear();
    _keysValid = false;
}

// Invalid indexes and indexes from another model are left out, so the result can be shorter than
// the bound list.
QModelIndexList modelBinding::indexes() const
{
    QModelIndexList cells;
    cells.reserve(_indexes.size());
    for (const QPersistentModelIndex &i : _indexes) {
        if (i.isValid() && i.model() == _model)
            cells << inColumn(i);
    }
    return cells;
}

bool modelBinding::isBound() const
{
    for (const QPersistentModelIndex &i : _indexes) {
        if (i.isValid() && i.model() == _model)
            return true;
    }
    return false;
}

QVariantList modelBinding::values() const
{
    QVariantList result;
    result.reserve(_indexes.size());
    for (const QPersistentModelIndex &i : _indexes) {
        if (i.isValid() && i.model() == _model)
            result << inColumn(i).data(Qt::EditRole);
    }
    return result;
}

bool modelBinding::commonValue(QVariant *value) const
{
    // Stops at the first value that differs.
    bool first = true;
    QString firstText;
    *value = QVariant();
    // The values are compared as text, so 1 and "1" count as the same value. An empty or fully
    // stale list returns true with a null value.
    for (const QPersistentModelIndex &i : _indexes) {
        if (!i.isValid() || i.model() != _model)
            continue;
        const QVariant v = inColumn(i).data(Qt::EditRole);
        if (first) {
            *value = v;
            firstText = v.toString();
            first = false;
        } else if (v.toString() != firstText) {
            *value = QVariant();
            return false;
        }
    }
    return true;
}

void modelBinding::write(const QVariant &value)
{
    if (!_model)
        return;
    // Set for the whole loop. setData's dataChanged notices reach dataChanged while the flag is up
    // and are ignored there.
    _updating = true;
    const QString text = value.toString();
    for (const QPersistentModelIndex &i : qAsConst(_indexes)) {
        if (!i.isValid() || i.model() != _model)
            continue;
        const QModelIndex cell = inColumn(i);
        // Cells that already hold the text are not written, so unchanged cells send no notice.
        if (cell.data(Qt::EditRole).toString() != text)
            _model->setData(cell, value);
    }
    _updating = false;
}

void modelBinding::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // Ignores the binding's own writes and notices when nothing is bound.
    if (_updating || _indexes.isEmpty())
        return;
    // Only notices whose column span includes the bound column matter. For example, a change to
    // columns 2–4 is checked for `_column` 3 and ignored for `_column` 5.
    if (_column < topLeft.column() || _column > bottomRight.column())
        return;
    const QModelIndex parent = topLeft.parent();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        // Each row of the span is rebuilt in topLeft's column under the same parent. The column
        // does not matter to the key, only the internal id and the row.
        const QModelIndex cell = row == topLeft.row() ? topLeft : _model->index(row, topLeft.column(), parent);
        if (isKey(cell)) {
            // One bound cell in the span is enough, and the rest of the span is not scanned.
            announce();
            return;
        }
    }
}

void modelBinding::announce()
{
    // A single cell announces at once, so a one-row editor refreshes immediately.
    if (_indexes.size() <= 1) {
        emit changed();
        return;
    }
    // With several cells, the first notice queues a zero-delay timer and later notices only find
    // `_pending` set. A write to 500 rows therefore emits changed once, after control returns to
    // the event loop.
    if (_pending)
        return;
    _pending = true;
    QTimer::singleShot(0, this, [this] {
        _pending = false;
        emit changed();
    });
}

QModelIndexList modelBinding::selectedRows(const QItemSelectionModel *selection)
{
    QModelIndexList rows;
    if (!selection)
        return rows;
    // The set is keyed like `_keys`. A row covered by two overlapping ranges, or several ranges
    // over different columns of one row, is listed once.
    QSet<QPair<quintptr, int>> seen;
    for (const QItemSelectionRange &range : selection->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            // Column 0 of the range's model, in the order of the ranges and then top to bottom.
            const QModelIndex cell = range.model()->index(row, 0, range.parent());
            if (cell.isValid() && !seen.contains(qMakePair(cell.internalId(), row))) {
                seen.insert(qMakePair(cell.internalId(), row));
                rows << cell;
            }
        }
    }
    return rows;
}
