#pragma once
// Errors of the compile engine and the converters shown to the writer in a
// message box, over the compile window when it is the active one.

void installExportErrorBox();
