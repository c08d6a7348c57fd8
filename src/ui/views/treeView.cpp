/*
 * Builds the outline tree: a drag-and-drop tree view that shows only the title column, drawn by
 * treeTitleDelegate, and takes its icon size from the tree's view settings, repainting when they
 * change. A folder can be expanded or collapsed together with every folder inside it, either from
 * code or from entries added to the shared context menu. The IDs of open folders can be gathered
 * and reopened, so the tree's shape can be kept with the project.
 */
#include "ui/views/treeView.h"

#include "core/base/enums.h"
#include "core/models/abstractItem.h"
#include "core/models/abstractModel.h"
#include "core/settings/projectSettings.h"
#include "ui/views/treeTitleDelegate.h"

#include <QMenu>
#include <QMouseEvent>

treeView::treeView(QWidget *parent)
    : dndItemView(parent)
    , outlineBasics(this)
{
    setHeaderHidden(true);
    // One line per item: heights are not asked of every title on each change.
    setUniformRowHeights(true);
    followSettings();
    // Only setting changes whose entry name starts with the tree's view name are followed; changes
    // to other views' settings leave the tree alone.
    connect(projectSettings::instance(), &projectSettings::changed, this,
            [this](projectSettings::key k, const QString &entry) {
                if (k == projectSettings::key::viewSettings
                    && entry.startsWith(projectSettings::viewName(projectSettings::view::tree)))
                    followSettings();
            });
    // When the whole settings object is replaced, as with another project, the tree follows it at
    // once too.
    connect(projectSettings::instance(), &projectSettings::replaced, this, &treeView::followSettings);
}

void treeView::followSettings()
{
    const int size = projectSettings::instance()->treeIconSize();
    // A size of zero or less keeps the icon size already set.
    if (size > 0)
        setIconSize(QSize(size, size));
    // The colouring and the information after the titles.
    viewport()->update();
}

void treeView::setModel(QAbstractItemModel *model)
{
    QTreeView::setModel(model);
    // The delegate being replaced is fetched first and freed with deleteLater once the new one is
    // in place, so each setModel call installs a fresh delegate.
    QAbstractItemDelegate *old = itemDelegateForColumn(Outline::title);
    setItemDelegateForColumn(Outline::title, new treeTitleDelegate(this));
    if (old)
        old->deleteLater();
    if (!model)
        return;
    // Every column except the title is hidden. With a null model the delegate is still swapped,
    // but there are no columns to hide.
    for (int column = 0; column < model->columnCount(); ++column)
        setColumnHidden(column, column != Outline::title);
}

void treeView::setExpandedRecursively(const QModelIndex &index, bool expanded)
{
    const auto *model = qobject_cast<const abstractModel *>(this->model());
    if (!model)
        return;
    // Folders only: a text has nothing to show below it.
    if (index.isValid() && !model->itemFromIndex(index)->isFolder())
        return;
    // Children are handled before the index itself. The invalid root is walked but never passed to
    // setExpanded, so an invalid index expands or collapses every top-level folder and everything
    // below it.
    for (int row = 0; row < model->rowCount(index); ++row)
        setExpandedRecursively(model->index(row, 0, index), expanded);
    if (index.isValid())
        setExpanded(index, expanded);
}

void treeView::expandCurrentIndex(const QModelIndex &index)
{
    // Any column of the row is mapped to column 0, the column the tree expands by. Without an
    // index the current item is used, and if nothing is current the whole outline is affected.
    setExpandedRecursively(index.isValid() ? index.sibling(index.row(), 0) : currentIndex(), true);
}

void treeView::collapseCurrentIndex(const QModelIndex &index)
{
    setExpandedRecursively(index.isValid() ? index.sibling(index.row(), 0) : currentIndex(), false);
}

QStringList treeView::expandedIDs() const
{
    QStringList IDs;
    const auto *model = qobject_cast<const abstractModel *>(this->model());
    if (!model)
        return IDs;
    // Only folders open all the way up are seen open; the walk needs no stack
    // of calls however deep the outline.
    QList<QModelIndex> pending{rootIndex()};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeLast();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            // Taking the last pending index makes the walk depth-first from the end of each level,
            // so the IDs follow walk order, not outline order; expandIDs does not depend on that
            // order.
            if (isExpanded(index)) {
                IDs << model->itemFromIndex(index)->ID();
                pending << index;
            }
        }
    }
    return IDs;
}

void treeView::expandIDs(const QStringList &IDs)
{
    const auto *model = qobject_cast<const abstractModel *>(this->model());
    if (!model)
        return;
    for (const QString &ID : IDs) {
        // Unknown IDs and IDs of texts are skipped, so a stored list is applied as far as it still
        // fits the outline.
        const QModelIndex index = model->getIndexByID(ID);
        if (index.isValid() && model->itemFromIndex(index)->isFolder())
            setExpanded(index, true);
    }
}

void treeView::addViewEntries(QMenu *menu, QAction *before, const QModelIndex &underMouse)
{
    const auto *model = qobject_cast<const abstractModel *>(this->model());
    const abstractItem *item = model && underMouse.isValid() ? model->itemFromIndex(underMouse) : nullptr;
    if (item && item->isFolder()) {
        // A persistent index is kept because the entries run later, when the menu is used. If the
        // folder has gone by then, its entries do nothing.
        const QPersistentModelIndex folder(underMouse.sibling(underMouse.row(), 0));
        // The item's title replaces "{}" in the translated text.
        QAction *expand = new QAction(tr("Expand {}").replace(QLatin1String("{}"), item->title()), menu);
        connect(expand, &QAction::triggered, this, [this, folder] {
            if (folder.isValid())
                expandCurrentIndex(folder);
        });
        QAction *collapse = new QAction(tr("Collapse {}").replace(QLatin1String("{}"), item->title()), menu);
        connect(collapse, &QAction::triggered, this, [this, folder] {
            if (folder.isValid())
                collapseCurrentIndex(folder);
        });
        menu->insertActions(before, {expand, collapse});
        menu->insertSeparator(before);
    }
    // The whole-tree entries are added to every menu, whether the mouse is over a folder, a text
    // or empty space. They are placed before `before`, after any folder entries.
    QAction *expandAll = new QAction(tr("Expand All"), menu);
    connect(expandAll, &QAction::triggered, this, &QTreeView::expandAll);
    QAction *collapseAll = new QAction(tr("Collapse All"), menu);
    connect(collapseAll, &QAction::triggered, this, &QTreeView::collapseAll);
    menu->insertActions(before, {expandAll, collapseAll});
    menu->insertSeparator(before);
}

void treeView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    // The base class handles the release first, and then the shared popup menu is given the same
    // event.
    showPopupMenu(event);
}
