#pragma once
// What every small bound editor of the properties panels shares: the model,
// the column, one bound cell or several, the "updating" flag that keeps the
// editor's own writes from echoing back, and the notice that a bound cell
// changed.
//
// With many cells bound (a whole outline selected) a write to each of them
// emits one dataChanged per cell; checking every bound cell against every
// notice and reading all values again each time would cost the square of the
// selection. The binding keeps the bound items in a hash (made at the first
// notice) and, for several cells, merges the notices of one pass of the
// event loop into one. The editors of one panel share one list of rows
// (persistent indexes of any column) and read their own column through it.

#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPair>
#include <QSet>
#include <QVariant>

class QAbstractItemModel;
class QItemSelectionModel;

class modelBinding : public QObject
{
    Q_OBJECT
public:
    explicit modelBinding(int column, QObject *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const { return _model; }
    void setColumn(int column);
    int column() const { return _column; }

    // One cell (moved to the binding's column); an invalid index unbinds.
    void setIndex(const QModelIndex &index);
    // Several cells; invalid ones are skipped.
    void setIndexes(const QModelIndexList &indexes);
    // The rows of a list several editors share (no copy is made).
    void setRows(const QList<QPersistentModelIndex> &rows);
    // The valid indexes of a list, made persistent: one list for every
    // editor of a panel.
    static QList<QPersistentModelIndex> toRows(const QModelIndexList &indexes);
    void clear();
    // The bound cells in the binding's column, those still valid.
    QModelIndexList indexes() const;
    bool isBound() const;
    bool isMultiple() const { return _indexes.size() > 1; }

    // The value of each bound cell (edit role).
    QVariantList values() const;
    // True and the common value when every bound cell holds the same one.
    bool commonValue(QVariant *value) const;
    // Writes `value` into every bound cell whose value differs; the binding
    // does not announce the changes this causes.
    void write(const QVariant &value);
    bool isUpdating() const { return _updating; }

    // Column 0 of every row the selection covers, each once, in the order of
    // its ranges; cheap for a selection of a whole outline.
    static QModelIndexList selectedRows(const QItemSelectionModel *selection);

signals:
    // A bound cell changed (merged per pass of the event loop when several
    // are bound), or the model was reset.
    void changed();

private:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void announce();
    QModelIndex inColumn(const QModelIndex &index) const;
    void rebuildKeys();
    bool isKey(const QModelIndex &cell);

    QPointer<QAbstractItemModel> _model;
    int _column;
    QList<QPersistentModelIndex> _indexes;
    // Where each bound cell is (its internal id and row): finds whether a
    // changed cell is bound without walking the list. Rebuilt when rows move.
    QSet<QPair<quintptr, int>> _keys;
    bool _keysValid = false;
    bool _updating = false;
    bool _pending = false;
    QList<QMetaObject::Connection> _connections;
};
