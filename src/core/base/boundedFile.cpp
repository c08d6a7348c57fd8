/*
 * Reads a whole file into memory only when it is a regular file no larger than a given limit. On
 * Unix it opens a descriptor without blocking and asks fstat about what was actually opened;
 * elsewhere it checks with QFileInfo before reading through QFile. Each outcome is a
 * boundedFile::status, with a translated message in the optional error string. sizeText and
 * tooLargeMessage format the limit for that message.
 */
#include "core/base/boundedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Gives these free functions a tr() in the "boundedFile" translation context.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(boundedFile)
};

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString notRegularMessage(const QString &path, bool folder)
{
    return folder ? Tr::tr("Cannot read %1: it is a folder.").arg(shown(path))
                  : Tr::tr("Cannot read %1: it is not an ordinary file but a device, a pipe or a socket.")
                        .arg(shown(path));
}

#ifdef Q_OS_UNIX
QString cannotRead(const QString &path, int code)
{
    return Tr::tr("Cannot read %1: %2").arg(shown(path), QString::fromLocal8Bit(std::strerror(code)));
}

// Opened without blocking, so that a pipe swapped in after a check never
// hangs the program; the kind of file is then asked of what was opened.
boundedFile::status readDescriptor(const QString &path, qint64 limit, QByteArray *data, QString *error)
{
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer. O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setError(error, cannotRead(path, errno));
        return boundedFile::status::failed;
    }
    struct stat st;
    // fstat asks about the descriptor just opened, so the file checked is the file that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        setError(error, notRegularMessage(path, folder));
        return boundedFile::status::notRegular;
    }
    // The size reported by fstat rejects an oversized file before any byte is read.
    if (st.st_size > limit) {
        ::close(fd);
        setError(error, boundedFile::tooLargeMessage(shown(path), limit));
        return boundedFile::status::tooLarge;
    }
    QByteArray content;
    content.reserve(int(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried rather than reported.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            setError(error, cannotRead(path, code));
            return boundedFile::status::failed;
        }
        if (n == 0)
            break;
        // A file that grows while it is read is held to the limit all the same.
        if (content.size() + qint64(n) > limit) {
            ::close(fd);
            setError(error, boundedFile::tooLargeMessage(shown(path), limit));
            return boundedFile::status::tooLarge;
        }
        content.append(buffer, int(n));
    }
    ::close(fd);
    *data = std::move(content);
    return boundedFile::status::ok;
}
#endif

} // namespace

namespace boundedFile {

// The result is written to data only on ok; every other status leaves it untouched.
status read(const QString &path, qint64 limit, QByteArray *data, QString *error)
{
#ifdef Q_OS_UNIX
    return readDescriptor(path, limit, data, error);
#else
    const QFileInfo info(path);
    // A path that does not exist passes this test and is reported later as failed by the open.
    if (info.exists() && !info.isFile()) {
        setError(error, notRegularMessage(path, info.isDir()));
        return status::notRegular;
    }
    if (info.size() > limit) {
        setError(error, tooLargeMessage(shown(path), limit));
        return status::tooLarge;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, Tr::tr("Cannot read %1: %2").arg(shown(path), file.errorString()));
        return status::failed;
    }
    // Reading one byte past the limit detects a file that grew after the size check: with limit
    // 10, 11 bytes read means too large.
    QByteArray content = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        setError(error, Tr::tr("Cannot read %1: %2").arg(shown(path), file.errorString()));
        return status::failed;
    }
    if (content.size() > limit) {
        setError(error, tooLargeMessage(shown(path), limit));
        return status::tooLarge;
    }
    *data = std::move(content);
    return status::ok;
#endif
}

// GB values get one decimal; MB and KB values round up. For example, 1,500,000 bytes gives
// (1,500,000 + 1,048,575) / 1,048,576 = 2, shown as "2 MB", and 1500 bytes gives "2 KB".
QString sizeText(qint64 bytes)
{
    constexpr qint64 mb = qint64(1) << 20;
    if (bytes >= qint64(1) << 30)
        return Tr::tr("%1 GB").arg(double(bytes) / double(qint64(1) << 30), 0, 'f', 1);
    if (bytes >= mb)
        return Tr::tr("%1 MB").arg((bytes + mb - 1) / mb);
    return Tr::tr("%1 KB").arg((bytes + 1023) / 1024);
}

// The message gives the limit, not the file's actual size.
QString tooLargeMessage(const QString &shownName, qint64 limit)
{
    return Tr::tr("%1 was not read: it is larger than %2, the most a file may hold here.")
        .arg(shownName, sizeText(limit));
}

} // namespace boundedFile
