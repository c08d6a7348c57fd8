#include "ui/compile/exportErrorBox.h"

#include "core/base/exportErrors.h"
#include "ui/base/dialogs.h"
#include "ui/window/mainwindow.h"
#include "ui/window/windowFunctions.h"

#include <QApplication>

void installExportErrorBox()
{
    setExportErrorHandler([](exportErrorKind kind, const QString &title, const QString &text) {
        // Over the compile window while it is open, as the export code's boxes are.
        MainWindow *mw = mainWindow();
        QWidget *parent = mw && mw->compileDialog() && mw->compileDialog()->isVisible() ? mw->compileDialog()
                                                                                         : QApplication::activeWindow();
        if (!parent)
            parent = mw;
        if (kind == exportErrorKind::critical)
            dialogs::critical(parent, title, text);
        else
            dialogs::warning(parent, title, text);
    });
}
