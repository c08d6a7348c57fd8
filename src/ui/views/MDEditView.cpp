/*
 * Adds Markdown editing to textEditView. Format commands wrap words or rewrite whole lines, and
 * Return continues lists, quotes, indentation and code fences. Cursor moves drive typewriter
 * centering and focus-mode rehighlighting. Several steps read the block states written by the
 * Markdown highlighter (list, quote, fence and setext heading), so they act on what it last saw.
 * Links and images are found per block by three patterns whose matches become ClickThing records
 * with on-screen rectangles; mouse moves turn them into tooltips, images through the shared
 * ImageTooltip, and a Ctrl release into openLink.
 */
#include "ui/views/MDEditView.h"

#include "core/base/functions.h"
#include "core/models/projectModels.h"
#include "core/text/linkTarget.h"
#include "core/text/markdownEditing.h"
#include "ui/base/dialogs.h"
#include "core/settings/projectSettings.h"
#include "ui/highlighters/markdownHighlighter.h"
#include "core/tokenizer/markdownState.h"
#include "ui/views/ImageTooltip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QToolTip>

using MS = MarkdownState;

namespace {

bool typewriterMode()
{
    // Read from the project on each call, so a change applies at the next cursor move or scroll
    // range change.
    return projectSettings::instance()->textEditor().alwaysCenter;
}

QString focusMode()
{
    // An empty mode means focus mode is off, and cursorMoved then skips rehighlighting.
    return projectSettings::instance()->textEditor().focusMode;
}

bool isSetextText(int state)
{
    // Line1 states mark a setext heading's text, Line2 states its underline.
    return state == MS::MarkdownStateSetextHeading1Line1 || state == MS::MarkdownStateSetextHeading2Line1;
}

bool isSetextUnderline(int state)
{
    return state == MS::MarkdownStateSetextHeading1Line2 || state == MS::MarkdownStateSetextHeading2Line2;
}

bool isFence(int state)
{
    return state == MS::MarkdownStateInGithubCodeFence || state == MS::MarkdownStateInPandocCodeFence;
}

QString leadingWhitespace(const QString &text)
{
    int n = 0;
    // Stops at the first character that is not a space: for two spaces, a tab and foo it returns
    // the two spaces and the tab; a blank line comes back whole.
    while (n < text.size() && text.at(n).isSpace())
        ++n;
    return text.left(n);
}

} // namespace

// ---------------------------------------------------------------- expressions

const QRegularExpression &MDEditView::blockquoteRegex()
{
    // Up to three spaces, then one or more > marks, each with the blanks after it; for > > text
    // the match is the whole > > prefix, which continuation repeats.
    static const QRegularExpression re(QStringLiteral("^ {0,3}(>\\s*)+"));
    return re;
}

const QRegularExpression &MDEditView::listRegex()
{
    // Group 1 is the indentation, 2 the marker, 3 the last character of a number or letter marker
    // (empty for bullets), 4 its . or ), 5 the blanks after it; for ' 12. item' they are ' ',
    // '12.', '2', '.', ' '.
    static const QRegularExpression re(QStringLiteral("^(\\s*)([+*-]|([0-9a-z])+([.\\)]))(\\s+)"));
    return re;
}

// Link texts and addresses stop at their closing bracket, so that two links
// on one line are two links.
const QRegularExpression &MDEditView::inlineLinkRegex()
{
    static const QRegularExpression re(QStringLiteral("\\[([^\\]\\n]+)\\]\\(([^)\\n]+)\\)"));
    return re;
}

const QRegularExpression &MDEditView::imageRegex()
{
    // The alt text may be empty; the brackets inside an image also match inlineLinkRegex, which
    // clickThings handles by its order.
    static const QRegularExpression re(QStringLiteral("!\\[([^\\]\\n]*)\\]\\(([^)\\n]+)\\)"));
    return re;
}

const QRegularExpression &MDEditView::automaticLinkRegex()
{
    // A scheme address such as <scheme:rest> fills groups 1 and 2, a mail address such as
    // <name@host> fills groups 3 and 4.
    static const QRegularExpression re(QStringLiteral("(<([a-zA-Z]+\\:[^>\\n]+)>)|(<([^>\\n]+@[^>\\n]+)>)"));
    return re;
}

bool MDEditView::ClickThing::contains(const QPoint &p) const
{
    for (const QRect &r : rects) {
        if (r.contains(p))
            return true;
    }
    return false;
}

QString MDEditView::ClickThing::address() const
{
    if (regex == automaticLink)
        return texts.value(2).isEmpty() ? texts.value(4) : texts.value(2);
    // For inline links and images, group 2 is the part between the parentheses: target in
    // [text](target).
    return texts.value(2);
}

// ---------------------------------------------------------------- construction

MDEditView::MDEditView(QWidget *parent, const QModelIndex &index, const QString &html,
                       std::optional<bool> spellcheck, bool highlighting, const QString &dict, bool autoResize)
    // Bound below, once the Markdown highlighter is the one to make: a long
    // text is highlighted once, not first plainly and then again.
    : textEditView(parent, QModelIndex(), html, spellcheck, html.isNull() && highlighting, dict, autoResize)
{
    Q_UNUSED(highlighting); // always on for the texts; headings hold HTML and need none
    setHighlighterFactory([](textEditView *view) { return new MarkdownHighlighter(view); });
    if (index.isValid())
        setCurrentModelIndex(index);
    connect(this, &QTextEdit::cursorPositionChanged, this, &MDEditView::cursorMoved);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &MDEditView::scrollBarRangeChanged);
    // Tracking on both the widget and its viewport delivers mouseMoveEvent with no button held,
    // which the hover tooltips need.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

// ---------------------------------------------------------------- commands

void MDEditView::applyFormat(format f)
{
    // Each format value maps to one command: setext levels 1 and 2, ATX levels 1 to 6.
    switch (f) {
    case TitleSetext1: titleSetext(1); break;
    case TitleSetext2: titleSetext(2); break;
    case TitleATX1: titleATX(1); break;
    case TitleATX2: titleATX(2); break;
    case TitleATX3: titleATX(3); break;
    case TitleATX4: titleATX(4); break;
    case TitleATX5: titleATX(5); break;
    case TitleATX6: titleATX(6); break;
    case Bold: bold(); break;
    case Italic: italic(); break;
    case Strike: strike(); break;
    case Verbatim: verbatim(); break;
    case Superscript: superscript(); break;
    case Subscript: subscript(); break;
    case CommentLine: commentLine(); break;
    case UnorderedList: unorderedList(); break;
    case OrderedList: orderedList(); break;
    case Blockquote: blockquote(); break;
    case Comment: comment(); break;
    case ClearFormat: clearFormat(); break;
    }
}

void MDEditView::bold() { insertFormattingMarkup(QStringLiteral("**")); }
void MDEditView::italic() { insertFormattingMarkup(QStringLiteral("*")); }
void MDEditView::strike() { insertFormattingMarkup(QStringLiteral("~~")); }
void MDEditView::verbatim() { insertFormattingMarkup(QStringLiteral("`")); }
void MDEditView::superscript() { insertFormattingMarkup(QStringLiteral("^")); }
void MDEditView::subscript() { insertFormattingMarkup(QStringLiteral("~")); }
// Line markup goes at the start of the cursor's block, whatever the cursor's column.
void MDEditView::unorderedList() { lineFormattingMarkup(QStringLiteral("  - ")); }
void MDEditView::orderedList() { lineFormattingMarkup(QStringLiteral(" 1. ")); }
void MDEditView::blockquote() { lineFormattingMarkup(QStringLiteral("> ")); }

QTextCursor MDEditView::wordOrSelection() const
{
    QTextCursor cursor = textCursor();
    // With no selection the word under the cursor is taken; between words this may select nothing.
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    return cursor;
}

void MDEditView::insertFormattingMarkup(const QString &markup)
{
    QTextCursor cursor = wordOrSelection();
    if (cursor.hasSelection()) {
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        // The closing mark goes in first, so start still points at the selection's beginning: word
        // with ** becomes word** and then **word**, in one undo step.
        cursor.beginEditBlock();
        cursor.setPosition(end);
        cursor.insertText(markup);
        cursor.setPosition(start);
        cursor.insertText(markup);
        cursor.endEditBlock();
        return;
    }
    // With nothing to wrap, the marks are doubled and the cursor is set between them, as in **|**
    // for bold.
    cursor.insertText(markup + markup);
    cursor.setPosition(cursor.position() - markup.size());
    setTextCursor(cursor);
}

void MDEditView::lineFormattingMarkup(const QString &markup)
{
    // A cursor made from a block sits at its start.
    QTextCursor cursor(textCursor().block());
    cursor.insertText(markup);
}

void MDEditView::replaceBlockText(const QTextBlock &block, const QString &text)
{
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // text may hold newlines, which become new blocks; titleSetext writes its underline that way.
    cursor.insertText(text);
}

void MDEditView::comment()
{
    QTextCursor cursor = wordOrSelection();
    if (cursor.hasSelection()) {
        cursor.insertText(QStringLiteral("<!-- %1 -->").arg(cursor.selectedText()));
        return;
    }
    cursor.insertText(QStringLiteral("<!--  -->"));
    // Four characters back puts the cursor between the two middle spaces, ready for typing.
    cursor.setPosition(cursor.position() - 4);
    setTextCursor(cursor);
}

void MDEditView::commentLine()
{
    const QTextCursor selection = textCursor();
    QTextBlock block = document()->findBlock(selection.selectionStart());
    const QTextBlock last = document()->findBlock(selection.selectionEnd());
    QTextCursor edit(document());
    // The edit block makes all the lines' changes one undo step, even though replaceBlockText uses
    // its own cursors.
    edit.beginEditBlock();
    while (block.isValid()) {
        const QString text = block.text();
        // Toggles per line: <!-- x --> (10 characters) becomes mid(5, 1), which is x, and any
        // other line is wrapped; the minimum of 9 keeps the marks from overlapping, as they would
        // in <!-- -->.
        const bool commented = text.startsWith(QLatin1String("<!-- ")) && text.endsWith(QLatin1String(" -->"))
            && text.size() >= 9;
        replaceBlockText(block, commented ? text.mid(5, text.size() - 9) : QStringLiteral("<!-- %1 -->").arg(text));
        // The selection's last block is included; a selection within one line touches only that
        // line.
        if (block == last)
            break;
        block = block.next();
    }
    edit.endEditBlock();
}

void MDEditView::clearFormat()
{
    QTextCursor cursor = textCursor();
    // Without a selection the whole current line is selected, also on screen.
    if (!cursor.hasSelection()) {
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    // Across paragraphs, selectedText separates them with U+2029 rather than a newline.
    const QString text = cursor.selectedText();
    const QString cleared = markdownEditing::clearFormat(text);
    // Unchanged text is not rewritten, so no empty undo step is made.
    if (cleared != text)
        cursor.insertText(cleared);
}

void MDEditView::titleSetext(int level)
{
    QTextBlock block = textCursor().block();
    // From the underline, the text line above is the one retitled.
    if (isSetextUnderline(block.userState()) && block.previous().isValid())
        block = block.previous();
    static const QRegularExpression hashes(QStringLiteral("^#+\\s*"));
    QString text = block.text();
    // ATX marks go first: # Title becomes Title.
    text.remove(hashes);
    QTextCursor edit(document());
    edit.beginEditBlock();
    // An existing setext heading has its old underline emptied before the new one is written.
    if (isSetextText(block.userState()) && block.next().isValid())
        replaceBlockText(block.next(), QString());
    const QChar line = level == 1 ? QLatin1Char('=') : QLatin1Char('-');
    // The underline matches the text's length: Title at level 1 gets a line of five = signs below
    // it.
    replaceBlockText(block, text + QLatin1Char('\n') + QString(text.size(), line));
    edit.endEditBlock();
}

void MDEditView::titleATX(int level)
{
    const QTextBlock block = textCursor().block();
    const int state = block.userState();
    // A setext heading only turns back into plain text here, whatever the level: its underline
    // line is emptied.
    if (isSetextText(state)) {
        if (block.next().isValid())
            replaceBlockText(block.next(), QString());
        return;
    }
    // On an underline, the cursor moves to the text line and the call repeats there, taking the
    // setext branch.
    if (isSetextUnderline(state) && block.previous().isValid()) {
        QTextCursor up(block.previous());
        setTextCursor(up);
        titleATX(level);
        return;
    }
    static const QRegularExpression heading(QStringLiteral("^(#+)(\\s*)(.+)"));
    const QString text = block.text();
    const QRegularExpressionMatch m = heading.match(text);
    const QString marks(level, QLatin1Char('#'));
    // Without a heading the marks are added; the same level removes them; another level changes
    // their count and keeps the spacing, so ## Foo becomes Foo at level 2 and ### Foo at level 3.
    if (!m.hasMatch())
        replaceBlockText(block, marks + QLatin1Char(' ') + text);
    else if (m.captured(1).size() == level)
        replaceBlockText(block, m.captured(3));
    else
        replaceBlockText(block, marks + m.captured(2) + m.captured(3));
}

// ---------------------------------------------------------------- Return

void MDEditView::keyPressEvent(QKeyEvent *event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only Return without a selection in an editable field is handled here; everything else goes
    // to the base.
    if (!isReturn || textCursor().hasSelection() || isReadOnly()) {
        textEditView::keyPressEvent(event);
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl+Return breaks the line with no continuation.
        textCursor().insertBlock();
    } else {
        if (event->modifiers() & Qt::ShiftModifier)
            textCursor().insertText(QStringLiteral("  ")); // a hard line break
        // After Shift's two spaces the line ends in two blanks, which continuation reads as a
        // continuation line of a list item.
        handleCarriageReturn();
    }
    ensureCursorVisible();
}

bool MDEditView::fenceIsOpen(const QTextBlock &opening) const
{
    // Read from the text rather than the block states: a long text is
    // highlighted while idle, and its end may not be known yet.
    const QString line = opening.text();
    // Scans the following blocks to the document's end until one closes this fence.
    for (QTextBlock b = opening.next(); b.isValid(); b = b.next()) {
        if (markdownEditing::closesFence(b.text(), line))
            return false;
    }
    return true;
}

QString MDEditView::continuation(const QTextBlock &block, bool *endsList, bool *endsQuote, bool *fence) const
{
    const QString text = block.text();
    const int state = block.userState();
    if (state == MS::MarkdownStateNumberedList || state == MS::MarkdownStateBulletPointList) {
        const QRegularExpressionMatch m = listRegex().match(text);
        if (!m.hasMatch())
            return QString();
        // An item with nothing after its marker ends the list: 3. alone sets endsList.
        if (text.mid(m.capturedLength()).trimmed().isEmpty()) {
            *endsList = true;
            return QString();
        }
        QString automatic = m.captured(0);
        // Numbered and lettered markers are advanced by nextListNumber, the number being the
        // marker without its delimiter (12 for 12.), and indent, delimiter and blanks are kept;
        // bullets repeat as they are.
        if (!m.captured(3).isEmpty()) {
            const QString number = m.captured(2).chopped(m.captured(4).size());
            automatic = m.captured(1) + markdownEditing::nextListNumber(number) + m.captured(4) + m.captured(5);
        }
        // For - item ending in two spaces, the next line gets two spaces, the width of - and its
        // blank, instead of a new marker.
        if (text.endsWith(QLatin1String("  ")))
            automatic = QString(automatic.size(), QLatin1Char(' ')); // a continuation line of the item
        return automatic;
    }
    if (state == MS::MarkdownStateBlockquote) {
        const QRegularExpressionMatch m = blockquoteRegex().match(text);
        if (!m.hasMatch())
            return QString();
        // Return on a quote line with nothing after its marks ends the
        // quote, as an empty item ends a list: the narration after it is
        // not quoted.
        if (text.mid(m.capturedLength()).trimmed().isEmpty()) {
            *endsQuote = true;
            return QString();
        }
        return m.captured(0);
    }
    // Only a fence's opening line (its previous block has another state) gets a closing fence, and
    // only when none follows; for the first block previous() is invalid, with state -1, so it
    // counts as an opening.
    if (isFence(state) && block.previous().userState() != state && fenceIsOpen(block)) {
        const QString closing = markdownEditing::closingFence(text);
        if (!closing.isEmpty()) {
            *fence = true;
            // The leading newline leaves an empty line before the closing fence, and
            // handleCarriageReturn puts the cursor back onto it.
            return QLatin1Char('\n') + closing;
        }
    }
    return leadingWhitespace(text);
}

void MDEditView::handleCarriageReturn()
{
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    QString automatic;
    bool endsList = false;
    bool endsQuote = false;
    bool fence = false;
    // Return inside a line carries only the indentation left of the cursor: for four spaces and
    // foo with the cursor at 2, the new line starts with two spaces.
    if (!cursor.atBlockEnd()) {
        automatic = leadingWhitespace(block.text()).left(cursor.positionInBlock());
    } else {
        automatic = continuation(block, &endsList, &endsQuote, &fence);
    }
    cursor.beginEditBlock();
    if (endsList || endsQuote) {
        // The empty item or quote line goes; a list's indentation stays.
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(endsList ? listRegex().match(block.text()).captured(1) : QString());
    }
    cursor.insertBlock();
    cursor.insertText(automatic);
    // After ``` at a line's end, the text reads ```, an empty line, ```; the cursor returns to the
    // end of that empty middle line.
    if (fence) {
        cursor.movePosition(QTextCursor::PreviousBlock);
        cursor.movePosition(QTextCursor::EndOfBlock);
    }
    cursor.endEditBlock();
    // The view takes the edited cursor, so the caret lands after the inserted text.
    setTextCursor(cursor);
}

// ---------------------------------------------------------------- scrolling and focus

void MDEditView::centerCursor(bool force)
{
    const QRect cursor = cursorRect();
    const QRect view = viewport()->rect();
    // Scrolls only when forced, in typewriter mode, or when the cursor touches or passes the
    // viewport's top or bottom; the shift aligns both centers, so a cursor centered at y 500 in a
    // view centered at 200 scrolls by 300.
    if (force || typewriterMode() || cursor.bottom() >= view.bottom() || cursor.top() <= view.top()) {
        QScrollBar *bar = verticalScrollBar();
        bar->setValue(bar->value() + cursor.center().y() - view.center().y());
    }
}

void MDEditView::scrollBarRangeChanged(int min, int max)
{
    Q_UNUSED(min);
    // An auto-resizing field grows with its text and has nothing to scroll.
    if (!typewriterMode() || autoResizes())
        return;
    // Room below the last line, so that it too can reach the middle.
    QScrollBar *bar = verticalScrollBar();
    // Blocked because setMaximum would emit rangeChanged again and re-enter this slot, adding the
    // height once more.
    const QSignalBlocker blocker(bar);
    bar->setMaximum(max + viewport()->height());
}

void MDEditView::cursorMoved()
{
    if (!autoResizes() && isVisible())
        centerCursor();
    const QTextBlock current = textCursor().block();
    // Revision and position are recorded before any early return, so the next move compares
    // against this one even while focus mode is off.
    const int revision = document()->revision();
    const bool edited = revision != _lastRevision;
    _lastRevision = revision;
    // The old position is looked up in the current document; a negative value means none was
    // recorded.
    const QTextBlock previous = _lastCursorPosition >= 0 ? document()->findBlock(_lastCursorPosition) : QTextBlock();
    _lastCursorPosition = textCursor().position();
    BasicHighlighter *highlighter = syntaxHighlighter();
    const QString mode = focusMode();
    if (!highlighter || ignoresFocusMode() || mode.isEmpty())
        return;
    // Only the paragraph left and the paragraph entered change their look.
    // Typing in a paragraph has just highlighted it with the cursor where it
    // is now; in paragraph mode, moving inside it changes nothing.
    if (previous.isValid() && previous != current) {
        // The block left is rehighlighted with the cursor now elsewhere, and the block entered
        // follows below.
        highlighter->rehighlightBlock(previous);
    } else if (edited || mode == QLatin1String("paragraph")) {
        return;
    }
    // Reached on a block change, or within one block on a move without an edit in a mode other
    // than paragraph.
    highlighter->rehighlightBlock(current);
}

// ---------------------------------------------------------------- links and images

QList<QRect> MDEditView::spanRects(int start, int end) const
{
    QTextCursor a(document());
    a.setPosition(start);
    QTextCursor b(document());
    b.setPosition(end);
    const QRect first = cursorRect(a);
    const QRect last = cursorRect(b);
    // Start and end on one visual line give one rectangle from the start's top-left to the end's
    // bottom-right.
    if (first.top() == last.top())
        return {QRect(first.topLeft(), last.bottomRight())};
    const int right = viewport()->width();
    QList<QRect> rects{QRect(first.topLeft(), QPoint(right, first.bottom()))};
    // The visual lines in between, whole width.
    if (last.top() > first.bottom() + 1)
        rects << QRect(QPoint(0, first.bottom() + 1), QPoint(right, last.top() - 1));
    // For a start on the line at y 0 to 19 and an end on the line at 40 to 59: start to the right
    // edge over 0 to 19, full width over 20 to 39, left edge to the end over 40 to 59.
    rects << QRect(QPoint(0, last.top()), last.bottomRight());
    return rects;
}

QList<MDEditView::ClickThing> MDEditView::clickThings(const QTextBlock &block) const
{
    QList<ClickThing> things;
    const QString text = block.text();
    // Images come first: the [alt](address) inside an image also matches the inline pattern, and
    // clickThingAt takes the first thing containing the point, so the image wins.
    const QList<QPair<clickKind, const QRegularExpression *>> expressions{
        {imageLink, &imageRegex()}, {automaticLink, &automaticLinkRegex()}, {inlineLink, &inlineLinkRegex()}};
    for (const auto &[kind, re] : expressions) {
        QRegularExpressionMatchIterator it = re->globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            ClickThing thing;
            thing.regex = kind;
            // All groups are kept so that address can choose by kind.
            thing.texts = m.capturedTexts();
            thing.position = block.position() + m.capturedStart();
            thing.rects = spanRects(thing.position, block.position() + m.capturedEnd());
            things << thing;
        }
    }
    return things;
}

std::optional<MDEditView::ClickThing> MDEditView::clickThingAt(const QPoint &pos) const
{
    // cursorForPosition gives the nearest block, so only its links are tested, and their
    // rectangles decide whether the pointer is really on one.
    const QTextBlock block = cursorForPosition(pos).block();
    for (const ClickThing &thing : clickThings(block)) {
        if (thing.contains(pos))
            return thing;
    }
    return std::nullopt;
}

void MDEditView::setPointingCursor(bool on)
{
    // An unchanged state skips setCursor, which mouseMoveEvent would otherwise call on every move.
    if (on == _pointing)
        return;
    _pointing = on;
    viewport()->setCursor(on ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void MDEditView::doTooltip(const QPoint &pos, const QString &message)
{
    QToolTip::showText(viewport()->mapToGlobal(pos), message, this);
}

void MDEditView::mouseMoveEvent(QMouseEvent *event)
{
    textEditView::mouseMoveEvent(event);
    const std::optional<ClickThing> thing = clickThingAt(event->pos());
    if (!thing) {
        setPointingCursor(false);
        QToolTip::hideText();
        return;
    }
    setPointingCursor(true);
    if (thing->regex == imageLink) {
        // The image tooltip goes one line height below the pointer, clear of the link, and appears
        // once ImageTooltip has a result.
        const int below = thing->rects.first().height();
        ImageTooltip::instance()->fromUrl(thing->address(), event->pos() + QPoint(0, below), this);
        return;
    }
    // The address, not the link's text: that is what a click opens.
    const linkTarget target(thing->address(), currentProjectPath());
    // white-space:pre keeps the address on one line; the {} placeholder is filled with replace,
    // not with arg.
    doTooltip(event->pos(), QStringLiteral("<p style='white-space:pre'>%1</p>")
                                .arg(tr("{} (CTRL+Click to open)").replace(QLatin1String("{}"), target.escapedAddress())));
}

void MDEditView::mouseReleaseEvent(QMouseEvent *event)
{
    textEditView::mouseReleaseEvent(event);
    // Links open only with Ctrl held; a plain click just places the cursor.
    if (!(event->modifiers() & Qt::ControlModifier))
        return;
    if (const std::optional<ClickThing> thing = clickThingAt(event->pos())) {
        setPointingCursor(false);
        openLink(thing->address());
    }
}

void MDEditView::openLink(const QString &address)
{
    // Web and mail addresses and the project's own files open at once; a
    // received project's other links (a program, a file elsewhere) only
    // after the writer agreed.
    const linkTarget target(address, currentProjectPath());
    // Other links need an answer first, with Cancel as the default; only Open goes on to openURL.
    if (target.what() == linkTarget::kind::other) {
        const auto answer = dialogs::question(
            this, tr("Open link"),
            tr("This link leads neither to a web page nor to a file of the project:\n\n%1\n\nOpen it all the same?")
                .arg(address),
            QMessageBox::Open | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Open)
            return;
    }
    openURL(target.url().toString());
}
