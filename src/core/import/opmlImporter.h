#pragma once
// OPML outlines: every `outline` element with a `text` becomes a folder, the
// leaves become texts holding their `_note`.

#include "core/import/abstractImporter.h"

#include <libxml/tree.h>

class opmlImporter : public abstractImporter
{
public:
    QString name() const override { return QStringLiteral("OPML"); }
    QString fileFormat() const override;
    QString icon() const override { return QStringLiteral("text-x-opml+xml"); }
    QString engine() const override { return QStringLiteral("Internal"); }

    std::optional<QList<outlineItem *>> startImport(const QString &filePath, outlineItem *parent,
                                                    importJob &job) override;
    // Reads `text` instead of a file; an empty text imports nothing.
    std::optional<QList<outlineItem *>> importText(const QString &text, outlineItem *parent, importJob &job);

private:
    std::optional<QList<outlineItem *>> importBytes(const QByteArray &bytes, outlineItem *parent, importJob &job);
    bool parseItems(xmlNodePtr element, outlineItem *parent, int depth, importJob &job, QList<outlineItem *> &items);
};
