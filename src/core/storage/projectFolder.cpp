#include "core/storage/projectFolder.h"

#include "core/base/boundedFile.h"
#include "core/base/fileBatch.h"
#include "core/base/readBudget.h"
#include "core/storage/folderMoves.h"
#include "core/base/safeFile.h"
#include "core/storage/storageLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTextCodec>
#include <QUrl>

#include <algorithm>

namespace {

// The journal of a save that has begun to replace files.
const QString journalName = QStringLiteral(".narrix-journal");

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(projectFolder)
};

QByteArray toDisk(const projectFile &file)
{
#ifdef Q_OS_WIN
    // Text files are written in text mode: the platform's line ends.
    if (!isXmlFileName(file.path)) {
        QByteArray crlf = file.content;
        return crlf.replace("\n", "\r\n");
    }
#endif
    return file.content;
}

QString parentPath(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

// The files the project's reader looks at: the fixed files at the top and
// everything below "characters" and "outline". Other files of the folder
// (notes, pictures) are the writer's own: read like them when regular, but a
// link out of the folder or a special file among them is skipped unreported.
bool isProjectPlace(const QString &path)
{
    static const QStringList topFiles{QStringLiteral("settings.txt"), QStringLiteral("labels.txt"),
                                      QStringLiteral("status.txt"),   QStringLiteral("infos.txt"),
                                      QStringLiteral("summary.txt"),  QStringLiteral("plots.xml"),
                                      QStringLiteral("world.opml"),   QStringLiteral("revisions.xml")};
    return path.startsWith(QLatin1String("characters/")) || path.startsWith(QLatin1String("outline/"))
           || topFiles.contains(path);
}

// Reads a file of the project within what the budget allows; a file refused
// (too large, a device, a pipe, unreadable) gets one message.
bool readWithin(const QString &full, readBudget *budget, QByteArray *bytes, QStringList *messages)
{
    const QString shown = QDir::toNativeSeparators(full);
    if (!budget->admit(shown, QFileInfo(full).size()))
        return false;
    QString error;
    const boundedFile::status status = boundedFile::read(full, budget->allowance(), bytes, &error);
    if (status == boundedFile::status::tooLarge)
        budget->admit(shown, budget->allowance() + 1);
    else if (status != boundedFile::status::ok)
        messages->append(error);
    else
        budget->spend(bytes->size());
    return status == boundedFile::status::ok;
}

bool isEmptyFolder(const QString &path)
{
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

bool isXmlFileName(const QString &path)
{
    return path.endsWith(QLatin1String(".xml")) || path.endsWith(QLatin1String("opml"));
}

QString decodeText(const QByteArray &bytes, bool convertLineEnds, bool *valid)
{
    // Not fromUtf8(QByteArray), which stops at the first NUL byte and would
    // drop the rest of a text that holds one.
    QString text = QString::fromUtf8(bytes.constData(), bytes.size());
    bool ok = true;
    if (text.contains(QChar::ReplacementCharacter)) {
        // The replacement character may also stand in the file itself.
        QTextCodec::ConverterState state;
        QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
        ok = state.invalidChars == 0;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (convertLineEnds && text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    if (valid)
        *valid = ok;
    return text;
}

bool isSafeRelativePath(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(QLatin1Char('\\'))
        || path.contains(QLatin1Char(':')))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part.startsWith(QLatin1Char('.')))
            return false; // also "." and ".."
    }
    return true;
}

bool isProjectPath(const QString &path)
{
    if (!isSafeRelativePath(path))
        return false;
    if (path == QLatin1String("revisions.xml"))
        return true;
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.first() == QLatin1String("outline"))
        return parts.size() >= 2;
    return parts.first() == QLatin1String("characters") && parts.size() == 2;
}

bool isProjectFile(const QString &path)
{
    if (!isProjectPath(path))
        return false;
    if (path.startsWith(QLatin1String("characters/")))
        return path.endsWith(QLatin1String(".txt"));
    if (path.startsWith(QLatin1String("outline/")))
        return path.endsWith(QLatin1String(".md")) || path.endsWith(QLatin1String("/folder.txt"));
    return true;
}

bool staysInside(const QString &root, const QString &dir)
{
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QString real = QFileInfo(dir).canonicalFilePath();
    return !realRoot.isEmpty() && !real.isEmpty()
           && (real == realRoot || real.startsWith(realRoot + QLatin1Char('/')));
}

bool makeFolderInside(const QString &root, const QString &dir)
{
    const QString base = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QString target = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    if (!staysInside(base, base) || (target != base && !target.startsWith(base + QLatin1Char('/'))))
        return false;
    QString path = base;
    for (const QString &part : target.mid(base.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        // A link is never made a folder through, even a dangling one.
        if (!info.exists() && !info.isSymLink() && !QDir().mkdir(path))
            return false;
        if (!staysInside(base, path))
            return false;
    }
    return QFileInfo(target).isDir();
}

void projectFolder::clear()
{
    m_cache.clear();
    m_folder.clear();
    m_leftoversRemoved = false;
}

void projectFolder::useFolder(const QString &folder)
{
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    if (absolute != m_folder) {
        m_cache.clear();
        m_folder = absolute;
        m_leftoversRemoved = false;
    }
}

bool projectFolder::read(const QString &folder, loadedFiles *files, QStringList *messages)
{
    clear();
    m_folder = QFileInfo(folder).absoluteFilePath();
    if (!QFileInfo(m_folder).isDir()) {
        messages->append(Tr::tr("The project folder %1 cannot be found.").arg(QDir::toNativeSeparators(m_folder)));
        return false;
    }
    QStringList kept;
    QStringList unfinished;
    if (!recoverInterruptedSave(m_folder, &kept, &unfinished))
        messages->append(Tr::tr("A save of this project was interrupted and could not be completed: %1 could not be "
                            "put in place or removed. The project is read as it is on disk; the next save "
                            "completes it or writes it anew.")
                             .arg(unfinished.join(QStringLiteral(", "))));
    if (!kept.isEmpty())
        messages->append(Tr::tr("A save of this project was interrupted and some of its files could not be put back "
                            "in their places. They are kept in the hidden folder %1: %2")
                             .arg(QDir::toNativeSeparators(m_folder + QLatin1Char('/') + folderMoves::stashFolder()),
                                  kept.join(QStringLiteral(", "))));
    // Without QDir::Hidden the iterator neither lists hidden files nor enters
    // hidden folders such as ".git"; symbolic links to folders are listed
    // but not entered.
    QDirIterator it(m_folder, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const int prefix = m_folder.size() + 1;
    readBudget budget;
    while (it.hasNext()) {
        const QString full = it.next();
        const QString path = full.mid(prefix);
        const QFileInfo info = it.fileInfo();
        // Links out of the folder are never followed; those standing for
        // the project's own files are reported. Special files among the
        // writer's own (notes, pictures) are left alone.
        const bool place = isProjectPlace(path);
        if (!followable(info, place ? messages : nullptr) || info.isDir() || (!info.isFile() && !place))
            continue;
        // The writer's own files are held to the same limit per file, but
        // neither count towards the project's total nor make it one read
        // with problems when refused.
        QByteArray bytes;
        QStringList ignored;
        readBudget foreign;
        if (!readWithin(full, place ? &budget : &foreign, &bytes, place ? messages : &ignored))
            continue;
        loadedFile file;
        file.xml = isXmlFileName(path);
        if (file.xml) {
            file.bytes = bytes;
            m_cache.insert(path, bytes);
        } else {
            bool valid = true;
            file.text = decodeText(bytes, true, &valid);
            if (!valid)
                messages->append(Tr::tr("The file %1 is not valid UTF-8 text; the invalid bytes were replaced.")
                                     .arg(QDir::toNativeSeparators(full)));
            // The cache holds what a save would write, so that an unchanged
            // file is not rewritten just for its line ends.
            const bool asRead = valid && !bytes.contains('\r') && !bytes.startsWith("\xEF\xBB\xBF");
            m_cache.insert(path, asRead ? bytes : file.text.toUtf8());
        }
        files->insert(path, file);
    }
    messages->append(budget.refusals());
    return true;
}

bool projectFolder::followable(const QFileInfo &info, QStringList *messages) const
{
    if (!info.isSymLink() || staysInside(m_folder, info.filePath()))
        return true;
    if (!messages)
        return false;
    const QString target = info.symLinkTarget();
    const QString shown = QDir::toNativeSeparators(info.filePath());
    if (!info.exists())
        messages->append(Tr::tr("The file %1 is a link to %2, which does not exist; it was not read.")
                             .arg(shown, QDir::toNativeSeparators(target)));
    else if (info.isDir())
        messages->append(Tr::tr("The folder %1 is a link to %2, outside the project; it was not followed, and what "
                                "it holds was not read.")
                             .arg(shown, QDir::toNativeSeparators(target)));
    else
        messages->append(Tr::tr("The file %1 is a link to %2, outside the project; it was not read.")
                             .arg(shown, QDir::toNativeSeparators(target)));
    return false;
}

bool projectFolder::write(const QString &folder, const QList<projectFile> &files,
                          const QList<projectMove> &moves, const QString &marker, QString *error)
{
    m_stats = saveStats();
    m_createdFolders.clear();
    useFolder(folder);
    const QStringList oldFiles = m_cache.isEmpty() ? earlierProjectFiles() : QStringList();
    if (!QFileInfo::exists(m_folder))
        m_createdFolders.append(m_folder);
    if (!QDir().mkpath(m_folder)) {
        if (error)
            *error = Tr::tr("Cannot create the folder %1.").arg(QDir::toNativeSeparators(m_folder));
        return false;
    }
    // What an earlier save cut short is repaired first, so that its journal
    // cannot be mistaken for this one's.
    const bool repaired = recoverInterruptedSave(m_folder);
    const QMap<QString, QByteArray> cacheBefore = m_cache;
    // While files of an interrupted save wait in the hidden folder, moves
    // would mix with them: the files are written at their new places instead.
    folderMoves mover(m_folder);
    const QList<projectMove> done = mover.apply(moves);
    rekeyMoves(done);
    QSet<QString> keep;
    for (const projectFile &f : files)
        keep.insert(f.path);
    const QStringList stale = staleFiles(keep, oldFiles);
    fileBatch batch;
    QList<const projectFile *> changed;
    bool journaled = false;
    if (!prepareChanged(files, &batch, &changed, error)
        || !writeJournal(batch, stale, !done.isEmpty(), &journaled, error)) {
        // Nothing was replaced: put the moved files back where they were.
        undoMoves(&mover, cacheBefore);
        removeCreatedFolders();
        return false;
    }
    if (!commitChanged(&batch, changed, error)) {
        // Undone whole while no file is replaced, unless an earlier save's
        // journal, overwritten by this one's, still had files to put in place.
        const bool undo = !journaled || (batch.committed().isEmpty() && repaired);
        settleFailedCommit(&batch, &mover, cacheBefore, undo, error);
        if (undo)
            removeCreatedFolders();
        return false;
    }
    const QString journal = m_folder + QLatin1Char('/') + journalName;
    removeStale(stale);
    mover.finish();
    safeFile::remove(journal);
    // Leftovers come from a program that was killed, so once per session is enough.
    const bool sweep = !m_leftoversRemoved;
    if (sweep)
        removeLeftovers(files);
    m_leftoversRemoved = true;
    pruneOutline();
    if (!safeFile::write(marker, QByteArrayLiteral("1"), error))
        return false;
    if (sweep)
        fileBatch::removeLeftovers(marker);
    return true;
}

// A rename of the batch was refused. With nothing replaced yet, the save is
// undone whole: the journal goes first, or its removals could still be
// carried out. Once files were replaced, the folder can only be made whole by
// going forward: the journal, the files not yet in place and the plan of the
// moves stay, and the next read or save completes the save, as after a crash
// at this point.
void projectFolder::settleFailedCommit(fileBatch *batch, folderMoves *mover,
                                       const QMap<QString, QByteArray> &cacheBefore, bool undo, QString *error)
{
    if (undo) {
        safeFile::remove(m_folder + QLatin1Char('/') + journalName);
        undoMoves(mover, cacheBefore);
        return;
    }
    batch->keep();
    qCWarning(lcStorage) << "Save of" << m_folder << "stopped after" << batch->committed().size()
                         << "files; the next read or save completes it";
    if (error)
        *error += QLatin1Char(' ')
                  + Tr::tr("The files already replaced stay, and the save is completed when the project is next opened "
                       "or saved.");
}

void projectFolder::undoMoves(folderMoves *mover, const QMap<QString, QByteArray> &cacheBefore)
{
    mover->undo();
    m_cache = cacheBefore;
    m_stats.moved.clear();
    pruneOutline();
}

// The temporary files that saves cut short left beside the files the project
// writes, in the folders the project owns: the folder itself, "characters"
// and the folders below "outline" (hidden folders are not entered).
void projectFolder::removeLeftovers(const QList<projectFile> &files)
{
    QSet<QString> targets{journalName};
    for (const projectFile &f : files)
        targets.insert(f.path);
    removeLeftoversIn(QString(), targets, false);
    removeLeftoversIn(QStringLiteral("characters"), targets, false);
    removeLeftoversIn(QStringLiteral("outline"), targets, true);
}

void projectFolder::removeLeftoversIn(const QString &relative, const QSet<QString> &targets, bool recursive)
{
    const QString prefix = relative.isEmpty() ? QString() : relative + QLatin1Char('/');
    const QDir dir(m_folder + QLatin1Char('/') + relative);
    const QFileInfo info(dir.path());
    if (!info.isDir() || info.isSymLink())
        return;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entries) {
        if (e.isSymLink() || !e.fileName().startsWith(QLatin1Char('.')))
            continue;
        const QString target = fileBatch::leftoverTarget(e.fileName());
        if (!target.isEmpty() && (targets.contains(prefix + target) || isProjectFile(prefix + target)))
            safeFile::remove(e.filePath());
    }
    if (!recursive)
        return;
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        removeLeftoversIn(prefix + sub, targets, true);
}

// The files an earlier save left in a folder that the cache knows nothing
// about. Only a folder that holds the marker "TAVRIN" was written by a save.
QStringList projectFolder::earlierProjectFiles() const
{
    QStringList result;
    if (!QFileInfo(m_folder + QLatin1String("/TAVRIN")).isFile())
        return result;
    for (const QString &top : {QStringLiteral("characters"), QStringLiteral("outline")}) {
        QDirIterator it(m_folder + QLatin1Char('/') + top, QDir::Files | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next().mid(m_folder.size() + 1);
            if (isProjectFile(path))
                result.append(path);
        }
    }
    if (QFileInfo(m_folder + QLatin1String("/revisions.xml")).isFile())
        result.append(QStringLiteral("revisions.xml"));
    return result;
}

void projectFolder::rekey(const QString &from, const QString &to)
{
    const auto exact = m_cache.find(from);
    if (exact != m_cache.end()) {
        const QByteArray content = exact.value();
        m_cache.erase(exact);
        m_cache.insert(to, content);
    }
    const QString prefix = from + QLatin1Char('/');
    QList<QPair<QString, QByteArray>> below;
    auto it = m_cache.lowerBound(prefix);
    while (it != m_cache.end() && it.key().startsWith(prefix)) {
        below.append({to + QLatin1Char('/') + it.key().mid(prefix.size()), it.value()});
        it = m_cache.erase(it);
    }
    for (const auto &entry : qAsConst(below))
        m_cache.insert(entry.first, entry.second);
}

// The cache follows the files: first each source set aside, then put at its target.
void projectFolder::rekeyMoves(const QList<projectMove> &done)
{
    const QString stash = folderMoves::stashFolder() + QLatin1Char('/');
    for (int i = done.size() - 1; i >= 0; --i)
        rekey(done.at(i).from, stash + QString::number(i));
    for (int i = 0; i < done.size(); ++i) {
        rekey(stash + QString::number(i), done.at(i).to);
        m_stats.moved.append(done.at(i).to);
    }
}

// The folders a save is about to create, so that a save that fails before
// replacing anything leaves no empty folders behind.
void projectFolder::noteMissingFolders(const QString &dir)
{
    QStringList missing;
    for (QString d = QDir::cleanPath(dir); d.startsWith(m_folder + QLatin1Char('/')) && !QFileInfo::exists(d);
         d = QFileInfo(d).path())
        missing.prepend(d);
    m_createdFolders.append(missing);
}

void projectFolder::removeCreatedFolders()
{
    // Deepest first; rmdir removes only folders left empty.
    for (int i = m_createdFolders.size() - 1; i >= 0; --i)
        QDir().rmdir(m_createdFolders.at(i));
    m_createdFolders.clear();
}

bool projectFolder::prepareChanged(const QList<projectFile> &files, fileBatch *batch,
                                   QList<const projectFile *> *changed, QString *error)
{
    QSet<QString> folders;
    for (const projectFile &f : files) {
        const auto cached = m_cache.constFind(f.path);
        if (cached != m_cache.constEnd() && cached.value() == f.content)
            continue;
        const QString full = m_folder + QLatin1Char('/') + f.path;
        const QString dir = parentPath(f.path);
        if (!folders.contains(dir)) {
            noteMissingFolders(QFileInfo(full).path());
            if (!makeFolderInside(m_folder, QFileInfo(full).path())) {
                if (error)
                    *error = Tr::tr("Cannot create the folder %1.").arg(QDir::toNativeSeparators(QFileInfo(full).path()));
                return false;
            }
            folders.insert(dir);
        }
        if (!batch->add(full, toDisk(f), error))
            return false;
        changed->append(&f);
    }
    return batch->flush(error);
}

// The renames and removals are first recorded in a journal, so that a save
// cut short between the first rename and the last is completed on the next
// load (or save) instead of leaving a project half old, half new. After
// moves the journal also tells the next read that they are to be kept: the
// save has reached its files.
bool projectFolder::writeJournal(const fileBatch &batch, const QStringList &stale, bool moved, bool *written,
                                 QString *error) const
{
    *written = moved || batch.size() + stale.size() > 1;
    if (!*written)
        return true;
    const QDir root(m_folder);
    QByteArray journal;
    for (const auto &r : batch.renames())
        journal += "R " + QUrl::toPercentEncoding(root.relativeFilePath(r.first)) + ' '
                   + QUrl::toPercentEncoding(root.relativeFilePath(r.second)) + '\n';
    for (const QString &path : stale)
        journal += "D " + QUrl::toPercentEncoding(path) + '\n';
    if (!safeFile::write(m_folder + QLatin1Char('/') + journalName, journal, error)) {
        *written = false;
        return false;
    }
    return true;
}

bool projectFolder::commitChanged(fileBatch *batch, const QList<const projectFile *> &changed, QString *error)
{
    const bool ok = batch->commit(error);
    // Only what reached the disk enters the cache.
    for (int i = 0; i < batch->committed().size(); ++i) {
        m_cache.insert(changed.at(i)->path, changed.at(i)->content);
        m_stats.written.append(changed.at(i)->path);
    }
    return ok;
}

QStringList projectFolder::staleFiles(const QSet<QString> &keep, const QStringList &oldFiles) const
{
    QStringList stale;
    for (const QString &path : oldFiles) {
        if (!keep.contains(path) && !stale.contains(path))
            stale.append(path);
    }
    for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it) {
        if (!keep.contains(it.key()) && isProjectFile(it.key()) && !stale.contains(it.key()))
            stale.append(it.key());
    }
    return stale;
}

void projectFolder::removeStale(const QStringList &stale)
{
    for (const QString &path : stale) {
        const QFileInfo info(m_folder + QLatin1Char('/') + path);
        // A folder at a file's path is not ours to empty.
        if ((info.isFile() || info.isSymLink()) && safeFile::remove(info.filePath()))
            m_stats.deleted.append(path);
        m_cache.remove(path);
    }
}

// Stored paths are relative and without "..", so a journal cannot reach
// outside the folder; temporary files are hidden, so only the last component
// of their path may begin with ".".
static bool journalPathInside(const QString &path, bool hiddenName)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(QLatin1Char('\\')))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")
            || (part.startsWith(QLatin1Char('.')) && !(hiddenName && i == parts.size() - 1)))
            return false;
    }
    return true;
}

// A save keeps a journal once it begins to replace files: then the save is
// completed. Before that point, only its moves had changed the folder, and
// they are undone.
bool projectFolder::recoverInterruptedSave(const QString &folder, QStringList *kept, QStringList *unfinished)
{
    const QString journalPath = folder + QLatin1Char('/') + journalName;
    QByteArray journal;
    const bool completing = QFileInfo(journalPath).isFile();
    // A journal that cannot be read yet says the save reached its files:
    // nothing is undone, and the next attempt may read it.
    if (completing && !safeFile::read(journalPath, &journal)) {
        if (unfinished)
            unfinished->append(journalName);
        return false;
    }
    QStringList failed;
    QStringList removals;
    for (const QByteArray &line : journal.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 3 && fields.at(0) == "R") {
            const QString temp = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(1)));
            const QString target = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(2)));
            // A temporary file that is gone was renamed before.
            if (journalPathInside(temp, true) && journalPathInside(target, false)
                && QFileInfo(folder + QLatin1Char('/') + temp).isFile()
                && !(safeFile::stepAllowed(folder + QLatin1Char('/') + target, true)
                     && safeFile::rename(folder + QLatin1Char('/') + temp, folder + QLatin1Char('/') + target)))
                failed.append(target);
        } else if (fields.size() == 2 && fields.at(0) == "D") {
            const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(1)));
            if (isProjectFile(path))
                removals.append(path);
        }
    }
    // The removals wait for every file to be in place: a retitled text's old
    // file may be the only one that holds it until its new one is.
    if (failed.isEmpty()) {
        for (const QString &path : qAsConst(removals)) {
            const QFileInfo info(folder + QLatin1Char('/') + path);
            if ((info.isFile() || info.isSymLink()) && !safeFile::remove(info.filePath()))
                failed.append(path);
        }
        folderMoves::recover(folder, completing, kept);
    }
    if (!failed.isEmpty()) {
        qCWarning(lcStorage) << "An interrupted save of" << folder << "could not be completed:" << failed;
        if (unfinished)
            unfinished->append(failed);
        return false;
    }
    if (completing) {
        safeFile::remove(journalPath);
        safeFile::syncFolder(folder);
    }
    return true;
}

// Removes the folders below "outline" (and "outline" itself) left empty,
// deepest first; a folder that is not empty or cannot be removed stays.
void projectFolder::pruneOutline()
{
    const QString outline = m_folder + QLatin1String("/outline");
    if (!QFileInfo(outline).isDir())
        return;
    QStringList folders;
    QDirIterator it(outline, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders.append(it.next());
    std::sort(folders.begin(), folders.end(),
              [](const QString &a, const QString &b) { return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/')); });
    folders.append(outline);
    for (const QString &f : qAsConst(folders)) {
        if (!QFileInfo(f).isSymLink() && isEmptyFolder(f))
            QDir().rmdir(f);
    }
}
