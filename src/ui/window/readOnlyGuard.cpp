/*
 * Locks editing in one window while active. It installs an event filter on the whole application,
 * and each editor of that window that receives focus, a drag, a key press or input-method text is
 * made read-only. The editor's former state is stored as dynamic properties on the widget itself,
 * and a guarded pointer to it is kept in _locked. setActive(false) removes the filter, writes the
 * stored state back from those properties and clears them. setActive is the only switch.
 */
#include "ui/window/readOnlyGuard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Names of the properties that hold a widget's state from before its first lock; if one is
// present, the widget is already recorded.
const char *const savedTriggers = "narrixReadOnlyGuardTriggers";
const char *const savedDragDrop = "narrixReadOnlyGuardDragDrop";
const char *const savedReadOnly = "narrixReadOnlyGuardReadOnly";

} // namespace

readOnlyGuard::readOnlyGuard(QWidget *window)
    : QObject(window)
    , _window(window)
{
}

readOnlyGuard::~readOnlyGuard()
{
    // While active, the filter sits on the application object, so it is taken off there.
    if (_active)
        qApp->removeEventFilter(this);
}

void readOnlyGuard::setActive(bool active)
{
    // Setting the same value twice does nothing, so the filter is never installed twice and
    // restoreAll never runs twice.
    if (_active == active)
        return;
    _active = active;
    if (active) {
        qApp->installEventFilter(this);
        // A widget that already has focus gets no new FocusIn, so it is locked at once.
        if (QWidget *focus = QApplication::focusWidget(); focus && belongsToWindow(focus))
            lock(focus);
    } else {
        qApp->removeEventFilter(this);
        restoreAll();
    }
}

bool readOnlyGuard::belongsToWindow(QWidget *w) const
{
    // The window's pages and the windows it owns (the full-screen editor),
    // but not dialogs: a file name typed in "Save as..." is no edit.
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (p == _window)
            return true;
        // A dialog ends the walk even when its parent chain would reach the window.
        if (p->isWindow() && p->windowType() == Qt::Dialog)
            return false;
    }
    return false;
}

bool readOnlyGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // FocusIn covers most widgets. KeyPress and InputMethod relock a focused widget that its owner
    // made editable again, and DragEnter catches drops onto widgets that never took focus.
    if (type == QEvent::FocusIn || type == QEvent::DragEnter || type == QEvent::KeyPress || type == QEvent::InputMethod) {
        if (auto *w = qobject_cast<QWidget *>(watched); w && belongsToWindow(w))
            lock(w);
    }
    // The event is never consumed. The widget is locked before the event is delivered, so a key
    // press reaches a widget that is already read-only.
    return QObject::eventFilter(watched, event);
}

void readOnlyGuard::lock(QWidget *w)
{
    // The focus may sit on an item view's viewport. A widget locked before
    // is locked again: its owner may have made it editable since (a text
    // editor showing another text).
    for (QWidget *target : {w, w->parentWidget()}) {
        if (!target)
            continue;
        // Once recorded, the saved state is not overwritten. Otherwise a second lock would store
        // "read-only" as the original, and restoreAll would leave the widget locked.
        const bool known = target->property(savedReadOnly).isValid() || target->property(savedTriggers).isValid();
        if (auto *text = qobject_cast<QTextEdit *>(target)) {
            if (!known)
                target->setProperty(savedReadOnly, text->isReadOnly());
            text->setReadOnly(true);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(target)) {
            if (!known)
                target->setProperty(savedReadOnly, plain->isReadOnly());
            plain->setReadOnly(true);
        } else if (auto *line = qobject_cast<QLineEdit *>(target)) {
            if (!known)
                target->setProperty(savedReadOnly, line->isReadOnly());
            line->setReadOnly(true);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(target)) {
            if (!known) {
                target->setProperty(savedTriggers, int(view->editTriggers()));
                target->setProperty(savedDragDrop, int(view->dragDropMode()));
            }
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            // Dragging out stays possible where the view allowed it; only dropping in is removed.
            view->setDragDropMode(view->dragEnabled() ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
        } else {
            // Any other widget is neither changed nor recorded.
            continue;
        }
        // Only the first lock appends, so _locked holds each widget once.
        if (!known)
            _locked << target;
    }
}

void readOnlyGuard::restoreAll()
{
    for (const QPointer<QWidget> &w : qAsConst(_locked)) {
        // The guarded pointer is null for a widget destroyed while locked; such a widget is
        // skipped.
        if (!w)
            continue;
        const QVariant readOnly = w->property(savedReadOnly);
        if (readOnly.isValid()) {
            if (auto *text = qobject_cast<QTextEdit *>(w.data()))
                text->setReadOnly(readOnly.toBool());
            else if (auto *plain = qobject_cast<QPlainTextEdit *>(w.data()))
                plain->setReadOnly(readOnly.toBool());
            else if (auto *line = qobject_cast<QLineEdit *>(w.data()))
                line->setReadOnly(readOnly.toBool());
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(w.data()); view && w->property(savedTriggers).isValid()) {
            view->setEditTriggers(QAbstractItemView::EditTriggers(w->property(savedTriggers).toInt()));
            view->setDragDropMode(QAbstractItemView::DragDropMode(w->property(savedDragDrop).toInt()));
        }
        // The properties are cleared so that the next activation records the state as it is then.
        w->setProperty(savedReadOnly, QVariant());
        w->setProperty(savedTriggers, QVariant());
        w->setProperty(savedDragDrop, QVariant());
    }
    _locked.clear();
}
