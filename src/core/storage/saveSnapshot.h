#pragma once
// What a save of project format version 1 writes, taken from the models in a
// moment on their own thread, so that the long part of the save (turning the
// outline into files, compressing, writing, renaming) can run on a worker
// thread while the writer goes on typing.
//
// The outline items' values and revisions are not copied but shared with the
// models: Qt's containers copy them on the next change (atomically counted),
// so nothing the models become meanwhile reaches the snapshot, and nothing in
// the snapshot is ever changed. The small files (infos, summary, labels,
// statuses, characters, world, plots, settings) are made at once. The paths of
// the outline items and characters are settled when the snapshot is taken
// (their last paths set, the moves recorded), as a save always did.

#include "core/models/outlineItem.h"
#include "core/storage/projectFile.h"
#include "core/storage/projectMove.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

struct projectModels;

class saveSnapshot
{
public:
    // An empty snapshot that writes nothing (isValid() false).
    saveSnapshot() = default;
    // Takes the snapshot of `models` on their thread: as a zip when `zip` is
    // true, a folder when false, after the project setting "saveToZip" when
    // unset. A snapshot of an outline nested deeper than the format keeps is
    // refused (isValid() false, refusal() says why).
    static saveSnapshot take(projectModels *models, std::optional<bool> zip = std::nullopt);

    bool isValid() const { return _valid; }
    QString refusal() const { return _refusal; }
    bool zip() const { return _zip; }
    const QList<projectMove> &moves() const { return _moves; }
    // The files in the order a save writes them. Safe on any thread; the
    // outline's files are made here, which is the long part.
    QList<projectFile> files() const;

private:
    // One outline item, in pre-order: its depth below the root (the root
    // itself 0), where its file goes ("" for the root), its values.
    struct item {
        int depth = 0;
        QString file;
        QString lastPath;
        QVector<QVariant> values;
        QList<outlineItem::revision> revisions;
    };
    QByteArray revisionsXml() const;

    bool _valid = false;
    QString _refusal;
    bool _zip = false;
    bool _revisions = false;
    QList<projectFile> _head; // before the outline
    QList<item> _outline;
    QList<projectFile> _tail; // after it
    QList<projectMove> _moves;
};
