#pragma once
// The calendar of writing days in the statistics window: the last weeks as
// columns of seven days, each day shaded after the words typed that day,
// drawn with QPainter.

#include "core/history/dailyFigures.h"

#include <QWidget>

class streakCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit streakCalendar(QWidget *parent = nullptr);

    // The days with sessions and the last day shown.
    void setDays(const QVector<dayFigures> &days, const QDate &today);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int weeks = 26;
    QColor shade(int words) const;

    QHash<QDate, int> _added;
    QDate _today;
    int _most = 1;
};
