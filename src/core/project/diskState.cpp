/*
 * Builds and compares snapshots of a project on disk. capture records the project file under its
 * file name, and every non-hidden file of the project folder under "<folder name>/<relative
 * path>", each with its size, modification time and SHA-1 hash. entryOf keeps the hash of a
 * previous snapshot when it can, so a capture right after another reads only what may have
 * changed. differences compares entries by size and hash alone, and files() turns the keys back
 * into paths in the project file's directory.
 */
#include "core/project/diskState.h"

#include "core/storage/version1.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Modification times are trusted only when older than the read by this much:
// a coarse file system may give a file changed right after it was read the
// same time as before.
constexpr qint64 timeGrain = 1000;

// A previous hash is reused only when it is not empty and the file was older than that capture by
// more than timeGrain: with the previous capture at 10000 ms, a file modified at 8500 keeps its
// hash, while one modified at 9500 is read again.
diskState::entry entryOf(const QString &file, const QFileInfo &info, const diskState::entry *previous,
                         qint64 previousCapture)
{
    diskState::entry e;
    e.size = info.size();
    e.modified = info.lastModified().toMSecsSinceEpoch();
    if (previous && !previous->hash.isEmpty() && previous->size == e.size && previous->modified == e.modified
        && e.modified < previousCapture - timeGrain)
        return *previous;
    QFile f(file);
    // The entry keeps an empty hash, so the next capture tries to read the file again instead of
    // reusing it.
    if (!f.open(QIODevice::ReadOnly)) {
        // Unreadable: only its size tells a change.
        return e;
    }
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&f);
    e.hash = hash.result();
    return e;
}

} // namespace

QString diskState::projectFileKey() const
{
    return QFileInfo(_project).fileName();
}

diskState diskState::capture(const QString &projectPath, const diskState &previous)
{
    diskState state;
    state._capturedAt = QDateTime::currentMSecsSinceEpoch();
    state._project = QFileInfo(projectPath).absoluteFilePath();
    // Entries of a snapshot of another project are never reused; every file is hashed afresh.
    const bool same = previous._project == state._project;
    const auto earlier = [&](const QString &key) {
        const auto it = previous._files.constFind(key);
        return same && it != previous._files.constEnd() ? &it.value() : nullptr;
    };
    const QFileInfo file(state._project);
    // The project file's folder is recorded even when the project file does not exist.
    state._folders << file.absolutePath();
    if (file.isFile()) {
        const QString key = state.projectFileKey();
        state._files.insert(key, entryOf(state._project, file, earlier(key), previous._capturedAt));
    }

    const QString folder = version1::projectFolderPath(state._project);
    const QFileInfo folderInfo(folder);
    // A symbolic link is followed by no save either.
    if (!folderInfo.isDir() || folderInfo.isSymLink())
        return state;
    // Folder files are keyed relative to the project file's directory, which is how files()
    // resolves them.
    const QString prefix = QFileInfo(folder).fileName() + QLatin1Char('/');
    state._folders << folder;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = root.relativeFilePath(path);
        const QStringList parts = relative.split(QLatin1Char('/'));
        // The iterator still descends into hidden folders, so this test on every path component is
        // what leaves their contents out; "text/.sync/a" is skipped.
        if (std::any_of(parts.begin(), parts.end(), [](const QString &p) { return p.startsWith(QLatin1Char('.')); }))
            continue;
        if (info.isDir())
            state._folders << path;
        else
            state._files.insert(prefix + relative, entryOf(path, info, earlier(prefix + relative), previous._capturedAt));
    }
    return state;
}

QStringList diskState::differences(const diskState &now) const
{
    QStringList changed;
    if (!isValid() || !now.isValid())
        return changed;
    for (auto it = _files.constBegin(); it != _files.constEnd(); ++it) {
        // Entry equality ignores modification time, so a file only touched is not reported.
        if (!now._files.contains(it.key()) || now._files.value(it.key()) != it.value())
            changed << it.key();
    }
    for (auto it = now._files.constBegin(); it != now._files.constEnd(); ++it) {
        if (!_files.contains(it.key()))
            changed << it.key();
    }
    // Keys come out of the hash in no fixed order; sorting makes the list stable.
    std::sort(changed.begin(), changed.end());
    return changed;
}

QStringList diskState::files() const
{
    const QFileInfo project(_project);
    QStringList paths;
    for (auto it = _files.constBegin(); it != _files.constEnd(); ++it)
        paths << project.dir().filePath(it.key());
    return paths;
}
