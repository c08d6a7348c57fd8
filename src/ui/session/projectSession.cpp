#include "ui/session/projectSession.h"

#include "core/base/functions.h"
#include "core/project/writingTracker.h"
#include "core/settings/projectSettings.h"
#include "core/storage/projectStorage.h"
#include "ui/base/dialogs.h"
#include "ui/base/pendingEditor.h"
#include "ui/base/uiLog.h"
#include "ui/base/statusMessage.h"
#include "ui/session/projectGuard.h"
#include "ui/session/projectHistory.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

namespace {

QString fill(QString text, const QString &value)
{
    return text.replace(QLatin1String("{}"), value);
}

void rememberLastProject(const QString &path)
{
    QSettings().setValue(QStringLiteral("lastProject"), path);
}

} // namespace

projectSession::projectSession(QWidget *dialogParent, QObject *parent)
    : QObject(parent)
    , _dialogParent(dialogParent)
    , _document(new projectDocument(this))
    , _history(new projectHistory(this))
{
    // The history follows the new models before any view rebinds to them.
    connect(_document, &projectDocument::modelsReplaced, this, [this] { _history->attach(models()); });
    connect(_document, &projectDocument::modelsReplaced, this, &projectSession::modelsReplaced);
    connect(_document, &projectDocument::stateChanged, this, &projectSession::saveStateChanged);
    connect(this, &projectSession::saveStateChanged, this, &projectSession::followReadOnly);
    // Every model change pushes the pause-save back.
    connect(_document, &projectDocument::contentsChanged, this, &projectSession::startTimerNoChanges);

    _saveTimer = new QTimer(this);
    _saveTimerNoChanges = new QTimer(this);
    _saveTimerNoChanges->setSingleShot(true);
    connect(_saveTimer, &QTimer::timeout, this, [this] { save(_document->path(), saveKind::automatic, true); });
    connect(_saveTimerNoChanges, &QTimer::timeout, this,
            [this] { save(_document->path(), saveKind::automatic, true); });
    // A save that takes long shows in the status bar.
    _progressDelay = new QTimer(this);
    _progressDelay->setSingleShot(true);
    _progressDelay->setInterval(500);
    connect(_progressDelay, &QTimer::timeout, this,
            [this] { emit saveProgressShown(true, QFileInfo(_document->path()).fileName()); });
    connect(_document, &projectDocument::saveFinished, this, &projectSession::backgroundSaveEnded);

    _backups = new backupService(_document, this);
    // Counts the writing into the project's history (owned by the document).
    new writingTracker(_document);
    connect(_backups, &backupService::backupFailed, this, [](const QString &reason) {
        statusMessage(fill(tr("WARNING: No backup was made. {}"), reason), 8000, 3);
        qCWarning(lcUi).noquote() << reason;
    });

    connect(projectSettings::instance(), &projectSettings::changed, this, &projectSession::settingChanged);
    connect(projectSettings::instance(), &projectSettings::replaced, this, &projectSession::applySaveSettings);

    // The window holds the lock of its project and watches it on disk.
    _document->setUsesLock(true);
    _guard = new projectGuard(_document, dialogParent, this);
    connect(_guard, &projectGuard::reloadRequested, this, &projectSession::reloadFromDisk);
}

projectSession::~projectSession() = default;

QWidget *projectSession::dialogParent() const
{
    return _dialogParent.data();
}

// ---------------------------------------------------------------- models

void projectSession::loadEmptyDatas()
{
    _document->replaceWithEmptyModels();
}

// A project setting is part of the project: changing one is an edit, except
// for what the window records on closing, and for what the window puts right
// as the project opens.
void projectSession::settingChanged(projectSettings::key k)
{
    using key = projectSettings::key;
    if (k == key::autoSave || k == key::autoSaveDelay || k == key::autoSaveNoChanges || k == key::autoSaveNoChangesDelay)
        applySaveSettings();
    if (k == key::lastTab || k == key::openIndexes || k == key::expandedItems || k == key::compileChoices || !isOpen()
        || _opening)
        return;
    _document->markModified();
}

void projectSession::startTimerNoChanges()
{
    if (!isOpen())
        return;
    if (projectSettings::instance()->autoSaveNoChanges())
        _saveTimerNoChanges->start();
}

void projectSession::configureTimers()
{
    applySaveSettings();
    _saveTimerNoChanges->stop();
}

void projectSession::applySaveSettings()
{
    const projectSettings *settings = projectSettings::instance();
    const int periodic = settings->autoSaveDelay() * 60 * 1000;
    // Setting the interval of a running timer would start its wait again.
    if (_saveTimer->interval() != periodic)
        _saveTimer->setInterval(periodic);
    if (isOpen() && settings->autoSave()) {
        if (!_saveTimer->isActive())
            _saveTimer->start();
    } else {
        _saveTimer->stop();
    }
    const int pause = settings->autoSaveNoChangesDelay() * 1000;
    if (_saveTimerNoChanges->interval() != pause)
        _saveTimerNoChanges->setInterval(pause);
    if (!settings->autoSaveNoChanges())
        _saveTimerNoChanges->stop();
}

// ---------------------------------------------------------------- opening

bool projectSession::loadProject(const QString &project, bool loadFromFile)
{
    if (loadFromFile && !QFileInfo::exists(project)) {
        const QString text = fill(tr("The file {} does not exist. Has it been moved or deleted?"), project);
        dialogs::warning(dialogParent(), tr("Warning"), text);
        statusMessage(text, 5000, 3);
        return false;
    }
    // Opening another project closes this one, which saves it.
    if (loadFromFile && isOpen() && !closeProject())
        return false;

    if (loadFromFile) {
        // A file that is no project leaves the (empty) models of the welcome
        // page as they were.
        bool cancelled = false;
        bool raisedElsewhere = false;
        const projectDocument::openResult result = _guard->open(project, &cancelled, &raisedElsewhere);
        if (cancelled || raisedElsewhere)
            return false;
        if (!result.ok()) {
            dialogs::critical(dialogParent(), tr("Error"),
                              fill(tr("The project {} could not be opened."), project) + QLatin1Char('\n') +
                                  result.load.messages.join(QLatin1Char('\n')));
            statusMessage(fill(tr("Project {} not loaded."), project), 5000, 3);
            return false;
        }
        reportLoad(project, result.load);
    } else {
        // A project made from a template exists only in memory until saved.
        _document->adopt(project);
    }

    configureTimers();
    rememberLastProject(project);
    _opening = true;
    followReadOnly();
    emit projectOpened(project);
    _opening = false;
    // What the window put right while setting the project up is no edit.
    _history->clear();
    emit saveStateChanged();
    return true;
}

void projectSession::reportLoad(const QString &project, const loadResult &result)
{
    for (const QString &name : result.missing)
        dialogs::critical(dialogParent(), tr("Error"), fill(tr(" * {} wasn't found in project file."), name));
    for (const QString &message : result.messages)
        dialogs::critical(dialogParent(), tr("Error"), message);
    for (const QString &warning : result.warnings)
        dialogs::warning(dialogParent(), tr("Warning"), warning);
    const bool problems = !result.missing.isEmpty() || !result.messages.isEmpty();
    if (problems)
        statusMessage(fill(tr("Project {} loaded with some errors."), project), 5000, 3);
    else
        statusMessage(fill(tr("Project {} loaded."), project), 2000);
}

// ---------------------------------------------------------------- saving

void projectSession::submitEditors()
{
    // A cell being edited in a list or table holds its text in the cell
    // editor; the view writes it when its delegate says so (and ignores
    // widgets that are no editor of it).
    if (QWidget *focus = QApplication::focusWidget()) {
        for (QWidget *w = focus->parentWidget(); w; w = w->parentWidget()) {
            if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
                if (QAbstractItemDelegate *delegate = view->itemDelegate(view->currentIndex()))
                    emit delegate->commitData(focus);
                break;
            }
        }
    }
    emit aboutToSave();
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *editor = qobject_cast<pendingEditor *>(w))
            editor->submit();
    }
}

projectSession::saveOutcome projectSession::askConsent(saveKind kind)
{
    if (kind == saveKind::automatic) {
        _document->setSaveFailure(tr("The project was read with problems and is not saved over its file automatically. "
                          "Use Save to replace it, or Save as... to keep it."));
        return saveOutcome::failed;
    }
    dialogs::messageRequest request;
    request.icon = QMessageBox::Warning;
    request.title = tr("Warning");
    request.text = fill(tr("The project {} was read with problems. Saving it writes what could be read over the "
                           "file, and what could not be read is lost from it."),
                        QFileInfo(_document->path()).fileName());
    request.buttons = QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::Cancel;
    request.buttonTexts.insert(QMessageBox::Save, tr("Save over it"));
    request.buttonTexts.insert(QMessageBox::SaveAll, tr("Save as..."));
    if (kind == saveKind::closing) {
        request.buttons |= QMessageBox::Discard;
        request.buttonTexts.insert(QMessageBox::Discard, tr("Close without saving"));
    }
    request.defaultButton = QMessageBox::SaveAll;
    switch (dialogs::message(dialogParent(), request)) {
    case QMessageBox::Save:
        _document->allowSavingOverProblems();
        return saveOutcome::saved;
    case QMessageBox::SaveAll:
        return _saveAsChooser && _saveAsChooser() ? saveOutcome::savedAs : saveOutcome::cancelled;
    case QMessageBox::Discard:
        return saveOutcome::discarded;
    default:
        return saveOutcome::cancelled;
    }
}

projectSession::saveOutcome projectSession::save(const QString &target, saveKind kind, bool background)
{
    if (target.isEmpty())
        return saveOutcome::failed;
    if (background && _document->isSaving()) {
        // Once the running save is done: it holds none of what changed since.
        if (!_saveAgain || kind != saveKind::automatic)
            _saveAgain = kind;
        return saveOutcome::saved;
    }
    submitEditors();
    const bool overItself = target == _document->path();
    if (overItself && needsConsentToSave()) {
        const saveOutcome consent = askConsent(kind);
        // Saved elsewhere, closed without saving, cancelled or failed: this
        // file is not written.
        if (consent != saveOutcome::saved)
            return consent;
    }

    // A save in the background has its worker compare the disk first, which
    // is no work for this thread; the question comes when it found changes.
    if (overItself && (!background || _askFirst)) {
        // Another program's changes on disk are never saved over unasked.
        switch (_guard->beforeSave(kind == saveKind::automatic)) {
        case projectGuard::beforeSaveChoice::proceed:
            break;
        case projectGuard::beforeSaveChoice::stop:
            statusMessage(_document->saveFailure(), 5000, 3);
            return saveOutcome::failed;
        case projectGuard::beforeSaveChoice::cancelled:
            return saveOutcome::cancelled;
        case projectGuard::beforeSaveChoice::reload:
            // This version is in its copy; theirs is the project now.
            return reloadFromDisk() ? saveOutcome::saved : saveOutcome::failed;
        case projectGuard::beforeSaveChoice::saveAs:
            return _saveAsChooser && _saveAsChooser() ? saveOutcome::savedAs : saveOutcome::cancelled;
        }
    }

    const QString name = QFileInfo(target).fileName();
    if (background && overItself) {
        _saveTimerNoChanges->stop();
        if (!_document->startSave()) {
            reportSave(name, false);
            return saveOutcome::failed;
        }
        _backgroundRunning = true;
        _backgroundKind = kind;
        _progressDelay->start();
        return saveOutcome::saved;
    }

    // Under another name the document clears the folder save's cache before
    // and after a failure, and takes the new path once written.
    const bool saved = overItself ? _document->save() : _document->saveAs(target);
    _saveTimerNoChanges->stop();
    reportSave(name, saved);
    if (!saved)
        return saveOutcome::failed;
    _history->markSaved();
    return saveOutcome::saved;
}

void projectSession::reportSave(const QString &name, bool ok)
{
    if (!ok) {
        statusMessage(fill(tr("WARNING: Project {} not saved."), name), 5000, 3);
        qCWarning(lcUi).noquote() << _document->saveFailure();
        return;
    }
    statusMessage(fill(tr("Project {} saved."), name), 5000, 0);
}

void projectSession::saveInBackground()
{
    if (isOpen())
        save(_document->path(), saveKind::interactive, true);
}

// Also reached when a later step waited for the running save.
void projectSession::backgroundSaveEnded(bool ok)
{
    if (!_backgroundRunning)
        return;
    _backgroundRunning = false;
    if (!_progressDelay->isActive())
        emit saveProgressShown(false, QString());
    _progressDelay->stop();
    reportSave(QFileInfo(_document->path()).fileName(), ok);
    // Edits made while it ran are not saved yet: the history is not clean.
    if (ok && !_document->isModified())
        _history->markSaved();
    if (_document->lastSaveMetOutsideChanges()) {
        // Once back in the event loop, unless a later step (closing, quitting)
        // waited for this save and has saved or asked since.
        const saveKind kind = _backgroundKind;
        QTimer::singleShot(0, this, [this, kind] { askAboutOutsideChanges(kind); });
        _saveAgain.reset();
        return;
    }
    if (!_saveAgain)
        return;
    const saveKind again = *_saveAgain;
    _saveAgain.reset();
    QTimer::singleShot(0, this, [this, again] {
        if (isOpen() && (isModified() || again == saveKind::interactive))
            save(_document->path(), again, true);
    });
}

void projectSession::askAboutOutsideChanges(saveKind kind)
{
    if (!isOpen() || _document->isSaving() || !_document->lastSaveMetOutsideChanges())
        return;
    _askFirst = true;
    save(_document->path(), kind, true);
    _askFirst = false;
}

bool projectSession::reloadFromDisk()
{
    if (!isOpen())
        return false;
    const QString path = _document->path();
    // Editors let go of the items of the models about to be replaced.
    emit projectClosing();
    projectDocument::openOptions options;
    // The lock is this document's already; a project opened read-only or
    // "anyway" while another program holds it stays as it was opened.
    options.locked = isReadOnly() ? projectDocument::openOptions::whenLocked::readOnly
                                  : projectDocument::openOptions::whenLocked::ignore;
    const projectDocument::openResult result = _document->open(path, options);
    if (!result.ok()) {
        dialogs::critical(dialogParent(), tr("Error"),
                          fill(tr("The project {} could not be read again."), path) + QLatin1Char('\n') +
                              result.load.messages.join(QLatin1Char('\n')));
        emit projectOpened(path);
        return false;
    }
    reportLoad(path, result.load);
    configureTimers();
    _opening = true;
    followReadOnly();
    emit projectOpened(path);
    _opening = false;
    emit saveStateChanged();
    return true;
}

void projectSession::followReadOnly()
{
    // What the window puts right while a project opens is no edit, read-only
    // or not (the history forgets it afterwards).
    _history->setRefusing(isOpen() && isReadOnly() && !_opening);
}

bool projectSession::raiseIfOpen(const QString &path)
{
    if (!isOpen() || QFileInfo(path).absoluteFilePath() != QFileInfo(_document->path()).absoluteFilePath())
        return false;
    emit raiseRequested();
    return true;
}

bool projectSession::saveDatas(const QString &projectName)
{
    if (!isOpen())
        return false;
    if (projectName.isEmpty() || projectName == _document->path()) {
        const saveOutcome outcome = save(_document->path(), saveKind::interactive);
        return outcome == saveOutcome::saved || outcome == saveOutcome::savedAs;
    }

    // The document now holds the project under its new path, which no
    // longer counts as read with problems.
    if (save(projectName, saveKind::interactive) != saveOutcome::saved)
        return false;
    rememberLastProject(projectName);
    emit projectPathChanged(projectName);
    return true;
}

bool projectSession::saveAs(const QString &chosenName)
{
    if (chosenName.isEmpty() || !isOpen())
        return false;
    // The file dialog confirmed the name typed; the name saved may differ.
    const QString file = withProjectExtension(chosenName);
    const QString absolute = QFileInfo(file).absoluteFilePath();
    const bool replaces = QFileInfo::exists(file) && absolute != QFileInfo(_document->path()).absoluteFilePath();
    if (replaces) {
        const auto answer = dialogs::warning(dialogParent(), tr("Warning"),
                                             fill(tr("Overwrite existing project {} ?"), file),
                                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return false;
    }
    return saveDatas(file);
}

// ---------------------------------------------------------------- closing

bool projectSession::closeProject()
{
    if (!isOpen())
        return true;

    submitEditors();
    emit aboutToClose();
    // Closing always saves. When that fails the project stays open with its
    // edits in memory, so the writer can save it elsewhere.
    switch (save(_document->path(), saveKind::closing)) {
    case saveOutcome::saved:
    case saveOutcome::savedAs:
    case saveOutcome::discarded:
        break;
    case saveOutcome::cancelled:
        return false;
    case saveOutcome::failed:
        dialogs::critical(dialogParent(), tr("Error"),
                          fill(tr("The project {} could not be saved, so it stays open with your changes."),
                               QDir::toNativeSeparators(_document->path())) +
                              QLatin1String("\n\n") + _document->saveFailure() + QLatin1String("\n\n") +
                              tr("Use \"Save as...\" to save it elsewhere."));
        return false;
    }

    emit projectClosing();
    _saveAgain.reset();
    rememberLastProject(QString());
    _saveTimer->stop();
    _saveTimerNoChanges->stop();
    // Empty models, no path, the folder save's cache cleared, the state reset.
    _document->close();
    emit projectClosed();
    return true;
}

bool projectSession::prepareQuit()
{
    if (!isOpen())
        return true;
    // A save running in the background ends first: whether anything is
    // left unsaved is known only then.
    _document->waitForSave();
    submitEditors();
    emit aboutToClose();

    saveOutcome outcome = saveOutcome::discarded;
    if (projectSettings::instance()->saveOnQuit()) {
        outcome = save(_document->path(), saveKind::closing);
    } else if (isModified()) {
        const auto answer = dialogs::warning(
            dialogParent(), tr("Warning"),
            fill(tr("The project {} has changes that are not saved. Save them before quitting?"),
                 QFileInfo(_document->path()).fileName()),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Save)
            outcome = save(_document->path(), saveKind::closing);
    }

    switch (outcome) {
    case saveOutcome::saved:
    case saveOutcome::savedAs:
    case saveOutcome::discarded:
        return true;
    case saveOutcome::cancelled:
        return false;
    case saveOutcome::failed:
        break;
    }
    const auto answer = dialogs::warning(
        dialogParent(), tr("Warning"),
        fill(tr("The project {} could not be saved. Quit anyway and lose the changes since the last save?"),
             _document->path()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}
