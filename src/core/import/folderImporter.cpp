/*
 * Imports a directory tree as outline items: each subfolder becomes a folder item, and each file
 * whose extension is in the "ext" setting becomes a text item holding its UTF-8 content. The
 * constructor registers the settings that startImport reads back through value(). startImport
 * lists one folder's entries completely before those of its subfolders, and visits those
 * subfolders before the rest of its queue. Links to folders, folders past the job's depth limit,
 * links leading outside the root, and unreadable or non-UTF-8 files are left out with a note
 * instead of failing the import.
 */
#include "core/import/folderImporter.h"

#include "core/base/enums.h"
#include "core/import/importJob.h"
#include "core/import/importedText.h"
#include "core/import/outlineImport.h"
#include "core/models/outlineItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(folderImporter)
};
} // namespace

folderImporter::folderImporter()
{
    setGroupTitle(Tr::tr("Folder import"));
    addSetting(QStringLiteral("info"), QStringLiteral("label"),
               Tr::tr("<p><b>Info:</b> Imports a whole directory structure. Folders are added as folders, and "
                  "plaintext documents within (you chose which ones by extension) are added as scene.</p>"
                  "<p>Only text files are supported (not images, binary or others).</p>"));
    addSetting(QStringLiteral("ext"), QStringLiteral("text"), Tr::tr("Include only those extensions:"),
               QStringLiteral("*.txt, *.md"), Tr::tr("Comma separated values"));
    addSetting(QStringLiteral("sortItems"), QStringLiteral("checkbox"), Tr::tr("Sort items by name"), true);
    addSetting(QStringLiteral("separateFolderFiles"), QStringLiteral("checkbox"), Tr::tr("Import folder then files"),
               true);
}

// Each comma-separated entry is trimmed, loses every '*' and is lowercased, so " *.TXT ,*.md"
// gives ".txt" and ".md"; an empty entry stays in the list as an empty string.
QStringList folderImporter::extensions(const QString &setting)
{
    QStringList list;
    for (QString e : setting.split(QLatin1Char(','))) {
        e = e.trimmed();
        e.remove(QLatin1Char('*'));
        list << e.toLower();
    }
    return list;
}

namespace {

// The part from the last dot, lowercased: "Ch1.Draft.MD" gives ".md", and ".notes" gives ".notes";
// a name with no dot gives an empty string.
QString extensionOf(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot).toLower();
}

// Uses QString's case-sensitive comparison, so "Zeta" sorts before "alpha".
void sortByName(QFileInfoList &list)
{
    std::sort(list.begin(), list.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.fileName() < b.fileName(); });
}

// True for the root itself or a path under it; the added slash keeps "/x/booklet" from counting as
// inside "/x/book".
bool insideFolder(const QString &path, const QString &root)
{
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

} // namespace

std::optional<QList<outlineItem *>> folderImporter::startImport(const QString &filePath, outlineItem *parent,
                                                                importJob &job)
{
    const QFileInfo top(filePath);
    if (!top.isDir()) {
        job.fail(Tr::tr("Folder Import"), Tr::tr("%1 is not a folder.").arg(filePath));
        return std::nullopt;
    }
    // Canonical, so that it can be compared with the canonical targets of file links in
    // insideFolder.
    const QString root = top.canonicalFilePath();
    const QStringList exts = extensions(value(QStringLiteral("ext")).toString());
    const bool sort = value(QStringLiteral("sortItems")).toBool();
    const bool separate = value(QStringLiteral("separateFolderFiles")).toBool();

    QList<outlineItem *> items;
    // Folders still to read, each with its item and its depth below the
    // parent; a folder's entries are made before those of its subfolders.
    struct pending {
        QString path;
        outlineItem *item;
        int depth;
    };
    // The chosen folder gets no item of its own: its entries hang directly on parent, at depth 0.
    QList<pending> queue{{top.absoluteFilePath(), parent, 0}};
    // Counts imported files and is reported as progress with a total of 0.
    qint64 files = 0;
    while (!queue.isEmpty()) {
        const pending folder = queue.takeFirst();
        QDir dir(folder.path);
        // Hidden and system entries are listed too; "." and ".." never are.
        const QDir::Filters all = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        QFileInfoList entries;
        if (separate) {
            // QDir::System lists pipes and sockets with either kind: split by hand.
            QFileInfoList dirs, others;
            for (const QFileInfo &entry : dir.entryInfoList(QDir::Dirs | QDir::Files | all, QDir::Unsorted))
                (entry.isDir() ? dirs : others) << entry;
            if (sort) {
                sortByName(dirs);
                sortByName(others);
            }
            entries = dirs + others;
        } else {
            entries = dir.entryInfoList(QDir::Dirs | QDir::Files | all, QDir::Unsorted);
            if (sort)
                sortByName(entries);
        }
        QList<pending> below;
        for (const QFileInfo &entry : qAsConst(entries)) {
            // Checked once per entry, so a cancel stops the walk between entries and the import
            // returns no list.
            if (!job.step(files, 0))
                return std::nullopt;
            if (entry.isDir()) {
                // A link to a folder may lead to an ancestor: the walk would never end.
                if (entry.isSymLink()) {
                    job.note(Tr::tr("%1 is a link to a folder; not followed.").arg(entry.filePath()));
                    continue;
                }
                // A subfolder would sit at folder.depth + 1 and is kept only below maxDepth, so
                // its files still fit at maxDepth: with maxDepth 3, folders go at levels 1 and 2
                // and files at up to 3.
                if (folder.depth + 1 >= job.maxDepth()) {
                    job.note(Tr::tr("%1 is nested too deep; left out.").arg(entry.filePath()));
                    continue;
                }
                auto *item = new outlineItem(nullptr, entry.fileName(), QStringLiteral("folder"));
                outlineImport::attach(folder.item, item);
                items << item;
                // Queued with its own item, so that its entries attach under that item when it is
                // read.
                below << pending{entry.filePath(), item, folder.depth + 1};
                continue;
            }
            // Files of other extensions are skipped without a note.
            if (!exts.contains(extensionOf(entry.fileName())))
                continue;
            // A file link is kept only when its canonical target lies inside the canonical root;
            // plain files are not checked.
            if (entry.isSymLink() && !insideFolder(entry.canonicalFilePath(), root)) {
                job.note(Tr::tr("%1 is a link to a file outside the folder; left out.").arg(entry.filePath()));
                continue;
            }
            QByteArray bytes;
            QString error;
            QString content;
            // A problem with one file becomes a note and the walk goes on; only a top path that is
            // not a folder fails the job.
            if (!importedText::readFile(entry.filePath(), &bytes, &error)) {
                job.note(error);
                continue;
            }
            if (!importedText::decodeUtf8(bytes, &content)) {
                job.note(Tr::tr("%1 is not a UTF-8 text file; left out.").arg(entry.filePath()));
                continue;
            }
            // Only the last extension is dropped from the title: "ch1.draft.md" gives "ch1.draft".
            auto *item = new outlineItem(nullptr, entry.completeBaseName(), QStringLiteral("md"));
            item->setData(Outline::text, importedText::unifyLineEnds(content));
            outlineImport::attach(folder.item, item);
            items << item;
            ++files;
        }
        // Subfolders go before the rest of the queue in their listing order, so a subtree is
        // finished before the next sibling folder is read.
        queue = below + queue;
    }
    return items;
}
