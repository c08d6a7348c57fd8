#pragma once
// Errors of the compile engine and the converters shown to the writer in a
// message box, over the window `parent` names at the moment of the error
// (the compile window while it is open).

#include <functional>

class QWidget;

void installExportErrorBox(std::function<QWidget *()> parent);
