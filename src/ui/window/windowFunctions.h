#pragma once
// The shared helpers that need the main window: finding it, finding widgets
// of a class below it, and the transient status message.

#include <QList>
#include <QString>
#include <QWidget>

class MainWindow;

// The one main window, found by its object name; null until it exists.
MainWindow *mainWindow();
QList<QWidget *> findWidgetsOfClass(const QMetaObject &cls);
template <typename T> QList<T *> findWidgetsOfClass()
{
    QList<T *> result;
    for (QWidget *w : findWidgetsOfClass(T::staticMetaObject))
        result << static_cast<T *>(w);
    return result;
}
// Shown over the bottom-left corner of the main window for `duration` ms.
// Importance 0 is low (light text), 3 critical (red and bold).
void statusMessage(const QString &message, int duration = 5000, int importance = 1);
