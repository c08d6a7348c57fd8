#pragma once
// The figures of the writing history by calendar day: what the status bar,
// the statistics window and `narrix-cli history` show, and the CSV export.

#include "core/history/writingHistory.h"

#include <QDate>
#include <QHash>
#include <QVector>

struct dayFigures {
    // The day, or the first day of the month for monthly figures.
    QDate date;
    int added = 0;
    int removed = 0;
    int pasted = 0;
    qint64 activeSeconds = 0;
    int sessions = 0;

    int net() const { return added - removed; }
    // A writing day: words were typed (pasting alone is no writing).
    bool wrote() const { return added > 0; }
};

struct streakFigures {
    // Writing days in a row up to today, or up to yesterday while today has
    // none yet (the day is not over).
    int current = 0;
    int longest = 0;
};

class dailyFigures
{
public:
    // The days that have sessions, oldest first, between `from` and `to`
    // (both included; an invalid date leaves that end open).
    static QVector<dayFigures> days(const QVector<writingSession> &sessions, const QDate &from = QDate(),
                                    const QDate &to = QDate());
    // The same figures summed by month (dated on the month's first day).
    static QVector<dayFigures> months(const QVector<dayFigures> &days);
    // Everything summed (dated on the first day).
    static dayFigures total(const QVector<dayFigures> &days);
    // The figures of `date`, zero when it has none.
    static dayFigures of(const QVector<dayFigures> &days, const QDate &date);
    static streakFigures streaks(const QVector<dayFigures> &days, const QDate &today);
    // The net change of each text (by item ID) between `from` and `to`.
    static QHash<QString, int> texts(const QVector<writingSession> &sessions, const QDate &from = QDate(),
                                     const QDate &to = QDate());
    // "date,added,removed,net,pasted,active_seconds,sessions" and a line a day.
    static QString csv(const QVector<dayFigures> &days);
};
