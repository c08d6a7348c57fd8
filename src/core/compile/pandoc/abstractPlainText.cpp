#include "core/compile/pandoc/abstractPlainText.h"

#include "core/compile/engine/compileSettings.h"
#include "core/compile/pandoc/pandocSetting.h"
#include "core/models/projectModels.h"

abstractPlainText::abstractPlainText(pandocExporter *exporter, const description &d)
    : markdown(d.name, d.text, d.icon), m_exporter(exporter), m_toFormat(d.toFormat)
{
    exportVarName = d.exportVarName;
    exportFilter = d.exportFilter;
}

QString abstractPlainText::src(const outlineItem *root, const compileSettings &settings, QString *error) const
{
    return markdown::output(root, settings, error);
}

QStringList abstractPlainText::runnableSettings(const compileSettings &settings) const
{
    const QJsonObject section = settings.record().value(QStringLiteral("Pandoc")).toObject();
    return pandocSetting::runnableArguments(section, m_toFormat, m_exporter->parsedVersion());
}

pandocExporter::result abstractPlainText::convert(const QString &markdownSource, const compileSettings &settings,
                                                  const QString &outputFile, const pandocExporter::bookInfo &info,
                                                  const pandocExporter::progressCallback &keepGoing) const
{
    return m_exporter->convert(markdownSource, runnableSettings(settings), outputFile, info, keepGoing, outputSuffix());
}

QString abstractPlainText::output(const outlineItem *root, const compileSettings &settings, QString *error) const
{
    const QString source = src(root, settings, error);
    if (source.isEmpty())
        return QString();
    const pandocExporter::result r = convert(source, settings, QString(), pandocExporter::bookInfo::of(currentModels()));
    if (!r.ok && error)
        *error = r.error;
    return r.ok ? r.output : QString();
}
