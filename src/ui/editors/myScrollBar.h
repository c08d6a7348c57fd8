#pragma once
// The thin scroll bar of the distraction-free editor: only its slider is
// painted, in the panels' colour, over the piece of the theme's picture
// beneath it. It asks to be shown at every value change and to be hidden
// again half a second after the last one.

#include <QColor>
#include <QScrollBar>

class QTimer;

class myScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit myScrollBar(const QColor &color = Qt::white, QWidget *parent = nullptr);
    void setColor(const QColor &color);
    QColor color() const { return _color; }

signals:
    void showRequested();
    void hideRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
    QTimer *_hideTimer;
};
