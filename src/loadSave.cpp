/*
 * Works out which storage format a project uses and hands loading and saving to the matching
 * format code. detect reads the file and first tries it as a zip archive; a file that is not an
 * archive must hold nothing but a version number. Inside an archive, a VERSION or TAVRIN entry
 * names the version; without either, known legacy entries mark version 0, and anything else is
 * refused. loadProject sends version 0 to version0 and every other version to version1, passing
 * archive entries only for the zipped form. Both loading and saving fall back to currentModels()
 * when given no models.
 */
#include "loadSave.h"

#include "load_save/safeFile.h"
#include "load_save/version0.h"
#include "load_save/version1.h"
#include "load_save/zipArchive.h"
#include "models/projectModels.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("loadSave", text);
}

// Result of detection: version -1 means the project is refused and error says why; zip tells
// whether entries came from an archive.
struct detected {
    int version = -1;
    bool zip = false;
    QList<zipEntry> entries;
    QString error;
};

// Trims whitespace and parses base 10, so "1\n" gives 1; any other text returns false and leaves
// *version at 0.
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

detected detect(const QString &project)
{
    detected d;
    const QString shown = QDir::toNativeSeparators(project);
    QByteArray bytes;
    // A file that cannot be read keeps version -1 and carries the read error.
    if (!safeFile::read(project, &bytes, &d.error))
        return d;
    switch (zipArchive::read(bytes, &d.entries, &d.error, project)) {
    case zipArchive::readStatus::corrupt:
        return d;
    case zipArchive::readStatus::notZip:
        // Not being an archive is no failure in itself, so the zip reader's message is dropped
        // before the plain-number form is tried.
        d.error.clear();
        if (!readNumber(bytes, &d.version)) {
            d.version = -1;
            d.error = tr("%1 is not a project file: it is neither a zip archive nor holds a format version.")
                          .arg(shown);
        }
        return d;
    case zipArchive::readStatus::ok:
        break;
    }
    d.zip = true;
    // Default for an archive: without a marker, a legacy archive is version 0.
    d.version = 0;
    // VERSION is looked at before TAVRIN, and the first one found decides, even when it holds no
    // number.
    for (const QString &name : {QStringLiteral("VERSION"), QStringLiteral("TAVRIN")}) {
        if (const zipEntry *e = findEntry(d.entries, name)) {
            if (!readNumber(e->data, &d.version)) {
                d.version = -1;
                d.error = tr("The entry %1 of %2 holds no format version.").arg(name, shown);
            }
            return d;
        }
    }
    // Without a version marker only a legacy project, which holds its files:
    // any other archive (a document, photos) is refused, so it is never
    // opened as an empty project and saved over.
    for (const char *name : {"outline.xml", "flatModel.xml", "perso.xml", "world.xml", "labels.xml", "status.xml",
                             "plots.xml", "settings.pickle"}) {
        if (findEntry(d.entries, QLatin1String(name)))
            return d;
    }
    // Reached only when the archive has no marker and none of the legacy entries.
    d.version = -1;
    d.error = tr("%1 is not a project file: the archive holds no project.").arg(shown);
    return d;
}

} // namespace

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
    if (d.version < 0 || !models) {
        loadResult failed;
        failed.ok = false;
        failed.messages.append(models ? d.error : tr("No project models to fill."));
        return failed;
    }
    if (d.version == 0)
        return version0::loadProject(d.entries, models);
    // Version 1 comes either as an archive or as a plain file holding the number; entries are
    // passed only for the archive.
    return version1::loadProject(project, d.zip, models, d.zip ? &d.entries : nullptr);
}

bool saveProject(const QString &project, std::optional<int> version, projectModels *models, QString *error)
{
    if (!models)
        models = currentModels();
    if (!models) {
        if (error)
            *error = tr("No project models to save.");
        return false;
    }
    // Only an explicit version 0 writes the legacy format, after checking that the target is
    // writable. Any other request, including none, saves as version 1, and the requested number
    // itself is not passed on.
    if (version && *version == 0) {
        if (!safeFile::canWrite(project)) {
            if (error)
                *error = tr("The project cannot be written to %1: the location is not writable.")
                             .arg(QDir::toNativeSeparators(project));
            return false;
        }
        if (!version0::saveProject(project, models, error))
            return false;
        version1::removeLeftoversOnce(project);
        return true;
    }
    return version1::saveProject(project, std::nullopt, models, error);
}

void clearSaveCache()
{
    version1::clearSaveCache();
}
