#include "core/tokenizer/highlightTokenizer.h"
#include "core/base/logging.h"

#include <QDebug>


void HighlightTokenizer::clear()
{
    // Keeps the capacity for the next line, unless the list is still shared
    // with the last getTokens(), where emptying it would copy it first.
    if (tokens_.isDetached())
        tokens_.resize(0);
    else
        tokens_ = QVector<Token>();
    backtrack_ = false;
    state_ = -1;
}

void HighlightTokenizer::addToken(const Token &token)
{
    if (token.type == -1)
        qCWarning(lcHighlight).nospace() << "Token type not set: position " << token.position << ", length " << token.length;
    tokens_.append(token);
}

QVector<Token> HighlightTokenizer::getTokens() const
{
    // Tokens come nearly in order: a stable insertion sort, without the
    // buffer std::stable_sort would allocate for every line.
    QVector<Token> sorted = tokens_;
    for (int i = 1; i < sorted.size(); ++i) {
        const Token t = sorted.at(i);
        int j = i;
        while (j > 0 && sorted.at(j - 1).position > t.position) {
            sorted[j] = sorted.at(j - 1);
            --j;
        }
        if (j != i)
            sorted[j] = t;
    }
    return sorted;
}
