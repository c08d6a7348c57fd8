#pragma once
// The content of a QStandardItemModel (plots, world, general and summary
// fields, label and status lists) at one moment: every cell's values by
// role, its flags and the rows below it. Parts equal to those of the
// snapshot taken before are shared with it, so a long history of small edits
// holds little more than the edits. apply() brings a model back to the
// snapshot, cell by cell where the shape is the same, so that views keep
// their selection wherever nothing moved.

#include <QMap>
#include <QVariant>
#include <QVector>

#include <memory>

class QStandardItem;
class QStandardItemModel;

class tableSnapshot
{
public:
    struct node;
    struct cell {
        bool exists = false;
        QMap<int, QVariant> values;
        int flags = 0;
        std::shared_ptr<const node> children;
    };
    struct node {
        int columns = 0;
        QVector<QVector<std::shared_ptr<const cell>>> rows;
    };

    // `previous` (may be null) lends the parts that did not change.
    static std::shared_ptr<const tableSnapshot> take(const QStandardItemModel *model,
                                                     const tableSnapshot *previous = nullptr);
    void apply(QStandardItemModel *model) const;
    bool operator==(const tableSnapshot &o) const { return _root == o._root; }

private:
    std::shared_ptr<const node> _root;
};
