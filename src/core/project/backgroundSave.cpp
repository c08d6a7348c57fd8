#include "core/project/backgroundSave.h"

#include "core/storage/projectStorage.h"

#include <QThread>

#include <utility>

namespace {

std::function<void()> &workerHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

backgroundSave::backgroundSave(const QString &target, saveSnapshot snapshot, const diskState &before, bool overItself,
                               bool checkDisk, QObject *parent)
    : QObject(parent)
    , _target(target)
    , _snapshot(std::move(snapshot))
    , _before(before)
    , _overItself(overItself)
    , _checkDisk(checkDisk)
{
}

backgroundSave::~backgroundSave()
{
    wait();
    delete _thread;
}

void backgroundSave::setWorkerHook(std::function<void()> hook)
{
    workerHook() = std::move(hook);
}

void backgroundSave::start()
{
    if (_thread)
        return;
    _clock.start();
    _thread = QThread::create([this] { run(); });
    // Emitted on the worker thread, received on this object's.
    connect(_thread, &QThread::finished, this, &backgroundSave::finished);
    _thread->start();
}

void backgroundSave::run()
{
    if (const std::function<void()> hook = workerHook())
        hook();
    if (_checkDisk && _before.isValid()) {
        const diskState now = diskState::capture(_target, _before);
        _outcome.outsideChanges = _before.differences(now);
        if (!_outcome.outsideChanges.isEmpty()) {
            _snapshot = saveSnapshot();
            return;
        }
        // Hashed once: the state after writing reuses it for the files left alone.
        _before = now;
    }
    QString error;
    _outcome.ok = ::saveProject(_target, _snapshot, &error);
    _outcome.error = error;
    // The snapshot's shared values are let go here rather than on the
    // window's thread, which frees what the models changed meanwhile.
    _snapshot = saveSnapshot();
    if (_outcome.ok || _overItself) {
        _outcome.disk = diskState::capture(_target, _overItself ? _before : diskState());
        _outcome.diskRecorded = true;
    }
}

void backgroundSave::wait()
{
    if (_thread)
        _thread->wait();
}

bool backgroundSave::isFinished() const
{
    return _thread && _thread->isFinished();
}
