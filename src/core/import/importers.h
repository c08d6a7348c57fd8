#pragma once
// The registry of importers, in the order the import dialog lists them: the
// program's own (engine "Internal"), then those through pandoc.

#include <QStringList>

#include <memory>
#include <vector>

class abstractImporter;

// A new instance of every importer, in registry order.
std::vector<std::unique_ptr<abstractImporter>> makeImporters();
// A new instance of the importer "Engine:Name" ("Internal:OPML"), or of the
// first one of that name when only a name is given; null when there is none.
std::unique_ptr<abstractImporter> makeImporter(const QString &key);
// Engines, format names and the values of list settings are keys (narrix-cli
// --format, makeImporter, the importers' settings); those that are words are
// shown in the writer's language through this ("Folder" → "Dossier"), the
// others as they are.
QString shownImporterWord(const QString &key);
