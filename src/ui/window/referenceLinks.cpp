/*
 * Matches ref against refRegex and passes its two captured groups to the main window's
 * openReference.
 */
#include "ui/window/referenceLinks.h"

#include "ui/window/mainwindow.h"
#include "core/models/references.h"
#include "ui/window/windowFunctions.h"

namespace references {

std::optional<bool> open(const QString &ref)
{
    const QRegularExpressionMatch m = refRegex().match(ref);
    if (!m.hasMatch())
        return std::nullopt;
    MainWindow *mw = mainWindow();
    // A valid reference with no main window to show it in counts as not opened.
    if (!mw)
        return false;
    return mw->openReference(m.captured(1), m.captured(2));
}

} // namespace references
