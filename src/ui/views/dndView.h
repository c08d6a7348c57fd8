#pragma once
// The drag-and-drop set-up shared by the outline views (tree, table, cork
// board): drags move items by default and copy them with Ctrl held.
//
// Moves happen only inside one model, and the view that receives the drop
// carries them out on the very items (their IDs, revisions and open editors
// stay theirs) in one model operation. Anything that comes from elsewhere
// (another model, window or program instance) is copied: a move would take
// the items away from their own project. The view that starts a drag never
// removes anything itself.
//
// Not a QObject: dndItemView below combines it with a Qt view class and
// calls it from the view's event handlers.

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QDropEvent>

class abstractItem;

class dndView
{
    Q_DECLARE_TR_FUNCTIONS(dndView)
public:
    explicit dndView(QAbstractItemView *view);

    // Call first from the view's dragEnterEvent / dragMoveEvent, with the
    // base handling as `base`: it decides copy or move around it.
    template <typename Base> void dragMoveEvent(QDragMoveEvent *event, Base base)
    {
        chooseAction(event, event->source());
        base();
        if (event->isAccepted())
            chooseAction(event, event->source());
    }
    // Call from the view's dropEvent with its drop indicator position. True
    // when the drop was a move inside the model and is done; otherwise the
    // drop action has been made a copy where it must be, and the base class
    // handles the drop.
    // (The position is the view's dropIndicatorPosition(), a protected type.)
    bool dropEvent(QDropEvent *event, int position) { return drop(event, position, event->source()); }
    // The same for a drag that comes from `source` (null: another program).
    bool drop(QDropEvent *event, int position, const QObject *source);
    // Call from the view's startDrag: drags the selected items.
    void startDrag(Qt::DropActions supportedActions);

    // True when `source` is a view showing this view's model.
    bool fromSameModel(const QObject *source) const;
    // Items selected in `view` (column 0, those inside another selected
    // item left out), in the order of the tree.
    static QList<abstractItem *> selectedTopItems(const QAbstractItemView *view);
    // After a paste or drop into `model`: tells the writer which references
    // of items from another project named nothing here and were cleared.
    static void reportCopies(QAbstractItemModel *model);

private:
    void chooseAction(QDropEvent *event, const QObject *source) const;

    QAbstractItemView *_view;
};

// A Qt item view (QTreeView, QListView...) whose drags and drops go through
// a dndView: the outline views derive from it.
template <typename View> class dndItemView : public View
{
public:
    explicit dndItemView(QWidget *parent = nullptr)
        : View(parent)
        , _dnd(this)
    {
    }

    dndView *dragAndDrop() { return &_dnd; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        _dnd.dragMoveEvent(event, [&] { View::dragEnterEvent(event); });
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        _dnd.dragMoveEvent(event, [&] { View::dragMoveEvent(event); });
    }
    void dropEvent(QDropEvent *event) override
    {
        if (!_dnd.dropEvent(event, this->dropIndicatorPosition())) {
            View::dropEvent(event);
            dndView::reportCopies(this->model());
            return;
        }
        this->stopAutoScroll();
        this->setState(View::NoState);
    }
    void startDrag(Qt::DropActions supportedActions) override { _dnd.startDrag(supportedActions); }

private:
    dndView _dnd;
};
