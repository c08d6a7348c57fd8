/*
 * Implements the "resave" verb. It checks the flags, and with --as it turns the new name into an
 * absolute ".tvr" path and refuses a target that cannot be replaced, or that exists without
 * --force. It then opens the project for writing and refuses to save a project read with problems
 * unless forced. It sets the layout on the projectSettings singleton and saves through
 * cliProject::save. The target stays empty when --as is not given.
 */
#include "cli/cliArguments.h"
#include "cli/cliProject.h"
#include "cli/cliVerbs.h"
#include "core/base/safeFile.h"
#include "core/settings/projectSettings.h"

#include <QFileInfo>
#include <QTextStream>

static const char *resaveHelp =
    "Usage: narrix-cli resave PROJECT [--zip|--folder] [--as NEW.tvr] [--force]\n"
    "\n"
    "Reads a project and saves it back with the program's own writer, in the\n"
    "current format version. Older projects are brought up to date this way.\n"
    "\n"
    "  --zip      save as one zip archive (the project file itself)\n"
    "  --folder   save as a folder of plain-text files beside the project\n"
    "             file (a folder \"Novel\" for \"Novel.tvr\"); good for version\n"
    "             control. Without either, the layout read is kept.\n"
    "  --as NEW   save under a new project file name (\".tvr\" is added when\n"
    "             missing); the original stays as it is\n"
    "  --force    save even when the project was read with problems (the\n"
    "             files that could not be read are then left out), or when\n"
    "             NEW already exists, or when the project is open in\n"
    "             the window or another narrix-cli (its lock is held)\n"
    "\n"
    "In the folder layout only the files whose content changed are written.\n"
    "Files in the folder that are not the project's are left alone.\n"
    "\n"
    "Examples:\n"
    "  narrix-cli resave Novel.tvr --folder\n"
    "  narrix-cli resave Old.tvr --as Novel.tvr --zip\n";

static int runResave(const QStringList &args, QTextStream &out, QTextStream &err)
{
    // Only err is written to; success prints nothing.
    Q_UNUSED(out)
    const cliArguments a(args, {{"--zip", QString(), false},
                                {"--folder", QString(), false},
                                {"--as", QString(), true},
                                {"--force", QString(), false}});
    if (!checkArguments(a, QStringLiteral("resave"), err))
        return cliFailed;
    // The two layouts are checked against each other before the project is opened, so a bad
    // command touches nothing.
    if (a.isSet(QStringLiteral("--zip")) && a.isSet(QStringLiteral("--folder"))) {
        err << "narrix-cli resave: --zip and --folder exclude each other\n";
        return cliFailed;
    }
    const bool force = a.isSet(QStringLiteral("--force"));
    QString target;
    if (a.isSet(QStringLiteral("--as"))) {
        target = a.value(QStringLiteral("--as"));
        // The folder layout names its folder after the file without extension:
        // without ".tvr" the two would collide.
        if (!target.endsWith(QLatin1String(".tvr")))
            target += QLatin1String(".tvr");
        // Made absolute so that the replaceable and exists checks, and the save, all refer to the
        // same file.
        target = QFileInfo(target).absoluteFilePath();
        QString error;
        // This check runs even with --force; --force only allows an existing target, not one that
        // safeFile rejects.
        if (!safeFile::replaceable(target, &error)) {
            err << "narrix-cli resave: " << error << '\n';
            return cliFailed;
        }
        if (QFileInfo::exists(target) && !force) {
            err << "narrix-cli resave: " << target << " already exists; use --force to replace it\n";
            return cliFailed;
        }
    }

    cliProject project;
    // The same --force is passed on to the open, which the help text ties to overriding a held
    // lock.
    const int status = project.openForWriting(a.positional().first(), err, a.isSet(QStringLiteral("--force")));
    if (status == cliFailed)
        return status;
    // Without --force, a project read with problems is not saved and the command exits with
    // cliProblems.
    if (status == cliProblems && !force) {
        err << "narrix-cli resave: " << project.path()
            << " was read with problems; nothing saved (use --force to save what could be read)\n";
        return cliProblems;
    }
    // Changing the singleton's zip setting before save picks the layout. With neither flag the
    // setting is not touched, so the layout that was read is kept.
    if (a.isSet(QStringLiteral("--zip")))
        projectSettings::instance()->setSaveToZip(true);
    else if (a.isSet(QStringLiteral("--folder")))
        projectSettings::instance()->setSaveToZip(false);

    QString error;
    if (!project.save(target, &error)) {
        err << "narrix-cli resave: " << error << '\n';
        return cliFailed;
    }
    // After a forced save of a project read with problems, this is still cliProblems, not success.
    return status;
}

cliVerb verbResave()
{
    return {QStringLiteral("resave"), QStringLiteral("save a project back, in the current format or another layout"),
            QString::fromUtf8(resaveHelp), runResave};
}
