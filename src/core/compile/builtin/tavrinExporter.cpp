/*
 * The built-in exporter, which needs no outside program and offers the formats that other
 * exporters build on.
 */
#include "core/compile/builtin/tavrinExporter.h"

#include "core/compile/builtin/HTML.h"
#include "core/compile/builtin/markdown.h"
#include "core/compile/builtin/markupFreeText.h"
#include "core/compile/builtin/plainText.h"
#include "core/base/functions.h"

#include <QCoreApplication>

tavrinExporter::tavrinExporter() : basicExporter(QStringLiteral("Tavrin"))
{
    // "Tavrin" stays the key of stored settings; the writer sees the program's name.
    title = QCoreApplication::translate("Export", "Narrix (built in)");
    description = QCoreApplication::translate("Export", "Default exporter, provides basic formats used by other exporters.");
    icon = appPath(QStringLiteral("icons/Tavrin/icon-256px.png"));
    // This order fixes the indexes the accessors below rely on: markupFreeText at 0, plainText at
    // 1, markdown at 2, HTML at 3. OPML is a bare basicFormat. All of them are deleted by
    // basicExporter's destructor.
    exportTo << new markupFreeText() << new plainText() << new markdown() << new HTML()
             << new basicFormat(QStringLiteral("OPML"), QString(), QStringLiteral("text-x-opml+xml"));
}

plainText *tavrinExporter::plainTextFormat() const
{
    return static_cast<plainText *>(exportTo.at(0));
}

markdown *tavrinExporter::markdownFormat() const
{
    return static_cast<markdown *>(exportTo.at(2));
}

HTML *tavrinExporter::htmlFormat() const
{
    return static_cast<HTML *>(exportTo.at(3));
}
