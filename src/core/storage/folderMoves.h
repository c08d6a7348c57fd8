#pragma once
// Renames of project files and folders inside a project folder (a character
// renamed, an outline item retitled or moved), made so that a crash at any
// moment can be repaired. A plan naming each move's source and target is
// written first; then every source is set aside in a hidden folder, the
// deepest first, and only then put at its target, so that no move can
// overwrite the file of another (two siblings trading places whose titles
// give the same slug) and a file moved out of a folder that moves too still
// finds its way. Until the save that made the moves is complete, the plan
// lets the next read or save put every file back where it was; once the save
// is complete, the plan is dropped.

#include "core/storage/projectMove.h"

#include <QList>
#include <QString>
#include <QStringList>

class folderMoves
{
public:
    explicit folderMoves(const QString &folder);

    // Carries out the moves that can be made (the source exists, both paths
    // are project paths that stay in the folder, a folder does not go into
    // itself): all of them or none. Returns those made, in order; empty when
    // none could be, and then the folder is as it was.
    QList<projectMove> apply(const QList<projectMove> &moves);
    // Puts every moved file back: the save that made the moves failed.
    void undo();
    // The save that made the moves is complete: drops the plan and the stale
    // project files that the moves replaced.
    void finish();

    // Repairs `folder` after a save that was cut short: its moves are undone,
    // or, when `completed` (the save had recorded that it would complete its
    // files), kept and its plan dropped. What the hidden folder still holds
    // and no plan accounts for is never deleted; it is listed in `kept`
    // (relative paths).
    static void recover(const QString &folder, bool completed, QStringList *kept = nullptr);
    // True while the hidden folder exists: a repair is unfinished or files
    // wait there, and no new moves may be made.
    static bool blocked(const QString &folder);
    // The hidden folder, relative to the project folder.
    static QString stashFolder();

    struct planned {
        int index = 0; // also the name of the source's place in the hidden folder
        QString from;
        QString to;
    };

private:
    QList<planned> choose(const QList<projectMove> &moves) const;
    bool place(const planned &move);

    QString m_folder;
    QList<planned> m_plan;
};
