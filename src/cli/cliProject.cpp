/*
 * Wraps a core projectDocument for the verbs. open() checks the path, reads the project with
 * diagnostics captured, and turns the outcome into one of the three exit codes. It keeps the
 * missing files and notes for missing() and notes(). openForWriting() only sets the lock before
 * calling open(), so a writing verb calls it instead of open(). root(), info() and counts() read
 * the models the document loaded, and checkArguments() is the validation the verbs run before
 * opening.
 */
#include "cli/cliProject.h"

#include "cli/cli.h"
#include "cli/cliArguments.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/characterModel.h"
#include "core/models/plotModel.h"
#include "core/models/worldModel.h"

#include <QFileInfo>
#include <QStandardItemModel>
#include <QTextStream>


cliProject::cliProject() = default;

cliProject::~cliProject() = default;

int cliProject::openForWriting(const QString &projectPath, QTextStream &err, bool force)
{
    // Only the writing path turns locking on; a plain open() leaves the document's lock setting as
    // it is.
    m_document.setUsesLock(true);
    m_lockPolicy = force ? projectDocument::openOptions::whenLocked::ignore
                         : projectDocument::openOptions::whenLocked::refuse;
    return open(projectPath, err);
}

int cliProject::open(const QString &projectPath, QTextStream &err)
{
    const QFileInfo fi(projectPath);
    if (!fi.exists()) {
        err << "narrix-cli: " << projectPath << ": no such project\n";
        return cliFailed;
    }
    // A folder is refused because the project is opened through its .tvr file.
    if (fi.isDir()) {
        err << "narrix-cli: " << projectPath << ": is a folder; give the project file (.tvr) beside it\n";
        return cliFailed;
    }
    projectDocument::openOptions options;
    // The core's warnings become notes of the project instead of log lines.
    options.captureDiagnostics = true;
    options.locked = m_lockPolicy;
    // The absolute path is passed, so path() and the messages below name the file in full.
    const projectDocument::openResult result = m_document.open(fi.absoluteFilePath(), options);
    // A refusal by the lock is reported on its own, before any read result, and ends the verb with
    // nothing changed.
    if (result.locked) {
        err << "narrix-cli: " << fi.absoluteFilePath() << " is open in " << result.lockHolder.describe()
            << "; nothing changed (close it there first, or use --force to write all the same)\n";
        return cliFailed;
    }

    // For an unreadable project, the loader's messages are printed; a generic line is added only
    // when it gave none, and the captured diagnostics come last.
    if (!result.ok()) {
        for (const QString &m : result.load.messages)
            err << "narrix-cli: " << m << '\n';
        if (result.load.messages.isEmpty())
            err << "narrix-cli: " << projectPath << ": the project cannot be read\n";
        for (const QString &line : result.diagnostics)
            err << "narrix-cli: " << line << '\n';
        return cliFailed;
    }
    m_missing = result.load.missing;
    m_notes = result.load.messages + result.load.warnings;
    m_notes += result.diagnostics;
    for (const QString &name : qAsConst(m_missing))
        err << "narrix-cli: " << name << " wasn't found in project file.\n";
    for (const QString &note : qAsConst(m_notes))
        err << "narrix-cli: " << note << '\n';
    // Any missing file or any note, even a harmless warning, gives cliProblems. For example, one
    // missing file and no notes gives 1.
    return m_missing.isEmpty() && m_notes.isEmpty() ? cliOk : cliProblems;
}

bool cliProject::save(const QString &newPath, QString *error)
{
    // The verbs that save refuse a project read with problems unless --force
    // was given: reaching here is the writer's consent.
    m_document.allowSavingOverProblems();
    // An empty newPath saves in place.
    const bool saved = newPath.isEmpty() ? m_document.save() : m_document.saveAs(newPath);
    if (!saved && error)
        *error = m_document.saveFailure();
    return saved;
}

outlineItem *cliProject::root() const
{
    return static_cast<outlineItem *>(models().mdlOutline->rootItem);
}

QString cliProject::info(int column) const
{
    const QStandardItem *cell = models().mdlFlatData->item(0, column);
    // A project with no row 0 gives an empty string rather than a crash.
    return cell ? cell->text() : QString();
}

static void countOutline(const outlineItem *item, projectCounts &c)
{
    for (int row = 0; row < item->childCount(); ++row) {
        const outlineItem *child = item->childItem(row);
        // Folders and texts are counted at every depth; the root itself is not counted.
        ++(child->isFolder() ? c.folders : c.texts);
        countOutline(child, c);
    }
}

// Counts every descendant once, following the column-0 children only. For example, two top-level
// entries with one child each give 4.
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
    const projectModels &m = models();
    c.characters = m.mdlCharacter->rowCount();
    c.plots = m.mdlPlots->rowCount();
    // Starting from the invisible root keeps the root out of the count.
    c.world = countRows(m.mdlWorld->invisibleRootItem());
    // Row 0 of both lists is the empty "none" entry.
    c.labels = qMax(0, m.mdlLabels->rowCount() - 1);
    // For example, 4 rows give 3 statuses, and an empty model gives 0 rather than -1.
    c.statuses = qMax(0, m.mdlStatus->rowCount() - 1);
    return c;
}

bool checkArguments(const cliArguments &args, const QString &verb, QTextStream &err)
{
    if (!args.ok()) {
        err << "narrix-cli " << verb << ": " << args.error() << "\nTry 'narrix-cli " << verb << " --help'.\n";
        return false;
    }
    // For example, "a.tvr b.tvr" is reported as "one project only, got: a.tvr b.tvr".
    if (args.positional().size() != 1) {
        err << "narrix-cli " << verb << ": "
            << (args.positional().isEmpty() ? QStringLiteral("no project given")
                                            : QStringLiteral("one project only, got: %1").arg(args.positional().join(' ')))
            << "\nTry 'narrix-cli " << verb << " --help'.\n";
        return false;
    }
    return true;
}
