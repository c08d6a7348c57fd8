#include "core/project/projectDocument.h"

#include "core/history/writingHistory.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/worldModel.h"
#include "core/project/backgroundSave.h"
#include "core/project/projectAccess.h"
#include "core/settings/projectSettings.h"
#include "core/storage/projectStorage.h"
#include "core/storage/saveSnapshot.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStandardItemModel>

#include <optional>

namespace {

QList<QAbstractItemModel *> modelList(const projectModels &m)
{
    return {m.mdlOutline, m.mdlCharacter, m.mdlPlots, m.mdlWorld, m.mdlFlatData, m.mdlLabels, m.mdlStatus};
}

void freeModels(const projectModels &m)
{
    for (QAbstractItemModel *model : modelList(m)) {
        if (model)
            model->deleteLater();
    }
    if (m.history)
        m.history->deleteLater();
}

// Collects what the core reports about the project while it is read
// (duplicate IDs, a missing point-of-view character...) instead of letting it
// reach the message handler. Only one is active at a time; debug messages and
// other categories go on to the handler that was installed before.
class diagnosticsCapture
{
public:
    diagnosticsCapture()
    {
        s_active = this;
        m_previous = qInstallMessageHandler(&diagnosticsCapture::handle);
    }
    ~diagnosticsCapture()
    {
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
    }
    diagnosticsCapture(const diagnosticsCapture &) = delete;
    diagnosticsCapture &operator=(const diagnosticsCapture &) = delete;

    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        const bool ours = context.category && QByteArray(context.category).startsWith("narrix.");
        if (s_active && ours && type != QtDebugMsg) {
            s_active->lines << message.trimmed();
            return;
        }
        if (s_active && s_active->m_previous)
            s_active->m_previous(type, context, message);
    }
    static diagnosticsCapture *s_active;
    QtMessageHandler m_previous = nullptr;
};
diagnosticsCapture *diagnosticsCapture::s_active = nullptr;

} // namespace

projectDocument::projectDocument(QObject *parent)
    : QObject(parent)
{
    _models.createEmpty(this);
    setCurrentModels(&_models);
    connectModelChanges();
}

projectDocument::~projectDocument()
{
    // A save is never cut short: its worker finishes writing.
    if (_running)
        _running->wait();
    if (currentModels() == &_models)
        setCurrentModels(nullptr);
}

// ---------------------------------------------------------------- models

void projectDocument::replaceWithEmptyModels()
{
    waitForSave();
    projectModels next;
    next.createEmpty(this);
    replaceModels(next);
}

void projectDocument::replaceModels(const projectModels &next)
{
    const projectModels old = _models;
    _models = next;
    setCurrentModels(&_models);
    connectModelChanges();
    emit modelsReplaced();
    // Every view has been rebound by now; editors that still hold an index
    // of the old models see it become invalid when they are freed.
    freeModels(old);
}

void projectDocument::connectModelChanges()
{
    for (const QMetaObject::Connection &c : qAsConst(_modelConnections))
        disconnect(c);
    _modelConnections.clear();
    // Any change counts: new, removed and moved rows as well as edited cells.
    for (QAbstractItemModel *model : modelList(_models)) {
        if (!model)
            continue;
        _modelConnections << connect(model, &QAbstractItemModel::dataChanged, this, &projectDocument::modelChanged)
                          << connect(model, &QAbstractItemModel::rowsInserted, this, &projectDocument::modelChanged)
                          << connect(model, &QAbstractItemModel::rowsRemoved, this, &projectDocument::modelChanged)
                          << connect(model, &QAbstractItemModel::rowsMoved, this, &projectDocument::modelChanged)
                          << connect(model, &QAbstractItemModel::modelReset, this, &projectDocument::modelChanged);
    }
}

void projectDocument::markModified()
{
    modelChanged();
}

void projectDocument::modelChanged()
{
    ++_changes;
    if (!_modified) {
        _modified = true;
        emit stateChanged();
    }
    emit contentsChanged();
}

// ---------------------------------------------------------------- state

void projectDocument::setPath(const QString &path)
{
    setCurrentProjectPath(path);
    if (_path == path)
        return;
    _path = path;
    emit pathChanged(_path);
}

void projectDocument::resetState()
{
    _modified = false;
    _readWithProblems = false;
    _consentToSave = false;
    _saveFailure.clear();
}

void projectDocument::allowSavingOverProblems()
{
    if (_consentToSave)
        return;
    _consentToSave = true;
    emit stateChanged();
}

void projectDocument::setSaveFailure(const QString &reason)
{
    if (_saveFailure == reason)
        return;
    _saveFailure = reason;
    emit stateChanged();
}

// ---------------------------------------------------------------- opening

projectDocument::openResult projectDocument::read(const QString &path, const openOptions &options,
                                                  projectModels *into)
{
    openResult result;
    // Models and storage look labels, characters... up in the set being filled.
    projectModels *const previous = currentModels();
    setCurrentModels(into);
    {
        std::optional<diagnosticsCapture> capture;
        if (options.captureDiagnostics)
            capture.emplace();
        result.load = ::loadProject(path, into);
        if (capture)
            result.diagnostics = capture->lines;
    }
    setCurrentModels(previous);
    return result;
}

projectDocument::openResult projectDocument::open(const QString &path)
{
    return open(path, openOptions());
}

bool projectDocument::lockForOpen(const QString &path, const openOptions &options, openResult *result,
                                  std::unique_ptr<projectLock> *lock, QString *readOnlyReason)
{
    if (!_usesLock)
        return true;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (_lock && _lock->heldPath() == absolute) {
        // Read again: the lock stays ours.
        lock->reset(_lock.release());
    } else {
        *lock = std::make_unique<projectLock>();
        switch ((*lock)->take(absolute)) {
        case projectLock::outcome::taken:
            break;
        case projectLock::outcome::impossible:
            lock->reset();
            break;
        case projectLock::outcome::heldElsewhere:
            result->lockHolder = (*lock)->holderInfo();
            lock->reset();
            if (options.locked == openOptions::whenLocked::refuse) {
                result->locked = true;
                result->load.ok = false;
                result->load.messages << tr("The project {} is open in %1.")
                                             .arg(result->lockHolder.describe())
                                             .replace(QLatin1String("{}"), QFileInfo(path).fileName());
                return false;
            }
            if (options.locked == openOptions::whenLocked::readOnly)
                *readOnlyReason = tr("it is open in %1").arg(result->lockHolder.describe());
            break;
        }
    }
    if (readOnlyReason->isEmpty())
        projectAccess::isWritable(absolute, readOnlyReason);
    return true;
}

projectDocument::openResult projectDocument::open(const QString &path, const openOptions &options)
{
    waitForSave();
    projectSettings::instance()->reset();
    std::unique_ptr<projectLock> lock;
    QString readOnlyReason;
    openResult refused;
    if (!lockForOpen(path, options, &refused, &lock, &readOnlyReason))
        return refused;
    // What was there before reading: a change made while reading shows as
    // an outside change rather than going unnoticed.
    const diskState disk = diskState::capture(path);
    // Read into a set of its own: a file that is no project leaves the
    // current models as they were.
    projectModels next;
    next.createEmpty(this);
    openResult result = read(path, options, &next);
    result.lockHolder = refused.lockHolder;
    if (!result.ok()) {
        freeModels(next);
        // The lock of the project still open stays held.
        if (lock && lock->heldPath() == QFileInfo(_path).absoluteFilePath())
            _lock = std::move(lock);
        return result;
    }
    _lock = std::move(lock);
    _disk = disk;
    _readOnlyReason = readOnlyReason;
    _overwriteOutsideChanges = false;

    replaceModels(next);
    setPath(path);
    // Whatever the views did while rebinding is no change of the writer's.
    resetState();
    _openReport = result;
    _readWithProblems = result.readWithProblems();
    emit stateChanged();
    emit opened(path);
    return result;
}

void projectDocument::adopt(const QString &path)
{
    waitForSave();
    setPath(path);
    resetState();
    _lock.reset();
    if (_usesLock) {
        _lock = std::make_unique<projectLock>();
        _lock->take(path);
    }
    _disk = diskState();
    _readOnlyReason.clear();
    _openReport = openResult();
    // A project made from a template exists only in memory until saved.
    _modified = true;
    emit stateChanged();
    emit opened(path);
}

// ---------------------------------------------------------------- saving

QStringList projectDocument::outsideChanges() const
{
    if (!_disk.isValid() || !isOpen() || isSaving())
        return {};
    return _disk.differences(diskState::capture(_path, _disk));
}

bool projectDocument::mayWriteOverItself()
{
    if (isReadOnly()) {
        setSaveFailure(tr("The project {} is open read-only (%1); use Save as... to keep your changes.")
                           .arg(_readOnlyReason)
                           .replace(QLatin1String("{}"), QFileInfo(_path).fileName()));
        return false;
    }
    // Whether another program changed it is checked by the save's worker,
    // just before it writes: reading the whole folder is no work for the
    // window's thread.
    return true;
}

void projectDocument::refuseOverOutsideChanges(const QStringList &changed)
{
    setSaveFailure(tr("Another program changed the project {} on disk (%1); it was not saved over.")
                       .arg(changed.mid(0, 5).join(QLatin1String(", ")) +
                            (changed.size() > 5 ? QStringLiteral(", …") : QString()))
                       .replace(QLatin1String("{}"), QFileInfo(_path).fileName()));
}

bool projectDocument::write(const QString &target)
{
    return beginWrite(target) && finishWrite();
}

bool projectDocument::beginWrite(const QString &target)
{
    waitForSave();
    const bool overItself = target == _path;
    if (overItself && !mayWriteOverItself())
        return false;
    std::unique_ptr<projectLock> newLock;
    if (!overItself && _usesLock) {
        newLock = std::make_unique<projectLock>();
        if (newLock->take(target) == projectLock::outcome::heldElsewhere) {
            setSaveFailure(tr("The project {} is open in %1.")
                               .arg(newLock->holderInfo().describe())
                               .replace(QLatin1String("{}"), QFileInfo(target).fileName()));
            return false;
        }
    }
    // Over another program's changes nothing on disk can be trusted to be
    // what this document wrote last: the folder save compares afresh.
    if (overItself && _overwriteOutsideChanges)
        ::clearSaveCache();
    saveSnapshot snapshot = saveSnapshot::take(&_models);
    _changesAtSnapshot = _changes;
    _runningOverItself = overItself;
    _runningLock = std::move(newLock);
    emit aboutToWrite(target);
    const bool checkDisk = overItself && !_overwriteOutsideChanges;
    _running = new backgroundSave(target, std::move(snapshot), _disk, overItself, checkDisk, this);
    backgroundSave *const job = _running;
    connect(job, &backgroundSave::finished, this, [this, job] {
        if (job == _running)
            finishWrite();
    });
    job->start();
    emit saveStarted();
    return true;
}

bool projectDocument::finishWrite()
{
    backgroundSave *const job = _running;
    job->wait();
    _running = nullptr;
    job->deleteLater();
    const QString target = job->target();
    const backgroundSave::outcome &outcome = job->result();
    _lastSaveMetOutsideChanges = !outcome.outsideChanges.isEmpty();
    if (_lastSaveMetOutsideChanges) {
        _runningLock.reset();
        refuseOverOutsideChanges(outcome.outsideChanges);
        emit saveFinished(false);
        return false;
    }
    if (!outcome.ok) {
        // A folder save cut short may have replaced some files already:
        // those are this document's own, no outside change (none was there
        // a moment ago), and the next save completes them.
        if (_runningOverItself && outcome.diskRecorded)
            _disk = outcome.disk;
        _runningLock.reset();
        setSaveFailure(outcome.error.isEmpty()
                           ? tr("The project {} could not be written.").replace(QLatin1String("{}"),
                                                                               QFileInfo(target).fileName())
                           : outcome.error);
        emit saveFinished(false);
        return false;
    }
    // Changes made while the worker wrote are not on disk.
    _modified = _changes != _changesAtSnapshot;
    _saveFailure.clear();
    _overwriteOutsideChanges = false;
    _disk = outcome.disk;
    if (!_runningOverItself) {
        if (_runningLock && _runningLock->isHeld())
            _lock = std::move(_runningLock);
        // A project of its own, in a place that was written.
        _readOnlyReason.clear();
    }
    _runningLock.reset();
    emit stateChanged();
    emit written(target);
    emit saveFinished(true);
    return true;
}

void projectDocument::waitForSave()
{
    if (_running)
        finishWrite();
}

bool projectDocument::writeCopy(const QString &path, QString *error)
{
    waitForSave();
    // The folder save's cache describes the project's own folder.
    ::clearSaveCache();
    const bool written = ::saveProject(path, std::nullopt, &_models, error);
    ::clearSaveCache();
    return written;
}

bool projectDocument::save()
{
    return startSave() && finishWrite();
}

bool projectDocument::startSave()
{
    if (!isOpen())
        return false;
    waitForSave();
    if (needsConsentToSave()) {
        setSaveFailure(tr("The project {} was read with problems and is not saved over its file without the "
                          "writer's consent.")
                           .replace(QLatin1String("{}"), QFileInfo(_path).fileName()));
        return false;
    }
    return beginWrite(_path);
}

bool projectDocument::saveAs(const QString &path)
{
    // A project made in memory comes in through adopt().
    if (path.isEmpty() || !isOpen())
        return false;
    waitForSave();
    if (path == _path)
        return save();
    // Under a new name nothing is known about what the new folder holds.
    ::clearSaveCache();
    if (!write(path)) {
        // What was learnt about the new place says nothing about the old one.
        ::clearSaveCache();
        return false;
    }
    setPath(path);
    if (_readWithProblems) {
        // A whole copy was written: the new file holds everything there is.
        _readWithProblems = false;
        emit stateChanged();
    }
    return true;
}

// ---------------------------------------------------------------- closing

void projectDocument::close()
{
    waitForSave();
    if (isOpen())
        emit closing(_path);
    setPath(QString());
    replaceWithEmptyModels();
    ::clearSaveCache();
    resetState();
    _lock.reset();
    _disk = diskState();
    _readOnlyReason.clear();
    _openReport = openResult();
    emit stateChanged();
    emit closed();
}
