#pragma once
// The outline tree beside the editor: the titles of the outline, with the
// shared context menu, item commands and drag and drop of the outline views,
// entries to expand and collapse folders, and titles that can tell more
// about each item (see treeTitleDelegate). It follows the "Tree" view
// settings as they change.

#include "ui/views/dndView.h"
#include "ui/views/outlineBasics.h"

#include <QTreeView>

class treeView : public dndItemView<QTreeView>, public outlineBasics
{
    Q_OBJECT
    Q_INTERFACES(documentActions)
public:
    explicit treeView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    // Expand or collapse a folder (the current item by default) and every
    // folder inside it.
    void expandCurrentIndex(const QModelIndex &index = QModelIndex());
    void collapseCurrentIndex(const QModelIndex &index = QModelIndex());
    // The IDs of the folders shown open, to open them again with the project.
    QStringList expandedIDs() const;
    void expandIDs(const QStringList &IDs);

protected:
    void addViewEntries(QMenu *menu, QAction *before, const QModelIndex &underMouse) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The "Tree" view settings: icon size, colouring, information shown.
    void followSettings();
    void setExpandedRecursively(const QModelIndex &index, bool expanded);

};
