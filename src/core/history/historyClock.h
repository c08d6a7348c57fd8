#pragma once
// The clock the writing history reads. The program runs on the system's
// time; tests and benchmarks fix it and move it on by hand, so that a
// scripted session can span idle pauses and days without waiting.

#include <QDateTime>

class historyClock
{
public:
    // Local time, with its offset from UTC: a session belongs to the
    // calendar day the writer saw.
    QDateTime now() const;

    // From now on the clock shows `time` until moved or released.
    void setFixed(const QDateTime &time);
    void advance(qint64 seconds);
    // Back to the system's time.
    void release();
    bool isFixed() const { return _fixed.isValid(); }

private:
    QDateTime _fixed;
};

// The clock of the program (one per process).
historyClock *writingClock();
