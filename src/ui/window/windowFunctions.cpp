/*
 * Finds the main window among the top-level widgets by its object name and caches it until it is
 * destroyed. The helpers below act on it, and each returns empty or does nothing when there is no
 * window.
 */
#include "ui/window/windowFunctions.h"

#include "ui/window/mainwindow.h"

#include <QApplication>

static MainWindow *s_mainWindow = nullptr;

MainWindow *mainWindow()
{
    if (s_mainWindow)
        return s_mainWindow;
    // A process without a QApplication has no widgets, so the answer is null.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("MainWindow")) {
            s_mainWindow = qobject_cast<MainWindow *>(w);
            // Resetting the cache on destruction keeps later calls from returning a dangling
            // pointer.
            if (s_mainWindow)
                QObject::connect(s_mainWindow, &QObject::destroyed, [] { s_mainWindow = nullptr; });
            return s_mainWindow;
        }
    }
    return nullptr;
}

QList<QWidget *> findWidgetsOfClass(const QMetaObject &cls)
{
    QList<QWidget *> result;
    MainWindow *mw = mainWindow();
    if (!mw)
        return result;
    for (QWidget *w : mw->findChildren<QWidget *>()) {
        if (w->metaObject()->inherits(&cls))
            result << w;
    }
    return result;
}

void statusMessage(const QString &message, int duration, int importance)
{
    if (MainWindow *mw = mainWindow())
        mw->showStatusMessage(message, duration, importance);
}
