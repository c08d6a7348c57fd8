/*
 * Paints a row's display text, then, when the note role holds text, a grey " - note" right after
 * it. Each part is cut with an ellipsis to fit what is left of the row. A selected row gets the
 * highlight of the chosen colour group, and its note turns white.
 */
#include "ui/views/annotatedItemDelegate.h"

#include <QApplication>
#include <QPainter>

annotatedItemDelegate::annotatedItemDelegate(int noteRole, QPoint offset, QPalette::ColorGroup selectedGroup,
                                             QObject *parent)
    : QStyledItemDelegate(parent)
    , _noteRole(noteRole)
    , _offset(offset)
    , _selectedGroup(selectedGroup)
{
}

void annotatedItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &palette = option.palette;
    // The painter is restored at the end, so the font and pen set here do not leak into the next
    // row.
    painter->save();
    if (selected)
        painter->fillRect(option.rect, palette.brush(_selectedGroup, QPalette::Highlight));

    const QString text = index.data(Qt::DisplayRole).toString();
    const QString note = index.data(_noteRole).toString();
    // The offset moves the left and top edges, with 2 more pixels of margin at the left and right.
    const QRect r = option.rect.adjusted(_offset.x() + 2, _offset.y(), -2, 0);
    const QFontMetrics fm(option.font);
    painter->setFont(option.font);
    // Unselected text always takes the Active group's Text colour, whatever state the view is in.
    painter->setPen(palette.color(selected ? _selectedGroup : QPalette::Active,
                                  selected ? QPalette::HighlightedText : QPalette::Text));
    const QString shown = fm.elidedText(text, Qt::ElideRight, r.width());
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (!note.isEmpty()) {
        // The note starts where the shown text ends, so text elided to the full width leaves
        // little or no room for it.
        const int used = fm.horizontalAdvance(shown);
        const QRect rest = r.adjusted(used, 0, 0, 0);
        painter->setPen(selected ? QColor(Qt::white) : QColor(Qt::gray));
        painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                          fm.elidedText(QStringLiteral(" - ") + note, Qt::ElideRight, rest.width()));
    }
    painter->restore();
}
