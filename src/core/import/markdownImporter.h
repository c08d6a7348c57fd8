#pragma once
// Markdown: every heading (ATX "# Title", or a setext title underlined with
// "===" or "---") becomes a folder at its level; the text between headings
// becomes a text item; a folder left holding one text becomes that text.

#include "core/import/fileImporter.h"

class markdownImporter : public fileImporter
{
public:
    markdownImporter();

    QString name() const override { return QStringLiteral("Markdown"); }
    QString fileFormat() const override;
    QString icon() const override { return QStringLiteral("text-x-markdown"); }

    // Reads `text` instead of the file; an empty text imports no item.
    std::optional<QList<outlineItem *>> importText(const QString &text, outlineItem *parent,
                                                   importJob &job) override;

protected:
    QString failureTitle() const override;
    // Strict UTF-8.
    std::optional<QList<outlineItem *>> importBytes(const QByteArray &bytes, const QString &filePath,
                                                    outlineItem *parent, importJob &job) override;
};
