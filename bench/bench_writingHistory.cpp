// The writing history's costs.
//
// 1. Typing in a book of a million words (4,000 scenes of 250 words, and one
//    long text of 50,000 words): the time of a keystroke in the Markdown
//    editor and of the editor's write-back to the outline, with the history's
//    tracker following the document and without it (the reference, measured
//    in the same run, the two alternating).
// 2. Ten years of daily sessions (two a day, three texts each): reading the
//    history file, beside splitting its text into lines (the reference).
// 3. The statistics window opened on that history until it is drawn, beside
//    the same window on an empty history (the reference).
#include "core/base/enums.h"
#include "core/history/historyClock.h"
#include "core/history/historyFile.h"
#include "core/history/writingHistory.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/project/projectDocument.h"
#include "core/project/writingTracker.h"
#include "core/settings/projectSettings.h"
#include "ui/session/projectSession.h"
#include "ui/tools/writingStatsWindow.h"
#include "ui/views/MDEditView.h"

#include "benchTiming.h"
#include "../tests/common/projectGenerator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>

#include <cstdio>
#include <memory>

namespace {

// Collects the per-keystroke and per-write-back times over every round of one mode, so the medians
// span all rounds.
struct typingTimes {
    QList<double> keys;
    QList<double> writeBacks;
};

// A document holding the generated book, with or without a tracker.
struct book {
    projectDocument doc;
    std::unique_ptr<writingTracker> tracker;
    outlineItem *scene = nullptr;
    outlineItem *longText = nullptr;

    // The models are generated through a const_cast because models() hands them out as const.
    explicit book(bool tracked)
    {
        auto *models = const_cast<projectModels *>(&doc.models());
        projectGenerator::size s;
        s.chapters = 200;
        s.textsPerChapter = 20;
        s.wordsPerText = 250;
        projectGenerator::generate(models, s);
        outlineModel *m = models->mdlOutline;
        scene = static_cast<outlineItem *>(m->rootItem->child(100)->child(10));
        longText = static_cast<outlineItem *>(m->rootItem->child(150)->child(5));
        QString text;
        // Joins the first scene of each of the 200 chapters, 200 × 250 = 50,000 words, with blank
        // lines between.
        for (int i = 0; i < 200; ++i)
            text += static_cast<outlineItem *>(m->rootItem->child(i)->child(0))->text() + QStringLiteral("\n\n");
        longText->setData(Outline::text, text);
        // The tracker is made last, after the long text has been set.
        if (tracked)
            tracker = std::make_unique<writingTracker>(&doc);
    }
};

void typeInto(MDEditView &view, int keys, typingTimes *times)
{
    // Places the cursor at the end of the middle block, so an edit lands with text both before and
    // after it.
    QTextCursor cursor(view.document()->findBlockByNumber(view.document()->blockCount() / 2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    view.setTextCursor(cursor);
    view.setFocus();
    for (int i = 0; i < keys; ++i) {
        // Every sixth key is a space (i = 5, 11, …), so the typed text is words of five x's.
        const bool space = i % 6 == 5;
        QKeyEvent press(QEvent::KeyPress, space ? Qt::Key_Space : Qt::Key_X, Qt::NoModifier,
                        space ? QStringLiteral(" ") : QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, space ? Qt::Key_Space : Qt::Key_X, Qt::NoModifier,
                          space ? QStringLiteral(" ") : QStringLiteral("x"));
        QElapsedTimer t;
        t.start();
        QApplication::sendEvent(&view, &press);
        QApplication::sendEvent(&view, &release);
        // Processing events inside the timing counts any work the key posts for later, not only
        // the direct handling.
        QCoreApplication::processEvents();
        times->keys << t.nsecsElapsed() / 1e6;
        // The editor writes back after a pause; here every tenth key.
        if (i % 10 == 9) {
            // Moves the fixed clock forward before each write-back, so consecutive write-backs do
            // not share one instant.
            writingClock()->advance(2);
            t.restart();
            view.submit();
            QCoreApplication::processEvents();
            times->writeBacks << t.nsecsElapsed() / 1e6;
        }
    }
}

void typing(const char *label, bool longText, int rounds, int keys)
{
    typingTimes tracked, untracked;
    for (int round = 0; round < rounds; ++round) {
        // Tracked and untracked runs alternate within each round, each with a fresh book and
        // editor, so drift over the run hits both sides alike.
        for (bool withTracker : {true, false}) {
            book b(withTracker);
            MDEditView view;
            view.resize(1000, 800);
            view.show();
            outlineItem *target = longText ? b.longText : b.scene;
            view.setCurrentModelIndex(b.doc.models().mdlOutline->indexFromItem(target, Outline::text));
            QCoreApplication::processEvents();
            typeInto(view, keys, withTracker ? &tracked : &untracked);
            // Checks only the first tracked round: an empty session list means the keystrokes
            // reached no history and the timings would not measure it.
            if (withTracker && round == 0 && b.doc.models().history->sessions().isEmpty())
                std::fprintf(stderr, "the tracker counted nothing\n");
        }
    }
    std::printf("%-22s keystroke %.3f ms (reference without history %.3f ms); write-back %.3f ms (reference %.3f ms)\n",
                label, median(tracked.keys), median(untracked.keys), median(tracked.writeBacks),
                median(untracked.writeBacks));
}

QString tenYears()
{
    writingHistory history;
    const QDateTime first(QDate(2016, 1, 1), QTime(8, 0), Qt::OffsetFromUTC, 3600);
    projectGenerator::random rng(3);
    // 3,653 days with two sessions ten hours apart and three records each, 10, 20 and 30 minutes
    // after the start, give 7,306 sessions and 21,918 records.
    for (int day = 0; day < 3653; ++day) {
        for (int session = 0; session < 2; ++session) {
            const QDateTime start = first.addDays(day).addSecs(session * 10 * 3600);
            history.setOpenedAt(start);
            for (int text = 0; text < 3; ++text) {
                wordChange c;
                c.added = int(rng.below(400));
                c.removed = int(rng.below(60));
                // Net is derived rather than drawn, so it always equals added minus removed.
                c.net = c.added - c.removed;
                history.record(start.addSecs(600 * (text + 1)), QString::number(rng.below(4000)), c);
            }
        }
    }
    // Closes the last session so that write() puts it in the text with the rest.
    history.endSession();
    return historyFile::write(history);
}

void loading(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    int sessions = 0;
    const double read = measure(7, nullptr, [&] {
        writingHistory h;
        historyFile::read(QString::fromUtf8(bytes), &h);
        sessions = h.sessions().size();
        return sessions > 0;
    });
    // Decoding and splitting the same bytes into lines is the least any reader of the text must
    // do, which makes it the reference.
    const double split = measure(7, nullptr, [&] { return QString::fromUtf8(bytes).split(QLatin1Char('\n')).size() > 1; });
    std::printf("history of ten years (%d sessions, %.1f MB): read %.1f ms (reference: decode and split into lines "
                "%.1f ms)\n",
                sessions, bytes.size() / 1048576.0, read, split);
}

double openWindow(projectSession &session)
{
    return measure(5, nullptr, [&] {
        // A new window each run, so each timing includes building it; grab() forces the first
        // paint inside the measurement.
        writingStatsWindow window(&session);
        window.show();
        QCoreApplication::processEvents();
        window.grab();
        return window.isVisible();
    });
}

void statisticsWindow(const QString &historyText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Book.tvr"));
    {
        projectDocument maker;
        auto *models = const_cast<projectModels *>(&maker.models());
        projectGenerator::size s;
        s.chapters = 40;
        s.textsPerChapter = 20;
        projectGenerator::generate(models, s);
        // The ten-year history text is read into the book's models so that the saved file carries
        // it.
        historyFile::read(historyText, models->history);
        maker.adopt(path);
        if (!maker.save())
            std::fprintf(stderr, "the book was not written\n");
    }
    projectSession session(nullptr);
    // Fixes the clock's now for the window before the book is opened.
    writingClock()->setFixed(QDateTime(QDate(2025, 12, 31), QTime(20, 0), Qt::OffsetFromUTC, 3600));
    if (!session.document()->open(path).ok())
        std::fprintf(stderr, "the book did not open\n");
    const double full = openWindow(session);
    // Empties the history in the same open session, so the reference differs from the full run
    // only in the history's contents.
    session.models().history->setContents({}, {}, {}, false);
    const double empty = openWindow(session);
    std::printf("statistics window on ten years: open and draw %.1f ms (reference on an empty history %.1f ms)\n", full,
                empty);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    projectSettings::instance()->reset();
    // A fixed clock makes the times the tracker records repeat from run to run.
    writingClock()->setFixed(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::OffsetFromUTC, 3600));
    // BENCH_KEYS overrides the 200 keystrokes per round.
    const int keys = qEnvironmentVariableIsSet("BENCH_KEYS") ? qEnvironmentVariableIntValue("BENCH_KEYS") : 200;
    typing("scene of 250 words:", false, 3, keys);
    typing("text of 50,000 words:", true, 3, keys);
    const QString history = tenYears();
    loading(history);
    statisticsWindow(history);
    return 0;
}
