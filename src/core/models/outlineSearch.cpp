/*
 * Turns the search panel's option keys into Outline columns and walks the outline for items whose
 * chosen columns hold a text. columns() picks the columns from the options, and run() hands them
 * to collect(), which recurses over every descendant of the root. snippetOf() cuts the excerpt
 * shown for each hit.
 */
#include "core/models/outlineSearch.h"

#include "core/base/enums.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"

const QStringList &outlineSearch::columnKeys()
{
    // "All" must stay first, because columnsOf() and columns() skip it with mid(1).
    static const QStringList keys{QStringLiteral("All"),   QStringLiteral("Title"), QStringLiteral("Text"),
                                  QStringLiteral("Summary"), QStringLiteral("Notes"), QStringLiteral("POV"),
                                  QStringLiteral("Status"), QStringLiteral("Label")};
    return keys;
}

QMap<QString, bool> outlineSearch::defaultOptions()
{
    return {{QStringLiteral("All"), true},     {QStringLiteral("Title"), true},  {QStringLiteral("Text"), true},
            {QStringLiteral("Summary"), false}, {QStringLiteral("Notes"), false}, {QStringLiteral("POV"), false},
            {QStringLiteral("Status"), false}, {QStringLiteral("Label"), false}, {QStringLiteral("CS"), true}};
}

QList<int> outlineSearch::columnsOf(const QString &key)
{
    if (key == QLatin1String("Title"))
        return {Outline::title};
    if (key == QLatin1String("Text"))
        return {Outline::text};
    if (key == QLatin1String("Summary"))
        return {Outline::summarySentence, Outline::summaryFull};
    if (key == QLatin1String("Notes"))
        return {Outline::notes};
    if (key == QLatin1String("POV"))
        return {Outline::POV};
    if (key == QLatin1String("Status"))
        return {Outline::status};
    if (key == QLatin1String("Label"))
        return {Outline::label};
    if (key == QLatin1String("All")) {
        // The columns that hold the writer's words, not IDs, types or counts.
        QList<int> all;
        // mid(1) drops "All", so the recursion ends. The result runs title, text, both summaries,
        // notes, POV, status, label.
        for (const QString &k : columnKeys().mid(1))
            all << columnsOf(k);
        return all;
    }
    return {};
}

QList<int> outlineSearch::columns(const QMap<QString, bool> &options)
{
    // With "All" on, the other options are ignored. A key absent from the map reads as off.
    if (options.value(QStringLiteral("All")))
        return columnsOf(QStringLiteral("All"));
    QList<int> cols;
    for (const QString &key : columnKeys().mid(1)) {
        if (options.value(key)) {
            for (int c : columnsOf(key)) {
                // Keeps each column once, in the order its key first adds it.
                if (!cols.contains(c))
                    cols << c;
            }
        }
    }
    return cols;
}

QString outlineSearch::snippetOf(const QString &body, const QString &text, bool caseSensitive, int reach)
{
    // An empty text gives an empty snippet, not the start of the body.
    const int at = text.isEmpty() ? -1 : body.indexOf(text, 0, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    // Example: a hit at 100, 5 characters long, with reach 40, gives a window from 60 to 145
    // before the cut at spaces.
    int from = qMax(0, at - reach);
    int to = qMin(body.size(), at + text.size() + reach);
    // Whole words at both ends.
    if (from > 0) {
        const int space = body.indexOf(QLatin1Char(' '), from);
        // Starts after the first space at or after `from`, so the snippet opens on a whole word. A
        // space past the start of the hit is ignored.
        from = space >= 0 && space < at ? space + 1 : from;
    }
    if (to < body.size()) {
        const int space = body.lastIndexOf(QLatin1Char(' '), to);
        // Ends at the last space at or before `to`, but only if that space lies past the hit, so
        // the hit is never cut.
        to = space > at + text.size() ? space : to;
    }
    // simplified() folds line breaks and runs of spaces into single spaces.
    QString snippet = body.mid(from, to - from).simplified();
    if (from > 0)
        snippet.prepend(QChar(0x2026));
    if (to < body.size())
        snippet.append(QChar(0x2026));
    return snippet;
}

static void collect(const outlineItem *item, const projectModels &models, const QString &text,
                    const QList<int> &columns, bool caseSensitive, QList<outlineSearch::result> &out)
{
    for (int row = 0; row < item->childCount(); ++row) {
        const outlineItem *child = item->childItem(row);
        // Each child is tested before its own children, which gives pre-order. The root itself is
        // never tested, because the walk starts at its children.
        if (!child->itemContains(text, columns, &models, caseSensitive).isEmpty())
            out.append({child->ID(), child->title(), child->path(),
                        columns.contains(Outline::text) ? outlineSearch::snippetOf(child->text(), text, caseSensitive)
                                                        : QString()});
        collect(child, models, text, columns, caseSensitive, out);
    }
}

QList<outlineSearch::result> outlineSearch::run(const projectModels &models, const QString &text,
                                                const QList<int> &columns, bool caseSensitive)
{
    QList<result> out;
    if (!models.mdlOutline || !models.mdlOutline->rootItem)
        return out;
    collect(static_cast<const outlineItem *>(models.mdlOutline->rootItem), models, text, columns, caseSensitive, out);
    return out;
}
