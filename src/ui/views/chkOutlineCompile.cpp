/*
 * Shows and sets the compile flag of one or several outline items through a modelBinding on the
 * compile column. The box shows checked, unchecked, or partial for a mixed selection. For a single
 * excluded item, its tool tip names the folder that excludes it. Only a user click writes, after
 * which the state is read back from the model.
 */
#include "ui/views/chkOutlineCompile.h"

#include "core/base/enums.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "ui/views/modelBinding.h"

#include <QAbstractItemModel>

chkOutlineCompile::chkOutlineCompile(QWidget *parent)
    : QCheckBox(parent)
    , _binding(new modelBinding(Outline::compile, this))
{
    // The binding's changed signal refreshes the box when the bound data changes.
    connect(_binding, &modelBinding::changed, this, &chkOutlineCompile::updateState);
    // `clicked` comes from the user only: showing a selection (which sets
    // the state by program) must never write.
    connect(this, &QCheckBox::clicked, this, &chkOutlineCompile::userClicked);
}

void chkOutlineCompile::setModel(QAbstractItemModel *model)
{
    _binding->setModel(model);
}

void chkOutlineCompile::setCurrentModelIndex(const QModelIndex &index)
{
    _binding->setIndex(index);
    updateState();
}

void chkOutlineCompile::setCurrentModelIndexes(const QModelIndexList &indexes)
{
    // The indexes become persistent rows and take the same path as setCurrentModelRows.
    setCurrentModelRows(modelBinding::toRows(indexes));
}

void chkOutlineCompile::setCurrentModelRows(const QList<QPersistentModelIndex> &rows)
{
    _binding->setRows(rows);
    updateState();
}

QString chkOutlineCompile::excludingFolder(const QModelIndex &index)
{
    const auto *model = qobject_cast<const outlineModel *>(index.model());
    if (!model)
        return QString();
    // The outermost folder that is out while the one above it is in.
    const auto *item = static_cast<const outlineItem *>(model->itemFromIndex(index));
    // The walk goes up from the parent and stops at the first excluded folder whose parent is the
    // root or included. For Part (off) > Chapter (off) > Scene, Chapter is passed over because
    // Part is off, and Part is returned.
    for (const outlineItem *p = item->parentItem(); p && p != model->rootItem; p = p->parentItem()) {
        const outlineItem *above = p->parentItem();
        if (!p->compile() && (!above || above == model->rootItem || above->compile()))
            return p->title();
    }
    return QString();
}

void chkOutlineCompile::updateState()
{
    const QModelIndexList indexes = _binding->indexes();
    int included = 0;
    QString folder;
    for (const QModelIndex &i : indexes) {
        const auto *model = qobject_cast<const outlineModel *>(i.model());
        const auto *item = model ? static_cast<const outlineItem *>(model->itemFromIndex(i)) : nullptr;
        // Outside an outlineModel, a non-zero display value counts as included.
        const bool in = item ? item->compile() : i.data().toInt() != 0;
        included += in ? 1 : 0;
        // A folder is named only when exactly one item is shown.
        if (!in && folder.isEmpty() && indexes.size() == 1)
            folder = excludingFolder(i);
    }
    // Mixed needs both included and excluded items; an empty list shows as unchecked.
    const bool mixed = included > 0 && included < indexes.size();
    setTristate(mixed);
    setCheckState(mixed ? Qt::PartiallyChecked : (included > 0 ? Qt::Checked : Qt::Unchecked));
    setToolTip(folder.isEmpty() ? QString() : tr("Excluded by the folder \"%1\"").arg(folder));
    // With no rows, the box is disabled.
    setEnabled(!indexes.isEmpty());
}

void chkOutlineCompile::nextCheckState()
{
    // A click never leads to the partial state: from it, everything is checked.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void chkOutlineCompile::userClicked()
{
    const Qt::CheckState state = checkState();
    // A partial state has no single value to write, so it never reaches the model.
    if (state == Qt::PartiallyChecked)
        return;
    // 2 and 0 are the integer values of Qt::Checked and Qt::Unchecked.
    _binding->write(state == Qt::Checked ? 2 : 0);
    // updateState turns tristate back on if the model's values are still mixed.
    setTristate(false);
    // What the model holds now; an item a folder excludes stays unticked.
    updateState();
}
