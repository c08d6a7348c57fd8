/*
 * Decides, for a list of backup times, which ones survive. It ranks the times newest first and
 * marks the first keepLast of them, then walks the same ranking again and marks the newest backup
 * of each recent local calendar day.
 */
#include "core/project/backupRotation.h"

#include <QHash>

#include <algorithm>
#include <numeric>
#include <vector>

namespace backupRotation {

QList<bool> kept(const QList<QDateTime> &times, const QDateTime &now, const backupRotationPolicy &policy)
{
    QList<bool> keep;
    keep.reserve(times.size());
    for (int i = 0; i < times.size(); ++i)
        keep << false;

    // Newest first; equal times keep their order, so the choice is stable.
    std::vector<int> order(size_t(times.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return times.at(a) > times.at(b); });

    // With keepLast 10 and 25 backups, ranks 0–9 are marked; with fewer backups, all of them are.
    for (size_t rank = 0; rank < order.size() && int(rank) < policy.keepLast; ++rank)
        keep[order.at(rank)] = true;

    const QDate today = now.toLocalTime().date();
    QHash<qint64, bool> dayTaken;
    for (int index : order) {
        // A time after today is counted as today, so a clock set back cannot make its age
        // negative.
        const QDate day = std::min(times.at(index).toLocalTime().date(), today);
        const qint64 age = day.daysTo(today);
        // With dailyDays 7, ages 0–6 qualify. Because the walk runs newest first, the first backup
        // seen for a day is that day's newest.
        if (age >= policy.dailyDays || dayTaken.value(day.toJulianDay()))
            continue;
        dayTaken.insert(day.toJulianDay(), true);
        keep[index] = true;
    }
    return keep;
}

} // namespace backupRotation
