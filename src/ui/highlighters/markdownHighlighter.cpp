/*
 * Turns the Markdown tokenizer's tokens for each paragraph into character formats, using a theme
 * that maps each token type to a set of format attributes. defaultTheme builds that theme from the
 * base text, background and link colours kept by BasicHighlighter, or from the distraction-free
 * theme's text and background when the editor wears one. Both are rebuilt on every colour scheme
 * update, followed by a single rehighlight. For each block, doHighlightBlock first fades what
 * focus mode leaves out. It then tokenizes the text with the states of the blocks around it,
 * stores the resulting state and applies every token through applyToken. A backtrack request
 * re-highlights the previous block later, through a queued signal.
 */
#include "ui/highlighters/markdownHighlighter.h"
#include "core/base/logging.h"

#include "core/base/functions.h"
#include "core/settings/projectSettings.h"
#include "ui/base/style.h"
#include "ui/highlighters/highlighterHost.h"

#include <QApplication>
#include <QDebug>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

using MS = MarkdownState;
using MT = MarkdownTokenType;

// The family name given to code, tables, leading whitespace and some markup.
static const QString monospaceFamily = QStringLiteral("Monospace");

// True only when no attribute is set. applyToken then leaves the content's format as it is, and
// the markup only gets the theme's markup colour.
bool MarkdownHighlighter::formatAttributes::isEmpty() const
{
    return !color.isValid() && deltaSize == 0 && !background.isValid() && !monospace && !bold && !italic
        && !underline && !overline && !strike && !super && !sub && !formatMarkup && !markupBold
        && !markupColor.isValid() && !markupBackground.isValid() && !markupMonospace;
}

MarkdownHighlighter::MarkdownHighlighter(QTextEdit *editor)
    : BasicHighlighter(editor)
{
    // Queued: Qt does not allow highlighting another block from inside the
    // highlighting of a block.
    connect(this, &MarkdownHighlighter::highlightBlockAtPosition, this,
            &MarkdownHighlighter::rehighlightBlockAtPosition, Qt::QueuedConnection);
    // The base colours read by defaultTheme were set from the application style in the
    // BasicHighlighter constructor.
    theme = defaultTheme();
    setLargeHeadingSizes();
}

void MarkdownHighlighter::updateColorScheme(bool)
{
    // One pass with the new theme; the base's pass would only draw the old one.
    BasicHighlighter::updateColorScheme(false);
    // Must come after the base update, because defaultTheme reads the colours that update has just
    // set.
    theme = defaultTheme();
    setLargeHeadingSizes();
    rehighlightDocument();
}

// The host's font size for editors that have one, otherwise the application font's point size.
// That can be -1 for a font sized in pixels, which the size check in applyToken then leaves alone.
int MarkdownHighlighter::defaultFontSize() const
{
    if (const highlighterHost *h = host())
        return h->defaultFontSize();
    return QApplication::font().pointSize();
}

MarkdownHighlighter::themeMap MarkdownHighlighter::defaultTheme() const
{
    QColor background = baseBackgroundColor();
    QColor text = baseTextColor();
    const QColor link = baseLinkColor();
    const QColor highlight(S::highlight());
    const QColor linkVisited(S::linkVisited());
    const QColor highlightedTextDark(S::highlightedTextDark());
    QColor titleColor = highlightedTextDark;
    // A theme colour that does not parse keeps the base colour. A themed editor's headings use its
    // text colour instead of the style's dark highlighted-text colour.
    if (editorThemed()) {
        const QColor themeText(themeValue(QStringLiteral("Text/Color")).toString());
        const QColor themeBackground(themeValue(QStringLiteral("Background/Color")).toString());
        if (themeText.isValid())
            text = themeText;
        if (themeBackground.isValid())
            background = themeBackground;
        titleColor = text;
    }

    // The lighter tones are blends of the text and background colours at fixed ratios, so they
    // follow both a theme and the editor's own colours.
    const QColor light = mixColors(text, background, 0.75);
    const QColor markup = mixColors(text, background, 0.5);
    const QColor veryLight = mixColors(text, background, 0.25);
    const QColor listToken = mixColors(highlight, background, 0.4);
    const QColor titleMarkupColor = mixColors(titleColor, background, 0.3);

    themeMap t;
    t.markup = markup;
    auto &tk = t.tokens;

    // The first heading level uses the title colour unblended; deeper levels blend it more and
    // more with the background. Sizes are points added to the editor's font size: at 12 points a
    // level 1 heading is 19 and a level 6 heading stays 12.
    const double headingMix[] = {1.0, 0.9, 0.8, 0.7, 0.6, 0.5};
    const int headingSize[] = {7, 5, 3, 2, 1, 0};
    for (int level = 0; level < 6; ++level) {
        formatAttributes a;
        a.bold = true;
        a.formatMarkup = true;
        a.markupColor = titleMarkupColor;
        a.color = level == 0 ? titleColor : mixColors(titleColor, background, headingMix[level]);
        a.deltaSize = headingSize[level];
        tk[MT::TokenAtxHeading1 + level] = a;
    }
    {
        // The same attributes serve both setext levels, so the second-level first line keeps the
        // bold, monospace and markup settings and only changes colour and size.
        formatAttributes a;
        a.bold = true;
        a.formatMarkup = true;
        a.markupColor = titleMarkupColor;
        a.color = titleColor;
        a.monospace = true;
        a.deltaSize = 7;
        tk[MT::TokenSetextHeading1Line1] = a;
        a.color = mixColors(titleColor, background, 0.9);
        a.deltaSize = 5;
        tk[MT::TokenSetextHeading2Line1] = a;
    }
    {
        // The underline row of a setext heading has the size of its heading, so both lines of the
        // heading have the same height.
        formatAttributes a;
        a.color = titleMarkupColor;
        a.monospace = true;
        a.deltaSize = 7;
        tk[MT::TokenSetextHeading1Line2] = a;
        a.deltaSize = 5;
        tk[MT::TokenSetextHeading2Line2] = a;
    }
    // Indexing a missing type creates an empty entry first, so each of these lines sets a single
    // attribute.
    tk[MT::TokenEmphasis].italic = true;
    tk[MT::TokenStrong].bold = true;
    tk[MT::TokenStrikethrough].strike = true;
    {
        formatAttributes &a = tk[MT::TokenVerbatim];
        a.monospace = true;
        a.background = veryLight;
        a.formatMarkup = true;
        a.markupColor = markup;
        a.deltaSize = -1;
    }
    tk[MT::TokenSuperScript].super = true;
    tk[MT::TokenSuperScript].formatMarkup = true;
    tk[MT::TokenSubScript].sub = true;
    tk[MT::TokenSubScript].formatMarkup = true;
    tk[MT::TokenHtmlTag].color = linkVisited;
    tk[MT::TokenHtmlEntity].color = linkVisited;
    for (int type : {MT::TokenAutomaticLink, MT::TokenInlineLink, MT::TokenReferenceLink, MT::TokenReferenceDefinition})
        tk[type].color = link;
    tk[MT::TokenImage].color = highlightedTextDark;
    tk[MT::TokenHtmlComment].color = markup;
    for (int type : {MT::TokenNumberedList, MT::TokenBulletPointList}) {
        tk[type].markupColor = listToken;
        tk[type].markupBold = true;
        tk[type].markupMonospace = true;
    }
    {
        formatAttributes &a = tk[MT::TokenHorizontalRule];
        a.overline = true;
        a.underline = true;
        a.monospace = true;
        a.color = markup;
    }
    tk[MT::TokenLineBreak].background = markup;
    {
        formatAttributes &a = tk[MT::TokenBlockquote];
        a.color = light;
        a.markupColor = veryLight;
        a.markupBackground = veryLight;
    }
    {
        formatAttributes &a = tk[MT::TokenCodeBlock];
        a.color = light;
        a.markupBackground = veryLight;
        a.formatMarkup = true;
        a.monospace = true;
        a.deltaSize = -1;
    }
    for (int type : {MT::TokenGithubCodeFence, MT::TokenPandocCodeFence, MT::TokenCodeFenceEnd})
        tk[type].color = markup;
    // An empty entry: mentions keep the format the text already has.
    tk[MT::TokenMention] = formatAttributes();
    tk[MT::TokenTableHeader].color = light;
    tk[MT::TokenTableHeader].monospace = true;
    for (int type : {MT::TokenTableDivider, MT::TokenTablePipe}) {
        tk[type].color = markup;
        tk[type].monospace = true;
    }

    // Returns the entry so that a caller can add attributes, as the deletion below does with
    // strike-through.
    auto critic = [&](int type, const char *name) {
        const QColor c{QLatin1String(name)};
        formatAttributes &a = tk[type];
        a.color = c;
        a.markupColor = mixColors(c, background, 0.4);
        a.markupMonospace = true;
        return &a;
    };
    critic(MT::TokenCMAddition, "#00bb00");
    critic(MT::TokenCMDeletion, "#dd0000")->strike = true;
    critic(MT::TokenCMSubstitution, "#ff8600");
    critic(MT::TokenCMComment, "#0000bb");
    {
        const QColor c(QStringLiteral("#aa53a9"));
        formatAttributes &a = tk[MT::TokenCMHighlight];
        a.color = c;
        a.background = mixColors(c, background, 0.1);
        a.markupBackground = mixColors(c, background, 0.1);
        a.markupColor = mixColors(c, background, 0.5);
        a.markupMonospace = true;
    }
    return t;
}

// Sets the heading size steps, as points over the editor's font size. Setext headings of levels 1
// and 2 match ATX levels 1 and 2 on both of their lines.
void MarkdownHighlighter::setLargeHeadingSizes()
{
    const int atx[] = {7, 5, 3, 2, 1, 0};
    for (int level = 0; level < 6; ++level)
        theme.tokens[MT::TokenAtxHeading1 + level].deltaSize = atx[level];
    theme.tokens[MT::TokenSetextHeading1Line1].deltaSize = 7;
    theme.tokens[MT::TokenSetextHeading1Line2].deltaSize = 7;
    theme.tokens[MT::TokenSetextHeading2Line1].deltaSize = 5;
    theme.tokens[MT::TokenSetextHeading2Line2].deltaSize = 5;
}

void MarkdownHighlighter::transparent(QTextCharFormat &format) const
{
    QColor fg = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : baseTextColor();
    // 75 out of 255, a little under a third opaque. Text with no colour of its own fades from the
    // base text colour, so plain text fades too.
    fg.setAlpha(75);
    format.setForeground(fg);
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        QColor bg = format.background().color();
        bg.setAlpha(75);
        format.setBackground(bg);
    }
}

MarkdownHighlighter::unfocus MarkdownHighlighter::unfocusCondition() const
{
    // A result of none means nothing is faded: the host ignores focus mode, the setting is empty,
    // or it names an unknown unit.
    unfocus result;
    if (host() && host()->ignoresFocusMode())
        return result;
    const QString unit = projectSettings::instance()->textEditor().focusMode;
    if (unit.isEmpty())
        return result; // no focus mode
    if (unit != QLatin1String("sentence") && unit != QLatin1String("line") && unit != QLatin1String("paragraph"))
        return result;

    const QTextBlock block = currentBlock();
    const int cursorPosition = textEdit()->textCursor().position();
    // position + length is already the start of the next block.
    const bool hasCursor = block.position() <= cursorPosition && cursorPosition < block.position() + block.length();
    if (!hasCursor) {
        result.what = unfocus::whole;
        return result;
    }
    // In paragraph mode the paragraph with the cursor is drawn in full.
    if (unit == QLatin1String("paragraph"))
        return result;

    const int pos = cursorPosition - block.position();
    if (unit == QLatin1String("line")) {
        const QTextLayout *layout = block.layout();
        // The end test uses <=, so a cursor at the boundary between two wrapped lines selects the
        // first one. If no line is found, nothing is faded.
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.textStart() <= pos && pos <= line.textStart() + line.textLength()) {
                result.what = unfocus::range;
                result.start = line.textStart();
                result.end = line.textStart() + line.textLength();
                return result;
            }
        }
        return result;
    }

    // Sentences end with "!", "." or "?" (included); the next starts right after.
    const QString text = block.text();
    // In "Hi. Yo!" with the cursor at 5, the '.' gives the range 0 to 3, which does not hold 5.
    // The '!' then gives 3 to 7, which does.
    int start = 0;
    for (int i = 0; i < text.length(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('!') && c != QLatin1Char('.') && c != QLatin1Char('?'))
            continue;
        if (start <= pos && pos <= i + 1) {
            result.what = unfocus::range;
            result.start = start;
            result.end = i + 1;
            return result;
        }
        start = i + 1;
    }
    // The unfinished last sentence (none when the block ends a sentence).
    result.what = unfocus::range;
    // Only an empty block reaches this line with start equal to the length. Its start is -1 and
    // its end 0.
    result.start = start < text.length() ? start : -1;
    result.end = text.length();
    return result;
}

void MarkdownHighlighter::doHighlightBlock(const QString &text)
{
    // The state stored the last time this block was highlighted, or -1. It goes to the tokenizer
    // along with the states of the neighbouring blocks.
    const int lastState = currentBlockState();

    const unfocus focus = unfocusCondition();
    if (focus.what != unfocus::none) {
        QTextCharFormat faded;
        QColor c = baseTextColor();
        c.setAlpha(75);
        faded.setForeground(c);
        if (focus.what == unfocus::whole) {
            // Fading is set first. Later formats start from format(), and transparent fades tokens
            // again.
            setFormat(0, text.length(), faded);
        } else {
            if (focus.start > 0)
                setFormat(0, focus.start, faded);
            if (focus.end < text.length())
                setFormat(focus.end, text.length() - focus.end, faded);
        }
    }

    const QTextBlock block = currentBlock();
    const QTextBlock next = block.next();
    tokenizer.clear();
    tokenizer.tokenize(text, lastState, previousBlockState(), next.isValid() ? next.userState() : -1);
    const int state = tokenizer.getState();
    // When this state differs from the block's previous one, QSyntaxHighlighter goes on to
    // highlight the next block, whose tokens depend on it.
    setCurrentBlockState(state);

    if (state == MS::MarkdownStatePipeTableHeader || state == MS::MarkdownStatePipeTableDivider
        || state == MS::MarkdownStatePipeTableRow) {
        QTextCharFormat table;
        QFont font;
        font.setFamily(monospaceFamily);
        table.setFont(font);
        setFormat(0, text.length(), table);
    }

    // Only the leading spaces and tabs. Each keeps its current format and gets the monospace
    // family added to it.
    for (int i = 0; i < text.length(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            break;
        QTextCharFormat f = format(i);
        f.setFontFamily(monospaceFamily);
        setFormat(i, 1, f);
    }

    // Tokens come sorted by start, so a token that starts later is applied over an earlier one
    // where the two overlap.
    for (const Token &token : tokenizer.getTokens()) {
        if (token.type == MT::TokenUnknown) {
            qCWarning(lcHighlight) << "Highlighter found unknown token type in text block.";
            continue;
        }
        applyToken(token, focus);
    }

    // The previous block cannot be highlighted from inside this one, so the queued signal reaches
    // it only after this pass.
    if (tokenizer.backtrackRequested()) {
        const QTextBlock previous = block.previous();
        if (previous.isValid())
            emit highlightBlockAtPosition(previous.position());
    }
}

void MarkdownHighlighter::applyToken(const Token &token, const unfocus &focus)
{
    // The content format starts from what the text already has (fading, the table font, an
    // enclosing token). The markup format starts from the format at the token's first character.
    const int contentStart = token.position + token.openingMarkupLength;
    QTextCharFormat fmt = format(contentStart);
    QTextCharFormat markupFormat = format(token.position);
    markupFormat.setForeground(theme.markup);

    const formatAttributes a = theme.tokens.value(token.type);
    if (!a.isEmpty()) {
        if (a.color.isValid())
            fmt.setForeground(a.color);
        if (a.deltaSize != 0) {
            // A size below 1 point (a tiny font with a smaller code size) is left alone.
            const int size = defaultFontSize() + a.deltaSize;
            if (size > 0)
                fmt.setFontPointSize(size);
        }
        if (a.background.isValid())
            fmt.setBackground(a.background);
        if (a.monospace)
            fmt.setFontFamily(monospaceFamily);
        if (a.bold)
            fmt.setFontWeight(QFont::Bold);
        if (a.italic)
            fmt.setFontItalic(true);
        if (a.underline)
            fmt.setFontUnderline(true);
        if (a.overline)
            fmt.setFontOverline(true);
        if (a.strike)
            fmt.setFontStrikeOut(true);
        if (a.super)
            fmt.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        if (a.sub)
            fmt.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        // The markup takes on the content's size, weight and family but keeps its own colour. The
        // markupColor set next may then override that colour, as with a heading's '#' signs.
        if (a.formatMarkup) {
            const QBrush markupForeground = markupFormat.foreground();
            markupFormat = fmt;
            markupFormat.setForeground(markupForeground);
        }
        if (a.markupBold)
            markupFormat.setFontWeight(QFont::Bold);
        if (a.markupColor.isValid())
            markupFormat.setForeground(a.markupColor);
        if (a.markupBackground.isValid())
            markupFormat.setBackground(a.markupBackground);
        if (a.markupMonospace)
            markupFormat.setFontFamily(monospaceFamily);
    }

    // Only the token's start is tested: a token that starts inside the focused range stays fully
    // visible even where it runs past the end of that range.
    if (focus.what == unfocus::whole
        || (focus.what == unfocus::range && (token.position < focus.start || token.position > focus.end))) {
        transparent(fmt);
        transparent(markupFormat);
    }

    // For "**bold**" at 0 with markup lengths 2 and 2: markup covers 0 to 2 and 6 to 8, and the
    // content covers 2 to 6. A token made only of markup has no content range.
    const int contentLength = token.length - token.openingMarkupLength - token.closingMarkupLength;
    if (token.openingMarkupLength > 0)
        setFormat(token.position, token.openingMarkupLength, markupFormat);
    if (contentLength > 0)
        setFormat(contentStart, contentLength, fmt);
    if (token.closingMarkupLength > 0)
        setFormat(token.position + token.length - token.closingMarkupLength, token.closingMarkupLength, markupFormat);
}

void MarkdownHighlighter::rehighlightBlockAtPosition(int position)
{
    // The block is looked up when the queued call arrives. It gives nothing when the highlighter
    // has no document by then.
    const QTextBlock block = document() ? document()->findBlock(position) : QTextBlock();
    if (block.isValid())
        rehighlightBlock(block);
}
