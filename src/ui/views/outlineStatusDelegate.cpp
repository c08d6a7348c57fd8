#include "ui/views/outlineStatusDelegate.h"

#include "core/base/functions.h"
#include "ui/views/delegateHelpers.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace {

// A row number of the list, or -1 when the value names none.
int listRow(const QStandardItemModel *list, const QVariant &value)
{
    bool ok = false;
    const int row = value.toString().trimmed().toInt(&ok);
    return ok && list && row >= 0 && row < list->rowCount() ? row : -1;
}

} // namespace

outlineStatusDelegate::outlineStatusDelegate(QStandardItemModel *statuses, QObject *parent)
    : QStyledItemDelegate(parent)
    , _statuses(statuses)
{
}

QString outlineStatusDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    Q_UNUSED(locale);
    const int row = listRow(_statuses, value);
    return row >= 0 && _statuses->item(row) ? _statuses->item(row)->text() : QString();
}

QSize outlineStatusDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return delegateHelpers::withArrowRoom(QStyledItemDelegate::sizeHint(option, index), 50, 150);
}

void outlineStatusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString status = index.data().toString().trimmed();
    if (!status.isEmpty() && status != QLatin1String("0"))
        delegateHelpers::drawComboArrow(painter, option);
}

QWidget *outlineStatusDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    return delegateHelpers::comboEditor(parent, const_cast<outlineStatusDelegate *>(this));
}

void outlineStatusDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    combo->clear();
    for (int row = 0; _statuses && row < _statuses->rowCount(); ++row)
        combo->addItem(_statuses->item(row) ? _statuses->item(row)->text() : QString());
    combo->setCurrentIndex(qMax(0, listRow(_statuses, index.data())));
}

void outlineStatusDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        model->setData(index, QString::number(combo->currentIndex()));
}
