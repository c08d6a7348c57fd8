/*
 * Writes files so that the target is replaced in one step: the data goes to a hidden, randomly
 * named temporary beside the target, is flushed to disk, takes over the target's permissions and
 * is then renamed over it, so the target holds either the old or the new content. A failed write
 * removes the temporary and leaves the target untouched. Reading, renaming, folder syncing and the
 * writability check report problems through the same optional message pointer, which may be null.
 */
#include "load_save/safeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("safeFile", text);
}

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

// For "/a/b.tvr" this gives "/a/.b.tvr.tmp-" plus a random base-36 number; staying in the target's
// folder keeps the later rename on one file system.
QString temporaryName(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
    return info.path() + QLatin1String("/.") + info.fileName() + QLatin1String(".tmp-") + suffix;
}

// flush only hands Qt's buffer to the operating system; fsync or _commit then asks the system to
// put the data on disk.
bool flushToDisk(QFile &file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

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
    const QString display = QDir::toNativeSeparators(path);
    QFile temp;
    // NewOnly fails when the name already exists, so a clash leads to a fresh random name; after
    // eight failed tries the write gives up.
    for (int attempt = 0; attempt < 8 && !temp.isOpen(); ++attempt) {
        temp.setFileName(temporaryName(path));
        temp.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!temp.isOpen()) {
        setError(error, tr("Cannot create a file beside %1: %2").arg(display, temp.errorString()));
        return false;
    }
    const QString tempName = temp.fileName();
    // A short write and a failed flush both count as failure; the error text is taken before close
    // so that it describes the write.
    const bool written = temp.write(data) == data.size() && flushToDisk(temp);
    const QString writeError = temp.errorString();
    temp.close();
    if (!written) {
        QFile::remove(tempName);
        setError(error, tr("Cannot write %1: %2").arg(display, writeError));
        return false;
    }
    // A new temporary gets default permissions; copying those of an existing target keeps them
    // across the replace.
    if (QFileInfo::exists(path))
        QFile::setPermissions(tempName, QFile::permissions(path));
    QString renameError;
    if (!rename(tempName, path, &renameError)) {
        QFile::remove(tempName);
        setError(error, renameError);
        return false;
    }
    return true;
}

bool read(const QString &path, QByteArray *data, QString *error)
{
    QFile file(path);
    // A folder is refused with its own message instead of the open error.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        setError(error, tr("Cannot read %1: %2")
                            .arg(QDir::toNativeSeparators(path),
                                 QFileInfo(path).isDir() ? tr("it is a folder") : file.errorString()));
        return false;
    }
    QByteArray content = file.readAll();
    // readAll returns whatever it got even on error, so the device state is checked; *data is left
    // unchanged on any failure.
    if (file.error() != QFileDevice::NoError) {
        setError(error, tr("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    *data = std::move(content);
    return true;
}

bool rename(const QString &from, const QString &to, QString *error)
{
    // A folder at the target is refused before the platform rename is tried.
    if (QFileInfo(to).isDir()) {
        setError(error, tr("Cannot replace %1: it is a folder").arg(QDir::toNativeSeparators(to)));
        return false;
    }
#ifdef Q_OS_WIN
    // REPLACE_EXISTING lets the move overwrite the target, and WRITE_THROUGH makes the call return
    // only once the move is flushed; on POSIX, rename replaces an existing file in one step.
    const bool ok = MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
                                reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    const bool ok = ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
    if (!ok)
        setError(error, tr("Cannot rename %1 to %2: %3")
                            .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), systemError()));
    return ok;
}

void syncFolder(const QString &folder)
{
#ifndef Q_OS_WIN
    // On POSIX a rename lasts only once the folder's own entry is flushed; a folder that cannot be
    // opened is skipped without error.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder)
#endif
}

// An existing path must be a writable file; a new path needs an existing, writable parent folder.
bool canWrite(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return !info.isDir() && info.isWritable();
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && folder.isWritable();
}

} // namespace safeFile
