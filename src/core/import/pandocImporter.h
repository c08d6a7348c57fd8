#pragma once
// The importers that go through the outside converter pandoc: it turns the
// document into Markdown or OPML, which the Markdown or the OPML importer then
// reads. pandoc runs sandboxed (a LaTeX \input or an image path inside the
// document cannot pull another file into the book), without a shell, and a
// run that fails is reported with its exit status and messages.

#include "core/import/abstractImporter.h"

#include <QByteArray>

#include <memory>

class markdownImporter;
class opmlImporter;

class pandocImporter : public abstractImporter
{
public:
    pandocImporter();
    ~pandocImporter() override;

    QString engine() const override { return QStringLiteral("Pandoc"); }
    bool isValid() const override;
    QList<abstractImporter *> helpers() const override;

    // The converter's name of the source format ("docx", "latex"...).
    virtual QString sourceFormat() const = 0;
    // The converter's arguments for `filePath` under the current settings.
    QStringList arguments(const QString &filePath) const;

    std::optional<QList<outlineItem *>> startImport(const QString &filePath, outlineItem *parent,
                                                    importJob &job) override;

    // The Markdown asked of the converter: without the attribute syntax
    // (divs, spans, heading and link attributes, raw HTML) that documents
    // from word processors are full of, and with typographic characters
    // written as themselves (pandoc's "smart" writer would turn “ ” ’ — …
    // back into straight quotes, "---" and "...").
    static QString markdownTarget();
    // The converter's name of the source format with the reader's options.
    QString readerFormat() const;
    // Forgets the last conversion kept for a preview followed by its import.
    static void clearCache();

private:
    std::optional<QByteArray> convert(const QString &program, const QStringList &args, const QString &filePath,
                                      importJob &job) const;

    std::unique_ptr<markdownImporter> _markdown;
    std::unique_ptr<opmlImporter> _opml;
};
