/*
 * Shows the export code's error messages in dialog boxes. installExportErrorBox hands the export
 * side a handler that puts critical errors in a critical box and all other kinds in a warning box.
 */
#include "ui/exporters/exportErrorBox.h"

#include "exporter/exportErrors.h"
#include "ui/dialogs.h"
#include "mainwindow.h"
#include "ui/windowFunctions.h"

#include <QApplication>

void installExportErrorBox()
{
    setExportErrorHandler([](exportErrorKind kind, const QString &title, const QString &text) {
        // Over the compile window while it is open, as the export code's boxes are.
        MainWindow *mw = mainWindow();
        QWidget *parent = mw && mw->compileDialog() && mw->compileDialog()->isVisible() ? mw->compileDialog()
                                                                                         : QApplication::activeWindow();
        // With no active window, the main window is used. If that is null too, the box has no
        // parent.
        if (!parent)
            parent = mw;
        if (kind == exportErrorKind::critical)
            dialogs::critical(parent, title, text);
        else
            dialogs::warning(parent, title, text);
    });
}
