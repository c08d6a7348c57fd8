#include "core/history/historyFile.h"

#include "core/history/writingHistory.h"

#include <QStringList>

#include <algorithm>

namespace {

const QLatin1String headerLine("# Narrix writing history 1");
const QLatin1String keptHeader("# Not understood when last read; kept as it was:");
const QStringList explanation{
    QStringLiteral("# session<TAB>start<TAB>end<TAB>active seconds<TAB>words added<TAB>words removed<TAB>words pasted"),
    QStringLiteral("# text<TAB>item ID<TAB>net words (a text changed in the session above)"),
    QStringLiteral("# goal<TAB>project|daily|session<TAB>words[<TAB>deadline yyyy-MM-dd]"),
};

QString timeText(const QDateTime &time)
{
    return time.toString(Qt::ISODate);
}

// A count of the file: a whole number, not negative unless `signedValue`.
bool number(const QString &field, bool signedValue, qint64 *value)
{
    bool ok = false;
    *value = field.toLongLong(&ok);
    return ok && (signedValue || *value >= 0) && *value <= 2000000000 && *value >= -2000000000;
}

bool readSession(const QStringList &f, writingSession *s)
{
    if (f.size() != 7)
        return false;
    s->start = QDateTime::fromString(f[1], Qt::ISODate);
    s->end = QDateTime::fromString(f[2], Qt::ISODate);
    qint64 active, added, removed, pasted;
    if (!s->start.isValid() || !s->end.isValid() || s->end < s->start || !number(f[3], false, &active)
        || !number(f[4], false, &added) || !number(f[5], false, &removed) || !number(f[6], false, &pasted))
        return false;
    s->activeSeconds = active;
    s->added = int(added);
    s->removed = int(removed);
    s->pasted = int(pasted);
    return true;
}

bool readText(const QStringList &f, writingSession *s)
{
    qint64 net;
    if (!s || f.size() != 3 || f[1].isEmpty() || !number(f[2], true, &net) || s->texts.contains(f[1]))
        return false;
    s->texts.insert(f[1], int(net));
    return true;
}

bool readGoal(const QStringList &f, writingGoals *goals)
{
    qint64 words;
    if (f.size() < 3 || f.size() > 4 || !number(f[2], false, &words))
        return false;
    if (f[1] == QLatin1String("project")) {
        const QDate deadline = f.size() == 4 ? QDate::fromString(f[3], Qt::ISODate) : QDate();
        if (f.size() == 4 && !deadline.isValid())
            return false;
        goals->project = int(words);
        goals->deadline = deadline;
        return true;
    }
    if (f.size() != 3)
        return false;
    if (f[1] == QLatin1String("daily"))
        goals->daily = int(words);
    else if (f[1] == QLatin1String("session"))
        goals->session = int(words);
    else
        return false;
    return true;
}

bool ownComment(const QString &line)
{
    return line == headerLine || line == keptHeader || explanation.contains(line);
}

void writeGoals(const writingGoals &g, QStringList *lines)
{
    if (g.project > 0 || g.deadline.isValid()) {
        QString line = QStringLiteral("goal\tproject\t%1").arg(g.project);
        if (g.deadline.isValid())
            line += QLatin1Char('\t') + g.deadline.toString(Qt::ISODate);
        lines->append(line);
    }
    if (g.daily > 0)
        lines->append(QStringLiteral("goal\tdaily\t%1").arg(g.daily));
    if (g.session > 0)
        lines->append(QStringLiteral("goal\tsession\t%1").arg(g.session));
}

void writeSession(const writingSession &s, QStringList *lines)
{
    lines->append(QStringLiteral("session\t%1\t%2\t%3\t%4\t%5\t%6")
                      .arg(timeText(s.start), timeText(s.end))
                      .arg(s.activeSeconds)
                      .arg(s.added)
                      .arg(s.removed)
                      .arg(s.pasted));
    QStringList ids = s.texts.keys();
    std::sort(ids.begin(), ids.end());
    for (const QString &id : qAsConst(ids))
        lines->append(QStringLiteral("text\t%1\t%2").arg(id).arg(s.texts.value(id)));
}

} // namespace

namespace historyFile {

QString name()
{
    return QStringLiteral("history.txt");
}

int read(const QString &text, writingHistory *history)
{
    QVector<writingSession> sessions;
    writingGoals goals;
    QStringList kept;
    // Text lines belong to the session read just before them, never to one
    // that was not understood.
    bool inSession = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // What follows the kept lines' header belongs to no session.
        if (line == keptHeader)
            inSession = false;
        if (line.trimmed().isEmpty() || ownComment(line))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        bool ok = false;
        if (f[0] == QLatin1String("session")) {
            writingSession s;
            ok = readSession(f, &s);
            if (ok)
                sessions.append(s);
            inSession = ok;
        } else if (f[0] == QLatin1String("text")) {
            ok = readText(f, inSession ? &sessions.last() : nullptr);
        } else if (f[0] == QLatin1String("goal")) {
            ok = readGoal(f, &goals);
        }
        if (!ok)
            kept.append(line);
    }
    // Sessions appended by hand or by another tool may come out of order.
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const writingSession &a, const writingSession &b) { return a.start < b.start; });
    history->setContents(sessions, goals, kept, true);
    return kept.size();
}

QString write(const writingHistory &history)
{
    QStringList lines{headerLine};
    lines.append(explanation);
    writeGoals(history.goals(), &lines);
    for (const writingSession &s : history.sessions())
        if (!s.isEmpty())
            writeSession(s, &lines);
    if (!history.keptLines().isEmpty()) {
        lines.append(keptHeader);
        lines.append(history.keptLines());
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace historyFile
