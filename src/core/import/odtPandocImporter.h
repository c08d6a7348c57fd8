/*
 * Declares a pandocImporter that reads Open Document text with pandoc's "odt" reader. That reader
 * gets no "-smart" suffix, because readerFormat adds it only for markdown and OPML.
 */
#pragma once
// ODT documents through pandoc.

#include "core/import/pandocImporter.h"

#include <QCoreApplication>

class odtPandocImporter : public pandocImporter
{
public:
    QString name() const override { return QStringLiteral("ODT"); }
    QString fileFormat() const override { return QCoreApplication::translate("odtPandocImporter", "Open Document files (*.odt)"); }
    QString icon() const override { return QStringLiteral("application-vnd.oasis.opendocument.text"); }
    QString sourceFormat() const override { return QStringLiteral("odt"); }
};
