// The writing history: what a text change counts, the file and how it is
// read when damaged, the daily figures, streaks and goals, and a scripted
// session of a project through the tracker with a fixed clock, read back
// from the file, from the statistics window's model and from narrix-cli.

#include "cliFixture.h"
#include "cliRun.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/history/dailyFigures.h"
#include "core/history/dailyFiguresModel.h"
#include "core/history/historyClock.h"
#include "core/history/historyFile.h"
#include "core/history/wordDiff.h"
#include "core/history/writingHistory.h"
#include "core/models/changeRecorder.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/project/backupStore.h"
#include "core/project/projectDocument.h"
#include "core/project/writingTracker.h"
#include "core/settings/projectSettings.h"
#include "core/storage/zipArchive.h"

#include <QJsonArray>
#include <QMimeData>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A day in a zone one hour east of UTC: the days of the test do not depend
// on the machine's zone.
QDateTime at(int day, int hour, int minute)
{
    // Builds times in March 2026 at +01:00, so at(2, 9, 0) appears in the history file as
    // 2026-03-02T09:00:00+01:00, the form the expected lines below spell out.
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::OffsetFromUTC, 3600);
}

// Returns an empty string when the file cannot be opened, so a missing history file fails the
// later contains() checks instead of stopping the run.
QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A failed open is recorded by QVERIFY, which returns from this helper only; the calling test goes
// on and fails at its own checks.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Reads the whole archive into memory and returns the text of the entry named exactly name; an
// archive that cannot be opened, or that has no such entry, gives an empty string.
QString zipEntryText(const QString &project, const QString &name)
{
    QFile f(project);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QList<zipEntry> entries;
    QString error;
    zipArchive::read(f.readAll(), &entries, &error, project);
    for (const zipEntry &e : entries)
        if (e.name == name)
            return QString::fromUtf8(e.data);
    return QString();
}

// Looks the item up by its id in the project's outline model; the ids used in this file ("2", "3",
// "5") come from the novel fixture.
outlineItem *item(const projectDocument &doc, const QString &id)
{
    return static_cast<outlineItem *>(doc.models().mdlOutline->getItemByID(id));
}

// The change goes through setData on the model's item, the path these tests rely on for the
// tracker to count the words of the edit.
void setText(const projectDocument &doc, const QString &id, const QString &text)
{
    outlineItem *i = item(doc, id);
    i->setData(Outline::text, text);
}

} // namespace

// Each slot runs between init and cleanup, so every test starts in a new temporary directory with
// the writing clock fixed at 2 March, 09:00.
class tst_writingHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wordsOfAChange_data();
    void wordsOfAChange();
    void fileRoundTrip();
    void damagedLinesAreKept_data();
    void damagedLinesAreKept();
    void streaks_data();
    void streaks();
    void wordsPerDay_data();
    void wordsPerDay();
    void scriptedSession();
    void undoTakesTypingBack();
    void movingAnItemCountsNothing();
    void damagedHistoryOpensWithANote_data();
    void damagedHistoryOpensWithANote();
    void restoredBackupKeepsItsHistory();

private:
    // Replaced in init before every test, so each copy of the fixture lands in an empty folder and
    // the previous test's folder is removed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_writingHistory::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A fixed clock makes session starts, ends and active seconds exact; tests move it on with
    // advance().
    writingClock()->setFixed(at(2, 9, 0));
}

void tst_writingHistory::cleanup()
{
    // QtTest calls cleanup after every test function, failed ones included, so the fixed clock set
    // in init never carries over.
    writingClock()->release();
}

void tst_writingHistory::wordsOfAChange_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("added");
    QTest::newRow("same") << "One two." << "One two." << 0 << 0;
    QTest::newRow("into an empty text") << "" << "One two three" << 0 << 3;
    QTest::newRow("words appended") << "One two." << "One two. Three four" << 0 << 2;
    // "tw" becoming "two" counts as one word removed, and "two" and "three" as two added: a word
    // whose letters change counts on both sides.
    QTest::newRow("a word continued") << "One tw" << "One two three" << 1 << 2;
    QTest::newRow("last word deleted") << "Rain all night." << "Rain all" << 1 << 0;
    QTest::newRow("word in the middle replaced") << "The red boat sails" << "The blue boat sails" << 1 << 1;
    // Removing letters inside a word is one removed and one added, not a removal only.
    QTest::newRow("letters out of a word") << "abcdef ghi" << "abef ghi" << 1 << 1;
    QTest::newRow("everything deleted") << "One\ntwo three" << "" << 3 << 0;
    // Whitespace alone changes no word, so a new paragraph counts nothing.
    QTest::newRow("line break added") << "One two" << "One\n\ntwo" << 0 << 0;
    // Traced: "walked to the old quay." is 5 words removed, and "walked." 1 word added, because
    // the word that gains the full stop counts as changed; "She" stays.
    QTest::newRow("end of own words cut, full stop kept") << "She walked to the old quay." << "She walked." << 5 << 1;
}

void tst_writingHistory::wordsOfAChange()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, removed);
    QFETCH(int, added);
    // Compares two whole texts and returns only the counts of words removed and added, as checked
    // row by row.
    const wordDiff::result r = wordDiff::compare(before, after);
    QCOMPARE(r.removed, removed);
    QCOMPARE(r.added, added);
}

void tst_writingHistory::fileRoundTrip()
{
    writingHistory history;
    writingGoals goals;
    goals.project = 80000;
    goals.deadline = QDate(2026, 6, 30);
    goals.daily = 1000;
    history.setGoals(goals);
    history.setOpenedAt(at(2, 9, 0));
    // Going by the figures checked below, the four numbers are added, removed, pasted and the
    // text's own figure: 10 added, 2 removed gives text "12" its 8.
    history.record(at(2, 9, 2), "12", {10, 2, 0, 8});
    history.record(at(2, 9, 4), "15", {0, 0, 300, 300});
    // A record on the next day starts a second session, so two are read back.
    history.record(at(3, 21, 0), "12", {5, 0, 0, 5});

    writingHistory read;
    // read returns how many lines it kept without understanding them: 0 here, 1 in
    // damagedLinesAreKept.
    QCOMPARE(historyFile::read(historyFile::write(history), &read), 0);
    QCOMPARE(read.goals(), goals);
    QCOMPARE(read.sessions().size(), 2);
    const writingSession &first = read.sessions().first();
    // The session starts at the opening time set above, not at its first record two minutes later.
    QCOMPARE(first.start, at(2, 9, 0));
    QCOMPARE(first.end, at(2, 9, 4));
    // 240 seconds is the span from 09:00 to 09:04.
    QCOMPARE(first.activeSeconds, qint64(240));
    QCOMPARE(first.added, 10);
    QCOMPARE(first.removed, 2);
    QCOMPARE(first.pasted, 300);
    QCOMPARE(first.texts, (QHash<QString, int>{{"12", 8}, {"15", 300}}));
    // The offset travels with the time: the day is the writer's.
    QCOMPARE(read.sessions().last().day(), QDate(2026, 3, 3));
    // Writing what was read gives the same text as writing the original, so no field, goal or
    // order is lost in the round trip.
    QCOMPARE(historyFile::write(read), historyFile::write(history));
}

void tst_writingHistory::damagedLinesAreKept_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("unknown record") << "mood\thappy";
    // One number short: a good session line carries six fields after "session", this one five.
    QTest::newRow("session missing a field") << "session\t2026-03-01T10:00:00+01:00\t2026-03-01T11:00:00+01:00\t60\t5\t0";
    QTest::newRow("bad date") << "session\tyesterday\t2026-03-01T11:00:00+01:00\t60\t5\t0\t0";
    QTest::newRow("end before start") << "session\t2026-03-01T12:00:00+01:00\t2026-03-01T11:00:00+01:00\t60\t5\t0\t0";
    QTest::newRow("negative words") << "session\t2026-03-01T10:00:00+01:00\t2026-03-01T11:00:00+01:00\t60\t-5\t0\t0";
    // 99999999999 is beyond the range of an int.
    QTest::newRow("huge number") << "session\t2026-03-01T10:00:00+01:00\t2026-03-01T11:00:00+01:00\t60\t99999999999\t0\t0";
    // A text line placed before any session line has no session to attach its words to.
    QTest::newRow("text of no session") << "text\t7\t12";
    // "weekly" is not a goal kind the reader knows.
    QTest::newRow("goal of no kind") << "goal\tweekly\t5000";
    QTest::newRow("bad deadline") << "goal\tproject\t5000\tsoon";
}

void tst_writingHistory::damagedLinesAreKept()
{
    QFETCH(QString, line);
    // A session with 250 added and 10 removed, then a text line giving text "3" its 240.
    const QString good = "session\t2026-03-02T09:00:00+01:00\t2026-03-02T09:30:00+01:00\t600\t250\t10\t0\ntext\t3\t240\n";
    writingHistory history;
    // The bad line comes first, so this also checks that the good session after it is still read.
    QCOMPARE(historyFile::read(line + "\n" + good, &history), 1);
    QCOMPARE(history.keptLines(), QStringList{line});
    QCOMPARE(history.sessions().size(), 1);
    QCOMPARE(history.sessions().first().texts.value("3"), 240);
    // Written back as it was, and read the same way again.
    const QString written = historyFile::write(history);
    // The kept line is written out unchanged, with its line break.
    QVERIFY(written.contains(line + "\n"));
    writingHistory again;
    QCOMPARE(historyFile::read(written, &again), 1);
    // A second read and write gives the same text, so kept lines stay stable over any number of
    // saves.
    QCOMPARE(historyFile::write(again), written);
}

void tst_writingHistory::streaks_data()
{
    QTest::addColumn<QList<int>>("writingDays"); // days of March 2026
    QTest::addColumn<int>("today");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("longest");
    QTest::newRow("none") << QList<int>{} << 10 << 0 << 0;
    // Today is the 10th and the 8th to 10th were written, so the current streak is 3; the 1st to
    // 3rd are also 3, so longest is 3.
    QTest::newRow("up to today") << QList<int>{1, 2, 3, 8, 9, 10} << 10 << 3 << 3;
    // The streak ending yesterday (the 9th) still counts as current, 1; the 1st to 4th give
    // longest 4.
    QTest::newRow("up to yesterday") << QList<int>{1, 2, 3, 4, 9} << 10 << 1 << 4;
    // The last writing day is the 8th and today the 10th, so the current streak is 0 while the
    // longest is still 4.
    QTest::newRow("broken two days ago") << QList<int>{5, 6, 7, 8} << 10 << 0 << 4;
}

void tst_writingHistory::streaks()
{
    QFETCH(QList<int>, writingDays);
    QVector<dayFigures> days;
    for (int d : writingDays) {
        dayFigures f;
        f.date = QDate(2026, 3, d);
        f.added = 100;
        days.append(f);
    }
    // A day of pasting only is no writing day.
    dayFigures pasting;
    pasting.date = QDate(2026, 3, 11);
    pasting.pasted = 500;
    days.append(pasting);
    QFETCH(int, today);
    QFETCH(int, current);
    QFETCH(int, longest);
    // The rows hold whole days with figures, not sessions; streaks are counted from these and the
    // given today.
    const streakFigures s = dailyFigures::streaks(days, QDate(2026, 3, today));
    QCOMPARE(s.current, current);
    QCOMPARE(s.longest, longest);
}

void tst_writingHistory::wordsPerDay_data()
{
    QTest::addColumn<int>("goal");
    QTest::addColumn<QDate>("deadline");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("writtenToday");
    QTest::addColumn<int>("perDay");
    const QDate today(2026, 3, 2);
    // 10 days left, today and the deadline counted.
    QTest::newRow("what is left over the days") << 20000 << today.addDays(9) << 10000 << 0 << 1000;
    // With 600 written today the total counted is the start-of-day 10000, so the figure stays 1000
    // during the day.
    QTest::newRow("holds still during the day") << 20000 << today.addDays(9) << 10600 << 600 << 1000;
    // 1 word left over 10 days rounds up to 1, not down to 0.
    QTest::newRow("rounded up") << 10001 << today.addDays(9) << 10000 << 0 << 1;
    // On the deadline one day is left, so all 1000 words left fall on today.
    QTest::newRow("on the deadline") << 20000 << today << 19000 << 0 << 1000;
    // Past the deadline, what is left is asked of today: 1000.
    QTest::newRow("after the deadline") << 20000 << today.addDays(-3) << 19000 << 0 << 1000;
    // A total past the goal asks for nothing.
    QTest::newRow("reached") << 20000 << today.addDays(9) << 21000 << 0 << 0;
    QTest::newRow("no deadline") << 20000 << QDate() << 10000 << 0 << 0;
    QTest::newRow("no goal") << 0 << today.addDays(9) << 10000 << 0 << 0;
}

void tst_writingHistory::wordsPerDay()
{
    QFETCH(int, goal);
    QFETCH(QDate, deadline);
    QFETCH(int, total);
    QFETCH(int, writtenToday);
    QFETCH(int, perDay);
    writingGoals goals;
    goals.deadline = deadline;
    // The goal is passed in, so goals.project is left unset; only the deadline of the goals is
    // read here.
    QCOMPARE(goals.wordsPerDay(goal, total, writtenToday, QDate(2026, 3, 2)), perDay);
}

// Typing, deleting, pasting, importing, an idle pause and a second day,
// through the tracker of a document with a fixed clock; then read back.
void tst_writingHistory::scriptedSession()
{
    const QString project = copyCliFixture("novel", QDir(m_dir->path()));
    QVERIFY(!project.isEmpty());
    historyClock *clock = writingClock();
    {
        projectDocument doc;
        writingTracker tracker(&doc);
        QVERIFY(doc.open(project).ok());
        const QString arrival = item(doc, "2")->text();
        clock->advance(60);
        // Six new words in text "2".
        setText(doc, "2", arrival + " She walked to the old quay."); // typed: 6
        clock->advance(60);
        // The expected file line below shows 2 added for the first session: of the 6 typed, 5
        // taken back, then 1 retyped.
        setText(doc, "2", arrival + " She walked."); // 5 of them taken back, 1 retyped
        clock->advance(60);
        setText(doc, "5", "Rain *all*"); // an old word removed
        clock->advance(60);
        QStringList many;
        for (int i = 0; i < 400; ++i)
            many << "word";
        // 400 words at once are counted as pasted, and the text line of the first session counts
        // them for text "3".
        setText(doc, "3", item(doc, "3")->text() + "\n\n" + many.join(' ')); // a paste
        // An item inserted with 50 words brings the pasted figure to 400 + 50 = 450.
        auto *imported = new outlineItem(nullptr, "Imported", "md");
        imported->setData(Outline::text, many.mid(0, 50).join(' '));
        QVERIFY(doc.models().mdlOutline->insertItems({imported}, 0));
        // After an idle pause, a second session.
        clock->advance(40 * 60);
        // Four words typed at 09:44, the only edit of the second session, so its active time is 0.
        setText(doc, "5", "Rain *all* Then rain fell hard.");
        QVERIFY(doc.save());
    }
    {
        // Reopening on another day at 20:00 starts a new session after the two read from the file.
        clock->setFixed(at(3, 20, 0));
        projectDocument doc;
        writingTracker tracker(&doc);
        QVERIFY(doc.open(project).ok());
        QCOMPARE(doc.models().history->sessions().size(), 2);
        clock->advance(120);
        // Three words typed after two minutes: the third session's line shows 120 seconds and 3
        // added.
        setText(doc, "5", item(doc, "5")->text() + " Morning came slowly.");
        QVERIFY(doc.save());
    }

    const QString file = fileText(QDir(m_dir->path()).filePath("novel/history.txt"));
    // Fields after the times are active seconds, added, removed and pasted; the 1 removed is the
    // old word taken out of text "5".
    QVERIFY2(file.contains("session\t2026-03-02T09:00:00+01:00\t2026-03-02T09:04:00+01:00\t240\t2\t1\t450\n"
                           "text\t2\t2\n"),
             qPrintable(file));
    QVERIFY(file.contains("session\t2026-03-02T09:44:00+01:00\t2026-03-02T09:44:00+01:00\t0\t4\t0\t0\ntext\t5\t4\n"));
    QVERIFY(file.contains("session\t2026-03-03T20:00:00+01:00\t2026-03-03T20:02:00+01:00\t120\t3\t0\t0\n"));

    // The statistics window's model, on the second day.
    projectDocument reader;
    QVERIFY(reader.open(project).ok());
    dailyFiguresModel model;
    model.setHistory(reader.models().history, QDate(2026, 3, 3));
    // Thirty rows with the given day last: row 29 is 3 March and row 28 is 2 March.
    QCOMPARE(model.rowCount(), 30);
    const dayFigures first = model.rows().at(28);
    QCOMPARE(first.date, QDate(2026, 3, 2));
    // 2 + 4 from the two sessions of 2 March; the pasted words are kept apart.
    QCOMPARE(first.added, 6);
    QCOMPARE(first.removed, 1);
    QCOMPARE(first.net(), 5);
    QCOMPARE(first.pasted, 450);
    // Both sessions of 2 March fall on that row.
    QCOMPARE(first.sessions, 2);
    QCOMPARE(model.rows().at(29).added, 3);
    QCOMPARE(model.index(28, dailyFiguresModel::net).data().toInt(), 5);
    const QHash<QString, int> texts = dailyFigures::texts(reader.models().history->sessions());
    QCOMPARE(texts.value("3"), 400);
    // Text "5" sums over all sessions: 1 removed, then 4 and 3 added, gives 6.
    QCOMPARE(texts.value("5"), 6);

    // narrix-cli reads the same figures.
    QTemporaryDir home;
    const cliResult json = runCli({"history", project, "--json"}, home);
    QCOMPARE(json.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(json.out).object();
    const QJsonArray days = o["days"].toArray();
    // Unlike the model's 30 rows, the JSON lists the two days that have sessions.
    QCOMPARE(days.size(), 2);
    const QJsonObject day = days.at(0).toObject();
    QCOMPARE(day["date"].toString(), QString("2026-03-02"));
    QCOMPARE(day["added"].toInt(), 6);
    QCOMPARE(day["removed"].toInt(), 1);
    QCOMPARE(day["net"].toInt(), 5);
    QCOMPARE(day["pasted"].toInt(), 450);
    QCOMPARE(day["sessions"].toInt(), 2);
    // 2 and 3 March are consecutive writing days.
    QCOMPARE(o["longestStreak"].toInt(), 2);
    // --from keeps only days from 3 March on, so the CSV has its header and one row.
    const cliResult csv = runCli({"history", project, "--from", "2026-03-03", "--csv"}, home);
    QCOMPARE(csv.code, 0);
    QCOMPARE(QString::fromUtf8(csv.out),
             QString("date,added,removed,net,pasted,active_seconds,sessions\n2026-03-03,3,0,3,0,120,1\n"));
    const cliResult bad = runCli({"history", project, "--from", "March"}, home);
    // A date that does not parse gives exit code 2.
    QCOMPARE(bad.code, 2);
}

// Undo and redo through the project's undo history: the words typed go and
// come back; an undo of a deletion takes the words from the removed ones.
void tst_writingHistory::undoTakesTypingBack()
{
    const QString project = copyCliFixture("novel", QDir(m_dir->path()));
    projectDocument doc;
    writingTracker tracker(&doc);
    QVERIFY(doc.open(project).ok());
    changeRecorder recorder;
    std::vector<std::unique_ptr<changeSet>> sets;
    // Each finished change set is moved into sets, so sets.back() is the latest undoable change.
    recorder.setSink([&](std::unique_ptr<changeSet> s) { sets.push_back(std::move(s)); });
    doc.models().mdlOutline->setRecorder(&recorder);
    const writingHistory *history = doc.models().history;

    const QString storm = item(doc, "5")->text();
    writingClock()->advance(30);
    setText(doc, "5", storm + " Three more words");
    // flush closes the pending change set, so the typing is one set that can be undone on its own.
    recorder.flush();
    QCOMPARE(history->current()->added, 3);
    recorder.undo(*sets.back());
    // Undoing the typing takes the 3 added words back rather than counting them as removed.
    QCOMPARE(history->current()->added, 0);
    QCOMPARE(history->current()->removed, 0);
    recorder.redo(*sets.back());
    QCOMPARE(history->current()->added, 3);

    // Counted before the deletion, so the removed figure can be compared with the whole text.
    const int arrival = wordCount(item(doc, "2")->text());
    setText(doc, "2", QString());
    recorder.flush();
    QCOMPARE(history->current()->removed, arrival);
    // Undoing the deletion lowers removed back to 0 and leaves the earlier typing's 3 added, so
    // net stays 3.
    recorder.undo(*sets.back());
    QCOMPARE(history->current()->removed, 0);
    QCOMPARE(history->current()->added, 3);
    QCOMPARE(history->current()->net(), 3);
}

// A move by drag and drop is a copy dropped, then the original removed:
// neither pasting nor removing, and the words typed in it before stay typed.
void tst_writingHistory::movingAnItemCountsNothing()
{
    const QString project = copyCliFixture("novel", QDir(m_dir->path()));
    projectDocument doc;
    writingTracker tracker(&doc);
    QVERIFY(doc.open(project).ok());
    outlineModel *model = doc.models().mdlOutline;
    writingClock()->advance(30);
    setText(doc, "5", item(doc, "5")->text() + " Three more words");
    outlineItem *storm = item(doc, "5");
    // The data of item "5", which the drop below copies.
    std::unique_ptr<QMimeData> data(model->mimeData({model->indexFromItem(storm)}));
    // Row −1 drops the copy at the end of the parent of item "2".
    QVERIFY(model->dropMimeData(data.get(), Qt::MoveAction, -1, 0, model->indexFromItem(item(doc, "2")->parent())));
    // The original is removed last, as a move by drag and drop does.
    QVERIFY(model->removeRows(storm->row(), 1, model->indexFromItem(storm->parent())));
    const writingSession *s = doc.models().history->current();
    QCOMPARE(s->added, 3);
    QCOMPARE(s->pasted, 0);
    QCOMPARE(s->removed, 0);
    // Only the words typed before the move count for text "5"; neither the dropped copy nor the
    // removal adds to the figures.
    QCOMPARE(s->texts, (QHash<QString, int>{{"5", 3}}));
}

void tst_writingHistory::damagedHistoryOpensWithANote_data()
{
    QTest::addColumn<bool>("zip");
    QTest::newRow("folder") << false;
    QTest::newRow("zip") << true;
}

// A history partly not understood opens with a note, is no problem for a
// save, and keeps its lines through saves in both layouts.
void tst_writingHistory::damagedHistoryOpensWithANote()
{
    QFETCH(bool, zip);
    QString project = copyCliFixture("novel", QDir(m_dir->path()));
    // One good session with a text line, then a session line and a text line the reader cannot
    // take: two kept lines.
    const QByteArray damaged = "session\t2026-03-01T10:00:00+01:00\t2026-03-01T10:30:00+01:00\t900\t300\t20\t0\n"
                               "text\t2\t280\n"
                               "session\t\x01garbage\n"
                               "text\t5\n";
    writeFile(QDir(m_dir->path()).filePath("novel/history.txt"), damaged);
    // For the zip layout the damaged folder is saved once as a zip, and every round below opens
    // that file.
    if (zip) {
        projectDocument maker;
        QVERIFY(maker.open(project).ok());
        projectSettings::instance()->setSaveToZip(true);
        QVERIFY(maker.saveAs(QDir(m_dir->path()).filePath("Zipped.tvr")));
        project = QDir(m_dir->path()).filePath("Zipped.tvr");
    }
    // Each round opens, checks, adds one session by a change and saves, so round 0 finds 1 session
    // and round 1 finds 2.
    for (int round = 0; round < 2; ++round) {
        projectDocument doc;
        writingTracker tracker(&doc);
        const projectDocument::openResult r = doc.open(project);
        QVERIFY(r.ok());
        // One note only, naming the history file, while readWithProblems stays false: the project
        // itself read fine.
        QCOMPARE(r.load.notes.size(), 1);
        QVERIFY2(r.load.notes.first().contains("history.txt"), qPrintable(r.load.notes.first()));
        QVERIFY(!doc.readWithProblems());
        QCOMPARE(doc.models().history->sessions().size(), round + 1);
        QCOMPARE(doc.models().history->keptLines().size(), 2);
        // A save with a change of the writer's keeps both.
        writingClock()->advance(60);
        setText(doc, "5", item(doc, "5")->text() + " More.");
        QVERIFY(doc.save());
    }
    const QString written = zip ? zipEntryText(project, "history.txt")
                                : fileText(QDir(m_dir->path()).filePath("novel/history.txt"));
    QVERIFY2(written.contains("session\t\x01garbage\ntext\t5\n"), qPrintable(written));
    // The good session of 1 March plus one per round makes 3 lines starting a session with a date;
    // the garbage line does not match.
    QCOMPARE(written.count("\nsession\t2026"), 3);
}

void tst_writingHistory::restoredBackupKeepsItsHistory()
{
    QString project = copyCliFixture("novel", QDir(m_dir->path()));
    {
        projectDocument doc;
        writingTracker tracker(&doc);
        QVERIFY(doc.open(project).ok());
        writingClock()->advance(60);
        // Four words typed, the only session this history will hold.
        setText(doc, "5", item(doc, "5")->text() + " Four words more here.");
        projectSettings::instance()->setSaveToZip(true);
        QVERIFY(doc.saveAs(QDir(m_dir->path()).filePath("Zipped.tvr")));
        project = QDir(m_dir->path()).filePath("Zipped.tvr");
    }
    backupStore::writeRequest request;
    request.project = project;
    request.folder = QDir(m_dir->path()).filePath("backups");
    request.time = QDateTime::currentDateTimeUtc();
    QString backup, error;
    // The callback returns true, and the backup is expected to be written.
    QCOMPARE(backupStore::write(request, [] { return true; }, &backup, &error), backupStore::writeStatus::written);
    // The restore goes to the path backupStore picks for this project and backup time.
    const QString restored = backupStore::restoreTarget(project, request.time);
    QVERIFY2(backupStore::restore(backup, restored, &error), qPrintable(error));
    projectDocument doc;
    QVERIFY(doc.open(restored).ok());
    // The restored project still holds the session of four words, so the history travels with the
    // backup.
    QCOMPARE(doc.models().history->sessions().size(), 1);
    QCOMPARE(doc.models().history->sessions().first().added, 4);
}

// Runs every private slot of tst_writingHistory as a test, with init and cleanup around each.
QTEST_MAIN(tst_writingHistory)
#include "tst_writingHistory.moc"
