/*
 * Maps state and token numbers to their enumerator names for printed reports. Each name function
 * indexes a table laid out in enum order. It answers -1 by itself and falls back to the prefix
 * plus the number for anything outside the table.
 */
#include "core/tokenizer/markdownState.h"

// Out-of-class definition of the static constexpr array, which C++ before C++17 requires once
// TITLES is odr-used.
constexpr int MarkdownTokenType::TITLES[];

QString MarkdownState::name(int state)
{
    // The state number is the index, so the order must follow MarkdownState::State: 2 picks
    // names[2], "MarkdownStateParagraph".
    static const char *const names[] = {
        "MarkdownStateParagraphBreak", "MarkdownStateListLineBreak", "MarkdownStateParagraph",
        "MarkdownStateAtxHeading1", "MarkdownStateAtxHeading2", "MarkdownStateAtxHeading3",
        "MarkdownStateAtxHeading4", "MarkdownStateAtxHeading5", "MarkdownStateAtxHeading6",
        "MarkdownStateBlockquote", "MarkdownStateCodeBlock", "MarkdownStateInGithubCodeFence",
        "MarkdownStateInPandocCodeFence", "MarkdownStateCodeFenceEnd", "MarkdownStateComment",
        "MarkdownStateHorizontalRule", "MarkdownStateNumberedList", "MarkdownStateBulletPointList",
        "MarkdownStateSetextHeading1Line1", "MarkdownStateSetextHeading1Line2",
        "MarkdownStateSetextHeading2Line1", "MarkdownStateSetextHeading2Line2",
        "MarkdownStatePipeTableHeader", "MarkdownStatePipeTableDivider", "MarkdownStatePipeTableRow"};
    if (state == MarkdownStateUnknown)
        return QStringLiteral("MarkdownStateUnknown");
    // The bound comes from the array's 25 entries, so 0..24 map to names, while 25 or -2 come out
    // as "MarkdownState25" or "MarkdownState-2".
    if (state >= 0 && state < int(sizeof(names) / sizeof(names[0])))
        return QLatin1String(names[state]);
    return QStringLiteral("MarkdownState%1").arg(state);
}

QString MarkdownTokenType::name(int type)
{
    // Indexed by the type number, so the order must follow MarkdownTokenType::Type.
    static const char *const names[] = {
        "TokenAtxHeading1", "TokenAtxHeading2", "TokenAtxHeading3", "TokenAtxHeading4",
        "TokenAtxHeading5", "TokenAtxHeading6", "TokenSetextHeading1Line1", "TokenSetextHeading1Line2",
        "TokenSetextHeading2Line1", "TokenSetextHeading2Line2", "TokenEmphasis", "TokenStrong",
        "TokenStrikethrough", "TokenVerbatim", "TokenHtmlTag", "TokenHtmlEntity", "TokenAutomaticLink",
        "TokenInlineLink", "TokenReferenceLink", "TokenReferenceDefinition", "TokenImage",
        "TokenHtmlComment", "TokenNumberedList", "TokenBulletPointList", "TokenHorizontalRule",
        "TokenLineBreak", "TokenBlockquote", "TokenCodeBlock", "TokenGithubCodeFence",
        "TokenPandocCodeFence", "TokenCodeFenceEnd", "TokenMention", "TokenTableHeader",
        "TokenTableDivider", "TokenTablePipe", "TokenSuperScript", "TokenSubScript", "TokenCMAddition",
        "TokenCMDeletion", "TokenCMSubstitution", "TokenCMComment", "TokenCMHighlight"};
    // Adding a type before TokenLast without adding its name here stops the build.
    static_assert(sizeof(names) / sizeof(names[0]) == TokenLast, "one name per token type");
    if (type == TokenUnknown)
        return QStringLiteral("TokenUnknown");
    // TokenLast is not a real type, so it prints as "Token" followed by its number.
    if (type >= 0 && type < TokenLast)
        return QLatin1String(names[type]);
    return QStringLiteral("Token%1").arg(type);
}
