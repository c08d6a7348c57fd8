/*
 * Describes the ePub importer to its pandocImporter base: its shown name, its translated file
 * filter, its icon name, and "epub" as its sourceFormat.
 */
#pragma once
// ePub documents through pandoc.

#include "core/import/pandocImporter.h"

#include <QCoreApplication>

class ePubPandocImporter : public pandocImporter
{
public:
    QString name() const override { return QStringLiteral("ePub"); }
    QString fileFormat() const override { return QCoreApplication::translate("ePubPandocImporter", "ePub files (*.epub)"); }
    QString icon() const override { return QStringLiteral("application-epub+zip"); }
    QString sourceFormat() const override { return QStringLiteral("epub"); }
};
