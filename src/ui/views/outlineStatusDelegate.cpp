/*
 * Shows and edits the status cell through a list of statuses. The cell holds a row number, which
 * displayText turns into that row's text. The combo box lists every status and writes back the
 * chosen row through the default chosenValue.
 */
#include "ui/views/outlineStatusDelegate.h"

#include "core/base/functions.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace {

// A row number of the list, or -1 when the value names none.
int listRow(const QStandardItemModel *list, const QVariant &value)
{
    // Example: " 3 " reads as 3 when the list has at least four rows. "x", "-1" and an empty value
    // all give -1.
    bool ok = false;
    const int row = value.toString().trimmed().toInt(&ok);
    return ok && list && row >= 0 && row < list->rowCount() ? row : -1;
}

} // namespace

outlineStatusDelegate::outlineStatusDelegate(QStandardItemModel *statuses, QObject *parent)
    : outlineComboDelegate(parent)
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
    return withArrowRoom(QStyledItemDelegate::sizeHint(option, index), 50, 150);
}

void outlineStatusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString status = index.data().toString().trimmed();
    // No arrow for an empty value or "0".
    if (!status.isEmpty() && status != QLatin1String("0"))
        drawComboArrow(painter, option);
}

void outlineStatusDelegate::fillCombo(QComboBox *combo, const QModelIndex &index) const
{
    for (int row = 0; _statuses && row < _statuses->rowCount(); ++row)
        combo->addItem(_statuses->item(row) ? _statuses->item(row)->text() : QString());
    // An unknown or empty status selects the first entry.
    combo->setCurrentIndex(qMax(0, listRow(_statuses, index.data())));
}
