/*
 * Routes export errors to a message box, critical or warning by kind, asking `parent` for the
 * owner window at each error, or using none.
 */
#include "ui/compile/exportErrorBox.h"

#include "core/base/exportErrors.h"
#include "ui/base/dialogs.h"

void installExportErrorBox(std::function<QWidget *()> parent)
{
    setExportErrorHandler([parent](exportErrorKind kind, const QString &title, const QString &text) {
        QWidget *over = parent ? parent() : nullptr;
        if (kind == exportErrorKind::critical)
            dialogs::critical(over, title, text);
        else
            dialogs::warning(over, title, text);
    });
}
