#pragma once
// What the outline views (tree, table, cork board) share beyond drag and
// drop: the context menu, and the item commands behind it and behind the
// Edit and Organize menus (new folder or text, cut, copy, paste, duplicate,
// delete, rename, move up and down, split, merge, and setting the POV,
// status, label or custom icon of the selected items).
//
// Not a QObject: a view class combines it with its Qt view class, declares
// Q_INTERFACES(documentActions), and calls showPopupMenu from its mouse
// release handler. It works on any view of an abstractModel; the commands act
// on the view's own selection only.

#include "ui/actions/documentActions.h"

#include <QCoreApplication>
#include <QList>
#include <QMenu>
#include <QModelIndexList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>

class QAbstractItemView;
class QListWidget;
class QMimeData;
class QMouseEvent;
class QPoint;
class abstractModel;

class outlineBasics : public documentActions
{
    Q_DECLARE_TR_FUNCTIONS(outlineBasics)
public:
    explicit outlineBasics(QAbstractItemView *view);
    ~outlineBasics() override;

    // The selected indexes of column 0, each once, in the order of the selection.
    QModelIndexList getSelection() const;

    // The context menu for a click at `pos` (viewport coordinates). The view
    // owns it; it replaces the menu shown before.
    QMenu *makePopupMenu(const QPoint &pos);
    // The last context menu built, while it exists.
    QMenu *popupMenu() const { return _menu; }
    // After the view's own mouse-release handling: a right click pops the
    // context menu up at the cursor.
    void showPopupMenu(QMouseEvent *event);

    void openItem();
    void openItemsInNewTabs();
    void addFolder();
    void addText();
    // A new item titled "New" under the current item (after it, when it is a
    // text), or at the end of the folder the view shows when nothing is selected.
    void addItem(const QString &type);
    void copy();
    void cut();
    // Copies the outline items of `data` (the clipboard's when null) onto the
    // current item, or into the folder the view shows when nothing is selected.
    void paste(const QMimeData *data = nullptr);
    void duplicate();
    // Asks first (unless the writer said not to), then removes the selected items.
    void deleteItems();
    void rename();
    void moveUp();
    void moveDown();
    // Moves every selected item one place among its siblings (-1 up, +1 down).
    void moveItems(int delta);
    // Moves the selection to the end of a folder the writer chooses.
    void moveTo();
    void splitDialog();
    void merge();
    void setPOV(const QString &ID);
    void setStatus(int row);
    void setLabel(int row);
    void setCustomIcon(const QString &name);

    // How many items a removal of the selection takes away, those inside
    // the selected folders included.
    int countItemsToRemove() const;

    actionSet offeredDocumentActions() const override;
    void triggerDocumentAction(action a) override;

    // A new item of `type` ("folder", or a text type) in the folder `target`
    // or after the item `target`; its index, invalid when it could not be put.
    static QModelIndex newItem(abstractModel *model, const QModelIndex &target, const QString &type);
    // The type of a new text in this project.
    static QString newTextType();

protected:
    // Entries a view puts in front of "New &Folder"; `underMouse` is the item
    // clicked (invalid on empty space).
    virtual void addViewEntries(QMenu *menu, QAction *before, const QModelIndex &underMouse);
    abstractModel *outlineModel() const;
    QAbstractItemView *view() const { return _view; }

private:
    void addSelectionMenus(QMenu *menu, bool enabled);
    QMenu *customIconMenu();
    void setColumn(int column, const QVariant &value);
    // The name of an action on the selection: `one` with the title of a
    // single selected item, `several` otherwise.
    QString selectionName(const QString &one, const QString &several) const;
    QModelIndex insertionTarget() const;

    QAbstractItemView *_view;
    QPointer<QMenu> _menu;
    // Kept from one context menu to the next, with its filter and icon grid.
    QPointer<QMenu> _iconMenu;
    QListWidget *_iconGrid = nullptr;
    // What the two open entries of the last menu act on.
    QPersistentModelIndex _menuIndex;
    QList<QPersistentModelIndex> _menuIndexes;
};
