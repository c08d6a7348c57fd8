#pragma once
// The status cell of the outline table: the text of the status row the item
// names, with a drop-down arrow, edited with a combo box of the statuses.

#include "ui/views/outlineComboDelegate.h"

#include <QPointer>

class QStandardItemModel;

class outlineStatusDelegate : public outlineComboDelegate
{
    Q_OBJECT
public:
    explicit outlineStatusDelegate(QStandardItemModel *statuses, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void fillCombo(QComboBox *combo, const QModelIndex &index) const override;

private:
    QPointer<QStandardItemModel> _statuses;
};
