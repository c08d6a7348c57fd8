#pragma once
// The World page: the tree of world entries `treeWorld` and its button of
// ready-made sets `btnWorldEmptyData`.

#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QMenu;
class QPushButton;
class QTreeView;
class worldModel;

class worldPanel : public QWidget
{
    Q_OBJECT
public:
    explicit worldPanel(QWidget *parent = nullptr);

    // Shows `model` in the tree, lets the model follow the tree's selection
    // and puts the ready-made sets on the fill button.
    void setModel(worldModel *model);
    QTreeView *treeWorld() const { return _tree; }
    QPushButton *btnWorldEmptyData() const { return _fill; }

    // One action per ready-made set, named after it.
    QMenu *emptyDataMenu(QWidget *parent);
    // Adds the set named by the action under the selected entry and expands the tree.
    void setEmptyData(const QAction *action);
    // Makes the entry current; false if there is none.
    bool selectEntry(const QString &ID);

private:
    QPointer<worldModel> _model;
    QTreeView *_tree = nullptr;
    QPushButton *_fill = nullptr;
};
