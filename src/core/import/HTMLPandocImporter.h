/*
 * An HTML importer that only overrides its display name, its file filter, its icon and
 * sourceFormat, which answers "html"; everything else comes from pandocImporter.
 */
#pragma once
// HTML documents through pandoc.

#include "core/import/pandocImporter.h"

#include <QCoreApplication>

class HTMLPandocImporter : public pandocImporter
{
public:
    QString name() const override { return QStringLiteral("HTML"); }
    QString fileFormat() const override { return QCoreApplication::translate("HTMLPandocImporter", "HTML files (*.htm *.html)"); }
    QString icon() const override { return QStringLiteral("text-html"); }
    QString sourceFormat() const override { return QStringLiteral("html"); }
};
