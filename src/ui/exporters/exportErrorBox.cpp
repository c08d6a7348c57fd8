#include "ui/exporters/exportErrorBox.h"

#include "exporter/exportErrors.h"
#include "functions/functions.h"
#include "mainwindow.h"

#include <QApplication>
#include <QMessageBox>

void installExportErrorBox()
{
    setExportErrorHandler([](exportErrorKind kind, const QString &title, const QString &text) {
        QWidget *parent = QApplication::activeWindow();
        if (!parent)
            parent = mainWindow();
        if (kind == exportErrorKind::critical)
            QMessageBox::critical(parent, title, text);
        else
            QMessageBox::warning(parent, title, text);
    });
}
