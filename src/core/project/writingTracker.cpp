/*
 * Keeps a copy of each outline item's text and, on every model signal, compares it with the item's
 * current text to turn the difference into a wordChange for the writing history. bind() runs at
 * construction and on each modelsReplaced, dropping the old connections, cached texts and session
 * counts. Per item, sessionCounts remember what this session typed, pasted and removed, so that
 * takeAway() and bringIn() can cancel new words against earlier ones. changeTime() clears those
 * counts when the history's session moves on, and record() stores the change and notes its session
 * and time for the paste check.
 */
#include "core/project/writingTracker.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/history/wordDiff.h"
#include "core/models/changeRecorder.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/project/projectDocument.h"

#include <algorithm>

namespace {

// Five words a second, over at most a minute: more than anyone types.
constexpr int typedWordsPerSecond = 5;
// Caps the allowance's growth at 5 × 60 = 300 words, however long the pause.
constexpr qint64 typingWindow = 60;

QString textOf(const abstractItem *item)
{
    return static_cast<const outlineItem *>(item)->text();
}

bool sameText(const QString &a, const QString &b)
{
    // A write-back of the same text shares its data: no need to compare.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

writingTracker::writingTracker(projectDocument *document, historyClock *clock)
    : QObject(document), _document(document), _clock(clock)
{
    connect(document, &projectDocument::modelsReplaced, this, &writingTracker::bind);
    connect(document, &projectDocument::opened, this, &writingTracker::projectOpened);
    connect(document, &projectDocument::closing, this, &writingTracker::projectClosing);
    bind();
}

void writingTracker::bind()
{
    for (const QMetaObject::Connection &c : qAsConst(_connections))
        disconnect(c);
    _connections.clear();
    _texts.clear();
    _session.clear();
    _sessionSerial = -1;
    _lastChange = QDateTime();
    _outline = _document->models().mdlOutline;
    _history = _document->models().history;
    // With no outline or no history nothing is followed; the tracker stays idle until the next
    // models are bound.
    if (!_outline || !_history)
        return;
    cacheTexts(_outline->rootItem);
    _connections << connect(_outline, &QAbstractItemModel::dataChanged, this, &writingTracker::dataChanged)
                 << connect(_outline, &QAbstractItemModel::rowsInserted, this, &writingTracker::rowsInserted)
                 << connect(_outline, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                            &writingTracker::rowsAboutToBeRemoved)
                 << connect(_outline, &QAbstractItemModel::modelReset, this, [this] {
                        // A reset may replace every item, so the cache is rebuilt from the tree
                        // without counting anything.
                        _texts.clear();
                        cacheTexts(_outline->rootItem);
                    });
}

void writingTracker::projectOpened()
{
    if (_history)
        _history->setOpenedAt(_clock->now());
}

void writingTracker::projectClosing()
{
    if (_history)
        _history->endSession();
}

void writingTracker::cacheTexts(const abstractItem *item)
{
    if (!item)
        return;
    const QString text = textOf(item);
    if (!text.isEmpty())
        _texts.insert(item, text);
    for (const abstractItem *child : item->children())
        cacheTexts(child);
}

bool writingTracker::replaying() const
{
    const changeRecorder *recorder = _outline ? _outline->recorder() : nullptr;
    return recorder && recorder->isReplaying();
}

// Without a recorder every change counts; with one, changes count only while it records or
// replays, so a paused recorder counts nothing.
bool writingTracker::counting() const
{
    const changeRecorder *recorder = _outline ? _outline->recorder() : nullptr;
    return !recorder || recorder->isRecording() || recorder->isReplaying();
}

void writingTracker::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // Ranges that do not include the text column are ignored.
    if (topLeft.column() > Outline::text || bottomRight.column() < Outline::text)
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const abstractItem *item = _outline->itemFromIndex(topLeft.siblingAtRow(row));
        if (!item || item == _outline->rootItem)
            continue;
        const QString now = textOf(item);
        auto it = _texts.find(item);
        // An uncached item with empty text is skipped; with text, it is compared against an empty
        // string, so all its words count as added.
        if (it == _texts.end()) {
            if (now.isEmpty())
                continue;
            it = _texts.insert(item, QString());
        }
        if (!sameText(*it, now))
            textChanged(item, *it, now);
    }
}

void writingTracker::textChanged(const abstractItem *item, QString &known, const QString &now)
{
    const wordDiff::result diff = wordDiff::compare(known, now);
    // The part that differs holds whole words, so the count changes by the
    // difference of its words: no count of the whole text.
    const int net = diff.added - diff.removed;
    // The cache is updated even when nothing is counted, so the next change is measured from this
    // text.
    known = now;
    if (!counting())
        return;
    const QDateTime time = changeTime();
    const QString id = item->ID();
    wordChange change;
    change.net = net;
    takeAway(id, diff.removed, false, &change);
    // Example: 40 words added 4 s after the last change give 40 > 30 + 5 × 4 = 50, false, so
    // typed; 60 words would be pasted. With no earlier change, since is 0 and the limit is 30.
    const qint64 since = _lastChange.isValid() ? qBound<qint64>(0, _lastChange.secsTo(time), typingWindow) : 0;
    const bool pasted = diff.added > typingAllowance + typedWordsPerSecond * since;
    // During a replay (undo or redo), added words first cancel words this session removed from the
    // same text.
    bringIn(id, diff.added, replaying(), pasted, &change);
    record(time, id, change);
}

void writingTracker::rowsInserted(const QModelIndex &parent, int first, int last)
{
    const abstractItem *above = parent.isValid() ? _outline->itemFromIndex(parent) : _outline->rootItem;
    if (!above)
        return;
    for (int row = first; row <= last && row < above->childCount(); ++row)
        itemsInserted(above->child(row), replaying());
}

void writingTracker::itemsInserted(const abstractItem *item, bool restoring)
{
    const QString text = textOf(item);
    if (!text.isEmpty()) {
        const int words = wordCount(text);
        _texts.insert(item, text);
        if (counting() && words > 0) {
            const QDateTime time = changeTime();
            wordChange change;
            change.net = words;
            bringIn(item->ID(), words, restoring, true, &change);
            record(time, item->ID(), change);
        }
    }
    for (const abstractItem *child : item->children())
        itemsInserted(child, restoring);
}

void writingTracker::rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    const abstractItem *above = parent.isValid() ? _outline->itemFromIndex(parent) : _outline->rootItem;
    if (!above)
        return;
    for (int row = first; row <= last && row < above->childCount(); ++row)
        itemsRemoved(above->child(row), counting());
}

void writingTracker::itemsRemoved(const abstractItem *item, bool count)
{
    const auto it = _texts.constFind(item);
    if (it != _texts.constEnd()) {
        // The item's own count, kept by the model, while it is still there.
        const int words = static_cast<const outlineItem *>(item)->wordCount();
        if (count && words > 0) {
            const QDateTime time = changeTime();
            wordChange change;
            change.net = -words;
            takeAway(item->ID(), words, true, &change);
            record(time, item->ID(), change);
        }
        _texts.erase(it);
    }
    for (const abstractItem *child : item->children())
        itemsRemoved(child, count);
}

QDateTime writingTracker::changeTime()
{
    const QDateTime time = _clock->now();
    // The session counts restart when the time falls outside the history's current session, or
    // when another session began since the last record.
    if (!_history->continues(time) || _history->sessionSerial() != _sessionSerial)
        _session.clear();
    return time;
}

void writingTracker::takeAway(const QString &id, int words, bool pastedFirst, wordChange *change)
{
    sessionCounts &s = _session[id];
    // Example: 10 words leave a text where this session typed 4 and pasted 3 (pastedFirst false).
    // typed goes from 4 to 0 (added −4), pasted from 3 to 0 (pasted −3), and the remaining 3 count
    // as removed.
    const auto take = [&words](int &from, int &counted) {
        const int taken = std::min(words, from);
        from -= taken;
        counted -= taken;
        words -= taken;
    };
    if (pastedFirst)
        take(s.pasted, change->pasted);
    take(s.typed, change->added);
    take(s.pasted, change->pasted);
    s.removed += words;
    change->removed += words;
}

void writingTracker::bringIn(const QString &id, int words, bool restoring, bool pasted, wordChange *change)
{
    sessionCounts &s = _session[id];
    // Example: an undo restores 7 words after 5 were removed this session. The 5 come off removed,
    // and only 2 count as typed or pasted.
    if (restoring) {
        const int back = std::min(words, s.removed);
        s.removed -= back;
        change->removed -= back;
        words -= back;
    }
    if (pasted) {
        s.pasted += words;
        change->pasted += words;
    } else {
        s.typed += words;
        change->added += words;
    }
}

void writingTracker::record(const QDateTime &time, const QString &id, const wordChange &change)
{
    // A change that is zero in every field is not recorded and leaves _lastChange as it was.
    if (change.added == 0 && change.removed == 0 && change.pasted == 0 && change.net == 0)
        return;
    _history->record(time, id, change);
    _sessionSerial = _history->sessionSerial();
    _lastChange = time;
}
