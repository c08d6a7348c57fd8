/*
 * Decides the block state of one Markdown line and marks its block and inline tokens, from the
 * line's stored state and the states of the lines above and below. tokenize stores those three
 * states and tries the block rules in a fixed order: fence content, blank lines, blocks without
 * inline content, blocks with inline content, then plain text. The first rule that returns true
 * sets the state. The inline rules then work on a copy of the line in which escaped characters and
 * already tokenized spans are overwritten with DUMMY_CHAR, so a later pattern does not match
 * inside an earlier token. Rules whose result changes how the line above reads call
 * requestBacktrack so that the caller redoes that line.
 */
#include "core/tokenizer/markdownTokenizer.h"

using MS = MarkdownState;
using MT = MarkdownTokenType;

namespace {

// The expressions follow the semantics of Qt's old QRegExp, which the
// patterns were written for: "." also matches line separators, \s and \w are
// Unicode-aware, and a minimal expression has every quantifier lazy.
constexpr QRegularExpression::PatternOptions baseOptions =
    QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::DotMatchesEverythingOption;

// The anchored pattern only matches when it covers the whole text, which is what matchesWhole
// relies on.
QRegularExpression wholeLine(const QString &pattern)
{
    QRegularExpression re(QRegularExpression::anchoredPattern(pattern), baseOptions);
    // Compiles the pattern now rather than on its first match.
    re.optimize();
    return re;
}

// Unanchored, so match(text, offset) finds the first occurrence at or after offset. minimal makes
// every quantifier lazy: on "*a* b *c*" a lazy "\*.*\*" stops at "*a*" instead of running to the
// last star.
QRegularExpression search(const QString &pattern, bool minimal)
{
    QRegularExpression re(pattern, minimal ? baseOptions | QRegularExpression::InvertedGreedinessOption
                                           : baseOptions);
    re.optimize();
    return re;
}

bool isFence(int state)
{
    return state == MS::MarkdownStateInGithubCodeFence || state == MS::MarkdownStateInPandocCodeFence;
}

bool isList(int state)
{
    return state == MS::MarkdownStateListLineBreak || state == MS::MarkdownStateNumberedList
        || state == MS::MarkdownStateBulletPointList;
}

// Text after a list marker ("- ", "1. ") that is more than white space.
bool hasWordsAfterMarker(const QString &text)
{
    // Example: "  - x" skips two spaces, takes "-" as the marker and finds "x". "-x" counts "-x"
    // as the marker and gives false, and so does "1." alone.
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    while (i < text.size() && !text.at(i).isSpace())
        ++i; // the marker
    for (; i < text.size(); ++i) {
        if (!text.at(i).isSpace())
            return true;
    }
    return false;
}

// A bullet of one character followed by white space ("- x", not "-- x").
bool singleBullet(const QString &text)
{
    // Only spaces are skipped, not tabs. "- x" is true; "-- x" is false because the character
    // after the first "-" is not white space.
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return i + 1 < text.size() && QStringLiteral("-+*").contains(text.at(i)) && text.at(i + 1).isSpace();
}

// A numbered item whose number is 1 ("1.", "01)").
bool startsWithNumberOne(const QString &text)
{
    // Leading zeros are skipped, so "001." and "1)" are true, while "10." and a lone "1" are
    // false.
    const QString trimmed = text.trimmed();
    int i = 0;
    while (i < trimmed.size() && trimmed.at(i) == QLatin1Char('0'))
        ++i;
    return i < trimmed.size() && trimmed.at(i) == QLatin1Char('1') && i + 1 < trimmed.size()
        && (trimmed.at(i + 1) == QLatin1Char('.') || trimmed.at(i + 1) == QLatin1Char(')'));
}

// States whose line may end with a hard line break.
bool isLineBreakable(int state)
{
    return state == MS::MarkdownStateParagraph || state == MS::MarkdownStateBlockquote
        || state == MS::MarkdownStateNumberedList || state == MS::MarkdownStateBulletPointList;
}

// A rule is made of "*", "_" or "-" and white space only.
bool mayBeRule(const QString &text)
{
    // Empty text passes as well; this is only a cheap filter before the rule regex decides.
    for (const QChar c : text) {
        if (c != QLatin1Char('*') && c != QLatin1Char('_') && c != QLatin1Char('-') && !c.isSpace())
            return false;
    }
    return true;
}

bool startsIndented(const QString &text)
{
    return text.startsWith(QLatin1Char('\t')) || text.startsWith(QLatin1String("    "));
}

void blank(QString &text, int from, int count)
{
    // Clipped at the end of the text: blank(text, 3, 5) on a 5-character text changes only indexes
    // 3 and 4.
    for (int i = from; i < from + count && i < text.length(); ++i)
        text[i] = MarkdownTokenizer::DUMMY_CHAR;
}

} // namespace

const MarkdownTokenizer::Expressions &MarkdownTokenizer::expressions()
{
    // Built once, on the first call, as a function-local static, so every tokenizer shares the
    // same compiled patterns. The entries are aggregate-initialized in the order of the
    // Expressions fields.
    static const Expressions e{
        wholeLine(QStringLiteral("^\\s*$")),
        wholeLine(QStringLiteral("^===+\\s*$")),
        wholeLine(QStringLiteral("^---+\\s*$")),
        wholeLine(QStringLiteral("^ {0,3}>.*$")),
        wholeLine(QStringLiteral("^```+.*$")),
        wholeLine(QStringLiteral("^```+\\s*$")),
        wholeLine(QStringLiteral("^~~~+.*$")),
        wholeLine(QStringLiteral("^~~~+\\s*$")),
        wholeLine(QStringLiteral("^ {0,3}[0-9a-z]+[.)]\\s+.*$")),
        wholeLine(QStringLiteral("^\\s*[0-9a-z]+[.)]\\s+.*$")),
        wholeLine(QStringLiteral("\\s*(\\*\\s*){3,}|(\\s*(_\\s*){3,})|((\\s*(-\\s*){3,}))")),
        wholeLine(QStringLiteral(".*\\s{2,}$")),
        search(QStringLiteral("(\\*(?![\\s*]).*[^\\s*]\\*)|_(?![\\s_]).*[^\\s_]_"), true),
        search(QStringLiteral("\\*\\*(?=\\S).*\\S\\*\\*(?!\\*)|__(?=\\S).*\\S__(?!_)"), true),
        search(QStringLiteral("~~[^\\s]+.*[^\\s]+~~"), true),
        search(QStringLiteral("\\^([^\\s]|(\\\\\\\\\\s))+\\^"), true),
        search(QStringLiteral("~([^\\s]|(\\\\\\s))+~"), true),
        search(QStringLiteral("`+"), false),
        search(QStringLiteral("<[^<>]+>"), true),
        search(QStringLiteral("&[a-zA-Z]+;|&#x?[0-9]+;"), false),
        search(QStringLiteral("(<([a-zA-Z]+\\:.+)>)|(<(.+@.+)>)"), true),
        search(QStringLiteral("\\[(.+)\\]\\((.+)\\)"), true),
        search(QStringLiteral("\\[(.+)\\]"), true),
        wholeLine(QStringLiteral("^\\s*\\[.+\\]:")),
        search(QStringLiteral("!\\[(.*)\\]\\((.+)\\)"), true),
        search(QStringLiteral("<!--.*-->"), true),
        search(QStringLiteral("\\B@\\w+(\\-\\w+)*(/\\w+(\\-\\w+)*)?"), false),
        wholeLine(QStringLiteral("^ {0,3}(\\|[ :]?)?-{3,}([ :]?\\|[ :]?-{3,}([ :]?\\|)?)+\\s*$")),
        search(QStringLiteral("(\\{\\+\\+.*\\+\\+\\})"), true),
        search(QStringLiteral("(\\{--.*--\\})"), true),
        search(QStringLiteral("(\\{~~.*~>.*~~\\})"), true),
        search(QStringLiteral("(\\{>>.*<<\\})"), true),
        search(QStringLiteral("(\\{==.*==\\})"), true),
    };
    return e;
}

static bool matchesWhole(const QRegularExpression &re, const QString &text)
{
    return re.match(text).hasMatch();
}

QString MarkdownTokenizer::dummyOutEscapeCharacters(const QString &text)
{
    // Returns the text untouched when there is no backslash, so most lines skip the copy.
    if (!text.contains(QLatin1Char('\\')))
        return text;
    QString escaped = text;
    bool escape = false;
    // Only the character after a backslash is replaced; the backslash stays. For "\\*" the second
    // backslash is blanked, escape is reset, and the "*" stays as markup.
    for (int i = 0; i < escaped.length(); ++i) {
        if (escape) {
            escaped[i] = DUMMY_CHAR;
            escape = false;
        } else if (escaped.at(i) == QLatin1Char('\\')) {
            escape = true;
        }
    }
    return escaped;
}

void MarkdownTokenizer::addWholeLineToken(int type, const QString &text, int openingMarkup, int closingMarkup)
{
    Token token;
    token.type = type;
    token.position = 0;
    token.length = text.length();
    token.openingMarkupLength = openingMarkup;
    token.closingMarkupLength = closingMarkup;
    addToken(token);
}

void MarkdownTokenizer::tokenize(const QString &text, int currentState, int previousState, int nextState)
{
    // The rules read these members rather than taking parameters, so they must be set before any
    // rule runs.
    this->currentState = currentState;
    this->previousState = previousState;
    this->nextState = nextState;
    const Expressions &rx = expressions();

    // tokenizeCodeBlock always returns true when the line above is in a fence, so fence content
    // never reaches the other rules.
    if (isFence(previousState) && tokenizeCodeBlock(text)) {
        // Inside a fence nothing else applies.
    } else if (previousState != MS::MarkdownStateComment && (text.isEmpty() || text.at(0).isSpace())
               && matchesWhole(rx.paragraphBreakRegex, text)) {
        // A blank line inside a list gets its own state, so a list item after it still counts as a
        // list.
        if (isList(previousState)) {
            setState(MS::MarkdownStateListLineBreak);
        } else if (previousState != MS::MarkdownStateCodeBlock
                   || (!text.startsWith(QLatin1Char('\t')) && !text.endsWith(QLatin1String("    ")))) {
            // Otherwise setState is not called, and the state stays -1 from clear();
            // tokenizeCodeBlock accepts -1 above an indented line as code.
            setState(MS::MarkdownStateParagraphBreak);
        }
        // else: an indented blank line inside indented code stays undecided so
        // that the code block goes on below it.
    } else if (tokenizeSetextHeadingLine2(text) || tokenizeCodeBlock(text) || tokenizeMultilineComment(text)
               || tokenizeHorizontalRule(text) || tokenizeTableDivider(text)) {
        // Block constructs without inline content.
    } else if (tokenizeSetextHeadingLine1(text) || tokenizeAtxHeading(text) || tokenizeBlockquote(text)
               || tokenizeNumberedList(text) || tokenizeBulletPointList(text)) {
        // Runs on the unmodified line, before tokenizeInline blanks parts of its own copy.
        tokenizeLineBreak(text);
        tokenizeInline(text);
    } else {
        // An indented line under a list line takes the list's state. tokenizeCodeBlock does not
        // count list states as a start of indented code.
        if (isList(previousState) && startsIndented(text))
            setState(previousState); // indented continuation of a list item
        else
            setState(MS::MarkdownStateParagraph);
        tokenizeLineBreak(text);
        tokenizeInline(text);
    }

    // A heading above that lost its underline has to be classified again.
    if ((previousState == MS::MarkdownStateSetextHeading1Line1 && getState() != MS::MarkdownStateSetextHeading1Line2)
        || (previousState == MS::MarkdownStateSetextHeading2Line1
            && getState() != MS::MarkdownStateSetextHeading2Line2))
        requestBacktrack();
}

bool MarkdownTokenizer::tokenizeSetextHeadingLine1(const QString &text)
{
    if (nextState == MS::MarkdownStateSetextHeading1Line2) {
        setState(MS::MarkdownStateSetextHeading1Line1);
        addWholeLineToken(MT::TokenSetextHeading1Line1, text);
        return true;
    }
    if (nextState == MS::MarkdownStateSetextHeading2Line2) {
        setState(MS::MarkdownStateSetextHeading2Line1);
        addWholeLineToken(MT::TokenSetextHeading2Line1, text);
        return true;
    }
    return false;
}

bool MarkdownTokenizer::tokenizeSetextHeadingLine2(const QString &text)
{
    const Expressions &rx = expressions();
    if (previousState == MS::MarkdownStateSetextHeading1Line1) {
        if (matchesWhole(rx.heading1SetextRegex, text)) {
            setState(MS::MarkdownStateSetextHeading1Line2);
            addWholeLineToken(MT::TokenSetextHeading1Line2, text);
            return true;
        }
        requestBacktrack();
        return false;
    }
    if (previousState == MS::MarkdownStateSetextHeading2Line1) {
        if (matchesWhole(rx.heading2SetextRegex, text)) {
            setState(MS::MarkdownStateSetextHeading2Line2);
            addWholeLineToken(MT::TokenSetextHeading2Line2, text);
            return true;
        }
        requestBacktrack();
        return false;
    }
    // Under a paragraph the "=" or "-" must start the line. Level 2 is only tried when level 1
    // fails.
    if (previousState == MS::MarkdownStateParagraph) {
        const bool level1 = text.startsWith(QLatin1Char('=')) && matchesWhole(rx.heading1SetextRegex, text);
        const bool level2 = !level1 && text.startsWith(QLatin1Char('-')) && matchesWhole(rx.heading2SetextRegex, text);
        if (level1 || level2) {
            requestBacktrack();
            if (level1) {
                setState(MS::MarkdownStateSetextHeading1Line2);
                addWholeLineToken(MT::TokenSetextHeading1Line2, text);
            } else {
                setState(MS::MarkdownStateSetextHeading2Line2);
                addWholeLineToken(MT::TokenSetextHeading2Line2, text);
            }
            return true;
        }
    }
    return false;
}

bool MarkdownTokenizer::tokenizeAtxHeading(const QString &text)
{
    if (!text.startsWith(QLatin1Char('#')))
        return false;
    // Escaped characters are blanked first, so "## a \#" does not count its last "#" as closing
    // markup.
    const QString escaped = dummyOutEscapeCharacters(text);
    const int length = escaped.length();
    int level = 0;
    while (level < length && level < MAX_MARKDOWN_HEADING_LEVEL && escaped.at(level) == QLatin1Char('#'))
        ++level;
    // A line of only "#" fails, because level reaches the length. "#Title", with no space after
    // the marks, is still taken as a heading.
    if (level == 0 || level >= length)
        return false; // a line of nothing but "#" is no heading

    // level + trailing + 1 < length leaves at least one character between the marks. For "## Title
    // ##", level is 2 and trailing is 2; the state is AtxHeading1 + 1.
    int trailing = 0;
    while (level + trailing + 1 < length && escaped.at(length - 1 - trailing) == QLatin1Char('#'))
        ++trailing;

    setState(MS::MarkdownStateAtxHeading1 + level - 1);
    addWholeLineToken(MT::TokenAtxHeading1 + level - 1, text, level, trailing);
    return true;
}

bool MarkdownTokenizer::tokenizeNumberedList(const QString &text)
{
    const Expressions &rx = expressions();
    // Predecessors after which a numbered item may start a new list.
    const bool afterBlank = previousState == MS::MarkdownStateParagraphBreak
        || previousState == MS::MarkdownStateUnknown || previousState == MS::MarkdownStateCodeBlock
        || previousState == MS::MarkdownStateCodeFenceEnd;
    // Cheap rejection before any regex runs: every marker needs a "." or ")".
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char(')')))
        return false;
    // As in CommonMark, an item numbered 1 with words after it may also
    // start a list right under a paragraph.
    const bool interrupts = previousState == MS::MarkdownStateParagraph && matchesWhole(rx.numberedListRegex, text)
        && startsWithNumberOne(text) && hasWordsAfterMarker(text);
    // Accepted in three cases: after a blank, the start or code with at most three spaces of
    // indent; as an item numbered 1 that interrupts a paragraph; or inside a list at any indent.
    // Letters are accepted as numbers too.
    if (!(afterBlank && matchesWhole(rx.numberedListRegex, text)) && !interrupts
        && !(isList(previousState) && matchesWhole(rx.numberedNestedListRegex, text)))
        return false;

    // The first "." or ")" is the marker's, since the regex admits nothing before it but white
    // space and the number. Opening markup covers the delimiter and one character after it: "12.
    // x" gives 2 + 2 = 4, which is "12. ".
    const int period = text.indexOf(QLatin1Char('.'));
    const int paren = text.indexOf(QLatin1Char(')'));
    int delimiter = period;
    if (period < 0 || (paren >= 0 && paren < period))
        delimiter = paren;

    setState(MS::MarkdownStateNumberedList);
    addWholeLineToken(MT::TokenNumberedList, text, delimiter + 2);
    return true;
}

bool MarkdownTokenizer::tokenizeBulletPointList(const QString &text)
{
    // States after which a bullet item may start or continue.
    switch (previousState) {
    case MS::MarkdownStateUnknown:
    case MS::MarkdownStateParagraphBreak:
    case MS::MarkdownStateListLineBreak:
    case MS::MarkdownStateNumberedList:
    case MS::MarkdownStateBulletPointList:
    case MS::MarkdownStateCodeBlock:
    case MS::MarkdownStateCodeFenceEnd:
        break;
    case MS::MarkdownStateParagraph:
        // As in CommonMark, an item with words after its bullet may start a
        // list right under a paragraph.
        if (!singleBullet(text) || !hasWordsAfterMarker(text))
            return false;
        break;
    default:
        return false;
    }

    // After a blank line or at the start, a tab before the bullet rejects the line.
    const bool afterBlank = previousState == MS::MarkdownStateParagraphBreak || previousState == MS::MarkdownStateUnknown;
    bool foundBullet = false;
    bool whitespaceAfterBullet = false;
    int bulletIndex = -1;
    int spaceCount = 0;
    // The scan stops at the first white space after a bullet, so the rest of the line is never
    // checked. For "  - item" the bullet is at 2, and the opening markup is 4, "  - ".
    for (int i = 0; i < text.length(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ')) {
            if (foundBullet) {
                whitespaceAfterBullet = true;
                break;
            }
            ++spaceCount;
            // Four leading spaces make code, except inside a list.
            if (spaceCount > 3 && !isList(previousState))
                return false;
        } else if (c == QLatin1Char('\t')) {
            if (foundBullet) {
                whitespaceAfterBullet = true;
                break;
            }
            if (afterBlank)
                return false;
        } else if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*')) {
            foundBullet = true;
            bulletIndex = i;
        } else {
            return false;
        }
    }
    // A bullet with nothing after it, such as a lone "-", is no item.
    if (!whitespaceAfterBullet)
        return false;

    setState(MS::MarkdownStateBulletPointList);
    addWholeLineToken(MT::TokenBulletPointList, text, bulletIndex + 2);
    return true;
}

bool MarkdownTokenizer::tokenizeHorizontalRule(const QString &text)
{
    // mayBeRule screens the characters before the regex runs.
    if (!mayBeRule(text) || !matchesWhole(expressions().hruleRegex, text))
        return false;
    setState(MS::MarkdownStateHorizontalRule);
    addWholeLineToken(MT::TokenHorizontalRule, text);
    return true;
}

bool MarkdownTokenizer::tokenizeLineBreak(const QString &text)
{
    // Uses currentState, the state stored from the last pass, not the state just set; a line
    // stored as -1 gets no break token.
    if (!isLineBreakable(currentState))
        return false;
    // The line above decides differently depending on this line.
    if (isLineBreakable(previousState))
        requestBacktrack();
    if (isLineBreakable(nextState) && matchesWhole(expressions().lineBreakRegex, text)) {
        Token token;
        token.type = MT::TokenLineBreak;
        // The token covers only the last character: "ab  " gives position 3 and length 1.
        token.position = text.length() - 1;
        token.length = 1;
        addToken(token);
        return true;
    }
    return false;
}

bool MarkdownTokenizer::tokenizeBlockquote(const QString &text)
{
    // Under a quote line no ">" is needed, so a plain line below "> a" stays in the quote.
    if (previousState != MS::MarkdownStateBlockquote
        && (!text.contains(QLatin1Char('>')) || !matchesWhole(expressions().blockquoteRegex, text)))
        return false;

    // Markup runs through the last ">" in the leading run of ">" and spaces: "> > x" gives 3, and
    // a continuation line without ">" gives 0.
    int markupLength = 0;
    for (int i = 0; i < text.length(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('>'))
            markupLength = i + 1;
        else if (c != QLatin1Char(' '))
            break;
    }
    setState(MS::MarkdownStateBlockquote);
    addWholeLineToken(MT::TokenBlockquote, text, markupLength);
    return true;
}

bool MarkdownTokenizer::tokenizeCodeBlock(const QString &text)
{
    const Expressions &rx = expressions();
    // Inside a fence every line keeps the fence's state until a closing line of the same kind,
    // "```" or "~~~", ends it.
    if (isFence(previousState)) {
        setState(previousState);
        const bool closes = previousState == MS::MarkdownStateInGithubCodeFence
            ? matchesWhole(rx.githubCodeFenceEndRegex, text)
            : matchesWhole(rx.pandocCodeFenceEndRegex, text);
        if (closes) {
            addWholeLineToken(MT::TokenCodeFenceEnd, text);
            setState(MS::MarkdownStateCodeFenceEnd);
        } else {
            addWholeLineToken(MT::TokenCodeBlock, text);
        }
        return true;
    }

    // Indented code only starts after code, a blank line or the start, so an indented line under a
    // paragraph stays paragraph text.
    if ((previousState == MS::MarkdownStateCodeBlock || previousState == MS::MarkdownStateParagraphBreak
         || previousState == MS::MarkdownStateUnknown)
        && startsIndented(text)) {
        // Tabs and spaces count alike: "\t  x" gives 3.
        int indent = 0;
        while (indent < text.length() && (text.at(indent) == QLatin1Char(' ') || text.at(indent) == QLatin1Char('\t')))
            ++indent;
        setState(MS::MarkdownStateCodeBlock);
        addWholeLineToken(MT::TokenCodeBlock, text, indent);
        return true;
    }

    if (previousState == MS::MarkdownStateParagraphBreak || previousState == MS::MarkdownStateParagraph
        || previousState == MS::MarkdownStateUnknown || previousState == MS::MarkdownStateListLineBreak) {
        // The fence marks must start the line.
        if (text.startsWith(QLatin1String("```")) && matchesWhole(rx.githubCodeFenceStartRegex, text)) {
            addWholeLineToken(MT::TokenGithubCodeFence, text);
            setState(MS::MarkdownStateInGithubCodeFence);
            return true;
        }
        if (text.startsWith(QLatin1String("~~~")) && matchesWhole(rx.pandocCodeFenceStartRegex, text)) {
            addWholeLineToken(MT::TokenPandocCodeFence, text);
            setState(MS::MarkdownStateInPandocCodeFence);
            return true;
        }
    }
    return false;
}

bool MarkdownTokenizer::tokenizeMultilineComment(const QString &text)
{
    if (previousState != MS::MarkdownStateComment)
        return false;
    // The line ends the comment. Its token runs to the end of "-->" ("x -->y" gives 5), and false
    // lets the later rules classify the line.
    const int end = text.indexOf(QLatin1String("-->"));
    if (end >= 0) {
        // The comment ends here: the rest of the line is classified as usual.
        Token token;
        token.type = MT::TokenHtmlComment;
        token.position = 0;
        token.length = end + 3;
        addToken(token);
        return false;
    }
    // No "-->" on the line, so the whole line is comment and the comment goes on below.
    addWholeLineToken(MT::TokenHtmlComment, text);
    setState(MS::MarkdownStateComment);
    return true;
}

bool MarkdownTokenizer::tokenizeTableDivider(const QString &text)
{
    const QRegularExpression &divider = expressions().pipeTableDividerRegex;
    // A header above must be followed by a divider; otherwise the header line is redone.
    if (previousState == MS::MarkdownStatePipeTableHeader) {
        if (matchesWhole(divider, text)) {
            setState(MS::MarkdownStatePipeTableDivider);
            addWholeLineToken(MT::TokenTableDivider, text);
            return true;
        }
        requestBacktrack(); // the header above is no longer one
        return false;
    }
    // A divider under a paragraph makes that paragraph the header once the line above is redone.
    // "---" without "|" was already taken as a setext underline.
    if (previousState == MS::MarkdownStateParagraph && text.contains(QLatin1Char('|')) && matchesWhole(divider, text)) {
        requestBacktrack();
        setState(MS::MarkdownStatePipeTableDivider);
        addWholeLineToken(MT::TokenTableDivider, text);
        return true;
    }
    return false;
}

namespace {
// Characters an inline construct cannot do without, one bit each.
enum inlineChar : unsigned {
    // One bit for each of 16 characters, so the mask fits in an unsigned.
    cBang = 1u << 0, cOpenBracket = 1u << 1, cCloseBracket = 1u << 2, cOpenParen = 1u << 3,
    cCloseParen = 1u << 4, cAmp = 1u << 5, cLess = 1u << 6, cStar = 1u << 7, cUnderscore = 1u << 8,
    cAt = 1u << 9, cBrace = 1u << 10, cTilde = 1u << 11, cCaret = 1u << 12, cBacktick = 1u << 13,
    cColon = 1u << 14, cGreater = 1u << 15,
};

// Called on the escaped copy, so escaped characters do not count.
unsigned inlineChars(const QString &text)
{
    unsigned mask = 0;
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '!': mask |= cBang; break;
        case '[': mask |= cOpenBracket; break;
        case ']': mask |= cCloseBracket; break;
        case '(': mask |= cOpenParen; break;
        case ')': mask |= cCloseParen; break;
        case '&': mask |= cAmp; break;
        case '<': mask |= cLess; break;
        case '>': mask |= cGreater; break;
        case '*': mask |= cStar; break;
        case '_': mask |= cUnderscore; break;
        case '@': mask |= cAt; break;
        case '{': mask |= cBrace; break;
        case '~': mask |= cTilde; break;
        case '^': mask |= cCaret; break;
        case '`': mask |= cBacktick; break;
        case ':': mask |= cColon; break;
        default: break;
        }
    }
    return mask;
}

bool hasAll(unsigned mask, unsigned needed)
{
    return (mask & needed) == needed;
}
} // namespace

void MarkdownTokenizer::tokenizeInline(const QString &text)
{
    const Expressions &rx = expressions();
    QString escaped = dummyOutEscapeCharacters(text);
    // Each step only runs when the characters it needs are on the line: the
    // result is the same, and most lines of prose skip nearly every step.
    const unsigned chars = inlineChars(escaped);

    // The regex is tested on the original text. The token runs from column 0 through the first
    // ":": "[id]: x" gives 5. Its "[" is blanked so the reference link pattern does not match it
    // again.
    if (hasAll(chars, cOpenBracket | cCloseBracket | cColon) && matchesWhole(rx.referenceDefinitionRegex, text)) {
        Token token;
        token.type = MT::TokenReferenceDefinition;
        token.position = 0;
        token.length = escaped.indexOf(QLatin1Char(':')) + 1;
        addToken(token);
        const int bracket = escaped.indexOf(QLatin1Char('['));
        if (bracket >= 0)
            escaped[bracket] = DUMMY_CHAR;
    }

    // Code spans are tokenized and blanked first, so "`*a*`" gives no emphasis.
    if (chars & cBacktick)
        tokenizeVerbatim(escaped);
    // After a comment line the rule runs even without "<!", to blank the part that closes the
    // comment.
    if (previousState == MS::MarkdownStateComment || hasAll(chars, cLess | cBang))
        tokenizeHtmlComments(escaped);
    // These two check the states themselves and run on every line.
    tokenizeTableHeaderRow(escaped);
    tokenizeTableRow(escaped);

    // Whole matches are blanked, and images come before inline links, which come before reference
    // links, so "![a](b)" is not also read as a link.
    if (hasAll(chars, cBang | cOpenBracket | cCloseBracket | cOpenParen | cCloseParen))
        tokenizeMatches(MT::TokenImage, escaped, rx.imageRegex, 0, 0, false, true);
    if (hasAll(chars, cOpenBracket | cCloseBracket | cOpenParen | cCloseParen))
        tokenizeMatches(MT::TokenInlineLink, escaped, rx.inlineLinkRegex, 0, 0, false, true);
    if (hasAll(chars, cOpenBracket | cCloseBracket))
        tokenizeMatches(MT::TokenReferenceLink, escaped, rx.referenceLinkRegex, 0, 0, false, true);
    if (chars & cAmp)
        tokenizeMatches(MT::TokenHtmlEntity, escaped, rx.htmlEntityRegex, 0, 0, false, false);
    if (hasAll(chars, cLess | cGreater))
        tokenizeMatches(MT::TokenAutomaticLink, escaped, rx.automaticLinkRegex, 0, 0, false, true);
    // Strong comes before emphasis and blanks only its "**" marks: "**a**" becomes two blanks, "a"
    // and two blanks, so emphasis cannot match the stars, yet can still match inside.
    if (chars & (cStar | cUnderscore)) {
        tokenizeMatches(MT::TokenStrong, escaped, rx.strongRegex, 2, 2, true, false);
        tokenizeMatches(MT::TokenEmphasis, escaped, rx.emphasisRegex, 1, 1, true, false);
    }
    if (chars & cAt)
        tokenizeMatches(MT::TokenMention, escaped, rx.mentionRegex, 0, 0, false, true);
    if (chars & cBrace) {
        tokenizeMatches(MT::TokenCMAddition, escaped, rx.CMAdditionRegex, 3, 3, true, false);
        tokenizeMatches(MT::TokenCMDeletion, escaped, rx.CMDeletionRegex, 3, 3, true, false);
        tokenizeMatches(MT::TokenCMSubstitution, escaped, rx.CMSubstitutionRegex, 3, 3, true, false);
        tokenizeMatches(MT::TokenCMComment, escaped, rx.CMCommentRegex, 3, 3, true, false);
        tokenizeMatches(MT::TokenCMHighlight, escaped, rx.CMHighlightRegex, 3, 3, true, false);
    }
    // Strikethrough comes before subscript, so "~~a~~" is not read as two subscripts.
    if (chars & cTilde)
        tokenizeMatches(MT::TokenStrikethrough, escaped, rx.strikethroughRegex, 2, 2, true, false);
    if (hasAll(chars, cLess | cGreater))
        tokenizeMatches(MT::TokenHtmlTag, escaped, rx.htmlTagRegex, 0, 0, false, false);
    if (chars & cTilde)
        tokenizeMatches(MT::TokenSubScript, escaped, rx.subScriptRegex, 1, 1, true, false);
    if (chars & cCaret)
        tokenizeMatches(MT::TokenSuperScript, escaped, rx.superScriptRegex, 1, 1, true, false);
}

void MarkdownTokenizer::tokenizeVerbatim(QString &text)
{
    const QRegularExpression &verbatim = expressions().verbatimRegex;
    int index = 0;
    QRegularExpressionMatch m = verbatim.match(text, index);
    while (m.hasMatch()) {
        // A run of backticks is closed by the next run of the same count: "``a`b``" gives count 2,
        // closing at 5, length 7.
        const int start = m.capturedStart();
        const int count = m.capturedLength();
        const QString ticks(count, QLatin1Char('`'));
        const int end = text.indexOf(ticks, start + count);
        if (end >= 0) {
            Token token;
            token.type = MT::TokenVerbatim;
            token.position = start;
            token.length = end + count - start;
            token.openingMarkupLength = count;
            token.closingMarkupLength = count;
            addToken(token);
            blank(text, start, token.length);
            index = end + count;
        } else {
            // An unclosed run moves on one character, so its remaining backticks are tried again
            // as a shorter run.
            index = start + 1;
        }
        m = verbatim.match(text, index);
    }
}

void MarkdownTokenizer::tokenizeHtmlComments(QString &text)
{
    if (previousState == MS::MarkdownStateComment) {
        // Its token came from the multi-line comment rule.
        const int end = text.indexOf(QLatin1String("-->"));
        if (end >= 0)
            blank(text, 0, end + 3);
    }
    if (!text.contains(QLatin1String("<!--")))
        return;
    // Complete comments on the line are tokenized and blanked whole. Any "<!--" left has no end on
    // this line.
    tokenizeMatches(MT::TokenHtmlComment, text, expressions().htmlInlineCommentRegex, 0, 0, false, true);

    // From an open "<!--" to the end of the line is comment, and the state carries it to the lines
    // below: "a <!-- b" gives position 2 and length 6.
    const int start = text.indexOf(QLatin1String("<!--"));
    if (start >= 0) {
        Token token;
        token.type = MT::TokenHtmlComment;
        token.position = start;
        token.length = text.length() - start;
        addToken(token);
        setState(MS::MarkdownStateComment);
        blank(text, start, token.length);
    }
}

void MarkdownTokenizer::tokenizeTableHeaderRow(QString &text)
{
    // A header row may only start a block.
    switch (previousState) {
    case MS::MarkdownStateParagraphBreak:
    case MS::MarkdownStateListLineBreak:
    case MS::MarkdownStateSetextHeading1Line2:
    case MS::MarkdownStateSetextHeading2Line2:
    case MS::MarkdownStateAtxHeading1:
    case MS::MarkdownStateAtxHeading2:
    case MS::MarkdownStateAtxHeading3:
    case MS::MarkdownStateAtxHeading4:
    case MS::MarkdownStateAtxHeading5:
    case MS::MarkdownStateAtxHeading6:
    case MS::MarkdownStateHorizontalRule:
    case MS::MarkdownStateCodeFenceEnd:
    case MS::MarkdownStateUnknown:
        break;
    default:
        return;
    }
    // nextState is the divider's state only after the divider line asked for this line to be
    // redone, which tokenizeTableDivider does.
    if ((getState() != MS::MarkdownStateParagraph && getState() != MS::MarkdownStateUnknown)
        || nextState != MS::MarkdownStatePipeTableDivider)
        return;

    setState(MS::MarkdownStatePipeTableHeader);
    int cellStart = 0;
    for (int i = 0; i < text.length(); ++i) {
        if (text.at(i) != QLatin1Char('|'))
            continue;
        // The working copy sees a pipe as a space, so later patterns see a cell boundary as white
        // space. "|a|b|" gives pipe 0, header 1+1, pipe 2, header 3+1, pipe 4. A leading or
        // trailing pipe adds no empty header.
        text[i] = QLatin1Char(' ');
        if (i > 0) {
            Token header;
            header.type = MT::TokenTableHeader;
            header.position = cellStart;
            header.length = i - cellStart;
            addToken(header);
        }
        Token pipe;
        pipe.type = MT::TokenTablePipe;
        pipe.position = i;
        pipe.length = 1;
        addToken(pipe);
        cellStart = i + 1;
    }
    if (cellStart < text.length()) {
        Token header;
        header.type = MT::TokenTableHeader;
        header.position = cellStart;
        header.length = text.length() - cellStart;
        addToken(header);
    }
}

void MarkdownTokenizer::tokenizeTableRow(QString &text)
{
    if (previousState != MS::MarkdownStatePipeTableDivider && previousState != MS::MarkdownStatePipeTableRow)
        return;
    // Every line below a divider or row is a row, whatever it holds, and only its pipes get
    // tokens.
    setState(MS::MarkdownStatePipeTableRow);
    for (int i = 0; i < text.length(); ++i) {
        if (text.at(i) != QLatin1Char('|'))
            continue;
        text[i] = QLatin1Char(' ');
        Token pipe;
        pipe.type = MT::TokenTablePipe;
        pipe.position = i;
        pipe.length = 1;
        addToken(pipe);
    }
}

void MarkdownTokenizer::tokenizeMatches(int tokenType, QString &text, const QRegularExpression &regex,
                                        int markupStartCount, int markupEndCount, bool replaceMarkupChars,
                                        bool replaceAllChars)
{
    int index = 0;
    QRegularExpressionMatch m = regex.match(text, index);
    while (m.hasMatch()) {
        const int start = m.capturedStart();
        const int length = m.capturedLength();
        // Empty matches give no token.
        if (length > 0) {
            Token token;
            token.type = tokenType;
            token.position = start;
            token.length = length;
            token.openingMarkupLength = markupStartCount;
            token.closingMarkupLength = markupEndCount;
            addToken(token);
            // Blanking only the markup leaves the inner text for nested constructs; blanking the
            // whole match keeps later patterns out of it entirely.
            if (replaceMarkupChars) {
                blank(text, start, markupStartCount);
                blank(text, start + length - markupEndCount, markupEndCount);
            } else if (replaceAllChars) {
                blank(text, start, length);
            }
        }
        // The next search starts after the match, or one character further after an empty match,
        // so the loop always advances. It runs on the text as blanked so far.
        index = start + qMax(length, 1);
        if (index >= text.length())
            break;
        m = regex.match(text, index);
    }
}
