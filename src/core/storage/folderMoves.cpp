#include "core/storage/folderMoves.h"

#include "core/base/fileBatch.h"
#include "core/base/safeFile.h"
#include "core/storage/projectFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

namespace {

// Hidden, so that the loader never reads what lies there.
const QString stashName = QStringLiteral(".narrix-moves");
const QString planName = QStringLiteral("plan");
// Present once every source has been set aside: from then on a source
// missing from the hidden folder has been put at its target.
const QString placingName = QStringLiteral("placing");
const QByteArray planHeader = QByteArrayLiteral("narrix-moves 1");

using planned = folderMoves::planned;

QString stashOf(const QString &folder)
{
    return folder + QLatin1Char('/') + stashName;
}

QString slot(const QString &folder, int index)
{
    return stashOf(folder) + QLatin1Char('/') + QString::number(index);
}

// Where a stale project file that stood at a move's target waits until the save is complete.
QString displacedSlot(const QString &folder, int index)
{
    return stashOf(folder) + QStringLiteral("/d") + QString::number(index);
}

QString inFolder(const QString &folder, const QString &relative)
{
    return folder + QLatin1Char('/') + relative;
}

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool isBelow(const QString &path, const QString &folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

bool isEmptyFolder(const QString &path)
{
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Nothing is ever put through a link to a place outside the project, and no
// folder is ever created there.
bool makeParent(const QString &root, const QString &path)
{
    return makeFolderInside(root, QFileInfo(path).path());
}

void syncFolders(const QSet<QString> &folders)
{
    for (const QString &f : folders)
        safeFile::syncFolder(f);
}

QByteArray planText(const QList<planned> &plan)
{
    QByteArray text = planHeader + '\n';
    for (const planned &m : plan)
        text += "M " + QByteArray::number(m.index) + ' ' + QUrl::toPercentEncoding(m.from) + ' '
                + QUrl::toPercentEncoding(m.to) + '\n';
    return text;
}

// False when there is no plan or it cannot be read; a line that names a
// path outside the project is dropped, so a planted plan moves nothing out.
bool readPlan(const QString &folder, QList<planned> *plan)
{
    QByteArray text;
    const QString path = stashOf(folder) + QLatin1Char('/') + planName;
    if (!QFileInfo(path).isFile() || !safeFile::read(path, &text))
        return false;
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first() != planHeader)
        return false;
    QSet<int> indexes;
    for (const QByteArray &line : lines.mid(1)) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 4 || fields.at(0) != "M")
            continue;
        bool ok = false;
        planned m;
        m.index = fields.at(1).toInt(&ok);
        m.from = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(2)));
        m.to = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(3)));
        if (ok && m.index >= 0 && !indexes.contains(m.index) && isProjectPath(m.from) && isProjectPath(m.to)) {
            indexes.insert(m.index);
            plan->append(m);
        }
    }
    return true;
}

// The files and folders below `dir` when it holds nothing but temporary
// files that batches cut short left behind (and folders holding only
// those); false when it holds anything else.
bool onlyLeftovers(const QString &dir, QStringList *files, QStringList *folders)
{
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entries) {
        if (e.isSymLink())
            return false;
        if (e.isDir()) {
            if (!onlyLeftovers(e.filePath(), files, folders))
                return false;
            folders->append(e.filePath());
        } else if (fileBatch::leftoverTarget(e.fileName()).isEmpty()) {
            return false;
        } else {
            files->append(e.filePath());
        }
    }
    return true;
}

// A folder that stands where a file must go back. A save that was cut short
// may have created it for the new places of its files; what it holds then
// is nothing but their unfinished temporary files.
bool clearWay(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink() || !info.isDir())
        return !present(path);
    QStringList files;
    QStringList folders;
    if (!onlyLeftovers(path, &files, &folders))
        return false;
    for (const QString &f : qAsConst(files))
        safeFile::remove(f);
    for (const QString &f : qAsConst(folders)) // deepest first
        QDir().rmdir(f);
    return QDir().rmdir(path);
}

// Puts every moved file back, whatever point the moves had reached. Done in
// two passes that may each be cut short and run again: first what was put
// at a target goes back to the hidden folder (and a stale file it replaced
// returns to the target), then everything in the hidden folder goes back to
// its source. False when something could not be put back; it then waits in
// the hidden folder with the plan.
bool undoPlan(const QString &folder, const QList<planned> &plan)
{
    bool ok = true;
    QSet<QString> touched{stashOf(folder)};
    const QString placing = stashOf(folder) + QLatin1Char('/') + placingName;
    if (present(placing)) {
        for (int k = plan.size() - 1; k >= 0; --k) {
            const planned &m = plan.at(k);
            const QString target = inFolder(folder, m.to);
            const QString source = slot(folder, m.index);
            if (!present(source) && present(target) && !safeFile::rename(target, source))
                ok = false;
            const QString displaced = displacedSlot(folder, m.index);
            if (present(displaced)
                && !(makeParent(folder, target) && !present(target) && safeFile::rename(displaced, target)))
                ok = false;
            touched.insert(QFileInfo(target).path());
        }
        if (!ok)
            return false;
        safeFile::syncFolder(stashOf(folder));
        safeFile::remove(placing);
    }
    for (const planned &m : plan) {
        const QString source = slot(folder, m.index);
        if (!present(source))
            continue;
        const QString back = inFolder(folder, m.from);
        if (!makeParent(folder, back) || !clearWay(back) || !safeFile::rename(source, back))
            ok = false;
        touched.insert(QFileInfo(back).path());
    }
    syncFolders(touched);
    return ok;
}

// Drops the plan once nothing waits in the hidden folder any more, and the
// folder itself when that leaves it empty.
void dropPlan(const QString &folder)
{
    const QString stash = stashOf(folder);
    safeFile::remove(stash + QLatin1Char('/') + placingName);
    safeFile::remove(stash + QLatin1Char('/') + planName);
    fileBatch::removeLeftovers(stash + QLatin1Char('/') + planName);
    fileBatch::removeLeftovers(stash + QLatin1Char('/') + placingName);
    if (isEmptyFolder(stash))
        QDir().rmdir(stash);
    safeFile::syncFolder(folder);
}

void finishPlan(const QString &folder, const QList<planned> &plan)
{
    for (const planned &m : plan) {
        const QString displaced = displacedSlot(folder, m.index);
        if (QFileInfo(displaced).isFile() || QFileInfo(displaced).isSymLink())
            safeFile::remove(displaced);
    }
    dropPlan(folder);
}

} // namespace

folderMoves::folderMoves(const QString &folder) : m_folder(folder) {}

QString folderMoves::stashFolder()
{
    return stashName;
}

bool folderMoves::blocked(const QString &folder)
{
    return present(stashOf(folder));
}

// Moves are kept from the last to the first, as the sources are set aside:
// a move whose source lies in a folder already set aside (an item that left
// a folder that moves later in the list) is left out; the item's file is
// then written at its new place and the old one removed as stale.
QList<planned> folderMoves::choose(const QList<projectMove> &moves) const
{
    QList<planned> chosen;
    for (int i = moves.size() - 1; i >= 0; --i) {
        const projectMove &m = moves.at(i);
        const QString source = inFolder(m_folder, m.from);
        if (m.from == m.to || !isProjectPath(m.from) || !isProjectPath(m.to) || isBelow(m.to, m.from)
            || !present(source) || !staysInside(m_folder, QFileInfo(source).path()))
            continue;
        bool clash = false;
        for (const planned &c : qAsConst(chosen))
            clash = clash || m.from == c.from || isBelow(m.from, c.from) || m.to == c.to;
        if (!clash)
            chosen.prepend({i, m.from, m.to});
    }
    return chosen;
}

QList<projectMove> folderMoves::apply(const QList<projectMove> &moves)
{
    m_plan.clear();
    QList<planned> plan = choose(moves);
    if (plan.isEmpty() || blocked(m_folder))
        return {};
    const QString stash = stashOf(m_folder);
    if (!QDir().mkdir(stash))
        return {};
    safeFile::syncFolder(m_folder);
    if (!safeFile::write(stash + QLatin1Char('/') + planName, planText(plan))) {
        dropPlan(m_folder);
        return {};
    }
    m_plan = plan;
    QSet<QString> touched{stash};
    for (int k = plan.size() - 1; k >= 0; --k) {
        const planned &m = plan.at(k);
        const QString source = inFolder(m_folder, m.from);
        if (!safeFile::stepAllowed(source, true) || !safeFile::rename(source, slot(m_folder, m.index))) {
            undo();
            return {};
        }
        touched.insert(QFileInfo(source).path());
    }
    syncFolders(touched);
    if (!safeFile::write(stash + QLatin1Char('/') + placingName, QByteArray())) {
        undo();
        return {};
    }
    touched = {stash};
    QList<projectMove> done;
    for (const planned &m : qAsConst(plan)) {
        if (!place(m)) {
            undo();
            return {};
        }
        touched.insert(QFileInfo(inFolder(m_folder, m.to)).path());
        done.append({m.from, m.to});
    }
    syncFolders(touched);
    return done;
}

// Puts a set-aside source at its target. What stands there must be a stale
// project file, which waits in the hidden folder until the save is complete,
// or an empty folder; anything else stops the moves.
bool folderMoves::place(const planned &m)
{
    const QString target = inFolder(m_folder, m.to);
    if (!safeFile::stepAllowed(target, true) || !makeParent(m_folder, target))
        return false;
    const QFileInfo there(target);
    if (there.isSymLink() || there.isFile()) {
        if (!isProjectFile(m.to) || !safeFile::rename(target, displacedSlot(m_folder, m.index)))
            return false;
    } else if (there.isDir()) {
        if (!isEmptyFolder(target) || !QDir().rmdir(target))
            return false;
    }
    return safeFile::rename(slot(m_folder, m.index), target);
}

void folderMoves::undo()
{
    if (m_plan.isEmpty())
        return;
    if (undoPlan(m_folder, m_plan))
        dropPlan(m_folder);
    m_plan.clear();
}

void folderMoves::finish()
{
    if (m_plan.isEmpty())
        return;
    finishPlan(m_folder, m_plan);
    m_plan.clear();
}

void folderMoves::recover(const QString &folder, bool completed, QStringList *kept)
{
    const QString stash = stashOf(folder);
    if (!QFileInfo(stash).isDir() || QFileInfo(stash).isSymLink())
        return;
    QList<planned> plan;
    if (readPlan(folder, &plan)) {
        if (completed)
            finishPlan(folder, plan);
        else if (undoPlan(folder, plan))
            dropPlan(folder);
    } else if (!present(stash + QLatin1Char('/') + planName)) {
        // No plan: its writing was cut short (nothing was moved yet), or the
        // files were left by a version that kept none. Only the unfinished
        // plan is removed; files are never.
        dropPlan(folder);
    }
    if (kept && present(stash)) {
        const QFileInfoList left =
            QDir(stash).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &e : left)
            kept->append(stashName + QLatin1Char('/') + e.fileName());
    }
}
