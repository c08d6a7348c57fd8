#pragma once
// Markdown: every heading (ATX "# Title", or a setext title underlined with
// "===" or "---") becomes a folder at its level; the text between headings
// becomes a text item; a folder left holding one text becomes that text.

#include "core/import/abstractImporter.h"

class markdownImporter : public abstractImporter
{
public:
    markdownImporter();

    QString name() const override { return QStringLiteral("Markdown"); }
    QString fileFormat() const override;
    QString icon() const override { return QStringLiteral("text-x-markdown"); }
    QString engine() const override { return QStringLiteral("Internal"); }

    std::optional<QList<outlineItem *>> startImport(const QString &filePath, outlineItem *parent,
                                                    importJob &job) override;
    // Reads `text` instead of the file.
    std::optional<QList<outlineItem *>> importText(const QString &text, outlineItem *parent, importJob &job);
};
