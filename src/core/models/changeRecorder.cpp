/*
 * Changes go into one pending changeSet, which is handed to the sink when the outermost group ends
 * or, outside groups, from one queued call after control returns to the event loop. Replaying and
 * pausing are counters, so they nest. pause and changeGroup are scope guards that raise and lower
 * them.
 */
#include "core/models/changeRecorder.h"

#include <QMetaObject>

changeRecorder::changeRecorder(QObject *parent)
    : QObject(parent)
{
}

changeRecorder::~changeRecorder() = default;

void changeRecorder::record(std::unique_ptr<modelChange> change)
{
    // Null changes, and changes made while replaying or paused, are dropped.
    if (!change || !isRecording())
        return;
    if (!_pending)
        _pending = std::make_unique<changeSet>();
    _pending->add(std::move(change));
    if (_groupDepth == 0)
        schedule();
}

void changeRecorder::schedule()
{
    // However many changes arrive in one turn of the event loop, only one queued flush is pending.
    if (_scheduled)
        return;
    _scheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        _scheduled = false;
        flush();
    }, Qt::QueuedConnection);
}

void changeRecorder::beginGroup(const QString &name)
{
    if (_groupDepth == 0) {
        // What came before the group belongs to another action.
        flush();
        _pending = std::make_unique<changeSet>(name);
    }
    ++_groupDepth;
}

void changeRecorder::endGroup()
{
    if (_groupDepth == 0)
        return;
    // Only the outermost endGroup hands the set over.
    if (--_groupDepth == 0)
        flush();
}

void changeRecorder::flush()
{
    // A queued flush that lands inside a group does nothing; the group's end flushes instead.
    if (_groupDepth > 0 || !_pending)
        return;
    std::unique_ptr<changeSet> set = std::move(_pending);
    // An empty set, or any set when there is no sink, is destroyed here.
    if (!set->isEmpty() && _sink)
        _sink(std::move(set));
}

void changeRecorder::discard()
{
    _pending.reset();
    _groupDepth = 0;
}

void changeRecorder::undo(changeSet &set)
{
    // isRecording stays false while this is above zero, so the models' own changes during the
    // replay are not recorded again.
    ++_replaying;
    set.undo();
    --_replaying;
}

void changeRecorder::redo(changeSet &set)
{
    ++_replaying;
    set.redo();
    --_replaying;
}

changeRecorder::pause::pause(changeRecorder *recorder)
    : _recorder(recorder)
{
    if (_recorder)
        ++_recorder->_paused;
}

changeRecorder::pause::~pause()
{
    if (_recorder)
        --_recorder->_paused;
}

changeGroup::changeGroup(changeRecorder *recorder, const QString &name)
    : _recorder(recorder)
{
    if (_recorder)
        _recorder->beginGroup(name);
}

changeGroup::~changeGroup()
{
    if (_recorder)
        _recorder->endGroup();
}
