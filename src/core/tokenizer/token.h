#pragma once
// One token of a tokenized line: a span of characters of one type, whose first
// and last characters may be markup ("**" around strong text).

struct Token {
    int type = -1;
    int position = 0; // index of the first character in the line
    int length = 0;
    int openingMarkupLength = 0;
    int closingMarkupLength = 0;
};
