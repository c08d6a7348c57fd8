/*
 * Provides a fixed-width tool button whose size hint is a normal tool button's with width and
 * height swapped, painted as a push button in coordinates turned a quarter clockwise.
 */
#include "ui/widgets/verticalButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

verticalButton::verticalButton(QWidget *parent)
    : QToolButton(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QSize verticalButton::sizeHint() const
{
    return QToolButton::sizeHint().transposed();
}

QSize verticalButton::minimumSizeHint() const
{
    // The minimum equals the turned hint, so a layout never squeezes the button below its rotated
    // size.
    return sizeHint();
}

void verticalButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStylePainter painter(this);
    painter.rotate(90);
    // After the 90-degree turn, x runs down the widget and y runs to the left; shifting by the
    // widget's width brings the drawing back onto the widget.
    painter.translate(0, -width());
    QStyleOptionButton option;
    option.initFrom(this);
    // The rectangle is given in the turned coordinates, which is why height and width trade places
    // here.
    option.rect = QRect(0, 0, height(), width());
    // The ampersands that mark mnemonics are removed so that they do not appear in the painted
    // text.
    option.text = text().remove(QLatin1Char('&'));
    // "On" is what the style sheet's :checked rule looks for.
    if (isChecked())
        option.state |= QStyle::State_On;
    if (isChecked() || isDown())
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButton, option);
}
