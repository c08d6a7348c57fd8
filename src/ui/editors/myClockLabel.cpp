/*
 * A label showing the current time, "hh:mm:ss" or "hh:mm", refreshed each second by a repeating
 * timer it owns.
 */
#include "ui/editors/myClockLabel.h"

#include <QTime>
#include <QTimer>

myClockLabel::myClockLabel(QWidget *parent)
    : QLabel(parent)
{
    auto *timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &myClockLabel::updateClock);
    timer->start();
    // The time shows at once, not a second later.
    updateClock();
}

void myClockLabel::setShowSeconds(bool on)
{
    _seconds = on;
    updateClock();
}

void myClockLabel::updateClock()
{
    setText(QTime::currentTime().toString(_seconds ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm")));
}
