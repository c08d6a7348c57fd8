/*
 * Implements the "search" verb. It parses its own arguments, because it needs exactly two
 * positionals, the project and the text. Each word given to --in is mapped, ignoring case, onto a
 * key of outlineSearch::columnKeys(), and the chosen keys go to outlineSearch::run with the
 * project's models. The results print as an indented JSON array of id, title and path, or as one
 * "ID<tab>path" line each.
 */
#include "cli/cliArguments.h"
#include "cli/cliProject.h"
#include "cli/cliVerbs.h"
#include "core/models/outlineSearch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

static const char *searchHelp =
    "Usage: narrix-cli search PROJECT TEXT [--in COLUMNS] [--case-sensitive] [--json]\n"
    "\n"
    "Lists the outline items that contain TEXT, in outline order, with their\n"
    "path, as the search panel does. Unless --case-sensitive, letter case is\n"
    "ignored. An empty TEXT lists every item.\n"
    "\n"
    "  --in COLUMNS      where to look, separated by commas: title, text,\n"
    "                    summary, notes, pov (the character's name), status,\n"
    "                    label, or all (the default: every one of these)\n"
    "  --case-sensitive  Anna does not find anna\n"
    "  --json            [{\"id\", \"title\", \"path\"}, ...]\n"
    "\n"
    "Examples:\n"
    "  narrix-cli search Novel.tvr lighthouse\n"
    "  narrix-cli search Novel.tvr Mira --in pov,notes\n"
    "  narrix-cli search Novel.tvr 'TODO' --in text,notes --case-sensitive --json | jq length\n";

static int runSearch(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const cliArguments a(args, {{"--in", QString(), true},
                                {"--case-sensitive", QString(), false},
                                {"--json", QString(), false}});
    // Reports a usage error with a pointer to the help and yields cliFailed for the caller to
    // return.
    auto usage = [&](const QString &message) {
        err << "narrix-cli search: " << message << "\nTry 'narrix-cli search --help'.\n";
        return cliFailed;
    };
    if (!a.ok())
        return usage(a.error());
    // An empty TEXT still counts as a positional, so a search for "" passes this check.
    if (a.positional().size() != 2)
        return usage(QStringLiteral("give a project and the text to search"));

    // The column keys of the panel's menu, as lower-case words.
    QMap<QString, bool> options;
    // The default "all" goes through the same matching, so it is accepted only as one of the
    // column keys.
    const QString in = a.isSet(QStringLiteral("--in")) ? a.value(QStringLiteral("--in")) : QStringLiteral("all");
    // Each comma-separated piece is trimmed and lower-cased: "Title, NOTES" gives "title" and
    // "notes".
    for (const QString &piece : in.split(QLatin1Char(','))) {
        const QString word = piece.trimmed().toLower();
        QString key;
        // The comparison ignores case on both sides. A column repeated in --in collapses into one
        // map entry.
        for (const QString &k : outlineSearch::columnKeys()) {
            if (k.toLower() == word)
                key = k;
        }
        if (key.isEmpty())
            return usage(QStringLiteral("unknown column '%1' for --in").arg(piece.trimmed()));
        options.insert(key, true);
    }

    cliProject project;
    const int status = project.open(a.positional().first(), err);
    if (status == cliFailed)
        return status;
    const QList<outlineSearch::result> found =
        outlineSearch::run(project.models(), a.positional().at(1), outlineSearch::columns(options),
                           a.isSet(QStringLiteral("--case-sensitive")));

    if (a.isSet(QStringLiteral("--json"))) {
        QJsonArray list;
        for (const auto &r : found)
            list << QJsonObject{{"id", r.ID}, {"title", r.title}, {"path", r.path}};
        out << QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented));
        return status;
    }
    for (const auto &r : found)
        out << r.ID << '\t' << r.path << '\n';
    return status;
}

cliVerb verbSearch()
{
    return {QStringLiteral("search"), QStringLiteral("the outline items containing a text"),
            QString::fromUtf8(searchHelp), runSearch};
}
