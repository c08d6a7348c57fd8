#pragma once
// One import from an importer into an outline model. The items are built
// detached from any model, under a stand-in for the parent: the optional
// top-level folder, the importer's items, then the transformations (long
// titles trimmed, texts split at a mark). Only a build that succeeded is
// inserted, in one step, into the model; a failure or a cancel leaves the
// model as it was. The preview inserts into a copy of the outline, the
// import into the project's.

#include "core/models/outlineItem.h"

#include <QList>
#include <QString>

class abstractImporter;
class abstractModel;
class importJob;

class outlineImport
{
public:
    struct options {
        // The folder to import under; "0" is the root of the outline.
        QString underID = QStringLiteral("0");
        // Import into a new folder titled with the file's name.
        bool topLevel = false;
        // Split every imported text at `splitMark`.
        bool splitScenes = false;
        QString splitMark = defaultSplitMark();
        // Cut titles longer than 32 characters.
        bool trimTitles = false;
    };

    outlineImport(abstractImporter &importer, const options &o);
    ~outlineImport();
    outlineImport(const outlineImport &) = delete;
    outlineImport &operator=(const outlineImport &) = delete;

    // Builds the items of `filePath` for `model`, which is only read (the
    // parent's title and depth). False when the importer failed, found
    // nothing or was cancelled: the job tells which.
    bool build(const QString &filePath, const abstractModel *model, importJob &job);
    // Inserts what was built into `model` under the chosen folder; once.
    bool insertInto(abstractModel *model, importJob &job);

    // Every item made, in creation order (the top-level folder first).
    const QList<outlineItem *> &items() const { return _items; }
    // The items that go directly under the parent.
    QList<outlineItem *> topItems() const;

    static QString defaultSplitMark() { return QStringLiteral("\n---\n"); }
    // The mark of the "Split scenes at:" field: an empty field means the
    // default, and backslash-n and backslash-t stand for a line feed and a tab.
    static QString splitMarkFromField(const QString &field);

    // The transformations, applied to `items` in this order.
    static void trimTitles(const QList<outlineItem *> &items);
    // Each text holding the mark n times becomes n + 1 texts, the new ones
    // titled "<title>_2", "_3"...; in one pass over each text. Returns the
    // items with the new ones after the text they came from.
    static QList<outlineItem *> splitScenes(const QList<outlineItem *> &items, const QString &mark, importJob &job);

    // Adds `child` under `parent` (at `row`, or last) without recounting
    // words: the importers build whole trees, and recounting every ancestor
    // at each new item costs the square of the items. `recount` counts the
    // finished tree once.
    static void attach(outlineItem *parent, outlineItem *child, int row = -1);
    static void recount(outlineItem *root);

private:
    abstractItem *parentIn(const abstractModel *model) const;

    abstractImporter &_importer;
    options _options;
    // Stands for the parent until the items are inserted.
    outlineItem _holder;
    QList<outlineItem *> _items;
    bool _inserted = false;
};
