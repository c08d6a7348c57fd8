#pragma once
// Automatic backups of the open project, without a window. It follows a
// projectDocument: when the project closes (or the program quits with it
// open) after it was saved since the last backup, and at the first save
// once `intervalMinutes` have passed since the last backup, a zip copy of
// the project as saved goes to its backup folder (backupStore), which is
// then thinned out (backupRotation). Preferences are read from the settings
// store at each decision, so the settings window only writes them.
//
// The copy is made on a worker thread from the files just saved, never from
// the models, so typing goes on while it runs: the window's thread only
// notes the word count and queues the job. A save counter, raised before
// every write of the document, tells the worker whether a save ran while it
// read the files; such a copy is dropped and made again, so a backup always
// holds one saved state. One backup runs at a time; later requests wait in
// a queue (one per project).

#include "core/project/backupPreferences.h"
#include "core/project/backupStore.h"
#include "core/project/projectDocument.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

class backupService : public QObject
{
    Q_OBJECT
public:
    explicit backupService(projectDocument *document, QObject *parent = nullptr);
    // Waits for the backup that runs and those waiting: a project closed
    // just before gets its backup.
    ~backupService() override;

    // The backup folder of the project at `projectPath`.
    static QString folderFor(const QString &projectPath, const backupPreferences &preferences);
    // The backups of the open project, newest first; none while none is open.
    QList<backupEntry> backups() const;

    // Backs the project up as saved, due or not.
    void backupNow();
    // True while a backup runs or waits.
    bool isBusy() const;
    // Returns once no backup runs or waits (quitting, tests).
    void waitForIdle();
    // Stops the running backup and drops those waiting; nothing of them is left.
    void cancel();

signals:
    void backupWritten(const QString &path);
    void backupFailed(const QString &reason);

private:
    struct job {
        backupStore::writeRequest request;
        int attempt = 0;
    };
    struct outcome {
        backupStore::writeStatus status = backupStore::writeStatus::failed;
        bool sourceChanged = false;
        QString path;
        QString error;
    };

    void opened(const QString &path);
    void written(const QString &path);
    void closing(const QString &path);
    void quitting();

    void follow(const QString &path);
    bool due() const;
    void enqueue(const QString &project, int words, int attempt = 0);
    void startNext();
    void finished(quint64 id);
    int wordsInModels() const;

    QPointer<projectDocument> _document;
    // Raised before every write of the document; read by the worker.
    std::shared_ptr<std::atomic<quint64>> _saves;
    std::shared_ptr<std::atomic<bool>> _cancel;

    QThread *_thread = nullptr;
    quint64 _jobs = 0;
    quint64 _runningId = 0;
    job _running;
    std::shared_ptr<outcome> _outcome;
    QList<job> _queue;

    // The project followed: where it is, its words as last saved, whether it
    // was saved since its last backup, and when that was.
    QString _project;
    int _wordsOnDisk = 0;
    bool _changed = false;
    // Whether the write under way holds changes (the project was modified).
    bool _writingChanges = false;
    QDateTime _lastBackup;
};
