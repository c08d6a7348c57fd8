#pragma once
// A pandoc format whose result comes back as text (Markdown, LaTeX, HTML,
// reST, OPML): the outline compiled exactly as the built-in Markdown format
// does, then piped through pandoc with the arguments of the "Pandoc" settings.

#include "core/compile/pandoc/pandocExporter.h"
#include "core/compile/builtin/markdown.h"

#include <QStringList>

class abstractPlainText : public markdown
{
public:
    struct description {
        QString name;
        QString toFormat; // pandoc's name of the target
        QString icon;
        QString exportVarName;
        QString exportFilter;
        QString text;
    };
    abstractPlainText(pandocExporter *exporter, const description &d);

    pandocExporter *exporter() const { return m_exporter; }
    QString toFormat() const { return m_toFormat; }
    // ePub, ODT, DocX and PDF are written by pandoc itself.
    virtual bool isFileFormat() const { return false; }

    // The compiled Markdown handed to pandoc (with a manuscript title page
    // first when the settings ask for one and the target has it).
    QString src(const outlineItem *root, const compileSettings &settings, QString *error = nullptr) const;
    // The argument list for the stored "Pandoc" settings and the installed pandoc.
    virtual QStringList runnableSettings(const compileSettings &settings) const;
    // Converts compiled Markdown; with an output file pandoc writes it.
    // `extra`: arguments after the settings' own (a preset's).
    pandocExporter::result convert(const QString &markdownSource, const compileSettings &settings,
                                   const QString &outputFile, const pandocExporter::bookInfo &info,
                                   const pandocExporter::progressCallback &keepGoing = {},
                                   const QStringList &extra = {}) const;
    // A raw block of the target centred between blank lines.
    QString sceneBreakBlock(const QString &mark) const override;

    // The extension pandoc must see on the output file, when it decides by it.
    virtual QString outputSuffix() const { return QString(); }

    // Compiles and converts (the text formats' result); empty on failure.
    using markdown::output;
    QString output(const outlineItem *root, const compileSettings &settings, QString *error = nullptr) const override;

private:
    pandocExporter *m_exporter;
    QString m_toFormat;
};
