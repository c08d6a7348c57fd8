/*
 * Lists each row of the status model as a text-only entry whose written value is its row number as
 * a string, so the third status writes "2".
 */
#include "ui/views/cmbOutlineStatusChoser.h"

#include "core/base/enums.h"

#include <QAbstractItemModel>

cmbOutlineStatusChoser::cmbOutlineStatusChoser(QWidget *parent)
    : cmbOutlineChoser(Outline::status, parent)
{
}

void cmbOutlineStatusChoser::fillEntries()
{
    const QAbstractItemModel *statuses = listModel();
    for (int row = 0; statuses && row < statuses->rowCount(); ++row) {
        const QModelIndex i = statuses->index(row, 0);
        addItem(i.data().toString(), QString::number(row));
    }
}
