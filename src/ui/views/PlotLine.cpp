/*
 * Draws a storyline line with a 5-pixel pen in its colour and widens the pen to 10 pixels while
 * the line is hovered.
 */
#include "ui/views/PlotLine.h"

#include <QPen>

PlotLine::PlotLine(const QLineF &line, const QColor &color, QGraphicsItem *parent)
    : QGraphicsLineItem(line, parent)
{
    setPen(QPen(color, 5));
    setAcceptHoverEvents(true);
}

void PlotLine::setWidth(int width)
{
    // Only the width changes; the pen keeps its colour.
    QPen p = pen();
    p.setWidth(width);
    setPen(p);
}

void PlotLine::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    setWidth(10);
    QGraphicsLineItem::hoverEnterEvent(event);
}

void PlotLine::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setWidth(5);
    QGraphicsLineItem::hoverLeaveEvent(event);
}
