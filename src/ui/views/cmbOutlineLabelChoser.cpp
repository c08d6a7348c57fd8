/*
 * Lists each row of the label model with its icon and text; the value written is the row number as
 * a string, "2" for the third label.
 */
#include "ui/views/cmbOutlineLabelChoser.h"

#include "core/base/enums.h"

#include <QAbstractItemModel>

cmbOutlineLabelChoser::cmbOutlineLabelChoser(QWidget *parent)
    : cmbOutlineChoser(Outline::label, parent)
{
}

void cmbOutlineLabelChoser::fillEntries()
{
    const QAbstractItemModel *labels = listModel();
    for (int row = 0; labels && row < labels->rowCount(); ++row) {
        const QModelIndex i = labels->index(row, 0);
        addItem(i.data(Qt::DecorationRole).value<QIcon>(), i.data().toString(), QString::number(row));
    }
}
