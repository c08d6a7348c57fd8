/*
 * Paints the progress cell: the standard painting without text, then a bar for an item with a
 * non-zero goal. paint reads the item through outlineTitleDelegate::itemOf and counts its depth
 * below the view's root. barRect then narrows and thins the bar for that depth.
 */
#include "ui/views/outlineGoalPercentageDelegate.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/outlineItem.h"
#include "ui/views/outlineTitleDelegate.h"

#include <QPainter>

outlineGoalPercentageDelegate::outlineGoalPercentageDelegate(const QModelIndex &rootIndex, QObject *parent)
    : QStyledItemDelegate(parent)
    , _rootIndex(rootIndex)
{
}

QSize outlineGoalPercentageDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    // A fixed width of 100, whatever the content.
    hint.setWidth(100);
    return hint;
}

QString outlineGoalPercentageDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    Q_UNUSED(value);
    Q_UNUSED(locale);
    return QString();
}

QRect outlineGoalPercentageDelegate::barRect(const QRect &cell, int level)
{
    const int margin = 5;
    // Example: a 30-pixel cell at level 2 gives min(20, 12) - 4 = 8. No bar gets thinner than 6,
    // however deep.
    const int height = qMax(qMin(cell.height() - 2 * margin, 12) - 2 * qMax(level, 0), 6);
    QRect bar = cell.adjusted(margin, margin, -margin, -margin);
    // Each level takes a tenth off the left; past nine levels the bar keeps
    // its last tenth rather than turning inside out.
    const int shift = qBound(0, level, 9) * bar.width() / 10;
    bar.setLeft(bar.left() + shift);
    // A cell too narrow for its margins leaves no bar.
    if (bar.width() <= 0)
        return QRect();
    bar.setHeight(height);
    bar.moveTop(cell.top() + (cell.height() - height) / 2);
    return bar;
}

void outlineGoalPercentageDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const outlineItem *item = outlineTitleDelegate::itemOf(index);
    if (!item || toInt(item->data(Outline::goal)) == 0)
        return;
    const double progress = toFloat(item->data(Outline::goalPercentage));
    // Counted from the root, so a direct child of the shown folder is level 0 and gets the
    // full-width bar. Without a root item, the item's own level is used.
    int level = item->level();
    if (const outlineItem *root = outlineTitleDelegate::itemOf(_rootIndex))
        level -= root->level() + 1;
    const QRect bar = barRect(option.rect, level);
    if (!bar.isEmpty())
        drawProgress(painter, bar, progress, 0);
}
