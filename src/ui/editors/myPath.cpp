/*
 * Builds a row of flat buttons for the items on the way from just below the model's root down to
 * the given index, with a " > " label after each folder. Folders are skipped unless the full path
 * is asked for. Each button keeps a persistent index to its item, and a click builds that item's
 * sibling menu and runs it at the cursor. Choosing a sibling emits itemChosen with the sibling's
 * first text. setItem rebuilds the whole row through clear each time.
 */
#include "ui/editors/myPath.h"

#include "core/models/abstractModel.h"
#include "core/models/outlineItem.h"
#include "core/models/textOrder.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

myPath::myPath(QWidget *parent)
    : QWidget(parent)
    , _layout(new QHBoxLayout(this))
{
    // No margins or spacing, so the buttons and labels sit edge to edge.
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
}

void myPath::clear()
{
    // Only the list is emptied here; the widgets themselves leave through the layout below.
    _buttons.clear();
    while (QLayoutItem *item = _layout->takeAt(0)) {
        // Later: the path changes from the click of one of its own buttons.
        if (QWidget *w = item->widget()) {
            // Hidden at once, because deleteLater only takes the widget away once control returns
            // to the event loop.
            w->hide();
            w->deleteLater();
        }
        // takeAt hands over the layout item; deleting it leaves the widget to deleteLater.
        delete item;
    }
}

void myPath::setItem(const QModelIndex &index, bool fullPath)
{
    clear();
    auto *model = qobject_cast<const abstractModel *>(index.model());
    // An index of some other model, or an invalid one, leaves the row empty.
    if (!model)
        return;
    QList<abstractItem *> path;
    // The walk stops at the item without a parent, so the root never gets a button. prepend gives
    // top-down order: root > Part > Scene yields [Part, Scene].
    for (abstractItem *i = model->itemFromIndex(index); i && i->parent(); i = i->parent())
        path.prepend(i);
    for (abstractItem *item : qAsConst(path)) {
        if (item->isFolder() && !fullPath)
            continue;
        auto *button = new QPushButton(item->title(), this);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        const QPersistentModelIndex target = model->indexFromItem(item);
        connect(button, &QPushButton::clicked, this, [this, target] {
            // Checked because the item may have been removed since the row was built.
            if (!target.isValid())
                return;
            QMenu *menu = siblingsMenu(target);
            menu->exec(QCursor::pos());
            // exec blocks until the menu closes, and the caller owns the menu, so it is deleted
            // here.
            delete menu;
        });
        _layout->addWidget(button);
        _buttons << button;
        if (item->isFolder())
            _layout->addWidget(new QLabel(QStringLiteral(" > "), this));
    }
}

QMenu *myPath::siblingsMenu(const QModelIndex &index)
{
    auto *menu = new QMenu(this);
    auto *model = qobject_cast<const abstractModel *>(index.model());
    abstractItem *item = model ? model->itemFromIndex(index) : nullptr;
    // A null or foreign index still returns an empty menu, owned by the caller.
    if (!item)
        return menu;
    for (abstractItem *sibling : item->siblings()) {
        QAction *a = menu->addAction(sibling->title());
        outlineItem *text = textOrder::firstText(sibling);
        if (sibling == item) {
            a->setIcon(QIcon::fromTheme(QStringLiteral("stock_yes")));
            a->setEnabled(false);
        } else if (!text) {
            a->setEnabled(false);
        } else {
            // Persistent, so the action still finds the text if rows move before it is triggered.
            const QPersistentModelIndex target = model->indexFromItem(text);
            connect(a, &QAction::triggered, this, [this, target] {
                if (target.isValid())
                    emit itemChosen(target);
            });
        }
    }
    return menu;
}
