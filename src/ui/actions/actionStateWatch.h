#pragma once
// What the item commands offer changes with more than the focus: the
// selection of the focused view, the clipboard, and the rows of its model.
// The watch follows the widget holding the focus (and the views above it up
// to its window, and the registered outline tree that text editors forward
// commands to) and says when any of these changed, so the window enables
// its commands again at once: a folder clicked in the tree can be deleted
// with the Delete key straight away.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QWidget;

class actionStateWatch : public QObject
{
    Q_OBJECT
public:
    explicit actionStateWatch(QObject *parent = nullptr);

    // The widget holding the focus now (null: none).
    void follow(QWidget *focus);

signals:
    // What the focused widget offers may have changed.
    void changed();

private:
    void watchView(QAbstractItemView *view);
    // Edits of cells come in bursts (a whole selection retitled): one notice per pass.
    void changedLater();

    QList<QMetaObject::Connection> _connections;
    bool _pending = false;
};
