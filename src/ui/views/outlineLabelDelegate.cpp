#include "ui/views/outlineLabelDelegate.h"

#include "ui/views/delegateHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QStandardItemModel>

outlineLabelDelegate::outlineLabelDelegate(QStandardItemModel *labels, QObject *parent)
    : QStyledItemDelegate(parent)
    , _labels(labels)
{
}

QModelIndex outlineLabelDelegate::labelIndex(const QModelIndex &index) const
{
    if (!_labels)
        return QModelIndex();
    const QString value = index.data().toString().trimmed();
    bool ok = true;
    const int row = value.isEmpty() ? 0 : value.toInt(&ok);
    return ok ? _labels->index(row, 0) : QModelIndex();
}

QSize outlineLabelDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QModelIndex label = labelIndex(index);
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, label.isValid() ? label : index);
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const QSize hint = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), option.widget);
    return delegateHelpers::withArrowRoom(hint, 50, 150);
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
    if (label.isValid() && !value.isEmpty() && value != QLatin1String("0"))
        delegateHelpers::drawComboArrow(painter, option);
}

QWidget *outlineLabelDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    return delegateHelpers::comboEditor(parent, const_cast<outlineLabelDelegate *>(this));
}

void outlineLabelDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    combo->clear();
    for (int row = 0; _labels && row < _labels->rowCount(); ++row) {
        const QStandardItem *item = _labels->item(row);
        combo->addItem(item ? item->icon() : QIcon(), item ? item->text() : QString());
    }
    const QModelIndex label = labelIndex(index);
    combo->setCurrentIndex(label.isValid() ? label.row() : 0);
}

void outlineLabelDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        model->setData(index, QString::number(combo->currentIndex()));
}
