#pragma once
// Base of the line tokenizers used by the highlighters: collects the tokens of
// one line, the state decided for it and whether the line above needs another
// pass.

#include "core/tokenizer/token.h"

#include <QVector>
#include <QString>

class HighlightTokenizer
{
public:
    virtual ~HighlightTokenizer() = default;

    virtual void tokenize(const QString &text, int currentState, int previousState, int nextState) = 0;

    void clear();
    void addToken(const Token &token);
    void setState(int state) { state_ = state; }
    int getState() const { return state_; }
    void requestBacktrack() { backtrack_ = true; }
    bool backtrackRequested() const { return backtrack_; }
    // By position; tokens at the same position keep the order they were added in.
    QVector<Token> getTokens() const;

private:
    QVector<Token> tokens_;
    int state_ = -1;
    bool backtrack_ = false;
};
