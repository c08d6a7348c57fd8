/*
 * Turns a QStandardItemModel into an immutable tree of shared nodes and cells, and writes such a
 * tree back. takeNode and takeCell walk the model alongside the previous snapshot and return the
 * previous pointer for any part whose contents compare equal. Unchanged subtrees are therefore
 * shared, and two snapshots compare by their root pointers alone. applyNode and applyCell walk the
 * model against a snapshot. They rebuild a level only when its row or column count differs;
 * otherwise they touch only the cells whose roles or flags differ.
 */
#include "core/models/tableSnapshot.h"

#include <QIcon>
#include <QStandardItemModel>

namespace {

using node = tableSnapshot::node;
using cell = tableSnapshot::cell;
using nodePtr = std::shared_ptr<const node>;
using cellPtr = std::shared_ptr<const cell>;

nodePtr takeNode(const QStandardItem *parent, const nodePtr &previous);

// QVariant cannot compare icons (the label and status colours): two icons
// are the same when they share their data.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.userType() == QMetaType::QIcon && b.userType() == QMetaType::QIcon)
        return a.value<QIcon>().cacheKey() == b.value<QIcon>().cacheKey();
    // An invalid value never counts as equal to a valid one, whatever QVariant's operator== would
    // say.
    return a.isValid() == b.isValid() && a == b;
}

bool sameValues(const QMap<int, QVariant> &a, const QMap<int, QVariant> &b)
{
    if (a.size() != b.size())
        return false;
    // QMap iterates keys in ascending order, so after the size check both maps can be walked in
    // step and compared key by key.
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i.key() != j.key() || !sameValue(i.value(), j.value()))
            return false;
    }
    return true;
}

cellPtr takeCell(const QStandardItem *item, const cellPtr &previous)
{
    auto c = std::make_shared<cell>();
    if (item) {
        c->exists = true;
        // Every role the item stores, those of the models' own data included.
        const QStandardItemModel *m = item->model();
        c->values = m ? m->itemData(item->index()) : QMap<int, QVariant>();
        c->flags = int(item->flags());
        // Children are taken against the previous cell's children, so sharing reaches every depth.
        c->children = takeNode(item, previous ? previous->children : nodePtr());
    }
    // Keeping the previous pointer matters because the parent node compares cells by pointer. When
    // one cell changes, only the cells and nodes on its path to the root get new pointers. For
    // example, editing a cell inside a child row gives a new cell, a new node above it, a new
    // parent cell and a new root; every other row keeps the previous cells.
    if (previous && previous->exists == c->exists && previous->flags == c->flags
        && previous->children == c->children && sameValues(previous->values, c->values))
        return previous;
    return c;
}

nodePtr takeNode(const QStandardItem *parent, const nodePtr &previous)
{
    // A level with no rows and no columns is stored as null, so "no children" compares equal in
    // both snapshots.
    if (!parent || (parent->rowCount() == 0 && parent->columnCount() == 0))
        return nullptr;
    auto n = std::make_shared<node>();
    n->columns = parent->columnCount();
    n->rows.resize(parent->rowCount());
    // Sharing is possible only when the shape matches, and then only if every cell below comes
    // back as the same pointer.
    bool same = previous && previous->columns == n->columns && previous->rows.size() == n->rows.size();
    for (int r = 0; r < n->rows.size(); ++r) {
        n->rows[r].resize(n->columns);
        for (int c = 0; c < n->columns; ++c) {
            // The previous node may have a different shape; cells outside its bounds are taken
            // with nothing to borrow from.
            const bool had = previous && r < previous->rows.size() && c < previous->rows.at(r).size();
            n->rows[r][c] = takeCell(parent->child(r, c), had ? previous->rows.at(r).at(c) : cellPtr());
            same = same && had && n->rows[r][c] == previous->rows.at(r).at(c);
        }
    }
    return same ? previous : n;
}

QStandardItem *makeItem(const cell &c);

void fillChildren(QStandardItem *parent, const nodePtr &n)
{
    if (!n)
        return;
    parent->setColumnCount(n->columns);
    for (const auto &row : n->rows) {
        QList<QStandardItem *> items;
        for (const cellPtr &c : row)
            items << (c && c->exists ? makeItem(*c) : nullptr);
        parent->appendRow(items);
    }
}

QStandardItem *makeItem(const cell &c)
{
    auto *item = new QStandardItem;
    for (auto it = c.values.begin(); it != c.values.end(); ++it)
        item->setData(it.value(), it.key());
    item->setFlags(Qt::ItemFlags(c.flags));
    fillChildren(item, c.children);
    return item;
}

void applyCell(QStandardItem *item, const cell &c);

void applyNode(QStandardItem *parent, const nodePtr &n)
{
    const int rows = n ? n->rows.size() : 0;
    const int columns = n ? n->columns : 0;
    // When the counts differ, the level's rows are removed and rebuilt from the snapshot.
    if (parent->rowCount() != rows || parent->columnCount() != columns) {
        // The shape changed: this level is rebuilt, the others kept.
        if (parent->rowCount() > 0)
            parent->removeRows(0, parent->rowCount());
        fillChildren(parent, n);
        // removeRows leaves the column count as it was. Clearing it matches takeNode, which
        // records a level as null only when both counts are zero.
        if (!n)
            parent->setColumnCount(0);
        return;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const cellPtr &want = n->rows.at(r).at(c);
            QStandardItem *item = parent->child(r, c);
            // A cell absent from the snapshot has its item taken out of the model and deleted.
            if (!want || !want->exists) {
                if (item)
                    delete parent->takeChild(r, c);
            } else if (!item) {
                parent->setChild(r, c, makeItem(*want));
            } else {
                applyCell(item, *want);
            }
        }
    }
}

void applyCell(QStandardItem *item, const cell &c)
{
    const QStandardItemModel *m = item->model();
    const QMap<int, QVariant> now = m ? m->itemData(item->index()) : QMap<int, QVariant>();
    // Roles the item holds now but the snapshot lacks are cleared first, so values set after the
    // snapshot do not survive an undo.
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (!c.values.contains(it.key()))
            item->setData(QVariant(), it.key());
    }
    for (auto it = c.values.begin(); it != c.values.end(); ++it) {
        // Only roles whose values differ are set, so unchanged cells send no change to the views.
        if (!sameValue(now.value(it.key()), it.value()))
            item->setData(it.value(), it.key());
    }
    if (int(item->flags()) != c.flags)
        item->setFlags(Qt::ItemFlags(c.flags));
    applyNode(item, c.children);
}

} // namespace

std::shared_ptr<const tableSnapshot> tableSnapshot::take(const QStandardItemModel *model,
                                                         const tableSnapshot *previous)
{
    auto s = std::make_shared<tableSnapshot>();
    // The previous root is lent, so a new snapshot shares everything that did not change since the
    // last one.
    s->_root = takeNode(model->invisibleRootItem(), previous ? previous->_root : nodePtr());
    return s;
}

void tableSnapshot::apply(QStandardItemModel *model) const
{
    applyNode(model->invisibleRootItem(), _root);
}
