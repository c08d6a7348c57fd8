/*
 * Drops the value's text so the standard painting shows only the rest of the compile cell.
 */
#include "ui/views/outlineCompileDelegate.h"

outlineCompileDelegate::outlineCompileDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QString outlineCompileDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    Q_UNUSED(value);
    Q_UNUSED(locale);
    return QString();
}
