/*
 * Builds, parses and describes inline references against the models of the current project. parse
 * matches a whole string with refRegex and yields its letter and ID; the find helpers resolve an
 * ID in the model of that kind and return null or an invalid index when the project, the model or
 * the item is absent. shortInfos turns a reference into a small map that title, type, ID, tooltip
 * and refToLink read, while infos builds a full HTML page for each kind from the same lookups,
 * ending with the outline items whose notes mention it. Names and titles from the models enter the
 * HTML through esc, attr and link.
 */
#include "core/models/references.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectLookups.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/worldModel.h"
#include "core/base/styleColors.h"

#include <QCoreApplication>

namespace references {

namespace {

// Names and titles are plain text inside HTML: only what would start markup
// is escaped, so that "Book > Part" stays as it is written.
QString esc(QString text)
{
    // The ampersand is replaced first, so the one inside the added "&lt;" is not escaped again.
    // Example: "A < B & C" becomes "A &lt; B &amp; C".
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('<'), QLatin1String("&lt;"));
}

// A link target sits between apostrophes, which must be escaped as well.
QString attr(const QString &text)
{
    // Example: the target O'Hara becomes O&#39;Hara, so it cannot end the href value early.
    return esc(text).replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString link(const QString &target, const QString &text)
{
    return QStringLiteral("<a href='%1'>%2</a>").arg(attr(target), esc(text));
}

QString makeRef(const QString &letter, const QString &ID, bool searchable)
{
    // The searchable form is the open prefix, e.g. {T:5:, for looking through texts; the other is
    // a complete reference with empty text, {T:5:}.
    return searchable ? EmptyRefSearchable.arg(letter, ID) : EmptyRef.arg(letter, ID, QString());
}

struct parsedRef {
    bool valid = false;
    QString letter;
    QString ID;
};

parsedRef parse(const QString &ref)
{
    // refRegex must match the whole string, so "{C:3:Anna} more" or any text before the brace does
    // not parse.
    const QRegularExpressionMatch m = refRegex().match(ref);
    if (!m.hasMatch())
        return {};
    return {true, m.captured(1), m.captured(2)};
}

projectModels *models()
{
    return currentModels();
}

characterModel::Character *findCharacter(const QString &ID)
{
    projectModels *pm = models();
    return pm && pm->mdlCharacter ? pm->mdlCharacter->getCharacterByID(ID) : nullptr;
}

// The invisible root ("0") is no text or folder of the book.
outlineItem *findOutlineItem(const QString &ID)
{
    projectModels *pm = models();
    if (!pm || !pm->mdlOutline)
        return nullptr;
    abstractItem *item = pm->mdlOutline->getItemByID(ID);
    if (!item || item == pm->mdlOutline->rootItem)
        return nullptr;
    return static_cast<outlineItem *>(item);
}

QModelIndex findPlot(const QString &ID)
{
    projectModels *pm = models();
    return pm && pm->mdlPlots ? pm->mdlPlots->getIndexFromID(ID) : QModelIndex();
}

QStandardItem *findWorldEntry(const QString &ID)
{
    projectModels *pm = models();
    return pm && pm->mdlWorld ? pm->mdlWorld->itemByID(ID) : nullptr;
}

QString section(const QString &heading, const QString &content)
{
    // An empty content leaves out the heading too, so a page shows only the parts that have
    // something in them.
    if (content.isEmpty())
        return QString();
    return QStringLiteral("<h2>%1</h2>%2").arg(heading, content);
}

QString itemLinks(const QStringList &IDs)
{
    QString items;
    for (const QString &id : IDs) {
        // IDs that no longer name an outline item are skipped; when none is left the result is
        // empty rather than an empty list.
        if (const outlineItem *item = findOutlineItem(id))
            items += QStringLiteral("<li>%1</li>").arg(link(textReference(id), item->title()));
    }
    return items.isEmpty() ? QString() : QStringLiteral("<ul>%1</ul>").arg(items);
}

// The outline items whose POV is the character, as a list of links.
QString povSection(const QString &characterID)
{
    projectModels *pm = models();
    if (!pm || !pm->mdlOutline)
        return QString();
    return section(QCoreApplication::translate("references", "POV of:"),
                   itemLinks(pm->mdlOutline->findItemsByPOV(characterID)));
}

bool isBlank(const QString &text)
{
    // Text made only of whitespace counts as blank.
    return text.trimmed().isEmpty();
}

QString withBreaks(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

QString outlineInfos(const QString &ref, const outlineItem *item)
{
    const projectModels *pm = models();
    QString page = QStringLiteral("<h1>%1</h1>").arg(esc(item->title()));

    QStringList path;
    // Each step of the path is an (ID, title) pair and links to its own text reference.
    for (const auto &pair : item->pathID())
        path << link(textReference(pair.first), pair.second);
    page += QStringLiteral("<p><b>%1</b> %2</p>")
                .arg(QCoreApplication::translate("references", "Path:"), path.join(QStringLiteral(" > ")));

    QString stats =
        QStringLiteral("<b>%1</b> %2<br>").arg(QCoreApplication::translate("references", "Stats:"), item->stats());
    // A POV naming a character that no longer exists adds no line.
    if (const characterModel::Character *c = item->POV().isEmpty() ? nullptr : findCharacter(item->POV()))
        stats +=
            QStringLiteral("<b>%1</b> %2<br>")
                .arg(QCoreApplication::translate("references", "POV:"), link(characterReference(c->ID()), c->name()));
    // Status and label are stored as numbers; the lookups turn them into names, and an empty name
    // leaves the line out.
    const QString status = item->status().isEmpty() ? QString() : statusText(pm, toInt(item->status()));
    if (!status.isEmpty())
        stats +=
            QStringLiteral("<b>%1</b> %2<br>").arg(QCoreApplication::translate("references", "Status:"), esc(status));
    const QString label = item->label().isEmpty() ? QString() : labelText(pm, toInt(item->label()));
    if (!label.isEmpty())
        stats += QStringLiteral("<b>%1</b> %2").arg(QCoreApplication::translate("references", "Label:"), esc(label));
    page += QStringLiteral("<p>%1</p>").arg(stats);

    // The summaries keep their line breaks as <br>, while the notes go through linkifyAllRefs so
    // the references in them become links.
    const QString sentence = item->data(Outline::summarySentence).toString();
    if (!isBlank(sentence))
        page += QStringLiteral("<p><b>%1</b> %2</p>")
                    .arg(QCoreApplication::translate("references", "Short summary:"), withBreaks(sentence));
    const QString full = item->data(Outline::summaryFull).toString();
    if (!isBlank(full))
        page += QStringLiteral("<p><b>%1</b><br>%2</p>")
                    .arg(QCoreApplication::translate("references", "Long summary:"), withBreaks(full));
    const QString notes = item->data(Outline::notes).toString();
    if (!isBlank(notes))
        page += QStringLiteral("<p><b>%1</b><br>%2</p>")
                    .arg(QCoreApplication::translate("references", "Notes:"), linkifyAllRefs(notes));

    page += listReferences(ref);
    return page;
}

QString goTo(const QString &ref)
{
    // The reference is shown as a link named after its title, or as written when it names nothing.
    return QStringLiteral("<p>%1</p>").arg(QCoreApplication::translate("references", "Go to %1.").arg(refToLink(ref)));
}

QString characterInfos(const QString &ref, const characterModel::Character *c)
{
    QString page = QStringLiteral("<h1>%1</h1>").arg(esc(c->name())) + goTo(ref);

    struct field {
        int column;
        const char *label;
        bool summary;
    };
    // The labels are only marked for translation here and translated when shown; summary puts a
    // line feed instead of a space between label and value. Empty fields are left out.
    static const field fields[] = {
        {Character::motivation, QT_TRANSLATE_NOOP("references", "Motivation"), false},
        {Character::goal, QT_TRANSLATE_NOOP("references", "Goal"), false},
        {Character::conflict, QT_TRANSLATE_NOOP("references", "Conflict"), false},
        {Character::epiphany, QT_TRANSLATE_NOOP("references", "Epiphany"), false},
        {Character::summarySentence, QT_TRANSLATE_NOOP("references", "Short summary"), true},
        {Character::summaryPara, QT_TRANSLATE_NOOP("references", "Longer summary"), true},
    };
    QStringList basic;
    for (const field &f : fields) {
        const QString value = c->data(f.column);
        if (!value.isEmpty())
            basic << QStringLiteral("<b>%1:</b>%2%3")
                         .arg(QCoreApplication::translate("references", f.label),
                              f.summary ? QStringLiteral("\n") : QStringLiteral(" "), value);
    }
    page += section(QCoreApplication::translate("references", "Basic info"), basic.join(QStringLiteral("<br>")));

    QStringList detailed;
    // The free description and value pairs of the character, in their stored order.
    for (const CharacterInfo &info : c->infos)
        detailed << QStringLiteral("<b>%1:</b> %2").arg(info.description, info.value);
    page += section(QCoreApplication::translate("references", "Detailed info"), detailed.join(QStringLiteral("<br>")));

    // The page ends with the items whose POV is the character, then those whose notes mention it.
    page += povSection(c->ID());
    page += listReferences(ref);
    return page;
}

QString plotInfos(const QString &ref, const QModelIndex &plot)
{
    // Only reached after findPlot found the plot, which needs both the project and its plot model.
    const plotModel *m = models()->mdlPlots;
    auto cell = [&](int column) { return plot.siblingAtColumn(column).data().toString(); };
    QString page = QStringLiteral("<h1>%1</h1>").arg(esc(cell(Plot::name))) + goTo(ref);

    QString chars;
    // Characters the plot lists that no longer exist are left out.
    for (const QString &id : m->plotCharacterIDs(plot)) {
        if (const characterModel::Character *c = findCharacter(id))
            chars += QStringLiteral("<li>%1</li>").arg(link(characterReference(id), c->name()));
    }
    page += section(QCoreApplication::translate("references", "Characters"),
                    chars.isEmpty() ? QString() : QStringLiteral("<ul>%1</ul>").arg(chars));
    page += section(QCoreApplication::translate("references", "Description"), cell(Plot::description));
    page += section(QCoreApplication::translate("references", "Result"), cell(Plot::result));

    QString steps;
    const QModelIndex stepsParent = m->stepsIndex(plot);
    // The validity test skips plots that have no steps.
    for (int r = 0; stepsParent.isValid() && r < m->rowCount(stepsParent); ++r) {
        const QString name = m->index(r, PlotStep::name, stepsParent).data().toString();
        const QString summary = m->index(r, PlotStep::summary, stepsParent).data().toString();
        const QString meta = m->index(r, PlotStep::meta, stepsParent).data().toString();
        QString item = QStringLiteral("<b>%1</b>").arg(esc(name));
        if (!summary.isEmpty())
            item += QStringLiteral(": ") + summary;
        // Meta text follows the summary, in grey between brackets.
        if (!meta.isEmpty())
            item += QStringLiteral(" <span style='color:gray;'>(%1)</span>").arg(meta);
        steps += QStringLiteral("<li>%1</li>").arg(item);
    }
    page += section(QCoreApplication::translate("references", "Resolution steps"),
                    steps.isEmpty() ? QString() : QStringLiteral("<ul>%1</ul>").arg(steps));
    page += listReferences(ref);
    return page;
}

QString worldInfos(const QString &ref, const QStandardItem *entry)
{
    // Only reached after findWorldEntry found the entry, so the project and its world model exist.
    const worldModel *m = models()->mdlWorld;
    const QModelIndex idx = entry->index();
    QString page = QStringLiteral("<h1>%1</h1>").arg(esc(m->name(idx))) + goTo(ref);
    // Description and passion go through basicFormat, so line breaks and references become HTML;
    // an empty value drops the section.
    page += section(QCoreApplication::translate("references", "Description"), basicFormat(m->description(idx)));
    page += section(QCoreApplication::translate("references", "Passion"), basicFormat(m->passion(idx)));
    const QString conflict = basicFormat(m->conflict(idx));
    // The conflict text is set inside a list element; an empty one drops the section.
    page += section(QCoreApplication::translate("references", "Conflict"),
                    conflict.isEmpty() ? QString() : QStringLiteral("<ul>%1</ul>").arg(conflict));
    page += listReferences(ref);
    return page;
}

} // namespace

const QRegularExpression &refSearchRegex()
{
    // (*ANY): "." stops at every kind of line break, not only at line feeds.
    static const QRegularExpression re(QStringLiteral("(*ANY)") + RegEx);
    return re;
}

const QRegularExpression &refRegex()
{
    // anchoredPattern makes a match cover the whole string, while refSearchRegex finds references
    // anywhere in a text.
    static const QRegularExpression re(QStringLiteral("(*ANY)") + QRegularExpression::anchoredPattern(RegEx));
    return re;
}

QString TextHighlightColor()
{
    return mixColors(QStringLiteral("blue"), S::window(), 0.3);
}
QString CharacterHighlightColor()
{
    return mixColors(QStringLiteral("yellow"), S::window(), 0.3);
}
QString PlotHighlightColor()
{
    return mixColors(QStringLiteral("red"), S::window(), 0.3);
}
QString WorldHighlightColor()
{
    return mixColors(QStringLiteral("green"), S::window(), 0.3);
}

QString textReference(const QString &ID, bool searchable)
{
    return makeRef(TextLetter, ID, searchable);
}
QString characterReference(const QString &ID, bool searchable)
{
    return makeRef(CharacterLetter, ID, searchable);
}
QString plotReference(const QString &ID, bool searchable)
{
    return makeRef(PlotLetter, ID, searchable);
}
QString worldReference(const QString &ID, bool searchable)
{
    return makeRef(WorldLetter, ID, searchable);
}

bool isReference(const QString &ref)
{
    return parse(ref).valid;
}

QVariant shortInfos(const QString &ref)
{
    const parsedRef r = parse(ref);
    // The integer -1 is a valid variant that is not a map, which lets callers tell a malformed
    // reference from one naming nothing, a null variant.
    if (!r.valid)
        return -1;
    // ID and type come from the reference itself; the other keys depend on the kind and need the
    // thing to exist.
    QVariantMap infos{{QStringLiteral("ID"), r.ID}, {QStringLiteral("type"), r.letter}};
    if (r.letter == TextLetter) {
        const outlineItem *item = findOutlineItem(r.ID);
        if (!item)
            return QVariant();
        infos.insert(QStringLiteral("text_type"), item->isFolder() ? QStringLiteral("folder") : QStringLiteral("text"));
        infos.insert(QStringLiteral("title"), item->title());
        infos.insert(QStringLiteral("path"), item->path());
    } else if (r.letter == CharacterLetter) {
        const characterModel::Character *c = findCharacter(r.ID);
        if (!c)
            return QVariant();
        infos.insert(QStringLiteral("title"), c->name());
        // A character puts its name under both title and name.
        infos.insert(QStringLiteral("name"), c->name());
    } else if (r.letter == PlotLetter) {
        const QModelIndex plot = findPlot(r.ID);
        if (!plot.isValid())
            return QVariant();
        infos.insert(QStringLiteral("title"), plot.siblingAtColumn(Plot::name).data().toString());
    } else if (r.letter == WorldLetter) {
        const QStandardItem *entry = findWorldEntry(r.ID);
        if (!entry)
            return QVariant();
        infos.insert(QStringLiteral("title"), entry->text());
        infos.insert(QStringLiteral("path"), models()->mdlWorld->path(entry));
    } else {
        // A well-formed reference with any other letter, e.g. {X:1:}, names nothing.
        return QVariant();
    }
    return infos;
}

static QString infoField(const QString &ref, const char *key)
{
    const QVariant v = shortInfos(ref);
    // Both -1 and a null variant fail this test, so a malformed or dangling reference yields an
    // empty string.
    if (v.userType() != QMetaType::QVariantMap)
        return QString();
    return v.toMap().value(QLatin1String(key)).toString();
}

QString title(const QString &ref)
{
    return infoField(ref, "title");
}
QString type(const QString &ref)
{
    return infoField(ref, "type");
}
QString ID(const QString &ref)
{
    return infoField(ref, "ID");
}

QString tooltip(const QString &ref)
{
    const QVariant v = shortInfos(ref);
    if (v.userType() != QMetaType::QVariantMap) {
        // A valid variant here is the -1 of malformed input; an invalid one means the reference
        // names nothing that exists.
        if (v.isValid())
            return QCoreApplication::translate("references", "Not a reference: %1.").arg(esc(ref));
        return QCoreApplication::translate("references", "<b>Unknown reference:</b> %1.").arg(esc(ref));
    }
    const QVariantMap m = v.toMap();
    const QString letter = m.value(QStringLiteral("type")).toString();
    const QString name = esc(m.value(QStringLiteral("title")).toString());
    if (letter == TextLetter) {
        const bool folder = m.value(QStringLiteral("text_type")).toString() == QLatin1String("folder");
        return (folder ? QCoreApplication::translate("references", "Folder: <b>%1</b>")
                       : QCoreApplication::translate("references", "Text: <b>%1</b>"))
                   .arg(name) +
               QStringLiteral("<br><i>%1</i>").arg(esc(m.value(QStringLiteral("path")).toString()));
    }
    if (letter == CharacterLetter)
        return QCoreApplication::translate("references", "Character: <b>%1</b>").arg(name);
    if (letter == PlotLetter)
        return QCoreApplication::translate("references", "Plot: <b>%1</b>").arg(name);
    // Only a world entry can reach this point, since shortInfos returns a map for the four letters
    // alone and the other three returned above.
    const QString path = m.value(QStringLiteral("path")).toString();
    return QCoreApplication::translate("references", "World: <b>%1</b>").arg(name) +
           (path.isEmpty() ? QString() : QStringLiteral(" <span style='color:gray;'>(%1)</span>").arg(esc(path)));
}

QString refToLink(const QString &ref)
{
    // Text that is not a reference, or one naming nothing, comes back as it is.
    if (!isReference(ref))
        return ref;
    const QVariant v = shortInfos(ref);
    if (v.userType() != QMetaType::QVariantMap)
        return ref;
    return link(ref, v.toMap().value(QStringLiteral("title")).toString());
}

QString linkifyAllRefs(const QString &text)
{
    QString result;
    int last = 0;
    QRegularExpressionMatchIterator it = refSearchRegex().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The text between matches is copied unchanged and each match is replaced by its link.
        // Example: "See {C:3:x} now" gives "See ", the link to character 3, then " now".
        result += text.midRef(last, m.capturedStart() - last);
        result += refToLink(m.captured());
        last = m.capturedEnd();
    }
    result += text.midRef(last);
    return result;
}

QString basicFormat(const QString &text)
{
    // Empty text skips the replacing and the regex.
    if (text.isEmpty())
        return QStringLiteral("");
    QString t = text;
    t.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return linkifyAllRefs(t);
}

QString infos(const QString &ref)
{
    const parsedRef r = parse(ref);
    // Malformed input and a reference naming nothing get different messages.
    if (!r.valid)
        return QCoreApplication::translate("references", "Not a reference: %1.").arg(esc(ref));
    const QString unknown = QCoreApplication::translate("references", "Unknown reference: %1.").arg(esc(ref));
    if (r.letter == TextLetter) {
        const outlineItem *item = findOutlineItem(r.ID);
        return item ? outlineInfos(ref, item) : unknown;
    }
    if (r.letter == CharacterLetter) {
        const characterModel::Character *c = findCharacter(r.ID);
        return c ? characterInfos(ref, c) : unknown;
    }
    if (r.letter == PlotLetter) {
        const QModelIndex plot = findPlot(r.ID);
        return plot.isValid() ? plotInfos(ref, plot) : unknown;
    }
    if (r.letter == WorldLetter) {
        const QStandardItem *entry = findWorldEntry(r.ID);
        return entry ? worldInfos(ref, entry) : unknown;
    }
    return unknown;
}

QStringList findReferencesTo(const QString &ref, outlineItem *parent, bool recursive)
{
    const parsedRef r = parse(ref);
    projectModels *pm = models();
    if (!r.valid || !pm)
        return {};
    const outlineItem *start = parent;
    // With no parent the search starts at the root of the outline.
    if (!start && pm->mdlOutline)
        start = static_cast<const outlineItem *>(pm->mdlOutline->rootItem);
    if (!start)
        return {};
    // Only the notes column of each item is searched.
    const QList<int> notes{Outline::notes};
    // The open form ({L:ID: with any text after it) and the closed one ({L:ID}).
    return start->findItemsContaining(EmptyRefSearchable.arg(r.letter, r.ID), notes, pm, false, recursive) +
           start->findItemsContaining(QStringLiteral("{%1:%2}").arg(r.letter, r.ID), notes, pm, false, recursive);
}

QString listReferences(const QString &ref, const QString &title)
{
    // Searches from the outline root, recursively; IDs that no longer name an item are dropped by
    // itemLinks.
    const QString list = itemLinks(findReferencesTo(ref));
    if (list.isEmpty())
        return QString();
    // Only a null title falls back to the default heading; an empty but non-null title gives an
    // empty heading.
    const QString heading = title.isNull() ? QCoreApplication::translate("references", "Referenced in:") : title;
    return QStringLiteral("<h2>%1</h2>%2").arg(heading, list);
}

} // namespace references
