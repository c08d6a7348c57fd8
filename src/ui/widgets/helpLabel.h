#pragma once
// A help text of a page, shown while Help > "Show help texts" is checked.

#include <QLabel>

class helpLabel : public QLabel
{
    Q_OBJECT
public:
    explicit helpLabel(const QString &text = QString(), QWidget *parent = nullptr);
};
