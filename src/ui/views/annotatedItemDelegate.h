#pragma once
// Paints a list row as its text followed by " - " and a note in grey (a
// date, a path), as the revisions and search panels show their rows.

#include <QStyledItemDelegate>

class annotatedItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The note is the row's data under `noteRole`. The text is drawn `offset`
    // from the row's corner. A selected row is drawn on the highlight colour
    // of `selectedGroup` (the inactive one keeps a list calm beside an editor).
    annotatedItemDelegate(int noteRole, QPoint offset, QPalette::ColorGroup selectedGroup, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int _noteRole;
    QPoint _offset;
    QPalette::ColorGroup _selectedGroup;
};
