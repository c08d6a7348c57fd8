#pragma once
// Classifies one Markdown line from its text and the states of itself, the line
// above and the line below (never further), and produces its block and inline
// tokens. Free of widgets so that narrix-cli can run it headless.

#include "core/tokenizer/highlightTokenizer.h"
#include "core/tokenizer/markdownState.h"

#include <QChar>
#include <QRegularExpression>

class MarkdownTokenizer : public HighlightTokenizer
{
public:
    static constexpr QChar DUMMY_CHAR = QLatin1Char('$');
    static constexpr int MAX_MARKDOWN_HEADING_LEVEL = 6;

    // The expressions, compiled once. Whole-line ones are anchored at both
    // ends; "minimal" ones have every quantifier lazy (inverted greediness).
    struct Expressions {
        QRegularExpression paragraphBreakRegex, heading1SetextRegex, heading2SetextRegex,
            blockquoteRegex, githubCodeFenceStartRegex, githubCodeFenceEndRegex,
            pandocCodeFenceStartRegex, pandocCodeFenceEndRegex, numberedListRegex,
            numberedNestedListRegex, hruleRegex, lineBreakRegex, emphasisRegex, strongRegex,
            strikethroughRegex, superScriptRegex, subScriptRegex, verbatimRegex, htmlTagRegex,
            htmlEntityRegex, automaticLinkRegex, inlineLinkRegex, referenceLinkRegex,
            referenceDefinitionRegex, imageRegex, htmlInlineCommentRegex, mentionRegex,
            pipeTableDividerRegex, CMAdditionRegex, CMDeletionRegex, CMSubstitutionRegex,
            CMCommentRegex, CMHighlightRegex;
    };
    static const Expressions &expressions();

    void tokenize(const QString &text, int currentState, int previousState, int nextState) override;

    // Every character after a backslash becomes DUMMY_CHAR; length unchanged.
    static QString dummyOutEscapeCharacters(const QString &text);

private:
    bool tokenizeSetextHeadingLine1(const QString &text);
    bool tokenizeSetextHeadingLine2(const QString &text);
    bool tokenizeAtxHeading(const QString &text);
    bool tokenizeNumberedList(const QString &text);
    bool tokenizeBulletPointList(const QString &text);
    bool tokenizeHorizontalRule(const QString &text);
    bool tokenizeLineBreak(const QString &text);
    bool tokenizeBlockquote(const QString &text);
    bool tokenizeCodeBlock(const QString &text);
    bool tokenizeMultilineComment(const QString &text);
    bool tokenizeTableDivider(const QString &text);
    void tokenizeInline(const QString &text);
    void tokenizeVerbatim(QString &text);
    void tokenizeHtmlComments(QString &text);
    void tokenizeTableHeaderRow(QString &text);
    void tokenizeTableRow(QString &text);
    void tokenizeMatches(int tokenType, QString &text, const QRegularExpression &regex,
                         int markupStartCount, int markupEndCount, bool replaceMarkupChars,
                         bool replaceAllChars);
    void addWholeLineToken(int type, const QString &text, int openingMarkup = 0, int closingMarkup = 0);

    int currentState = MarkdownState::MarkdownStateUnknown;
    int previousState = MarkdownState::MarkdownStateUnknown;
    int nextState = MarkdownState::MarkdownStateUnknown;
};
