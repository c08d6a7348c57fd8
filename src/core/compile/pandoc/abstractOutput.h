#pragma once
// A pandoc format written by pandoc itself into the output file (ePub,
// OpenDocument, DocX, PDF); nothing comes back as text.

#include "core/compile/pandoc/abstractPlainText.h"

class abstractOutput : public abstractPlainText
{
public:
    abstractOutput(pandocExporter *exporter, const description &d);
    bool isFileFormat() const override { return true; }
};
