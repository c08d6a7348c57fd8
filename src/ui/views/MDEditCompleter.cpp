/*
 * Adds references to the Markdown field. Mouse events find the reference under the pointer with
 * referenceAt, which matches the reference pattern in the block under the point and tests the
 * on-screen rectangles from spanRects. A move over a reference shows its tooltip and a pointing
 * cursor, and a release opens it through navigation. popupWidget makes the popup at first need,
 * only while the field is bound. popupCompleter selects the word under the cursor, and the popup's
 * activated signal reaches insertCompletion, which replaces that selection.
 */
#include "ui/views/MDEditCompleter.h"

#include "core/models/references.h"
#include "ui/views/completer.h"
#include "ui/base/navigation.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QToolTip>

MDEditCompleter::MDEditCompleter(QWidget *parent, const QModelIndex &index, const QString &html,
                                 std::optional<bool> spellcheck, bool highlighting, const QString &dict,
                                 bool autoResize)
    : MDEditView(parent, index, html, spellcheck, highlighting, dict, autoResize)
{
    // cursorMoved returns before any focus-mode rehighlighting when this is set, so these fields
    // keep one look throughout.
    setIgnoresFocusMode(true);
}

completer *MDEditCompleter::popupWidget()
{
    // Nothing is made while the field is unbound, so callers must handle a null result; the
    // QPointer lets a destroyed popup be made again.
    if (!_completer && isBound()) {
        _completer = new completer(this);
        connect(_completer, &completer::activated, this, &MDEditCompleter::insertCompletion);
    }
    return _completer;
}

void MDEditCompleter::insertCompletion(const QString &text)
{
    // popupCompleter left the word under the cursor selected, so this insertion replaces that word
    // with the chosen text.
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
}

void MDEditCompleter::popupCompleter()
{
    completer *popup = popupWidget();
    if (!popup)
        return;
    QTextCursor cursor = textCursor();
    cursor.select(QTextCursor::WordUnderCursor);
    // Set on the view so that insertCompletion later finds and replaces this selection.
    setTextCursor(cursor);
    const QRect r = cursorRect();
    popup->move(viewport()->mapToGlobal(r.bottomLeft()));
    // Width from the popup's size hint; its height stays as it is.
    popup->resize(popup->sizeHint().width(), popup->height());
    popup->popup(cursor.selectedText());
}

QString MDEditCompleter::referenceAt(const QPoint &pos) const
{
    const QTextBlock block = cursorForPosition(pos).block();
    // Only the block under the point is searched, and each match is tested by its own rectangles,
    // so a reference wrapped onto two visual lines is hit on both.
    QRegularExpressionMatchIterator it = references::refSearchRegex().globalMatch(block.text());
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        for (const QRect &r : spanRects(block.position() + m.capturedStart(), block.position() + m.capturedEnd())) {
            if (r.contains(pos))
                return m.captured(0);
        }
    }
    return QString();
}

void MDEditCompleter::keyPressEvent(QKeyEvent *event)
{
    const bool popupShown = _completer && _completer->isVisible();
    if (popupShown) {
        // ignore leaves these keys unhandled by the field, so Enter does not break the line and
        // Tab does not indent while an entry is being chosen.
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            event->ignore(); // the popup's
            return;
        default:
            break;
        }
    }
    // Ctrl alone with Space opens the popup; Ctrl+Shift+Space goes to normal handling.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier && isBound()) {
        popupCompleter();
        return;
    }
    // Any other key closes an open popup before the field handles it.
    if (popupShown)
        _completer->hide();
    MDEditView::keyPressEvent(event);
}

void MDEditCompleter::mouseMoveEvent(QMouseEvent *event)
{
    // The base first sets the cursor and tooltip for links and images; the reference test below
    // then decides both.
    MDEditView::mouseMoveEvent(event);
    const QString ref = referenceAt(event->pos());
    if (ref.isEmpty()) {
        // Outside every reference: no link tooltip lingers in these fields either.
        setPointingCursor(false);
        QToolTip::hideText();
        return;
    }
    setPointingCursor(true);
    // The tooltip text comes from the reference itself, looked up anew on each move.
    doTooltip(event->pos(), references::tooltip(ref));
}

void MDEditCompleter::mouseReleaseEvent(QMouseEvent *event)
{
    // Unlike links, which need Ctrl, a plain click opens a reference.
    MDEditView::mouseReleaseEvent(event);
    const QString ref = referenceAt(event->pos());
    if (ref.isEmpty())
        return;
    navigation::openReference(ref);
    setPointingCursor(false);
}

void MDEditCompleter::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    auto *insert = new QAction(tr("Insert reference"), menu);
    connect(insert, &QAction::triggered, this, &MDEditCompleter::popupCompleter);
    // value(0) yields null on an empty menu, and inserting before null appends the action.
    QAction *top = menu->actions().value(0);
    menu->insertAction(top, insert);
    menu->insertSeparator(top);
    menu->exec(event->globalPos());
    // The menu owns the added action, so deleting it frees both.
    delete menu;
}
