#pragma once
// The editor of a plot step's "meta" cell: a line edit with a menu of the
// step names of common story structures.

#include <QStyledItemDelegate>

class QLineEdit;
class QMenu;

class plotDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit plotDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The menu of step names; choosing one puts it into `edit`.
    static QMenu *templateMenu(QLineEdit *edit);
};
