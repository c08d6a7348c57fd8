/*
 * Holds the world-building entries as a tree of five-column rows, with lookup, editing,
 * drag-and-drop and display rules on top of QStandardItemModel. An entry's children hang on its
 * name cell, so every walk (children, listAll, itemByID, getUniqueID) descends through the
 * World::name column. The selection comes from a selection model handed in from outside, which
 * must belong to this model; addItem, removeItem and setEmptyData act on it. A drag copies rows
 * into a detached holder carried by the MIME object, and a drop moves those copies into place.
 */
#include "core/models/worldModel.h"

#include "core/base/enums.h"
#include "core/base/styleColors.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>
#include <functional>

// Dragged rows travel inside the running program only: the MIME data object
// carries a detached holder item whose child rows are the copies.
Q_DECLARE_METATYPE(QStandardItem *)

const QString worldModel::mimeType = QStringLiteral("application/x.tavrin.worldmodel");

namespace {
// Dynamic properties on the MIME object: the holder item and persistent indexes of the dragged
// rows' name cells.
const char *const rowsProperty = "worldRows";
const char *const sourcesProperty = "worldSources";
} // namespace

// Starts with no rows and the five columns of one entry.
worldModel::worldModel(QObject *parent) : QStandardItemModel(0, 5, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("ID"), QStringLiteral("description"),
                               QStringLiteral("passion"), QStringLiteral("conflict")});
}

void worldModel::setSelectionModel(QItemSelectionModel *selection)
{
    _selection = selection;
}

QModelIndex worldModel::selectedIndex() const
{
    // A selection model of another model, or an empty selection, counts as nothing selected.
    // Otherwise the current index is used, not the whole selected set.
    if (!_selection || _selection->model() != this || !_selection->hasSelection())
        return QModelIndex();
    return _selection->currentIndex();
}

QStandardItem *worldModel::selectedItem() const
{
    const QModelIndex idx = selectedIndex();
    if (!idx.isValid())
        return invisibleRootItem();
    // Entries carry their children on the name cell.
    return itemFromIndex(idx.siblingAtColumn(World::name));
}

QModelIndexList worldModel::selectedIndexes() const
{
    if (!_selection || _selection->model() != this)
        return {};
    return _selection->selectedIndexes();
}

QString worldModel::cell(const QModelIndex &index, int column) const
{
    if (!index.isValid())
        return QString();
    // The column is picked with siblingAtColumn, so an index of any cell in the row works.
    return index.siblingAtColumn(column).data().toString();
}

QString worldModel::ID(const QModelIndex &index) const { return cell(index, World::ID); }
QString worldModel::name(const QModelIndex &index) const { return cell(index, World::name); }
QString worldModel::description(const QModelIndex &index) const { return cell(index, World::description); }
QString worldModel::passion(const QModelIndex &index) const { return cell(index, World::passion); }
QString worldModel::conflict(const QModelIndex &index) const { return cell(index, World::conflict); }

QString worldModel::itemID(const QStandardItem *item) const
{
    return item ? cell(item->index(), World::ID) : QString();
}

QList<QStandardItem *> worldModel::children(const QStandardItem *item) const
{
    QList<QStandardItem *> result;
    if (!item)
        return result;
    for (int r = 0; r < item->rowCount(); ++r) {
        // Rows without a name cell are skipped.
        if (QStandardItem *c = item->child(r, World::name))
            result << c;
    }
    return result;
}

QList<worldModel::entryInfo> worldModel::listAll() const
{
    QList<entryInfo> result;
    std::function<void(const QStandardItem *)> walk = [&](const QStandardItem *parent) {
        for (QStandardItem *child : children(parent)) {
            const QString n = child->text();
            const QString id = itemID(child);
            // Entries lacking a name or an ID are left out, but their children are still walked.
            if (!n.isEmpty() && !id.isEmpty())
                result << entryInfo{n, id, path(child)};
            walk(child);
        }
    };
    walk(invisibleRootItem());
    return result;
}

QStandardItem *worldModel::itemByID(const QString &ID) const
{
    std::function<QStandardItem *(const QStandardItem *)> find = [&](const QStandardItem *parent) -> QStandardItem * {
        for (QStandardItem *child : children(parent)) {
            // The search is pre-order, so with duplicate IDs the first found wins.
            if (itemID(child) == ID)
                return child;
            if (QStandardItem *found = find(child))
                return found;
        }
        return nullptr;
    };
    return find(invisibleRootItem());
}

QModelIndex worldModel::indexByID(const QString &ID) const
{
    const QStandardItem *item = itemByID(ID);
    return item ? item->index() : QModelIndex();
}

QString worldModel::path(const QStandardItem *item) const
{
    QStringList names;
    // The walk starts at the parent, so the item's own name is excluded. For example, an entry
    // under "Flora", which is under "Physical", gives "Physical > Flora".
    for (const QStandardItem *p = item ? item->parent() : nullptr; p; p = p->parent())
        names.prepend(p->text());
    return names.join(QStringLiteral(" > "));
}

QString worldModel::getUniqueID(const QSet<int> &reserved) const
{
    // IDs are read as decimal integers; text that does not parse is ignored. The result is the
    // smallest non-negative integer neither used nor reserved: with 0, 1 and 3 taken, it is "2".
    QSet<int> used = reserved;
    std::function<void(const QStandardItem *)> walk = [&](const QStandardItem *parent) {
        for (int r = 0; r < parent->rowCount(); ++r) {
            if (const QStandardItem *idItem = parent->child(r, World::ID)) {
                bool ok = false;
                const int n = idItem->text().toInt(&ok, 10);
                if (ok)
                    used.insert(n);
            }
            if (const QStandardItem *child = parent->child(r, World::name))
                walk(child);
        }
    };
    walk(invisibleRootItem());
    int k = 0;
    while (used.contains(k))
        ++k;
    return QString::number(k);
}

QStandardItem *worldModel::addItem(const QString &title, QStandardItem *parent, const QSet<int> &reserved)
{
    if (!parent)
        parent = selectedItem();
    const QString text = title.isEmpty() ? tr("New item") : title;
    // A new row holds the name, a fresh ID and three empty cells. Each call scans the whole tree
    // for IDs.
    const QList<QStandardItem *> row{new QStandardItem(text), new QStandardItem(getUniqueID(reserved)), new QStandardItem(),
                                     new QStandardItem(), new QStandardItem()};
    // The row is in the tree before the next getUniqueID call scans it, so entries added one after
    // another get distinct IDs.
    parent->appendRow(row);
    return row.first();
}

void worldModel::removeItem()
{
    // The selection is read again after each removal because removing a row shifts the indexes.
    // Each pass removes the row of the first selected index, with its descendants, until nothing
    // is selected.
    for (;;) {
        const QModelIndexList selected = selectedIndexes();
        if (selected.isEmpty())
            return;
        const QModelIndex idx = selected.first();
        // A row that cannot be removed would stay selected for ever.
        if (!idx.isValid() || !removeRow(idx.row(), idx.parent()))
            return;
    }
}

QStringList worldModel::mimeTypes() const
{
    return {mimeType};
}

Qt::DropActions worldModel::supportedDropActions() const
{
    // Drops only move; the view removes the dragged originals after a successful drop.
    return Qt::MoveAction;
}

QList<QStandardItem *> worldModel::copyRow(QStandardItem *parent, int row,
                                           const QSet<QPair<QStandardItem *, int>> &skip) const
{
    QList<QStandardItem *> copies;
    for (int col = 0; col < parent->columnCount(); ++col) {
        QStandardItem *source = parent->child(row, col);
        // clone() copies the item's own data; children are copied by the recursion below. A
        // missing cell becomes a blank item so the row keeps its width.
        QStandardItem *copy = source ? source->clone() : new QStandardItem();
        if (source) {
            for (int r = 0; r < source->rowCount(); ++r) {
                // A child row that is itself dragged is skipped here because it is already copied
                // as its own top-level row of the holder, and it would otherwise arrive twice.
                if (!skip.contains(qMakePair(source, r)))
                    copy->appendRow(copyRow(source, r, skip));
            }
        }
        copies << copy;
    }
    return copies;
}

QMimeData *worldModel::mimeData(const QModelIndexList &indexes) const
{
    QList<QPair<QStandardItem *, int>> pairs;
    QList<QPersistentModelIndex> sources;
    for (const QModelIndex &idx : indexes) {
        if (!idx.isValid() || idx.model() != this)
            continue;
        // The parent of a row is the name cell of the parent row, where children live. Indexes of
        // several cells of one row reduce to one (parent, row) pair.
        QStandardItem *parent = idx.parent().isValid() ? itemFromIndex(idx.parent().siblingAtColumn(World::name))
                                                       : invisibleRootItem();
        const auto pair = qMakePair(parent, idx.row());
        if (pairs.contains(pair))
            continue;
        pairs << pair;
        sources << QPersistentModelIndex(idx.siblingAtColumn(World::name));
    }
    const QSet<QPair<QStandardItem *, int>> skip(pairs.begin(), pairs.end());

    auto *holder = new QStandardItem();
    for (const auto &pair : pairs)
        holder->appendRow(copyRow(pair.first, pair.second, skip));

    auto *mime = new QMimeData();
    // The payload is empty; the format only marks the data as this model's.
    mime->setData(mimeType, QByteArray());
    // The rows travel as a pointer, so the data is only usable inside this process.
    mime->setProperty(rowsProperty, QVariant::fromValue(holder));
    mime->setProperty(sourcesProperty, QVariant::fromValue(sources));
    // The copies not taken by a drop go with the MIME data object.
    QObject::connect(mime, &QObject::destroyed, [holder] { delete holder; });
    return mime;
}

bool worldModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                 const QModelIndex &parent) const
{
    Q_UNUSED(action)
    Q_UNUSED(row)
    Q_UNUSED(column)
    if (!data || !data->hasFormat(mimeType) || !data->property(rowsProperty).value<QStandardItem *>())
        return false;
    // Dropping an entry into itself or its own descendants would lose it when
    // the view removes the dragged original.
    const auto sources = data->property(sourcesProperty).value<QList<QPersistentModelIndex>>();
    // Walks from the target's name cell up through its ancestors and refuses if any is a dragged
    // row. For example, dragging "Physical" onto its child "Flora" meets "Flora", then "Physical",
    // which is a source, so the drop is refused.
    for (QModelIndex p = parent.isValid() ? parent.siblingAtColumn(World::name) : QModelIndex(); p.isValid();
         p = p.parent()) {
        for (const QPersistentModelIndex &source : sources) {
            if (source.isValid() && QModelIndex(source) == p)
                return false;
        }
    }
    return true;
}

bool worldModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                              const QModelIndex &parent)
{
    // IgnoreAction is accepted without touching the data.
    if (action == Qt::IgnoreAction)
        return true;
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // Taking the rows out of the holder means the holder, deleted with the MIME object, no longer
    // owns them.
    auto *holder = data->property(rowsProperty).value<QStandardItem *>();
    QList<QList<QStandardItem *>> rows;
    while (holder->rowCount() > 0)
        rows << holder->takeRow(0);

    QStandardItem *target = parent.isValid() ? itemFromIndex(parent.siblingAtColumn(World::name))
                                             : invisibleRootItem();
    // A row of -1 means the drop landed on the item itself, so the copies are appended. Otherwise
    // they are inserted in reverse at the same row to keep their order. For example, with A and B
    // dropped at row 2, B goes in at 2, then A at 2 pushes B to 3.
    if (row < 0 || row > target->rowCount()) {
        for (const auto &r : rows)
            target->appendRow(r);
    } else {
        for (int i = rows.size() - 1; i >= 0; --i)
            target->insertRow(row, rows.at(i));
    }
    return true;
}

QList<worldModel::dataSet> worldModel::dataSets()
{
    auto leaves = [](const QStringList &names) {
        QList<dataSetEntry> l;
        for (const QString &n : names)
            l << dataSetEntry{n, {}};
        return l;
    };
    // The set's names pass through tr(), so setEmptyData must be given the translated name.
    return {dataSet{
        tr("Fantasy world building"),
        {dataSetEntry{tr("Physical"),
                      leaves({tr("Climate"), tr("Topography"), tr("Astronomy"), tr("Natural resources"),
                              tr("Wild life"), tr("Flora"), tr("History"), tr("Races"), tr("Diseases")})},
         dataSetEntry{tr("Cultural"),
                      leaves({tr("Customs"), tr("Food"), tr("Languages"), tr("Education"), tr("Dresses"),
                              tr("Science"), tr("Calendar"), tr("Bodily language"), tr("Ethics"), tr("Religion"),
                              tr("Government"), tr("Politics"), tr("Gender roles"), tr("Music and arts"),
                              tr("Architecture"), tr("Military"), tr("Technology"), tr("Courtship"),
                              tr("Demography"), tr("Transportation"), tr("Medicine")})},
         dataSetEntry{tr("Magic system"), leaves({tr("Rules"), tr("Organization"), tr("Magical objects"),
                                                   tr("Magical places"), tr("Magical races")})},
         dataSetEntry{tr("Important places"), {}}, dataSetEntry{tr("Important objects"), {}}}}};
}

void worldModel::addEntries(const QList<dataSetEntry> &entries, QStandardItem *parent)
{
    for (const dataSetEntry &e : entries) {
        // Each entry's children are added under the item just made. Only the first level uses the
        // null parent, which means the selection.
        QStandardItem *item = addItem(e.name, parent);
        addEntries(e.children, item);
    }
}

bool worldModel::setEmptyData(const QString &setName)
{
    for (const dataSet &set : dataSets()) {
        if (set.name == setName) {
            addEntries(set.entries, nullptr);
            return true;
        }
    }
    return false;
}

int worldModel::level(const QModelIndex &index) const
{
    int l = 0;
    // Counts ancestors: 0 for a top-level category, 1 for the entries directly below it.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        ++l;
    return l;
}

QVariant worldModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QStandardItemModel::data(index, role);
    const int lvl = level(index);
    // Only the first two levels are styled; deeper entries show what they store.
    if (lvl > 1)
        return QStandardItemModel::data(index, role);
    switch (role) {
    case Qt::BackgroundRole:
        // Categories get a highlight background, dark text and centred alignment; second-level
        // entries keep the stored values for these roles.
        if (lvl == 0)
            return QBrush(QColor(S::highlightLight()));
        break;
    case Qt::ForegroundRole:
        if (lvl == 0)
            return QBrush(QColor(S::highlightedTextDark()));
        break;
    case Qt::TextAlignmentRole:
        if (lvl == 0)
            return int(Qt::AlignCenter);
        break;
    case Qt::FontRole: {
        // Both styled levels are bold, whatever font the item stores.
        QFont f = QGuiApplication::font();
        f.setBold(true);
        return f;
    }
    case Qt::SizeHintRole: {
        QFont bold = QGuiApplication::font();
        bold.setBold(true);
        // The height is the normal font's height plus 12 for a category or 6 for an entry: with a
        // 16-pixel font, 28 and 22. The width is the bold text's advance plus 12.
        const int height = QFontMetrics(QGuiApplication::font()).height() + (lvl == 0 ? 12 : 6);
        const int width = QFontMetrics(bold).horizontalAdvance(index.data().toString()) + 12;
        return QSize(width, height);
    }
    default:
        break;
    }
    return QStandardItemModel::data(index, role);
}
