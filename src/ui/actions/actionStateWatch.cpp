/*
 * Turns changes around the focused widget into one changed signal. follow drops every connection
 * made by the previous call, then connects the selection and model signals of item views and the
 * copyAvailable signal of text edits from the focus up to its window, plus those of the registered
 * outline tree. The clipboard connection is made once in the constructor and is kept across calls
 * to follow. Model data edits go through changedLater, which merges a burst into one emission on
 * the next event-loop pass.
 */
#include "ui/actions/actionStateWatch.h"

#include "ui/actions/focusTargets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QTextEdit>
#include <QTimer>

actionStateWatch::actionStateWatch(QObject *parent)
    : QObject(parent)
{
    // Paste follows what the clipboard holds, wherever it was copied.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &actionStateWatch::changed);
}

void actionStateWatch::follow(QWidget *focus)
{
    // Disconnecting first keeps widgets that lost the focus from still firing changed.
    for (const QMetaObject::Connection &c : qAsConst(_connections))
        disconnect(c);
    _connections.clear();
    // The walk ends at the first window, so views in other top-level windows are not watched.
    for (QWidget *w = focus; w; w = w->parentWidget()) {
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            watchView(view);
        else if (auto *text = qobject_cast<QTextEdit *>(w))
            _connections << connect(text, &QTextEdit::copyAvailable, this, &actionStateWatch::changed);
        if (w->isWindow())
            break;
    }
    // Text editors forward renaming and moves to the outline tree.
    if (documentActions *tree = focusTargets::outlineTree()) {
        if (auto *view = dynamic_cast<QAbstractItemView *>(tree))
            watchView(view);
    }
}

void actionStateWatch::watchView(QAbstractItemView *view)
{
    if (QItemSelectionModel *selection = view->selectionModel()) {
        _connections << connect(selection, &QItemSelectionModel::selectionChanged, this, &actionStateWatch::changed)
                     << connect(selection, &QItemSelectionModel::currentChanged, this, &actionStateWatch::changed);
    }
    // A view given another model later is followed again at the next focus change.
    if (QAbstractItemModel *model = view->model()) {
        // Structural changes emit changed at once; only dataChanged is deferred through
        // changedLater.
        _connections << connect(model, &QAbstractItemModel::rowsInserted, this, &actionStateWatch::changed)
                     << connect(model, &QAbstractItemModel::rowsRemoved, this, &actionStateWatch::changed)
                     << connect(model, &QAbstractItemModel::rowsMoved, this, &actionStateWatch::changed)
                     << connect(model, &QAbstractItemModel::modelReset, this, &actionStateWatch::changed)
                     << connect(model, &QAbstractItemModel::layoutChanged, this, &actionStateWatch::changed)
                     << connect(model, &QAbstractItemModel::dataChanged, this, &actionStateWatch::changedLater);
    }
}

void actionStateWatch::changedLater()
{
    // _pending stays true until the queued lambda runs, so further dataChanged signals in the same
    // pass add nothing.
    if (_pending)
        return;
    _pending = true;
    // A zero timeout runs the lambda once control returns to the event loop; with this as context
    // it is dropped if the watch is destroyed first.
    QTimer::singleShot(0, this, [this] {
        _pending = false;
        emit changed();
    });
}
