/*
 * Lists the background pictures and imports new ones. backgroundImageFiles scans each folder that
 * allPaths gives for the resources subfolder. addBackgroundImage tries names from candidateName
 * until findBackground either resolves a name to a byte-identical picture, which is reused, or to
 * nothing, in which case copyInto writes the picture into the writable folder through a QSaveFile.
 * An existing file is never overwritten.
 */
#include "core/base/backgroundImages.h"

#include "core/base/functions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kFolder = QStringLiteral("resources/backgrounds");

// Files with the same canonical path count as equal. Otherwise a size mismatch, or a file that
// cannot be opened, counts as different before any bytes are compared.
bool sameContent(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.canonicalFilePath() == fb.canonicalFilePath())
        return true;
    if (fa.size() != fb.size())
        return false;
    QFile file1(a), file2(b);
    if (!file1.open(QIODevice::ReadOnly) || !file2.open(QIODevice::ReadOnly))
        return false;
    while (!file1.atEnd()) {
        // The sizes are equal, so reading both files in 64 KiB steps keeps them in step to the
        // end.
        if (file1.read(1 << 16) != file2.read(1 << 16))
            return false;
    }
    return true;
}

// The n-th name tried for `fileName`: itself, then "base_n.ext".
QString candidateName(const QFileInfo &fileName, int n)
{
    if (n == 0)
        return fileName.fileName();
    const QString suffix = fileName.suffix();
    // The suffix is what follows the last dot. For n = 2, "photo.jpg" becomes "photo_2.jpg",
    // "a.b.png" becomes "a.b_2.png" and "README" becomes "README_2".
    const QString base = fileName.fileName().left(fileName.fileName().size() - suffix.size() - (suffix.isEmpty() ? 0 : 1));
    return suffix.isEmpty() ? QStringLiteral("%1_%2").arg(base).arg(n)
                            : QStringLiteral("%1_%2.%3").arg(base).arg(n).arg(suffix);
}

bool copyInto(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    // Written beside the target and renamed over it once complete.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = in.errorString();
            out.cancelWriting();
            return false;
        }
        // A short write stops the loop. The write error then makes commit fail, so no partial file
        // replaces the target.
        if (out.write(chunk) != chunk.size())
            break;
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace

QStringList backgroundImageFiles()
{
    QStringList files;
    for (const QString &folder : allPaths(kFolder)) {
        const QDir dir(folder);
        const QStringList names = dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.jpeg")},
                                                QDir::Files, QDir::Name);
        for (const QString &name : names)
            files << dir.filePath(name);
    }
    return files;
}

QString addBackgroundImage(const QString &source, QString *error)
{
    QString ignored;
    // why points either to the caller's string or to a local one, so the code below can set it
    // without null checks.
    QString &why = error ? *error : ignored;
    why.clear();
    const QFileInfo info(source);
    if (!info.isFile()) {
        why = QFile::tr("The file does not exist.");
        return QString();
    }
    const QString writable = writablePath(kFolder);
    // A name is ours to use when it finds this very picture, or finds nothing:
    // a name that finds another picture (of this or another project) is taken.
    for (int n = 0; n < 100000; ++n) {
        const QString name = candidateName(info, n);
        const QString found = findBackground(name);
        if (!found.isEmpty()) {
            // Reuse needs both the exact file name and identical bytes; any other hit means the
            // name is taken.
            if (QFileInfo(found).fileName() == name && sameContent(found, source))
                return name;
            continue;
        }
        // A file that findBackground did not resolve but that already exists in the writable
        // folder is also skipped, never overwritten.
        if (QFileInfo::exists(QDir(writable).filePath(name)))
            continue;
        // A failed copy returns empty at once rather than trying the next name.
        return copyInto(source, QDir(writable).filePath(name), &why) ? name : QString();
    }
    why = QFile::tr("No free file name was found.");
    return QString();
}
