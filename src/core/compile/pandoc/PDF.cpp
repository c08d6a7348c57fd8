/*
 * Defines pandoc's PDF format: its entry with description and filter, a preview, and arguments
 * that ask pandoc for LaTeX.
 */
#include "core/compile/pandoc/PDF.h"

#include "core/compile/pandoc/pandocSetting.h"

#include <QCoreApplication>

PDF::PDF(pandocExporter *exporter)
    : abstractOutput(exporter, {QStringLiteral("PDF"), QStringLiteral("pdf"), QStringLiteral("application-pdf"),
                                QStringLiteral("lastPandocPDF"), QCoreApplication::translate("Export", "PDF files (*.pdf);; Any files (*)"),
                                QCoreApplication::translate("Export", "Needs LaTeX to be installed.")})
{
    // Set after abstractOutput's constructor has turned the preview off.
    requirements[QStringLiteral("Preview")] = true;
    InvalidBecause = QCoreApplication::translate("Export", "a valid LaTeX installation. Pandoc recommendations can be "
                                                           "found on:")
                     + QStringLiteral(" <a href='https://pandoc.org/installing.html'>pandoc.org/installing.html</a>")
                     + QCoreApplication::translate("Export", ". If you want Unicode support, you need XeLaTeX.");
}

bool PDF::isValid() const
{
    // Any engine that pandocSetting reports counts.
    return !pandocSetting::installedEngines().isEmpty();
}

QStringList PDF::runnableSettings(const compileSettings &settings) const
{
    QStringList args = abstractOutput::runnableSettings(settings);
    // Any "--to=pdf" from the base list is dropped and "--to=latex" is added. That argument also
    // makes pandocExporter::convert leave out the language metadata.
    args.removeAll(QStringLiteral("--to=pdf"));
    args << QStringLiteral("--to=latex");
    return args;
}
