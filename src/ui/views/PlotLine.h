#pragma once
// The line of one plot or character across the storyline, 5 pixels wide in
// its row's colour and twice as wide under the mouse. The circles of the
// texts tied to it are its children.

#include <QGraphicsLineItem>

class PlotLine : public QGraphicsLineItem
{
public:
    PlotLine(const QLineF &line, const QColor &color, QGraphicsItem *parent = nullptr);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void setWidth(int width);
};
