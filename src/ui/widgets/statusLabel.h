#pragma once
#include <QLabel>

// The transient message shown over the bottom-left corner of the main window.
// It gets out of the way as soon as the mouse moves over it.
class statusLabel : public QLabel
{
    Q_OBJECT
public:
    explicit statusLabel(QWidget *parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
};
