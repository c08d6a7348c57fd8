/*
 * Builds a two-row find bar over one QTextEdit, held through a QPointer so that a deleted editor
 * reads as no target. Every search goes through find, which turns the two check boxes into
 * QTextDocument flags and searches from the editor's cursor. If that fails, it searches once more
 * from the document's edge, then selects the match and writes the outcome into the result label.
 * Typing searches from the current selection's start, while the buttons and Return or Shift+Return
 * search past it. The bar's own event filter catches the field's keys, and toggling an option
 * clears the message.
 */
#include "ui/widgets/findBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

findBar::findBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("findBar"));
    // Two rows, so that the bar fits under a narrow pane without widening it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(0);
    auto *top = new QHBoxLayout;
    auto *options = new QHBoxLayout;
    layout->addLayout(top);
    layout->addLayout(options);

    _field = new QLineEdit(this);
    _field->setObjectName(QStringLiteral("txtFind"));
    _field->setPlaceholderText(tr("Find in the text"));
    _field->setClearButtonEnabled(true);
    // The bar filters the field's key presses itself, so Return and Escape drive the search and
    // never reach the line edit.
    _field->installEventFilter(this);

    auto button = [this](const char *name, const QString &icon, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon::fromTheme(icon));
        b->setToolTip(tip);
        b->setAutoRaise(true);
        return b;
    };
    _previous = button("btnFindPrevious", QStringLiteral("go-up"), tr("Previous (Shift+Return)"));
    _next = button("btnFindNext", QStringLiteral("go-down"), tr("Next (Return)"));
    _wholeWords = new QCheckBox(tr("Whole words"), this);
    _wholeWords->setObjectName(QStringLiteral("chkFindWholeWords"));
    _matchCase = new QCheckBox(tr("Match case"), this);
    _matchCase->setObjectName(QStringLiteral("chkFindMatchCase"));
    _result = new QLabel(this);
    _result->setObjectName(QStringLiteral("lblFindResult"));
    // A long message never widens the bar.
    _result->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QToolButton *close = button("btnFindClose", QStringLiteral("window-close"), tr("Close (Escape)"));
    // An icon theme may lack a window-close icon; the text glyph keeps the close button visible in
    // that case.
    if (close->icon().isNull())
        close->setText(QStringLiteral("×"));

    _field->setMinimumWidth(120);
    top->addWidget(_field, 1);
    top->addWidget(_previous);
    top->addWidget(_next);
    top->addWidget(close);
    options->addWidget(_wholeWords);
    options->addWidget(_matchCase);
    options->addWidget(_result, 1);

    connect(_next, &QToolButton::clicked, this, &findBar::findNext);
    connect(_previous, &QToolButton::clicked, this, &findBar::findPrevious);
    connect(close, &QToolButton::clicked, this, &findBar::finish);
    // textEdited fires only for typing, not for setText, so filling the field in start() does not
    // move the editor's selection.
    connect(_field, &QLineEdit::textEdited, this, [this] { find(false, true); });
    // Another way of matching: the next search starts from the same place.
    for (QCheckBox *box : {_wholeWords, _matchCase})
        connect(box, &QCheckBox::toggled, this, [this] { showResult(QString()); });
    hide();
}

void findBar::setTarget(QTextEdit *text)
{
    _target = text;
    showResult(QString());
    // Only the field and the two search buttons need a target; the close button and the check
    // boxes stay usable without one.
    for (QWidget *w : {static_cast<QWidget *>(_field), static_cast<QWidget *>(_previous),
                       static_cast<QWidget *>(_next)})
        w->setEnabled(text != nullptr);
}

void findBar::start()
{
    if (_target) {
        const QTextCursor cursor = _target->textCursor();
        const QString selected = cursor.selectedText();
        // A selection over several paragraphs is no term to find.
        if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
            _field->setText(selected);
    }
    show();
    _field->setFocus(Qt::ShortcutFocusReason);
    // With the old term selected, the first key typed replaces it.
    _field->selectAll();
}

bool findBar::findNext()
{
    return find(false, false);
}

bool findBar::findPrevious()
{
    return find(true, false);
}

void findBar::finish()
{
    hide();
    if (_target)
        _target->setFocus(Qt::OtherFocusReason);
}

bool findBar::find(bool backward, bool fromSelectionStart)
{
    const QString term = _field->text();
    // Both an empty term and a missing editor clear the message and report no match.
    if (!_target || term.isEmpty()) {
        showResult(QString());
        return false;
    }
    QTextDocument *document = _target->document();
    QTextDocument::FindFlags flags;
    if (backward)
        flags |= QTextDocument::FindBackward;
    if (_wholeWords->isChecked())
        flags |= QTextDocument::FindWholeWords;
    if (_matchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;

    QTextCursor from = _target->textCursor();
    // Starting at the selection's start lets the match grow as the user types. If "ca" is selected
    // at positions 10 to 12, typing "t" searches for "cat" from 10 instead of 12 and finds the
    // same place again.
    if (fromSelectionStart)
        from.setPosition(from.selectionStart());
    // For a cursor with a selection, a forward search begins after the selection and a backward
    // one before it, so Next and Previous move past the match that is already selected.
    QTextCursor found = document->find(term, from, flags);
    bool wrapped = false;
    if (found.isNull()) {
        // A new cursor on the document stands at position 0. For a backward search it is moved to
        // the end, so the second pass covers the whole text from the opposite edge.
        QTextCursor edge(document);
        if (backward)
            edge.movePosition(QTextCursor::End);
        found = document->find(term, edge, flags);
        // wrapped counts only when the second pass finds something; if that pass also fails, the
        // result is "Not found" below.
        wrapped = !found.isNull();
    }
    if (found.isNull()) {
        showResult(tr("Not found"));
        return false;
    }
    _target->setTextCursor(found);
    _target->ensureCursorVisible();
    // A match found without wrapping clears any earlier message.
    showResult(!wrapped ? QString() : backward ? tr("Continued from the bottom") : tr("Continued from the top"));
    return true;
}

void findBar::showResult(const QString &text)
{
    _result->setText(text);
}

bool findBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Both the main Return key and the keypad Enter key count.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            finish();
            return true;
        }
    }
    // Every other event of the field, and events of any other watched object, go on as normal.
    return QWidget::eventFilter(watched, event);
}
