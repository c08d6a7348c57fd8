#pragma once
// The label cell of the outline table: the label's colour icon and name with
// a drop-down arrow, edited with a combo box of the labels.

#include "ui/views/outlineComboDelegate.h"

#include <QPointer>

class QStandardItemModel;

class outlineLabelDelegate : public outlineComboDelegate
{
    Q_OBJECT
public:
    explicit outlineLabelDelegate(QStandardItemModel *labels, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void fillCombo(QComboBox *combo, const QModelIndex &index) const override;

private:
    // The list's index for the item's label (row 0 when empty); invalid for a
    // row the list does not have.
    QModelIndex labelIndex(const QModelIndex &index) const;

    QPointer<QStandardItemModel> _labels;
};
