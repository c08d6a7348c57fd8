#pragma once
// The POV cell of the outline table (and the character list of a plot): the
// character's icon and name with a drop-down arrow, edited with a combo box of
// the characters grouped by importance.

#include <QPointer>
#include <QStyledItemDelegate>

class characterModel;

class outlineCharacterDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit outlineCharacterDelegate(characterModel *characters, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The name cell of the character whose ID the index holds; invalid when none.
    QModelIndex characterIndex(const QModelIndex &index) const;

    QPointer<characterModel> _characters;
};
