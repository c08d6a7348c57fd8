/*
 * A LaTeX importer that only overrides its display name, its file filter, its icon and
 * sourceFormat, which answers "latex"; everything else comes from pandocImporter.
 */
#pragma once
// LaTeX documents through pandoc.

#include "core/import/pandocImporter.h"

#include <QCoreApplication>

class LaTeXPandocImporter : public pandocImporter
{
public:
    QString name() const override { return QStringLiteral("LaTeX"); }
    QString fileFormat() const override { return QCoreApplication::translate("LaTeXPandocImporter", "LaTeX files (*.tex)"); }
    QString icon() const override { return QStringLiteral("text-x-tex"); }
    QString sourceFormat() const override { return QStringLiteral("latex"); }
};
