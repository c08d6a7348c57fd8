#pragma once
// The legacy project format (version 0): a zip archive of table-model XML
// files, the outline XML and the pickled settings. Opened for old projects;
// the program itself saves every project in version 1.

#include "core/storage/loadResult.h"
#include "core/storage/zipArchive.h"

#include <QList>
#include <QString>

struct projectModels;

namespace version0 {

// Fills the (empty) models from the entries of a version-0 archive.
loadResult loadProject(const QList<zipEntry> &entries, projectModels *models);

// The entries of a version-0 archive for the models and settings.
QList<zipEntry> projectEntries(projectModels *models);

// Writes a version-0 archive to `projectPath`.
bool saveProject(const QString &projectPath, projectModels *models, QString *error = nullptr);

} // namespace version0
