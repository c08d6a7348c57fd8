/*
 * Describes the DocX importer to its pandocImporter base: its shown name, its translated file
 * filter, its icon name, and "docx" as the format it returns from sourceFormat.
 */
#pragma once
// DocX documents through pandoc.

#include "core/import/pandocImporter.h"

#include <QCoreApplication>

class docXPandocImporter : public pandocImporter
{
public:
    QString name() const override { return QStringLiteral("DocX"); }
    QString fileFormat() const override { return QCoreApplication::translate("docXPandocImporter", "DocX files (*.docx)"); }
    QString icon() const override { return QStringLiteral("application-vnd.openxmlformats-officedocument.wordprocessingml.document"); }
    QString sourceFormat() const override { return QStringLiteral("docx"); }
};
