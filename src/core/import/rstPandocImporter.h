/*
 * Supplies the reStructuredText specifics to the pandoc importer: a display name, a file filter,
 * an icon and the "rst" reader name, while conversion and reading stay in pandocImporter.
 */
#pragma once
// reStructuredText documents through pandoc.

#include "core/import/pandocImporter.h"

#include <QCoreApplication>

class rstPandocImporter : public pandocImporter
{
public:
    QString name() const override { return QStringLiteral("reStructuredText"); }
    QString fileFormat() const override { return QCoreApplication::translate("rstPandocImporter", "reStructuredText files (*.rst)"); }
    QString icon() const override { return QStringLiteral("text-plain"); }
    QString sourceFormat() const override { return QStringLiteral("rst"); }
};
