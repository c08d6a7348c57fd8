#pragma once
// Outline files of project format version 1: one file per outline item below
// "outline", named by row number and slug of the title; a folder is a folder
// holding "folder.txt", a text an ".md" file. Also the revisions read back
// from "revisions.xml".

#include "core/storage/projectFolder.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

#include <libxml/tree.h>

class abstractItem;
class outlineItem;
class outlineModel;

// The deepest nesting of outline items that is saved and read back; the
// reader skips anything deeper, so the writer refuses it rather than write
// what would be lost on the next load.
constexpr int maxOutlineLevels = 500;

// Path components of an item: "outline" for the root, then one name per
// level: zero-padded row, "-", slug of the title (with "-{ID}" when siblings
// share the title), ".md" for a text. Names are cut so that every path of
// the outline stays below maxRelativePathBytes.
QStringList outlineItemPath(const abstractItem *item);

// How many levels of items lie below `item` (0 for an item without children).
int outlineDepth(const abstractItem *item);

// The content of the item's outline file: its header (width 15) and its text.
QString outlineToMMD(const outlineItem *item);
// The same from an item's stored values (abstractItem::storedValues()), on any thread.
QString outlineToMMD(const QVector<QVariant> &values);
// A new item read from an outline file, appended to `parent`.
outlineItem *outlineFromMMD(const QString &text, outlineItem *parent);

// The outline files of every descendant of `item`, depth first, each item
// before its children, and the moves of those whose last path changed; sets
// their last paths to the new ones.
QList<projectFile> exportOutlineItem(abstractItem *item, QList<projectMove> *moves);
// The same walk without making the files: `visit` gets each file's path and
// its item, in the order exportOutlineItem() lists them.
using outlineFileVisitor = std::function<void(const QString &path, const outlineItem *item)>;
void visitOutlineFiles(abstractItem *item, QList<projectMove> *moves, const outlineFileVisitor &visit);

// The outline files of a project as a tree: one node per folder of the path
// below "outline", and one per file, in the order the paths were added.
struct outlineNode {
    QString name;
    QString path; // relative path, "outline/..."
    bool isFolder = true;
    loadedFile file;
    QList<outlineNode> children;
    QHash<QString, int> index;

    void add(const QStringList &components, int from, const loadedFile &content);
    const outlineNode *child(const QString &name) const;
};

// Builds outline items below `parent` from the tree. Entries that are no
// outline files (a folder without "folder.txt", an XML file, a file that is
// neither "folder.txt" nor ".md") are skipped with everything below them and
// reported in `warnings` as "* Strange things in file {}".
void addTextItems(outlineModel *model, const outlineNode &node, outlineItem *parent, QStringList *warnings);

// Adds the revision elements found in `element` and its descendants to the
// items of the model with the enclosing element's "ID".
void appendRevisions(outlineModel *model, xmlNodePtr element);
