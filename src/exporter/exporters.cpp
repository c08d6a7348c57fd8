/*
 * Keeps one list of exporter instances, built on first use and shared by every caller, and finds
 * an exporter in it by name; an unknown name yields null.
 */
#include "exporter/exporters.h"

#include "exporter/pandoc/pandocExporter.h"
#include "exporter/tavrin/tavrinExporter.h"

const QList<basicExporter *> &exporters()
{
    static const QList<basicExporter *> list{new tavrinExporter(), new pandocExporter()};
    return list;
}

basicExporter *getExporterByName(const QString &name)
{
    for (basicExporter *e : exporters()) {
        if (e->name == name)
            return e;
    }
    return nullptr;
}
