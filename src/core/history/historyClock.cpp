/*
 * Gives the history its time: the system's local time unless a fixed time was set, which advance
 * moves forward and release clears. writingClock hands out one shared instance.
 */
#include "core/history/historyClock.h"

namespace {

QDateTime withOffset(const QDateTime &time)
{
    return time.toOffsetFromUtc(time.offsetFromUtc());
}

} // namespace

QDateTime historyClock::now() const
{
    return _fixed.isValid() ? _fixed : withOffset(QDateTime::currentDateTime());
}

void historyClock::setFixed(const QDateTime &time)
{
    _fixed = withOffset(time);
}

void historyClock::advance(qint64 seconds)
{
    // Advancing a clock that is not fixed first fixes it at the current time.
    if (!_fixed.isValid())
        _fixed = now();
    _fixed = _fixed.addSecs(seconds);
}

void historyClock::release()
{
    _fixed = QDateTime();
}

historyClock *writingClock()
{
    static historyClock clock;
    return &clock;
}
