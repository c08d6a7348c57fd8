/*
 * Opens and saves projects, first telling the format apart from the file's bytes. detect reads the
 * whole file and tries it as a zip archive under a readBudget; if it is not a zip, it reads the
 * file as a plain format version number, which is how the folder layout marks itself. A zip
 * carries its version in a "VERSION" or "TAVRIN" entry, or counts as version 0 when it holds one
 * of the legacy files. loadProject hands the detected entries to the version 0 or version 1
 * reader, and saves go to version 1 unless version 0 is asked for.
 */
#include "core/storage/projectStorage.h"

#include "core/base/readBudget.h"
#include "core/base/safeFile.h"
#include "core/storage/version0.h"
#include "core/storage/version1.h"
#include "core/storage/zipArchive.h"
#include "core/models/projectModels.h"

#include <QCoreApplication>
#include <QDir>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(loadSave)
};

struct detected {
    int version = -1;
    bool zip = false;
    QList<zipEntry> entries;
    QString error;
    // Entries left out for their size, one message each.
    QStringList refused;
};

// The text is trimmed, so "1\n" reads as 1, while "1.0" or empty bytes fail; callers then reset
// the version to -1 themselves.
bool readNumber(const QByteArray &bytes, int *version)
{
    bool ok = false;
    *version = QString::fromUtf8(bytes).trimmed().toInt(&ok, 10);
    return ok;
}

const zipEntry *findEntry(const QList<zipEntry> &entries, const QString &name)
{
    for (const zipEntry &e : entries) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

// The entries of a project of format version 0, which carried no version.
bool holdsLegacyFiles(const QList<zipEntry> &entries)
{
    // Only exact entry names match, so a legacy file inside a subfolder of the archive does not
    // count.
    static const QStringList legacy{"flatModel.xml", "perso.xml",   "world.xml",   "labels.xml",
                                    "status.xml",    "plots.xml",   "outline.xml", "settings.pickle"};
    for (const zipEntry &e : entries) {
        if (legacy.contains(e.name))
            return true;
    }
    return false;
}

QString notAProject(const QString &shown, const QString &why)
{
    return Tr::tr("%1 is not a Narrix project: %2").arg(shown, why);
}

// A file that is not a project of ours (a document, another program's zip
// archive) is refused here, so that it is never opened as an empty project
// and then saved over.
detected detect(const QString &project)
{
    detected d;
    const QString shown = QDir::toNativeSeparators(project);
    QByteArray bytes;
    // On a failed read the version stays -1, and the reason given by safeFile becomes the error.
    if (!safeFile::read(project, &bytes, &d.error))
        return d;
    QString zipError;
    readBudget budget;
    const zipArchive::readStatus status = zipArchive::read(bytes, &d.entries, &zipError, QString(), &budget);
    // The refusals are taken before the switch, so the entries left out for their size are kept on
    // every path, including the corrupt one.
    d.refused = budget.refusals();
    switch (status) {
    case zipArchive::readStatus::corrupt:
        d.error = Tr::tr("%1 is not a Narrix project, or a damaged one (%2).").arg(shown, zipError);
        return d;
    case zipArchive::readStatus::notZip:
        // The folder layout: the project file holds the format version.
        if (!readNumber(bytes, &d.version) || d.version < 1) {
            d.version = -1;
            d.error = notAProject(shown, bytes.trimmed().isEmpty()
                                             ? Tr::tr("the file is empty.")
                                             : Tr::tr("it is neither a zip archive nor holds a format version."));
        }
        return d;
    case zipArchive::readStatus::ok:
        break;
    }
    d.zip = true;
    // VERSION is looked for before TAVRIN, and the first one found decides even when its content
    // is invalid. Version 0 is accepted here, unlike in the folder marker.
    for (const QString &name : {QStringLiteral("VERSION"), QStringLiteral("TAVRIN")}) {
        if (const zipEntry *e = findEntry(d.entries, name)) {
            if (!readNumber(e->data, &d.version) || d.version < 0) {
                d.version = -1;
                d.error = Tr::tr("The entry %1 of %2 holds no format version.").arg(name, shown);
            }
            return d;
        }
    }
    if (holdsLegacyFiles(d.entries)) {
        d.version = 0;
    } else {
        d.error = notAProject(shown, Tr::tr("the zip archive holds neither a format version nor the files of an "
                                        "early project."));
    }
    return d;
}

} // namespace

QString withProjectExtension(const QString &name)
{
    // The check is case-sensitive, so "a.TVR" becomes "a.TVR.tvr".
    return name.endsWith(QLatin1String(".tvr"), Qt::CaseSensitive) ? name : name + QLatin1String(".tvr");
}

int projectVersion(const QString &project, QString *error)
{
    const detected d = detect(project);
    if (error)
        *error = d.error;
    return d.version;
}

loadResult loadProject(const QString &project, projectModels *models)
{
    if (!models)
        models = currentModels();
    detected d = detect(project);
    // Without models, the detection error is dropped in favour of the message about the missing
    // models.
    if (d.version < 0 || !models) {
        loadResult failed;
        failed.ok = false;
        failed.messages.append(models ? d.error : Tr::tr("No project models to fill."));
        return failed;
    }
    loadResult result = d.version == 0 ? version0::loadProject(d.entries, models)
                                       : version1::loadProject(project, d.zip, models, d.zip ? &d.entries : nullptr);
    result.messages = d.refused + result.messages;
    return result;
}

bool saveProject(const QString &project, std::optional<int> version, projectModels *models, QString *error)
{
    if (!models)
        models = currentModels();
    if (!models) {
        if (error)
            *error = Tr::tr("No project models to save.");
        return false;
    }
    if (version && *version == 0) {
        // Writability is checked before the legacy writer starts; once the save succeeds,
        // leftovers from earlier folder saves are removed.
        if (!safeFile::canWrite(project)) {
            if (error)
                *error = Tr::tr("The project cannot be written to %1: %2.")
                             .arg(QDir::toNativeSeparators(project), safeFile::unwritableReason(project));
            return false;
        }
        if (!version0::saveProject(project, models, error))
            return false;
        version1::removeLeftoversOnce(project);
        return true;
    }
    // Any version other than 0, and no version at all, is saved as format version 1, since the
    // requested number is not passed on.
    return version1::saveProject(project, std::nullopt, models, error);
}

bool saveProject(const QString &project, const saveSnapshot &snapshot, QString *error)
{
    return version1::writeSnapshot(project, snapshot, error);
}

void clearSaveCache()
{
    version1::clearSaveCache();
}
