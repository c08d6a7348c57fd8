/*
 * Lays the Outline page out as a horizontal splitter with the plot list and a vertical splitter,
 * which holds the outline table above the item editor; setModels binds only the table to a model.
 */
#include "ui/outlinePage.h"

#include "models/outlineModel.h"
#include "models/projectModels.h"
#include "ui/viewBinding.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QTreeView>

outlinePage::outlinePage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *horizontal = new QSplitter(Qt::Horizontal, this);
    horizontal->setObjectName(QStringLiteral("splitterOutlineH"));
    _plots = new QWidget(horizontal);
    _plots->setObjectName(QStringLiteral("lstOutlinePlots"));
    auto *vertical = new QSplitter(Qt::Vertical, horizontal);
    vertical->setObjectName(QStringLiteral("splitterOutlineV"));
    _table = new QTreeView(vertical);
    _table->setObjectName(QStringLiteral("treeOutlineOutline"));
    _itemEditor = new QWidget(vertical);
    _itemEditor->setObjectName(QStringLiteral("outlineItemEditor"));
    // Stretch factors share extra space by ratio, so the plot list gets about a quarter of the
    // width and the table three quarters of the height.
    horizontal->setStretchFactor(0, 25);
    horizontal->setStretchFactor(1, 75);
    vertical->setStretchFactor(0, 75);
    vertical->setStretchFactor(1, 25);
    layout->addWidget(horizontal);
}

void outlinePage::setModels(const projectModels &models)
{
    bindViewModel(_table, models.mdlOutline);
}
