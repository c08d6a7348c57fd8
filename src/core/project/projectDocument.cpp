#include "core/project/projectDocument.h"

#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/worldModel.h"
#include "core/settings/projectSettings.h"
#include "core/storage/projectStorage.h"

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
    if (currentModels() == &_models)
        setCurrentModels(nullptr);
}

// ---------------------------------------------------------------- models

void projectDocument::replaceWithEmptyModels()
{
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
    if (!_modified) {
        _modified = true;
        emit stateChanged();
    }
    emit contentsChanged();
}

// ---------------------------------------------------------------- state

void projectDocument::setPath(const QString &path)
{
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

projectDocument::openResult projectDocument::open(const QString &path, const openOptions &options)
{
    projectSettings::instance()->reset();
    // Read into a set of its own: a file that is no project leaves the
    // current models as they were.
    projectModels next;
    next.createEmpty(this);
    const openResult result = read(path, options, &next);
    if (!result.ok()) {
        freeModels(next);
        return result;
    }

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
    setPath(path);
    resetState();
    _openReport = openResult();
    // A project made from a template exists only in memory until saved.
    _modified = true;
    emit stateChanged();
    emit opened(path);
}

// ---------------------------------------------------------------- saving

bool projectDocument::write(const QString &target)
{
    QString error;
    emit aboutToWrite(target);
    if (!::saveProject(target, std::nullopt, &_models, &error)) {
        setSaveFailure(error.isEmpty()
                           ? tr("The project {} could not be written.").replace(QLatin1String("{}"),
                                                                               QFileInfo(target).fileName())
                           : error);
        return false;
    }
    _modified = false;
    _saveFailure.clear();
    emit stateChanged();
    emit written(target);
    return true;
}

bool projectDocument::save()
{
    if (!isOpen())
        return false;
    if (needsConsentToSave()) {
        setSaveFailure(tr("The project {} was read with problems and is not saved over its file without the "
                          "writer's consent.")
                           .replace(QLatin1String("{}"), QFileInfo(_path).fileName()));
        return false;
    }
    return write(_path);
}

bool projectDocument::saveAs(const QString &path)
{
    // A project made in memory comes in through adopt().
    if (path.isEmpty() || !isOpen())
        return false;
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
    if (isOpen())
        emit closing(_path);
    setPath(QString());
    replaceWithEmptyModels();
    ::clearSaveCache();
    resetState();
    _openReport = openResult();
    emit stateChanged();
    emit closed();
}
