#pragma once
// The label cell of the outline table: the label's colour icon and name with
// a drop-down arrow, edited with a combo box of the labels.

#include <QPointer>
#include <QStyledItemDelegate>

class QStandardItemModel;

class outlineLabelDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit outlineLabelDelegate(QStandardItemModel *labels, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The list's index for the item's label (row 0 when empty); invalid for a
    // row the list does not have.
    QModelIndex labelIndex(const QModelIndex &index) const;

    QPointer<QStandardItemModel> _labels;
};
