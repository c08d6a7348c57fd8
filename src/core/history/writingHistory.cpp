/*
 * Keeps the sessions and routes each change to one. record asks sessionFor, which keeps the last
 * session while continues holds and otherwise calls beginSession, which first closes the previous
 * session through endSession. setOpenedAt leaves an opening time that the next new session may
 * take as its start. setContents replaces everything and leaves no session open.
 */
#include "core/history/writingHistory.h"

writingHistory::writingHistory(QObject *parent) : QObject(parent) {}

const writingSession *writingHistory::current() const
{
    return _open && !_sessions.isEmpty() ? &_sessions.last() : nullptr;
}

void writingHistory::setOpenedAt(const QDateTime &time)
{
    endSession();
    _openedAt = time;
}

void writingHistory::record(const QDateTime &time, const QString &id, const wordChange &change)
{
    writingSession &s = sessionFor(time);
    // The gap from the session's last change. A new session's end equals its start, so after
    // opening at 9:00 a first change at 9:03 counts 180 active seconds, while one at 9:10 (600 s,
    // above activeGap) counts none.
    const qint64 gap = s.end.secsTo(time);
    if (gap > 0 && gap <= activeGap)
        s.activeSeconds += gap;
    // A change timed earlier does not move the end back.
    if (time > s.end)
        s.end = time;
    s.added += change.added;
    s.removed += change.removed;
    s.pasted += change.pasted;
    if (!id.isEmpty() && change.net != 0) {
        // operator[] inserts 0 for a new ID; a net that sums back to zero removes the entry, so
        // the session can become empty again.
        int &net = s.texts[id];
        net += change.net;
        if (net == 0)
            s.texts.remove(id);
    }
    emit changed();
}

bool writingHistory::continues(const QDateTime &time) const
{
    const writingSession *s = current();
    // A change on another calendar day than the session's start never continues it.
    return s && s->end.secsTo(time) <= _idleLimit && time.date() == s->start.date();
}

writingSession &writingHistory::sessionFor(const QDateTime &time)
{
    if (!continues(time))
        beginSession(time);
    return _sessions.last();
}

void writingHistory::beginSession(const QDateTime &time)
{
    endSession();
    writingSession s;
    // Opening the project begins the session when the writing follows soon.
    const bool fromOpening = _openedAt.isValid() && _openedAt <= time && _openedAt.secsTo(time) <= _idleLimit
                             && _openedAt.date() == time.date();
    s.start = fromOpening ? _openedAt : time;
    s.end = s.start;
    // The opening time starts at most one session.
    _openedAt = QDateTime();
    _sessions.append(s);
    _open = true;
    ++_serial;
}

void writingHistory::endSession()
{
    if (!_open)
        return;
    _open = false;
    // A session in which nothing was counted in the end (typing undone) is no session.
    if (!_sessions.isEmpty() && _sessions.last().isEmpty())
        _sessions.removeLast();
    emit changed();
}

void writingHistory::setGoals(const writingGoals &goals)
{
    if (goals == _goals)
        return;
    _goals = goals;
    emit changed();
}

void writingHistory::setContents(const QVector<writingSession> &sessions, const writingGoals &goals,
                                 const QStringList &kept, bool fromFile)
{
    _sessions = sessions;
    _goals = goals;
    _kept = kept;
    _fromFile = fromFile;
    // After loading, no session is open: the next change begins a new one.
    _open = false;
    _openedAt = QDateTime();
    ++_serial;
    emit changed();
}

bool writingHistory::isEmpty() const
{
    return !_fromFile && _sessions.isEmpty() && _goals.isEmpty() && _kept.isEmpty();
}
