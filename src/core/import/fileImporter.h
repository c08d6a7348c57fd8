#pragma once
// The importers of the program's own that read one file of their format
// (Markdown, OPML, mind maps), or the same content handed over as text (the
// pandoc importers hand over their converter's output). A file that cannot
// be read fails the job under the importer's failure title.

#include "core/import/abstractImporter.h"

#include <QByteArray>

class fileImporter : public abstractImporter
{
public:
    QString engine() const override { return QStringLiteral("Internal"); }

    std::optional<QList<outlineItem *>> startImport(const QString &filePath, outlineItem *parent,
                                                    importJob &job) final;
    // Reads `text` instead of a file; an empty text imports nothing.
    virtual std::optional<QList<outlineItem *>> importText(const QString &text, outlineItem *parent, importJob &job);

protected:
    // The title of the importer's failures ("OPML Import").
    virtual QString failureTitle() const = 0;
    // What the job says when the file cannot be read, from the reader's reason.
    virtual QString readFailure(const QString &reason) const { return reason; }
    // Imports the bytes of the file at `filePath` (empty for a text handed over).
    virtual std::optional<QList<outlineItem *>> importBytes(const QByteArray &bytes, const QString &filePath,
                                                            outlineItem *parent, importJob &job) = 0;
};
