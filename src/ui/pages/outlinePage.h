#pragma once
// The Outline page (TabOutline): the plot list `lstOutlinePlots` (plots
// with their steps, which can be dragged into the outline), the outline
// table `treeOutlineOutline` with its add-folder, add-text and remove
// buttons, above the item editor `outlineItemEditor`.

#include <QList>
#include <QMetaObject>
#include <QWidget>

class QPushButton;
class basicItemView;
class QSplitter;
class outlineView;
class plotTreeView;
struct projectModels;

class outlinePage : public QWidget
{
    Q_OBJECT
public:
    explicit outlinePage(QWidget *parent = nullptr);

    // Binds the page's views to the open project's models.
    void setModels(const projectModels &models);

    plotTreeView *lstOutlinePlots() const { return _plots; }
    outlineView *treeOutlineOutline() const { return _table; }
    QPushButton *btnOutlineAddFolder() const { return _addFolder; }
    QPushButton *btnOutlineAddText() const { return _addText; }
    QPushButton *btnOutlineRemoveItem() const { return _remove; }
    basicItemView *outlineItemEditor() const { return _itemEditor; }

private:
    plotTreeView *_plots = nullptr;
    outlineView *_table = nullptr;
    QPushButton *_addFolder = nullptr;
    QPushButton *_addText = nullptr;
    QPushButton *_remove = nullptr;
    basicItemView *_itemEditor = nullptr;
    QList<QMetaObject::Connection> _connections;
};
