/*
 * Reads and writes the backup preferences under the "backups/" keys of the application's QSettings
 * store. Each number is clamped into range both when it is read and when it is written, so a value
 * edited by hand never reaches the backup code out of range.
 */
#include "core/project/backupPreferences.h"

#include "core/base/functions.h"

#include <QDir>
#include <QSettings>

namespace {

const QString kEnabled = QStringLiteral("backups/enabled");
const QString kFolder = QStringLiteral("backups/folder");
const QString kInterval = QStringLiteral("backups/intervalMinutes");
const QString kKeep = QStringLiteral("backups/keep");

} // namespace

backupPreferences backupPreferences::load()
{
    const QSettings store;
    backupPreferences p;
    p.enabled = store.value(kEnabled, p.enabled).toBool();
    // A missing key gives an empty folder, which rootFolder turns into the default location.
    p.folder = store.value(kFolder).toString().trimmed();
    // Clamped to 0–1440; a stored 2000 becomes 1440, and a negative value becomes 0 (backups only
    // on closing).
    p.intervalMinutes = qBound(0, store.value(kInterval, p.intervalMinutes).toInt(), maxIntervalMinutes);
    // At least one backup is always kept: a stored 0 becomes 1.
    p.rotation.keepLast = qBound(1, store.value(kKeep, p.rotation.keepLast).toInt(), maxKept);
    return p;
}

void backupPreferences::save() const
{
    QSettings store;
    store.setValue(kEnabled, enabled);
    store.setValue(kFolder, folder.trimmed());
    store.setValue(kInterval, qBound(0, intervalMinutes, maxIntervalMinutes));
    store.setValue(kKeep, qBound(1, rotation.keepLast, maxKept));
}

QString backupPreferences::rootFolder() const
{
    if (!folder.trimmed().isEmpty())
        return QDir::cleanPath(QDir(folder.trimmed()).absolutePath());
    // Made when the first backup is written, not when one is looked for.
    return QDir(writablePath()).filePath(QStringLiteral("backups"));
}
