/*
 * Implements the safeFile primitives. write hands the data to a one-file fileBatch and commits it,
 * read defers to boundedFile with the per-file limit, and rename, remove and syncFolder act on the
 * disk directly. Two process-wide hooks, held in function-local statics, let tests fail a step
 * (stepAllowed) or stop the program just before a change to the disk (crashPoint); rename and
 * remove call crashPoint before acting. canWrite, unwritableReason and replaceable judge a target
 * path before anything is written.
 */
#include "core/base/safeFile.h"

#include "core/base/boundedFile.h"
#include "core/base/fileBatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(safeFile)
};

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

// The platform's last error as text: the Windows error number, or strerror of errno elsewhere. It
// must be called right after the failing call, before another call can change the error.
QString systemError()
{
#ifdef Q_OS_WIN
    return QStringLiteral("error %1").arg(GetLastError());
#else
    return QString::fromLocal8Bit(std::strerror(errno));
#endif
}

} // namespace

namespace safeFile {

bool write(const QString &path, const QByteArray &data, QString *error)
{
    fileBatch batch;
    return batch.add(path, data, error) && batch.commit(error);
}

bool read(const QString &path, QByteArray *data, QString *error)
{
    return boundedFile::read(path, boundedFile::fileLimit, data, error) == boundedFile::status::ok;
}

bool rename(const QString &from, const QString &to, QString *error)
{
    // The crash hook runs first, so a test can stop here even when the rename would then be
    // refused.
    crashPoint();
    if (QFileInfo(to).isDir()) {
        setError(error, Tr::tr("Cannot replace %1: it is a folder").arg(QDir::toNativeSeparators(to)));
        return false;
    }
#ifdef Q_OS_WIN
    // MOVEFILE_REPLACE_EXISTING replaces a file already at `to`; MOVEFILE_WRITE_THROUGH makes the
    // call return only once the move has been flushed to the disk.
    const bool ok = MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
                                reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    // POSIX rename replaces an existing file at `to` in one step.
    const bool ok = ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
    if (!ok)
        setError(error, Tr::tr("Cannot rename %1 to %2: %3")
                            .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), systemError()));
    return ok;
}

bool remove(const QString &path)
{
    const QFileInfo info(path);
    // A link to a folder is removed (the link goes, not its target); a real folder is refused
    // before the crash hook is called.
    if (info.isDir() && !info.isSymLink())
        return false;
    crashPoint();
    return QFile::remove(path);
}

void syncFolder(const QString &folder)
{
#ifndef Q_OS_WIN
    // Opening the folder read-only and fsyncing it flushes its entries; when it cannot be opened,
    // nothing is done.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder)
#endif
}

namespace {
faultHook &hook()
{
    static faultHook h;
    return h;
}

crashHook &crashHookHolder()
{
    static crashHook h;
    return h;
}
} // namespace

void setCrashHook(crashHook h)
{
    crashHookHolder() = std::move(h);
}

void crashPoint()
{
    // An empty std::function means no hook is set: crashPoint then does nothing, as in ordinary
    // runs.
    if (crashHookHolder())
        crashHookHolder()();
}

void setFaultHook(faultHook h)
{
    hook() = std::move(h);
}

bool stepAllowed(const QString &target, bool renaming)
{
    // With no hook set, every step is allowed.
    return !hook() || hook()(target, renaming);
}

bool canWrite(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return !info.isDir() && info.isWritable();
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && folder.isWritable();
}

QString unwritableReason(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.isDir())
            return Tr::tr("it is a folder");
        if (!info.isFile())
            return Tr::tr("it is not an ordinary file but a device, a pipe or a socket");
        return info.isWritable() ? QString() : Tr::tr("the file is read-only");
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return Tr::tr("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return Tr::tr("%1 is not a folder").arg(QDir::toNativeSeparators(folder.filePath()));
    return folder.isWritable() ? QString()
                               : Tr::tr("the folder %1 is not writable").arg(QDir::toNativeSeparators(folder.filePath()));
}

bool replaceable(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // QFileInfo::isFile follows links, so a link to a regular file is replaceable too.
    if (!info.exists() || info.isFile())
        return true;
    setError(error, Tr::tr("Cannot write %1: %2; nothing was replaced.")
                        .arg(QDir::toNativeSeparators(path),
                             info.isDir() ? Tr::tr("it is a folder")
                                          : Tr::tr("it is not an ordinary file but a device, a pipe or a socket")));
    return false;
}

} // namespace safeFile
