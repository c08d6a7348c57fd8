/*
 * Compiles the outline to Markdown through the inherited markdown format and can put a manuscript
 * title page in front. It then hands the result to pandocExporter::convert with arguments built
 * from the stored "Pandoc" settings. output() returns pandoc's standard output as the text result.
 */
#include "core/compile/pandoc/abstractPlainText.h"

#include "core/compile/engine/compileSettings.h"
#include "core/compile/pandoc/pandocBlocks.h"
#include "core/compile/pandoc/pandocSetting.h"
#include "core/base/functions.h"
#include "core/models/projectModels.h"

abstractPlainText::abstractPlainText(pandocExporter *exporter, const description &d)
    : markdown(d.name, d.text, d.icon), m_exporter(exporter), m_toFormat(d.toFormat)
{
    exportVarName = d.exportVarName;
    exportFilter = d.exportFilter;
}

QString abstractPlainText::src(const outlineItem *root, const compileSettings &settings, QString *error) const
{
    const QString body = markdown::output(root, settings, error);
    // A blank compile gets no title page, and neither does one whose settings leave the title page
    // empty.
    if (body.trimmed().isEmpty() || settings.titlePage().isEmpty())
        return body;
    // For targets other than docx and odt the page is empty, so the body comes back unchanged. The
    // word count is taken from the body alone.
    const QString page = pandocBlocks::manuscriptTitlePage(m_toFormat, bookInfo::of(currentModels()), wordCount(body));
    return page + body;
}

QString abstractPlainText::sceneBreakBlock(const QString &mark) const
{
    return pandocBlocks::sceneBreak(mark, m_toFormat);
}

QStringList abstractPlainText::runnableSettings(const compileSettings &settings) const
{
    const QJsonObject section = settings.record().value(QStringLiteral("Pandoc")).toObject();
    return pandocSetting::runnableArguments(section, m_toFormat, m_exporter->parsedVersion());
}

pandocExporter::result abstractPlainText::convert(const QString &markdownSource, const compileSettings &settings,
                                                  const QString &outputFile, const pandocExporter::bookInfo &info,
                                                  const pandocExporter::progressCallback &keepGoing,
                                                  const QStringList &extra) const
{
    // The output suffix is passed on so that the temporary file keeps the extension pandoc decides
    // by.
    return m_exporter->convert(markdownSource, runnableSettings(settings) + extra, outputFile, info, keepGoing,
                               outputSuffix());
}

QString abstractPlainText::output(const outlineItem *root, const compileSettings &settings, QString *error) const
{
    const QString source = src(root, settings, error);
    if (source.isEmpty())
        return QString();
    // With no output file pandoc writes to standard output, and that is the text returned.
    const pandocExporter::result r = convert(source, settings, QString(), pandocExporter::bookInfo::of(currentModels()));
    if (!r.ok && error)
        *error = r.error;
    return r.ok ? r.output : QString();
}
