/*
 * Binds a combo box to one outline column through modelBinding and keeps it in step with two
 * models. Changes of the bound items reach updateSelection through the binding's changed signal.
 * Changes of the entry list reach rebuild, which clears the entries, lets the subclass add them
 * with fillEntries, then selects again. Only the activated signal leads to userChose and a write,
 * and each write is followed by a selection from what the model then holds.
 */
#include "ui/views/cmbOutlineChoser.h"

#include "core/base/styleColors.h"
#include "ui/views/modelBinding.h"

#include <QAbstractItemModel>
#include <QSignalBlocker>
#include <QStandardItemModel>

cmbOutlineChoser::cmbOutlineChoser(int column, QWidget *parent)
    : QComboBox(parent)
    , _binding(new modelBinding(column, this))
{
    connect(_binding, &modelBinding::changed, this, &cmbOutlineChoser::updateSelection);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &cmbOutlineChoser::userChose);
}

void cmbOutlineChoser::setModels(QAbstractItemModel *list, QAbstractItemModel *outline)
{
    // The previous list's connections are dropped first, so its later changes no longer rebuild
    // this combo.
    for (const QMetaObject::Connection &c : qAsConst(_listConnections))
        disconnect(c);
    _listConnections.clear();
    _list = list;
    _binding->setModel(outline);
    if (list) {
        _listConnections << connect(list, &QAbstractItemModel::dataChanged, this, &cmbOutlineChoser::rebuild)
                         << connect(list, &QAbstractItemModel::rowsInserted, this, &cmbOutlineChoser::rebuild)
                         << connect(list, &QAbstractItemModel::rowsRemoved, this, &cmbOutlineChoser::rebuild)
                         << connect(list, &QAbstractItemModel::modelReset, this, &cmbOutlineChoser::rebuild);
    }
    rebuild();
}

void cmbOutlineChoser::setCurrentModelIndex(const QModelIndex &index)
{
    _binding->setIndex(index);
    rebuild();
}

void cmbOutlineChoser::setCurrentModelIndexes(const QModelIndexList &indexes)
{
    setCurrentModelRows(modelBinding::toRows(indexes));
}

void cmbOutlineChoser::setCurrentModelRows(const QList<QPersistentModelIndex> &rows)
{
    _binding->setRows(rows);
    rebuild();
}

void cmbOutlineChoser::rebuild()
{
    // Blocked so that clearing and refilling emit no selection signals while entries come and go.
    const QSignalBlocker blocker(this);
    clear();
    // clear() also removed any "Various" entry; resetting the flag lets showVarious insert it
    // again instead of returning early.
    _various = false;
    fillEntries();
    updateSelection();
}

void cmbOutlineChoser::addHeading(const QString &text)
{
    addItem(text);
    if (auto *entries = qobject_cast<QStandardItemModel *>(model())) {
        QStandardItem *heading = entries->item(count() - 1);
        heading->setFlags(Qt::ItemIsEnabled);
        heading->setForeground(QColor(S::highlightedTextDark()));
        heading->setBackground(QColor(S::highlightLight()));
    }
}

int cmbOutlineChoser::entryForValue(const QVariant &value) const
{
    const int found = findData(value.toString());
    // Only reached when the items agree, so "Various" is absent here; with three labels, a stored
    // "9" matches nothing and selects entry 0.
    return found >= 0 ? found : 0;
}

void cmbOutlineChoser::showVarious(bool on)
{
    if (on == _various)
        return;
    const QSignalBlocker blocker(this);
    _various = on;
    if (!on) {
        // While _various is set, "Various" is always entry 0, so removing entry 0 removes it.
        removeItem(0);
        return;
    }
    insertItem(0, tr("Various"));
    if (auto *entries = qobject_cast<QStandardItemModel *>(model())) {
        QStandardItem *various = entries->item(0);
        QFont italic = font();
        italic.setItalic(true);
        various->setFont(italic);
        various->setForeground(QColor(Qt::darkGray));
        // Chosen, it stands for "leave the values as they are".
        various->setData(QVariant(), Qt::UserRole);
    }
}

void cmbOutlineChoser::updateSelection()
{
    setEnabled(_binding->isBound());
    QVariant common;
    const bool same = _binding->commonValue(&common);
    showVarious(!same);
    const QSignalBlocker blocker(this);
    // When the items differ, entry 0 is the "Various" entry just inserted.
    setCurrentIndex(same ? entryForValue(common) : 0);
}

void cmbOutlineChoser::userChose(int index)
{
    // Headings are recognised by lacking ItemIsSelectable, the flag addHeading leaves off.
    const bool heading = index >= 0 && !(model()->flags(model()->index(index, 0)) & Qt::ItemIsSelectable);
    if (index < 0 || heading || (_various && index == 0)) {
        // Nothing to write: the entry of the bound value comes back.
        updateSelection();
        return;
    }
    _binding->write(itemData(index));
    updateSelection();
}
