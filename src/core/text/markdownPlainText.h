#pragma once
// A text written in Markdown as a reader sees it: emphasis, heading and quote
// marks, link addresses and escapes gone; paragraphs, line breaks, list
// items (as "- " or "1. ") and scene breaks ("* * *") kept. Used by the
// plain-text compile.

#include <QString>

QString markdownToPlainText(const QString &markdown);
