#pragma once
// The goal cell of the outline table: no goal (0) shows as an empty cell, so
// a folder without goals does not read as "a goal of no words".

#include <QStyledItemDelegate>

class outlineGoalDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit outlineGoalDelegate(QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
