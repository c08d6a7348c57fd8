#pragma once
// What the outline table's combo-box cells (POV, label, status) share: a
// frameless combo box as editor, whose choice is committed at once and whose
// pop-up list opens as soon as it shows; the drop-down arrow drawn in their
// cells; and the width rule of their size hints. Each cell fills the combo
// box with its choices and says what a choice writes.

#include <QStyledItemDelegate>

class QComboBox;

class outlineComboDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const final;
    void setEditorData(QWidget *editor, const QModelIndex &index) const final;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const final;

protected:
    // Fills the emptied combo box with the choices, the item's own current.
    virtual void fillCombo(QComboBox *combo, const QModelIndex &index) const = 0;
    // What the current choice writes into the item: its row by default.
    virtual QString chosenValue(const QComboBox *combo) const;

    // The style's down arrow where a combo box of the cell's size has its arrow.
    static void drawComboArrow(QPainter *painter, const QStyleOptionViewItem &option);
    // The width limited to [min, max], plus room for the arrow.
    static QSize withArrowRoom(QSize hint, int min, int max);
};
