/*
 * Implements the "stats" verb. After opening the project, it either prints an indented JSON object
 * of the project's totals, with the whole outline built by recursive itemJson, or prints the title
 * line and an indented tree via recursive printTree. Both walk every item below the root in row
 * order. The open status, including problems, is returned as the exit code.
 */
#include "cli/cliArguments.h"
#include "cli/cliProject.h"
#include "cli/cliVerbs.h"
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/outlineItem.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

static const char *statsHelp =
    "Usage: narrix-cli stats PROJECT [--json]\n"
    "\n"
    "Shows the outline of a project with the word count and goal of every\n"
    "folder and text. Excluded items are marked \"(not compiled)\"; an item is\n"
    "excluded when it or one of its folders is.\n"
    "\n"
    "With --json, prints one object:\n"
    "  {\"title\", \"words\", \"goal\", \"characters\", \"plots\", \"world\",\n"
    "   \"outline\": [{\"id\", \"title\", \"type\" (\"folder\" or \"md\"), \"words\",\n"
    "                \"goal\" (0 for none), \"progress\" (words / goal, or null),\n"
    "                \"compile\", \"children\": [...]}, ...]}\n"
    "\n"
    "Examples:\n"
    "  narrix-cli stats Novel.tvr\n"
    "  narrix-cli stats Novel.tvr --json | jq '.outline[].words'\n";

// Yields JSON null when the item has no goal percentage, as a null or empty value; otherwise the
// value as a number.
static QJsonValue progressOf(const outlineItem *item)
{
    const QVariant p = item->data(Outline::goalPercentage);
    if (p.isNull() || p.toString().isEmpty())
        return QJsonValue::Null;
    return toFloat(p);
}

// Builds the subtree children first. The root's own object is made too, but only its "children"
// array is used by runStats.
static QJsonObject itemJson(const outlineItem *item)
{
    QJsonArray children;
    for (int row = 0; row < item->childCount(); ++row)
        children << itemJson(item->childItem(row));
    return QJsonObject{{"id", item->ID()},
                       {"title", item->title()},
                       {"type", item->type()},
                       {"words", item->wordCount()},
                       {"goal", toInt(item->data(Outline::goal))},
                       {"progress", progressOf(item)},
                       {"compile", item->compile()},
                       {"children", children}};
}

// Indents two spaces per depth level and marks folders with a trailing '/'. The "(not compiled)"
// mark follows each item's compile() value.
static void printTree(QTextStream &out, const outlineItem *item, int depth)
{
    for (int row = 0; row < item->childCount(); ++row) {
        const outlineItem *child = item->childItem(row);
        out << QString(depth * 2, QLatin1Char(' ')) << child->title();
        if (child->isFolder())
            out << '/';
        if (!child->compile())
            out << " (not compiled)";
        out << "  " << child->stats() << '\n';
        printTree(out, child, depth + 1);
    }
}

static int runStats(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const cliArguments a(args, {{"--json", QString(), false}});
    if (!checkArguments(a, QStringLiteral("stats"), err))
        return cliFailed;
    cliProject project;
    const int status = project.open(a.positional().first(), err);
    if (status == cliFailed)
        return status;
    const outlineItem *root = project.root();
    const projectCounts counts = project.counts();
    if (a.isSet(QStringLiteral("--json"))) {
        // info(0) is the title, the first of the general fields (key "title" in the info verb).
        QJsonObject o{{"title", project.info(0)},
                      {"words", root->wordCount()},
                      {"goal", toInt(root->data(Outline::goal))},
                      {"characters", counts.characters},
                      {"plots", counts.plots},
                      {"world", counts.world},
                      {"outline", itemJson(root).value("children")}};
        out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
    } else {
        const QString title = project.info(0);
        // An empty title falls back to the file name without its last suffix: "My.Novel.tvr" shows
        // as "My.Novel".
        out << (title.isEmpty() ? QFileInfo(project.path()).completeBaseName() : title) << "  " << root->stats() << '\n';
        // Starting at depth 1 indents the top-level items two spaces under the title line.
        printTree(out, root, 1);
    }
    return status;
}

cliVerb verbStats()
{
    return {QStringLiteral("stats"), QStringLiteral("the outline with word counts and goals"),
            QString::fromUtf8(statsHelp), runStats};
}
