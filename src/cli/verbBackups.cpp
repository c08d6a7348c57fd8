/*
 * Implements the backups verb. It finds the project's backup folder from the saved backup
 * preferences, lists the entries backupStore reports there, and prints them as JSON or as aligned
 * text. The project itself is never opened, so its file need not exist. That is also why the
 * arguments are checked here rather than through checkArguments. The verb is handed to cliVerbs()
 * through verbBackups().
 */
#include "cli/cliArguments.h"
#include "cli/cliVerbs.h"
#include "core/project/backupPreferences.h"
#include "core/project/backupService.h"
#include "core/project/backupStore.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTextStream>

static const char *backupsHelp =
    "Usage: narrix-cli backups PROJECT [--json]\n"
    "\n"
    "Lists the automatic backups of a project, newest first: when each was\n"
    "made (local time), its words and its size. The program makes them when\n"
    "the project is closed and while it changes, in the backup folder of the\n"
    "settings (by default in the user's data folder), one folder per project.\n"
    "The project file need not exist any more. A backup is a zip project:\n"
    "File > Restore from backup... opens one as a new project beside the\n"
    "original.\n"
    "\n"
    "  --json   {\"project\", \"folder\", \"backups\": [{\"file\", \"time\" (UTC,\n"
    "           ISO 8601), \"words\", \"bytes\"}, ...]}\n"
    "\n"
    "Examples:\n"
    "  narrix-cli backups Novel.tvr\n"
    "  narrix-cli backups Novel.tvr --json | jq -r '.backups[0].file'\n";

// Uses binary units with one decimal. For example, 1023 gives "1023 B", 1536 gives "1.5 KiB" and
// 1048576 gives "1.0 MiB".
static QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KiB").arg(bytes / 1024.0, 0, 'f', 1);
    return QStringLiteral("%1 MiB").arg(bytes / (1024.0 * 1024.0), 0, 'f', 1);
}

static int runBackups(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const cliArguments a(args, {{"--json", QString(), false}});
    // Gives the same two-line error and hint as checkArguments, always with exit code 2.
    auto usage = [&](const QString &message) {
        err << "narrix-cli backups: " << message << "\nTry 'narrix-cli backups --help'.\n";
        return cliFailed;
    };
    if (!a.ok())
        return usage(a.error());
    if (a.positional().size() != 1)
        return usage(QStringLiteral("give one project"));

    // The path is made absolute and cleaned before folderFor sees it, so a relative or ".."-laden
    // argument is resolved the same way as a full one.
    const QString project = QDir::cleanPath(QFileInfo(a.positional().first()).absoluteFilePath());
    const QString folder = backupService::folderFor(project, backupPreferences::load());
    const QList<backupEntry> entries = backupStore::list(folder);

    // JSON is printed even when there are no backups, with an empty array, and keeps the order
    // backupStore returns.
    if (a.isSet(QStringLiteral("--json"))) {
        QJsonArray list;
        for (const backupEntry &e : entries) {
            // JSON times are in UTC with milliseconds, while the text listing shows local time.
            list.append(QJsonObject{{"file", e.path},
                                    {"time", e.time.toUTC().toString(Qt::ISODateWithMs)},
                                    {"words", e.words},
                                    {"bytes", double(e.size)}});
        }
        const QJsonObject o{{"project", project}, {"folder", folder}, {"backups", list}};
        out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
        return cliOk;
    }
    if (entries.isEmpty()) {
        out << "No backups of " << QDir::toNativeSeparators(project) << " in " << QDir::toNativeSeparators(folder)
            << ".\n";
        return cliOk;
    }
    out << "Backups of " << QDir::toNativeSeparators(project) << " in " << QDir::toNativeSeparators(folder)
        << ":\n";
    const QLocale locale;
    for (const backupEntry &e : entries) {
        // The words and size columns are padded on the left to 15 and 10 characters so the numbers
        // line up. A longer value is not cut, it only shifts the columns. The word count uses the
        // default locale's digit grouping.
        out << e.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "  "
            << (locale.toString(e.words) + QStringLiteral(" words")).rightJustified(15) << "  "
            << sizeText(e.size).rightJustified(10) << "  " << QFileInfo(e.path).fileName() << '\n';
    }
    return cliOk;
}

cliVerb verbBackups()
{
    // The entry is built by aggregate initialisation, so listed keeps its default and the verb
    // appears in --help.
    return {QStringLiteral("backups"), QStringLiteral("the automatic backups of a project"),
            QString::fromUtf8(backupsHelp), runBackups};
}
