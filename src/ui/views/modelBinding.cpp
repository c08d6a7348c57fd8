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
    if (_model == model)
        return;
    for (const QMetaObject::Connection &c : qAsConst(_connections))
        disconnect(c);
    _connections.clear();
    clear();
    _model = model;
    if (!model)
        return;
    _connections << connect(model, &QAbstractItemModel::dataChanged, this, &modelBinding::dataChanged)
                 << connect(model, &QAbstractItemModel::modelReset, this, &modelBinding::changed)
                 << connect(model, &QAbstractItemModel::rowsInserted, this, &modelBinding::rebuildKeys)
                 << connect(model, &QAbstractItemModel::rowsMoved, this, &modelBinding::rebuildKeys)
                 << connect(model, &QAbstractItemModel::layoutChanged, this, &modelBinding::rebuildKeys)
                 << connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
                        // A removed cell is no longer bound.
                        const int before = _indexes.size();
                        for (int i = _indexes.size() - 1; i >= 0; --i) {
                            if (!_indexes.at(i).isValid())
                                _indexes.removeAt(i);
                        }
                        rebuildKeys();
                        if (_indexes.size() != before)
                            announce();
                    });
}

void modelBinding::setColumn(int column)
{
    _column = column;
    QModelIndexList moved;
    for (const QPersistentModelIndex &i : qAsConst(_indexes))
        moved << QModelIndex(i);
    if (!moved.isEmpty())
        setIndexes(moved);
}

QModelIndex modelBinding::inColumn(const QModelIndex &index) const
{
    return index.column() == _column ? index : index.sibling(index.row(), _column);
}

void modelBinding::setIndex(const QModelIndex &index)
{
    setIndexes(index.isValid() ? QModelIndexList{index} : QModelIndexList());
}

void modelBinding::setIndexes(const QModelIndexList &indexes)
{
    _indexes.clear();
    _keys.clear();
    _indexes.reserve(indexes.size());
    for (const QModelIndex &i : indexes) {
        if (!i.isValid())
            continue;
        if (!_model)
            setModel(const_cast<QAbstractItemModel *>(i.model()));
        if (i.model() != _model)
            continue;
        const QModelIndex cell = inColumn(i);
        if (!cell.isValid())
            continue;
        _indexes << QPersistentModelIndex(cell);
        _keys.insert(qMakePair(cell.internalId(), cell.row()));
    }
}

void modelBinding::rebuildKeys()
{
    _keys.clear();
    for (const QPersistentModelIndex &i : qAsConst(_indexes)) {
        if (i.isValid())
            _keys.insert(qMakePair(i.internalId(), i.row()));
    }
}

void modelBinding::clear()
{
    _indexes.clear();
    _keys.clear();
}

QList<QPersistentModelIndex> modelBinding::indexes() const
{
    QList<QPersistentModelIndex> valid;
    valid.reserve(_indexes.size());
    for (const QPersistentModelIndex &i : _indexes) {
        if (i.isValid())
            valid << i;
    }
    return valid;
}

QVariantList modelBinding::values() const
{
    QVariantList result;
    result.reserve(_indexes.size());
    for (const QPersistentModelIndex &i : _indexes) {
        if (i.isValid())
            result << i.data(Qt::EditRole);
    }
    return result;
}

bool modelBinding::commonValue(QVariant *value) const
{
    const QVariantList all = values();
    if (all.isEmpty()) {
        *value = QVariant();
        return true;
    }
    const QString first = all.first().toString();
    for (const QVariant &v : all) {
        if (v.toString() != first)
            return false;
    }
    *value = all.first();
    return true;
}

void modelBinding::write(const QVariant &value)
{
    if (!_model)
        return;
    _updating = true;
    const QString text = value.toString();
    for (const QPersistentModelIndex &i : qAsConst(_indexes)) {
        if (i.isValid() && i.data(Qt::EditRole).toString() != text)
            _model->setData(i, value);
    }
    _updating = false;
}

void modelBinding::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (_updating || _indexes.isEmpty())
        return;
    if (_column < topLeft.column() || _column > bottomRight.column())
        return;
    const QModelIndex parent = topLeft.parent();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex cell = row == topLeft.row() ? topLeft : _model->index(row, topLeft.column(), parent);
        if (_keys.contains(qMakePair(cell.internalId(), row))) {
            announce();
            return;
        }
    }
}

void modelBinding::announce()
{
    if (_indexes.size() <= 1) {
        emit changed();
        return;
    }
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
    QSet<QPair<quintptr, int>> seen;
    for (const QItemSelectionRange &range : selection->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const QModelIndex cell = range.model()->index(row, 0, range.parent());
            if (cell.isValid() && !seen.contains(qMakePair(cell.internalId(), row))) {
                seen.insert(qMakePair(cell.internalId(), row));
                rows << cell;
            }
        }
    }
    return rows;
}
