/*
 * Draws a storyline box white, light grey while hovered; its tool tip is built from the reference
 * on the first hover that finds none set, and a description that comes back empty is asked for
 * again on the next hover.
 */
#include "ui/views/OutlineRect.h"

#include "core/models/references.h"

#include <QBrush>

OutlineRect::OutlineRect(const QRectF &rect, QGraphicsItem *parent, const QString &title, const QString &reference)
    : QGraphicsRectItem(rect, parent)
    , _title(title)
    , _reference(reference)
{
    setBrush(Qt::white);
    setAcceptHoverEvents(true);
}

QString OutlineRect::describe() const
{
    // An empty reference, as for the outline box, gives an empty description without consulting
    // references.
    return _reference.isEmpty() ? QString() : references::tooltip(_reference);
}

void OutlineRect::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (toolTip().isEmpty())
        setToolTip(describe());
    setBrush(Qt::lightGray);
    QGraphicsRectItem::hoverEnterEvent(event);
}

void OutlineRect::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setBrush(Qt::white);
    QGraphicsRectItem::hoverLeaveEvent(event);
}
