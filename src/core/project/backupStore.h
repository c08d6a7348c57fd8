#pragma once
// The automatic backups of projects on disk. Each project has a folder of
// its own under the backup root, named after the project file and a short
// hash of its path; each backup there is one zip archive of the whole
// project (texts, outline, revisions, characters, plots, world, settings),
// exactly what a zip save writes, so it opens as a project.
//
// What the restore list shows is in the file name, so listing opens no
// archive: "<project>_<UTC date and time>Z_<words>w.zip". A backup is
// written like every save (a hidden temporary file, flushed, then renamed),
// so a name of that form is only ever a complete archive; temporary files
// never list.
//
// Everything here is safe to call from a worker thread.

#include "core/project/backupRotation.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

struct backupEntry {
    QString path;
    QDateTime time; // UTC
    int words = 0;
    qint64 size = 0;
};

namespace backupStore {

// The folder of the backups of the project at `projectPath` under `root`.
QString projectFolder(const QString &root, const QString &projectPath);

// The file name of a backup of `projectPath` made at `time` holding `words`.
QString fileName(const QString &projectPath, const QDateTime &time, int words);
// Reads a backup's time and word count from its file name; false for any
// other name (temporary files, the writer's own files).
bool parseFileName(const QString &name, QDateTime *time, int *words);

// The backups in `folder`, newest first.
QList<backupEntry> list(const QString &folder);

struct writeRequest {
    QString project; // the project file (zip, or the marker of a folder project)
    QString folder;  // the project's backup folder
    QDateTime time;  // when the saved state was taken
    int words = 0;
    backupRotationPolicy rotation;
};

enum class writeStatus { written, cancelled, failed };

// Copies the project as it is on disk into a new backup, then applies the
// rotation to the folder. `keepGoing` is asked after each file read, once
// every file was read (the moment where the caller checks that no save ran
// meanwhile, so that the copy is of one saved state), and just before the
// rename: false leaves nothing behind and returns `cancelled`. `failed`
// comes with `error`; the path of the new backup goes to `written`.
writeStatus write(const writeRequest &request, const std::function<bool()> &keepGoing, QString *written,
                  QString *error);

// Removes the backups of `folder` that the policy does not keep at `now`,
// and temporary files of backups cut short more than an hour ago. Nothing
// else in the folder is touched.
void rotate(const QString &folder, const backupRotationPolicy &policy, const QDateTime &now);

// A project file name beside `projectPath` for a backup made at `time`,
// "<project> (backup <date> <time>).tvr", that names neither an existing
// file nor an existing folder of that project name.
QString restoreTarget(const QString &projectPath, const QDateTime &time);
// Writes the backup at `backupPath` as the project file `target`, which must
// not exist. False, with `error`, when the backup is no sound project or the
// file could not be written.
bool restore(const QString &backupPath, const QString &target, QString *error);

} // namespace backupStore
