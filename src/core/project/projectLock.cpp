/*
 * Wraps a QLockFile kept beside the project file. take() builds a fresh lock for each attempt and
 * keeps it only when tryLock succeeds, release() unlocks it and forgets its path, and heldBy()
 * probes with a throwaway lock that it frees at once. A stale time of zero means a lock is taken
 * over only when its owner is gone, never because of its age.
 */
#include "core/project/projectLock.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace {

QString canonical(const QString &projectPath)
{
    return QFileInfo(projectPath).absoluteFilePath();
}

} // namespace

QString projectLock::holder::describe() const
{
    return tr("%1 (process %2 on %3)").arg(program.isEmpty() ? tr("another program") : program).arg(pid).arg(host);
}

bool projectLock::holder::local() const
{
    return host.isEmpty() || host == QSysInfo::machineHostName();
}

projectLock::projectLock() = default;

projectLock::~projectLock()
{
    release();
}

QString projectLock::lockFilePath(const QString &projectPath)
{
    return canonical(projectPath) + QLatin1String(".lock");
}

projectLock::outcome projectLock::take(const QString &projectPath)
{
    const QString path = canonical(projectPath);
    // A second take() of the project already locked keeps the lock it holds instead of releasing
    // it and taking it again.
    if (isHeld() && path == _path)
        return outcome::taken;
    release();
    // Clears the previous holder, so holderInfo() never reports an earlier refusal.
    _holder = holder();
    auto lock = std::make_unique<QLockFile>(lockFilePath(path));
    // Only a gone owner makes a lock stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        _lock = std::move(lock);
        _path = path;
        return outcome::taken;
    }
    // LockFailedError means a living owner holds the file, whose details are read for the writer.
    // Any other error means no lock file can be made there.
    if (lock->error() == QLockFile::LockFailedError) {
        lock->getLockInfo(&_holder.pid, &_holder.host, &_holder.program);
        return outcome::heldElsewhere;
    }
    return outcome::impossible;
}

void projectLock::release()
{
    if (_lock)
        _lock->unlock();
    _lock.reset();
    _path.clear();
}

bool projectLock::isHeld() const
{
    return _lock && _lock->isLocked();
}

bool projectLock::heldBy(const QString &projectPath, holder *who)
{
    QLockFile probe(lockFilePath(projectPath));
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) {
        // Free (or stale, and now cleared): let go at once.
        probe.unlock();
        return false;
    }
    if (probe.error() != QLockFile::LockFailedError)
        return false;
    holder h;
    probe.getLockInfo(&h.pid, &h.host, &h.program);
    if (who)
        *who = h;
    return true;
}
