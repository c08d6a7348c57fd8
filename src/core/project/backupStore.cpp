/*
 * Builds, lists, thins out and restores the backup files of a project. write reads the project,
 * either a zip file as it is or a folder project zipped, and asks keepGoing between steps so the
 * worker can give up when a save or a cancel intervenes. It then writes the archive through a
 * fileBatch into the project's backup folder and applies rotate. Each backup name carries the UTC
 * time and the word count; parseFileName reads them back for list, which orders the entries newest
 * first. restore copies a backup's bytes to a new path, never over an existing project.
 */
#include "core/project/backupStore.h"

#include "core/base/fileBatch.h"
#include "core/base/safeFile.h"
#include "core/storage/projectStorage.h"
#include "core/storage/version1.h"
#include "core/storage/zipArchive.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Gives this file's functions tr() under the backupStore translation context without a QObject.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(backupStore)
};

// Includes milliseconds, so two backups made within the same second get different names; it uses
// dashes and an underscore instead of colons, so the result is usable as a file name.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss-zzz");

const QRegularExpression &namePattern()
{
    // The greedy ".*" lets the last time-and-count suffix win, so a project name that itself
    // contains underscores still parses; the count is limited to 1–10 digits.
    static const QRegularExpression re(
        QStringLiteral("\\A.*_(\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}-\\d{3})Z_(\\d{1,10})w\\.zip\\z"));
    return re;
}

QString baseName(const QString &projectPath)
{
    const QString name = QFileInfo(projectPath).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // "story.tvr" gives "story". A name whose only dot is its first character, such as ".draft",
    // stays whole because dot must be above 0.
    return dot > 0 ? name.left(dot) : name;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The files of a folder project as the zip layout holds them. Hidden files
// and folders (".git", an interrupted save's stash) are no part of the
// project, as for the reader; links are not followed out of the folder.
backupStore::writeStatus readFolder(const QString &folder, const std::function<bool()> &keepGoing,
                                    QList<zipEntry> *entries, QString *error)
{
    if (!QFileInfo(folder).isDir()) {
        setError(error, Tr::tr("The project folder %1 cannot be found.").arg(QDir::toNativeSeparators(folder)));
        return backupStore::writeStatus::failed;
    }
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
    // The length includes the separator that follows, so each name is relative, such as
    // "sub/file.xml".
    const int prefix = QDir(folder).absolutePath().size() + 1;
    while (it.hasNext())
        names << it.next().mid(prefix);
    // Sorting makes the order of the archive entries independent of the order in which the
    // directory is iterated.
    std::sort(names.begin(), names.end());
    for (const QString &name : qAsConst(names)) {
        zipEntry entry{name, {}};
        if (!safeFile::read(QDir(folder).filePath(name), &entry.data, error))
            return backupStore::writeStatus::failed;
        entries->append(entry);
        // The check comes after each file, so a save that lands midway drops the partial list.
        if (!keepGoing())
            return backupStore::writeStatus::cancelled;
    }
    return backupStore::writeStatus::written;
}

// The bytes of the backup: a zip project as it is (checked to read as an
// archive), a folder project zipped.
backupStore::writeStatus archiveOf(const QString &project, const std::function<bool()> &keepGoing,
                                   QByteArray *archive, QString *error)
{
    QByteArray bytes;
    if (!safeFile::read(project, &bytes, error))
        return backupStore::writeStatus::failed;
    if (!keepGoing())
        return backupStore::writeStatus::cancelled;
    QList<zipEntry> entries;
    QString zipError;
    // The file's own bytes decide the kind of project: an archive is copied as it is, a corrupt
    // one fails, and anything else is treated as a folder project.
    switch (zipArchive::read(bytes, &entries, &zipError, project)) {
    case zipArchive::readStatus::ok:
        // The check that no save ran while the file was read.
        if (!keepGoing())
            return backupStore::writeStatus::cancelled;
        *archive = bytes;
        return backupStore::writeStatus::written;
    case zipArchive::readStatus::corrupt:
        setError(error, zipError);
        return backupStore::writeStatus::failed;
    case zipArchive::readStatus::notZip:
        break;
    }
    // A project file that is not a zip has its data in the folder that version1::projectFolderPath
    // derives from it.
    const backupStore::writeStatus read = readFolder(version1::projectFolderPath(project), keepGoing, &entries, error);
    if (read != backupStore::writeStatus::written)
        return read;
    if (!keepGoing())
        return backupStore::writeStatus::cancelled;
    *archive = zipArchive::build(entries, error);
    // An empty result from build is taken as failure; build has set the error text.
    return archive->isEmpty() ? backupStore::writeStatus::failed : backupStore::writeStatus::written;
}

} // namespace

namespace backupStore {

QString projectFolder(const QString &root, const QString &projectPath)
{
    const QString absolute = QDir::cleanPath(QFileInfo(projectPath).absoluteFilePath());
    // The first 8 hex characters of the SHA-1 of the absolute path, so two projects with the same
    // name in different folders get separate backup folders, while the same path always maps to
    // the same one.
    const QByteArray hash = QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return QDir(root).filePath(baseName(projectPath) + QLatin1Char('-') + QString::fromLatin1(hash));
}

QString fileName(const QString &projectPath, const QDateTime &time, int words)
{
    // Produces "<base>_<UTC time>Z_<words>w.zip"; a negative word count is written as 0.
    return QStringLiteral("%1_%2Z_%3w.zip")
        .arg(baseName(projectPath), time.toUTC().toString(kTimeFormat))
        .arg(qMax(0, words));
}

bool parseFileName(const QString &name, QDateTime *time, int *words)
{
    const QRegularExpressionMatch m = namePattern().match(name);
    if (!m.hasMatch())
        return false;
    QDateTime t = QDateTime::fromString(m.captured(1), kTimeFormat);
    bool ok = false;
    const qint64 count = m.captured(2).toLongLong(&ok);
    // Ten digits can exceed the int range, so such counts are rejected rather than truncated.
    if (!t.isValid() || !ok || count > std::numeric_limits<int>::max())
        return false;
    // The string was parsed as local time; the same wall-clock fields are reinterpreted as UTC,
    // because that is what the name holds.
    t.setTimeSpec(Qt::UTC);
    *time = t;
    *words = int(count);
    return true;
}

QList<backupEntry> list(const QString &folder)
{
    QList<backupEntry> entries;
    // Hidden files (temporary files of a backup being written) are not listed.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &file : files) {
        backupEntry e;
        // Links and files whose names do not parse are skipped, so they are neither listed nor
        // rotated away.
        if (file.isSymLink() || !parseFileName(file.fileName(), &e.time, &e.words))
            continue;
        e.path = file.absoluteFilePath();
        e.size = file.size();
        entries << e;
    }
    // Newest first. Entries with equal times keep their name order from entryInfoList.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const backupEntry &a, const backupEntry &b) { return a.time > b.time; });
    return entries;
}

writeStatus write(const writeRequest &request, const std::function<bool()> &keepGoing, QString *written,
                  QString *error)
{
    QByteArray archive;
    const writeStatus built = archiveOf(request.project, keepGoing, &archive, error);
    if (built != writeStatus::written)
        return built;
    // mkpath creates missing parents and also succeeds when the folder already exists.
    if (!QDir().mkpath(request.folder)) {
        setError(error, Tr::tr("The backup folder %1 cannot be created.").arg(QDir::toNativeSeparators(request.folder)));
        return writeStatus::failed;
    }
    const QString target = QDir(request.folder).filePath(fileName(request.project, request.time, request.words));
    fileBatch batch;
    // The archive goes to a temporary file first and is flushed before it can be renamed into
    // place.
    if (!batch.add(target, archive, error) || !batch.flush(error))
        return writeStatus::failed;
    // Dropping the batch removes its temporary file.
    if (!keepGoing())
        return writeStatus::cancelled;
    // Only the commit gives the backup its final name, so list never shows a half-written archive.
    if (!batch.commit(error))
        return writeStatus::failed;
    if (written)
        *written = target;
    // Rotation runs after the commit, so the new backup takes part, with the request's time as
    // "now".
    rotate(request.folder, request.rotation, request.time);
    return writeStatus::written;
}

void rotate(const QString &folder, const backupRotationPolicy &policy, const QDateTime &now)
{
    // times is built in the same order as entries, so keep[i] refers to entries[i].
    const QList<backupEntry> entries = list(folder);
    QList<QDateTime> times;
    for (const backupEntry &e : entries)
        times << e.time;
    const QList<bool> keep = backupRotation::kept(times, now, policy);
    for (int i = 0; i < entries.size(); ++i) {
        if (!keep.at(i))
            safeFile::remove(entries.at(i).path);
    }
    // A backup cut short (the program killed while writing) leaves its
    // temporary file; one still young may be another instance's write.
    const QFileInfoList hidden = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : hidden) {
        QDateTime time;
        int words = 0;
        const QString target = fileBatch::leftoverTarget(file.fileName());
        // Only leftovers whose target would be a backup name and that are more than an hour (3600
        // s) old are removed.
        if (!target.isEmpty() && parseFileName(target, &time, &words) &&
            file.lastModified().secsTo(QDateTime::currentDateTime()) > 3600)
            safeFile::remove(file.absoluteFilePath());
    }
    // Syncs the folder after the removals.
    safeFile::syncFolder(folder);
}

QString restoreTarget(const QString &projectPath, const QDateTime &time)
{
    const QDir dir = QFileInfo(projectPath).absoluteDir();
    // Uses local time to the minute, with dots in place of colons, for example "story (backup
    // <date> 14.05)".
    const QString stem = QStringLiteral("%1 (backup %2)")
                             .arg(baseName(projectPath), time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH.mm")));
    // The first free name wins: the stem itself, then "<stem> 2", "<stem> 3" and so on, checking
    // both the file and its project folder.
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? stem : QStringLiteral("%1 %2").arg(stem).arg(n);
        const QString file = dir.filePath(name + QLatin1String(".tvr"));
        // A folder project's files live in a folder of the project's name.
        if (!QFileInfo::exists(file) && !QFileInfo::exists(version1::projectFolderPath(file)))
            return file;
    }
}

bool restore(const QString &backupPath, const QString &target, QString *error)
{
    // Refuses when either the file or the folder of a folder project is already there.
    if (QFileInfo::exists(target) || QFileInfo::exists(version1::projectFolderPath(target))) {
        setError(error, Tr::tr("%1 already exists; a backup is never restored over a project.")
                            .arg(QDir::toNativeSeparators(target)));
        return false;
    }
    // Only a sound archive that reads as a project becomes one.
    QString notProject;
    // A negative version means the backup does not read as a project; notProject holds the reason.
    if (projectVersion(backupPath, &notProject) < 0) {
        setError(error, Tr::tr("The backup %1 cannot be restored: %2")
                            .arg(QDir::toNativeSeparators(backupPath), notProject));
        return false;
    }
    QByteArray bytes;
    if (!safeFile::read(backupPath, &bytes, error))
        return false;
    // The bytes are checked again after reading, since only a zip file is written out as the
    // restored project.
    if (!zipArchive::looksLikeZip(bytes)) {
        setError(error, Tr::tr("The backup %1 is no zip archive.").arg(QDir::toNativeSeparators(backupPath)));
        return false;
    }
    if (!safeFile::write(target, bytes, error))
        return false;
    return true;
}

} // namespace backupStore
