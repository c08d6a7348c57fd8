/*
 * Runs the "history" verb. After checking that --json and --csv are not both given and that the
 * dates parse, it opens the project and takes its writing history. dailyFigures turns the sessions
 * into one record per day within --from and --to. The streaks are worked out over all days against
 * today's date from the writing clock. The figures go out as CSV, as one JSON object, or as a text
 * table followed by the streaks, the word count and the goals.
 */
#include "cli/cliArguments.h"
#include "cli/cliProject.h"
#include "cli/cliVerbs.h"
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/history/dailyFigures.h"
#include "core/history/historyClock.h"
#include "core/history/historyFile.h"
#include "core/history/writingHistory.h"
#include "core/models/outlineItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

static const char *historyHelp =
    "Usage: narrix-cli history PROJECT [--from DATE] [--to DATE] [--json|--csv]\n"
    "\n"
    "Shows the writing history kept in a project (the file history.txt): for\n"
    "each day with writing sessions, the words added and removed, the net\n"
    "change, the words pasted or imported (not counted as writing), the\n"
    "minutes spent writing and the number of sessions; then the current and\n"
    "the longest streak of writing days and the goals. Days are the writer's\n"
    "calendar days where the sessions were written.\n"
    "\n"
    "  --from DATE   leave out days before DATE (yyyy-MM-dd)\n"
    "  --to DATE     leave out days after DATE (yyyy-MM-dd)\n"
    "  --json        {\"project\", \"days\": [{\"date\", \"added\", \"removed\", \"net\",\n"
    "                \"pasted\", \"activeSeconds\", \"sessions\"}, ...], \"total\": {...},\n"
    "                \"currentStreak\", \"longestStreak\", \"words\", \"goals\":\n"
    "                {\"project\", \"deadline\", \"daily\", \"session\"}}\n"
    "  --csv         date,added,removed,net,pasted,active_seconds,sessions\n"
    "\n"
    "Streaks count every day of the history, whatever --from and --to say.\n"
    "\n"
    "Examples:\n"
    "  narrix-cli history Novel.tvr\n"
    "  narrix-cli history Novel.tvr --from 2026-01-01 --csv > progress.csv\n";

// One day's figures as a JSON object; the total uses it too, since it has the same shape.
static QJsonObject dayObject(const dayFigures &d)
{
    return QJsonObject{{"date", d.date.toString(Qt::ISODate)},
                       {"added", d.added},
                       {"removed", d.removed},
                       {"net", d.net()},
                       {"pasted", d.pasted},
                       {"activeSeconds", double(d.activeSeconds)},
                       {"sessions", d.sessions}};
}

// When the option is absent, `date` is left untouched and the call succeeds, so an absent bound
// stays a null QDate. A given option must parse as yyyy-MM-dd.
static bool readDate(const cliArguments &a, const char *name, QDate *date, QTextStream &err)
{
    const QString option = QString::fromLatin1(name);
    if (!a.isSet(option))
        return true;
    *date = QDate::fromString(a.value(option), Qt::ISODate);
    if (date->isValid())
        return true;
    err << "narrix-cli history: " << option << " takes a date written yyyy-MM-dd, not \"" << a.value(option)
        << "\"\nTry 'narrix-cli history --help'.\n";
    return false;
}

// Prints the day table, or a single line when there are no days, then the streak, word and goal
// lines.
static void printText(const QVector<dayFigures> &days, const streakFigures &streaks, const writingGoals &goals,
                      int words, QTextStream &out)
{
    if (days.isEmpty())
        out << "No writing sessions.\n";
    else
        out << "Date          Added  Removed      Net   Pasted  Minutes  Sessions\n";
    // Minutes round to the nearest whole minute: 89 seconds give (89 + 30) / 60 = 1, and 90
    // seconds give 2.
    for (const dayFigures &d : days) {
        out << d.date.toString(Qt::ISODate).leftJustified(10) << QString::number(d.added).rightJustified(9)
            << QString::number(d.removed).rightJustified(9) << QString::number(d.net()).rightJustified(9)
            << QString::number(d.pasted).rightJustified(9)
            << QString::number((d.activeSeconds + 30) / 60).rightJustified(9)
            << QString::number(d.sessions).rightJustified(10) << '\n';
    }
    // The word line reads e.g. "Words: 41250 of 80000", with " by" and the deadline added when one
    // is set. Goals of zero or less are left out.
    out << "Current streak: " << streaks.current << " days\n"
        << "Longest streak: " << streaks.longest << " days\n"
        << "Words: " << words;
    if (goals.project > 0)
        out << " of " << goals.project;
    if (goals.deadline.isValid())
        out << " by " << goals.deadline.toString(Qt::ISODate);
    out << '\n';
    if (goals.daily > 0)
        out << "Daily goal: " << goals.daily << '\n';
    if (goals.session > 0)
        out << "Session goal: " << goals.session << '\n';
}

static int runHistory(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const cliArguments a(args, {{"--from", QString(), true},
                                {"--to", QString(), true},
                                {"--json", QString(), false},
                                {"--csv", QString(), false}});
    if (!checkArguments(a, QStringLiteral("history"), err))
        return cliFailed;
    // Checked before the project is opened.
    if (a.isSet(QStringLiteral("--json")) && a.isSet(QStringLiteral("--csv"))) {
        err << "narrix-cli history: give --json or --csv, not both\nTry 'narrix-cli history --help'.\n";
        return cliFailed;
    }
    QDate from, to;
    if (!readDate(a, "--from", &from, err) || !readDate(a, "--to", &to, err))
        return cliFailed;
    cliProject project;
    const int status = project.open(a.positional().first(), err);
    if (status == cliFailed)
        return status;

    const writingHistory *history = project.models().history;
    // Unreadable lines bring only a note; the verb goes on with the sessions that were read.
    if (!history->keptLines().isEmpty())
        err << "note: " << history->keptLines().size() << " line(s) of " << historyFile::name()
            << " could not be read; the program keeps them as they are\n";
    // Only this list is limited by --from and --to.
    const QVector<dayFigures> days = dailyFigures::days(history->sessions(), from, to);
    // The streaks are taken over every session, with no bounds, so --from and --to do not affect
    // them.
    const streakFigures streaks =
        dailyFigures::streaks(dailyFigures::days(history->sessions()), writingClock()->now().date());
    // A copy, so the fallback below leaves the history's own goals unchanged.
    writingGoals goals = history->goals();
    // When the history sets no project goal, the goal stored on the outline's root item is shown
    // instead.
    if (goals.project <= 0)
        goals.project = toInt(project.root()->data(Outline::goal));
    const int words = project.root()->wordCount();

    // CSV holds only the day rows: no total, streaks or goals.
    if (a.isSet(QStringLiteral("--csv"))) {
        out << dailyFigures::csv(days);
        return status;
    }
    if (a.isSet(QStringLiteral("--json"))) {
        QJsonArray list;
        for (const dayFigures &d : days)
            list.append(dayObject(d));
        const QJsonObject goalObject{{"project", goals.project},
                                     {"deadline", goals.deadline.isValid() ? goals.deadline.toString(Qt::ISODate) : QString()},
                                     {"daily", goals.daily},
                                     {"session", goals.session}};
        // The total is summed over the filtered days only, while the streaks cover the whole
        // history.
        const QJsonObject o{{"project", project.path()},   {"days", list},
                            {"total", dayObject(dailyFigures::total(days))},
                            {"currentStreak", streaks.current}, {"longestStreak", streaks.longest},
                            {"words", words},                   {"goals", goalObject}};
        out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
        return status;
    }
    printText(days, streaks, goals, words, out);
    return status;
}

cliVerb verbHistory()
{
    return {QStringLiteral("history"), QStringLiteral("the writing history: words a day, streaks, goals"),
            QString::fromUtf8(historyHelp), runHistory};
}
