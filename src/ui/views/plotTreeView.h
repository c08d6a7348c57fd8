#pragma once
// The list of plots, grouped by importance. The Outline page's list also
// shows each plot's steps, which can be dragged into the outline, where they
// become new texts (the list keeps them).

#include "ui/views/importanceTreeWidget.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

#include "core/models/plotModel.h"

class plotTreeView : public importanceTreeWidget
{
    Q_OBJECT
public:
    explicit plotTreeView(QWidget *parent = nullptr);

    void setShowSubPlot(bool show);
    bool showSubPlot() const { return _showSubPlot; }
    // Copies `model` and follows its changes.
    void setPlotModel(plotModel *model);

    // Column 0 of the current entry's plot; invalid without one.
    QModelIndex currentPlotIndex() const;

    QStringList mimeTypes() const override;

protected:
    void fillCategory(QTreeWidgetItem *category, int group) override;
    bool hasModel() const override { return _model; }
    // Dragged steps as outline items: title, default text type, summary and
    // a note naming the plot.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> items) const override;
    // Steps are copied out, never moved out of the list.
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void modelRowsChanged(const QModelIndex &parent);
    void updateNames();

    QPointer<plotModel> _model;
    bool _showSubPlot = false;
    QList<QMetaObject::Connection> _connections;
};
