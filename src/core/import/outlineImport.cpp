/*
 * Carries one import through two calls. build asks the importer for items under the in-memory
 * `_holder` (or under a folder named after the file inside it), applies the chosen
 * transformations, and counts words once over the finished tree. insertInto then moves `_holder`'s
 * children into a model with one insertItems call. build reads the model only for the parent's
 * title and level, which bound the depth handed to the job. Items hang on each other through
 * attach, which skips word recounting, and recount walks the tree afterwards.
 */
#include "core/import/outlineImport.h"

#include "core/base/enums.h"
#include "core/import/abstractImporter.h"
#include "core/import/importJob.h"
#include "core/storage/version1Outline.h"
#include "core/models/abstractModel.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(outlineImport)
};
} // namespace

outlineImport::outlineImport(abstractImporter &importer, const options &o) : _importer(importer), _options(o) {}

// Items not inserted are owned by the stand-in and go with it.
outlineImport::~outlineImport() = default;

// Backslash-n gives a line feed and backslash-t a tab; any other backslash, including a trailing
// one, is kept as is. The field ---\n (five characters) gives three dashes and a line feed.
QString outlineImport::splitMarkFromField(const QString &field)
{
    if (field.isEmpty())
        return defaultSplitMark();
    QString mark;
    for (int i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c == QLatin1Char('\\') && i + 1 < field.size()) {
            const QChar next = field.at(i + 1);
            if (next == QLatin1Char('n') || next == QLatin1Char('t')) {
                mark += next == QLatin1Char('n') ? QLatin1Char('\n') : QLatin1Char('\t');
                ++i;
                continue;
            }
        }
        mark += c;
    }
    return mark;
}

// An empty ID or "0" means the root. Any other ID must name a folder of `model`, else the result
// is null, which build and insertInto report as a missing folder.
abstractItem *outlineImport::parentIn(const abstractModel *model) const
{
    if (_options.underID.isEmpty() || _options.underID == QLatin1String("0"))
        return model->rootItem;
    abstractItem *item = model->getItemByID(_options.underID);
    return item && item->isFolder() ? item : nullptr;
}

// The children of `_holder`; a successful insertInto moves them all out, so the list is empty
// afterwards.
QList<outlineItem *> outlineImport::topItems() const
{
    QList<outlineItem *> list;
    for (abstractItem *c : _holder.children())
        list << static_cast<outlineItem *>(c);
    return list;
}

bool outlineImport::build(const QString &filePath, const abstractModel *model, importJob &job)
{
    const abstractItem *parent = parentIn(model);
    if (!parent) {
        job.fail(Tr::tr("Import"), Tr::tr("The folder to import under is not in the outline."));
        return false;
    }
    // Nothing may end deeper than the project can save.
    const int room = maxOutlineLevels - (parent->level() + 1) - (_options.topLevel ? 1 : 0);
    if (room < 1) {
        job.fail(Tr::tr("Import"), Tr::tr("The folder to import under is nested too deep to hold more levels."));
        return false;
    }
    job.setMaxDepth(room);
    _holder.setData(Outline::title, parent->title());

    outlineItem *under = &_holder;
    QList<outlineItem *> items;
    if (_options.topLevel) {
        // The file folder is made here, not by the importer, and is the first entry of the items.
        under = new outlineItem(nullptr, QFileInfo(filePath).fileName(), QStringLiteral("folder"));
        attach(&_holder, under);
        items << under;
    }
    const std::optional<QList<outlineItem *>> imported = _importer.startImport(filePath, under, job);
    // A null result or a cancel ends the build. The generic message is added only when neither a
    // cancel nor a failure from the importer already explains it.
    if (!imported || job.cancelled()) {
        if (!job.cancelled() && !job.failed())
            job.fail(Tr::tr("Import"), Tr::tr("%1 could not be imported.").arg(filePath));
        return false;
    }
    // A run that succeeds but yields no item also fails, so no empty build is kept.
    if (imported->isEmpty()) {
        job.fail(Tr::tr("Import"), Tr::tr("Nothing was found to import in %1.").arg(QFileInfo(filePath).fileName()));
        return false;
    }
    items << *imported;

    // Titles are trimmed before splitting, so split pieces get "_2"-style suffixes on the trimmed
    // title and can exceed 32 characters again.
    if (_options.trimTitles)
        trimTitles(items);
    if (_options.splitScenes) {
        items = splitScenes(items, _options.splitMark, job);
        // A cancel during splitting leaves `_items` as it was, and build returns false.
        if (job.cancelled())
            return false;
    }
    // Words are counted once after every change, because attach and the split never recount.
    recount(&_holder);
    _items = items;
    return true;
}

bool outlineImport::insertInto(abstractModel *model, importJob &job)
{
    // Inserting works once per build: success sets `_inserted` and leaves `_holder` empty.
    if (_inserted || _items.isEmpty()) {
        job.fail(Tr::tr("Import"), Tr::tr("There is nothing to import."));
        return false;
    }
    abstractItem *parent = parentIn(model);
    if (!parent) {
        job.fail(Tr::tr("Import"), Tr::tr("The folder to import under is not in the outline."));
        return false;
    }
    QList<abstractItem *> top;
    // Children are taken from the end and prepended, which keeps their order while each removal is
    // from the last row.
    while (_holder.childCount() > 0)
        top.prepend(_holder.removeChild(_holder.childCount() - 1));
    // The root maps to the invalid index; any other parent is found by its index in this model.
    const QModelIndex index = parent == model->rootItem ? QModelIndex() : model->indexFromItem(parent);
    // On failure the items go back under `_holder` in their order, so it still owns them and a
    // later insertInto can retry.
    if (!model->insertItems(top, -1, index)) {
        for (abstractItem *item : qAsConst(top))
            _holder.appendChild(item);
        job.fail(Tr::tr("Import"), Tr::tr("The items could not be added to the outline."));
        return false;
    }
    _inserted = true;
    return true;
}

void outlineImport::attach(outlineItem *parent, outlineItem *child, int row)
{
    abstractItem *p = parent;
    // The qualified call runs abstractItem's own insertChild rather than going through virtual
    // dispatch; a negative row appends.
    p->abstractItem::insertChild(row < 0 ? p->childCount() : row, child);
}

void outlineImport::recount(outlineItem *root)
{
    // Each item is counted while it hangs on no parent, so that counting it
    // sums its own children and goes no further up.
    const QList<abstractItem *> children = root->children();
    // Rows are removed from the last one, so each removal leaves the rows still to be removed in
    // place.
    for (int row = children.size() - 1; row >= 0; --row)
        root->abstractItem::removeChild(row);
    for (abstractItem *child : children) {
        recount(static_cast<outlineItem *>(child));
        attach(root, static_cast<outlineItem *>(child));
    }
    root->updateWordCount();
}

void outlineImport::trimTitles(const QList<outlineItem *> &items)
{
    // Titles are cut at 32 UTF-16 units, with no regard to words or white space.
    for (outlineItem *item : items) {
        if (item->title().size() > 32)
            item->setData(Outline::title, item->title().left(32));
    }
}

namespace {

// A new text with the values of `item` but its ID, text and counts.
outlineItem *pieceOf(const outlineItem *item, const QString &title, const QString &text)
{
    auto *piece = new outlineItem(nullptr, title, QStringLiteral("md"));
    // Only these columns are copied, and only when set; the title, the "md" type and the text come
    // from the arguments.
    for (int column : {Outline::summarySentence, Outline::summaryFull, Outline::POV, Outline::notes, Outline::label,
                       Outline::status, Outline::compile, Outline::setGoal, Outline::textFormat,
                       Outline::customIcon}) {
        const QVariant v = item->data(column);
        if (v.isValid())
            piece->setData(column, v);
    }
    piece->setData(Outline::text, text);
    return piece;
}

} // namespace

QList<outlineItem *> outlineImport::splitScenes(const QList<outlineItem *> &items, const QString &mark, importJob &job)
{
    // An empty mark splits nothing, and the list comes back as it is.
    if (mark.isEmpty())
        return items;
    QList<outlineItem *> result;
    result.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        outlineItem *item = items.at(i);
        result << item;
        // Progress runs over the input items. On cancel, the partial result is returned and build
        // discards it.
        if (!job.step(i, items.size()))
            return result;
        outlineItem *parent = item->parentItem();
        // Only texts that already have a parent are split, because the pieces go beside them.
        if (!item->isText() || !parent || !item->text().contains(mark))
            continue;
        // Each piece is made from its own slice of the text: nothing is
        // copied as a whole, however many marks the text holds. The text
        // changes while it hangs on no parent (no recount up the tree).
        const QStringList pieces = item->text().split(mark);
        // The row is read before removal so the text goes back to the same place.
        const int row = item->row();
        parent->abstractItem::removeChild(row);
        item->setData(Outline::text, pieces.first());
        // A new item has no earlier versions: the whole text before the
        // split is not one of the writer's.
        item->clearAllRevisions();
        attach(parent, item, row);
        // Piece k goes to row + k, right after the text. Take a text "A\n---\nB\n---\nC" titled
        // "Ch" at row 0, with the default mark: it keeps "A", and "Ch_2" ("B") and "Ch_3" ("C") go
        // to rows 1 and 2. The pieces enter `result` only, so this loop never splits them again.
        for (int k = 1; k < pieces.size(); ++k) {
            outlineItem *piece = pieceOf(item, QStringLiteral("%1_%2").arg(item->title()).arg(k + 1), pieces.at(k));
            attach(parent, piece, row + k);
            result << piece;
        }
    }
    return result;
}
