/*
 * Replaces an output file only with a complete new version: prepare makes an empty hidden file
 * beside the target, the writer fills temporaryPath(), and commit flushes it, copies permissions
 * and renames it onto the target. Until commit succeeds, the destructor deletes that file, so any
 * early return by the caller cleans up. Static helpers check output paths against a project and
 * derive an extension from a file-dialog filter.
 */
#include "core/compile/engine/exportTarget.h"

#include "core/base/safeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Export)
};
} // namespace

// With no suffix given, the last suffix of the target is used: "book.tar.gz" gives "gz".
exportTarget::exportTarget(const QString &target, const QString &suffix)
    : m_target(target), m_suffix(suffix.isEmpty() ? QFileInfo(target).suffix() : suffix)
{
}

exportTarget::~exportTarget()
{
    if (!m_committed && !m_temporary.isEmpty())
        QFile::remove(m_temporary);
}

bool exportTarget::prepare(QString *error)
{
    // A device or a pipe at the target would become a plain file.
    if (!safeFile::replaceable(m_target, error))
        return false;
    const QFileInfo info(m_target);
    const QString suffix = m_suffix.isEmpty() ? QString() : QLatin1Char('.') + m_suffix;
    // For "/w/book.docx" the name is "/w/.book", a marker with six random characters, then
    // ".docx". Staying in the target's folder keeps the final rename on one file system.
    QTemporaryFile file(info.absoluteDir().filePath(QLatin1Char('.') + info.completeBaseName()
                                                    + QStringLiteral(".narrix-XXXXXX") + suffix));
    // The file must outlive this QTemporaryFile, which closes it when the function ends; removal
    // is left to the destructor.
    file.setAutoRemove(false);
    if (!file.open()) {
        if (error)
            *error = Tr::tr("Cannot write %1: %2").arg(m_target, file.errorString());
        return false;
    }
    m_temporary = file.fileName();
    return true;
}

// Complete on disk before it takes the target's name.
static bool flushToDisk(const QString &path)
{
#ifdef Q_OS_UNIX
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return ::fsync(file.handle()) == 0;
#else
    return QFileInfo::exists(path);
#endif
}

// A temporary file is private to its owner; the finished file gets what a
// file created normally would (or the permissions of the file it replaces).
static void givePermissions(const QString &temporary, const QString &target)
{
#ifdef Q_OS_UNIX
    struct stat existing;
    mode_t mode;
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        // A umask can only be read by setting it, so it is set to 0 and restored at once. With a
        // mask of 022 the mode is 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(QFile::encodeName(temporary).constData(), mode);
#else
    Q_UNUSED(temporary)
    Q_UNUSED(target)
#endif
}

bool exportTarget::commit(QString *error)
{
    // An empty path means prepare was never called or failed. A missing file or a failed flush
    // counts as no output.
    if (m_temporary.isEmpty() || !QFileInfo(m_temporary).isFile() || !flushToDisk(m_temporary)) {
        if (error)
            *error = Tr::tr("Cannot write %1: the converter wrote no file").arg(m_target);
        return false;
    }
    givePermissions(m_temporary, m_target);
    const QByteArray from = QFile::encodeName(m_temporary), to = QFile::encodeName(m_target);
#ifdef Q_OS_WIN
    // On Windows std::rename fails when the destination exists, so the target is removed first.
    QFile::remove(m_target);
#endif
    if (std::rename(from.constData(), to.constData()) != 0) {
        if (error)
            *error = Tr::tr("Cannot write %1: %2").arg(m_target, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_committed = true;
    return true;
}

bool exportTarget::insideProject(const QString &output, const QString &projectPath)
{
    if (output.isEmpty() || projectPath.isEmpty())
        return false;
    const QFileInfo out(output);
    const QString target = out.exists() ? out.canonicalFilePath()
                                        : QFileInfo(out.absolutePath()).canonicalFilePath() + QLatin1Char('/') + out.fileName();
    const QFileInfo projectFile(projectPath);
    if (target == projectFile.canonicalFilePath())
        return true;
    // For "/w/novel.proj" the folder is "/w/novel". "/w/novel/a.txt" lies inside it, but
    // "/w/novel2/a.txt" does not, thanks to the trailing slash.
    const QString folder = QFileInfo(projectFile.absolutePath() + QLatin1Char('/') + projectFile.completeBaseName())
                               .canonicalFilePath();
    return !folder.isEmpty() && QFileInfo(folder).isDir() && target.startsWith(folder + QLatin1Char('/'));
}

QString exportTarget::extensionOf(const QString &filter)
{
    const int open = filter.indexOf(QLatin1Char('('));
    const int close = filter.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return QString();
    const QString inside = filter.mid(open + 1, close - open - 1);
    const int dot = inside.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    // Only the first pattern counts: "Images (*.png *.jpg)" gives "png", and "PDF files (*.pdf);;
    // Any files (*)" gives "pdf".
    return inside.mid(dot + 1).section(QLatin1Char(' '), 0, 0);
}

QString exportTarget::withExtension(const QString &name, const QString &filter)
{
    const QString extension = extensionOf(filter);
    if (extension.isEmpty() || name.endsWith(QLatin1Char('.') + extension))
        return name;
    return name + QLatin1Char('.') + extension;
}
