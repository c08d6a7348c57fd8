#pragma once
// The status cell of the outline table: the text of the status row the item
// names, with a drop-down arrow, edited with a combo box of the statuses.

#include <QPointer>
#include <QStyledItemDelegate>

class QStandardItemModel;

class outlineStatusDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit outlineStatusDelegate(QStandardItemModel *statuses, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPointer<QStandardItemModel> _statuses;
};
