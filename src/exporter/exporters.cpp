#include "exporter/exporters.h"

#include "exporter/tavrin/tavrinExporter.h"

const QList<basicExporter *> &exporters()
{
    // The pandoc exporter joins after the built-in one.
    static const QList<basicExporter *> list{new tavrinExporter()};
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
