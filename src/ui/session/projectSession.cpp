#include "ui/session/projectSession.h"

#include "core/base/functions.h"
#include "core/storage/projectStorage.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/worldModel.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/session/pendingEditor.h"
#include "ui/base/uiLog.h"
#include "ui/pages/welcome.h"
#include "ui/window/windowFunctions.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardItemModel>
#include <QTimer>

namespace {

QString fill(QString text, const QString &value)
{
    return text.replace(QLatin1String("{}"), value);
}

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
}

void rememberLastProject(const QString &path)
{
    QSettings().setValue(QStringLiteral("lastProject"), path);
}

} // namespace

projectSession::projectSession(QWidget *dialogParent, QObject *parent)
    : QObject(parent)
    , _dialogParent(dialogParent)
{
    _models.createEmpty(this);
    setCurrentModels(&_models);
    connectModelChanges();

    _saveTimer = new QTimer(this);
    _saveTimerNoChanges = new QTimer(this);
    _saveTimerNoChanges->setSingleShot(true);
    connect(_saveTimer, &QTimer::timeout, this, [this] { save(_path, saveKind::automatic); });
    connect(_saveTimerNoChanges, &QTimer::timeout, this, [this] { save(_path, saveKind::automatic); });

    connect(projectSettings::instance(), &projectSettings::changed, this, &projectSession::settingChanged);
    connect(projectSettings::instance(), &projectSettings::replaced, this, &projectSession::applySaveSettings);
}

projectSession::~projectSession()
{
    if (currentModels() == &_models)
        setCurrentModels(nullptr);
}

QWidget *projectSession::dialogParent() const
{
    return _dialogParent.data();
}

// ---------------------------------------------------------------- models

void projectSession::loadEmptyDatas()
{
    projectModels next;
    next.createEmpty(this);
    replaceModels(next);
}

void projectSession::replaceModels(const projectModels &next)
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

void projectSession::connectModelChanges()
{
    for (const QMetaObject::Connection &c : qAsConst(_modelConnections))
        disconnect(c);
    _modelConnections.clear();
    // Any change counts: new, removed and moved rows as well as edited cells.
    for (QAbstractItemModel *model : modelList(_models)) {
        if (!model)
            continue;
        _modelConnections << connect(model, &QAbstractItemModel::dataChanged, this, &projectSession::modelChanged)
                          << connect(model, &QAbstractItemModel::rowsInserted, this, &projectSession::modelChanged)
                          << connect(model, &QAbstractItemModel::rowsRemoved, this, &projectSession::modelChanged)
                          << connect(model, &QAbstractItemModel::rowsMoved, this, &projectSession::modelChanged)
                          << connect(model, &QAbstractItemModel::modelReset, this, &projectSession::modelChanged);
    }
}

void projectSession::modelChanged()
{
    if (!_modified) {
        _modified = true;
        emit saveStateChanged();
    }
    startTimerNoChanges();
}

// A project setting is part of the project: changing one is an edit, except
// for what the window records on closing, and for what the window puts right
// as the project opens.
void projectSession::settingChanged(projectSettings::key k)
{
    using key = projectSettings::key;
    if (k == key::autoSave || k == key::autoSaveDelay || k == key::autoSaveNoChanges || k == key::autoSaveNoChangesDelay)
        applySaveSettings();
    if (k == key::lastTab || k == key::openIndexes || !isOpen() || _opening)
        return;
    modelChanged();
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

void projectSession::setSaveFailure(const QString &failure)
{
    if (_saveFailure == failure)
        return;
    _saveFailure = failure;
    emit saveStateChanged();
}

void projectSession::resetState()
{
    _modified = false;
    _readWithProblems = false;
    _consentToSave = false;
    _saveFailure.clear();
    emit saveStateChanged();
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

    bool problems = false;
    if (loadFromFile) {
        projectSettings::instance()->reset();
        // Read into a set of its own: a file that is no project leaves the
        // (empty) models of the welcome page as they were.
        projectModels next;
        next.createEmpty(this);
        setCurrentModels(&next);
        const loadResult result = ::loadProject(project, &next);
        setCurrentModels(&_models);
        if (!result.ok) {
            freeModels(next);
            dialogs::critical(dialogParent(), tr("Error"),
                              fill(tr("The project {} could not be opened."), project) + QLatin1Char('\n') +
                                  result.messages.join(QLatin1Char('\n')));
            statusMessage(fill(tr("Project {} not loaded."), project), 5000, 3);
            return false;
        }
        replaceModels(next);
        problems = reportLoad(project, result);
    }

    _path = project;
    resetState();
    _readWithProblems = problems;
    // A project made from a template exists only in memory until saved.
    _modified = !loadFromFile;
    configureTimers();
    rememberLastProject(project);
    _opening = true;
    emit projectOpened(project);
    _opening = false;
    emit saveStateChanged();
    return true;
}

bool projectSession::reportLoad(const QString &project, const loadResult &result)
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
    return problems;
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
        setSaveFailure(tr("The project was read with problems and is not saved over its file automatically. "
                          "Use Save to replace it, or Save as... to keep it."));
        return saveOutcome::failed;
    }
    dialogs::messageRequest request;
    request.icon = QMessageBox::Warning;
    request.title = tr("Warning");
    request.text = fill(tr("The project {} was read with problems. Saving it writes what could be read over the "
                           "file, and what could not be read is lost from it."),
                        QFileInfo(_path).fileName());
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
        _consentToSave = true;
        return saveOutcome::saved;
    case QMessageBox::SaveAll:
        return _saveAsChooser && _saveAsChooser() ? saveOutcome::savedAs : saveOutcome::cancelled;
    case QMessageBox::Discard:
        return saveOutcome::discarded;
    default:
        return saveOutcome::cancelled;
    }
}

projectSession::saveOutcome projectSession::save(const QString &target, saveKind kind)
{
    if (target.isEmpty())
        return saveOutcome::failed;
    submitEditors();
    if (target == _path && needsConsentToSave()) {
        const saveOutcome consent = askConsent(kind);
        // Saved elsewhere, closed without saving, cancelled or failed: this
        // file is not written.
        if (consent != saveOutcome::saved)
            return consent;
    }

    QString error;
    const bool saved = ::saveProject(target, std::nullopt, &_models, &error);
    _saveTimerNoChanges->stop();

    const QString name = QFileInfo(target).fileName();
    if (!saved) {
        statusMessage(fill(tr("WARNING: Project {} not saved."), name), 5000, 3);
        if (!error.isEmpty())
            qCWarning(lcUi).noquote() << error;
        setSaveFailure(error.isEmpty() ? fill(tr("The project {} could not be written."), name) : error);
        return saveOutcome::failed;
    }
    statusMessage(fill(tr("Project {} saved."), name), 5000, 0);
    _modified = false;
    _saveFailure.clear();
    emit saveStateChanged();
    return saveOutcome::saved;
}

bool projectSession::saveDatas(const QString &projectName)
{
    if (!isOpen())
        return false;
    if (projectName.isEmpty() || projectName == _path) {
        const saveOutcome outcome = save(_path, saveKind::interactive);
        return outcome == saveOutcome::saved || outcome == saveOutcome::savedAs;
    }

    // Under a new name nothing is known about what the new folder holds.
    clearSaveCache();
    if (save(projectName, saveKind::interactive) != saveOutcome::saved) {
        // What was learnt about the new place says nothing about the old one.
        clearSaveCache();
        return false;
    }
    _path = projectName;
    // A whole copy was written: the new file holds everything there is.
    _readWithProblems = false;
    rememberLastProject(projectName);
    emit projectPathChanged(projectName);
    return true;
}

bool projectSession::saveAs(const QString &chosenName)
{
    if (chosenName.isEmpty() || !isOpen())
        return false;
    // The file dialog confirmed the name typed; the name saved may differ.
    const QString file = welcomeWidget::withProjectExtension(chosenName);
    const QString absolute = QFileInfo(file).absoluteFilePath();
    const bool replaces = QFileInfo::exists(file) && absolute != QFileInfo(_path).absoluteFilePath();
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
    switch (save(_path, saveKind::closing)) {
    case saveOutcome::saved:
    case saveOutcome::savedAs:
    case saveOutcome::discarded:
        break;
    case saveOutcome::cancelled:
        return false;
    case saveOutcome::failed:
        dialogs::critical(dialogParent(), tr("Error"),
                          fill(tr("The project {} could not be saved, so it stays open with your changes."),
                               QDir::toNativeSeparators(_path)) +
                              QLatin1String("\n\n") + _saveFailure + QLatin1String("\n\n") +
                              tr("Use \"Save as...\" to save it elsewhere."));
        return false;
    }

    emit projectClosing();
    _path.clear();
    rememberLastProject(QString());
    loadEmptyDatas();
    _saveTimer->stop();
    _saveTimerNoChanges->stop();
    ::clearSaveCache();
    resetState();
    emit projectClosed();
    return true;
}

bool projectSession::prepareQuit()
{
    if (!isOpen())
        return true;
    submitEditors();
    emit aboutToClose();

    saveOutcome outcome = saveOutcome::discarded;
    if (projectSettings::instance()->saveOnQuit()) {
        outcome = save(_path, saveKind::closing);
    } else if (_modified) {
        const auto answer = dialogs::warning(
            dialogParent(), tr("Warning"),
            fill(tr("The project {} has changes that are not saved. Save them before quitting?"),
                 QFileInfo(_path).fileName()),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Save)
            outcome = save(_path, saveKind::closing);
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
        fill(tr("The project {} could not be saved. Quit anyway and lose the changes since the last save?"), _path),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}
