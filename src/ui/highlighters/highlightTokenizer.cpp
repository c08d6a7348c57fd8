/*
 * Collects the tokens found in one paragraph, together with the resulting block state and a
 * request to backtrack.
 */
#include "ui/highlighters/highlightTokenizer.h"

#include <QDebug>

#include <algorithm>

void HighlightTokenizer::clear()
{
    tokens_.clear();
    // -1 means no state has been set yet.
    backtrack_ = false;
    state_ = -1;
}

void HighlightTokenizer::addToken(const Token &token)
{
    // A token whose type was never set is still kept; it only produces a warning.
    if (token.type == -1)
        qWarning().nospace() << "Token type not set: position " << token.position << ", length " << token.length;
    tokens_.append(token);
}

QList<Token> HighlightTokenizer::getTokens() const
{
    // Tokens are added in any order; stable_sort keeps tokens that start at the same position in
    // the order they were added.
    QList<Token> sorted = tokens_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Token &a, const Token &b) { return a.position < b.position; });
    return sorted;
}
