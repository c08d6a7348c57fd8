/*
 * Implements the "info" verb. It opens the project read-only through cliProject, then gathers
 * eight general fields by index with project.info(i) and nine numbers: the counts struct plus the
 * root's word count and goal. It prints them either as one indented JSON object or as
 * label-aligned text lines. Any open status other than cliFailed still produces output and is
 * returned unchanged, so a project read with problems keeps its exit code.
 */
#include "cli/cliArguments.h"
#include "cli/cliProject.h"
#include "cli/cliVerbs.h"
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/outlineItem.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTextStream>

static const char *infoHelp =
    "Usage: narrix-cli info PROJECT [--json]\n"
    "\n"
    "Shows the general information of a project (title, subtitle, series,\n"
    "volume, genre, licence, author, e-mail), how many folders, texts,\n"
    "characters, plots, world entries, labels and statuses it holds, and its\n"
    "total words and goal.\n"
    "\n"
    "  --json   one JSON object with the keys title, subtitle, serie, volume,\n"
    "           genre, license, author, email, folders, texts, characters,\n"
    "           plots, world, labels, statuses, words, goal\n"
    "\n"
    "Examples:\n"
    "  narrix-cli info Novel.tvr\n"
    "  narrix-cli info Novel.tvr --json | jq .words\n";

// Keys of row 0 of the flat data, in column order.
static const char *const infoKeys[] = {"title", "subtitle", "serie", "volume", "genre", "license", "author", "email"};
// Index i here labels index i of infoKeys and of project.info(i); both arrays must keep eight
// entries because the loops below run i from 0 to 7.
static const char *const infoLabels[] = {"Title", "Subtitle", "Series", "Volume", "Genre", "License", "Author", "Email"};

static int runInfo(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const cliArguments a(args, {{"--json", QString(), false}});
    if (!checkArguments(a, QStringLiteral("info"), err))
        return cliFailed;
    cliProject project;
    // The status is kept rather than only tested, because a project read with problems is still
    // shown and that status becomes the exit code.
    const int status = project.open(a.positional().first(), err);
    if (status == cliFailed)
        return status;

    const projectCounts c = project.counts();
    const int words = project.root()->wordCount();
    const int goal = toInt(project.root()->data(Outline::goal));
    // One list feeds both outputs, so the JSON keys and the text labels share names and order;
    // words and goal come last.
    const QList<QPair<QString, int>> numbers{{"folders", c.folders},   {"texts", c.texts},       {"characters", c.characters},
                                             {"plots", c.plots},       {"world", c.world},       {"labels", c.labels},
                                             {"statuses", c.statuses}, {"words", words},         {"goal", goal}};
    if (a.isSet(QStringLiteral("--json"))) {
        QJsonObject o;
        for (int i = 0; i < 8; ++i)
            o.insert(infoKeys[i], project.info(i));
        for (const auto &n : numbers)
            o.insert(n.first, n.second);
        out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
        return status;
    }
    // Blank or whitespace-only fields are left out of the text output but still written, empty, in
    // the JSON output.
    for (int i = 0; i < 8; ++i) {
        if (!project.info(i).trimmed().isEmpty())
            out << QString::fromLatin1(infoLabels[i]).append(':').leftJustified(13) << project.info(i) << '\n';
    }
    // The default QLocale adds the system's digit grouping, so 45000 may print as "45,000".
    const QLocale locale;
    for (const auto &n : numbers) {
        QString label = n.first;
        label[0] = label[0].toUpper();
        out << label.append(':').leftJustified(13) << locale.toString(n.second);
        // Guarding on goal > 0 avoids a division by zero. The percentage truncates: 30000 words
        // against a goal of 90000 gives 33.33, printed as 33%.
        if (n.first == QLatin1String("goal") && goal > 0)
            out << " (" << int(100.0 * words / goal) << "%)";
        out << '\n';
    }
    return status;
}

cliVerb verbInfo()
{
    return {QStringLiteral("info"), QStringLiteral("general information and counts of a project"),
            QString::fromUtf8(infoHelp), runInfo};
}
