/*
 * An OPML importer that only overrides its display name, its file filter, its icon and
 * sourceFormat, which answers "opml"; everything else comes from pandocImporter.
 */
#pragma once
// OPML documents through pandoc.

#include "core/import/pandocImporter.h"

#include <QCoreApplication>

class OPMLPandocImporter : public pandocImporter
{
public:
    QString name() const override { return QStringLiteral("OPML"); }
    QString fileFormat() const override { return QCoreApplication::translate("OPMLPandocImporter", "OPML files (*.opml *.xml)"); }
    QString icon() const override { return QStringLiteral("text-x-opml+xml"); }
    QString sourceFormat() const override { return QStringLiteral("opml"); }
};
