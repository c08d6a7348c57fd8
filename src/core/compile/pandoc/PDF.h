#pragma once
// PDF through pandoc and a LaTeX engine: pandoc writes LaTeX and runs the
// engine because the output file ends in ".pdf".

#include "core/compile/pandoc/abstractOutput.h"

class PDF : public abstractOutput
{
public:
    explicit PDF(pandocExporter *exporter);
    // Only with a LaTeX engine on the search path.
    bool isValid() const override;
    QStringList runnableSettings(const compileSettings &settings) const override;
    // pandoc makes a PDF (rather than LaTeX) because the file ends in ".pdf".
    QString outputSuffix() const override { return QStringLiteral("pdf"); }
};
