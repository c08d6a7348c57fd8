#include "core/storage/version1Outline.h"

#include "core/text/htmlToPlainText.h"
#include "core/base/enums.h"
#include "core/storage/version1Format.h"
#include "core/base/xmlDocument.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// Columns that are computed or stored elsewhere, never in the header.
bool isHeaderColumn(int column)
{
    return column != Outline::wordCount && column != Outline::goal && column != Outline::goalPercentage
           && column != Outline::revisions && column != Outline::text;
}

// An empty string, the number 0 and a missing value are unset; the text "0" is set.
bool isSet(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return value.toDouble() != 0;
    default:
        return value.isValid() && !value.toString().isEmpty();
    }
}

// How often each title occurs among the children of `parent`.
QHash<QString, int> titleCounts(const abstractItem *parent)
{
    QHash<QString, int> counts;
    for (const abstractItem *c : parent->children())
        ++counts[c->title()];
    return counts;
}

int rowWidth(const abstractItem *parent)
{
    return QString::number(parent->childCount()).size();
}

// The part of an item's name that is never cut: the row number, "-", and
// ".md" for a text.
int fixedBytes(const abstractItem *item, int width)
{
    return width + 1 + (item->isFolder() ? 0 : 3);
}

// What the deepest file below an item needs beyond the item's own path when
// every name below is cut to its fixed part, and how many levels share it
// (the item's own included). A temporary file ".{name}.tmp-" + 13 adds 19
// bytes to a name; a folder holds at least ".folder.txt.tmp-...".
struct room {
    int need = 0;
    int levels = 1;
};
constexpr int temporaryExtra = 19;

using roomMap = QHash<const abstractItem *, room>;

room roomBelow(const abstractItem *item, roomMap *rooms)
{
    room r;
    r.need = item->isFolder() ? 1 + 10 + temporaryExtra : temporaryExtra;
    const int width = rowWidth(item);
    for (const abstractItem *c : item->children()) {
        const room below = roomBelow(c, rooms);
        r.need = qMax(r.need, 1 + fixedBytes(c, width) + below.need);
        r.levels = qMax(r.levels, below.levels + 1);
    }
    rooms->insert(item, r);
    return r;
}

// How long the name of `item` may be below a path of `pathBytes` bytes: the
// bytes left for the slugs of the deepest path below it are shared evenly
// among its levels, so that deep outlines keep every path below
// maxRelativePathBytes; in a book of common depth every name gets the full
// length.
int nameBytes(const abstractItem *item, int width, int pathBytes, const roomMap &rooms)
{
    const room r = rooms.value(item);
    const int fixed = fixedBytes(item, width);
    const int spare = maxRelativePathBytes - pathBytes - 1 - fixed - r.need;
    return qMin(maxFileNameLength, fixed + (spare > 0 ? spare / r.levels : 0));
}

QString itemName(const abstractItem *item, int row, int width, const QHash<QString, int> &counts, int maxBytes)
{
    QString title = item->title();
    if (counts.value(title) > 1)
        title = title + QLatin1Char('-') + item->ID();
    // The row number keeps a cut name unique among its siblings.
    const QString stem = QString::number(row).rightJustified(width, QLatin1Char('0')) + QLatin1Char('-') + slugify(title);
    return limitedFileName(stem, item->isFolder() ? QString() : QStringLiteral(".md"), maxBytes);
}

void exportChildren(abstractItem *item, const QString &path, const roomMap &rooms, const outlineFileVisitor &visit,
                    QList<projectMove> *moves)
{
    const QHash<QString, int> counts = titleCounts(item);
    const int width = rowWidth(item);
    const int pathBytes = utf8Length(path);
    const QList<abstractItem *> &children = item->children();
    for (int row = 0; row < children.size(); ++row) {
        abstractItem *child = children.at(row);
        const int maxBytes = nameBytes(child, width, pathBytes, rooms);
        const QString childPath = path + QLatin1Char('/') + itemName(child, row, width, counts, maxBytes);
        if (!child->_lastPath.isEmpty() && child->_lastPath != childPath)
            moves->append({child->_lastPath, childPath});
        child->_lastPath = childPath;
        const auto *o = static_cast<const outlineItem *>(child);
        if (child->isFolder()) {
            visit(childPath + QLatin1String("/folder.txt"), o);
            exportChildren(child, childPath, rooms, visit, moves);
        } else {
            visit(childPath, o);
        }
    }
}

QString strangeThings(const QString &path)
{
    return QCoreApplication::translate("loadSave", "* Strange things in file {}").replace(QLatin1String("{}"), path);
}

void collectByID(abstractItem *item, QHash<QString, abstractItem *> *byID)
{
    // The first item in pre-order wins, as a search from the root would find it.
    if (!item->ID().isEmpty() && !byID->contains(item->ID()))
        byID->insert(item->ID(), item);
    for (abstractItem *c : item->children())
        collectByID(c, byID);
}

void appendRevisionsTo(const QHash<QString, abstractItem *> &byID, xmlNodePtr element)
{
    for (xmlNodePtr child : xmlDocument::elementChildren(element)) {
        const QString tag = xmlDocument::name(child);
        if (tag == QLatin1String("outlineItem")) {
            appendRevisionsTo(byID, child);
        } else if (tag == QLatin1String("revision")) {
            const QString id = xmlDocument::attribute(element, "ID");
            auto *item = static_cast<outlineItem *>(byID.value(id));
            if (id.isEmpty() || !item)
                continue;
            item->appendRevision(xmlDocument::attribute(child, "timestamp").toLongLong(),
                                 xmlDocument::attribute(child, "text"));
        }
    }
}

} // namespace

QStringList outlineItemPath(const abstractItem *item)
{
    QList<const abstractItem *> chain;
    for (const abstractItem *i = item; i->parent(); i = i->parent())
        chain.prepend(i);
    QStringList path{QStringLiteral("outline")};
    if (chain.isEmpty())
        return path;
    roomMap rooms;
    roomBelow(chain.first(), &rooms);
    int pathBytes = path.first().size();
    for (const abstractItem *i : qAsConst(chain)) {
        const abstractItem *parent = i->parent();
        const int width = rowWidth(parent);
        const QString name = itemName(i, i->row(), width, titleCounts(parent), nameBytes(i, width, pathBytes, rooms));
        path.append(name);
        pathBytes += 1 + utf8Length(name);
    }
    return path;
}

QString outlineToMMD(const outlineItem *item)
{
    return outlineToMMD(item->storedValues());
}

QString outlineToMMD(const QVector<QVariant> &values)
{
    const QStringList &names = outlineItem::columnNames();
    // As abstractItem::data() answers: an unset column reads as "".
    const auto value = [&values](int column) {
        return column < values.size() && values.at(column).isValid() ? values.at(column)
                                                                      : QVariant(QStringLiteral(""));
    };
    QString text;
    for (int column = 0; column < names.size(); ++column) {
        if (!isHeaderColumn(column))
            continue;
        const QVariant v = value(column);
        if (column == Outline::compile || isSet(v))
            text += formatMetaData(names.at(column), v.toString(), 15);
    }
    text += QLatin1String("\n\n");
    text += value(Outline::text).toString();
    return text;
}

outlineItem *outlineFromMMD(const QString &text, outlineItem *parent)
{
    auto *item = new outlineItem(parent->model());
    const mmdFile file = parseMMDFile(text, true);
    const QStringList &names = item->enumNames();
    for (const metaPair &pair : file.entries) {
        const int column = names.indexOf(pair.first);
        // Computed columns are recomputed, whatever a hand-edited file says.
        if (column < 0 || column == Outline::wordCount || column == Outline::goalPercentage
            || column == Outline::revisions)
            continue;
        item->setData(column, pair.second);
    }
    const QString type = item->type();
    QString body = file.body;
    if (type == QLatin1String("txt") || type == QLatin1String("t2t") || type == QLatin1String("html")) {
        item->setData(Outline::type, QStringLiteral("md"));
        if (type == QLatin1String("html"))
            body = htmlToPlainText(body);
    }
    item->setData(Outline::text, body);
    parent->appendChild(item);
    return item;
}

QList<projectFile> exportOutlineItem(abstractItem *item, QList<projectMove> *moves)
{
    QList<projectFile> files;
    visitOutlineFiles(item, moves, [&files](const QString &path, const outlineItem *o) {
        files.append({path, outlineToMMD(o).toUtf8()});
    });
    return files;
}

void visitOutlineFiles(abstractItem *item, QList<projectMove> *moves, const outlineFileVisitor &visit)
{
    roomMap rooms;
    for (const abstractItem *c : item->children())
        roomBelow(c, &rooms);
    exportChildren(item, outlineItemPath(item).join(QLatin1Char('/')), rooms, visit, moves);
}

int outlineDepth(const abstractItem *item)
{
    // Without recursion: the outline may be deeper than the stack allows.
    int deepest = 0;
    QList<QPair<const abstractItem *, int>> pending{{item, 0}};
    while (!pending.isEmpty()) {
        const auto next = pending.takeLast();
        deepest = qMax(deepest, next.second);
        for (const abstractItem *c : next.first->children())
            pending.append({c, next.second + 1});
    }
    return deepest;
}

void outlineNode::add(const QStringList &components, int from, const loadedFile &content)
{
    const QString &name = components.at(from);
    const bool last = from == components.size() - 1;
    auto it = index.constFind(name);
    if (it == index.constEnd()) {
        outlineNode node;
        node.name = name;
        node.path = components.mid(0, from + 1).join(QLatin1Char('/'));
        node.isFolder = !last;
        it = index.insert(name, children.size());
        children.append(node);
    }
    outlineNode &node = children[*it];
    if (last) {
        node.file = content;
        node.isFolder = false;
    } else {
        node.add(components, from + 1, content);
    }
}

const outlineNode *outlineNode::child(const QString &name) const
{
    const auto it = index.constFind(name);
    return it == index.constEnd() ? nullptr : &children.at(*it);
}

void addTextItems(outlineModel *model, const outlineNode &node, outlineItem *parent, QStringList *warnings)
{
    Q_UNUSED(model)
    for (const outlineNode &entry : node.children) {
        if (entry.isFolder) {
            const outlineNode *folderFile = entry.child(QStringLiteral("folder.txt"));
            if (!folderFile || folderFile->isFolder || folderFile->file.xml) {
                warnings->append(strangeThings(entry.path));
                continue;
            }
            outlineItem *item = outlineFromMMD(folderFile->file.text, parent);
            item->_lastPath = entry.path;
            addTextItems(model, entry, item, warnings);
        } else if (entry.name == QLatin1String("folder.txt")) {
            continue;
        } else if (entry.file.xml || !entry.name.endsWith(QLatin1String(".md"))) {
            warnings->append(strangeThings(entry.path));
        } else {
            outlineItem *item = outlineFromMMD(entry.file.text, parent);
            item->_lastPath = entry.path;
        }
    }
}

void appendRevisions(outlineModel *model, xmlNodePtr element)
{
    QHash<QString, abstractItem *> byID;
    collectByID(model->rootItem, &byID);
    appendRevisionsTo(byID, element);
}
