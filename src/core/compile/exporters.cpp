/*
 * Keeps the exporters in one list built on the first call, tavrinExporter before pandocExporter,
 * and looks one up by its name.
 */
#include "core/compile/exporters.h"

#include "core/compile/pandoc/pandocExporter.h"
#include "core/compile/builtin/tavrinExporter.h"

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
