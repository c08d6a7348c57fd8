/*
 * Draws a circle with a black 2-pixel border, filled black when important. It doubles in size
 * about its centre while hovered, and a double click passes its reference to its open function.
 */
#include "ui/views/RefCircle.h"

#include <QBrush>
#include <QPen>

RefCircle::RefCircle(const QRectF &rect, const QString &reference, bool important,
                     std::function<void(const QString &)> open, QGraphicsItem *parent)
    : QGraphicsEllipseItem(rect, parent)
    , _reference(reference)
    , _important(important)
    , _open(std::move(open))
{
    setPen(QPen(Qt::black, 2));
    setBrush(important ? Qt::black : Qt::white);
    setAcceptHoverEvents(true);
}

void RefCircle::scale(double by)
{
    // Scaling about the centre keeps the circle on its line: a 10 by 10 rect at (0,0) scaled by 2
    // becomes 20 by 20 at (-5,-5).
    const QRectF r = rect();
    const QPointF centre = r.center();
    const QSizeF size = r.size() * by;
    setRect(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size));
}

void RefCircle::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event);
    // Without an open function, a double click does nothing.
    if (_open)
        _open(_reference);
}

void RefCircle::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    scale(2);
    QGraphicsEllipseItem::hoverEnterEvent(event);
}

void RefCircle::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    // Halving undoes the doubling done on hover enter.
    scale(0.5);
    QGraphicsEllipseItem::hoverLeaveEvent(event);
}
