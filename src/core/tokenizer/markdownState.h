#pragma once
// Block states and token types of the Markdown tokenizer. The state numbers are
// stored as QTextBlock user states and read by the Markdown editor (list and
// quote continuation, heading conversion), so they must never be renumbered.

#include <QString>

struct MarkdownState {
    enum State : int {
        MarkdownStateUnknown = -1,
        MarkdownStateParagraphBreak = 0,
        MarkdownStateListLineBreak = 1,
        MarkdownStateParagraph = 2,
        MarkdownStateAtxHeading1 = 3,
        MarkdownStateAtxHeading2 = 4,
        MarkdownStateAtxHeading3 = 5,
        MarkdownStateAtxHeading4 = 6,
        MarkdownStateAtxHeading5 = 7,
        MarkdownStateAtxHeading6 = 8,
        MarkdownStateBlockquote = 9,
        MarkdownStateCodeBlock = 10,
        MarkdownStateInGithubCodeFence = 11,
        MarkdownStateInPandocCodeFence = 12,
        MarkdownStateCodeFenceEnd = 13,
        MarkdownStateComment = 14,
        MarkdownStateHorizontalRule = 15,
        MarkdownStateNumberedList = 16,
        MarkdownStateBulletPointList = 17,
        MarkdownStateSetextHeading1Line1 = 18,
        MarkdownStateSetextHeading1Line2 = 19,
        MarkdownStateSetextHeading2Line1 = 20,
        MarkdownStateSetextHeading2Line2 = 21,
        MarkdownStatePipeTableHeader = 22,
        MarkdownStatePipeTableDivider = 23,
        MarkdownStatePipeTableRow = 24,
    };

    // "MarkdownStateParagraph" for 2; "MarkdownState<n>" for a number outside the table.
    static QString name(int state);
};

struct MarkdownTokenType {
    enum Type : int {
        TokenUnknown = -1,
        TokenAtxHeading1 = 0,
        TokenAtxHeading2,
        TokenAtxHeading3,
        TokenAtxHeading4,
        TokenAtxHeading5,
        TokenAtxHeading6,
        TokenSetextHeading1Line1,
        TokenSetextHeading1Line2,
        TokenSetextHeading2Line1,
        TokenSetextHeading2Line2,
        TokenEmphasis,
        TokenStrong,
        TokenStrikethrough,
        TokenVerbatim,
        TokenHtmlTag,
        TokenHtmlEntity,
        TokenAutomaticLink,
        TokenInlineLink,
        TokenReferenceLink,
        TokenReferenceDefinition,
        TokenImage,
        TokenHtmlComment,
        TokenNumberedList,
        TokenBulletPointList,
        TokenHorizontalRule,
        TokenLineBreak,
        TokenBlockquote,
        TokenCodeBlock,
        TokenGithubCodeFence,
        TokenPandocCodeFence,
        TokenCodeFenceEnd,
        TokenMention,
        TokenTableHeader,
        TokenTableDivider,
        TokenTablePipe,
        TokenSuperScript,
        TokenSubScript,
        TokenCMAddition,
        TokenCMDeletion,
        TokenCMSubstitution,
        TokenCMComment,
        TokenCMHighlight,
        TokenLast // count of the real types
    };

    // The ten heading types: six ATX levels, then the four setext lines.
    static constexpr int TITLES[] = {
        TokenAtxHeading1, TokenAtxHeading2, TokenAtxHeading3, TokenAtxHeading4, TokenAtxHeading5,
        TokenAtxHeading6, TokenSetextHeading1Line1, TokenSetextHeading1Line2,
        TokenSetextHeading2Line1, TokenSetextHeading2Line2};

    // "TokenStrong" for 11; "Token<n>" for a number outside the table.
    static QString name(int type);
};
