#pragma once
// Keeps the editors of a read-only project from taking edits: while it is
// active, every text field, text editor and item view of the window that gets
// the focus is made read-only (item views lose their edit triggers and drops);
// what it changed it restores when the project becomes writable again. A word
// typed where it could never be saved would be lost.

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

class readOnlyGuard : public QObject
{
    Q_OBJECT
public:
    // Guards the widgets inside `window` (and the windows it owns).
    explicit readOnlyGuard(QWidget *window);
    ~readOnlyGuard() override;

    void setActive(bool active);
    bool isActive() const { return _active; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool belongsToWindow(QWidget *w) const;
    void lock(QWidget *w);
    void restoreAll();

    QPointer<QWidget> _window;
    bool _active = false;
    QList<QPointer<QWidget>> _locked;
};
