#pragma once
// Text transformations of the Markdown editor's commands, kept apart from the
// widget: removing markup ("Clear formats"), the marker that continues a
// numbered list, and the fence line that closes a code fence.

#include <QString>

namespace markdownEditing {

// The text without its Markdown markup: emphasis, code, strike-through,
// super- and subscript, comments, heading and rule lines, list markers and
// quote markers. Lines may be separated by "\n" or by the paragraph
// separator of a text selection (U+2029); each kept as it was.
QString clearFormat(const QString &text);

// The number of the next item of a numbered list: "9" gives "10", "b" gives
// "c", "z" gives "aa". Anything else (a mix of digits and letters) stays.
QString nextListNumber(const QString &number);

// The closing line for an opening fence line such as "  ```python": its
// indentation and its run of backticks or tildes ("  ```"). Empty when the
// line opens no fence.
QString closingFence(const QString &openingLine);

// True when `line` closes the fence opened by `openingLine`: the same fence
// character, a run at least as long, nothing but white space after it.
bool closesFence(const QString &line, const QString &openingLine);

} // namespace markdownEditing
