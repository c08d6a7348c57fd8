#pragma once
// The writer's goals for a project: the book's length with an optional
// deadline, a daily goal and a session goal (0: none), and the arithmetic
// the status bar and the statistics window share.

#include <QDate>

struct writingGoals {
    int project = 0;
    QDate deadline;
    int daily = 0;
    int session = 0;

    bool operator==(const writingGoals &o) const
    {
        return project == o.project && deadline == o.deadline && daily == o.daily && session == o.session;
    }
    bool operator!=(const writingGoals &o) const { return !(*this == o); }
    bool isEmpty() const { return project <= 0 && !deadline.isValid() && daily <= 0 && session <= 0; }

    // Days from `today` to the deadline, both counted; 0 without a deadline
    // or once it has passed.
    int daysLeft(const QDate &today) const;
    // The words a day still needed to reach `goal` by the deadline. It is
    // counted from what was left when today began (the book's `total` less
    // what was `writtenToday`), so it holds still during the day and follows
    // what is left from one day to the next. 0 without a goal or a deadline,
    // or once the goal is reached; after the deadline, all that is left.
    int wordsPerDay(int goal, int total, int writtenToday, const QDate &today) const;
    // `done` of `goal` as a fraction in [0, 1]; 0 without a goal.
    static double progress(int done, int goal);
};
