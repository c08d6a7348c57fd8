#pragma once
// OPML outlines: every `outline` element with a `text` becomes a folder, the
// leaves become texts holding their `_note`.

#include "core/import/fileImporter.h"

#include <libxml/tree.h>

class opmlImporter : public fileImporter
{
public:
    QString name() const override { return QStringLiteral("OPML"); }
    QString fileFormat() const override;
    QString icon() const override { return QStringLiteral("text-x-opml+xml"); }

protected:
    QString failureTitle() const override;
    QString readFailure(const QString &reason) const override;
    std::optional<QList<outlineItem *>> importBytes(const QByteArray &bytes, const QString &filePath,
                                                    outlineItem *parent, importJob &job) override;

private:
    bool parseItems(xmlNodePtr element, outlineItem *parent, int depth, importJob &job, QList<outlineItem *> &items);
};
