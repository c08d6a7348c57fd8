#pragma once
// A box of the storyline: the whole outline, a folder or a text. White,
// light grey under the mouse. Its tool tip describes the item it stands for
// and is made the first time the mouse comes over it (a storyline of
// thousands of texts builds no tool tip nobody reads).

#include <QGraphicsRectItem>
#include <QString>

class OutlineRect : public QGraphicsRectItem
{
public:
    // `reference` is the item's text reference ({T:ID}); none for the outline box.
    OutlineRect(const QRectF &rect, QGraphicsItem *parent = nullptr, const QString &title = QString(),
                const QString &reference = QString());

    QString title() const { return _title; }
    QString reference() const { return _reference; }
    // The tool tip of the box: the one of its item's reference.
    QString describe() const;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    QString _title;
    QString _reference;
};
