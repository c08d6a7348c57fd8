#pragma once
// The file of the writing history in a project, "history.txt" (both
// layouts), described in docs/HISTORY.md: UTF-8 text, one record a line,
// fields separated by tabs, so another tool can append sessions. Read
// tolerantly: a line that is not understood is kept as it was and written
// back at the end of the file, never dropped.

#include <QString>

class writingHistory;

namespace historyFile {

// "history.txt"
QString name();

// Replaces what `history` holds by the file's records. Returns the number
// of lines that were not understood (kept in the history as they were).
int read(const QString &text, writingHistory *history);

// The whole file for `history`.
QString write(const writingHistory &history);

} // namespace historyFile
