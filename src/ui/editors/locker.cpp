/*
 * Implements a lock panel that, once locked, disables itself and blacks out the other screens
 * until a word target or a time target is met. lock() reads the chosen mode. A word target becomes
 * an absolute count, checked on each setWordCount. A time target starts a single-shot timer whose
 * timeout unlocks, while a half-second timer refreshes the button text. The screens to cover come
 * from a replaceable provider, by default every screen except the window's own; the black windows
 * are tracked with QPointer and closed by unlock or the destructor.
 */
#include "ui/editors/locker.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QList<locker::coveredScreen> otherScreens(const QWidget *window)
{
    QList<locker::coveredScreen> result;
    // Without a window, the primary screen counts as its own.
    const QScreen *own = window ? window->screen() : QGuiApplication::primaryScreen();
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != own)
            result << locker::coveredScreen{screen->geometry(), screen};
    }
    return result;
}

locker::screensProvider &provider()
{
    // Static, so a provider set through setScreensProvider holds for every locker.
    static locker::screensProvider p = otherScreens;
    return p;
}

} // namespace

void locker::setScreensProvider(const screensProvider &p)
{
    // An empty provider restores the default.
    provider() = p ? p : screensProvider(otherScreens);
}

locker::locker(QWidget *parent)
    : QWidget(parent)
    , _title(new QLabel(tr("Lock screen:"), this))
    , _rbtnWordTarget(new QRadioButton(tr("Word target"), this))
    , _rbtnTimeTarget(new QRadioButton(tr("Time target"), this))
    , _spnWordTarget(new QSpinBox(this))
    , _spnTimeTarget(new QSpinBox(this))
    , _btnLock(new QPushButton(tr("Lock !"), this))
    , _timer(new QTimer(this))
    , _displayTimer(new QTimer(this))
{
    QFont bold = _title->font();
    bold.setBold(true);
    _title->setFont(bold);
    _rbtnWordTarget->setChecked(true);
    _spnWordTarget->setRange(1, 99999);
    _spnWordTarget->setValue(500);
    _spnWordTarget->setSuffix(tr(" words"));
    _spnTimeTarget->setRange(1, 9999);
    _spnTimeTarget->setValue(5);
    _spnTimeTarget->setSuffix(tr(" minutes"));
    _spnTimeTarget->setVisible(false);
    // Wide enough for the longest count while locked: the panel keeps the
    // size it was given before locking.
    _btnLock->setMinimumWidth(_btnLock->fontMetrics().horizontalAdvance(
                                  tr("{} words remaining", nullptr, 99999).replace(QLatin1String("{}"), QStringLiteral("99999")))
                              + 2 * _btnLock->fontMetrics().averageCharWidth());

    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : std::initializer_list<QWidget *>{_title, _rbtnWordTarget, _rbtnTimeTarget, _spnWordTarget,
                                                       _spnTimeTarget, _btnLock})
        layout->addWidget(w);

    // Each radio button shows its spin box only while checked; the time box starts hidden to match
    // the word mode checked above.
    connect(_rbtnWordTarget, &QRadioButton::toggled, _spnWordTarget, &QWidget::setVisible);
    connect(_rbtnTimeTarget, &QRadioButton::toggled, _spnTimeTarget, &QWidget::setVisible);
    connect(_btnLock, &QPushButton::clicked, this, &locker::lock);
    _timer->setSingleShot(true);
    // A coarse timer may report more time left than was asked for.
    _timer->setTimerType(Qt::PreciseTimer);
    connect(_timer, &QTimer::timeout, this, &locker::unlock);
    // Refreshes the countdown text twice a second while a time target runs.
    _displayTimer->setInterval(500);
    connect(_displayTimer, &QTimer::timeout, this, &locker::updateBtnText);
}

locker::~locker()
{
    uncoverScreens();
}

void locker::setWordTarget(int words)
{
    _spnWordTarget->setValue(words);
}

int locker::wordTarget() const
{
    return _spnWordTarget->value();
}

void locker::setTimeTarget(int minutes)
{
    _spnTimeTarget->setValue(minutes);
}

void locker::setWordTargetMode(bool words)
{
    (words ? _rbtnWordTarget : _rbtnTimeTarget)->setChecked(true);
}

QString locker::buttonText() const
{
    return _btnLock->text();
}

QList<QWidget *> locker::blackWindows() const
{
    QList<QWidget *> result;
    for (const QPointer<QWidget> &w : _blackWindows) {
        if (w)
            result << w;
    }
    return result;
}

void locker::lock()
{
    // Locking again while locked does nothing.
    if (_locked)
        return;
    coverOtherScreens();
    if (_rbtnWordTarget->isChecked()) {
        // Example: with 1200 words written and a target of 500, unlocking happens at 1700.
        _target = _words + _spnWordTarget->value();
    } else {
        // Minutes to milliseconds: 5 becomes 300000.
        _timer->start(_spnTimeTarget->value() * 60000);
        _displayTimer->start();
    }
    // The unlocked caption is saved once, before the first countdown text replaces it, and unlock
    // restores it.
    if (_btnText.isNull())
        _btnText = _btnLock->text();
    updateBtnText();
    _locked = true;
    // Disabling the panel stops the target from being changed, or the lock pressed again, while it
    // runs.
    setEnabled(false);
    emit locked();
    emit lockChanged(true);
}

void locker::unlock()
{
    if (!_locked)
        return;
    uncoverScreens();
    _locked = false;
    setEnabled(true);
    _btnLock->setText(_btnText);
    _timer->stop();
    _displayTimer->stop();
    // With the target cleared, a later setWordCount cannot unlock again.
    _target.reset();
    emit unlocked();
    emit lockChanged(false);
}

void locker::setWordCount(int words)
{
    _words = words;
    // While unlocked only the count is kept; lock uses it as the base of the word target.
    if (!_locked)
        return;
    updateBtnText();
    // Unlocks once the count reaches the absolute target; a time lock has no target and ignores
    // counts.
    if (_target && words >= *_target)
        unlock();
}

QString locker::remainingTime(int t)
{
    // Example: 7300 s gives "~2 h.", 400 s gives "~6 mn.", 90 s gives "1:30" and 45 s gives "45
    // s.".
    if (t > 3600)
        return tr("~{} h.").replace(QLatin1String("{}"), QString::number(t / 3600));
    if (t > 300)
        return tr("~{} mn.").replace(QLatin1String("{}"), QString::number(t / 60));
    if (t > 60)
        return QStringLiteral("%1:%2").arg(t / 60).arg(t % 60);
    return tr("{} s.").replace(QLatin1String("{}"), QString::number(t));
}

void locker::updateBtnText()
{
    QString text;
    // The timer branch wins; with neither a timer nor a target, the button text is left unchanged.
    if (_timer->isActive()) {
        // Whole seconds still to go: just after locking for five minutes,
        // less than 300 remain (4:59), never a second more than was asked.
        const int seconds = qMax(0, _timer->remainingTime() - 1) / 1000;
        text = tr("{} remaining").replace(QLatin1String("{}"), remainingTime(seconds));
    }
    else if (_target)
        text = tr("{} words remaining", nullptr, *_target - _words)
                   .replace(QLatin1String("{}"), QString::number(*_target - _words));
    if (!text.isEmpty())
        _btnLock->setText(text);
}

void locker::coverOtherScreens()
{
    // The provider receives this locker's top-level window and returns the geometries to cover,
    // each with an optional screen.
    for (const coveredScreen &covered : provider()(window())) {
        // Top-level windows of their own: each is shown on its screen.
        auto *black = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        black->setAttribute(Qt::WA_DeleteOnClose);
        black->setWindowTitle(tr("Lock screen:"));
        QPalette palette = black->palette();
        palette.setColor(QPalette::Window, Qt::black);
        black->setPalette(palette);
        black->setAutoFillBackground(true);
        black->setCursor(Qt::BlankCursor);
        if (covered.screen) {
            // Forces a native window, so that windowHandle() exists for setScreen.
            black->winId();
            black->windowHandle()->setScreen(covered.screen);
        }
        black->setGeometry(covered.geometry);
        // An entry without a screen gets a plain window at the given geometry.
        if (covered.screen)
            black->showFullScreen();
        else
            black->show();
        _blackWindows << black;
    }
}

void locker::uncoverScreens()
{
    for (const QPointer<QWidget> &w : qAsConst(_blackWindows)) {
        // Entries for windows already closed and deleted are null and are skipped.
        if (w)
            w->close();
    }
    // Cleared so that a later lock starts a fresh list.
    _blackWindows.clear();
}
