/*
 * Keeps the words added on each writing day of the last 26 weeks up to today, with the largest of
 * them, and paints them as a grid with one column per week and one row per weekday, shaded in four
 * steps against that largest day. setDays replaces the data and schedules a repaint, and
 * paintEvent draws nothing until a valid today has been given.
 */
#include "ui/tools/streakCalendar.h"

#include <QLocale>
#include <QPainter>
#include <QPalette>

namespace {

constexpr int cell = 13;
constexpr int gap = 3;

} // namespace

streakCalendar::streakCalendar(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void streakCalendar::setDays(const QVector<dayFigures> &days, const QDate &today)
{
    _added.clear();
    // _most never drops below 1, even when no day in the range qualifies.
    _most = 1;
    _today = today;
    // Days before this first date, after today, or without writing are skipped, so _most is the
    // peak of the shown days only.
    const QDate first = today.addDays(-7 * weeks);
    for (const dayFigures &d : days) {
        if (d.date < first || d.date > today || !d.wrote())
            continue;
        _added.insert(d.date, d.added);
        _most = qMax(_most, d.added);
    }
    update();
}

QSize streakCalendar::sizeHint() const
{
    const int label = fontMetrics().height() + 4;
    return {weeks * (cell + gap) + gap, label + 7 * (cell + gap) + gap};
}

QColor streakCalendar::shade(int words) const
{
    if (words <= 0)
        return palette().color(QPalette::Midlight);
    // Four steps, so a quiet day still shows against an empty one.
    const int step = qBound(1, 1 + 4 * words / (_most + 1), 4);
    // With _most 1000: 100 words gives 1 + 400/1001 = step 1, 500 gives step 2 and 1000 gives step
    // 4; qBound keeps the index in 0..3.
    static const QColor steps[] = {QColor(0xb7, 0xd7, 0xee), QColor(0x7f, 0xb6, 0xdf), QColor(0x3f, 0x88, 0xc5),
                                   QColor(0x1d, 0x5a, 0x8f)};
    return steps[step - 1];
}

void streakCalendar::paintEvent(QPaintEvent *)
{
    if (!_today.isValid())
        return;
    QPainter p(this);
    const int label = fontMetrics().height() + 4;
    // The last column ends with the week of today (weeks start on the locale's first day).
    const int offset = (_today.dayOfWeek() - QLocale().firstDayOfWeek() + 7) % 7;
    // A Wednesday (3) with weeks starting on Monday (1) gives offset 2, and with Sunday (7) it
    // gives (3 - 7 + 7) % 7 = 3.
    const QDate lastWeekStart = _today.addDays(-offset);
    int lastMonth = 0;
    for (int w = 0; w < weeks; ++w) {
        const QDate weekStart = lastWeekStart.addDays(-7 * (weeks - 1 - w));
        const int x = gap + w * (cell + gap);
        // A month name goes above a column whose week starts in the first seven days of a month
        // not yet labelled, but never above the last column.
        if (weekStart.month() != lastMonth && weekStart.day() <= 7 && w < weeks - 1) {
            p.setPen(palette().color(QPalette::Text));
            p.drawText(x, fontMetrics().ascent(), QLocale().toString(weekStart, QStringLiteral("MMM")));
            lastMonth = weekStart.month();
        }
        for (int d = 0; d < 7; ++d) {
            const QDate day = weekStart.addDays(d);
            // Days after today in the last column stay blank.
            if (day > _today)
                break;
            const QRect box(x, label + gap + d * (cell + gap), cell, cell);
            p.fillRect(box, shade(_added.value(day)));
            if (day == _today) {
                p.setPen(palette().color(QPalette::Text));
                p.drawRect(box.adjusted(0, 0, -1, -1));
            }
        }
    }
}
