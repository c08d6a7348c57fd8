/*
 * Shows and edits the label cell through a list of labels. The cell holds a row number of that
 * list, and labelIndex turns it into the list's index, whose icon and text are painted in the
 * cell. The combo box is filled with the list's rows and writes back the chosen row number through
 * the default chosenValue.
 */
#include "ui/views/outlineLabelDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QStandardItemModel>

outlineLabelDelegate::outlineLabelDelegate(QStandardItemModel *labels, QObject *parent)
    : outlineComboDelegate(parent)
    , _labels(labels)
{
}

QModelIndex outlineLabelDelegate::labelIndex(const QModelIndex &index) const
{
    if (!_labels)
        return QModelIndex();
    const QString value = index.data().toString().trimmed();
    bool ok = true;
    // An empty value stands for row 0. Text that is not a number gives an invalid index, and so
    // does a row outside the list, since index() is invalid there.
    const int row = value.isEmpty() ? 0 : value.toInt(&ok);
    return ok ? _labels->index(row, 0) : QModelIndex();
}

QSize outlineLabelDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QModelIndex label = labelIndex(index);
    QStyleOptionViewItem opt(option);
    // Sized after the label's icon and text rather than the stored number, then held between 50
    // and 150 with room for the arrow.
    initStyleOption(&opt, label.isValid() ? label : index);
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const QSize hint = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), option.widget);
    return withArrowRoom(hint, 50, 150);
}

void outlineLabelDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QModelIndex label = labelIndex(index);
    QStyleOptionViewItem opt(option);
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    if (label.isValid()) {
        initStyleOption(&opt, label);
    } else {
        initStyleOption(&opt, index);
        opt.text.clear();
        opt.features &= ~QStyleOptionViewItem::HasDisplay;
    }
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, option.widget);
    const QString value = index.data().toString().trimmed();
    // No arrow for an unknown label, or for row 0 written as empty or "0".
    if (label.isValid() && !value.isEmpty() && value != QLatin1String("0"))
        drawComboArrow(painter, option);
}

void outlineLabelDelegate::fillCombo(QComboBox *combo, const QModelIndex &index) const
{
    for (int row = 0; _labels && row < _labels->rowCount(); ++row) {
        const QStandardItem *item = _labels->item(row);
        combo->addItem(item ? item->icon() : QIcon(), item ? item->text() : QString());
    }
    const QModelIndex label = labelIndex(index);
    // Combo rows match list rows, since every list row is added in order. An unknown label selects
    // row 0.
    combo->setCurrentIndex(label.isValid() ? label.row() : 0);
}
