#include "ui/views/outlineView.h"

#include "enums.h"
#include "models/characterModel.h"
#include "settings.h"
#include "ui/views/outlineCharacterDelegate.h"
#include "ui/views/outlineCompileDelegate.h"
#include "ui/views/outlineGoalPercentageDelegate.h"
#include "ui/views/outlineLabelDelegate.h"
#include "ui/views/outlineStatusDelegate.h"
#include "ui/views/outlineTitleDelegate.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>

outlineView::outlineView(QWidget *parent, characterModel *characters, QStandardItemModel *labels,
                         QStandardItemModel *status)
    : QTreeView(parent)
    , outlineBasics(this)
    , _dnd(this)
    , _characters(characters)
    , _labels(labels)
    , _status(status)
{
    header()->setStretchLastSection(false);
}

void outlineView::setModelCharacters(characterModel *characters)
{
    _characters = characters;
}

void outlineView::setModelLabels(QStandardItemModel *labels)
{
    _labels = labels;
}

void outlineView::setModelStatus(QStandardItemModel *status)
{
    _status = status;
}

void outlineView::replaceDelegate(int column, QAbstractItemDelegate *delegate)
{
    QAbstractItemDelegate *old = itemDelegateForColumn(column);
    setItemDelegateForColumn(column, delegate);
    if (old && old != delegate)
        old->deleteLater();
}

void outlineView::setModel(QAbstractItemModel *model)
{
    QTreeView::setModel(model);
    replaceDelegate(Outline::title, new outlineTitleDelegate(this));
    replaceDelegate(Outline::POV, new outlineCharacterDelegate(_characters, this));
    replaceDelegate(Outline::compile, new outlineCompileDelegate(this));
    replaceDelegate(Outline::status, new outlineStatusDelegate(_status, this));
    replaceDelegate(Outline::goalPercentage, new outlineGoalPercentageDelegate(rootIndex(), this));
    replaceDelegate(Outline::label, new outlineLabelDelegate(_labels, this));
    if (!model)
        return;
    hideColumns();
    header()->setSectionResizeMode(Outline::title, QHeaderView::Stretch);
    for (int column : {Outline::POV, Outline::status, Outline::label, Outline::compile, Outline::wordCount,
                       Outline::goal, Outline::goalPercentage})
        header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

void outlineView::setRootIndex(const QModelIndex &index)
{
    QTreeView::setRootIndex(index);
    if (model())
        replaceDelegate(Outline::goalPercentage, new outlineGoalPercentageDelegate(index, this));
}

void outlineView::hideColumns()
{
    if (!model())
        return;
    QSet<int> shown;
    for (const QVariant &column : settings::value(QStringLiteral("outlineViewColumns")).toList())
        shown.insert(column.toInt());
    for (int column = 0; column < model()->columnCount(); ++column)
        setColumnHidden(column, !shown.contains(column));
}

void outlineView::dragEnterEvent(QDragEnterEvent *event)
{
    _dnd.dragMoveEvent(event, [&] { QTreeView::dragEnterEvent(event); });
}

void outlineView::dragMoveEvent(QDragMoveEvent *event)
{
    _dnd.dragMoveEvent(event, [&] { QTreeView::dragMoveEvent(event); });
}

void outlineView::dropEvent(QDropEvent *event)
{
    if (_dnd.dropEvent(event, dropIndicatorPosition())) {
        stopAutoScroll();
        setState(NoState);
        return;
    }
    QTreeView::dropEvent(event);
}

void outlineView::startDrag(Qt::DropActions supportedActions)
{
    _dnd.startDrag(supportedActions);
}

void outlineView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    showPopupMenu(event);
}
