/*
 * Opens a textual reference in the main window.
 */
#include "ui/references.h"

#include "mainwindow.h"
#include "models/references.h"
#include "ui/windowFunctions.h"

namespace references {

// Gives nullopt when ref does not match refRegex, and false with no main window.
std::optional<bool> open(const QString &ref)
{
    const QRegularExpressionMatch m = refRegex().match(ref);
    if (!m.hasMatch())
        return std::nullopt;
    MainWindow *mw = mainWindow();
    if (!mw)
        return false;
    return mw->openReference(m.captured(1), m.captured(2));
}

} // namespace references
