#pragma once
// A circle of the storyline: one text on one plot's or character's line.
// Black when the text itself has the character as its point of view, white
// when the tie comes from its notes or from a folder above it. It grows
// under the mouse; a double click opens its text.

#include <QGraphicsEllipseItem>
#include <QString>

#include <functional>

class RefCircle : public QGraphicsEllipseItem
{
public:
    // `reference` is the text reference ({T:ID}) of the column's text;
    // `open` is called with it on a double click.
    RefCircle(const QRectF &rect, const QString &reference, bool important,
              std::function<void(const QString &)> open, QGraphicsItem *parent = nullptr);

    QString reference() const { return _reference; }
    bool important() const { return _important; }

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void scale(double by);

    QString _reference;
    bool _important;
    std::function<void(const QString &)> _open;
};
