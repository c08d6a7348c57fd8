#include "ui/exporters/exportErrorBox.h"

#include "exporter/exportErrors.h"
#include "ui/dialogs.h"
#include "mainwindow.h"
#include "ui/windowFunctions.h"

#include <QApplication>

void installExportErrorBox()
{
    setExportErrorHandler([](exportErrorKind kind, const QString &title, const QString &text) {
        QWidget *parent = QApplication::activeWindow();
        if (!parent)
            parent = mainWindow();
        if (kind == exportErrorKind::critical)
            dialogs::critical(parent, title, text);
        else
            dialogs::warning(parent, title, text);
    });
}
