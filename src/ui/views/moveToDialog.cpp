/*
 * Builds and runs a dialog where the user picks a folder to move outline items into. placesFor
 * walks the outline from the model's root and lists "The whole book" plus every folder as a titled
 * path. Folders among the moved items are left out, together with everything beneath them. choose
 * gets an ID either from an installed chooser or from the modal dialog, and turns it back into a
 * model index. moveChosen then moves the items to the end of that folder inside one named change
 * group.
 */
#include "ui/views/moveToDialog.h"

#include "core/models/abstractItem.h"
#include "core/models/abstractModel.h"
#include "core/models/changeRecorder.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

moveToDialog::chooser &overridden()
{
    // A function-local static holds the chooser. Once it is set, every later choose call uses it
    // instead of showing the dialog, until it is set to an empty function.
    static moveToDialog::chooser c;
    return c;
}

// Each row stores its folder ID under this role; the display text is only the path.
constexpr int idRole = Qt::UserRole + 1;

} // namespace

void moveToDialog::setChooser(chooser c)
{
    overridden() = std::move(c);
}

QList<moveToDialog::place> moveToDialog::placesFor(abstractModel *model, const QModelIndexList &moving)
{
    QSet<const abstractItem *> moved;
    for (const QModelIndex &index : moving)
        moved.insert(model->itemFromIndex(index));
    // The first place has an empty ID, which choose turns into an invalid index, meaning the top
    // level of the book.
    QList<place> places{{QString(), tr("The whole book")}};
    // Depth first, without recursion: outlines can be deep.
    QList<QPair<const abstractItem *, QString>> pending;
    const abstractItem *root = model->rootItem;
    // Children are pushed last-to-first, so takeLast pops them in outline order and the list reads
    // top to bottom.
    for (int i = root->childCount() - 1; i >= 0; --i)
        pending << qMakePair(static_cast<const abstractItem *>(root->child(i)), QString());
    while (!pending.isEmpty()) {
        const auto [item, above] = pending.takeLast();
        // Texts are skipped, and so are moved folders. Their children are never pushed, so nothing
        // inside a moved folder is offered either.
        if (!item->isFolder() || moved.contains(item))
            continue;
        // For example, folder "Chapter 2" inside "Part 1" gets the path "Part 1 › Chapter 2".
        const QString path = above.isEmpty() ? item->title() : above + QStringLiteral(" › ") + item->title();
        places << place{item->ID(), path};
        for (int i = item->childCount() - 1; i >= 0; --i)
            pending << qMakePair(static_cast<const abstractItem *>(item->child(i)), path);
    }
    return places;
}

moveToDialog::moveToDialog(QWidget *parent, const QList<place> &offered)
    : QDialog(parent)
    , _folders(new QTreeWidget(this))
{
    setWindowTitle(tr("Move to"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Move the selected items to the end of this folder:"), this));
    _folders->setHeaderHidden(true);
    _folders->setRootIsDecorated(false);
    for (const place &p : offered) {
        auto *row = new QTreeWidgetItem(_folders, {p.path});
        row->setData(0, idRole, p.ID);
    }
    // The first row, the whole book, starts as current, so Move with no other choice moves to the
    // top level.
    _folders->setCurrentItem(_folders->topLevelItem(0));
    layout->addWidget(_folders, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Move"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Double-clicking a folder accepts with that row as the current one.
    connect(_folders, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(420, 360);
}

std::optional<QString> moveToDialog::chosenID() const
{
    const QTreeWidgetItem *row = _folders->currentItem();
    if (!row)
        return std::nullopt;
    // An empty ID here is the whole book, not a failure.
    return row->data(0, idRole).toString();
}

std::optional<QModelIndex> moveToDialog::choose(QWidget *parent, abstractModel *model, const QModelIndexList &moving)
{
    // No model or nothing to move: the user is not asked.
    if (!model || moving.isEmpty())
        return std::nullopt;
    const QList<place> offered = placesFor(model, moving);
    std::optional<QString> ID;
    if (overridden()) {
        ID = overridden()(offered);
    } else {
        moveToDialog dialog(parent, offered);
        if (dialog.exec() == QDialog::Accepted)
            ID = dialog.chosenID();
    }
    if (!ID)
        return std::nullopt;
    // Empty ID: the invalid index standing for the root is returned as a real choice, which is
    // different from nullopt.
    if (ID->isEmpty())
        return QModelIndex();
    const QModelIndex target = model->getIndexByID(*ID);
    // An ID with no matching item gives no move, rather than a move to the root.
    if (!target.isValid())
        return std::nullopt;
    return target;
}

bool moveToDialog::moveChosen(QWidget *parent, abstractModel *model, const QModelIndexList &moving)
{
    // nullopt here covers cancel, an empty selection and an unknown ID. An invalid QModelIndex is
    // a valid target.
    const std::optional<QModelIndex> target = choose(parent, model, moving);
    if (!target)
        return false;
    QList<abstractItem *> items;
    for (const QModelIndex &index : moving)
        items << model->itemFromIndex(index);
    const abstractItem *folder = model->itemFromIndex(*target);
    // The change group is named after the target, using its title or "The whole book", and wraps
    // the move so it forms one history step.
    const changeGroup group(model->recorder(), tr("Move to “%1”").arg(target->isValid() ? folder->title()
                                                                                      : tr("The whole book")));
    // Inserting at the folder's child count places the items after its last child.
    return model->moveItems(items, folder->childCount(), *target);
}
