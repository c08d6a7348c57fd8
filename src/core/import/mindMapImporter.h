#pragma once
// Mind maps (.mm): every node becomes a folder titled with its text, its
// notes and link become the item's notes, and its tips (nodes without
// children) become texts or stay folders, as the writer chooses.

#include "core/import/fileImporter.h"

#include <libxml/tree.h>

#include <functional>

class mindMapImporter : public fileImporter
{
public:
    using htmlConverter = std::function<QString(const QString &html)>;

    mindMapImporter();

    QString name() const override { return QStringLiteral("Mind Map"); }
    QString fileFormat() const override;
    QString icon() const override { return QStringLiteral("text-x-opml+xml"); }

    // How rich content is turned into plain text and into Markdown; pandoc
    // (or Qt's rich text without it) unless replaced.
    void setHtmlConverters(htmlConverter toPlainText, htmlConverter toMarkdown);

protected:
    QString failureTitle() const override;
    std::optional<QList<outlineItem *>> importBytes(const QByteArray &bytes, const QString &filePath,
                                                    outlineItem *parent, importJob &job) override;

private:
    bool parseNode(xmlNodePtr node, outlineItem *parent, int depth, importJob &job, QList<outlineItem *> &items);

    htmlConverter _toPlainText;
    htmlConverter _toMarkdown;
};
