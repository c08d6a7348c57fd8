#pragma once
// The folder layout of a project on disk: reading every file of the folder,
// and writing a new set of files into it with the least work. It keeps the
// write cache (the content last read from or written to each relative path),
// so that a save renames the files of moved items, writes only the files
// whose content changed and removes the files of deleted items.
//
// Paths are relative to the folder, with "/" as separator. Only paths that
// are project files by their place ("characters/...", "outline/...",
// "revisions.xml") are ever moved or deleted; every other file in the folder
// (notes, pictures, ".git", other tools' files) is left alone.

#include "core/storage/loadedFile.h"
#include "core/storage/projectFile.h"
#include "core/storage/projectMove.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class QFileInfo;
class fileBatch;
class folderMoves;

// A file is XML when the last four characters of its name are ".xml" or "opml".
bool isXmlFileName(const QString &path);

// Decodes UTF-8; with `convertLineEnds`, "\r\n" and a lone "\r" become "\n".
// `valid` tells whether the bytes were valid UTF-8 (invalid ones are replaced).
QString decodeText(const QByteArray &bytes, bool convertLineEnds, bool *valid = nullptr);

// A relative path from stored data that stays inside the project: not
// absolute, no "." or ".." component, no empty or hidden component.
bool isSafeRelativePath(const QString &path);
// A path that project storage may move: below "outline", a file of
// "characters", or "revisions.xml"; always safe.
bool isProjectPath(const QString &path);
// A path that project storage may delete: a file it writes itself
// ("characters/*.txt", "outline/**/*.md", "outline/**/folder.txt", "revisions.xml").
bool isProjectFile(const QString &path);

// True when the folder `dir` exists and lies in `root` (or is `root`) once
// symbolic links are resolved.
bool staysInside(const QString &root, const QString &dir);
// Creates the folder `dir` below `root` with the folders that lead to it,
// one at a time, each only once the folder above it is known to lie in
// `root`: a symbolic link on the way to a place outside stops it before
// anything is created there. True when `dir` then exists inside `root`.
bool makeFolderInside(const QString &root, const QString &dir);

class projectFolder
{
public:
    struct saveStats {
        QStringList written; // relative paths, the project marker not included
        QStringList moved;   // new paths of successful moves
        QStringList deleted;
    };

    // Reads every regular file below `folder`, skipping hidden files and
    // folders, into `files`; fills the write cache for this folder. Each file
    // is held to a readBudget, and only regular files are read. Files that
    // cannot be read, are too large, are no regular files, lead out of the
    // folder through a symbolic link (folders too) or are not valid UTF-8 get
    // one message each (naming the file); invalid bytes are replaced and the
    // rest of the file is kept. False (with a message) when the folder does
    // not exist.
    bool read(const QString &folder, loadedFiles *files, QStringList *messages);

    // Brings `folder` to hold `files`: applies the moves, writes every file
    // whose content differs from the cache, removes stale project files,
    // prunes empty folders below "outline", and writes "1" to `marker` last.
    // Every file is replaced atomically, and the whole save too: a save cut
    // short is undone by the next read or save when it had not yet begun to
    // replace files, and completed when it had. The first save of a folder
    // also removes the temporary files that saves cut short left in the
    // project's own folders. False, with `error`, when a write fails: when
    // no file could be replaced yet, the moves are undone and the folder
    // holds the previous project; when some were (a later rename refused),
    // the journal and the files not yet in place are kept, and the next read
    // or save completes the save.
    bool write(const QString &folder, const QList<projectFile> &files, const QList<projectMove> &moves,
               const QString &marker, QString *error = nullptr);

    // Repairs a save of `folder` that was cut short (the program killed, the
    // power lost, a rename refused): undoes its moves when it had not begun
    // to replace files, and otherwise carries out the renames and removals
    // recorded in its journal. Reading and writing do it first. Files of an
    // interrupted save that could not be put back are kept and listed in
    // `kept`. The journal stays until every step it lists has succeeded:
    // false, with the files that could not be put in place listed in
    // `unfinished`, while it does.
    static bool recoverInterruptedSave(const QString &folder, QStringList *kept = nullptr,
                                       QStringList *unfinished = nullptr);

    // Forgets what the folder holds.
    void clear();
    bool isEmpty() const { return m_cache.isEmpty(); }
    const QString &folder() const { return m_folder; }
    const QMap<QString, QByteArray> &cache() const { return m_cache; }
    const saveStats &lastSave() const { return m_stats; }

private:
    void useFolder(const QString &folder);
    // False for a symbolic link leading out of the folder, with a message
    // when `messages` is given.
    bool followable(const QFileInfo &info, QStringList *messages) const;
    void rekey(const QString &from, const QString &to);
    void rekeyMoves(const QList<projectMove> &done);
    void undoMoves(folderMoves *mover, const QMap<QString, QByteArray> &cacheBefore);
    void settleFailedCommit(fileBatch *batch, folderMoves *mover, const QMap<QString, QByteArray> &cacheBefore,
                            bool undo, QString *error);
    void noteMissingFolders(const QString &dir);
    void removeCreatedFolders();
    bool prepareChanged(const QList<projectFile> &files, fileBatch *batch, QList<const projectFile *> *changed,
                        QString *error);
    bool writeJournal(const fileBatch &batch, const QStringList &stale, bool moved, bool *written,
                      QString *error) const;
    bool commitChanged(fileBatch *batch, const QList<const projectFile *> &changed, QString *error);
    QStringList staleFiles(const QSet<QString> &keep, const QStringList &oldFiles) const;
    void removeStale(const QStringList &stale);
    void removeLeftovers(const QList<projectFile> &files);
    void removeLeftoversIn(const QString &relative, const QSet<QString> &targets, bool recursive);
    void pruneOutline();
    QStringList earlierProjectFiles() const;

    QString m_folder;
    QMap<QString, QByteArray> m_cache;
    saveStats m_stats;
    bool m_leftoversRemoved = false; // once per folder and session
    QStringList m_createdFolders;    // by the save under way, outermost first
};
