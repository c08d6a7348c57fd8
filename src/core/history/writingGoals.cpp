/*
 * Date and word arithmetic for the goals; wordsPerDay builds on daysLeft.
 */
#include "core/history/writingGoals.h"

#include <algorithm>

int writingGoals::daysLeft(const QDate &today) const
{
    if (!deadline.isValid() || !today.isValid() || deadline < today)
        return 0;
    // Both ends are counted: a deadline of tomorrow gives 2.
    return int(today.daysTo(deadline)) + 1;
}

int writingGoals::wordsPerDay(int goal, int total, int writtenToday, const QDate &today) const
{
    if (goal <= 0 || !deadline.isValid())
        return 0;
    const int leftThisMorning = goal - (total - writtenToday);
    if (leftThisMorning <= 0)
        return 0;
    const int days = daysLeft(today);
    if (days <= 0)
        return leftThisMorning;
    // Rounded up: 1000 words over 3 days gives 334 a day.
    return (leftThisMorning + days - 1) / days;
}

double writingGoals::progress(int done, int goal)
{
    if (goal <= 0)
        return 0.0;
    return std::clamp(double(done) / goal, 0.0, 1.0);
}
