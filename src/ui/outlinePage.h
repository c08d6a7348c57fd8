#pragma once
// The Outline page (TabOutline): the plot list `lstOutlinePlots`, the
// outline table `treeOutlineOutline` above the item editor
// `outlineItemEditor`.

#include <QWidget>

class QSplitter;
class QTreeView;
struct projectModels;

class outlinePage : public QWidget
{
    Q_OBJECT
public:
    explicit outlinePage(QWidget *parent = nullptr);

    // Binds the page's views to the open project's models.
    void setModels(const projectModels &models);

    QWidget *lstOutlinePlots() const { return _plots; }
    QTreeView *treeOutlineOutline() const { return _table; }
    QWidget *outlineItemEditor() const { return _itemEditor; }

private:
    QWidget *_plots = nullptr;
    QTreeView *_table = nullptr;
    QWidget *_itemEditor = nullptr;
};
