/*
 * Provides a hidden, background-filled label that hides itself as soon as the mouse enters it or
 * moves over it.
 */
#include "ui/widgets/statusLabel.h"

statusLabel::statusLabel(QWidget *parent)
    : QLabel(parent)
{
    // Mouse tracking delivers move events even when no button is held, so merely passing over the
    // label hides it.
    setMouseTracking(true);
    setAutoFillBackground(true);
    hide();
}

void statusLabel::mouseMoveEvent(QMouseEvent *event)
{
    hide();
    QLabel::mouseMoveEvent(event);
}

void statusLabel::enterEvent(QEvent *event)
{
    hide();
    QLabel::enterEvent(event);
}
