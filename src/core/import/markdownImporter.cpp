/*
 * Turns Markdown into outline items. Each heading, in "#" style or underlined with "=" or "-",
 * becomes a folder nested by heading level, and the lines between headings become a text item
 * under the latest folder. File bytes must be strict UTF-8 and then go through importText, which
 * can also take text directly. Nesting is capped so that a text still fits below the deepest
 * folder. At the end, each new folder holding a single text is replaced by that text.
 */
#include "core/import/markdownImporter.h"

#include "core/base/enums.h"
#include "core/import/importJob.h"
#include "core/import/importedText.h"
#include "core/import/outlineImport.h"
#include "core/models/outlineItem.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringRef>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(markdownImporter)
};
} // namespace

markdownImporter::markdownImporter()
{
    setGroupTitle(Tr::tr("Markdown import"));
    addSetting(QStringLiteral("info"), QStringLiteral("label"),
               Tr::tr("<b>Info:</b> A very simple parser that will go through a markdown document and create items for "
                  "each titles."));
}

QString markdownImporter::fileFormat() const
{
    // The bare "*" lets the dialog offer files of any name.
    return Tr::tr("Markdown files (*.md *.txt *)");
}

QString markdownImporter::failureTitle() const
{
    return Tr::tr("Markdown Import");
}

std::optional<QList<outlineItem *>> markdownImporter::importBytes(const QByteArray &bytes, const QString &filePath,
                                                                  outlineItem *parent, importJob &job)
{
    QString text;
    if (!importedText::decodeUtf8(bytes, &text)) {
        job.fail(failureTitle(), Tr::tr("%1 is not a UTF-8 text file.").arg(filePath));
        return std::nullopt;
    }
    // importText is virtual, so this reaches markdownImporter::importText, which unifies the line
    // ends.
    return importText(text, parent, job);
}

namespace {

struct heading {
    int level = 0; // 0: not a heading
    QString title;
    // True for an underlined title, whose underline line is then skipped.
    bool consumesNext = false;
};

const QRegularExpression &atxPattern()
{
    // "### Scene ###" gives level 3 and the title "Scene"; no space is needed after the marks, so
    // "#tag" is a level-1 heading "tag".
    static const QRegularExpression re(QStringLiteral("^(#+)\\s*(.+?)\\s*#*$"));
    return re;
}

// A title line and its underline of "=" (level 1) or "-" (level 2), of the
// same length; the title may not begin with "#" to "=" in character order.
int setextLevel(const QStringRef &line, const QStringRef &next)
{
    // "Title" over "=====" is level 1; over "===" it is not a heading, and neither is any
    // underline shorter than three.
    if (next.size() < 3 || line.size() != next.size())
        return 0;
    const QChar mark = next.at(0);
    if (mark != QLatin1Char('=') && mark != QLatin1Char('-'))
        return 0;
    for (QChar c : next) {
        if (c != mark)
            return 0;
    }
    // line.at(0) exists because line is as long as next. The range takes in digits and the marks
    // '-', '*', '+' and '.', so "1. One" over "------" stays body text.
    const ushort first = line.at(0).unicode();
    if (first >= '#' && first <= '=')
        return 0;
    return mark == QLatin1Char('=') ? 1 : 2;
}

heading headingAt(const QVector<QStringRef> &lines, int i)
{
    const QStringRef &line = lines.at(i);
    // A "#" line that fails the pattern, such as "#" alone, stays body text, because setextLevel
    // refuses titles that start with "#".
    if (line.startsWith(QLatin1Char('#'))) {
        const QRegularExpressionMatch m = atxPattern().match(line);
        if (m.hasMatch())
            return {m.capturedLength(1), m.captured(2), false};
    }
    if (i + 1 < lines.size() && !line.isEmpty()) {
        if (const int level = setextLevel(line, lines.at(i + 1)))
            return {level, line.toString(), true};
    }
    return {};
}

// In creation order (each item before its children, which are examined as
// they are at that moment), every created folder holding exactly one text
// becomes that text. Each item is changed while it hangs on no parent, so
// that no change recounts the items above it.
void collapseSingleTexts(outlineItem *item, const QSet<outlineItem *> &created, QSet<outlineItem *> &dropped)
{
    // Collected first, then removed from the last row down so that the remaining rows keep their
    // numbers while removing.
    QList<outlineItem *> children;
    for (abstractItem *c : item->children())
        children << static_cast<outlineItem *>(c);
    for (int row = children.size() - 1; row >= 0; --row)
        item->abstractItem::removeChild(row);
    // The test sees the children before their own collapse: for "# A", "## B", "text", A holds
    // folder B and stays a folder, and only B becomes a text titled "B".
    if (created.contains(item) && children.size() == 1 && children.first()->isText()) {
        item->setData(Outline::type, QStringLiteral("md"));
        item->setData(Outline::text, children.first()->text());
        dropped.insert(children.first());
        // Recorded in dropped so that importText can take it out of its result; the pointer is
        // used only as a set key after this.
        delete children.takeFirst();
    }
    for (outlineItem *child : qAsConst(children)) {
        collapseSingleTexts(child, created, dropped);
        outlineImport::attach(item, child);
    }
}

} // namespace

std::optional<QList<outlineItem *>> markdownImporter::importText(const QString &source, outlineItem *parent,
                                                                 importJob &job)
{
    const QString text = importedText::unifyLineEnds(source);
    QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    // The line feed that ends the last line starts no line of its own.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    QList<outlineItem *> items;
    // levels holds each new folder's heading level, and depths its depth below parent; parent has
    // 0 in both, so the climbing loops stop there.
    QHash<outlineItem *, int> levels{{parent, 0}};
    QHash<outlineItem *, int> depths{{parent, 0}};
    // A folder needs a level below it for its text.
    const int deepestFolder = qMax(1, job.maxDepth() - 1);
    bool capped = false;
    outlineItem *current = parent;
    QString buffer;

    // Body lines gather until the next heading, and a whitespace-only gathering makes no item. A
    // text takes the title of the item it goes under, which is the parent's title for text before
    // the first heading.
    auto flush = [&] {
        if (buffer.trimmed().isEmpty()) {
            buffer.clear();
            return;
        }
        auto *item = new outlineItem(nullptr, current->title(), QStringLiteral("md"));
        item->setData(Outline::text, buffer);
        outlineImport::attach(current, item);
        items << item;
        buffer.clear();
    };

    for (int i = 0; i < lines.size(); ++i) {
        // Progress is counted in lines; a cancel returns no list.
        if (!job.step(i, lines.size()))
            return std::nullopt;
        const heading h = headingAt(lines, i);
        if (!h.level) {
            buffer += lines.at(i);
            buffer += QLatin1Char('\n');
            continue;
        }
        flush();
        // Climbs to the nearest folder of a lower level: after "#" A and "###" C, a "##" B climbs
        // past C and lands under A, beside C.
        while (current != parent && levels.value(current) >= h.level)
            current = current->parentItem();
        // With maxDepth 3 (deepestFolder 2), "#", "##", "###" puts the third heading beside the
        // second at depth 2, and a note is added.
        while (current != parent && depths.value(current) >= deepestFolder) {
            current = current->parentItem();
            capped = true;
        }
        auto *folder = new outlineItem(nullptr, h.title, QStringLiteral("folder"));
        outlineImport::attach(current, folder);
        levels.insert(folder, h.level);
        depths.insert(folder, depths.value(current) + 1);
        items << folder;
        current = folder;
        // Skips the underline of an underlined title.
        if (h.consumesNext)
            ++i;
    }
    flush();
    if (capped)
        job.note(Tr::tr("Headings nested deeper than %1 levels were put at that level.").arg(deepestFolder));

    // A folder holding nothing but one text becomes that text.
    QSet<outlineItem *> created(items.begin(), items.end());
    QSet<outlineItem *> dropped;
    // Starting at parent also detaches and reattaches parent's existing children, but only items
    // in created are changed.
    collapseSingleTexts(parent, created, dropped);
    // Dropped texts were deleted, so their pointers are taken out of the returned list.
    if (!dropped.isEmpty()) {
        QList<outlineItem *> kept;
        for (outlineItem *item : qAsConst(items)) {
            if (!dropped.contains(item))
                kept << item;
        }
        items = kept;
    }
    return items;
}
