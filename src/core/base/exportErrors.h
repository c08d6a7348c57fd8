#pragma once
// Errors met while compiling or converting. The compile engine and the
// converters run headless (narrix-cli, tests), so they never open a message box
// themselves: they hand the error to the installed handler. The program installs
// one that shows a message box; without one the text goes to standard error.

#include <QString>
#include <functional>

enum class exportErrorKind { warning, critical };

using exportErrorHandler = std::function<void(exportErrorKind kind, const QString &title, const QString &text)>;

// Replaces the handler; an empty function restores the default (standard error).
void setExportErrorHandler(exportErrorHandler handler);
void reportExportError(exportErrorKind kind, const QString &title, const QString &text);
