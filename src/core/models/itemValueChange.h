#pragma once
// Values of one outline item changed: the stored columns that differ, before
// and after, and the class's further state (an outline item's revisions)
// when it changed too.

#include "core/models/modelChange.h"

#include <QCoreApplication>
#include <QHash>
#include <QVariant>

class abstractItem;

class itemValueChange : public modelChange
{
    Q_DECLARE_TR_FUNCTIONS(itemValueChange)
public:
    struct values {
        QHash<int, QVariant> columns;
        // Invalid when the further state did not change.
        QVariant more;
    };

    itemValueChange(abstractItem *item, values before, values after);

    void undo() override;
    void redo() override;
    kind changeKind() const override { return kind::value; }
    QString text() const override;
    bool absorb(const modelChange &next) override;

    abstractItem *item() const { return _item; }
    QList<int> columns() const { return _before.columns.keys(); }

private:
    abstractItem *_item;
    values _before;
    values _after;
    // The title when the change was made, for the history's text.
    QString _title;
};
