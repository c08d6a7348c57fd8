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
        bool operator==(const entry &o) const { return size == o.size && hash == o.hash; }
        bool operator!=(const entry &o) const { return !(*this == o); }
    };

    // Nothing recorded: compares as unknown (no change reported).
    diskState() = default;
    // Reads what the project at `projectPath` holds on disk now.
    static diskState capture(const QString &projectPath);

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
    QStringList _folders;
};
