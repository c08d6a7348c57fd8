/*
 * Keeps one process-wide handler for export errors and prints the title and text to standard error
 * when none is installed.
 */
#include "core/base/exportErrors.h"

#include <cstdio>

static exportErrorHandler &handlerSlot()
{
    static exportErrorHandler handler;
    return handler;
}

void setExportErrorHandler(exportErrorHandler handler)
{
    handlerSlot() = std::move(handler);
}

void reportExportError(exportErrorKind kind, const QString &title, const QString &text)
{
    // An empty std::function tests false, so installing one sends errors back to standard error.
    if (handlerSlot()) {
        handlerSlot()(kind, title, text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(text));
}
