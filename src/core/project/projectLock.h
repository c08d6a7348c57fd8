#pragma once
// The lock of an open project: a lock file beside the project file
// ("Novel.tvr.lock" for "Novel.tvr"), holding the process id, the program and
// the host of its owner. A lock whose owner is gone (its process ended on
// this host) is stale and taken over; a lock never goes stale by age, since a
// writer may keep a book open for days.

#include <QCoreApplication>
#include <QString>

#include <memory>

class QLockFile;

class projectLock
{
    Q_DECLARE_TR_FUNCTIONS(projectLock)
public:
    // Who holds a lock.
    struct holder {
        qint64 pid = 0;
        QString host;
        QString program;
        // "narrix-cli (process 123 on host)": for the writer's messages.
        QString describe() const;
        // True when the holder runs on this machine.
        bool local() const;
    };
    enum class outcome {
        taken,       // the lock is ours
        heldElsewhere, // another living process holds it (see holderInfo())
        impossible   // no lock file can be made (a folder not writable, read-only media)
    };

    projectLock();
    ~projectLock();
    projectLock(const projectLock &) = delete;
    projectLock &operator=(const projectLock &) = delete;

    // Takes the lock of the project at `projectPath`, letting go of any other
    // lock held so far. Taking again the lock already held is a no-op.
    outcome take(const QString &projectPath);
    // Lets go of the lock (its file is removed); nothing when none is held.
    void release();
    bool isHeld() const;
    // The project whose lock is held; empty when none.
    QString heldPath() const { return _path; }
    // After take() returned heldElsewhere: who holds it.
    holder holderInfo() const { return _holder; }

    // The lock file of a project.
    static QString lockFilePath(const QString &projectPath);
    // Who holds the lock of a project, without taking it; false when it is
    // free or stale.
    static bool heldBy(const QString &projectPath, holder *who);

private:
    std::unique_ptr<QLockFile> _lock;
    QString _path;
    holder _holder;
};
