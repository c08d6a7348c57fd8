#pragma once
// The single entry point of project storage: detects the format version of a
// project file and hands it to the matching reader, routes every save to the
// writer, and forgets what the writer knows about a project folder.

#include "core/storage/loadResult.h"

#include <QString>
#include <optional>

struct projectModels;

// Fills `models` (just replaced by empty ones, with the project settings
// reset) from the project file at `project`. The result lists the expected
// files that were not found and the messages of files that could not be read;
// `ok` is false when the project could not be opened at all.
loadResult loadProject(const QString &project, projectModels *models = nullptr);

// Saves the project to `project`: version 0 in the legacy format, any other
// version and none in format version 1, as a zip or a folder after the project
// setting "saveToZip". False, with `error`, when nothing or not everything
// could be written: a zip project is then left as it was, and a folder
// project holds the previous project, or, when some of its files were
// already replaced, is completed by the next read or save.
bool saveProject(const QString &project, std::optional<int> version = std::nullopt,
                 projectModels *models = nullptr, QString *error = nullptr);

// The same in format version 1 from a snapshot taken before on the models'
// thread (saveSnapshot::take): safe on a worker thread, one save at a time.
class saveSnapshot;
bool saveProject(const QString &project, const saveSnapshot &snapshot, QString *error = nullptr);

// Forgets what the folder of the open project holds, so that the next folder
// save assumes nothing about it. Called on closing a project and before
// saving it under a new name.
void clearSaveCache();

// The name with ".tvr" appended unless it already ends so (case-sensitive).
QString withProjectExtension(const QString &name);

// The format version of the project file, or -1 (with `error`) when it is not a project.
int projectVersion(const QString &project, QString *error = nullptr);
