/*
 * Lays out the Outline page as a horizontal splitter with the plot tree on the left and, on the
 * right, a vertical splitter holding the outline table with its button row above the item editor.
 * setModels hands the project's models to the three views, then rebuilds the connections that feed
 * the table's selection to the editor, so it can be called again for another project.
 */
#include "ui/pages/outlinePage.h"

#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "ui/base/viewBinding.h"
#include "ui/views/basicItemView.h"
#include "ui/views/outlineButtons.h"
#include "ui/views/outlineView.h"
#include "ui/views/plotTreeView.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

outlinePage::outlinePage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *horizontal = new QSplitter(Qt::Horizontal, this);
    horizontal->setObjectName(QStringLiteral("splitterOutlineH"));
    _plots = new plotTreeView(horizontal);
    _plots->setObjectName(QStringLiteral("lstOutlinePlots"));
    _plots->setHeaderHidden(true);
    _plots->setShowSubPlot(true);
    _plots->setDragEnabled(true);
    // Drag-only: plot items can be dragged out of the tree, but nothing can be dropped onto it.
    _plots->setDragDropMode(QAbstractItemView::DragOnly);
    auto *vertical = new QSplitter(Qt::Vertical, horizontal);
    vertical->setObjectName(QStringLiteral("splitterOutlineV"));
    auto *tableBox = new QWidget(vertical);
    tableBox->setObjectName(QStringLiteral("outlineTableBox"));
    auto *tableLayout = new QVBoxLayout(tableBox);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    _table = new outlineView(tableBox);
    _table->setObjectName(QStringLiteral("treeOutlineOutline"));
    tableLayout->addWidget(_table);
    // outlineButtons::make writes the three button pointers through these out-parameters; the
    // button members stay null until it runs.
    tableLayout->addLayout(
        outlineButtons::make(tableBox, _table, QStringLiteral("Outline"), &_addFolder, &_addText, &_remove));
    _itemEditor = new basicItemView(vertical);
    _itemEditor->setObjectName(QStringLiteral("outlineItemEditor"));
    // The factors share out extra space: the plot tree gets a quarter of the width, the table
    // three quarters of the height.
    horizontal->setStretchFactor(0, 25);
    horizontal->setStretchFactor(1, 75);
    vertical->setStretchFactor(0, 75);
    vertical->setStretchFactor(1, 25);
    layout->addWidget(horizontal);
}

void outlinePage::setModels(const projectModels &models)
{
    // The delegates are made with these lists when the model is set.
    _table->setModelCharacters(models.mdlCharacter);
    _table->setModelLabels(models.mdlLabels);
    _table->setModelStatus(models.mdlStatus);
    bindViewModel(_table, models.mdlOutline);
    _plots->setPlotModel(models.mdlPlots);
    _itemEditor->setModels(models.mdlOutline, models.mdlCharacter, models.mdlLabels, models.mdlStatus);
    // A selection change or a click in the table shows the items in the editor.
    for (const QMetaObject::Connection &c : qAsConst(_connections))
        disconnect(c);
    // Old connections are dropped first so a second call does not also leave the editor following
    // an old selection model.
    _connections.clear();
    if (QItemSelectionModel *selection = _table->selectionModel()) {
        // The lambda reads the table's selection model when it runs; clicked also covers a click
        // on an item already selected, which emits no selectionChanged.
        auto follow = [this] { _itemEditor->selectionChanged(_table->selectionModel()); };
        _connections << connect(selection, &QItemSelectionModel::selectionChanged, this, follow)
                     << connect(_table, &QAbstractItemView::clicked, this, follow);
    }
}
