/*
 * Turns a .mm mind map's XML into outline items. importBytes parses the bytes, finds the first
 * `node` element under the root and hands it to parseNode, which recurses depth-first through
 * nested `node` elements. Each node becomes a folder, added to `items` in creation order and
 * attached to its parent only after its notes are set. Rich content in HTML goes through the two
 * converters, which setHtmlConverters can replace before an import. The "importTipAs" setting
 * decides whether childless nodes become texts.
 */
#include "core/import/mindMapImporter.h"

#include "core/text/pandocConverter.h"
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
    Q_DECLARE_TR_FUNCTIONS(mindMapImporter)
};
} // namespace

// The combo setting offers "Text" and "Folder" and starts at "Text".
mindMapImporter::mindMapImporter() : _toPlainText(HTML2PlainText), _toMarkdown(HTML2MD)
{
    setGroupTitle(Tr::tr("Mind Map import"));
    addSetting(QStringLiteral("importTipAs"), QStringLiteral("combo"), Tr::tr("Import tip as:"), QStringLiteral("Text"),
               QString(), QVariant(), QVariant(), QStringLiteral("Text|Folder"));
}

QString mindMapImporter::fileFormat() const
{
    return Tr::tr("Mind map Files (*.mm)");
}

void mindMapImporter::setHtmlConverters(htmlConverter toPlainText, htmlConverter toMarkdown)
{
    _toPlainText = std::move(toPlainText);
    _toMarkdown = std::move(toMarkdown);
}

QString mindMapImporter::failureTitle() const
{
    return Tr::tr("Mind Map Import");
}

std::optional<QList<outlineItem *>> mindMapImporter::importBytes(const QByteArray &bytes, const QString &filePath,
                                                                 outlineItem *parent, importJob &job)
{
    Q_UNUSED(filePath);
    QString error;
    // A parse failure leaves `doc` null and fills `error`; a parsed document with no `node`
    // element fails the same way, and the message carries the error text only when there is one.
    std::unique_ptr<importedXml> doc(importedXml::parse(bytes, &error));
    xmlNodePtr node = doc ? importedXml::firstElement(doc->root(), "node") : nullptr;
    if (!node) {
        const QString text = Tr::tr("This does not appear to be a valid Mind Map file.");
        job.fail(failureTitle(), error.isEmpty() ? text : text + QLatin1Char('\n') + error);
        return std::nullopt;
    }
    QList<outlineItem *> items;
    // Only the first `node` element under the root is parsed, and everything else is reached
    // through its children.
    if (!parseNode(node, parent, 0, job, items))
        return std::nullopt;
    return items;
}

namespace {

// Returns the trimmed lines and drops blank ones: "\n  Hi \n\n" gives ["Hi"].
QStringList nonEmptyLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

// Parts that are only white space are skipped so no empty paragraph is added; the others are
// appended untrimmed, after a blank line if notes already hold text.
void appendNote(QString &notes, const QString &more)
{
    if (more.trimmed().isEmpty())
        return;
    if (!notes.isEmpty())
        notes += QLatin1String("\n\n");
    notes += more;
}

} // namespace

bool mindMapImporter::parseNode(xmlNodePtr node, outlineItem *parent, int depth, importJob &job,
                                QList<outlineItem *> &items)
{
    // Progress is the count of items made so far, with no total. A false return stops the import,
    // and each recursion level passes it up.
    if (!job.step(items.size(), 0))
        return false;
    QString title = importedXml::attribute(node, "TEXT");
    // A title is one line, so line feeds become spaces; an empty TEXT gives "Untitled".
    title.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (title.isEmpty())
        title = QStringLiteral("Untitled");
    // Made apart and hung under its parent once complete: no change to it
    // recounts the items above.
    auto *item = new outlineItem(nullptr, title, QStringLiteral("folder"));
    items << item;

    // Every rich content by its TYPE: the node's own text (a title that
    // needs formatting) or a note. Older programs wrap it in `html`; newer
    // ones may write plain or Markdown text without it.
    QString notes;
    for (xmlNodePtr rich : importedXml::elements(node, "richcontent")) {
        QString type = importedXml::attribute(rich, "TYPE");
        // A richcontent without TYPE counts as a note.
        if (type.isEmpty())
            type = QStringLiteral("NOTE");
        xmlNodePtr html = importedXml::firstElement(rich, "html");
        // HTML stays serialized markup for the converters; other content is the element's trimmed
        // text, used as is.
        const QString content = html ? importedXml::serialize(html) : importedXml::textContent(rich).trimmed();
        if (type == QLatin1String("NODE")) {
            // NODE content that comes down to exactly one non-empty line replaces the title. With
            // zero or several lines it falls through and is kept as a note.
            const QStringList lines = nonEmptyLines(html ? _toPlainText(content) : content);
            if (lines.size() == 1) {
                item->setData(Outline::title, lines.first());
                continue;
            }
        }
        // Only HTML content is converted to Markdown.
        appendNote(notes, html ? _toMarkdown(content) : content);
    }
    // The link follows a blank line even when there are no notes, so a node with only a link gets
    // notes that start with two line feeds.
    if (importedXml::hasAttribute(node, "LINK"))
        notes += QLatin1String("\n\n") + importedXml::attribute(node, "LINK");
    item->setData(Outline::notes, notes);

    const QList<xmlNodePtr> children = importedXml::elements(node, "node");
    // Children are kept only while depth + 2 fits in maxDepth. With maxDepth 3, nodes at depth 0
    // and 1 keep their children, but a node at depth 2 loses its children and is treated as a tip.
    const bool room = depth + 2 <= job.maxDepth();
    if (!children.isEmpty() && !room)
        job.note(Tr::tr("Nodes nested deeper than %1 levels were left out.").arg(job.maxDepth()));
    // A folder with kept children is attached before them, so each child hangs under an item
    // already in the tree; such a node stays a folder whatever the setting.
    if (!children.isEmpty() && room) {
        outlineImport::attach(parent, item);
        for (xmlNodePtr child : children) {
            if (!parseNode(child, item, depth + 1, job, items))
                return false;
        }
        return true;
    }
    // Under "Text", a tip or a node whose children were dropped becomes a Markdown text, and its
    // notes move into the text. Under "Folder" it stays a folder and keeps its notes.
    if (value(QStringLiteral("importTipAs")).toString() == QLatin1String("Text")) {
        item->setData(Outline::type, QStringLiteral("md"));
        if (!notes.isEmpty()) {
            item->setData(Outline::text, notes);
            item->setData(Outline::notes, QStringLiteral(""));
        }
    }
    outlineImport::attach(parent, item);
    return true;
}
