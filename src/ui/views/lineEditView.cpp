/*
 * Keeps a line edit in step with a modelBinding. Model changes reach updateText through the
 * binding's changed signal, and user edits go through submit to the binding's write. Each binding
 * call updates the enabled state and then refreshes the shown text.
 */
#include "ui/views/lineEditView.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "ui/views/modelBinding.h"

lineEditView::lineEditView(QWidget *parent)
    : QLineEdit(parent)
    , _binding(new modelBinding(Outline::title, this))
{
    connect(_binding, &modelBinding::changed, this, &lineEditView::updateText);
    // Only the user's edits are written; text set by the program is not.
    connect(this, &QLineEdit::textEdited, this, &lineEditView::submit);
}

void lineEditView::setModel(QAbstractItemModel *model)
{
    _binding->setModel(model);
}

void lineEditView::setColumn(int column)
{
    _binding->setColumn(column);
}

int lineEditView::column() const
{
    return _binding->column();
}

void lineEditView::setPlaceholder(const QString &text)
{
    _placeholder = text;
    setPlaceholderText(text);
}

void lineEditView::setCurrentModelIndex(const QModelIndex &index)
{
    // An invalid index leaves the previous binding and enabled state untouched.
    if (!index.isValid())
        return;
    _binding->setIndex(index);
    setEnabled(true);
    updateText();
}

void lineEditView::setCurrentModelIndexes(const QModelIndexList &indexes)
{
    setCurrentModelRows(modelBinding::toRows(indexes));
}

void lineEditView::setCurrentModelRows(const QList<QPersistentModelIndex> &rows)
{
    _binding->setRows(rows);
    // An empty or all-invalid list leaves nothing bound, which disables the field.
    setEnabled(_binding->isBound());
    updateText();
}

void lineEditView::unbind()
{
    _binding->clear();
    updateText();
    setEnabled(false);
}

void lineEditView::updateText()
{
    QVariant common;
    const bool same = _binding->commonValue(&common);
    // Differing values show an empty text, with "Various" as the placeholder.
    const QString text = same ? toString(common) : QString();
    setPlaceholderText(same ? _placeholder : tr("Various"));
    // setText is skipped when nothing differs, because it would move the cursor to the end.
    // Otherwise the cursor is clamped: a cursor at 5 with a new text of length 3 goes to 3.
    if (text != this->text()) {
        // Keeps the cursor where it was when the text is the user's own echo.
        const int cursor = cursorPosition();
        setText(text);
        setCursorPosition(qMin(cursor, text.size()));
    }
}

void lineEditView::submit(const QString &text)
{
    _binding->write(text);
    // Refreshes from the binding after the write, so that the placeholder and text match the bound
    // cells again.
    if (text.isEmpty() || _binding->isMultiple())
        updateText();
}
