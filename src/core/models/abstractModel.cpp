/*
 * A Qt item model over the abstractItem tree under rootItem. Each index carries its item as the
 * internal pointer, and the invalid index stands for the root. Structural changes wrap tree
 * operations in Qt's insert, remove, move or layout signals. While the recorder is recording, they
 * hand it an itemRowsChange or an itemMoveChange. Removed items are kept in `removed` rather than
 * deleted, so recorded changes and editors can still reach them until the model ends. Drag and
 * drop and the clipboard carry items as XML under an "outlineItems" element.
 */
#include "core/models/abstractModel.h"

#include "core/base/enums.h"
#include "core/models/abstractItem.h"
#include "core/models/changeRecorder.h"
#include "core/models/itemMoveChange.h"
#include "core/models/itemRowsChange.h"
#include "core/models/outlineItem.h"
#include "core/models/projectModels.h"
#include "core/models/xmlUtils.h"

#include <QFile>
#include <QMimeData>
#include <QSet>
#include <QSize>

#include <algorithm>
#include <functional>

// One MIME type serves both dragging and copying, and it is the only one accepted on a drop.
static const QString s_mimeType = QStringLiteral("application/xml");

abstractModel::abstractModel(QObject *parent)
    : QAbstractItemModel(parent)
{
    // The root's ID "0" matches the entry that every ID registry reserves.
    rootItem = new outlineItem(this, QStringLiteral("Root"), QStringLiteral("folder"), QString(), nullptr,
                               QStringLiteral("0"));
}

abstractModel::~abstractModel()
{
    delete rootItem;
    // Only detached items own their subtree; an item removed and later put
    // back under another removed item goes with that one. Decide before
    // deleting anything.
    QSet<abstractItem *> tops;
    for (abstractItem *item : qAsConst(removed)) {
        if (!item->parent())
            tops.insert(item);
    }
    qDeleteAll(tops);
}

// Recording

void abstractModel::setRecorder(changeRecorder *recorder)
{
    _recorder = recorder;
}

changeRecorder *abstractModel::recorder() const
{
    return _recorder;
}

changeRecorder *abstractModel::activeRecorder() const
{
    // Null both without a recorder and while it is not recording, so callers need only test the
    // pointer.
    return _recorder && _recorder->isRecording() ? _recorder.data() : nullptr;
}

// Each place holds the item's current parent and row, so it must be taken before any of the items
// is moved.
QList<abstractModel::itemPlace> abstractModel::placesOf(const QList<abstractItem *> &items) const
{
    QList<itemPlace> places;
    places.reserve(items.size());
    for (abstractItem *item : items)
        places << itemPlace{item, item->parent(), item->row()};
    return places;
}

// `before` holds the places taken before the move, and the places after are read from the tree
// now.
void abstractModel::recordMove(const QList<itemPlace> &before)
{
    if (changeRecorder *r = activeRecorder()) {
        QList<abstractItem *> moved;
        for (const itemPlace &p : before)
            moved << p.item;
        r->record(std::make_unique<itemMoveChange>(const_cast<abstractModel *>(this), before, placesOf(moved)));
    }
}

// Structure

abstractItem *abstractModel::itemFromIndex(const QModelIndex &index) const
{
    // An invalid index maps to the root, so calls about top-level rows pass QModelIndex().
    return index.isValid() ? static_cast<abstractItem *>(index.internalPointer()) : rootItem;
}

QModelIndex abstractModel::indexFromItem(abstractItem *item, int column) const
{
    // The root and every detached item get the invalid index, so signals and persistent indexes
    // never point into a subtree outside the tree.
    if (!item || item == rootItem)
        return QModelIndex();
    // Items of a subtree not (or no longer) under the root have no index.
    const abstractItem *top = item;
    while (top->parent())
        top = top->parent();
    if (top != rootItem)
        return QModelIndex();
    return createIndex(item->row(), column, item);
}

QModelIndex abstractModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    abstractItem *child = itemFromIndex(parent)->child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex abstractModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    abstractItem *p = itemFromIndex(index)->parent();
    if (!p || p == rootItem)
        return QModelIndex();
    return createIndex(p->row(), 0, p);
}

QModelIndex abstractModel::sibling(int row, int column, const QModelIndex &index) const
{
    // Same row, same model and a valid column: the item pointer is reused without the parent
    // lookup the base class would do.
    if (index.isValid() && index.model() == this && row == index.row() && column >= 0 && column < columnCount())
        return createIndex(row, column, index.internalPointer());
    return QAbstractItemModel::sibling(row, column, index);
}

int abstractModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children, as Qt's tree views expect.
    if (parent.column() > 0)
        return 0;
    return itemFromIndex(parent)->childCount();
}

int abstractModel::columnCount(const QModelIndex &parent) const
{
    return itemFromIndex(parent)->columnCount();
}

QVariant abstractModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    return itemFromIndex(index)->data(index.column(), role);
}

bool abstractModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    abstractItem *item = itemFromIndex(index);
    // An unchanged value is neither stored nor recorded, yet the call still reports success.
    if (item->data(index.column(), role) != value) {
        item->setData(index.column(), value, role);
        emit dataChanged(index, index);
        // The title's icon depends on the type.
        if (index.column() == Outline::type) {
            const QModelIndex titleIndex = index.sibling(index.row(), Outline::title);
            emit dataChanged(titleIndex, titleIndex);
        }
    }
    return true;
}

QVariant abstractModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The size hint applies to the goal percentage column in either orientation, and to no other
    // section.
    if (role == Qt::SizeHintRole) {
        if (section == Outline::goalPercentage)
            return QSize(100, 30);
        return QVariant();
    }
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    switch (section) {
    case Outline::title: return tr("Title");
    case Outline::POV: return tr("POV");
    case Outline::label: return tr("Label");
    case Outline::status: return tr("Status");
    case Outline::compile: return tr("Compile");
    case Outline::wordCount: return tr("Word count");
    case Outline::goal: return tr("Goal");
    case Outline::goalPercentage: return QStringLiteral("%");
    default: break;
    }
    // Sections without a translated title fall back to the column's enumeration name, and sections
    // past the enumeration get nothing.
    const QStringList &names = rootItem->enumNames();
    return section >= 0 && section < names.size() ? QVariant(names.at(section)) : QVariant();
}

Qt::ItemFlags abstractModel::flags(const QModelIndex &index) const
{
    // The root only takes drops (views expect nothing else of it).
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    // Every cell is editable except the word count and goal percentage cells, which are computed.
    // Only column 0 can be dragged, and only folders take drops.
    Qt::ItemFlags f = QAbstractItemModel::flags(index) | Qt::ItemIsEditable;
    const abstractItem *item = itemFromIndex(index);
    if (index.column() == 0) {
        f |= Qt::ItemIsDragEnabled;
        if (item->isFolder())
            f |= Qt::ItemIsDropEnabled;
    }
    if (index.column() == Outline::compile)
        f |= Qt::ItemIsUserCheckable;
    if (index.column() == Outline::wordCount || index.column() == Outline::goalPercentage)
        f &= ~Qt::ItemIsEditable;
    return f;
}

// Clipboard and drag and drop

QStringList abstractModel::mimeTypes() const
{
    return {s_mimeType};
}

Qt::DropActions abstractModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

QMimeData *abstractModel::mimeData(const QModelIndexList &indexes) const
{
    xmlNode *root = xmlNewNode(nullptr, BAD_CAST "outlineItems");
    for (const QModelIndex &index : indexes) {
        // Only column-0 indexes contribute, so a row selected across many columns is written once.
        // Each item brings its whole subtree.
        if (index.isValid() && index.column() == 0)
            xmlAddChild(root, itemFromIndex(index)->toXMLNode());
    }
    const xmlUtils::docPtr doc = xmlUtils::newDocument(root);
    auto *mime = new QMimeData;
    mime->setData(s_mimeType, xmlUtils::compact(doc.get(), root).toUtf8());
    return mime;
}

static void collectDescendantIDs(const abstractItem *item, QSet<QString> &IDs)
{
    // Empty IDs are collected too, but decodeMimeData never matches them.
    for (const abstractItem *c : item->children()) {
        IDs.insert(c->ID());
        collectDescendantIDs(c, IDs);
    }
}

bool abstractModel::decodeMimeData(const QMimeData *data, QList<abstractItem *> &items) const
{
    items.clear();
    // False covers a wrong format, text that does not parse and a wrong top element. True may
    // still come with an empty list.
    if (!data || !data->hasFormat(s_mimeType))
        return false;
    const xmlUtils::docPtr doc = xmlUtils::parse(data->data(s_mimeType));
    if (!doc)
        return false;
    const xmlNode *top = xmlDocGetRootElement(doc.get());
    if (!xmlUtils::isElement(top, "outlineItems"))
        return false;
    const QByteArray tag = rootItem->name().toUtf8();
    QList<abstractItem *> decoded;
    for (const xmlNode *c = top->children; c; c = c->next) {
        // Items are built detached with no model, and the caller owns everything left in `items`.
        if (xmlUtils::isElement(c, tag.constData()))
            decoded << rootItem->createFromXMLNode(c, nullptr);
    }
    // A folder and one of its descendants both selected: the descendant
    // travels inside its folder only.
    QSet<QString> inner;
    for (const abstractItem *item : qAsConst(decoded))
        collectDescendantIDs(item, inner);
    for (abstractItem *item : qAsConst(decoded)) {
        if (!item->ID().isEmpty() && inner.contains(item->ID()))
            delete item;
        else
            items << item;
    }
    return true;
}

static bool pathHoldsAny(const abstractItem *target, const QList<abstractItem *> &items)
{
    // Holds the IDs of the target and all its ancestors, the root included. A match means the drop
    // would put an item inside itself.
    QSet<QString> path;
    for (const auto &pair : target->pathID())
        path.insert(pair.first);
    for (const abstractItem *item : items) {
        if (!item->ID().isEmpty() && path.contains(item->ID()))
            return true;
    }
    return false;
}

bool abstractModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                    const QModelIndex &parent) const
{
    Q_UNUSED(action)
    Q_UNUSED(row)
    if (!data || !data->hasFormat(s_mimeType) || column > 0)
        return false;
    // The whole payload is decoded just for this check and then deleted.
    QList<abstractItem *> items;
    if (!decodeMimeData(data, items))
        return false;
    const bool ok = !pathHoldsAny(itemFromIndex(parent), items);
    qDeleteAll(items);
    return ok;
}

static void forgetIDs(abstractItem *item)
{
    // Clearing the ID leaves the item empty, so insertion numbers it anew. The items are detached,
    // so no signal is sent.
    item->setData(Outline::ID, QVariant());
    for (abstractItem *c : item->children())
        forgetIDs(c);
}

static void forgetPaths(abstractItem *item)
{
    item->_lastPath.clear();
    for (abstractItem *c : item->children())
        forgetPaths(c);
}

// An item whose ID is already in use is numbered anew on insertion, and so is
// its whole subtree.
static void forgetUsedIDs(abstractItem *item, const QSet<QString> &used)
{
    // Once an item's ID collides, its whole subtree is cleared, even descendants whose IDs were
    // still free.
    if (!item->ID().isEmpty() && used.contains(item->ID())) {
        forgetIDs(item);
        return;
    }
    for (abstractItem *c : item->children())
        forgetUsedIDs(c, used);
}

bool abstractModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                 const QModelIndex &parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (action != Qt::CopyAction && action != Qt::MoveAction)
        return false;
    // Only moves are refused for a drop into one of the dropped items. A copy is re-targeted below
    // instead.
    if (action == Qt::MoveAction && !canDropMimeData(data, action, row, column, parent))
        return false;
    QList<abstractItem *> items;
    if (!decodeMimeData(data, items))
        return false;

    // The parent is brought to column 0, the column whose items hold children.
    QModelIndex target = parent.isValid() ? parent.sibling(parent.row(), 0) : QModelIndex();
    // A row of -1, meaning a drop onto the item itself, appends at the end of the target.
    if (row == -1)
        row = itemFromIndex(target)->childCount();

    if (action == Qt::CopyAction) {
        // A copy dropped onto a non-folder goes right after it in that item's parent. Dropped on a
        // scene at row 2, it lands at row 3. A move onto a non-folder reaches insertItems and
        // fails there.
        if (target.isValid() && !itemFromIndex(target)->isFolder()) {
            row = target.row() + 1;
            target = target.parent();
        }
        // Copying a folder into itself puts the copy right after the folder.
        while (target.isValid() && itemFromIndex(target)->isFolder() && pathHoldsAny(itemFromIndex(target), items)) {
            row = target.row() + 1;
            target = target.parent();
        }
    }

    if (items.isEmpty())
        return false;

    if (action == Qt::CopyAction) {
        // The IDs of the tree as it is now. Copies whose IDs collide with it are renumbered on
        // insertion.
        const QStringList all = rootItem->listAllIDs();
        const QSet<QString> used(all.begin(), all.end());
        for (abstractItem *item : qAsConst(items)) {
            // A copy has never been written by project storage.
            forgetPaths(item);
            forgetUsedIDs(item, used);
        }
        // A hook for derived models, called once the copies are cleaned and before they are
        // inserted. The base class leaves them as they are.
        adaptCopies(data, items);
    }

    const bool ok = insertItems(items, row, target);
    // On failure the decoded items are deleted. On success the tree owns them.
    if (!ok)
        qDeleteAll(items);
    return ok;
}

void abstractModel::adaptCopies(const QMimeData *, const QList<abstractItem *> &)
{
}

// Insertion and removal

bool abstractModel::insertItems(const QList<abstractItem *> &items, int row, const QModelIndex &parent)
{
    const QModelIndex p = parent.isValid() ? parent.sibling(parent.row(), 0) : QModelIndex();
    abstractItem *target = itemFromIndex(p);
    // Fails for a non-folder target or an empty list. An out-of-range row appends at the end.
    if (!target->isFolder() || items.isEmpty())
        return false;
    if (row < 0 || row > target->childCount())
        row = target->childCount();
    beginInsertRows(p, row, row + items.size() - 1);
    for (int k = 0; k < items.size(); ++k)
        target->insertChild(row + k, items.at(k));
    endInsertRows();
    // Recorded after endInsertRows, with the folder, the first row and the items in order.
    if (changeRecorder *r = activeRecorder())
        r->record(std::make_unique<itemRowsChange>(true, target, row, items));
    return true;
}

bool abstractModel::insertItem(abstractItem *item, int row, const QModelIndex &parent)
{
    return insertItems({item}, row, parent);
}

bool abstractModel::appendItem(abstractItem *item, const QModelIndex &parent)
{
    const QModelIndex p = parent.isValid() ? parent.sibling(parent.row(), 0) : QModelIndex();
    abstractItem *target = itemFromIndex(p);
    if (target->isFolder())
        return insertItem(item, target->childCount(), p);
    return insertItem(item, p.row() + 1, p.parent());
}

bool abstractModel::removeRows(int row, int count, const QModelIndex &parent)
{
    const QModelIndex p = parent.isValid() ? parent.sibling(parent.row(), 0) : QModelIndex();
    abstractItem *target = itemFromIndex(p);
    // The whole span must exist. A count of zero or less, or rows past the end, are refused
    // without removing anything.
    if (row < 0 || count <= 0 || row + count > target->childCount())
        return false;
    _removingRows = true;
    beginRemoveRows(p, row, row + count - 1);
    QList<abstractItem *> taken;
    // Always removes at `row`, since each removal shifts the following children up.
    for (int i = 0; i < count; ++i)
        taken << target->removeChild(row);
    // Taken items are detached but not deleted. They stay in `removed` until the model's
    // destructor deletes the topmost ones.
    removed.append(taken);
    _removingRows = false;
    endRemoveRows();
    if (changeRecorder *r = activeRecorder())
        r->record(std::make_unique<itemRowsChange>(false, target, row, taken));
    return true;
}

static bool isInside(const abstractItem *item, const abstractItem *ancestor)
{
    // True also when the item is the ancestor itself.
    for (const abstractItem *p = item; p; p = p->parent()) {
        if (p == ancestor)
            return true;
    }
    return false;
}

// Recounts the folders whose children changed, once the views know the new tree.
static void recountParents(const QList<abstractItem *> &parents)
{
    QSet<abstractItem *> done;
    for (abstractItem *p : parents) {
        if (p && !done.contains(p)) {
            done.insert(p);
            // Only outline items have a word count to refresh, so other item classes are skipped.
            if (auto *o = dynamic_cast<outlineItem *>(p))
                o->updateWordCount();
        }
    }
}

bool abstractModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                             const QModelIndex &destinationParent, int destinationChild)
{
    const QModelIndex sp = sourceParent.isValid() ? sourceParent.sibling(sourceParent.row(), 0) : QModelIndex();
    const QModelIndex dp =
        destinationParent.isValid() ? destinationParent.sibling(destinationParent.row(), 0) : QModelIndex();
    abstractItem *source = itemFromIndex(sp);
    abstractItem *target = itemFromIndex(dp);
    if (count <= 0 || sourceRow < 0 || sourceRow + count > source->childCount() || !target->isFolder()
        || destinationChild < 0 || destinationChild > target->childCount())
        return false;
    // Moving into one of the moved items, or into a descendant of one, is refused before any
    // signal is sent.
    for (int r = sourceRow; r < sourceRow + count; ++r) {
        if (isInside(target, source->child(r)))
            return false;
    }
    // Refuses the moves that change nothing (onto itself or right after itself).
    if (!beginMoveRows(sp, sourceRow, sourceRow + count - 1, dp, destinationChild))
        return false;
    QList<itemPlace> before;
    for (int i = 0; i < count; ++i)
        before << itemPlace{source->child(sourceRow + i), source, sourceRow + i};
    QList<abstractItem *> moving;
    for (int i = 0; i < count; ++i)
        moving << source->abstractItem::removeChild(sourceRow);
    int at = destinationChild;
    // Within one parent, the destination is counted before the removal. Moving rows 1 and 2 to
    // destinationChild 5 inserts at 3 once the two are gone.
    if (source == target && destinationChild > sourceRow)
        at -= count;
    for (int i = 0; i < moving.size(); ++i)
        target->abstractItem::insertChild(at + i, moving.at(i));
    endMoveRows();
    recountParents({source, target});
    recordMove(before);
    return true;
}

bool abstractModel::moveItems(const QList<abstractItem *> &items, int row, const QModelIndex &parent)
{
    const QModelIndex p = parent.isValid() ? parent.sibling(parent.row(), 0) : QModelIndex();
    abstractItem *target = itemFromIndex(p);
    if (!target->isFolder())
        return false;
    // Only items of this tree, each once, and none inside another one moved.
    QList<abstractItem *> moving;
    QSet<abstractItem *> listed(items.begin(), items.end());
    QSet<abstractItem *> seen;
    for (abstractItem *item : items) {
        // Skips nulls, the root, items of other models or outside the tree, and repeated entries.
        if (!item || item == rootItem || item->model() != this || indexFromItem(item) == QModelIndex()
            || seen.contains(item))
            continue;
        bool inner = false;
        for (const abstractItem *a = item->parent(); a && !inner; a = a->parent())
            inner = listed.contains(const_cast<abstractItem *>(a));
        if (inner)
            continue;
        // One target inside any moved item refuses the whole move, with nothing changed.
        if (isInside(target, item))
            return false;
        seen.insert(item);
        moving << item;
    }
    if (moving.isEmpty())
        return false;

    // The moved items go in front of the first item from `row` on that stays.
    abstractItem *anchor = nullptr;
    // With a negative row, or with no staying child from `row` on, the items are appended. For
    // example, with children A, B, C and D, moving A and C to row 1 anchors on B and gives A, C,
    // B, D.
    if (row >= 0) {
        for (int r = row; r < target->childCount() && !anchor; ++r) {
            if (!seen.contains(target->child(r)))
                anchor = target->child(r);
        }
    }

    const QList<itemPlace> places = placesOf(moving);
    emit layoutAboutToBeChanged();
    // Persistent indexes are taken before the tree changes and remapped by item pointer
    // afterwards.
    const QModelIndexList before = persistentIndexList();
    QList<abstractItem *> parents{target};
    for (abstractItem *item : qAsConst(moving)) {
        parents << item->parent();
        // Each item's row is read at its own removal, after earlier removals have shifted it.
        item->parent()->abstractItem::removeChild(item->row());
    }
    int at = anchor ? anchor->row() : target->childCount();
    for (abstractItem *item : qAsConst(moving))
        target->abstractItem::insertChild(at++, item);
    followPersistentIndexes(before);
    emit layoutChanged();
    recountParents(parents);
    recordMove(places);
    return true;
}

// Persistent indexes follow their items: the item behind an index never
// changes, only its row.
void abstractModel::followPersistentIndexes(const QModelIndexList &before)
{
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before) {
        auto *item = static_cast<abstractItem *>(index.internalPointer());
        // An index whose item has left the tree becomes invalid.
        after << (item ? indexFromItem(item, index.column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
}

// Puts items back at recorded places, with layout signals. It records nothing and does not check
// the places.
void abstractModel::placeItems(const QList<itemPlace> &places)
{
    if (places.isEmpty())
        return;
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QList<abstractItem *> parents;
    for (const itemPlace &p : places) {
        // Items without a parent have nothing to leave and are only inserted.
        if (abstractItem *from = p.item->parent()) {
            parents << from;
            from->abstractItem::removeChild(p.item->row());
        }
    }
    // Each parent lacks exactly the items that go back into it: put in by
    // rising row, each lands where it stood.
    QList<itemPlace> sorted = places;
    // The sort mixes parents, but each parent still gets its own items by rising row. Places at
    // rows 3 and 1 of one folder put back row 1 first, so row 3 is right again.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const itemPlace &a, const itemPlace &b) { return a.row < b.row; });
    for (const itemPlace &p : qAsConst(sorted)) {
        p.parent->abstractItem::insertChild(p.row, p.item);
        parents << p.parent;
    }
    followPersistentIndexes(before);
    emit layoutChanged();
    recountParents(parents);
}

void abstractModel::removeIndex(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    abstractItem *item = itemFromIndex(index);
    // Only items attached to this model are removed, and the root, having no parent, never is.
    if (item->parent() && item->model() == this)
        removeRows(item->row(), 1, indexFromItem(item->parent()));
}

void abstractModel::removeIndexes(const QModelIndexList &indexes)
{
    struct entry {
        abstractItem *item;
        int level;
        int row;
    };
    QList<entry> entries;
    QSet<abstractItem *> seen;
    for (const QModelIndex &index : indexes) {
        if (!index.isValid())
            continue;
        abstractItem *item = itemFromIndex(index);
        // Several columns of one row name the same item, and it is removed once.
        if (seen.contains(item))
            continue;
        seen.insert(item);
        entries << entry{item, item->level(), item->row()};
    }
    // Deepest level first, and within a level from the last row up, so that
    // no removal shifts a row still to be removed.
    std::stable_sort(entries.begin(), entries.end(), [](const entry &a, const entry &b) {
        return a.level != b.level ? a.level > b.level : a.row > b.row;
    });
    for (const entry &e : qAsConst(entries)) {
        // Items already taken out with an ancestor are still removed from their own parent, so
        // every listed item lands in `removed`.
        if (e.item->parent() && e.item->model() == this)
            removeRows(e.item->row(), 1, indexFromItem(e.item->parent()));
    }
}

// Lookup

QString abstractModel::ID(const QModelIndex &index) const
{
    return index.isValid() ? itemFromIndex(index)->ID() : QString();
}

abstractItem *abstractModel::getItemByID(const QString &ID, const abstractItem *ignore) const
{
    if (ID.isEmpty())
        return nullptr;
    // The search is depth-first and pre-order, returning the first match. Finding `ignore` yields
    // null for that branch without searching below it, while the search goes on among the
    // following siblings.
    std::function<abstractItem *(abstractItem *)> find = [&](abstractItem *item) -> abstractItem * {
        if (item->ID() == ID)
            return item != ignore ? item : nullptr;
        for (abstractItem *c : item->children()) {
            if (abstractItem *found = find(c))
                return found;
        }
        return nullptr;
    };
    return find(rootItem);
}

QModelIndex abstractModel::getIndexByID(const QString &ID, int column, const abstractItem *ignore) const
{
    abstractItem *item = getItemByID(ID, ignore);
    return item ? indexFromItem(item, column) : QModelIndex();
}

QStringList abstractModel::findItemsContaining(const QString &text, const QList<int> &columns,
                                               bool caseSensitive) const
{
    const auto *root = dynamic_cast<const outlineItem *>(rootItem);
    // The search is delegated to the outline root, together with currentModels(). A root that is
    // not an outlineItem gives no results.
    return root ? root->findItemsContaining(text, columns, currentModels(), caseSensitive) : QStringList();
}

int abstractModel::maxLevel() const
{
    // Counts levels below the root: a lone root gives 0, and a root with only top-level items
    // gives 1.
    std::function<int(const abstractItem *)> depth = [&](const abstractItem *item) {
        int d = 0;
        for (const abstractItem *c : item->children())
            d = std::max(d, 1 + depth(c));
        return d;
    };
    return depth(rootItem);
}

QModelIndex abstractModel::indexFromPath(const QString &path) const
{
    QModelIndex current;
    // Rows are separated by commas, from the top down. "2, 0" is the first child of the root's
    // third child. A part that is not a number, or that is out of range, is skipped, and the walk
    // stays where it is.
    for (const QString &part : path.split(QLatin1Char(','))) {
        bool ok = false;
        const int row = part.trimmed().toInt(&ok);
        if (ok && row >= 0 && row < rowCount(current))
            current = index(row, 0, current);
    }
    return current;
}

// Whole tree as XML

QByteArray abstractModel::saveToXML() const
{
    // The whole tree is written, the root's own element included.
    xmlNode *root = rootItem->toXMLNode();
    const xmlUtils::docPtr doc = xmlUtils::newDocument(root);
    return xmlUtils::pretty(doc.get());
}

// With fromString the argument is the XML text, and otherwise it is a file path. Every failure
// returns false and leaves the current tree untouched.
bool abstractModel::loadFromXML(const QString &xml, bool fromString)
{
    QByteArray bytes;
    if (fromString) {
        bytes = xml.toUtf8();
    } else {
        QFile file(xml);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bytes = file.readAll();
    }
    const xmlUtils::docPtr doc = xmlUtils::parse(bytes, fromString);
    if (!doc)
        return false;
    const xmlNode *top = xmlDocGetRootElement(doc.get());
    // The top element must carry the root's tag.
    if (!xmlUtils::isElement(top, rootItem->name().toUtf8().constData()))
        return false;
    // Built detached, so that items without an ID are numbered only once every
    // ID of the file is known (checkIDs).
    abstractItem *newRoot = rootItem->createFromXMLNode(top, nullptr);
    // The new root is detached, so this only stores "0" and sends no signal.
    newRoot->setData(Outline::ID, QStringLiteral("0"));

    beginResetModel();
    abstractItem *old = rootItem;
    // The old tree is detached from the model but not deleted.
    old->setModel(nullptr);
    // Editors may still hold items of the old tree.
    removed.append(old);
    rootItem = newRoot;
    rootItem->setModel(this);
    // Runs once the whole new tree is under this model, so IDs are numbered against every ID read
    // from the file.
    rootItem->checkIDs();
    endResetModel();
    return true;
}
