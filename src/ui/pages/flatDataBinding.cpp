/*
 * Holds line and text fields, each tied to a fixed row. setModel gives every field the model,
 * drops the connections to the previous model and subscribes to the new one's structural changes.
 * Each of those changes reruns bindAll, which finds each field's cell from its row and the field's
 * own column.
 */
#include "ui/pages/flatDataBinding.h"

#include "ui/views/lineEditView.h"
#include "ui/views/textEditView.h"

#include <QStandardItemModel>

flatDataBinding::flatDataBinding(QObject *parent)
    : QObject(parent)
{
}

void flatDataBinding::addField(lineEditView *field, int row)
{
    _lines << lineField{field, row};
}

void flatDataBinding::addField(textEditView *field, int row)
{
    _texts << textField{field, row};
}

void flatDataBinding::setModel(QStandardItemModel *flatData)
{
    for (const QMetaObject::Connection &c : qAsConst(_connections))
        disconnect(c);
    _connections.clear();
    _model = flatData;
    for (const lineField &f : qAsConst(_lines)) {
        // A QPointer becomes null when its field is deleted, so deleted fields are skipped here
        // and in bindAll.
        if (f.field)
            f.field->setModel(flatData);
    }
    for (const textField &f : qAsConst(_texts)) {
        if (f.field)
            f.field->setModel(flatData);
    }
    if (flatData) {
        // A project made in memory is filled after the pages were given it.
        const auto rebind = [this] { bindAll(); };
        _connections << connect(flatData, &QAbstractItemModel::rowsInserted, this, rebind)
                     << connect(flatData, &QAbstractItemModel::columnsInserted, this, rebind)
                     << connect(flatData, &QAbstractItemModel::rowsRemoved, this, rebind)
                     << connect(flatData, &QAbstractItemModel::columnsRemoved, this, rebind)
                     << connect(flatData, &QAbstractItemModel::modelReset, this, rebind);
    }
    bindAll();
}

void flatDataBinding::bindAll()
{
    for (const lineField &f : qAsConst(_lines)) {
        if (!f.field)
            continue;
        // index() is invalid past the model's extent, for example row 1 when the model has only
        // one row, and the field is then unbound.
        const QModelIndex cell = _model ? _model->index(f.row, f.field->column()) : QModelIndex();
        if (cell.isValid())
            f.field->setCurrentModelIndex(cell);
        else
            f.field->unbind();
    }
    for (const textField &f : qAsConst(_texts)) {
        if (!f.field)
            continue;
        const QModelIndex cell = _model ? _model->index(f.row, f.field->column()) : QModelIndex();
        // Binding the cell it shows already keeps the text and its undo.
        if (cell.isValid() && f.field->currentIndex() == cell)
            continue;
        // Text fields are given the invalid index itself, whereas line fields are unbound.
        f.field->setCurrentModelIndex(cell);
    }
}
