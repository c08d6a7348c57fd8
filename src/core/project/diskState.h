#pragma once
// What a project looked like on disk when it was last read or written: the
// size and a hash of the project file (for the zip layout, the whole project)
// and of every file of the folder beside it (the folder layout). Compared
// with the disk later, it tells which files another program changed, added
// or removed. Hidden files (temporary files of saves, a sync program's own)
// are not the project's and are left out.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class diskState
{
public:
    struct entry {
        qint64 size = -1;
        QByteArray hash;
        qint64 modified = 0; // ms since the epoch; tells whether to hash again, never a change by itself
        bool operator==(const entry &o) const { return size == o.size && hash == o.hash; }
        bool operator!=(const entry &o) const { return !(*this == o); }
    };

    // Nothing recorded: compares as unknown (no change reported).
    diskState() = default;
    // Reads what the project at `projectPath` holds on disk now. A file whose
    // size and modification time are those `previous` recorded, and which was
    // already older than a second when `previous` read it, keeps its hash
    // without being read again: a save checks the disk before and after
    // writing, and a large project is not read twice each time. (A file
    // changed within the same second as it was read is always read again.)
    static diskState capture(const QString &projectPath, const diskState &previous);
    static diskState capture(const QString &projectPath) { return capture(projectPath, diskState()); }

    bool isValid() const { return !_project.isEmpty(); }
    QString projectPath() const { return _project; }
    // True when the project file itself exists.
    bool projectFileExists() const { return _files.contains(projectFileKey()); }
    // The files (the project file's name, or paths relative to the project
    // folder under its name) that differ between this state and `now`:
    // changed, added or removed. Empty when either state is unknown.
    QStringList differences(const diskState &now) const;
    // The folders a watcher should follow: the project file's folder and
    // every folder of the project folder.
    QStringList folders() const { return _folders; }
    // The absolute paths of the files recorded.
    QStringList files() const;

private:
    QString projectFileKey() const;

    QString _project;
    QHash<QString, entry> _files;
    qint64 _capturedAt = 0; // ms since the epoch
    QStringList _folders;
};
