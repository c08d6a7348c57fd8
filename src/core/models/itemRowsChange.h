#pragma once
// Outline items put into a folder or taken out of it, at one row. The very
// item objects are kept (the model keeps removed items alive as long as it
// lives), so undoing a removal puts them back whole: their IDs, children,
// texts, revisions and values.

#include "core/models/modelChange.h"

#include <QCoreApplication>
#include <QList>

class abstractItem;

class itemRowsChange : public modelChange
{
    Q_DECLARE_TR_FUNCTIONS(itemRowsChange)
public:
    itemRowsChange(bool inserted, abstractItem *parent, int row, const QList<abstractItem *> &items);

    void undo() override;
    void redo() override;
    kind changeKind() const override { return _inserted ? kind::insert : kind::remove; }
    QString text() const override;

private:
    void put();
    void take();

    bool _inserted;
    abstractItem *_parent;
    int _row;
    QList<abstractItem *> _items;
};
