#include "cli/cliProject.h"

#include "cli/cli.h"
#include "cli/cliArguments.h"
#include "core/storage/projectStorage.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/characterModel.h"
#include "core/models/plotModel.h"
#include "core/models/worldModel.h"
#include "core/settings/projectSettings.h"

#include <QFileInfo>
#include <QStandardItemModel>
#include <QTextStream>


namespace {
// Collects what the core reports about the project while it is read (duplicate
// IDs, a missing point-of-view character...) as notes of the project, instead
// of letting it reach the terminal as log lines.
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

cliProject::cliProject() = default;

cliProject::~cliProject()
{
    if (currentModels() == &models)
        setCurrentModels(nullptr);
}

int cliProject::open(const QString &projectPath, QTextStream &err)
{
    const QFileInfo fi(projectPath);
    path = fi.absoluteFilePath();
    if (!fi.exists()) {
        err << "narrix-cli: " << projectPath << ": no such project\n";
        return cliFailed;
    }
    if (fi.isDir()) {
        err << "narrix-cli: " << projectPath << ": is a folder; give the project file (.tvr) beside it\n";
        return cliFailed;
    }
    projectSettings::instance()->reset();
    models.createEmpty(&m_owner);
    setCurrentModels(&models);

    QStringList printed;
    loadResult result;
    {
        diagnosticsCapture capture;
        result = loadProject(path, &models);
        printed = capture.lines;
    }

    if (!result.ok) {
        for (const QString &m : result.messages)
            err << "narrix-cli: " << m << '\n';
        if (result.messages.isEmpty())
            err << "narrix-cli: " << projectPath << ": the project cannot be read\n";
        for (const QString &line : qAsConst(printed))
            err << "narrix-cli: " << line << '\n';
        return cliFailed;
    }
    missing = result.missing;
    notes = result.messages + result.warnings;
    notes += printed;
    for (const QString &name : qAsConst(missing))
        err << "narrix-cli: " << name << " wasn't found in project file.\n";
    for (const QString &note : qAsConst(notes))
        err << "narrix-cli: " << note << '\n';
    return missing.isEmpty() && notes.isEmpty() ? cliOk : cliProblems;
}

bool cliProject::save(const QString &newPath, QString *error)
{
    if (!newPath.isEmpty() && newPath != path) {
        // What the writer knows about the old folder says nothing about the new one.
        clearSaveCache();
        path = newPath;
    }
    return saveProject(path, std::nullopt, &models, error);
}

outlineItem *cliProject::root() const
{
    return static_cast<outlineItem *>(models.mdlOutline->rootItem);
}

QString cliProject::info(int column) const
{
    const QStandardItem *cell = models.mdlFlatData->item(0, column);
    return cell ? cell->text() : QString();
}

static void countOutline(const outlineItem *item, projectCounts &c)
{
    for (int row = 0; row < item->childCount(); ++row) {
        const outlineItem *child = item->childItem(row);
        ++(child->isFolder() ? c.folders : c.texts);
        countOutline(child, c);
    }
}

static int countRows(const QStandardItem *item)
{
    int n = 0;
    for (int row = 0; row < item->rowCount(); ++row)
        n += 1 + countRows(item->child(row));
    return n;
}

projectCounts cliProject::counts() const
{
    projectCounts c;
    countOutline(root(), c);
    c.characters = models.mdlCharacter->rowCount();
    c.plots = models.mdlPlots->rowCount();
    c.world = countRows(models.mdlWorld->invisibleRootItem());
    // Row 0 of both lists is the empty "none" entry.
    c.labels = qMax(0, models.mdlLabels->rowCount() - 1);
    c.statuses = qMax(0, models.mdlStatus->rowCount() - 1);
    return c;
}

bool checkArguments(const cliArguments &args, const QString &verb, QTextStream &err)
{
    if (!args.ok()) {
        err << "narrix-cli " << verb << ": " << args.error() << "\nTry 'narrix-cli " << verb << " --help'.\n";
        return false;
    }
    if (args.positional().size() != 1) {
        err << "narrix-cli " << verb << ": "
            << (args.positional().isEmpty() ? QStringLiteral("no project given")
                                            : QStringLiteral("one project only, got: %1").arg(args.positional().join(' ')))
            << "\nTry 'narrix-cli " << verb << " --help'.\n";
        return false;
    }
    return true;
}
