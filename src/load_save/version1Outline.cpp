/*
 * Maps the outline tree to and from text files. Each item becomes a Markdown file, or a folder
 * holding folder.txt, with a header of its set columns and its text as the body. exportChildren
 * walks the tree in pre-order, naming each entry from its row and title, collecting the files to
 * write and, through each item's _lastPath, the moves away from earlier names. Loading first
 * builds an outlineNode tree from file paths with add; addTextItems then walks it, turning files
 * into items through outlineFromMMD and warning about anything it does not expect. appendRevisions
 * attaches revisions read from XML to items matched by ID.
 */
#include "load_save/version1Outline.h"

#include "converters/htmlToPlainText.h"
#include "enums.h"
#include "load_save/version1Format.h"
#include "load_save/xmlDocument.h"
#include "models/outlineItem.h"
#include "models/outlineModel.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// Columns that are computed or stored elsewhere, never in the header.
bool isHeaderColumn(int column)
{
    // Word count, goal, goal percentage, revisions and the text are left out; the text becomes the
    // body instead.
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
        // Numbers and booleans count by value, so 0.0 and false are unset; any other value counts
        // by its text.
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

// For example, row 3 among 12 children gives width 2; a title "Intro" shared with a sibling, on an
// item with ID 7, becomes "Intro-7", and the stem is "03-" followed by its slug. Files get ".md"
// and folders no suffix.
QString itemName(const abstractItem *item, int row, int width, const QHash<QString, int> &counts)
{
    QString title = item->title();
    if (counts.value(title) > 1)
        title = title + QLatin1Char('-') + item->ID();
    // The row number keeps a cut name unique among its siblings.
    const QString stem = QString::number(row).rightJustified(width, QLatin1Char('0')) + QLatin1Char('-') + slugify(title);
    return limitedFileName(stem, item->isFolder() ? QString() : QStringLiteral(".md"));
}

int rowWidth(const abstractItem *parent)
{
    // Digit count of the child count: 12 children give width 2, so rows run 00 to 11 and names
    // sort in row order.
    return QString::number(parent->childCount()).size();
}

void exportChildren(abstractItem *item, const QString &path, QList<projectFile> *files, QList<projectMove> *moves)
{
    const QHash<QString, int> counts = titleCounts(item);
    const int width = rowWidth(item);
    const QList<abstractItem *> &children = item->children();
    for (int row = 0; row < children.size(); ++row) {
        abstractItem *child = children.at(row);
        const QString childPath = path + QLatin1Char('/') + itemName(child, row, width, counts);
        // An item exported before under another path yields a move from the old path to the new
        // one; a first export records no move.
        if (!child->_lastPath.isEmpty() && child->_lastPath != childPath)
            moves->append({child->_lastPath, childPath});
        // Stored right away, so a later export at the same path yields no move.
        child->_lastPath = childPath;
        const auto *o = static_cast<const outlineItem *>(child);
        if (child->isFolder()) {
            // A folder keeps its own header and text in folder.txt inside its directory, next to
            // the entries of its children.
            files->append({childPath + QLatin1String("/folder.txt"), outlineToMMD(o).toUtf8()});
            exportChildren(child, childPath, files, moves);
        } else {
            files->append({childPath, outlineToMMD(o).toUtf8()});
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
    // Nested outlineItem elements are searched recursively; a revision belongs to the ID of the
    // element that directly encloses it.
    for (xmlNodePtr child : xmlDocument::elementChildren(element)) {
        const QString tag = xmlDocument::name(child);
        if (tag == QLatin1String("outlineItem")) {
            appendRevisionsTo(byID, child);
        } else if (tag == QLatin1String("revision")) {
            const QString id = xmlDocument::attribute(element, "ID");
            auto *item = static_cast<outlineItem *>(byID.value(id));
            // Revisions under an element with no ID, or an ID no item has, are skipped.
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
    // The root has no parent and maps to "outline"; every level below adds its own name, so a
    // scene in a part gives the list outline, the part's name, then the scene's name.
    const abstractItem *parent = item->parent();
    if (!parent)
        return {QStringLiteral("outline")};
    QStringList path = outlineItemPath(parent);
    path.append(itemName(item, item->row(), rowWidth(parent), titleCounts(parent)));
    return path;
}

QString outlineToMMD(const outlineItem *item)
{
    const QStringList &names = item->enumNames();
    QString text;
    for (int column = 0; column < names.size(); ++column) {
        if (!isHeaderColumn(column))
            continue;
        const QVariant value = item->data(column);
        // The compile column is always written, even when unset; other columns only when isSet
        // holds.
        if (column == Outline::compile || isSet(value))
            text += formatMetaData(names.at(column), value.toString(), 15);
    }
    // A blank line separates the header from the body.
    text += QLatin1String("\n\n");
    text += item->data(Outline::text).toString();
    return text;
}

outlineItem *outlineFromMMD(const QString &text, outlineItem *parent)
{
    // The item takes the parent's model but is attached only at the end, once all its data is set.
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
    // Items of the older text types become md; an html body is converted to plain text first.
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
    exportChildren(item, outlineItemPath(item).join(QLatin1Char('/')), &files, moves);
    return files;
}

// Adds one path one component at a time, from position from onward. A node stays a folder until
// some path ends at it; a path ending at an existing name turns that node into a file holding
// content. For {"outline", "a", "b.md"}, the first call creates or finds "outline", then "a", and
// stores content at "b.md".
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
        // The index keeps positions rather than pointers because appending to children can move
        // its elements.
        it = index.insert(name, children.size());
        children.append(node);
    }
    // A new node and an existing one alike go on to the next component, or take the content.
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
            // A folder with no plain-text folder.txt is reported and skipped along with everything
            // inside it.
            if (!folderFile || folderFile->isFolder || folderFile->file.xml) {
                warnings->append(strangeThings(entry.path));
                continue;
            }
            outlineItem *item = outlineFromMMD(folderFile->file.text, parent);
            item->_lastPath = entry.path;
            addTextItems(model, entry, item, warnings);
        } else if (entry.name == QLatin1String("folder.txt")) {
            // Already read by the folder that holds it.
            continue;
        } else if (entry.file.xml || !entry.name.endsWith(QLatin1String(".md"))) {
            warnings->append(strangeThings(entry.path));
        } else {
            outlineItem *item = outlineFromMMD(entry.file.text, parent);
            item->_lastPath = entry.path;
        }
    }
}

// The ID map is rebuilt on each call from the whole tree before any revision is matched.
void appendRevisions(outlineModel *model, xmlNodePtr element)
{
    QHash<QString, abstractItem *> byID;
    collectByID(model->rootItem, &byID);
    appendRevisionsTo(byID, element);
}
