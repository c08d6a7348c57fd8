#pragma once
// The compile cell of the outline table: only the check box the model gives.

#include <QStyledItemDelegate>

class outlineCompileDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit outlineCompileDelegate(QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
