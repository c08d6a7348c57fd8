#pragma once
// Plain text of an HTML document: the markup goes, the text stays. Used for
// outline items stored as HTML by early versions of the program.

#include <QString>

QString htmlToPlainText(const QString &html);
