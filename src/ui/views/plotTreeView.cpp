/*
 * Fills an importanceTreeWidget from a plotModel: one category per importance group, an entry per
 * plot holding the plot ID under Qt::UserRole and, when steps are shown, bold plot entries with
 * one child per step holding the same ID. Model signals pick the cheapest refresh: name-only edits
 * of plots rename entries in place and other relevant changes rebuild through updateItems.
 * Dragging step entries produces an application/xml list of outline items, always as a copy.
 */
#include "ui/views/plotTreeView.h"

#include "core/base/enums.h"
#include "core/models/outlineItem.h"
#include "core/models/plotModel.h"
#include "core/models/references.h"
#include "core/models/xmlUtils.h"
#include "core/settings/projectSettings.h"

#include <QMimeData>

plotTreeView::plotTreeView(QWidget *parent)
    : importanceTreeWidget(parent)
{
}

void plotTreeView::setShowSubPlot(bool show)
{
    // Steps are added or dropped from every plot entry, so the whole tree is rebuilt.
    _showSubPlot = show;
    updateItems();
}

void plotTreeView::setPlotModel(plotModel *model)
{
    // Connections to the previous model go first, and the tree is cleared before the rebuild so no
    // entry of the old model stays.
    for (const QMetaObject::Connection &c : qAsConst(_connections))
        disconnect(c);
    _connections.clear();
    _model = model;
    if (model) {
        _connections << connect(model, &QAbstractItemModel::dataChanged, this, &plotTreeView::modelDataChanged)
                     << connect(model, &QAbstractItemModel::rowsInserted, this, &plotTreeView::modelRowsChanged)
                     << connect(model, &QAbstractItemModel::rowsRemoved, this, &plotTreeView::modelRowsChanged)
                     << connect(model, &QAbstractItemModel::modelReset, this, &plotTreeView::updateItems);
    }
    clear();
    updateItems();
}

static bool covers(const QModelIndex &topLeft, const QModelIndex &bottomRight, int column)
{
    return topLeft.column() <= column && bottomRight.column() >= column;
}

void plotTreeView::modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // A top-level row is a plot: a new importance moves it to another category, so it needs a
    // rebuild, while a new name only needs renaming. Rows under a plot's steps column are steps,
    // and only their name shows.
    if (!topLeft.parent().isValid()) {
        if (covers(topLeft, bottomRight, Plot::importance))
            updateItems();
        else if (covers(topLeft, bottomRight, Plot::name))
            updateNames();
    } else if (_showSubPlot && topLeft.parent().column() == Plot::steps
               && covers(topLeft, bottomRight, PlotStep::name)) {
        updateItems();
    }
}

void plotTreeView::modelRowsChanged(const QModelIndex &parent)
{
    // Rows added or removed at the top level, or among a plot's steps while steps are shown; other
    // row changes are ignored.
    if (!parent.isValid() || (_showSubPlot && parent.column() == Plot::steps))
        updateItems();
}

void plotTreeView::fillCategory(QTreeWidgetItem *category, int group)
{
    // A group missing from the map gives an empty list, leaving the category empty; plots whose
    // name fails matchesFilter are left out.
    for (const QString &ID : _model->getPlotsByImportance().value(group)) {
        const QString name = _model->getPlotNameByID(ID);
        if (!matchesFilter(name))
            continue;
        auto *item = new QTreeWidgetItem(category, {name});
        item->setData(0, Qt::UserRole, ID);
        // These flags leave out drag, so plot entries cannot be dragged, while step children keep
        // the default flags, which allow it.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (!_showSubPlot)
            continue;
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        // A plot the model cannot resolve gets no steps; a step is told apart only by its row
        // under the plot entry, which mimeData relies on.
        for (const plotModel::subPlot &step : _model->getSubPlotsByID(ID).value_or(QList<plotModel::subPlot>())) {
            auto *child = new QTreeWidgetItem(item, {step.name});
            child->setData(0, Qt::UserRole, ID);
        }
    }
}

void plotTreeView::updateNames()
{
    if (!_model)
        return;
    // Only the two upper levels are walked, so step entries keep their text.
    for (int c = 0; c < topLevelItemCount(); ++c) {
        QTreeWidgetItem *category = topLevelItem(c);
        for (int i = 0; i < category->childCount(); ++i) {
            QTreeWidgetItem *plot = category->child(i);
            plot->setText(0, _model->getPlotNameByID(plot->data(0, Qt::UserRole).toString()));
        }
    }
}

QModelIndex plotTreeView::currentPlotIndex() const
{
    const QTreeWidgetItem *item = currentItem();
    // Plot and step entries both hold the plot ID, so either gives the plot's index; a category
    // has no such data and gives an invalid index.
    if (!_model || !item || !item->data(0, Qt::UserRole).isValid())
        return QModelIndex();
    return _model->getIndexFromID(item->data(0, Qt::UserRole).toString());
}

QStringList plotTreeView::mimeTypes() const
{
    return {QStringLiteral("application/xml")};
}

QMimeData *plotTreeView::mimeData(const QList<QTreeWidgetItem *> items) const
{
    xmlNode *root = xmlNewNode(nullptr, BAD_CAST "outlineItems");
    const QString type = projectSettings::instance()->defaultTextType();
    for (const QTreeWidgetItem *item : items) {
        const QTreeWidgetItem *plot = item->parent();
        // Steps only: the plots themselves are not dragged.
        if (!_model || !plot || !plot->parent())
            continue;
        const QString ID = item->data(0, Qt::UserRole).toString();
        const QList<plotModel::subPlot> steps = _model->getSubPlotsByID(ID).value_or(QList<plotModel::subPlot>());
        // The step's row under its plot is its position in the model's step list; a row outside
        // that list is skipped.
        const int row = plot->indexOfChild(const_cast<QTreeWidgetItem *>(item));
        if (row < 0 || row >= steps.size())
            continue;
        // The new item has no parent and uses the project's default text type, or "md" when that
        // setting is empty.
        outlineItem step(nullptr, steps.at(row).name, type.isEmpty() ? QStringLiteral("md") : type);
        step.setData(Outline::summaryFull, steps.at(row).summary);
        // The translated template's "{}" is replaced by a reference to the plot, so the note links
        // back to it.
        step.setData(Outline::notes, tr("**Plot:** {}").replace(QLatin1String("{}"), references::plotReference(ID)));
        xmlAddChild(root, step.toXMLNode());
    }
    const xmlUtils::docPtr doc = xmlUtils::newDocument(root);
    auto *mime = new QMimeData;
    // When no dragged entry is a step, the data is an empty outlineItems element.
    mime->setData(QStringLiteral("application/xml"), xmlUtils::compact(doc.get(), root).toUtf8());
    return mime;
}

void plotTreeView::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    // The actions offered are ignored so a drop can only copy.
    QTreeWidget::startDrag(Qt::CopyAction);
}
