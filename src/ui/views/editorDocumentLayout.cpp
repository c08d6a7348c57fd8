/*
 * Lays out a QTextDocument as one endless page for the editor, keeping each paragraph's height in
 * pixels, space above included, as the block's line count. A block's first line number is then its
 * top below the margin, and findBlockByLineNumber finds the paragraph at a height. Short texts are
 * laid out at once. Long ones start from estimates based on an average character width and line
 * height, and get their real layout when drawn, hit-tested or measured, or in timed idle steps.
 * Differences from the estimates are gathered and announced by announceSizeChange. A null page
 * size pauses all of this.
 */
#include "ui/views/editorDocumentLayout.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimerEvent>
#include <QtMath>

#include <limits>

namespace {

// Wider than any line; stands for "no wrapping" when the page has no width.
constexpr qreal unlimitedWidth = 1e6;
// A rectangle that covers everything below its top.
constexpr qreal everything = 1e9;
// How long one idle step may lay out paragraphs before the editor gets its
// events back, in nanoseconds.
constexpr qint64 idleBudget = 4000000;

// Real layout leaves the paragraph's QTextLayout with lines. An estimated or cleared one has none,
// even while the block's line count holds its estimated height.
bool isLaidOut(const QTextBlock &block)
{
    return block.layout()->lineCount() > 0;
}

} // namespace

bool editorDocumentLayout::Geometry::operator==(const Geometry &o) const
{
    return width == o.width && font == o.font && margin == o.margin && indentWidth == o.indentWidth
        && tabStop == o.tabStop && wrapMode == o.wrapMode && flags == o.flags;
}

editorDocumentLayout::editorDocumentLayout(QTextDocument *document)
    : QAbstractTextDocumentLayout(document)
{
}

int editorDocumentLayout::cursorWidth() const
{
    return m_cursorWidth;
}

void editorDocumentLayout::setCursorWidth(int width)
{
    m_cursorWidth = width;
}

bool editorDocumentLayout::isComplete() const
{
    return !m_idle.isActive();
}

void editorDocumentLayout::setViewTop(qreal y)
{
    m_viewTop = y;
}

int editorDocumentLayout::pageCount() const
{
    return 1;
}

bool editorDocumentLayout::paused() const
{
    // A null page size pauses layout: documentChanged only drops the layouts of changed
    // paragraphs, drawing and hit testing do nothing, and idle steps stop.
    return document()->pageSize().isNull();
}

qreal editorDocumentLayout::margin() const
{
    return document()->documentMargin();
}

qreal editorDocumentLayout::textWidth() const
{
    const qreal page = document()->pageSize().width();
    // A negative page width means no wrapping and gives -1; e.g. a 600-wide page with margin 20
    // gives 560, and a 30-wide one gives 0.
    return page < 0 ? -1 : qMax<qreal>(0, page - 2 * margin());
}

editorDocumentLayout::Geometry editorDocumentLayout::currentGeometry() const
{
    const QTextDocument *doc = document();
    const QTextOption option = doc->defaultTextOption();
    Geometry g;
    g.width = doc->pageSize().width();
    g.font = doc->defaultFont().toString();
    g.margin = doc->documentMargin();
    g.indentWidth = doc->indentWidth();
    g.tabStop = option.tabStopDistance();
    g.wrapMode = option.wrapMode();
    g.flags = int(option.flags());
    return g;
}

// ---------------------------------------------------------------------------
// Following the document

void editorDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    if (paused()) {
        // Nothing is laid out until the editor gives the page its width
        // again, which lays out the whole text anew; meanwhile lines of the
        // changed paragraphs are not kept.
        m_pausedChanges = true;
        // The last paragraph touched; e.g. 5 characters added at position 100 reach the one
        // holding 104, while a pure removal touches only the first.
        const QTextBlock last = document()->findBlock(from + qMax(0, charsAdded - 1));
        for (QTextBlock b = document()->findBlock(from); b.isValid(); b = b.next()) {
            b.clearLayout();
            if (b == last)
                break;
        }
        return;
    }
    const bool whole = charsRemoved == 0 && charsAdded == document()->characterCount();
    if (whole)
        relayoutAll();
    else
        relayoutRange(from, charsAdded);
}

void editorDocumentLayout::relayoutAll()
{
    // Called for a change of the page (the editor resized), of the default
    // font, margins or text options, and for a new text.
    const Geometry g = currentGeometry();
    const bool sameGeometry = g == m_geometry;
    // A resize that keeps the page width, e.g. one that changes only the height, leaves the
    // geometry equal and nothing edited, so only the size is announced.
    const bool changed = !sameGeometry || m_pausedChanges || document()->revision() != m_revision;
    m_geometry = g;
    m_pausedChanges = false;
    m_revision = document()->revision();
    if (!changed) {
        emit documentSizeChanged(documentSize()); // only the page's height changed
        return;
    }
    m_idle.stop();
    // The average character width depends on the font; formatMetrics measures it again on first
    // use.
    if (!sameGeometry)
        m_charWidth = 0;
    // Texts of up to eagerLength characters are laid out fully now; longer ones get estimates and
    // idle layout.
    const bool eager = document()->characterCount() <= eagerLength;
    FormatCache formats;
    qreal previousBottom = -1;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        b.clearLayout();
        const FormatMetrics &metrics = formatMetrics(formats, b);
        if (!b.isVisible())
            b.setLineCount(0);
        else if (eager)
            ensureLaidOut(b);
        else
            b.setLineCount(estimatedHeight(b, metrics, previousBottom));
        previousBottom = metrics.bottom;
    }
    // Every position is new and the whole view is repainted below, so no shift is carried over.
    m_pendingShift = 0;
    m_sizeChanged = false;
    if (!eager) {
        m_idleBlock = 0;
        m_idle.start(0, this);
    }
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0, 0, everything, everything));
}

void editorDocumentLayout::relayoutRange(int from, int length)
{
    QTextDocument *doc = document();
    QTextBlock first = doc->findBlock(from);
    // A change past the last paragraph, e.g. a removal at the end, starts at the last one.
    if (!first.isValid())
        first = doc->lastBlock();
    const QTextBlock last = doc->findBlock(from + qMax(0, length - 1));
    // A paste of a whole book is laid out lazily, like a loaded one. In a long
    // text, paragraphs not laid out before (never shown yet, or new) wait
    // until they are drawn or their turn comes while idle.
    const bool longText = doc->characterCount() > eagerLength;
    const bool lazy = length > eagerLength;
    bool leftForLater = lazy;
    // The revision is recorded so that a later relayoutAll with the same geometry does not count
    // this edit again.
    m_revision = doc->revision();
    FormatCache formats;
    const qreal top = slotTop(first);
    bool heightChanged = false;
    QTextBlock b = first;
    for (; b.isValid(); b = b.next()) {
        const bool wasLaidOut = longText && isLaidOut(b);
        b.clearLayout();
        const QTextBlockFormat format = b.blockFormat();
        int height = 0;
        if (!b.isVisible()) {
            height = 0;
        } else if (lazy || (longText && !wasLaidOut)) {
            height = estimatedHeight(b, formatMetrics(formats, b),
                                     b.previous().isValid() ? b.previous().blockFormat().bottomMargin() : -1);
            leftForLater = true;
        } else {
            height = qCeil(gapAbove(b, format) + layoutBlock(b, format));
        }
        heightChanged |= setHeight(b, height);
        if (b == last || !last.isValid())
            break;
    }
    // The next paragraph's space above depends on this one's space below.
    const QTextBlock next = b.isValid() ? b.next() : QTextBlock();
    // Only a next paragraph with a real layout is redone; an estimated one keeps its estimate
    // until its turn comes.
    if (next.isValid() && next.isVisible() && isLaidOut(next)) {
        const QTextBlockFormat format = next.blockFormat();
        QTextBlock(next).clearLayout();
        heightChanged |= setHeight(next, qCeil(gapAbove(next, format) + layoutBlock(next, format)));
    }
    // The idle pass starts at the first changed paragraph, or a running pass steps back to it;
    // e.g. idle work at paragraph 500 and an edit in paragraph 20 make it go on from 20.
    if (leftForLater && !m_idle.isActive()) {
        m_idleBlock = first.blockNumber();
        m_idle.start(0, this);
    } else if (m_idle.isActive()) {
        m_idleBlock = qMin(m_idleBlock, first.blockNumber());
    }
    const qreal bottom = next.isValid() ? slotTop(next) + next.lineCount() : everything;
    // When no height changed, only the changed paragraphs down to the next one's bottom are
    // repainted. When a height changed, everything below is repainted, since the text under them
    // moved.
    emit update(QRectF(0, top, everything, heightChanged ? everything : bottom - top));
    if (heightChanged)
        emit documentSizeChanged(documentSize());
}

// ---------------------------------------------------------------------------
// Laying out paragraphs

qreal editorDocumentLayout::gapAbove(const QTextBlock &block, const QTextBlockFormat &format) const
{
    // Like margins of paragraphs in print, the space between two paragraphs
    // is the larger of the two, not their sum.
    const QTextBlock previous = block.previous();
    const qreal top = format.topMargin();
    // e.g. a top margin of 6 after a bottom margin of 10 gives 10.
    return previous.isValid() ? qMax(top, previous.blockFormat().bottomMargin()) : top;
}

qreal editorDocumentLayout::layoutBlock(const QTextBlock &block, const QTextBlockFormat &format) const
{
    QTextLayout *layout = block.layout();
    const Qt::LayoutDirection direction = block.textDirection();
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(direction);
    option.setAlignment(QStyle::visualAlignment(direction, format.alignment()));
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    if (!tabs.isEmpty())
        option.setTabs(tabs);
    if (format.nonBreakableLines())
        option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);

    qreal left = format.leftMargin();
    qreal right = format.rightMargin();
    const qreal indent = format.indent() * document()->indentWidth();
    (direction == Qt::RightToLeft ? right : left) += indent;
    const qreal width = textWidth();
    const qreal available = width < 0 ? unlimitedWidth : qMax<qreal>(0, width - left - right);

    layout->beginLayout();
    qreal y = 0;
    qreal last = 0; // the height the last line takes instead of its spacing
    bool firstLine = true;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        const qreal textIndent = firstLine ? format.textIndent() : 0;
        line.setLineWidth(qMax<qreal>(0, available - textIndent));
        // Lines follow each other at their font's line spacing; the last one
        // takes its whole height, down to the lowest descender.
        const qreal natural = qCeil(line.ascent() + line.descent() + line.leading());
        // The spacing follows the paragraph's line-height rule, applied to the font's natural
        // height; e.g. natural 20 at a proportional height of 150 gives 30.
        const qreal spacing = format.lineHeight(natural, 1.0);
        qreal adjustment = 0;
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
            adjustment = line.ascent() + qMax<qreal>(line.leading(), 0) - spacing * 4 / 5;
        else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
            adjustment = line.height() - spacing;
        line.setPosition(QPointF(left + (direction == Qt::RightToLeft ? 0 : textIndent), y - adjustment));
        y += spacing;
        last = format.lineHeightType() == QTextBlockFormat::FixedHeight
            ? spacing
            : format.lineHeight(qMax<qreal>(natural, line.height()), 1.0);
        last -= spacing;
        firstLine = false;
    }
    layout->endLayout();
    // The paragraph's height: the spacing of every line plus the last line's extra.
    return y + last;

}

const editorDocumentLayout::FormatMetrics &editorDocumentLayout::formatMetrics(FormatCache &cache,
                                                                               const QTextBlock &block) const
{
    const int index = block.blockFormatIndex();
    auto found = cache.find(index);
    if (found != cache.end())
        return *found;
    // The average width and line height are measured once per geometry, since relayoutAll zeroes
    // the width when the geometry changes.
    if (m_charWidth <= 0) {
        const QFontMetricsF metrics(document()->defaultFont());
        // An average over ordinary prose rather than over every glyph.
        const QString sample = QStringLiteral("The waves broke on the old quay, and she wrote it all down.");
        m_charWidth = metrics.horizontalAdvance(sample) / sample.size();
        m_lineHeight = qCeil(metrics.ascent() + metrics.descent() + qMax<qreal>(metrics.leading(), 0));
    }
    const QTextBlockFormat format = block.blockFormat();
    FormatMetrics m;
    m.top = format.topMargin();
    m.bottom = format.bottomMargin();
    m.textIndent = format.textIndent();
    m.lineHeight = format.lineHeight(m_lineHeight, 1.0);
    const qreal width = textWidth();
    m.available = width < 0 ? -1
                            : width - format.leftMargin() - format.rightMargin()
            - format.indent() * document()->indentWidth();
    return *cache.insert(index, m);
}

int editorDocumentLayout::estimatedHeight(const QTextBlock &block, const FormatMetrics &m, qreal previousBottom) const
{
    int lines = 1;
    // A paragraph counts as one line when the room is no wider than four average characters, or
    // when nothing wraps.
    if (m.available > m_charWidth * 4) {
        // Lines break between words: a little of each line stays empty.
        const qreal text = (block.length() - 1) * m_charWidth + m.textIndent;
        // Four characters of each line are held back for word breaks; e.g. character width 8, room
        // 432, and 100 characters plus the separator give 800 / 400 = 2 lines.
        lines = qMax(1, qCeil(text / (m.available - m_charWidth * 4)));
    }
    // The slot also holds the gap above, the larger of the two margins, as gapAbove computes it.
    return qCeil(qMax(m.top, previousBottom) + lines * m.lineHeight);
}

bool editorDocumentLayout::setHeight(const QTextBlock &block, int height) const
{
    // An equal height reports no change, so callers neither repaint nor announce for it.
    const int old = block.lineCount();
    if (old == height)
        return false;
    // QTextBlock is a handle, so the copy writes the height into the document's own block.
    QTextBlock(block).setLineCount(height);
    return true;
}

bool editorDocumentLayout::ensureLaidOut(const QTextBlock &block) const
{
    // Returns true only when the real height differs from what the slot held.
    if (!block.isVisible() || isLaidOut(block))
        return false;
    const QTextBlockFormat format = block.blockFormat();
    const int height = qCeil(gapAbove(block, format) + layoutBlock(block, format));
    const int old = block.lineCount();
    if (height == old)
        return false;
    // Paragraphs wholly above the visible part move the visible text (whose
    // top has already moved by the shift not yet passed on to the editor).
    if (slotTop(block) + old <= m_viewTop + m_pendingShift)
        m_pendingShift += height - old;
    setHeight(block, height);
    m_sizeChanged = true;
    return true;
}

void editorDocumentLayout::layoutAll()
{
    // Lays out every paragraph for real, ends the idle pass and announces the result at once.
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        ensureLaidOut(b);
    m_idle.stop();
    announceSizeChange(false);
}

// ---------------------------------------------------------------------------
// Idle layout

void editorDocumentLayout::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_idle.timerId())
        idleStep();
    else
        QAbstractTextDocumentLayout::timerEvent(event);
}

void editorDocumentLayout::idleStep()
{
    // A paused layout stops idle work; relayoutAll starts it again once the page has a width.
    if (paused()) {
        m_idle.stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    QTextBlock b = document()->findBlockByNumber(m_idleBlock);
    int checked = 0;
    for (; b.isValid(); b = b.next()) {
        ensureLaidOut(b);
        // The clock is read every 16 paragraphs, and the loop leaves once more than 4 ms have
        // passed.
        if (++checked % 16 == 0 && clock.nsecsElapsed() > idleBudget) {
            b = b.next();
            break;
        }
    }
    if (b.isValid()) {
        m_idleBlock = b.blockNumber();
    } else {
        m_idle.stop();
        m_idleBlock = document()->blockCount();
    }
    announceSizeChange(false);
}

void editorDocumentLayout::announceSizeChange(bool later) const
{
    if (!m_sizeChanged && m_pendingShift == 0)
        return;
    auto *self = const_cast<editorDocumentLayout *>(this);
    // From drawing and queries the announcement is queued. m_announceQueued keeps a single queued
    // call waiting at a time, and that call carries every change gathered meanwhile.
    if (later) {
        if (!m_announceQueued) {
            m_announceQueued = true;
            QMetaObject::invokeMethod(
                self,
                [self] {
                    self->m_announceQueued = false;
                    self->announceSizeChange(false);
                },
                Qt::QueuedConnection);
        }
        return;
    }
    // The pending values are cleared before the signals, so a call made while they are handled
    // finds nothing to repeat.
    const qreal shift = m_pendingShift;
    m_pendingShift = 0;
    m_sizeChanged = false;
    emit self->documentSizeChanged(documentSize());
    if (shift != 0) {
        // Text above the view moved by shift pixels, so the whole view is repainted.
        emit self->contentShifted(shift);
        emit self->update(QRectF(0, 0, everything, everything));
    }
}

// ---------------------------------------------------------------------------
// Positions

qreal editorDocumentLayout::slotTop(const QTextBlock &block) const
{
    // e.g. margin 4 and slots of 30 and 42 above give a top of 76.
    return margin() + block.firstLineNumber();
}

QPointF editorDocumentLayout::place(const QTextBlock &block, qreal top) const
{
    // Lines are positioned relative to their paragraph, placed here when it
    // is drawn or asked about: after edits above it, where it is found now.
    const QPointF origin(margin(), top + gapAbove(block, block.blockFormat()));
    block.layout()->setPosition(origin);
    return origin;
}

QTextBlock editorDocumentLayout::blockAt(qreal y) const
{
    const QTextDocument *doc = document();
    const qreal inside = y - margin();
    if (inside < 0)
        return doc->begin();
    // The pixel offset is the line number; a height past the end gives the last paragraph.
    const QTextBlock block = doc->findBlockByLineNumber(int(inside));
    return block.isValid() ? block : doc->lastBlock();
}

qreal editorDocumentLayout::contentHeight() const
{
    const QTextBlock last = document()->lastBlock();
    // The last paragraph's bottom margin belongs to no slot, since a slot holds only the space
    // above, so it is added here.
    return 2 * margin() + last.firstLineNumber() + last.lineCount() + last.blockFormat().bottomMargin();
}

QSizeF editorDocumentLayout::documentSize() const
{
    const qreal page = document()->pageSize().width();
    return QSizeF(page > 0 ? page : 0, contentHeight());
}

QRectF editorDocumentLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (frame != document()->rootFrame())
        return QRectF();
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF editorDocumentLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (paused() || !block.isValid() || !block.isVisible())
        return QRectF();
    // A paragraph asked about gets its real layout first, so the rectangle does not come from an
    // estimate.
    ensureLaidOut(block);
    const QPointF origin = place(block, slotTop(block));
    QTextLayout *layout = block.layout();
    QRectF rect = layout->boundingRect();
    rect.moveTopLeft(origin);
    announceSizeChange(true);
    return rect;
}

// ---------------------------------------------------------------------------
// Drawing and hit testing

void editorDocumentLayout::draw(QPainter *painter, const PaintContext &context)
{
    if (paused())
        return;
    const bool clipped = context.clip.isValid();
    // Drawing starts at the paragraph under the clip's top, or at the first paragraph when there
    // is no clip.
    QTextBlock block = clipped ? blockAt(context.clip.top()) : document()->begin();
    const qreal bottom = clipped ? context.clip.bottom() : std::numeric_limits<qreal>::max();
    qreal top = slotTop(block);
    for (; block.isValid() && top <= bottom; block = block.next()) {
        if (!block.isVisible())
            continue;
        ensureLaidOut(block);
        const QPointF origin = place(block, top);
        drawBlock(painter, context, block, origin);
        // After ensureLaidOut the slot holds the real height, so top follows the drawn text.
        top += block.lineCount();
    }
    announceSizeChange(true);
}

void editorDocumentLayout::drawBlock(QPainter *painter, const PaintContext &context, const QTextBlock &block,
                                     const QPointF &origin) const
{
    QTextLayout *layout = block.layout();
    const int position = block.position();
    const int length = block.length();

    const QBrush background = block.blockFormat().background();
    if (background.style() != Qt::NoBrush) {
        // Without wrapping, the background is as wide as the paragraph's own text.
        const qreal width = textWidth() < 0 ? layout->boundingRect().width() : textWidth();
        painter->fillRect(QRectF(origin.x(), origin.y(), width, layout->boundingRect().height()), background);
    }

    QVector<QTextLayout::FormatRange> selections;
    for (const Selection &range : context.selections) {
        const int start = range.cursor.selectionStart() - position;
        const int end = range.cursor.selectionEnd() - position;
        QTextLayout::FormatRange o;
        if (start < length && end > 0 && end > start) {
            o.start = start;
            o.length = end - start;
        } else if (!range.cursor.hasSelection() && range.format.hasProperty(QTextFormat::FullWidthSelection)
                   && block.contains(range.cursor.position())) {
            // A whole-line highlight needs only a position to name the line.
            const QTextLine line = layout->lineForTextPosition(range.cursor.position() - position);
            o.start = line.textStart();
            o.length = line.textLength();
            // e.g. a line running to the end of the text reaches length - 1; one more covers the
            // paragraph separator.
            if (o.start + o.length == length - 1)
                ++o.length; // and the line's end
        } else {
            continue;
        }
        o.format = range.format;
        selections.append(o);
    }

    painter->setPen(context.palette.color(QPalette::Text));
    layout->draw(painter, QPointF(), selections, context.clip.isValid() ? context.clip : QRectF());

    int cursor = context.cursorPosition;
    // A cursorPosition below -1 puts the cursor inside input-method pre-edit text, at -(value + 2)
    // past its start; e.g. -5 is 3 characters in.
    const bool preedit = cursor < -1 && !layout->preeditAreaText().isEmpty();
    if ((cursor >= position && cursor < position + length) || preedit) {
        cursor = preedit ? layout->preeditAreaPosition() - (cursor + 2) : cursor - position;
        layout->drawCursor(painter, QPointF(), cursor, m_cursorWidth);
    }
}

int editorDocumentLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    if (paused())
        return -1;
    QTextBlock block = blockAt(point.y());
    // A paragraph's real height may put the point into a neighbour.
    for (int tries = 0; tries < 8 && ensureLaidOut(block); ++tries) {
        const QTextBlock again = blockAt(point.y());
        if (again == block)
            break;
        block = again;
    }
    while (block.isValid() && !block.isVisible())
        block = block.next();
    if (!block.isValid())
        return -1;
    ensureLaidOut(block);
    const QPointF origin = place(block, slotTop(block));
    const int result = hitTestBlock(block, point - origin, accuracy);
    announceSizeChange(true);
    return result;
}

int editorDocumentLayout::hitTestBlock(const QTextBlock &block, const QPointF &point,
                                       Qt::HitTestAccuracy accuracy) const
{
    const QTextLayout *layout = block.layout();
    const int count = layout->lineCount();
    // A paragraph without lines misses an exact hit and otherwise gives its start.
    if (count == 0)
        return accuracy == Qt::ExactHit ? -1 : block.position();
    const bool exact = accuracy == Qt::ExactHit;
    if (exact && point.y() < layout->lineAt(0).y())
        return -1;
    int i = 0;
    while (i < count - 1 && point.y() >= layout->lineAt(i).rect().bottom())
        ++i;
    const QTextLine line = layout->lineAt(i);
    if (exact) {
        const QRectF text = line.naturalTextRect();
        // An exact hit needs the point inside the line's text, neither beside it nor below it.
        if (point.y() >= line.rect().bottom() || point.x() < text.left() || point.x() > text.right())
            return -1;
    }
    return block.position() + line.xToCursor(point.x(), QTextLine::CursorBetweenCharacters);
}
