#pragma once
// The Markdown editor in which scenes are written: a textEditView with the
// Markdown highlighter, the commands of the Format menu, a Return key that
// continues lists, quotes, indentation and code fences, typewriter scrolling,
// focus-mode re-highlighting, and links and images that show a tooltip and
// open with Ctrl+click.
//
// What is clickable is found only in the paragraph under the mouse, when the
// mouse moves: nothing is computed over the whole text while typing.

#include "ui/actions/formatActions.h"
#include "ui/views/textEditView.h"

#include <QRect>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

class MDEditView : public textEditView, public formatActions
{
    Q_OBJECT
    Q_INTERFACES(pendingEditor formatActions)
public:
    // What the three link expressions find.
    enum clickKind { imageLink = 0, automaticLink = 1, inlineLink = 2 };
    struct ClickThing {
        QList<QRect> rects; // viewport rectangles covering the match
        clickKind regex = inlineLink;
        QStringList texts; // whole match, then the groups
        int position = 0; // in the document
        bool contains(const QPoint &p) const;
        // The address the thing opens.
        QString address() const;
    };

    explicit MDEditView(QWidget *parent = nullptr, const QModelIndex &index = QModelIndex(),
                        const QString &html = QString(), std::optional<bool> spellcheck = std::nullopt,
                        bool highlighting = true, const QString &dict = QString(), bool autoResize = false);

    static const QRegularExpression &blockquoteRegex();
    static const QRegularExpression &listRegex();
    static const QRegularExpression &inlineLinkRegex();
    static const QRegularExpression &imageRegex();
    static const QRegularExpression &automaticLinkRegex();

    void applyFormat(format f) override;

    void titleSetext(int level);
    void titleATX(int level);
    void bold();
    void italic();
    void strike();
    void verbatim();
    void superscript();
    void subscript();
    void commentLine();
    void unorderedList();
    void orderedList();
    void blockquote();
    void comment();
    void clearFormat();

    // Scrolls so that the cursor line is at the middle of the view, when
    // `force`, in typewriter mode, or when the cursor touches an edge.
    void centerCursor(bool force = false);
    // A tooltip at a viewport position.
    void doTooltip(const QPoint &pos, const QString &message);
    // The link or image under a viewport position, if any.
    std::optional<ClickThing> clickThingAt(const QPoint &pos) const;
    // The links and images of one paragraph, images first.
    QList<ClickThing> clickThings(const QTextBlock &block) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Viewport rectangles covering the text from `start` to `end` (document
    // positions in one paragraph): one per visual line.
    QList<QRect> spanRects(int start, int end) const;
    // Opens a link of the text, asking first for anything but a web or mail
    // address or a file of the project.
    void openLink(const QString &address);
    void setPointingCursor(bool on);

private slots:
    void cursorMoved();
    void scrollBarRangeChanged(int min, int max);

private:
    void handleCarriageReturn();
    // The automatic text of a Return at the end of the cursor's paragraph;
    // `endsList` when the paragraph is an empty list item, which ends the list.
    QString continuation(const QTextBlock &block, bool *endsList, bool *endsQuote, bool *fence) const;
    bool fenceIsOpen(const QTextBlock &opening) const;
    void insertFormattingMarkup(const QString &markup);
    void lineFormattingMarkup(const QString &markup);
    // Replaces the text of a paragraph (its line break stays).
    static void replaceBlockText(const QTextBlock &block, const QString &text);
    // The cursor with the word under it selected when it has no selection.
    QTextCursor wordOrSelection() const;

    int _lastCursorPosition = -1;
    int _lastRevision = -1;
    bool _pointing = false;
};
