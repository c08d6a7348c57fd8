#pragma once
// One open project without a window: its seven models, its path, whether it
// holds changes that are not on disk, whether it was read with problems (and
// whether the writer agreed to save over it all the same), why the last save
// failed, and its life: open, adopt (a new project made in memory), save,
// save as, close. The window's projectSession and narrix-cli's cliProject
// both hold one; the questions, messages and timers stay with them.
//
// The models are replaced as a whole on every open and close: the document
// registers the new set as the current one (currentModels()), emits
// modelsReplaced so that every view rebinds, and only then frees the old set
// (deleteLater). Reading happens into a set of its own, so that a file that
// is no project leaves the models as they were.
//
// Every open goes through one private place (read) and every save through
// another (write): what later comes to the lifecycle (a lock file, a check for
// outside changes, backups) belongs there.

#include "core/models/projectModels.h"
#include "core/project/diskState.h"
#include "core/project/projectLock.h"
#include "core/storage/loadResult.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class backgroundSave;

class projectDocument : public QObject
{
    Q_OBJECT
public:
    struct openOptions {
        // Collect the warnings and errors of the logging categories
        // "narrix.*" raised while reading in openResult::diagnostics, instead
        // of letting them reach the message handler (narrix-cli reports them
        // as notes of the project).
        bool captureDiagnostics = false;
        // With setUsesLock(true), what to do when another program holds the
        // project's lock: not open it (openResult::locked), open it read-only,
        // or open it all the same ("open anyway": writable, without the lock).
        enum class whenLocked { refuse, readOnly, ignore };
        whenLocked locked = whenLocked::refuse;
    };

    struct openResult {
        // What the storage reported: load.ok is false when nothing was opened
        // (load.messages tells why); otherwise the missing files, the files
        // that could not be read and the warnings.
        loadResult load;
        // The captured log messages, with openOptions::captureDiagnostics.
        QStringList diagnostics;
        // Not opened because another program holds the lock (who: lockHolder).
        bool locked = false;
        projectLock::holder lockHolder;

        bool ok() const { return load.ok; }
        // Expected files missing, files that could not be read, or entries
        // set aside with a warning (a save would not write them back): saving
        // over such a project needs the writer's consent.
        bool readWithProblems() const
        {
            return load.ok && (!load.missing.isEmpty() || !load.messages.isEmpty() || !load.warnings.isEmpty());
        }
    };

    // Starts with empty models, registered as the current set, and no path.
    explicit projectDocument(QObject *parent = nullptr);
    ~projectDocument() override;

    const projectModels &models() const { return _models; }
    // Path of the open project; empty while none is open.
    QString path() const { return _path; }
    bool isOpen() const { return !_path.isEmpty(); }
    // True while the models hold changes that were not saved.
    bool isModified() const { return _modified; }
    // A change that is no model change (a project setting) makes the project modified.
    void markModified();
    // True when the open project was read with problems (see openResult).
    bool readWithProblems() const { return _readWithProblems; }
    // True while the project was read with problems and the writer has not
    // agreed to save it over its source.
    bool needsConsentToSave() const { return _readWithProblems && !_consentToSave; }
    // The writer agrees to save what could be read over the project's file.
    void allowSavingOverProblems();
    // What reading the open project reported; empty for a project adopted,
    // and while none is open.
    const openResult &openReport() const { return _openReport; }
    // Why the last save failed; empty when it succeeded (or none was tried).
    QString saveFailure() const { return _saveFailure; }
    // Records why a save did not happen when the caller itself declined to
    // try (an automatic save of a project waiting for consent); an empty
    // reason clears it.
    void setSaveFailure(const QString &reason);

    // Whether the document takes the lock of its project (the window and the
    // verbs of narrix-cli that write). Off by default: reading needs no lock.
    void setUsesLock(bool uses) { _usesLock = uses; }
    bool usesLock() const { return _usesLock; }
    // True while the project cannot be saved over: its files cannot be
    // written, or another program holds its lock and the writer chose to
    // open it read-only. Save as... a new name lifts it.
    bool isReadOnly() const { return !_readOnlyReason.isEmpty(); }
    QString readOnlyReason() const { return _readOnlyReason; }
    // The files of the project that another program changed, added or
    // removed since it was last read or written here (the project file's
    // name when the project itself was replaced or deleted). A save over
    // such changes is refused until allowOverwritingOutsideChanges().
    QStringList outsideChanges() const;
    // The writer chose to keep this version: the next save writes over
    // whatever another program put on disk.
    void allowOverwritingOutsideChanges() { _overwriteOutsideChanges = true; }
    // True while that choice waits for a save that succeeds.
    bool overwritesOutsideChanges() const { return _overwriteOutsideChanges; }
    // The folders where a watcher sees the project change.
    QStringList watchedFolders() const { return _disk.folders(); }
    QStringList watchedFiles() const { return _disk.files(); }
    // Writes the models as they are to `path` without making it the
    // project's path (a copy of unsaved changes). False with `error`.
    bool writeCopy(const QString &path, QString *error);

    // Resets the project settings and reads the project at `path` into new
    // models. On success they replace the current ones as a whole, the path
    // is `path`, nothing is modified, and the consent is cleared. On failure
    // the models, the path and the state stay as they were (the project
    // settings are reset all the same). Whatever is open is dropped without
    // being saved: saving first is the caller's business.
    openResult open(const QString &path, const openOptions &options);
    openResult open(const QString &path);
    // The models as they are (a new project the caller filled, from a
    // template) become the project at `path`, which exists only in memory
    // until saved: it starts modified.
    void adopt(const QString &path);
    // Replaces the models by new empty ones; the path and the state stay.
    void replaceWithEmptyModels();

    // Saves to the project's path. Refused (false, with the reason) while
    // the project needs consent to be saved.
    bool save();
    // The same without waiting: the snapshot of the models is taken now (a
    // moment), the rest runs on a worker thread, and saveFinished() tells
    // the outcome. False when refused at once (the reason in saveFailure()).
    // Changes made while the save runs are not in it: the project stays
    // modified for them. A save still running is waited for first.
    bool startSave();
    // True while a save runs on its worker thread. Meanwhile the files on
    // disk are this document's own work: outsideChanges() reports none.
    bool isSaving() const { return _running != nullptr; }
    // Blocks until the running save is done and its outcome applied (every
    // other step of the lifecycle waits for it first).
    void waitForSave();
    // True when the last save was refused, before writing anything, because
    // another program had changed the project (outsideChanges()).
    bool lastSaveMetOutsideChanges() const { return _lastSaveMetOutsideChanges; }
    // Saves under `path`, which becomes the project's path once written; a
    // whole copy was written, so the project no longer counts as read with
    // problems. The folder save's cache is cleared before writing under a
    // new name, and again after a failure. False while no project is open.
    bool saveAs(const QString &path);

    // Empty models, no path, the folder save's cache cleared, the state
    // reset. Nothing is saved.
    void close();

signals:
    // The models changed as a whole: views bind to models() now.
    void modelsReplaced();
    // Any change of a model (cells, rows, resets), whether or not it made
    // the project modified.
    void contentsChanged();
    // isModified(), readWithProblems(), needsConsentToSave() or saveFailure() changed.
    void stateChanged();
    // The project's path changed (open, adopt, save as, close).
    void pathChanged(const QString &path);
    // A project was opened or adopted.
    void opened(const QString &path);
    // The project was closed; the models are empty.
    void closed();
    // Before every write of the project (save, save as) to `target`.
    void aboutToWrite(const QString &target);
    // The project was written to `target` in full.
    void written(const QString &target);
    // The project at `path` is about to be closed (its models still there).
    void closing(const QString &path);
    // A save began on its worker thread (startSave), and it ended, whether
    // or not it wrote the project (after stateChanged and written).
    void saveStarted();
    void saveFinished(bool ok);

private:
    // The one place where a project is read, and the one where it is written.
    openResult read(const QString &path, const openOptions &options, projectModels *into);
    bool write(const QString &target);
    // A write in two halves: the checks and the snapshot, then the outcome
    // of the worker applied once it is done (waiting for it).
    bool beginWrite(const QString &target);
    bool finishWrite();
    // Takes the lock of `path` for an open (into `lock`, unless it is the
    // one held already); false when the open is refused.
    bool lockForOpen(const QString &path, const openOptions &options, openResult *result,
                     std::unique_ptr<projectLock> *lock, QString *readOnlyReason);
    // Refuses a save over the project itself when it is read-only (the
    // worker refuses it when changed on disk).
    bool mayWriteOverItself();
    void refuseOverOutsideChanges(const QStringList &changed);

    void replaceModels(const projectModels &next);
    void connectModelChanges();
    void modelChanged();
    void setPath(const QString &path);
    void resetState();

    projectModels _models;
    QString _path;
    bool _modified = false;
    bool _readWithProblems = false;
    bool _consentToSave = false;
    QString _saveFailure;
    openResult _openReport;
    QList<QMetaObject::Connection> _modelConnections;
    bool _usesLock = false;
    std::unique_ptr<projectLock> _lock;
    QString _readOnlyReason;
    diskState _disk;
    bool _overwriteOutsideChanges = false;
    // The save on its worker thread, if any, and what it needs when done.
    backgroundSave *_running = nullptr;
    bool _runningOverItself = false;
    std::unique_ptr<projectLock> _runningLock;
    // Model changes counted, and the count when the running save's snapshot
    // was taken: a change after it keeps the project modified.
    quint64 _changes = 0;
    quint64 _changesAtSnapshot = 0;
    bool _lastSaveMetOutsideChanges = false;
};
