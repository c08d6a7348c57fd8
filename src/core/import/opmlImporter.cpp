#include "core/import/opmlImporter.h"

#include "core/base/enums.h"
#include "core/import/importJob.h"
#include "core/import/importedXml.h"
#include "core/import/outlineImport.h"
#include "core/models/outlineItem.h"

#include <QCoreApplication>

#include <memory>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(opmlImporter)
};
} // namespace

QString opmlImporter::fileFormat() const
{
    return Tr::tr("OPML Files (*.opml *.xml)");
}

QString opmlImporter::failureTitle() const
{
    return Tr::tr("OPML Import");
}

QString opmlImporter::readFailure(const QString &reason) const
{
    return Tr::tr("File open failed.") + QLatin1Char('\n') + reason;
}

std::optional<QList<outlineItem *>> opmlImporter::importBytes(const QByteArray &bytes, const QString &filePath,
                                                              outlineItem *parent, importJob &job)
{
    Q_UNUSED(filePath);
    QString error;
    std::unique_ptr<importedXml> doc(importedXml::parse(bytes, &error));
    if (!doc) {
        job.fail(failureTitle(), Tr::tr("This does not appear to be a valid OPML file.") + QLatin1Char('\n') + error);
        return std::nullopt;
    }
    xmlNodePtr body = importedXml::firstElement(doc->root(), "body");
    if (!body) {
        job.fail(failureTitle(), Tr::tr("This does not appear to be a valid OPML file."));
        return std::nullopt;
    }
    QList<outlineItem *> items;
    if (!parseItems(body, parent, 0, job, items))
        return std::nullopt;
    return items;
}

// The `_note` of an outline, with "{{lf}}" as line feeds; empty when it
// holds nothing but white space.
static QString noteOf(xmlNodePtr element)
{
    QString note = importedXml::attribute(element, "_note");
    note.replace(QLatin1String("{{lf}}"), QLatin1String("\n"));
    return note.trimmed().isEmpty() ? QString() : note;
}

bool opmlImporter::parseItems(xmlNodePtr element, outlineItem *parent, int depth, importJob &job,
                              QList<outlineItem *> &items)
{
    for (xmlNodePtr outline : importedXml::elements(element, "outline")) {
        if (!job.step(items.size(), 0))
            return false;
        if (!importedXml::hasAttribute(outline, "text"))
            continue;
        // Made apart and hung under its parent once complete: no change to
        // it recounts the items above.
        auto *item = new outlineItem(nullptr, importedXml::attribute(outline, "text"), QStringLiteral("folder"));
        items << item;
        const QString note = noteOf(outline);
        const QList<xmlNodePtr> children = importedXml::elements(outline, "outline");
        // Deeper outlines than the project can save join this level's items.
        const bool room = depth + 2 <= job.maxDepth();
        if (children.isEmpty() || !room) {
            item->setData(Outline::type, QStringLiteral("md"));
            item->setData(Outline::text, note.isNull() ? QStringLiteral("") : note);
            if (!children.isEmpty())
                job.note(Tr::tr("Outlines nested deeper than %1 levels were left out.").arg(job.maxDepth()));
            outlineImport::attach(parent, item);
            continue;
        }
        // The text before a section's first subsection (how the converter
        // writes OPML) stays as the section's first text.
        if (!note.isEmpty()) {
            auto *text = new outlineItem(nullptr, item->title(), QStringLiteral("md"));
            text->setData(Outline::text, note);
            outlineImport::attach(item, text);
            items << text;
        }
        outlineImport::attach(parent, item);
        if (!parseItems(outline, item, depth + 1, job, items))
            return false;
    }
    return true;
}
