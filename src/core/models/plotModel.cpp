/*
 * Stores plots as top-level rows, with character IDs as children of a plot's characters cell and
 * steps as children of its steps cell. Callers pass any index of a plot: plotIndex() climbs to its
 * top-level row, and stepsIndex() and charactersIndex() find the parent cells that the add and
 * remove methods work under. New IDs come from getUniqueID() as the lowest free integer.
 */
#include "core/models/plotModel.h"

#include "core/base/enums.h"
#include "core/base/functions.h"

#include <QBrush>
#include <QSet>
#include <algorithm>

plotModel::plotModel(QObject *parent) : QStandardItemModel(0, 8, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("ID"), QStringLiteral("importance"),
                               QStringLiteral("characters"), QStringLiteral("description"),
                               QStringLiteral("result"), QStringLiteral("steps"), QStringLiteral("summary")});
}

static QString cellText(const QStandardItemModel *model, int row, int column, const QModelIndex &parent)
{
    const QModelIndex idx = model->index(row, column, parent);
    // An index out of range reads as an empty string, so callers need no bounds checks.
    return idx.isValid() ? idx.data(Qt::DisplayRole).toString() : QString();
}

QList<QStringList> plotModel::getPlotsByImportance() const
{
    QList<QStringList> groups{{}, {}, {}};
    for (int row = 0; row < rowCount(); ++row) {
        const QString id = cellText(this, row, Plot::ID, QModelIndex());
        // Importance 2 goes to main and 1 to secondary. Anything toInt() reads as neither, an
        // empty cell included, goes to minor.
        switch (toInt(cellText(this, row, Plot::importance, QModelIndex()))) {
        case 2: groups[0] << id; break;
        case 1: groups[1] << id; break;
        default: groups[2] << id; break;
        }
    }
    return groups;
}

QModelIndex plotModel::getIndexFromID(const QVariant &ID) const
{
    if (ID.isNull() || !ID.isValid())
        return QModelIndex();
    const QString text = ID.toString();
    // A number given as such also finds "02"; a text must match exactly.
    const bool numeric = ID.userType() != QMetaType::QString && ID.canConvert<int>();
    for (int row = 0; row < rowCount(); ++row) {
        // Rows without an ID cell are skipped, and the first matching row wins.
        QStandardItem *it = item(row, Plot::ID);
        if (!it)
            continue;
        const QString id = it->text();
        if (id == text)
            return index(row, Plot::name);
        bool ok = false;
        const int n = id.toInt(&ok, 10);
        if (numeric && ok && n == ID.toInt())
            return index(row, Plot::name);
    }
    return QModelIndex();
}

QString plotModel::getPlotNameByID(const QVariant &ID) const
{
    const QModelIndex idx = getIndexFromID(ID);
    if (!idx.isValid())
        return QString();
    return cellText(this, idx.row(), Plot::name, QModelIndex());
}

QString plotModel::getPlotImportanceByRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return QStringLiteral("0");
    return cellText(this, row, Plot::importance, QModelIndex());
}

std::optional<QList<plotModel::subPlot>> plotModel::getSubPlotsByID(const QVariant &ID) const
{
    const QModelIndex plot = getIndexFromID(ID);
    // No such plot gives nullopt, while a plot without a steps cell gives an empty list.
    if (!plot.isValid())
        return std::nullopt;
    QList<subPlot> result;
    const QModelIndex steps = stepsIndex(plot);
    const QStandardItem *stepsItem = item(plot.row(), Plot::steps);
    for (int row = 0; stepsItem && row < stepsItem->rowCount(); ++row) {
        if (!stepsItem->child(row, PlotStep::ID))
            continue;
        result << subPlot{cellText(this, row, PlotStep::ID, steps), cellText(this, row, PlotStep::name, steps),
                          cellText(this, row, PlotStep::summary, steps)};
    }
    return result;
}

QString plotModel::getUniqueID(const QModelIndex &parent, const QSet<int> &reserved) const
{
    // Picks the lowest non-negative integer that is neither a row's ID nor in `reserved`. Example:
    // IDs "0", "1", "3" with reserved {2} give "4". IDs that are not numbers are ignored.
    QSet<int> used = reserved;
    for (int row = 0; row < rowCount(parent); ++row) {
        bool ok = false;
        const int n = cellText(this, row, Plot::ID, parent).toInt(&ok, 10);
        if (ok)
            used.insert(n);
    }
    int k = 0;
    while (used.contains(k))
        ++k;
    return QString::number(k);
}

QModelIndex plotModel::addPlot(const QSet<int> &reserved)
{
    // Seven cells fill the first seven columns, and the eighth gets no item. Importance "0" files
    // the new plot as minor. The characters and steps cells exist from the start, so entries can
    // be added below them.
    const QList<QStandardItem *> row{
        new QStandardItem(tr("New plot")),     new QStandardItem(getUniqueID(QModelIndex(), reserved)),
        new QStandardItem(QStringLiteral("0")), new QStandardItem(QStringLiteral("Characters")),
        new QStandardItem(),                    new QStandardItem(),
        new QStandardItem(QStringLiteral("Resolution steps"))};
    appendRow(row);
    return indexFromItem(row.first());
}

void plotModel::removePlot(const QModelIndex &index)
{
    const QModelIndex plot = plotIndex(index);
    // Any index inside the plot, including a step or character entry, removes the whole plot row.
    if (plot.isValid())
        removeRow(plot.row());
}

QModelIndex plotModel::plotIndex(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return QModelIndex();
    QModelIndex top = index;
    while (top.parent().isValid())
        top = top.parent();
    return this->index(top.row(), Plot::name);
}

QModelIndex plotModel::stepsIndex(const QModelIndex &plot) const
{
    const QModelIndex p = plotIndex(plot);
    if (!p.isValid() || !item(p.row(), Plot::steps))
        return QModelIndex();
    return index(p.row(), Plot::steps);
}

QModelIndex plotModel::charactersIndex(const QModelIndex &plot) const
{
    const QModelIndex p = plotIndex(plot);
    if (!p.isValid() || !item(p.row(), Plot::characters))
        return QModelIndex();
    return index(p.row(), Plot::characters);
}

QModelIndex plotModel::addSubPlot(const QModelIndex &plot, int afterRow)
{
    const QModelIndex steps = stepsIndex(plot);
    if (!steps.isValid())
        return QModelIndex();
    QStandardItem *parentItem = itemFromIndex(steps);
    const QList<QStandardItem *> row{new QStandardItem(tr("New step")), new QStandardItem(getUniqueID(steps)),
                                     new QStandardItem(), new QStandardItem()};
    int at = parentItem->rowCount();
    // Example: with 3 steps, afterRow 1 inserts at 2, while afterRow 5 or -1 appends at 3.
    if (afterRow >= 0 && afterRow < parentItem->rowCount())
        at = afterRow + 1;
    parentItem->insertRow(at, row);
    return indexFromItem(row.first());
}

void plotModel::removeSubPlots(const QModelIndex &steps, const QList<int> &rows)
{
    QStandardItem *parentItem = itemFromIndex(steps);
    if (!steps.isValid() || !parentItem)
        return;
    QList<int> sorted = rows;
    // Removing from the highest row down keeps the rows still to remove in place. unique() after
    // the sort drops duplicates, so {1, 3, 1} removes row 3, then row 1.
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (int row : sorted) {
        if (row >= 0 && row < parentItem->rowCount())
            parentItem->removeRow(row);
    }
}

bool plotModel::addPlotPerso(const QModelIndex &plot, const QVariant &ID)
{
    const QModelIndex p = plotIndex(plot);
    if (!p.isValid() || ID.isNull() || !ID.isValid())
        return false;
    QStandardItem *chars = item(p.row(), Plot::characters);
    // A plot with no characters cell gets one when its first character is added.
    if (!chars) {
        chars = new QStandardItem(QStringLiteral("Characters"));
        setItem(p.row(), Plot::characters, chars);
    }
    const QString id = ID.toString();
    // IDs are compared as text, so the number 3 and the text "3" count as the same character.
    for (int r = 0; r < chars->rowCount(); ++r) {
        if (chars->child(r) && chars->child(r)->text() == id)
            return false;
    }
    chars->appendRow(new QStandardItem(id));
    return true;
}

bool plotModel::removePlotPerso(const QModelIndex &entry)
{
    const QModelIndex parent = entry.parent();
    // Only a child of a characters cell on a top-level plot row is removed. A step or a plot is
    // refused.
    if (!entry.isValid() || entry.model() != this || !parent.isValid() || parent.column() != Plot::characters
        || parent.parent().isValid())
        return false;
    return removeRow(entry.row(), parent);
}

QStringList plotModel::plotCharacterIDs(const QModelIndex &plot) const
{
    QStringList ids;
    const QModelIndex chars = charactersIndex(plot);
    for (int r = 0; chars.isValid() && r < rowCount(chars); ++r)
        ids << index(r, 0, chars).data().toString();
    return ids;
}

QVariant plotModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // These labels serve the step table.
    if (role == Qt::DisplayRole) {
        // For display, only the step columns name and meta get a title, and every other section,
        // vertical ones included, is blank. Other roles fall through to the base model.
        if (orientation == Qt::Horizontal && section == PlotStep::name)
            return tr("Name");
        if (orientation == Qt::Horizontal && section == PlotStep::meta)
            return tr("Meta");
        return QString();
    }
    return QStandardItemModel::headerData(section, orientation, role);
}

bool plotModel::isStepMeta(const QModelIndex &index) const
{
    const QModelIndex parent = index.parent();
    // True for the meta cell of a step, whose parent is the steps cell of a top-level plot row.
    return index.column() == PlotStep::meta && parent.isValid() && parent.column() == Plot::steps
           && !parent.parent().isValid();
}

QVariant plotModel::data(const QModelIndex &index, int role) const
{
    if (isStepMeta(index)) {
        // Meta cells show right-aligned and gray. Every other role and cell comes from the base
        // model.
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::ForegroundRole)
            return QBrush(Qt::gray);
    }
    return QStandardItemModel::data(index, role);
}

Qt::ItemFlags plotModel::flags(const QModelIndex &index) const
{
    // Every nested entry, step or character, is editable, selectable and draggable. Top-level plot
    // cells keep the base flags.
    if (index.isValid() && index.parent().isValid())
        return Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    return QStandardItemModel::flags(index);
}
