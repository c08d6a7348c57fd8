/*
 * Loads and saves a version-1 project, stored either as one zip file or as a folder beside the
 * project file. A save takes a saveSnapshot on the models' thread. writeSnapshot then turns it
 * into files and hands them to zipArchive or to the shared projectFolder cache, so the writing can
 * run on another thread. Loading gathers loadedFiles from the zip, decoding non-XML entries as
 * text, or from the folder through that same cache. It then fills settings, lists, flat data,
 * plots, world, characters, outline and history in a fixed order, collecting missing names,
 * messages, warnings and notes in loadResult instead of stopping. One mutex guards the folder
 * cache and the set of swept project files.
 */
#include "core/storage/version1.h"

#include "core/base/fileBatch.h"
#include "core/base/readBudget.h"
#include "core/base/safeFile.h"
#include "core/storage/version1Characters.h"
#include "core/storage/version1Format.h"
#include "core/storage/version1Outline.h"
#include "core/storage/version1Xml.h"
#include "core/storage/saveSnapshot.h"
#include "core/base/xmlDocument.h"
#include "core/history/historyFile.h"
#include "core/history/writingHistory.h"
#include "core/storage/zipArchive.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/worldModel.h"
#include "core/settings/projectSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardItemModel>

#include <memory>

namespace {

// Project files whose folder was cleared of the temporary files a killed
// program left beside them: once per opened project is enough.
QSet<QString> &sweptProjectFiles()
{
    // Holds absolute file paths, as removeLeftoversOnce stores them. clearSaveCache empties it, so
    // the next zip save sweeps again.
    static QSet<QString> swept;
    return swept;
}

// The write cache of the open project's folder and the project files swept,
// shared by the thread of the models and the worker thread of a save.
QMutex &folderMutex()
{
    // writeSnapshot's folder branch, the folder read in loadProject, clearSaveCache and
    // removeLeftoversOnce lock it around their use of the folder state or the swept set.
    static QMutex mutex;
    return mutex;
}

// The write cache of the open project's folder.
projectFolder &folderState()
{
    // A function-local static, built on first use. The one instance serves whichever project is
    // open until clearSaveCache resets it.
    static projectFolder folder;
    return folder;
}

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(loadSave)
};

QString native(const QString &path)
{
    // Paths shown in messages use the platform's separators, for example backslashes on Windows.
    return QDir::toNativeSeparators(path);
}

// The project file must be writable in both modes. For a folder save, the sibling folder is
// checked too, but only when it already exists: a folder not yet made passes, while a plain file
// with the folder's name fails.
bool checkLocation(const QString &projectPath, bool zip, QString *error)
{
    if (!safeFile::canWrite(projectPath)) {
        if (error)
            *error = Tr::tr("The project cannot be written to %1: %2.").arg(native(projectPath), safeFile::unwritableReason(projectPath));
        return false;
    }
    if (zip)
        return true;
    const QFileInfo folder(version1::projectFolderPath(projectPath));
    if (folder.exists() && (!folder.isDir() || !folder.isWritable())) {
        if (error)
            *error = Tr::tr("The project folder %1 cannot be written.").arg(native(folder.filePath()));
        return false;
    }
    return true;
}

// Reads the whole file into memory, then unpacks it under a readBudget. The budget's refusals are
// reported even when the read succeeds; the zip error only when it fails.
bool readZip(const QString &projectPath, QList<zipEntry> *entries, loadResult *result)
{
    QByteArray bytes;
    QString error;
    if (!safeFile::read(projectPath, &bytes, &error)) {
        result->messages.append(error);
        return false;
    }
    readBudget budget;
    // Any read status other than ok counts as a failure of the whole archive.
    const bool ok = zipArchive::read(bytes, entries, &error, projectPath, &budget) == zipArchive::readStatus::ok;
    result->messages.append(budget.refusals());
    if (!ok)
        result->messages.append(error);
    return ok;
}

// XML entries keep their raw bytes for the XML parser. Every other entry is decoded to text, with
// invalid UTF-8 replaced and reported once per entry.
void decodeEntries(const QString &projectPath, const QList<zipEntry> &entries, loadedFiles *files,
                   loadResult *result)
{
    for (const zipEntry &entry : entries) {
        loadedFile file;
        file.xml = isXmlFileName(entry.name);
        if (file.xml) {
            file.bytes = entry.data;
        } else {
            bool valid = true;
            file.text = decodeText(entry.data, false, &valid);
            if (!valid)
                result->messages.append(Tr::tr("The entry %1 of %2 is not valid UTF-8 text; the invalid bytes were "
                                           "replaced.")
                                            .arg(entry.name, native(projectPath)));
        }
        files->insert(entry.name, file);
    }
}

// A zip save writes only the project's own files: any other entry would be
// gone after it, so each is a warning (and a save over the project then asks
// first). Entries below "characters" and "outline" are judged by their readers.
void warnAboutForeignEntries(const loadedFiles &files, loadResult *result)
{
    // VERSION is accepted alongside TAVRIN, so an archive holding it brings no warning. The
    // history file's name comes from historyFile, as the saving side uses it.
    static const QSet<QString> known{QStringLiteral("TAVRIN"),      QStringLiteral("VERSION"),
                                     QStringLiteral("settings.txt"), QStringLiteral("labels.txt"),
                                     QStringLiteral("status.txt"),   QStringLiteral("infos.txt"),
                                     QStringLiteral("summary.txt"),  QStringLiteral("plots.xml"),
                                     QStringLiteral("world.opml"),   QStringLiteral("revisions.xml"),
                                     historyFile::name()};
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        // Prefixes are compared with their case, so "Characters/a.txt" or "notes.txt" each brings
        // a warning. Quoted names are cut to 200 characters.
        if (!known.contains(it.key()) && !it.key().startsWith(QLatin1String("characters/"))
            && !it.key().startsWith(QLatin1String("outline/")))
            result->warnings.append(Tr::tr("* Strange things in file {}").replace(QLatin1String("{}"), it.key().left(200)));
    }
}

// The text of a file, or null (and the name recorded as missing) when absent.
QString textOf(const loadedFiles &files, const QString &name, loadResult *result)
{
    // A missing file gives a null string, which the append functions receive as it is.
    const auto it = files.constFind(name);
    if (it == files.constEnd()) {
        result->missing.append(name);
        return QString();
    }
    // XML entries hold only bytes, so they are decoded as UTF-8 here; other entries already carry
    // their decoded text.
    return it->xml ? QString::fromUtf8(it->bytes) : it->text;
}

// Whatever the file says, the storage choice is then set from how the project was opened, so a
// project read from a folder saves as a folder. The default text type is set to md after the file
// is read.
void loadSettings(const loadedFiles &files, bool zip, loadResult *result)
{
    const auto it = files.constFind(QStringLiteral("settings.txt"));
    if (it == files.constEnd())
        result->missing.append(QStringLiteral("settings.txt"));
    else if (!projectSettings::instance()->load(it->text.toUtf8()))
        result->messages.append(Tr::tr("The project settings in settings.txt cannot be read; the defaults are used."));
    projectSettings::instance()->setSaveToZip(zip);
    projectSettings::instance()->setDefaultTextType(QStringLiteral("md"));
}

void loadList(QStandardItemModel *model, const loadedFiles &files, const QString &name, bool labels,
              loadResult *result)
{
    // The blank first row goes in before the file's labels or statuses, so it is there even when
    // the file is missing.
    model->appendRow(new QStandardItem(QString()));
    const QString text = textOf(files, name, result);
    if (labels)
        appendLabels(model, text);
    else
        appendStatuses(model, text);
}

// The append function reports in two ways: false means nothing usable was read, while true with a
// non-empty error means the file was read in part. Both become messages.
void loadXml(const loadedFiles &files, const QString &name, QStandardItemModel *model,
             bool (*append)(QStandardItemModel *, const QByteArray &, QString *), loadResult *result)
{
    const auto it = files.constFind(name);
    if (it == files.constEnd()) {
        result->missing.append(name);
        return;
    }
    QString error;
    if (!append(model, it->bytes, &error))
        result->messages.append(Tr::tr("The file %1 was not read: %2.").arg(name, error));
    else if (!error.isEmpty())
        result->messages.append(Tr::tr("The file %1 was read in part: %2.").arg(name, error));
}

// Only direct children of characters/ that end in .txt and are not XML are read, so
// characters/a/b.txt or characters/x.xml becomes a warning. Files are taken in the iteration order
// of loadedFiles.
void loadCharacters(const loadedFiles &files, characterModel *characters, loadResult *result)
{
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        if (!it.key().startsWith(QLatin1String("characters/")))
            continue;
        if (it.key().count(QLatin1Char('/')) != 1 || !it.key().endsWith(QLatin1String(".txt")) || it->xml) {
            result->warnings.append(Tr::tr("* Strange things in file {}").replace(QLatin1String("{}"), it.key()));
            continue;
        }
        characterModel::Character *c = characters->addCharacter();
        applyCharacterFile(c, it->text);
        // The key is kept as lastPath, so the next save can compare it with the character's new
        // path and record a move when they differ.
        c->lastPath = it.key();
    }
}

// Every outline/ key is split into its path components and added to a tree rooted at "outline".
// addTextItems then turns that tree into items below the outline model's root, and its complaints
// become warnings.
void loadOutline(const loadedFiles &files, outlineModel *outline, loadResult *result)
{
    outlineNode top;
    top.path = QStringLiteral("outline");
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        if (!it.key().startsWith(QLatin1String("outline/")))
            continue;
        const QStringList components = it.key().split(QLatin1Char('/'));
        // No book nests this deep; a damaged archive must not exhaust the
        // stack. "outline", a folder per level and "folder.txt".
        if (components.size() > maxOutlineLevels + 2) {
            result->warnings.append(Tr::tr("* Strange things in file {}").replace(QLatin1String("{}"), it.key().left(200)));
            continue;
        }
        // Adding starts at component 1, because component 0 is the "outline" prefix that top
        // already stands for.
        top.add(components, 1, it.value());
    }
    addTextItems(outline, top, static_cast<outlineItem *>(outline->rootItem), &result->warnings);

    // Only its revision elements are read: a file without any (the project
    // keeps none yet) need not be parsed.
    const auto revisions = files.constFind(QStringLiteral("revisions.xml"));
    // A byte search avoids parsing a file that has no revision elements. A parse failure adds a
    // message and does not refuse the project.
    if (revisions != files.constEnd() && revisions->bytes.contains("<revision")) {
        QString error;
        std::unique_ptr<xmlDocument> doc(xmlDocument::parse(revisions->bytes, &error));
        if (doc)
            appendRevisions(outline, doc->root());
        else
            result->messages.append(
                Tr::tr("The file %1 was not read: %2.").arg(QStringLiteral("revisions.xml"), error));
    }
    outline->rootItem->checkIDs();
}

// A history that cannot be read in full is kept as it was (the lines not
// understood are written back), so the project opens with a note only.
void loadHistory(const loadedFiles &files, writingHistory *history, loadResult *result)
{
    // Without a history object or a history file, nothing is read and no note is added.
    const auto it = files.constFind(historyFile::name());
    if (!history || it == files.constEnd())
        return;
    // read returns the number of lines kept unread, and only a positive count adds a note, with %n
    // choosing the plural form.
    const int kept = historyFile::read(it->text, history);
    if (kept > 0)
        result->notes.append(Tr::tr("%n lines of the writing history %1 could not be read; they are kept as they "
                                    "were.",
                                    nullptr, kept)
                                 .arg(historyFile::name()));
}

} // namespace

namespace version1 {

QString projectFolderPath(const QString &projectPath)
{
    // The extension is dropped, so "Story.ext" gives the folder "Story" beside it. A name with no
    // dot, or whose only dot comes first as in ".story", gets ".files" appended, so the folder
    // never has the file's own name.
    const QFileInfo info(projectPath);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return info.dir().filePath(dot > 0 ? name.left(dot) : name + QLatin1String(".files"));
}

bool saveProject(const QString &projectPath, std::optional<bool> zip, projectModels *models, QString *error)
{
    // Takes the snapshot and writes it on the calling thread. A refused snapshot still reaches
    // writeSnapshot, which turns it into an error.
    return writeSnapshot(projectPath, saveSnapshot::take(models, zip), error);
}

// Reads only the snapshot, and touches the folder cache only under the mutex, so it can run on a
// worker thread. A refused snapshot copies its refusal into error.
bool writeSnapshot(const QString &projectPath, const saveSnapshot &snapshot, QString *error)
{
    if (!snapshot.isValid()) {
        if (error)
            *error = snapshot.refusal();
        return false;
    }
    // The location is checked before files() builds the outline's files, so an unwritable target
    // fails without that work.
    if (!checkLocation(projectPath, snapshot.zip(), error))
        return false;
    const QList<projectFile> files = snapshot.files();
    if (snapshot.zip()) {
        QList<zipEntry> entries;
        entries.reserve(files.size());
        for (const projectFile &f : files)
            entries.append({f.path, f.content});
        if (!zipArchive::write(projectPath, entries, error))
            return false;
        // The leftover sweep runs only after a successful zip write, and at most once per project
        // file until clearSaveCache.
        removeLeftoversOnce(projectPath);
        return true;
    }
    // A folder save writes through the shared cache, applying the snapshot's moves, so the lock is
    // held for the whole write.
    const QMutexLocker locked(&folderMutex());
    return folderState().write(projectFolderPath(projectPath), files, snapshot.moves(), projectPath, error);
}

// When entries is given, the zip is not read from disk again. For a folder it is ignored. A failed
// read of the zip or folder sets ok to false and returns before any model is touched.
loadResult loadProject(const QString &projectPath, bool zip, projectModels *models, const QList<zipEntry> *entries)
{
    loadResult result;
    loadedFiles files;
    if (zip) {
        QList<zipEntry> read;
        if (!entries && !readZip(projectPath, &read, &result)) {
            result.ok = false;
            return result;
        }
        decodeEntries(projectPath, entries ? *entries : read, &files, &result);
        warnAboutForeignEntries(files, &result);
    } else {
        // The folder read fills the same cache that a later folder save writes through, so it
        // takes the same lock.
        const QMutexLocker locked(&folderMutex());
        if (!folderState().read(projectFolderPath(projectPath), &files, &result.messages)) {
            result.ok = false;
            return result;
        }
    }
    // Settings load before the models. Each following step records its own problems and never
    // stops the rest.
    loadSettings(files, zip, &result);
    loadList(models->mdlLabels, files, QStringLiteral("labels.txt"), true, &result);
    loadList(models->mdlStatus, files, QStringLiteral("status.txt"), false, &result);
    appendInfosRow(models->mdlFlatData, textOf(files, QStringLiteral("infos.txt"), &result));
    appendSummaryRow(models->mdlFlatData, textOf(files, QStringLiteral("summary.txt"), &result));
    loadXml(files, QStringLiteral("plots.xml"), models->mdlPlots, appendPlots, &result);
    loadXml(files, QStringLiteral("world.opml"), models->mdlWorld, appendWorld, &result);
    // Characters and outline each scan every loaded file for their own prefix, so files outside
    // both are never read as either.
    loadCharacters(files, models->mdlCharacter, &result);
    loadOutline(files, models->mdlOutline, &result);
    loadHistory(files, models->history, &result);
    return result;
}

void clearSaveCache()
{
    // Clearing the cache and the swept set together, under the lock, means the next folder save
    // starts from an empty cache and the next zip save sweeps leftovers again.
    const QMutexLocker locked(&folderMutex());
    folderState().clear();
    sweptProjectFiles().clear();
}

void removeLeftoversOnce(const QString &projectFile)
{
    // The path is made absolute, so two spellings of the same file are swept once.
    const QString path = QFileInfo(projectFile).absoluteFilePath();
    const QMutexLocker locked(&folderMutex());
    if (sweptProjectFiles().contains(path))
        return;
    // The lock is held across the removal, and the path is recorded only afterwards, so a
    // concurrent call for the same file waits and then returns without sweeping again.
    fileBatch::removeLeftovers(path);
    sweptProjectFiles().insert(path);
}

const projectFolder::saveStats &lastFolderSave()
{
    // The figures of the most recent folder save, as kept by the shared folder state.
    return folderState().lastSave();
}

} // namespace version1
