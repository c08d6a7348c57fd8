/*
 * Reads and writes the tab-separated history file. read splits the text into lines and hands
 * session, text and goal records to small parsers. Each text line is attached to the session read
 * just before it, and every line no parser accepts is kept. The sessions are then sorted by start
 * and replace the history's contents. write emits the header, the explanation comments, the goals
 * and the non-empty sessions with their sorted text lines, then the kept lines under their own
 * header. The program's own comment lines are recognized and dropped on reading, so a read
 * followed by a write does not repeat them.
 */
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

using fields = QVector<QStringRef>;

// Two digits of `t` at `at`, or -1.
int digits(const QStringRef &t, int at, int count)
{
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        const QChar c = t.at(i);
        // Any non-digit makes the whole field -1.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// "yyyy-MM-ddTHH:mm:ss+HH:MM", as the program writes it, read by hand: a
// history of years holds thousands. Any other ISO 8601 form goes to Qt.
QDateTime timeOf(const QStringRef &t)
{
    // Separator positions are checked before any digit is read; in "yyyy-MM-ddTHH:mm:ss+02:00" the
    // sign sits at 19 and the colon of the offset at 22.
    if (t.size() == 25 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-') && t.at(10) == QLatin1Char('T')
        && t.at(13) == QLatin1Char(':') && t.at(16) == QLatin1Char(':') && t.at(22) == QLatin1Char(':')
        && (t.at(19) == QLatin1Char('+') || t.at(19) == QLatin1Char('-'))) {
        const QDate date(digits(t, 0, 4), digits(t, 5, 2), digits(t, 8, 2));
        const QTime time(digits(t, 11, 2), digits(t, 14, 2), digits(t, 17, 2));
        const int hours = digits(t, 20, 2);
        const int minutes = digits(t, 23, 2);
        // An offset of more than 14 hours, or more than 59 minutes, gives an invalid time.
        if (!date.isValid() || !time.isValid() || hours < 0 || hours > 14 || minutes < 0 || minutes > 59)
            return QDateTime();
        // The offset in seconds, signed by the character at 19: "-05:30" gives -(5*3600 + 30*60) =
        // -19800.
        const int offset = (hours * 3600 + minutes * 60) * (t.at(19) == QLatin1Char('-') ? -1 : 1);
        return QDateTime(date, time, Qt::OffsetFromUTC, offset);
    }
    // Text of any other length or shape goes to Qt's parser; text it cannot parse gives an invalid
    // time, which readSession refuses.
    return QDateTime::fromString(t.toString(), Qt::ISODate);
}

// A count of the file: a whole number, not negative unless `signedValue`.
bool number(const QStringRef &field, bool signedValue, qint64 *value)
{
    bool ok = false;
    *value = field.toLongLong(&ok);
    // The bound of two billion either way keeps every accepted value within int, so the int casts
    // in the readers cannot overflow.
    return ok && (signedValue || *value >= 0) && *value <= 2000000000 && *value >= -2000000000;
}

bool readSession(const fields &f, writingSession *s)
{
    // The tag and six fields, exactly; more or fewer fields leave the line kept as it was.
    if (f.size() != 7)
        return false;
    s->start = timeOf(f[1]);
    s->end = timeOf(f[2]);
    qint64 active, added, removed, pasted;
    // Both times must parse, the end may not come before the start, and all four counts must be
    // non-negative.
    if (!s->start.isValid() || !s->end.isValid() || s->end < s->start || !number(f[3], false, &active)
        || !number(f[4], false, &added) || !number(f[5], false, &removed) || !number(f[6], false, &pasted))
        return false;
    s->activeSeconds = active;
    s->added = int(added);
    s->removed = int(removed);
    s->pasted = int(pasted);
    return true;
}

bool readText(const fields &f, writingSession *s)
{
    qint64 net;
    // Refused without a session to attach to, with an empty ID, or when the session already holds
    // that ID, so a repeated text line is kept rather than summed.
    if (!s || f.size() != 3 || f[1].isEmpty() || !number(f[2], true, &net))
        return false;
    const QString id = f[1].toString();
    if (s->texts.contains(id))
        return false;
    s->texts.insert(id, int(net));
    return true;
}

bool readGoal(const fields &f, writingGoals *goals)
{
    qint64 words;
    if (f.size() < 3 || f.size() > 4 || !number(f[2], false, &words))
        return false;
    if (f[1] == QLatin1String("project")) {
        // Only the project goal takes a fourth field; a deadline that does not parse leaves the
        // whole line kept.
        const QDate deadline = f.size() == 4 ? QDate::fromString(f[3].toString(), Qt::ISODate) : QDate();
        if (f.size() == 4 && !deadline.isValid())
            return false;
        goals->project = int(words);
        goals->deadline = deadline;
        return true;
    }
    // Daily and session goals take exactly three fields.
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
    // The project line is also written for a deadline with no goal, as "goal\tproject\t0\t" plus
    // the date; reading accepts the 0.
    if (g.project > 0 || g.deadline.isValid()) {
        QString line = QStringLiteral("goal\tproject\t%1").arg(g.project);
        if (g.deadline.isValid())
            line += QLatin1Char('\t') + g.deadline.toString(Qt::ISODate);
        lines->append(line);
    }
    // Goals of 0 or less are not written, so they read back as the default 0.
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
    // The IDs are sorted so the same history always gives the same lines, whatever the hash order.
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
    const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    for (QStringRef line : lines) {
        // Lines ending in CR LF lose the CR before any comparison.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Blank lines are dropped, not kept.
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('#'))) {
            // What follows the kept lines' header belongs to no session.
            if (line == keptHeader)
                inSession = false;
            // Only the program's own comment lines are skipped; any other line starting with '#'
            // matches no tag below and is kept.
            if (ownComment(line.toString()))
                continue;
        }
        const fields f = line.split(QLatin1Char('\t'));
        bool ok = false;
        if (f[0] == QLatin1String("session")) {
            writingSession s;
            ok = readSession(f, &s);
            if (ok)
                sessions.append(s);
            // A session line that fails clears inSession, so the text lines after it are kept
            // instead of going to the previous session.
            inSession = ok;
        } else if (f[0] == QLatin1String("text")) {
            // inSession is only true right after a session was appended, so last() is that
            // session.
            ok = readText(f, inSession ? &sessions.last() : nullptr);
        } else if (f[0] == QLatin1String("goal")) {
            ok = readGoal(f, &goals);
        }
        // Lines with an unknown tag are kept as well.
        if (!ok)
            kept.append(line.toString());
    }
    // Sessions appended by hand or by another tool may come out of order.
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const writingSession &a, const writingSession &b) { return a.start < b.start; });
    // fromFile is true, so the history is written back even when the file held nothing.
    history->setContents(sessions, goals, kept, true);
    return kept.size();
}

QString write(const writingHistory &history)
{
    QStringList lines{headerLine};
    lines.append(explanation);
    writeGoals(history.goals(), &lines);
    // Sessions in which nothing was counted are not written.
    for (const writingSession &s : history.sessions())
        if (!s.isEmpty())
            writeSession(s, &lines);
    if (!history.keptLines().isEmpty()) {
        lines.append(keptHeader);
        lines.append(history.keptLines());
    }
    // The file ends with a newline after its last line.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace historyFile
