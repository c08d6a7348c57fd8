#pragma once
// The progress cell of the outline table: a bar coloured after the progress
// towards the item's goal. Deeper items get shorter and thinner bars, all
// ending at the same right edge; the levels count from the folder the view
// shows.

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class outlineGoalPercentageDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit outlineGoalPercentageDelegate(const QModelIndex &rootIndex = QModelIndex(), QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the bar of an item at `level` goes in a cell; empty for none.
    static QRect barRect(const QRect &cell, int level);

private:
    QPersistentModelIndex _rootIndex;
};
