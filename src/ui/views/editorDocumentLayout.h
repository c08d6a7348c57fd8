#pragma once
// The layout of the text editors' documents: plain paragraphs (no frames,
// tables or lists), laid out so that typing costs the same in a 200-word
// scene and in a million-word manuscript.
//
// Qt's own document layout keeps the absolute position of every paragraph
// and moves all the paragraphs after an edited one on each keystroke. Here a
// paragraph's height is kept in the document's block map (the "line count"
// of the block, which Qt sums up in a balanced tree): the top of a paragraph,
// and the paragraph at a given height, are found in logarithmic time, and an
// edit changes one number. Long texts are laid out lazily: paragraphs not laid
// out yet have an estimated height, the visible ones are laid out when drawn,
// and the rest in short steps while the application is idle. Short texts are
// laid out whole at once, so their sizes are exact from the start.

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <QHash>
#include <QTextBlock>
#include <QTextOption>

class QTextBlockFormat;

class editorDocumentLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT
    // Set by the editor through this property name.
    Q_PROPERTY(int cursorWidth READ cursorWidth WRITE setCursorWidth)

public:
    explicit editorDocumentLayout(QTextDocument *document);

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    int cursorWidth() const;
    void setCursorWidth(int width);

    // Texts up to this many characters are laid out whole when they change.
    static constexpr int eagerLength = 200000;

    // True when every paragraph is laid out and the document's size is exact.
    bool isComplete() const;
    // Lays out every paragraph not laid out yet.
    void layoutAll();

    // The top of the editor's visible part, in document coordinates: when
    // paragraphs above it get their real height, contentShifted() tells by
    // how much, so that the editor keeps showing the same text.
    void setViewTop(qreal y);

signals:
    void contentShifted(qreal dy);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // What the lines of a laid-out paragraph depend on besides its own text
    // and formats: when it changes, every paragraph is laid out anew.
    struct Geometry
    {
        qreal width = -1;
        QString font;
        qreal margin = 0;
        qreal indentWidth = 0;
        qreal tabStop = 0;
        int wrapMode = 0;
        int flags = 0;
        bool operator==(const Geometry &o) const;
    };

    // What estimating a paragraph's height needs of its format, found once
    // per format rather than once per paragraph.
    struct FormatMetrics
    {
        qreal top = 0;
        qreal bottom = 0;
        qreal textIndent = 0;
        qreal lineHeight = 0;
        qreal available = -1;
    };
    using FormatCache = QHash<int, FormatMetrics>;

    bool paused() const;
    Geometry currentGeometry() const;
    qreal textWidth() const;
    qreal margin() const;

    void relayoutAll();
    void relayoutRange(int from, int length);
    // Lays out the paragraph if it is not; returns true when its height changed.
    bool ensureLaidOut(const QTextBlock &block) const;
    qreal layoutBlock(const QTextBlock &block, const QTextBlockFormat &format) const;
    const FormatMetrics &formatMetrics(FormatCache &cache, const QTextBlock &block) const;
    // previousBottom: the space below the paragraph before, -1 for none.
    int estimatedHeight(const QTextBlock &block, const FormatMetrics &metrics, qreal previousBottom) const;
    qreal gapAbove(const QTextBlock &block, const QTextBlockFormat &format) const;
    bool setHeight(const QTextBlock &block, int height) const;

    qreal slotTop(const QTextBlock &block) const;
    // Places the laid-out paragraph whose slot starts at `top`; returns where its lines start.
    QPointF place(const QTextBlock &block, qreal top) const;
    QTextBlock blockAt(qreal y) const;
    qreal contentHeight() const;

    void drawBlock(QPainter *painter, const PaintContext &context, const QTextBlock &block, const QPointF &offset) const;
    int hitTestBlock(const QTextBlock &block, const QPointF &point, Qt::HitTestAccuracy accuracy) const;

    void startIdleLayout();
    void idleStep();
    // Tells the editor what lazily laid-out paragraphs changed, later when
    // asked from a drawing or a query, where signals would re-enter the editor.
    void announceSizeChange(bool later) const;

    int m_cursorWidth = 1;
    Geometry m_geometry;
    QBasicTimer m_idle;
    bool m_pausedChanges = false; // the text changed while the layout was paused
    int m_revision = -1;          // the document's revision last laid out
    int m_idleBlock = 0; // every paragraph before this one is laid out
    qreal m_viewTop = 0;
    mutable qreal m_pendingShift = 0;
    mutable bool m_sizeChanged = false;
    mutable bool m_announceQueued = false;
    mutable qreal m_charWidth = 0;
    mutable qreal m_lineHeight = 0;
};
