/*
 * Implements one node of the outline tree, either a folder or a text. Values are kept per column
 * in abstractItem storage, and word counts, goals and progress are recomputed from the text or the
 * children, then pushed up to the root after any change that can move them. setData handles single
 * edits: it keeps a revision before a new text is stored, derives the word count and own goal, and
 * emits the matching change signals. applyValues stores a recorded set of columns and revisions in
 * one pass without adding revisions. Revisions live in _revisions, are thinned by the project's
 * rules and go to and from XML as child elements; splitting, merging and search walk the tree
 * through parentItem and children.
 */
#include "core/models/outlineItem.h"
#include "core/base/logging.h"

#include "core/text/htmlToPlainText.h"
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/abstractModel.h"
#include "core/models/projectLookups.h"
#include "core/models/projectModels.h"
#include "core/models/xmlUtils.h"
#include "core/settings/projectSettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QLocale>

#include <algorithm>
#include <cstdio>

outlineItem::outlineItem(abstractModel *model, const QString &title, const QString &type, const QString &xml,
                         abstractItem *parent, const QString &ID)
    : abstractItem(deferredInit{}, model, title, type)
{
    // Stored before initialise so that a compile value read from the XML replaces it;
    // excludedValue does not count this default as excluded, so a new item is included.
    storeData(Outline::compile, 2);
    initialise(xml, parent, ID);
}

abstractItem *outlineItem::createItem(abstractModel *model) const
{
    return new outlineItem(model);
}

QString outlineItem::name() const
{
    return QStringLiteral("outlineItem");
}

const QStringList &outlineItem::enumNames() const
{
    return columnNames();
}

const QStringList &outlineItem::columnNames()
{
    static const QStringList names{
        QStringLiteral("title"),    QStringLiteral("ID"),         QStringLiteral("type"),
        QStringLiteral("summarySentence"), QStringLiteral("summaryFull"), QStringLiteral("POV"),
        QStringLiteral("notes"),    QStringLiteral("label"),      QStringLiteral("status"),
        QStringLiteral("compile"),  QStringLiteral("text"),       QStringLiteral("wordCount"),
        QStringLiteral("goal"),     QStringLiteral("goalPercentage"), QStringLiteral("setGoal"),
        QStringLiteral("textFormat"), QStringLiteral("revisions"), QStringLiteral("customIcon")};
    return names;
}

const QList<int> &outlineItem::XMLExclude() const
{
    // Computed, or written as elements of their own.
    static const QList<int> columns{Outline::wordCount, Outline::goal, Outline::goalPercentage, Outline::revisions};
    return columns;
}

const QList<int> &outlineItem::XMLForce() const
{
    static const QList<int> columns{Outline::compile};
    return columns;
}

// Values

bool outlineItem::isText() const
{
    return type() == QLatin1String("md");
}

bool outlineItem::isMD() const
{
    return isText();
}

bool outlineItem::isMMD() const
{
    return isText();
}

QString outlineItem::text() const
{
    return storedData(Outline::text).toString();
}

QString outlineItem::POV() const
{
    return storedData(Outline::POV).toString();
}

QString outlineItem::status() const
{
    return storedData(Outline::status).toString();
}

QString outlineItem::label() const
{
    return storedData(Outline::label).toString();
}

QString outlineItem::customIcon() const
{
    return storedData(Outline::customIcon).toString();
}

int outlineItem::wordCount() const
{
    return toInt(storedData(Outline::wordCount));
}

// Only false (as a bool) or a text that trims to "0" excludes; an invalid value, true, 2 or "" all
// leave the item included.
static bool excludedValue(const QVariant &v)
{
    if (!v.isValid())
        return false;
    if (v.userType() == QMetaType::Bool)
        return !v.toBool();
    return v.toString().trimmed() == QLatin1String("0");
}

bool outlineItem::compile() const
{
    if (excludedValue(storedData(Outline::compile)))
        return false;
    // An item's own exclusion wins; otherwise the answer comes from the nearest ancestor that
    // excludes, and the root (no parent) includes.
    const outlineItem *p = parentItem();
    return p ? p->compile() : true;
}

void outlineItem::setCustomIcon(const QString &name)
{
    setData(Outline::customIcon, name);
}

outlineItem *outlineItem::parentItem() const
{
    return static_cast<outlineItem *>(parent());
}

outlineItem *outlineItem::childItem(int row) const
{
    return static_cast<outlineItem *>(child(row));
}

static QVariant revisionsToVariant(const QList<outlineItem::revision> &revisions)
{
    QVariantList list;
    list.reserve(revisions.size());
    for (const auto &r : revisions)
        list << QVariant(QVariantList{r.timestamp, r.text});
    return list;
}

static QIcon typeIcon(const QString &file)
{
    // Icons need the GUI application; the command line tool runs without pictures.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QIcon();
    // Made once: views ask for the icon of every row they paint, and a new
    // icon reads and decodes its file again.
    static QHash<QString, QIcon> icons;
    auto it = icons.find(file);
    if (it == icons.end())
        it = icons.insert(file, QIcon(appPath(QStringLiteral("tavrin/psdIcons/") + file)));
    return *it;
}

QVariant outlineItem::data(int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Revisions are not a stored column: they are built here as a list of [timestamp, text]
        // pairs, the same shape setData accepts back.
        if (column == Outline::revisions)
            return revisionsToVariant(_revisions);
        return abstractItem::data(column, role);
    case Qt::DecorationRole:
        if (column != Outline::title)
            return QVariant();
        if (!customIcon().isEmpty())
            return QIcon::fromTheme(customIcon());
        if (isFolder())
            return typeIcon(QStringLiteral("folder.png"));
        if (isText())
            return typeIcon(QStringLiteral("file.png"));
        return QVariant();
    case Qt::CheckStateRole:
        if (column != Outline::compile)
            return QVariant();
        // Uses the inherited compile(), so a checkbox shows unchecked under an excluded folder
        // even when the item's own value is unset.
        return static_cast<int>(compile() ? Qt::Checked : Qt::Unchecked);
    case Qt::FontRole: {
        QFont f;
        if (isFolder()) {
            f.setBold(true);
            // Computed values are shown in italics.
            if (column == Outline::wordCount || (column == Outline::goal && toInt(storedData(Outline::setGoal)) == 0))
                f.setItalic(true);
        }
        return f;
    }
    default:
        return QVariant();
    }
}

// Doubles are truncated (4.9 gives 4); strings are trimmed and parsed in base 10, so " 42 " gives
// 42 while "4.2" or any unparsable text gives 0.
static qint64 toTimestamp(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return qint64(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    default:
        break;
    }
    bool ok = false;
    const qint64 n = value.toString().trimmed().toLongLong(&ok, 10);
    return ok ? n : 0;
}

QVariant outlineItem::moreState() const
{
    return QVariant::fromValue(_revisions);
}

bool outlineItem::sameMore(const QVariant &a, const QVariant &b) const
{
    // Lists that were never touched share their data: compared in no time.
    return a.value<QList<revision>>() == b.value<QList<revision>>();
}

bool outlineItem::computedColumn(int column) const
{
    return column == Outline::wordCount || column == Outline::goal || column == Outline::goalPercentage;
}

// storeData bypasses setData, so no revision is added and the goal and setGoal handling below does
// not run; the columns and the revision list are put back exactly as recorded.
void outlineItem::applyValues(const QHash<int, QVariant> &columns, const QVariant &more)
{
    for (auto it = columns.begin(); it != columns.end(); ++it)
        storeData(it.key(), it.value());
    if (more.isValid())
        _revisions = more.value<QList<revision>>();
    // A restored text needs its own count stored before updateWordCount sums it into the
    // ancestors.
    if (columns.contains(Outline::text))
        storeData(Outline::wordCount, ::wordCount(text()));
    updateWordCount();
    // Every column: the compile flag and the type change how others show.
    emitDataChanged({}, columns.contains(Outline::compile));
}

void outlineItem::setData(int column, const QVariant &value, int role)
{
    Q_UNUSED(role)
    const valueScope scope(this);
    // Folders have no text of their own: their count comes only from their children.
    if (column == Outline::text && isFolder())
        return;
    if (column == Outline::revisions) {
        // Only a list of (timestamp, text) pairs replaces the revisions.
        if (value.userType() != QMetaType::QVariantList)
            return;
        // Entries that are not two-element lists are skipped, and every entry comes back unpinned.
        QList<revision> list;
        for (const QVariant &entry : value.toList()) {
            const QVariantList pair = entry.toList();
            if (pair.size() == 2)
                list << revision{toTimestamp(pair.at(0)), pair.at(1).toString()};
        }
        _revisions = list;
        emitDataChanged({Outline::revisions});
        return;
    }

    bool countsChanged = false;
    // A goal typed by the writer is kept as setGoal, the item's own goal: 500 stores 500, while 0
    // or a negative value stores an empty string, meaning no own goal. The goal column itself is
    // recomputed by updateWordCount.
    if (column == Outline::goal) {
        const int g = toInt(value);
        const QVariant own = g > 0 ? QVariant(g) : QVariant(QStringLiteral(""));
        countsChanged = !hasData(Outline::setGoal) || storedData(Outline::setGoal) != own;
        storeData(Outline::setGoal, own);
        emitDataChanged({Outline::setGoal});
    }
    // Recounting runs only when a counted value actually differs, so a repeated write does not
    // walk up to the root again.
    if (column == Outline::wordCount || column == Outline::goal || column == Outline::setGoal)
        countsChanged = countsChanged || !hasData(column) || storedData(column) != value;

    // Runs before the new text is stored, so the revision holds the text being replaced; a restore
    // skips it because restoreRevision already kept that text.
    if (column == Outline::text && !_restoring)
        addRevision();

    abstractItem::setData(column, value, role);

    // The nested setData of the word count sets countsChanged there and so recounts the ancestors;
    // compile changes how descendants show, and customIcon changes the title's decoration.
    if (column == Outline::text)
        setData(Outline::wordCount, ::wordCount(value.toString()));
    else if (column == Outline::compile)
        emitDataChanged({Outline::title, Outline::compile}, true);
    else if (column == Outline::customIcon)
        emitDataChanged({Outline::title});

    if (countsChanged)
        updateWordCount();
}

void outlineItem::insertChild(int row, abstractItem *child)
{
    abstractItem::insertChild(row, child);
    // Any insertion changes the sums of this folder and its ancestors.
    updateWordCount();
}

abstractItem *outlineItem::removeChild(int row)
{
    abstractItem *child = abstractItem::removeChild(row);
    // Nothing is recounted when no child was at that row.
    if (child)
        updateWordCount();
    return child;
}

// Aggregation

void outlineItem::updateWordCount()
{
    // Children's goal column already holds their own goal or their children's sum, so a folder
    // adds up whole subtrees. Example: children with 300 and 200 words and goals 1000 and 0 give
    // 500 words, goal 1000 and goalPercentage 0.5 when the folder has no own goal.
    if (isFolder()) {
        int words = 0;
        int childGoals = 0;
        for (const abstractItem *c : children()) {
            const auto *o = static_cast<const outlineItem *>(c);
            words += toInt(o->storedData(Outline::wordCount));
            childGoals += toInt(o->storedData(Outline::goal));
        }
        storeData(Outline::wordCount, words);
        const int own = toInt(storedData(Outline::setGoal));
        // A folder's own goal replaces the sum of its children's goals rather than adding to it.
        const int g = own != 0 ? own : childGoals;
        storeData(Outline::goal, g);
        // The progress is a ratio, not a percentage; without a goal it is an empty string.
        storeData(Outline::goalPercentage, g != 0 ? QVariant(double(words) / g) : QVariant(QStringLiteral("")));
    } else {
        const int own = toInt(storedData(Outline::setGoal));
        // A text's goal is only ever its own setGoal.
        if (toInt(storedData(Outline::goal)) != own)
            storeData(Outline::goal, own);
        storeData(Outline::goalPercentage, own != 0 ? QVariant(double(toInt(storedData(Outline::wordCount))) / own)
                                           : QVariant(QStringLiteral("")));
    }
    emitDataChanged({Outline::goal, Outline::setGoal, Outline::wordCount, Outline::goalPercentage});
    // Each call climbs to the root, so one edit recounts every ancestor once.
    if (outlineItem *p = parentItem())
        p->updateWordCount();
}

QString outlineItem::stats() const
{
    const QLocale locale;
    const int words = toInt(storedData(Outline::wordCount));
    const int g = toInt(storedData(Outline::goal));
    if (g == 0)
        return QCoreApplication::translate("outlineItem", "%1 words", nullptr, words).arg(locale.toString(words));
    // Truncated: a ratio of 0.456 shows as 45%. The word count also picks the plural form of the
    // translation.
    const int percent = int(100 * toFloat(storedData(Outline::goalPercentage)));
    return QCoreApplication::translate("outlineItem", "%1 words / %2 (%3)", nullptr, words)
        .arg(locale.toString(words), locale.toString(g), QString::number(percent) + QLatin1Char('%'));
}

// Splitting and merging

// Splitting needs a place for the new pieces: a parent that is a folder and,
// inside a model, is part of its tree. Checked before the text is touched.
static bool canTakeSibling(const outlineItem *item)
{
    const outlineItem *p = item->parentItem();
    if (!p || !p->isFolder())
        return false;
    abstractModel *m = item->model();
    // Outside a model any folder parent will do; inside one, the parent must be the root or have a
    // valid index.
    return !m || p == m->rootItem || p->index().isValid();
}

// Requires a parent, which canTakeSibling has checked. Inside a model the model inserts the copy
// so that views are told; otherwise it is linked in directly.
bool outlineItem::insertCopy(outlineItem *copy, int row)
{
    outlineItem *p = parentItem();
    if (abstractModel *m = model())
        return m->insertItem(copy, row, p->index());
    p->insertChild(row, copy);
    return true;
}

bool outlineItem::split(const QString &splitMark, bool recursive)
{
    if (isFolder() && recursive) {
        bool any = false;
        const QList<abstractItem *> kids = children();
        for (abstractItem *c : kids)
            any = static_cast<outlineItem *>(c)->split(splitMark, recursive) || any;
        return any;
    }
    if (splitMark.isEmpty() || isFolder())
        return false;
    // Empty pieces are kept: "a##b##" with "##" gives "a", "b" and "", so two new items titled
    // "T_2" and "T_3" are made, the last one empty.
    const QStringList pieces = text().split(splitMark);
    if (pieces.size() < 2 || !canTakeSibling(this))
        return false;
    // Each copy starts from this item's values while its text is still whole; only the title and
    // text are then replaced.
    QList<outlineItem *> copies;
    for (int k = 1; k < pieces.size(); ++k) {
        auto *c = static_cast<outlineItem *>(copy());
        c->setData(Outline::title, QStringLiteral("%1_%2").arg(title()).arg(k + 1));
        c->setData(Outline::text, pieces.at(k));
        copies << c;
    }
    setData(Outline::text, pieces.first());
    // The row is read after this item's text is cut; the pieces follow it in order at rows r+1,
    // r+2 and so on.
    const int r = row();
    for (int k = 0; k < copies.size(); ++k)
        insertCopy(copies.at(k), r + k + 1);
    return true;
}

bool outlineItem::splitAt(int position, int length)
{
    if (isFolder() || !canTakeSibling(this))
        return false;
    const QString full = text();
    // Both bounds are clamped to the text. Example: "abcdef" at position 2 with length 2 gives
    // this item "ab" and a new item titled "cd" holding "ef"; the selected characters become the
    // title and leave both texts.
    position = qBound(0, position, full.size());
    length = qBound(0, length, full.size() - position);
    auto *c = static_cast<outlineItem *>(copy());
    if (length > 0)
        c->setData(Outline::title, full.mid(position, length).remove(QLatin1Char('\n')));
    else
        c->setData(Outline::title, QStringLiteral("%1_2").arg(title()));
    c->setData(Outline::text, full.mid(position + length));
    setData(Outline::text, full.left(position));
    return insertCopy(c, row() + 1);
}

void outlineItem::mergeWith(const QList<outlineItem *> &items, const QString &sep)
{
    QStringList texts{text()};
    QList<outlineItem *> others;
    for (outlineItem *item : items) {
        // Null entries and this item itself are skipped, so this item's text always comes first
        // and only once.
        if (item && item != this) {
            texts << item->text();
            others << item;
        }
    }
    // The text is stored first, so the revision setData keeps holds this item's text before the
    // merge.
    setData(Outline::text, texts.join(sep));
    // The merged items go away: their summaries and notes join this item's,
    // so that nothing the writer wrote about them is lost.
    const QList<outlineItem *> all = QList<outlineItem *>{this} + others;
    for (int column : {int(Outline::summarySentence), int(Outline::summaryFull), int(Outline::notes)}) {
        QStringList parts;
        for (const outlineItem *item : all) {
            const QString value = item->data(column).toString();
            if (!value.trimmed().isEmpty())
                parts << value;
        }
        const QString joined = parts.join(column == Outline::summarySentence ? QStringLiteral(" ") : QStringLiteral("\n\n"));
        // Summary sentences are joined with a space, full summaries and notes with a blank line;
        // blank values are left out, and an unchanged result is not written again.
        if (joined != data(column).toString())
            setData(column, joined);
    }
    // Inside a model the model removes the merged items so that views are told.
    if (abstractModel *m = model()) {
        QModelIndexList indexes;
        for (outlineItem *item : qAsConst(others))
            indexes << item->index();
        m->removeIndexes(indexes);
    } else {
        // Outside a model the merged items are only detached; their owner keeps them.
        for (outlineItem *item : qAsConst(others)) {
            if (item->parent())
                item->parent()->removeChild(item->row());
        }
    }
}

// Search

QStringList outlineItem::findItemsByPOV(const QString &POV) const
{
    QStringList IDs;
    // Pre-order: this item comes before its descendants, and the item the search starts from is
    // itself tested.
    if (this->POV() == POV)
        IDs << ID();
    for (const abstractItem *c : children())
        IDs << static_cast<const outlineItem *>(c)->findItemsByPOV(POV);
    return IDs;
}

QStringList outlineItem::itemContains(const QString &text, const QList<int> &columns, const projectModels *models,
                                      bool caseSensitive) const
{
    if (!models)
        models = currentModels();
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Returns at most this item's ID, at the first column that matches.
    for (int column : columns) {
        QString searched;
        if (column == Outline::POV) {
            if (POV().isEmpty())
                continue;
            bool found = false;
            // A POV is searched by the character's name, not by its ID; an unknown ID is logged
            // and the search goes on with what characterName returned.
            searched = characterName(models, POV(), &found);
            if (!found)
                qCWarning(lcModels).noquote() << "Character POV not found:" << POV();
        } else if (column == Outline::status) {
            searched = statusText(models, toInt(storedData(Outline::status)));
        } else if (column == Outline::label) {
            searched = labelText(models, toInt(storedData(Outline::label)));
        } else {
            searched = data(column).toString();
        }
        // Compared letter by letter in folded case: no lower-cased copy of
        // every text at every search.
        if (searched.contains(text, cs))
            return {ID()};
    }
    return {};
}

QStringList outlineItem::findItemsContaining(const QString &text, const QList<int> &columns,
                                             const projectModels *models, bool caseSensitive, bool recursive) const
{
    if (!models)
        models = currentModels();
    // models is resolved once here and handed down, so descendants do not look it up again.
    QStringList IDs = itemContains(text, columns, models, caseSensitive);
    if (recursive) {
        for (const abstractItem *c : children())
            IDs << static_cast<const outlineItem *>(c)->findItemsContaining(text, columns, models, caseSensitive, true);
    }
    return IDs;
}

// Revisions

void outlineItem::appendRevision(const QVariant &ts, const QString &text)
{
    // Appends without a signal or thinning, for loading; the timestamp goes through toTimestamp,
    // so a bad value becomes 0.
    _revisions.append({toTimestamp(ts), text});
}

void outlineItem::addRevision()
{
    const valueScope scope(this);
    const projectSettings *settings = projectSettings::instance();
    // An item that has never stored a text has nothing to keep.
    if (!settings->keepRevisions() || !hasData(Outline::text))
        return;
    // Holds the current text, which setData is about to replace; thinning follows only when the
    // project asks for it.
    _revisions.append({QDateTime::currentSecsSinceEpoch(), text()});
    if (settings->smartRemove())
        cleanRevisions();
    emitDataChanged({Outline::revisions});
}

void outlineItem::deleteRevision(qint64 ts)
{
    const valueScope scope(this);
    // Every entry with that timestamp goes, since several revisions can share one second.
    _revisions.erase(std::remove_if(_revisions.begin(), _revisions.end(),
                                    [ts](const revision &r) { return r.timestamp == ts; }),
                     _revisions.end());
    emitDataChanged({Outline::revisions});
}

bool outlineItem::deleteRevisionAt(int position)
{
    const valueScope scope(this);
    if (position < 0 || position >= _revisions.size())
        return false;
    _revisions.removeAt(position);
    emitDataChanged({Outline::revisions});
    return true;
}

bool outlineItem::restoreRevision(int position)
{
    const valueScope scope(this);
    if (position < 0 || position >= _revisions.size() || !isText())
        return false;
    const QString restored = _revisions.at(position).text;
    // Restoring an identical text succeeds without changing anything.
    if (restored == text())
        return true;
    if (hasData(Outline::text)) {
        revision replaced{QDateTime::currentSecsSinceEpoch(), text(), true};
        _revisions.append(replaced);
        emitDataChanged({Outline::revisions});
    }
    // Stops setData from adding a second, unpinned copy of the replaced text.
    _restoring = true;
    setData(Outline::text, restored);
    _restoring = false;
    return true;
}

void outlineItem::clearAllRevisions()
{
    const valueScope scope(this);
    _revisions.clear();
    emitDataChanged({Outline::revisions});
}

void outlineItem::cleanRevisions()
{
    const valueScope scope(this);
    const QList<revision> kept = thinRevisions(_revisions, projectSettings::instance()->revisionRules(),
                                               QDateTime::currentSecsSinceEpoch());
    // Compared with revision::operator==, which ignores pinned: nothing is emitted when thinning
    // kept every entry.
    if (kept == _revisions)
        return;
    _revisions = kept;
    emitDataChanged({Outline::revisions});
}

QList<outlineItem::revision> outlineItem::thinRevisions(const QList<revision> &revisions,
                                                        const QList<revisionRule> &rules, qint64 now)
{
    // Without any rule there is nothing to thin by: keep everything rather
    // than drop every earlier version.
    if (rules.isEmpty())
        return revisions;

    // "Any age" sorts as thirty years.
    constexpr qint64 anyAge = 946080000;
    // Rule indexes ordered by age limit, shortest first; stable, so among equal limits the earlier
    // rule comes first.
    QList<int> byAge;
    for (int i = 0; i < rules.size(); ++i)
        byAge << i;
    std::stable_sort(byAge.begin(), byAge.end(), [&](int a, int b) {
        return rules.at(a).limit.value_or(anyAge) < rules.at(b).limit.value_or(anyAge);
    });

    QVector<QList<revision>> brackets(rules.size());
    for (const revision &r : revisions) {
        for (int i : qAsConst(byAge)) {
            const auto &limit = rules.at(i).limit;
            // Each revision goes to the first rule, in that order, whose limit is above its age,
            // or to a rule without a limit. When every rule has a limit, a revision older than all
            // of them matches none and is dropped.
            if (!limit || now - r.timestamp < *limit) {
                brackets[i] << r;
                break;
            }
        }
    }

    QList<revision> kept;
    for (int i = 0; i < rules.size(); ++i) {
        QList<revision> &bracket = brackets[i];
        std::stable_sort(bracket.begin(), bracket.end(),
                         [](const revision &a, const revision &b) { return a.timestamp < b.timestamp; });
        bool any = false;
        qint64 last = 0;
        for (const revision &r : qAsConst(bracket)) {
            // Within a rule's bracket the oldest entry is kept, then each one at least `spacing`
            // seconds after the last kept. Example: a spacing of 600 and ages 900, 300 and 100
            // keep the first two and drop the one at 100, which is only 200 seconds later.
            if (!any || double(r.timestamp - last) >= rules.at(i).spacing) {
                kept << r;
                last = r.timestamp;
                any = true;
            } else if (r.pinned) {
                // Kept outside the spacing: it does not push the next one back.
                kept << r;
            }
        }
    }
    // Grouped by rule in the rules' own order, then by time within each rule.
    return kept;
}

// XML additions

void outlineItem::toXMLProcessItem(xmlNode *node) const
{
    // The pinned flag is not written, so pinning lasts only while the project is open.
    for (const revision &r : _revisions) {
        xmlNode *element = xmlNewChild(node, nullptr, BAD_CAST "revision", nullptr);
        xmlUtils::setAttribute(element, "timestamp", QString::number(r.timestamp));
        xmlUtils::setAttribute(element, "text", r.text);
    }
}

void outlineItem::setFromXMLProcessMore(const xmlNode *node)
{
    const QString t = type();
    // Older text formats are converted to md on load; html texts and notes are turned into plain
    // text.
    if (t == QLatin1String("txt") || t == QLatin1String("t2t")) {
        setData(Outline::type, QStringLiteral("md"));
    } else if (t == QLatin1String("html")) {
        setData(Outline::type, QStringLiteral("md"));
        if (hasData(Outline::text))
            setData(Outline::text, htmlToPlainText(text()));
        if (hasData(Outline::notes))
            setData(Outline::notes, htmlToPlainText(storedData(Outline::notes).toString()));
    }
    // Revisions are appended in document order after the conversion.
    for (const xmlNode *c = node->children; c; c = c->next) {
        if (xmlUtils::isElement(c, "revision"))
            appendRevision(xmlUtils::attribute(c, "timestamp"), xmlUtils::attribute(c, "text"));
    }
}
