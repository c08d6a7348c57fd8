/*
 * Draws a vertical scroll bar as a plain colour-filled slider over the Base brush. Each value
 * change emits showRequested and restarts a single-shot 500 ms timer. Only the last change in a
 * burst lets the timer run out and emit hideRequested.
 */
#include "ui/editors/myScrollBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>

myScrollBar::myScrollBar(const QColor &color, QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
    , _color(color)
    , _hideTimer(new QTimer(this))
{
    _hideTimer->setSingleShot(true);
    _hideTimer->setInterval(500);
    connect(_hideTimer, &QTimer::timeout, this, &myScrollBar::hideRequested);
    connect(this, &QScrollBar::valueChanged, this, [this] {
        emit showRequested();
        _hideTimer->start();
    });
}

void myScrollBar::setColor(const QColor &color)
{
    _color = color;
    update();
}

void myScrollBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect slider = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    QPainter painter(this);
    // The Base brush is the piece of the theme's picture beneath the bar.
    painter.fillRect(rect(), palette().brush(QPalette::Base));
    // The slider is narrowed by 2 px on each side and keeps its full height.
    painter.fillRect(slider.adjusted(2, 0, -2, 0), _color);
}
