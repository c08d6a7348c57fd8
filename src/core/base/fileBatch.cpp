/*
 * Replaces several files as one batch. add() writes each file to a hidden temporary file beside
 * its target and copies the target's permissions onto it. flush() then forces every temporary file
 * to the disk: on Linux with 16 or more files it syncs the whole file system at once, and
 * otherwise it flushes file by file. commit() flushes if that is still needed, renames the files
 * over their targets in the order they were added, and syncs each folder it touched once. Pairs
 * wait in m_pending until they are renamed, kept or discarded, and the destructor removes whatever
 * is left.
 */
#include "core/base/fileBatch.h"

#include "core/base/safeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// From this many files on, one flush of the whole file system is cheaper
// than one flush per file.
constexpr int wholeDiskFlushFrom = 16;

// Gives tr() the "safeFile" translation context, so these messages share their translations with
// safeFile's own messages.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(safeFile)
};

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

// The suffix is a random 64-bit number in base 36: 1 to 13 of [0-9a-z].
QString temporaryName(const QString &path)
{
    const QFileInfo info(path);
    // For "/p/scene.md" the name becomes "/p/.scene.md.tmp-" plus the suffix, which is the shape
    // that leftoverTarget() recognises.
    const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
    return info.path() + QLatin1String("/.") + info.fileName() + QLatin1String(".tmp-") + suffix;
}

// The file is reopened by name after it was closed; failing to open it counts as a failed flush.
bool flushFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace

QString fileBatch::leftoverTarget(const QString &fileName)
{
    // The pattern is anchored at both ends and needs the leading dot and a lowercase base-36
    // suffix: ".scene.md.tmp-k3x" gives "scene.md", while "scene.md.tmp-k3x" or
    // ".scene.md.tmp-K3X" gives an empty string.
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.tmp-[0-9a-z]{1,13}$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() ? match.captured(1) : QString();
}

void fileBatch::removeLeftovers(const QString &target)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    // Hidden entries are listed because every temporary file name starts with a dot.
    const QFileInfoList entries =
        info.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // Symbolic links are skipped, so a link is never removed even when its name matches a
        // leftover.
        if (!entry.isSymLink() && entry.fileName().startsWith(QLatin1Char('.'))
            && leftoverTarget(entry.fileName()) == name)
            safeFile::remove(entry.filePath());
    }
}

fileBatch::~fileBatch()
{
    discard();
}

bool fileBatch::add(const QString &path, const QByteArray &data, QString *error)
{
    const QString display = QDir::toNativeSeparators(path);
    if (!safeFile::stepAllowed(path, false)) {
        setError(error, Tr::tr("Cannot write %1: the disk refused it.").arg(display));
        return false;
    }
    // A device or a pipe at the target would become a plain file.
    if (!safeFile::replaceable(path, error))
        return false;
    // A new temporary file is not yet on the disk; without this reset, a later flush() would
    // return early and commit() would rename an unflushed file.
    m_flushed = false;
    safeFile::crashPoint();
    QFile temp;
    // NewOnly fails when the name already exists, so a clash with a leftover or another batch
    // draws a new random suffix instead of overwriting; eight tries are made in all.
    for (int attempt = 0; attempt < 8 && !temp.isOpen(); ++attempt) {
        temp.setFileName(temporaryName(path));
        temp.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!temp.isOpen()) {
        setError(error, Tr::tr("Cannot create a file beside %1: %2").arg(display, temp.errorString()));
        return false;
    }
    // A short write or a failed flush both count as failure.
    const bool written = temp.write(data) == data.size() && temp.flush();
    const QString writeError = temp.errorString();
    temp.close();
    // close() writes out any bytes still buffered, so its error is checked as well; on failure the
    // temporary file is removed and nothing joins the batch.
    if (!written || temp.error() != QFileDevice::NoError) {
        QFile::remove(temp.fileName());
        setError(error, Tr::tr("Cannot write %1: %2").arg(display, writeError));
        return false;
    }
    // A new target gets the temporary file's default permissions; an existing one keeps its own
    // after the rename.
    if (QFileInfo::exists(path))
        QFile::setPermissions(temp.fileName(), QFile::permissions(path));
    // The order of adding is the order commit() renames in.
    m_pending.append({temp.fileName(), path});
    return true;
}

bool fileBatch::flushAll(QString *error)
{
#ifdef Q_OS_LINUX
    // If the folder cannot be opened or syncfs fails, the code falls back to flushing each file.
    if (m_pending.size() >= wholeDiskFlushFrom) {
        const int fd = ::open(QFile::encodeName(QFileInfo(m_pending.first().temp).path()).constData(),
                              O_RDONLY | O_DIRECTORY);
        const bool ok = fd >= 0 && ::syncfs(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (ok)
            return true;
    }
#endif
    for (const pending &p : qAsConst(m_pending)) {
        // Stops at the first file that cannot be flushed; the message names its target, not the
        // temporary file.
        if (!flushFile(p.temp)) {
            setError(error, Tr::tr("Cannot write %1 to the disk.").arg(QDir::toNativeSeparators(p.target)));
            return false;
        }
    }
    return true;
}

bool fileBatch::flush(QString *error)
{
    // Calling flush() before commit() therefore does not flush the files a second time.
    if (m_flushed)
        return true;
    if (!flushAll(error)) {
        // On failure every temporary file is removed and the batch emptied, so a commit() that
        // follows renames nothing.
        discard();
        return false;
    }
    m_flushed = true;
    return true;
}

QList<QPair<QString, QString>> fileBatch::renames() const
{
    QList<QPair<QString, QString>> result;
    for (const pending &p : m_pending)
        result.append({p.temp, p.target});
    return result;
}

bool fileBatch::commit(QString *error)
{
    // Cleared first, so committed() reflects only this call, even when it fails before any rename.
    m_committed.clear();
    if (!flush(error))
        return false;
    QSet<QString> folders;
    bool ok = true;
    while (!m_pending.isEmpty()) {
        const pending &p = m_pending.first();
        if (!safeFile::stepAllowed(p.target, true)) {
            setError(error, Tr::tr("Cannot rename %1 over %2.")
                                .arg(QDir::toNativeSeparators(p.temp), QDir::toNativeSeparators(p.target)));
            ok = false;
            break;
        }
        if (!safeFile::rename(p.temp, p.target, error)) {
            ok = false;
            break;
        }
        // Each target is recorded right after its rename. After a failure, m_committed holds
        // exactly the replaced targets and m_pending holds the rest.
        m_committed.append(p.target);
        folders.insert(QFileInfo(p.target).path());
        m_pending.removeFirst();
    }
    // Folders are synced even after a failure, so the renames already done also reach the disk;
    // the set syncs each folder only once.
    for (const QString &folder : qAsConst(folders))
        safeFile::syncFolder(folder);
    return ok;
}

void fileBatch::keep()
{
    // Forgets the pairs without removing their files, so the destructor's discard() leaves them
    // for the journal.
    m_pending.clear();
    m_flushed = false;
}

void fileBatch::discard()
{
    // Removal failures are ignored; the list is cleared regardless.
    for (const pending &p : qAsConst(m_pending))
        QFile::remove(p.temp);
    m_pending.clear();
    m_flushed = false;
}
