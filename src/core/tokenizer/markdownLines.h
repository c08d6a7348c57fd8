#pragma once
// Tokenizes a whole Markdown text line by line the way the Markdown highlighter
// does in an editor: every line is given its own previous state and the states
// of the lines above and below, a line whose state changed makes the next line
// be done again, and a backtrack request has the line above done again after
// the current pass. Used by narrix-cli and the tokenizer tests.

#include "core/tokenizer/token.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace markdownLines {

struct line {
    int state = -1;
    QVector<Token> tokens;
};

// Lines as an editor's document holds them: "\n", "\r\n" and the paragraph
// separator end a line; a final line end does not start another line.
QStringList split(const QString &text);

// Runs until the states settle (bounded, so a text that would make the
// highlighter go back and forth still ends).
QVector<line> tokenize(const QStringList &lines);

// "<line number>\t<state name>\t<tokens>", tokens as "<type>@<position>+<length>[<opening>,<closing>]".
QString format(int lineNumber, const line &l);
QString report(const QString &text);

} // namespace markdownLines
