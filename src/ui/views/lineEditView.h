#pragma once
// A one-line field bound to one column of one or several model items: the
// title of the properties panel, the goal, the one-line summary, the fields
// of the General page and of characters, plots and world entries. Several
// items with different values show an empty field with the placeholder
// "Various"; what the user types goes into every bound cell.

#include <QLineEdit>
#include <QModelIndex>

class QAbstractItemModel;
class modelBinding;

class lineEditView : public QLineEdit
{
    Q_OBJECT
public:
    explicit lineEditView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    void setColumn(int column);
    int column() const;
    // Binds one item; an invalid index is ignored.
    void setCurrentModelIndex(const QModelIndex &index);
    // Binds several items (invalid ones skipped); none unbinds.
    void setCurrentModelIndexes(const QModelIndexList &indexes);
    // Rows shared with the other editors of a panel, read in this column.
    void setCurrentModelRows(const QList<QPersistentModelIndex> &rows);
    // Let go of every item: the field empties and is disabled.
    void unbind();
    modelBinding *binding() const { return _binding; }
    // The placeholder shown while the bound values agree.
    void setPlaceholder(const QString &text);

public slots:
    // Shows the bound value(s) again.
    void updateText();

private:
    void submit(const QString &text);

    modelBinding *_binding;
    QString _placeholder;
};
