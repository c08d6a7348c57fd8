#include "core/compile/pandoc/abstractOutput.h"

abstractOutput::abstractOutput(pandocExporter *exporter, const description &d) : abstractPlainText(exporter, d)
{
    // There is nothing to show before the file exists (PDF shows its pages).
    requirements[QStringLiteral("Preview")] = false;
}
