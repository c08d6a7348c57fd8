#pragma once
// One save of a project running on a worker thread. The snapshot was taken on
// the models' thread (saveSnapshot, a moment); the worker turns it into files,
// compresses and writes them (to temporary files, flushed and renamed, as
// every save), then records what is on disk, since hashing the files written
// is part of a save's cost too. The window's thread goes on meanwhile; the
// document applies the outcome when finished() arrives, or at once after
// wait().
//
// The destructor waits for the worker: a save is never cut short by closing.

#include "core/project/diskState.h"
#include "core/storage/saveSnapshot.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QThread;

class backgroundSave : public QObject
{
    Q_OBJECT
public:
    struct outcome {
        bool ok = false;
        QString error;
        // What the disk holds after the save; recorded after a success, and
        // after a failure over the project itself (files a save cut short
        // replaced are the document's own).
        diskState disk;
        bool diskRecorded = false;
        // With the disk checked first: the files another program changed
        // (nothing was written then).
        QStringList outsideChanges;
    };

    // `before` is what the document last recorded of the project, so that
    // files left alone keep their hash; `overItself` says the target is the
    // project's own path; with `checkDisk` the save first compares the disk
    // with `before` and writes nothing when another program changed it.
    backgroundSave(const QString &target, saveSnapshot snapshot, const diskState &before, bool overItself,
                   bool checkDisk, QObject *parent = nullptr);
    ~backgroundSave() override;

    void start();
    // Blocks until the worker is done; at once when it is.
    void wait();
    bool isFinished() const;
    // Valid once finished.
    const outcome &result() const { return _outcome; }
    QString target() const { return _target; }
    // Milliseconds since start().
    qint64 elapsed() const { return _clock.isValid() ? _clock.elapsed() : 0; }

    // Lets tests slow the worker down (called on it, before it writes), to
    // check what happens while a save runs.
    static void setWorkerHook(std::function<void()> hook);

signals:
    // The worker is done (on this object's thread, once).
    void finished();

private:
    void run();

    QString _target;
    saveSnapshot _snapshot;
    diskState _before;
    bool _overItself = false;
    bool _checkDisk = false;
    outcome _outcome;
    QThread *_thread = nullptr;
    QElapsedTimer _clock;
};
