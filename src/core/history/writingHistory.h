#pragma once
// The writing history of a project: its writing sessions (from opening the
// project to closing it, split after an idle pause and at midnight) with
// the words typed, removed and pasted in each and the net change of each
// text, and the writer's goals. It travels with the book as a file of the
// project (historyFile); what that file held and was not understood is kept
// here unchanged, to be written back.
//
// Times are local with their offset from UTC, so a session stays on the
// calendar day the writer saw wherever the file is read.

#include "core/history/writingGoals.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>

struct writingSession {
    QDateTime start;
    QDateTime end;
    // Time with typing: the pauses between changes longer than
    // writingHistory::activeGap are left out.
    qint64 activeSeconds = 0;
    int added = 0;
    int removed = 0;
    // Words that came in by pasting or importing: not writing.
    int pasted = 0;
    // The net change of each text (by item ID), pasted words included.
    QHash<QString, int> texts;

    int net() const { return added - removed; }
    QDate day() const { return start.date(); }
    bool isEmpty() const { return added == 0 && removed == 0 && pasted == 0 && texts.isEmpty(); }
};

// One change as the history counts it. `added` may be negative: words typed
// in this session and taken away again are taken from what was added.
struct wordChange {
    int added = 0;
    int removed = 0;
    int pasted = 0;
    // The change of the text's word count.
    int net = 0;
};

class writingHistory : public QObject
{
    Q_OBJECT
public:
    // A pause longer than this ends a session (seconds).
    static constexpr qint64 defaultIdleLimit = 30 * 60;
    // Pauses between changes longer than this are no writing time.
    static constexpr qint64 activeGap = 5 * 60;

    explicit writingHistory(QObject *parent = nullptr);

    // Every session, oldest first; the one being written is the last.
    const QVector<writingSession> &sessions() const { return _sessions; }
    // The session being written, or null.
    const writingSession *current() const;
    // Changes whenever a new session begins.
    int sessionSerial() const { return _serial; }

    void setIdleLimit(qint64 seconds) { _idleLimit = seconds; }
    qint64 idleLimit() const { return _idleLimit; }
    // The project was opened at `time`: a session the writer begins within
    // the idle limit (the same day) starts then.
    void setOpenedAt(const QDateTime &time);
    // Counts `change` of the text `id` made at `time` in the session it
    // belongs to, beginning a new one after an idle pause or at midnight.
    void record(const QDateTime &time, const QString &id, const wordChange &change);
    // True when a change at `time` belongs to the session being written.
    bool continues(const QDateTime &time) const;
    // The project closes: the next change begins a new session.
    void endSession();

    const writingGoals &goals() const { return _goals; }
    void setGoals(const writingGoals &goals);

    // What the file held and was not understood, as it was.
    const QStringList &keptLines() const { return _kept; }
    // Replaces everything by what a file held (`fromFile`: there was one,
    // so it is written back even when it holds nothing).
    void setContents(const QVector<writingSession> &sessions, const writingGoals &goals, const QStringList &kept,
                     bool fromFile);
    // Nothing to write: no session, goal or kept line, and no file was read.
    bool isEmpty() const;

signals:
    // A change was counted, a session began or ended, or the goals changed.
    void changed();

private:
    writingSession &sessionFor(const QDateTime &time);
    void beginSession(const QDateTime &time);

    QVector<writingSession> _sessions;
    bool _open = false;
    int _serial = 0;
    QDateTime _openedAt;
    qint64 _idleLimit = defaultIdleLimit;
    writingGoals _goals;
    QStringList _kept;
    bool _fromFile = false;
};
