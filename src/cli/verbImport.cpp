/*
 * Runs the "import" verb. It finds the importer named by --format, applies its --set options and
 * gathers the placement options. The project is opened without a lock for a dry run and locked for
 * writing otherwise; a project read with problems takes an import only with --force. outlineImport
 * first builds the new items apart from the outline, which a dry run only prints, then inserts
 * them into the outline model, after which the project is saved. An importJob carries progress,
 * notes and the error text through these steps and lets Ctrl+C stop the import.
 */
#include "cli/cliArguments.h"
#include "cli/cliProject.h"
#include "cli/cliVerbs.h"
#include "core/import/abstractImporter.h"
#include "cli/cliInterrupt.h"
#include "core/import/importJob.h"
#include "core/import/importers.h"
#include "core/import/outlineImport.h"
#include "core/models/outlineModel.h"

#include <QTextStream>

static const char *importHelp =
    "Usage: narrix-cli import PROJECT SOURCE --format NAME [--under ID] [--top-level]\n"
    "                         [--split-scenes MARK] [--trim-titles] [--set NAME=VALUE;...]\n"
    "                         [--dry-run] [--force]\n"
    "\n"
    "Brings a document or a folder into the outline of a project, with the same\n"
    "importers as File > Import, and saves the project.\n"
    "\n"
    "  --format NAME        the importer: markdown, folder, opml, \"mind map\" (the\n"
    "                       program's own), or through pandoc: pandoc:markdown,\n"
    "                       odt, epub, docx, html, restructuredtext, latex,\n"
    "                       pandoc:opml\n"
    "  --under ID           import under the folder of that ID (default: the top\n"
    "                       of the outline)\n"
    "  --top-level          import into a new folder named after SOURCE\n"
    "  --split-scenes MARK  split every imported text at MARK; \\n and \\t stand\n"
    "                       for a line feed and a tab; \"\" means \\n---\\n\n"
    "  --trim-titles        cut titles longer than 32 characters\n"
    "  --set NAME=VALUE     an option of the importer (several separated by \";\"):\n"
    "                       folder: ext, sortItems, separateFolderFiles;\n"
    "                       mind map: importTipAs (Text or Folder); pandoc:\n"
    "                       formatTo (markdown or OPML), wrap (auto, none, preserve)\n"
    "  --dry-run            print the items that would be added; save nothing\n"
    "  --force              import into a project read with problems (the files\n"
    "                       that could not be read are then left out of it), or\n"
    "                       into a project open in the window or another\n"
    "                       narrix-cli (its lock is held)\n"
    "\n"
    "Examples:\n"
    "  narrix-cli import Novel.tvr draft.md --format markdown --top-level\n"
    "  narrix-cli import Novel.tvr outline.opml --format opml --under 12 --dry-run\n"
    "  narrix-cli import Novel.tvr chapters/ --format folder --set \"ext=*.txt\"\n"
    "  narrix-cli import Novel.tvr draft.docx --format docx --split-scenes \"\\n***\\n\"\n";

static QString simplified(const QString &name)
{
    // Lower-cases and drops spaces, so "Mind Map", "mind map" and "mindmap" compare equal. Other
    // whitespace is kept.
    return name.toLower().remove(QLatin1Char(' '));
}

static std::unique_ptr<abstractImporter> importerNamed(const QString &wanted)
{
    const QString w = simplified(wanted);
    // A fresh set of importers is made for each lookup. The match is moved out, and the rest are
    // freed with the temporary list.
    for (auto &importer : makeImporters()) {
        // Either the key or the display name may match.
        if (simplified(importer->key()) == w || simplified(importer->name()) == w)
            return std::move(importer);
    }
    return nullptr;
}

static QString formatList()
{
    // Lists only the keys, for the error messages, though the display names are accepted too.
    QStringList names;
    for (const auto &importer : makeImporters())
        names << importer->key();
    return names.join(QStringLiteral(", "));
}

// Applies "name=value" pairs separated by ";", where empty pieces are skipped. It stops at the
// first bad pair with a message, after the pairs before it have already been set.
static bool applySettings(abstractImporter &importer, const QString &list, QTextStream &err)
{
    for (const QString &pair : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = pair.indexOf(QLatin1Char('='));
        // The name is trimmed, but the value is kept as written. For example, "ext=*.txt" gives
        // the name ext and the value *.txt.
        const QString name = pair.left(eq).trimmed();
        const QString text = eq < 0 ? QString() : pair.mid(eq + 1);
        const abstractImporter::setting *s = importer.getSetting(name);
        // A pair with no "=", an unknown name, or a setting of a "label" type is refused.
        if (eq < 0 || !s || s->type.contains(QLatin1String("label"))) {
            err << "narrix-cli import: the importer " << importer.key() << " has no option '" << name << "'\n";
            return false;
        }
        QVariant value = text;
        // A checkbox is true unless its value is "0", "false", "no", "off" or empty, ignoring case
        // and surrounding spaces; so "sortItems=yes" gives true.
        if (s->type.contains(QLatin1String("checkbox")))
            value = !QStringList{"0", "false", "no", "off", ""}.contains(text.trimmed().toLower());
        // setValue refuses a value that is not one of the setting's choices, and the message lists
        // those choices.
        if (!importer.setValue(name, value)) {
            err << "narrix-cli import: '" << text << "' is not a choice of " << name << " ("
                << s->vals.join(QStringLiteral(", ")) << ")\n";
            return false;
        }
    }
    return true;
}

// Prints the items as an indented tree, two spaces per level. Folders end in "/", and texts show
// their word count.
static void printItems(QTextStream &out, const QList<outlineItem *> &items, int depth)
{
    for (const outlineItem *item : items) {
        out << QString(depth * 2, QLatin1Char(' ')) << item->title();
        if (item->isFolder())
            out << '/';
        else
            out << "  (" << item->wordCount() << " words)";
        out << '\n';
        QList<outlineItem *> children;
        for (int row = 0; row < item->childCount(); ++row)
            children << item->childItem(row);
        printItems(out, children, depth + 1);
    }
}

static int runImport(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const cliArguments a(args, {{"--format", QString(), true},
                                {"--under", QString(), true},
                                {"--top-level", QString(), false},
                                {"--split-scenes", QString(), true},
                                {"--trim-titles", QString(), false},
                                {"--set", QString(), true},
                                {"--dry-run", QString(), false},
                                {"--force", QString(), false}});
    // Exactly two positional arguments, a project and a source, are required; a parse error is
    // reported first.
    if (!a.ok() || a.positional().size() != 2) {
        err << "narrix-cli import: " << (a.ok() ? QStringLiteral("give a project and a source") : a.error())
            << "\nTry 'narrix-cli import --help'.\n";
        return cliFailed;
    }
    if (!a.isSet(QStringLiteral("--format"))) {
        err << "narrix-cli import: --format is needed; one of " << formatList() << '\n';
        return cliFailed;
    }
    std::unique_ptr<abstractImporter> importer = importerNamed(a.value(QStringLiteral("--format")));
    if (!importer) {
        err << "narrix-cli import: unknown format '" << a.value(QStringLiteral("--format")) << "'; one of "
            << formatList() << '\n';
        return cliFailed;
    }
    // Checked before the project is opened or locked.
    if (!importer->isValid()) {
        err << "narrix-cli import: " << importer->key() << " needs pandoc, which was not found\n";
        return cliFailed;
    }
    if (!applySettings(*importer, a.value(QStringLiteral("--set")), err))
        return cliFailed;

    outlineImport::options o;
    if (a.isSet(QStringLiteral("--under")))
        o.underID = a.value(QStringLiteral("--under"));
    o.topLevel = a.isSet(QStringLiteral("--top-level"));
    o.splitScenes = a.isSet(QStringLiteral("--split-scenes"));
    // The mark is converted even when --split-scenes is absent; splitScenes alone decides whether
    // it is used.
    o.splitMark = outlineImport::splitMarkFromField(a.value(QStringLiteral("--split-scenes")));
    o.trimTitles = a.isSet(QStringLiteral("--trim-titles"));
    const bool dryRun = a.isSet(QStringLiteral("--dry-run"));

    cliProject project;
    // A dry run writes nothing and needs no lock.
    const int status = dryRun ? project.open(a.positional().first(), err)
                              : project.openForWriting(a.positional().first(), err, a.isSet(QStringLiteral("--force")));
    if (status == cliFailed)
        return status;
    // A dry run goes on with what could be read. A real import needs --force here, since saving
    // would leave out the files that could not be read, and the verb returns cliProblems.
    if (status == cliProblems && !dryRun && !a.isSet(QStringLiteral("--force"))) {
        err << "narrix-cli import: " << project.path()
            << " was read with problems; nothing imported (use --force to import and save what could be read)\n";
        return cliProblems;
    }

    importJob job;
    // Ctrl+C stops the import (and pandoc) before anything is written.
    job.setProgress([](qint64, qint64) { return !cliInterrupt::requested(); });
    outlineImport run(*importer, o);
    // build only prepares the items; the outline changes only in insertInto below.
    const bool built = run.build(a.positional().at(1), project.models().mdlOutline, job);
    // Notes are printed whether or not the build succeeded.
    for (const QString &note : job.notes())
        err << "narrix-cli import: note: " << note << '\n';
    if (!built) {
        // The error text is printed only when the job holds one; the failure is returned either
        // way.
        if (!job.errorText().isEmpty())
            err << "narrix-cli import: " << job.errorText() << '\n';
        return cliFailed;
    }
    if (dryRun) {
        printItems(out, run.topItems(), 0);
        return status;
    }
    QString error;
    // Short-circuit: the project is saved only when the insert succeeded.
    if (!run.insertInto(project.models().mdlOutline, job) || !project.save(QString(), &error)) {
        // A failed job means the insert failed and its error is shown; otherwise the message from
        // the save is shown.
        err << "narrix-cli import: " << (job.failed() ? job.errorText() : error) << '\n';
        return cliFailed;
    }
    out << "Imported " << run.items().size() << " items into " << project.path() << '\n';
    return status;
}

cliVerb verbImport()
{
    // The verb's name, its one-line summary, its help text and its handler.
    return {QStringLiteral("import"), QStringLiteral("bring a document or a folder into a project's outline"),
            QString::fromUtf8(importHelp), runImport};
}
