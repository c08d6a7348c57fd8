/*
 * Turns writing sessions into figures per calendar day and derives everything else from those
 * days. days() groups sessions in a map keyed by date, so its list comes out oldest first.
 * months(), total(), of(), streaks() and csv() take that list, and streaks() relies on its order.
 * texts() works from the sessions directly.
 */
#include "core/history/dailyFigures.h"

#include <QMap>
#include <QStringList>

namespace {

// Both bounds are inclusive, and an invalid bound leaves that side open.
bool inRange(const QDate &day, const QDate &from, const QDate &to)
{
    return (!from.isValid() || day >= from) && (!to.isValid() || day <= to);
}

void add(dayFigures *sum, const dayFigures &d)
{
    sum->added += d.added;
    sum->removed += d.removed;
    sum->pasted += d.pasted;
    sum->activeSeconds += d.activeSeconds;
    sum->sessions += d.sessions;
}

} // namespace

QVector<dayFigures> dailyFigures::days(const QVector<writingSession> &sessions, const QDate &from, const QDate &to)
{
    QMap<QDate, dayFigures> byDay;
    for (const writingSession &s : sessions) {
        const QDate day = s.day();
        // Empty sessions are skipped, so a day appears only when it has at least one non-empty
        // session.
        if (s.isEmpty() || !inRange(day, from, to))
            continue;
        // operator[] creates the day's zeroed figures on first use.
        dayFigures &d = byDay[day];
        d.date = day;
        d.added += s.added;
        d.removed += s.removed;
        d.pasted += s.pasted;
        d.activeSeconds += s.activeSeconds;
        ++d.sessions;
    }
    // QMap iterates by key, which gives the days oldest first.
    return byDay.values().toVector();
}

QVector<dayFigures> dailyFigures::months(const QVector<dayFigures> &days)
{
    QMap<QDate, dayFigures> byMonth;
    for (const dayFigures &d : days) {
        // Every day of a month is summed under that month's first day.
        const QDate first(d.date.year(), d.date.month(), 1);
        dayFigures &m = byMonth[first];
        m.date = first;
        add(&m, d);
    }
    return byMonth.values().toVector();
}

dayFigures dailyFigures::total(const QVector<dayFigures> &days)
{
    dayFigures sum;
    // Dated on the first entry, which is the oldest when the list comes from days(). An empty list
    // gives an invalid date and zeros.
    if (!days.isEmpty())
        sum.date = days.first().date;
    for (const dayFigures &d : days)
        add(&sum, d);
    return sum;
}

dayFigures dailyFigures::of(const QVector<dayFigures> &days, const QDate &date)
{
    // Searches from the end, where the recent days sit.
    for (auto it = days.crbegin(); it != days.crend(); ++it)
        if (it->date == date)
            return *it;
    dayFigures none;
    none.date = date;
    return none;
}

streakFigures dailyFigures::streaks(const QVector<dayFigures> &days, const QDate &today)
{
    streakFigures result;
    int run = 0;
    QDate last;
    // Days with no typed words are skipped, and only a calendar gap between writing days breaks a
    // run. E.g. writing on days 1, 2, 3 and 5 gives runs 1, 2, 3, then 1, so the longest run is 3.
    for (const dayFigures &d : days) {
        if (!d.wrote())
            continue;
        run = last.isValid() && last.daysTo(d.date) == 1 ? run + 1 : 1;
        last = d.date;
        result.longest = qMax(result.longest, run);
    }
    // The last run counts as current when it reaches today or yesterday.
    if (last.isValid() && last <= today && last.daysTo(today) <= 1)
        result.current = run;
    return result;
}

QHash<QString, int> dailyFigures::texts(const QVector<writingSession> &sessions, const QDate &from, const QDate &to)
{
    QHash<QString, int> result;
    for (const writingSession &s : sessions) {
        if (!inRange(s.day(), from, to))
            continue;
        // Summed per text ID over the sessions in range; unlike days(), empty sessions are not
        // skipped.
        for (auto it = s.texts.constBegin(); it != s.texts.constEnd(); ++it)
            result[it.key()] += it.value();
    }
    return result;
}

QString dailyFigures::csv(const QVector<dayFigures> &days)
{
    QStringList lines{QStringLiteral("date,added,removed,net,pasted,active_seconds,sessions")};
    for (const dayFigures &d : days)
        lines.append(QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                         .arg(d.date.toString(Qt::ISODate))
                         .arg(d.added)
                         .arg(d.removed)
                         .arg(d.net())
                         .arg(d.pasted)
                         .arg(d.activeSeconds)
                         .arg(d.sessions));
    // Every row, the last included, ends with a newline; an empty list gives the header line
    // alone.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
