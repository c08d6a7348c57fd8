/*
 * Shows an invalid, zero or empty goal value as an empty cell; any other value is shown as the
 * standard delegate shows it.
 */
#include "ui/views/outlineGoalDelegate.h"

outlineGoalDelegate::outlineGoalDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QString outlineGoalDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    bool number = false;
    const int goal = value.toInt(&number);
    if (!value.isValid() || (number && goal == 0) || value.toString().isEmpty())
        return QString();
    return QStyledItemDelegate::displayText(value, locale);
}
