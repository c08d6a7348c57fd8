#pragma once
// Counts the writer's work into the open project's writing history: it
// follows the texts of the outline of a projectDocument and turns every
// change of a text (an editor's write-back, an undo, a restored revision)
// and every text item added or removed into words added, removed or pasted,
// at the time its clock gives.
//
// It counts what stays, change by change: words typed in this session and
// taken away again (deleted, or undone) are taken from what was added, not
// counted as removed; an undo that brings removed words back takes them
// from what was removed. Words that come in faster than anyone types (a
// paste in an editor, an item pasted, duplicated or imported) are pasted,
// not written. Changes made while the project is set up (the undo history's
// recorder paused) are no work of the writer's and count for nothing.

#include "core/history/historyClock.h"
#include "core/history/writingHistory.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class abstractItem;
class outlineModel;
class projectDocument;

class writingTracker : public QObject
{
    Q_OBJECT
public:
    // More words than this in one change, plus what typing at five words a
    // second could add since the last change (at most a minute's worth),
    // came in by pasting.
    static constexpr int typingAllowance = 30;

    explicit writingTracker(projectDocument *document, historyClock *clock = writingClock());

    writingHistory *history() const { return _history; }

private:
    // What this session did to one text so far: what an undo or a deletion
    // takes back.
    struct sessionCounts {
        int typed = 0;
        int pasted = 0;
        int removed = 0;
    };

    void bind();
    void projectOpened();
    void projectClosing();
    void cacheTexts(const abstractItem *item);
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void rowsInserted(const QModelIndex &parent, int first, int last);
    void rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void textChanged(const abstractItem *item, QString &known, const QString &now);
    void itemsInserted(const abstractItem *item, bool restoring);
    void itemsRemoved(const abstractItem *item, bool counting);

    // A change made now, counted unless the project is being set up.
    bool counting() const;
    bool replaying() const;
    // Prepares the counts of the session a change made now belongs to.
    QDateTime changeTime();
    // Words that left the text `id`: first from what this session typed in
    // it (a text edit) or pasted into it (an item removed: a move by drag and
    // drop is a copy pasted, then the original removed), then as removed.
    void takeAway(const QString &id, int words, bool pastedFirst, wordChange *change);
    void bringIn(const QString &id, int words, bool restoring, bool pasted, wordChange *change);
    void record(const QDateTime &time, const QString &id, const wordChange &change);

    projectDocument *_document;
    historyClock *_clock;
    QPointer<outlineModel> _outline;
    QPointer<writingHistory> _history;
    QList<QMetaObject::Connection> _connections;
    // The text of each item as last seen (shared with the item's own).
    QHash<const abstractItem *, QString> _texts;
    QHash<QString, sessionCounts> _session;
    int _sessionSerial = -1;
    QDateTime _lastChange;
};
