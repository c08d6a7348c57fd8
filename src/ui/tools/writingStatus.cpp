/*
 * Shows the session's, today's and the book's words in one label, with a progress bar, in the
 * status bar. It refreshes on history changes (deferred to the event loop), on model replacement,
 * on opening a project and once a minute. bind follows the session's current history, and refresh
 * computes the figures and passes them to announceGoals, which uses the told fields to post each
 * reached goal once. projectOpened resets those fields, refreshes, and then marks a book goal that
 * is already met as told.
 */
#include "ui/tools/writingStatus.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/history/dailyFigures.h"
#include "core/history/historyClock.h"
#include "core/history/writingHistory.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "ui/base/statusMessage.h"
#include "ui/session/projectSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTimer>

namespace {

// Today's words of the writer: the sessions of today, newest first.
int wordsOn(const writingHistory &history, const QDate &day)
{
    int words = 0;
    const QVector<writingSession> &sessions = history.sessions();
    // The sessions must be in day order: the walk starts at the newest and stops at the first
    // session earlier than day.
    for (auto it = sessions.crbegin(); it != sessions.crend() && it->day() >= day; ++it)
        if (it->day() == day)
            words += it->net();
    return words;
}

} // namespace

writingStatus::writingStatus(projectSession *session, QWidget *parent) : QWidget(parent), _session(session)
{
    setObjectName(QStringLiteral("writingStatus"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _label = new QLabel(this);
    _bar = new QProgressBar(this);
    _bar->setRange(0, 100);
    _bar->setTextVisible(false);
    _bar->setFixedSize(80, 10);
    layout->addWidget(_label);
    layout->addWidget(_bar);
    _refreshTimer = new QTimer(this);
    _refreshTimer->setSingleShot(true);
    // Zero interval, single shot: each refreshSoon before it fires only restarts it, so a burst of
    // changes gives one refresh.
    _refreshTimer->setInterval(0);
    connect(_refreshTimer, &QTimer::timeout, this, &writingStatus::refresh);
    connect(session, &projectSession::modelsReplaced, this, &writingStatus::bind);
    connect(session->document(), &projectDocument::opened, this, &writingStatus::projectOpened);
    // The day turns and idle sessions end without any change.
    auto *timer = new QTimer(this);
    // Once a minute, so the day rollover and the end of an idle session show without any history
    // change.
    timer->start(60 * 1000);
    connect(timer, &QTimer::timeout, this, &writingStatus::refresh);
    bind();
}

void writingStatus::bind()
{
    if (_history)
        disconnect(_history, nullptr, this, nullptr);
    _history = _session->models().history;
    if (_history)
        connect(_history, &writingHistory::changed, this, &writingStatus::refreshSoon);
    refresh();
}

void writingStatus::projectOpened()
{
    // Reset so that the goals of the newly opened project are announced afresh.
    _sessionToldFor = -1;
    _dailyToldFor = QDate();
    _projectTold = false;
    const QStringList notes = _session->document()->openReport().load.notes;
    // Load notes are joined into one message shown for 10 seconds.
    if (!notes.isEmpty())
        statusMessage(notes.join(QLatin1Char(' ')), 10000, 1);
    refresh();
    // A goal already reached when the project opens is no news.
    if (_history && _history->goals().project > 0) {
        const outlineItem *root = static_cast<outlineItem *>(_session->models().mdlOutline->rootItem);
        // Only the explicit project goal counts here, the same one announceGoals checks.
        _projectTold = root->wordCount() >= _history->goals().project;
    }
}

void writingStatus::refreshSoon()
{
    _refreshTimer->start();
}

QString writingStatus::text() const
{
    return _label->text();
}

int writingStatus::progress() const
{
    return _bar->value();
}

void writingStatus::refresh()
{
    // The whole widget hides unless a document is open and both a history and an outline exist.
    const bool open = _session->document()->isOpen() && _history && _session->models().mdlOutline;
    setVisible(open);
    if (!open)
        return;
    const QLocale locale;
    const QDateTime now = writingClock()->now();
    const writingGoals &goals = _history->goals();
    const writingSession *current = _history->current();
    // Session words count only while the current session still continues at now; otherwise 0.
    const int session = current && _history->continues(now) ? current->net() : 0;
    const int today = wordsOn(*_history, now.date());
    const outlineItem *root = static_cast<outlineItem *>(_session->models().mdlOutline->rootItem);
    const int words = root->wordCount();
    // When the project goal is 0, the goal stored on the outline's root is used.
    const int bookGoal = goals.project > 0 ? goals.project : toInt(root->data(Outline::goal));

    QStringList parts;
    parts << (goals.session > 0 ? tr("Session: %1 / %2").arg(locale.toString(session), locale.toString(goals.session))
                                : tr("Session: %1").arg(locale.toString(session)));
    parts << (goals.daily > 0 ? tr("Today: %1 / %2").arg(locale.toString(today), locale.toString(goals.daily))
                              : tr("Today: %1").arg(locale.toString(today)));
    QString book = bookGoal > 0 ? tr("Book: %1 / %2").arg(locale.toString(words), locale.toString(bookGoal))
                                : tr("Book: %1").arg(locale.toString(words));
    const int perDay = goals.wordsPerDay(bookGoal, words, today, now.date());
    if (perDay > 0)
        book += QLatin1Char(' ') + tr("(%1 a day)").arg(locale.toString(perDay));
    parts << book;
    _label->setText(parts.join(QStringLiteral("  ·  ")));
    // The bar follows today's goal when one is set, otherwise the book's; the fraction is scaled
    // to 0..100 and truncated.
    const double fraction = goals.daily > 0 ? writingGoals::progress(today, goals.daily)
                                            : writingGoals::progress(words, bookGoal);
    _bar->setValue(int(fraction * 100));
    // With neither a daily nor a book goal, the bar is hidden.
    _bar->setVisible(goals.daily > 0 || bookGoal > 0);
    _bar->setToolTip(goals.daily > 0 ? tr("Today's goal") : tr("The book's goal"));
    announceGoals(session, today, words);
}

void writingStatus::announceGoals(int session, int today, int words)
{
    const writingGoals &goals = _history->goals();
    const QDate day = writingClock()->now().date();
    // Told once per session serial, so a later session can announce its goal again.
    if (goals.session > 0 && session >= goals.session && _sessionToldFor != _history->sessionSerial()) {
        _sessionToldFor = _history->sessionSerial();
        statusMessage(tr("Session goal reached: %1 words.").arg(QLocale().toString(session)), 5000, 0);
    }
    // Told once per date, so the next day can announce it again.
    if (goals.daily > 0 && today >= goals.daily && _dailyToldFor != day) {
        _dailyToldFor = day;
        statusMessage(tr("Daily goal reached: %1 words today.").arg(QLocale().toString(today)), 5000, 0);
    }
    // Told once until projectOpened resets it; the outline root's own goal is never announced.
    if (goals.project > 0 && words >= goals.project && !_projectTold) {
        _projectTold = true;
        statusMessage(tr("The book reached its goal of %1 words.").arg(QLocale().toString(goals.project)), 5000, 0);
    }
}
