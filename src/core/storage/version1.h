#pragma once
// Saving and loading project format version 1, as a zip archive or as a
// folder beside the project file. The folder layout keeps a write cache (what
// the folder holds) so that a save writes only what changed.

#include "core/storage/loadResult.h"
#include "core/storage/projectFolder.h"
#include "core/storage/zipArchive.h"

#include <QString>
#include <optional>

struct projectModels;
class saveSnapshot;

namespace version1 {

// The folder beside a project file, named like it without its extension.
QString projectFolderPath(const QString &projectPath);

// Writes the project to `projectPath`: as a zip when `zip` is true, as a
// folder when false, after the project setting "saveToZip" when unset.
// False, with `error`, when the location is not writable or a write failed;
// a failed zip save leaves the previous archive as it was.
bool saveProject(const QString &projectPath, std::optional<bool> zip, projectModels *models,
                 QString *error = nullptr);
// The same from a snapshot taken before (saveSnapshot::take, on the models'
// thread): safe on a worker thread, one save at a time.
bool writeSnapshot(const QString &projectPath, const saveSnapshot &snapshot, QString *error = nullptr);

// Fills the (empty) models from the project. For a zip, the entries already
// read by the caller may be given so that the archive is not read twice.
loadResult loadProject(const QString &projectPath, bool zip, projectModels *models,
                       const QList<zipEntry> *entries = nullptr);

// Forgets what the project folder holds.
void clearSaveCache();
// After a successful save of a project file (zip or legacy layout): removes
// the temporary files a killed program left beside it, once until the cache
// is cleared (a project opened anew).
void removeLeftoversOnce(const QString &projectFile);
// What the last folder save wrote, moved and deleted.
const projectFolder::saveStats &lastFolderSave();

} // namespace version1
