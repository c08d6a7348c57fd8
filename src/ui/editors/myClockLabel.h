#pragma once
// The clock of the distraction-free editor's bottom bar, updated every second.

#include <QLabel>

class myClockLabel : public QLabel
{
    Q_OBJECT
public:
    explicit myClockLabel(QWidget *parent = nullptr);
    void setShowSeconds(bool on);
    bool showSeconds() const { return _seconds; }
    // Shows the current time.
    void updateClock();

private:
    bool _seconds = true;
};
