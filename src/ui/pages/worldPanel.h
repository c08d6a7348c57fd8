#pragma once
// The World page: the tree of world entries `treeWorld` with its filter, its
// add and remove buttons and the button of ready-made sets
// `btnWorldEmptyData`; the tabs `tabWorld` of the chosen entry: "General"
// (name, description) and "More" (source of passion, source of conflict).

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeView;
class lineEditView;
class textEditView;
class worldModel;
struct projectModels;

class worldPanel : public QWidget
{
    Q_OBJECT
public:
    explicit worldPanel(QWidget *parent = nullptr);

    // Shows the open project's world in the tree, lets the model follow the
    // tree's selection and puts the ready-made sets on the fill button.
    void setModels(const projectModels &models);
    QTreeView *treeWorld() const { return _tree; }
    QPushButton *btnWorldEmptyData() const { return _fill; }
    QPushButton *btnAddWorld() const { return _add; }
    QPushButton *btnRmWorld() const { return _remove; }
    QLineEdit *txtFilter() const { return _filter; }
    QTabWidget *tabWorld() const { return _tabs; }
    lineEditView *txtName() const { return _name; }
    // Description, passion and conflict.
    QList<textEditView *> editors() const { return _editors; }

    // One action per ready-made set, named after it.
    QMenu *emptyDataMenu(QWidget *parent);
    // Adds the set named by the action under the selected entry and expands the tree.
    void setEmptyData(const QAction *action);
    // Makes the entry current; false if there is none.
    bool selectEntry(const QString &ID);
    // A new entry under the selected one (or at the top), made current.
    void addEntry();
    // Removes the selected entries with everything below them.
    void removeEntries();

public slots:
    // Shows the chosen entry in the tabs.
    void changeCurrentWorld();
    // Hides the entries whose name, and whose descendants' names, do not
    // hold the filter text.
    void applyFilter();

private:
    const projectModels *_models = nullptr;
    QPointer<worldModel> _model;
    QTreeView *_tree = nullptr;
    QLineEdit *_filter = nullptr;
    QPushButton *_add = nullptr;
    QPushButton *_remove = nullptr;
    QPushButton *_fill = nullptr;
    QTabWidget *_tabs = nullptr;
    lineEditView *_name = nullptr;
    QList<textEditView *> _editors;
    QList<int> _editorColumns;
    QList<QMetaObject::Connection> _selectionConnections;
};
