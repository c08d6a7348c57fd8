/*
 * Lists the presets of the shipped folder and of the writer's folder, finds one by id or name, and
 * copies one into the writer's folder under a new file name. all reads both folders from disk on
 * each call. find and copy go through it, so they see the files as they are now.
 */
#include "core/compile/compilePresets.h"

#include "core/base/functions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(compilePreset)
};
} // namespace

QString compilePresets::shippedFolder()
{
    return appPath(QStringLiteral("resources/compile-presets"));
}

QString compilePresets::userFolder()
{
    return writablePath(QStringLiteral("compile-presets"));
}

static void readFolder(const QString &folder, bool shipped, QList<compilePreset> &list, QStringList *problems)
{
    // Only regular *.json files are read, in file-name order; a missing folder gives none.
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        compilePreset preset;
        QString error;
        if (preset.read(file.absoluteFilePath(), shipped, &error))
            list << preset;
        else if (problems)
            *problems << error;
    }
}

QList<compilePreset> compilePresets::all(QStringList *problems)
{
    QList<compilePreset> list;
    readFolder(shippedFolder(), true, list, problems);
    // Shipped first, in the order a book goes out: manuscript, paperback, e-book.
    static const QStringList order{QStringLiteral("manuscript"), QStringLiteral("paperback"), QStringLiteral("ebook")};
    // Ids outside the list rank after it, and the stable sort keeps their file-name order. For
    // example, "ebook", "extra" and "manuscript" rank 2, 3 and 0, and come out as manuscript,
    // ebook, extra. The writer's presets are read after the sort, so they stay last.
    std::stable_sort(list.begin(), list.end(), [](const compilePreset &a, const compilePreset &b) {
        const int ia = order.indexOf(a.id()), ib = order.indexOf(b.id());
        return (ia < 0 ? order.size() : ia) < (ib < 0 ? order.size() : ib);
    });
    readFolder(userFolder(), false, list, problems);
    return list;
}

bool compilePresets::find(const QString &name, compilePreset *found)
{
    // The first match in list order wins, shipped presets before the writer's; only the query is
    // trimmed.
    for (const compilePreset &p : all()) {
        for (const QString &candidate : {p.id(), p.name(), p.displayName()}) {
            if (candidate.compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
                *found = p;
                return true;
            }
        }
    }
    return false;
}

// A file name from a preset's name: letters, digits and dashes.
static QString fileStem(const QString &name)
{
    // "My Novel: Draft 2" becomes "my-novel-draft-2"; \w keeps underscores, and a name of
    // punctuation alone gives "preset".
    QString stem = name.toLower();
    stem.replace(QRegularExpression(QStringLiteral("[^\\w]+"), QRegularExpression::UseUnicodePropertiesOption),
                 QStringLiteral("-"));
    stem.remove(QRegularExpression(QStringLiteral("^-+|-+$")));
    return stem.isEmpty() ? QStringLiteral("preset") : stem.left(60);
}

bool compilePresets::copy(const compilePreset &preset, const QString &name, compilePreset *copied, QString *error)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        if (error)
            *error = Tr::tr("A preset needs a name.");
        return false;
    }
    compilePreset existing;
    if (find(trimmed, &existing)) {
        if (error)
            *error = Tr::tr("There is already a preset named %1.").arg(trimmed);
        return false;
    }
    const QDir folder(userFolder());
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        if (error)
            *error = Tr::tr("Cannot create the folder %1.").arg(QDir::toNativeSeparators(folder.path()));
        return false;
    }
    QString path = folder.filePath(fileStem(trimmed) + QStringLiteral(".json"));
    // With "my-novel.json" taken, the copy goes to "my-novel-2.json", then "my-novel-3.json", and
    // so on.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1-%2.json").arg(fileStem(trimmed)).arg(n));
    compilePreset copy = preset;
    copy.setName(trimmed);
    if (!copy.write(path, error))
        return false;
    // Reading the file back gives the copy its new path and a false shipped flag.
    return copied ? copied->read(path, false, error) : true;
}
