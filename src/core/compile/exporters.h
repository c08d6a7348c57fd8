#pragma once
// The registry of exporters, in the order the compile window lists them.

#include <QList>
#include <QString>

class basicExporter;

// Built on first use; lives until the program ends.
const QList<basicExporter *> &exporters();
basicExporter *getExporterByName(const QString &name);
