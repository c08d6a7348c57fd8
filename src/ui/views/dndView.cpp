/*
 * Carries out the shared drag and drop. chooseAction picks copy or move on every drag event. drop
 * turns a move inside one model into a single moveItems call on the source view's selected items.
 * startDrag packs such a selection into the model's mime data, and reportCopies turns the outline
 * model's report of cleared references into a status message.
 */
#include "ui/views/dndView.h"

#include "core/models/abstractItem.h"
#include "core/models/abstractModel.h"
#include "core/models/outlineModel.h"
#include "ui/base/statusMessage.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <QSet>

#include <algorithm>

dndView::dndView(QAbstractItemView *view)
    : _view(view)
{
    _view->setDragDropMode(QAbstractItemView::DragDrop);
    _view->setDefaultDropAction(Qt::MoveAction);
    _view->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

bool dndView::fromSameModel(const QObject *source) const
{
    // A null source (a drag from another program) or one that is not a view never counts as the
    // same model.
    const auto *view = qobject_cast<const QAbstractItemView *>(source);
    return view && _view->model() && view->model() == _view->model();
}

void dndView::chooseAction(QDropEvent *event, const QObject *source) const
{
    const bool copy = (event->keyboardModifiers() & Qt::ControlModifier) || !fromSameModel(source);
    if (copy && (event->possibleActions() & Qt::CopyAction))
        event->setDropAction(Qt::CopyAction);
    else if (!copy && (event->possibleActions() & Qt::MoveAction))
        event->setDropAction(Qt::MoveAction);
}

// Gives the rows from the top of the tree down; e.g. the second child of the third top-level item
// gives [2, 1]. Lists compare element by element, so sorting by this gives tree order, with each
// parent before its children.
static QList<int> treePosition(const abstractItem *item)
{
    QList<int> rows;
    for (; item && item->parent(); item = item->parent())
        rows.prepend(item->row());
    return rows;
}

QList<abstractItem *> dndView::selectedTopItems(const QAbstractItemView *view)
{
    auto *model = qobject_cast<abstractModel *>(view->model());
    QItemSelectionModel *selection = view->selectionModel();
    if (!model || !selection)
        return {};
    QSet<abstractItem *> selected;
    for (const QItemSelectionRange &range : selection->selection()) {
        // Ranges that do not start at column 0 are skipped; the set merges rows met in several
        // ranges.
        if (range.left() > 0)
            continue;
        for (int r = range.top(); r <= range.bottom(); ++r)
            selected.insert(model->itemFromIndex(model->index(r, 0, range.parent())));
    }
    QList<abstractItem *> top;
    for (abstractItem *item : qAsConst(selected)) {
        bool inner = false;
        // An item with any selected ancestor travels with that ancestor; e.g. with a folder and
        // one of its cards selected, only the folder is kept.
        for (abstractItem *p = item->parent(); p && !inner; p = p->parent())
            inner = selected.contains(p);
        if (!inner)
            top << item;
    }
    QList<QPair<QList<int>, abstractItem *>> ordered;
    for (abstractItem *item : qAsConst(top))
        ordered << qMakePair(treePosition(item), item);
    std::sort(ordered.begin(), ordered.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<abstractItem *> out;
    for (const auto &pair : qAsConst(ordered))
        out << pair.second;
    return out;
}

namespace {
// The drop positions of item views are protected names.
struct dropPositions : QAbstractItemView {
    using QAbstractItemView::AboveItem;
    using QAbstractItemView::BelowItem;
    using QAbstractItemView::OnItem;
};
} // namespace

bool dndView::drop(QDropEvent *event, int position, const QObject *source)
{
    chooseAction(event, source);
    auto *model = qobject_cast<abstractModel *>(_view->model());
    // Anything but a move inside this model returns false, and the view's base class carries out
    // the drop.
    if (!model || event->dropAction() != Qt::MoveAction || !fromSameModel(source))
        return false;

    const QModelIndex index = _view->indexAt(event->pos());
    QModelIndex parent = _view->rootIndex();
    int row = -1;
    if (index.isValid()) {
        if (position == dropPositions::AboveItem) {
            parent = index.parent();
            row = index.row();
        } else if (position == dropPositions::BelowItem) {
            parent = index.parent();
            row = index.row() + 1;
        } else if (position == dropPositions::OnItem) {
            parent = index;
        }
    }
    // The moved items are the ones selected in the view the drag came from, which fromSameModel
    // has shown to be a view.
    if (model->moveItems(selectedTopItems(qobject_cast<const QAbstractItemView *>(source)), row, parent)) {
        // The items are in their new place already: the drag reports a copy so
        // that no source ever removes rows after it.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    _view->viewport()->update();
    // Returns true even when the move failed: the event is then ignored, and the base class does
    // not handle it either.
    return true;
}

void dndView::startDrag(Qt::DropActions supportedActions)
{
    auto *model = qobject_cast<abstractModel *>(_view->model());
    if (!model)
        return;
    QModelIndexList indexes;
    for (abstractItem *item : selectedTopItems(_view)) {
        const QModelIndex index = model->indexFromItem(item);
        if (index.flags() & Qt::ItemIsDragEnabled)
            indexes << index;
    }
    if (indexes.isEmpty())
        return;
    QMimeData *data = model->mimeData(indexes);
    if (!data)
        return;
    auto *drag = new QDrag(_view);
    drag->setMimeData(data);
    // The picture is the visible part of the first item's cell, held at its centre. An item
    // scrolled out of sight gives no picture.
    const QRect rect = _view->visualRect(indexes.first()).intersected(_view->viewport()->rect());
    if (!rect.isEmpty()) {
        drag->setPixmap(_view->viewport()->grab(rect));
        drag->setHotSpot(QPoint(rect.width() / 2, rect.height() / 2));
    }
    drag->exec(supportedActions, _view->defaultDropAction());
}

void dndView::reportCopies(QAbstractItemModel *model)
{
    auto *outline = qobject_cast<outlineModel *>(model);
    if (!outline)
        return;
    const outlineTransfer::report cleared = outline->takeCopyReport();
    if (!cleared.any())
        return;
    QStringList parts;
    if (cleared.povs)
        parts << tr("%n point of view(s)", nullptr, cleared.povs);
    if (cleared.labels)
        parts << tr("%n label(s)", nullptr, cleared.labels);
    if (cleared.statuses)
        parts << tr("%n status(es)", nullptr, cleared.statuses);
    // e.g. with two labels and one status cleared, the message names the label part, then the
    // status part, joined by a comma.
    statusMessage(tr("Items from another project: %1 not found in this project, cleared.")
                      .arg(parts.join(QStringLiteral(", "))),
                  8000, 2);
}
