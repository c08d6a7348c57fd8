#include "core/project/backupService.h"

#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/project/projectDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// A copy dropped because saves kept coming while it read the files is made
// again this many times before the failure is reported.
constexpr int maxAttempts = 5;

// Thread priorities mean nothing to Linux's ordinary scheduler: the worker
// raises its own niceness instead (10: about a tenth of the window thread's
// share), so that on a busy machine typing goes first, while the backup
// still gets its turn.
void yieldToTheWindow()
{
#ifdef Q_OS_LINUX
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

QString absolute(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

backupService::backupService(projectDocument *document, QObject *parent)
    : QObject(parent)
    , _document(document)
    , _saves(std::make_shared<std::atomic<quint64>>(0))
    , _cancel(std::make_shared<std::atomic<bool>>(false))
{
    connect(document, &projectDocument::opened, this, &backupService::opened);
    connect(document, &projectDocument::aboutToWrite, this, [this] {
        ++*_saves;
        _writingChanges = _document->isModified();
    });
    connect(document, &projectDocument::written, this, &backupService::written);
    connect(document, &projectDocument::closing, this, &backupService::closing);
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &backupService::quitting);
    if (document->isOpen())
        opened(document->path());
}

backupService::~backupService()
{
    // Whoever listens may be going away with the window.
    blockSignals(true);
    waitForIdle();
}

QString backupService::folderFor(const QString &projectPath, const backupPreferences &preferences)
{
    return backupStore::projectFolder(preferences.rootFolder(), projectPath);
}

QList<backupEntry> backupService::backups() const
{
    if (!_document || !_document->isOpen())
        return {};
    return backupStore::list(folderFor(_document->path(), backupPreferences::load()));
}

int backupService::wordsInModels() const
{
    if (!_document)
        return 0;
    const outlineModel *outline = _document->models().mdlOutline;
    return outline && outline->rootItem ? static_cast<const outlineItem *>(outline->rootItem)->wordCount() : 0;
}

// ---------------------------------------------------------------- the project's life

void backupService::follow(const QString &path)
{
    _project = absolute(path);
    _changed = false;
    const QList<backupEntry> existing = backupStore::list(folderFor(_project, backupPreferences::load()));
    _lastBackup = existing.isEmpty() ? QDateTime() : existing.first().time;
}

void backupService::opened(const QString &path)
{
    follow(path);
    // The models were just read: they hold what is on disk.
    _wordsOnDisk = wordsInModels();
}

bool backupService::due() const
{
    const backupPreferences preferences = backupPreferences::load();
    if (!preferences.enabled || preferences.intervalMinutes <= 0)
        return false;
    return !_lastBackup.isValid() ||
           _lastBackup.secsTo(QDateTime::currentDateTimeUtc()) >= qint64(preferences.intervalMinutes) * 60;
}

void backupService::written(const QString &path)
{
    // Saved under a new name: that project has backups of its own.
    if (absolute(path) != _project)
        follow(path);
    _wordsOnDisk = wordsInModels();
    // Closing saves even an unchanged project: that writes the state of the
    // last backup again.
    if (!_writingChanges && !_changed && _lastBackup.isValid())
        return;
    _changed = true;
    if (due())
        backupNow();
}

void backupService::closing(const QString &path)
{
    if (absolute(path) != _project)
        follow(path);
    // A project never saved has nothing on disk; one unchanged since its
    // last backup needs no other copy of the same state.
    if (!backupPreferences::load().enabled || !QFileInfo::exists(path) || (!_changed && _lastBackup.isValid()))
        return;
    backupNow();
}

void backupService::quitting()
{
    if (_document && _document->isOpen())
        closing(_document->path());
    waitForIdle();
}

void backupService::backupNow()
{
    if (_project.isEmpty() || !QFileInfo::exists(_project))
        return;
    enqueue(_project, _wordsOnDisk);
    _changed = false;
    _lastBackup = QDateTime::currentDateTimeUtc();
}

// ---------------------------------------------------------------- the worker

void backupService::enqueue(const QString &project, int words, int attempt)
{
    const backupPreferences preferences = backupPreferences::load();
    job next;
    next.request.project = project;
    next.request.folder = folderFor(project, preferences);
    next.request.time = QDateTime::currentDateTimeUtc();
    next.request.words = words;
    next.request.rotation = preferences.rotation;
    next.attempt = attempt;
    // A later request for a project replaces the one still waiting.
    for (int i = 0; i < _queue.size(); ++i) {
        if (_queue.at(i).request.project == project) {
            _queue[i] = next;
            return;
        }
    }
    _queue << next;
    startNext();
}

void backupService::startNext()
{
    if (_thread || _queue.isEmpty())
        return;
    _running = _queue.takeFirst();
    _outcome = std::make_shared<outcome>();
    *_cancel = false;

    const backupStore::writeRequest request = _running.request;
    const std::shared_ptr<outcome> result = _outcome;
    const std::shared_ptr<std::atomic<quint64>> saves = _saves;
    const std::shared_ptr<std::atomic<bool>> cancel = _cancel;
    const quint64 savesAtStart = saves->load();
    _thread = QThread::create([request, result, saves, cancel, savesAtStart] {
        yieldToTheWindow();
        const auto keepGoing = [&] {
            if (saves->load() != savesAtStart)
                result->sourceChanged = true;
            return !*cancel && !result->sourceChanged;
        };
        result->status = backupStore::write(request, keepGoing, &result->path, &result->error);
    });
    const quint64 id = ++_jobs;
    _runningId = id;
    connect(_thread, &QThread::finished, this, [this, id] { finished(id); });
    _thread->start(QThread::LowPriority);
}

void backupService::finished(quint64 id)
{
    // waitForIdle may have handled it already.
    if (!_thread || id != _runningId)
        return;
    QThread *thread = _thread;
    _thread = nullptr;
    thread->deleteLater();
    const outcome result = *_outcome;
    const job done = _running;

    switch (result.status) {
    case backupStore::writeStatus::written:
        emit backupWritten(result.path);
        break;
    case backupStore::writeStatus::cancelled:
        if (!result.sourceChanged || *_cancel)
            break;
        if (done.attempt + 1 < maxAttempts) {
            // The project was saved meanwhile: copy the newer state.
            enqueue(done.request.project, done.request.project == _project ? _wordsOnDisk : done.request.words,
                    done.attempt + 1);
            break;
        }
        emit backupFailed(tr("The project %1 was saved again and again while it was copied; no backup was made.")
                              .arg(QDir::toNativeSeparators(done.request.project)));
        if (done.request.project == _project)
            _changed = true;
        break;
    case backupStore::writeStatus::failed:
        emit backupFailed(result.error);
        // The next save or the closing tries again.
        if (done.request.project == _project)
            _changed = true;
        break;
    }
    startNext();
}

bool backupService::isBusy() const
{
    return _thread || !_queue.isEmpty();
}

void backupService::waitForIdle()
{
    while (_thread) {
        _thread->wait();
        finished(_runningId);
    }
}

void backupService::cancel()
{
    _queue.clear();
    *_cancel = true;
    waitForIdle();
}
