#pragma once
// A tool button drawn on its side, for the side toolbar: its size hint is
// a normal button's turned by a quarter, and it paints as a push button
// rotated by 90 degrees (pressed while checked).

#include <QToolButton>

class verticalButton : public QToolButton
{
    Q_OBJECT
public:
    explicit verticalButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
