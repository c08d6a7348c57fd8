/*
 * Declares a pandocImporter that reads files with pandoc's "markdown" reader; readerFormat adds
 * "-smart" to it so quotes and dashes stay as typed. The "*" in the filter lets any file be
 * chosen.
 */
#pragma once
// Markdown documents through pandoc.

#include "core/import/pandocImporter.h"

#include <QCoreApplication>

class markdownPandocImporter : public pandocImporter
{
public:
    QString name() const override { return QStringLiteral("Markdown"); }
    QString description() const override { return QCoreApplication::translate("markdownPandocImporter", "Markdown, using pandoc"); }
    QString fileFormat() const override { return QCoreApplication::translate("markdownPandocImporter", "Markdown files (*.md *.txt *)"); }
    QString icon() const override { return QStringLiteral("text-x-markdown"); }
    QString sourceFormat() const override { return QStringLiteral("markdown"); }
};
