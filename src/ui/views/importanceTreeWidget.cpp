/*
 * Rebuilds the tree from scratch on each updateItems call: it clears the tree, adds three bold,
 * centred heading items, and lets the subclass's fillCategory add each heading's entries, then
 * expands everything. Entries store their ID in Qt::UserRole, and headings store none. The
 * currentItemChanged handler records only IDs, so _lastID always names a real entry. After each
 * rebuild, the entry with that ID is made current again when it still exists.
 */
#include "ui/views/importanceTreeWidget.h"

#include "core/base/styleColors.h"
#include "ui/base/viewBinding.h"

#include <QMouseEvent>

importanceTreeWidget::importanceTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setIndentation(10);
    setColumnCount(1);
    // The entry the writer chose is found again after each rebuild.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current && current->data(0, Qt::UserRole).isValid())
            _lastID = current->data(0, Qt::UserRole).toString();
    });
}

void importanceTreeWidget::setFilter(const QString &text)
{
    _filter = text;
    updateItems();
}

bool importanceTreeWidget::matchesFilter(const QString &name) const
{
    return name.contains(_filter, Qt::CaseInsensitive);
}

QTreeWidgetItem *importanceTreeWidget::getItemByID(const QString &ID) const
{
    return treeItemByID(const_cast<importanceTreeWidget *>(this), ID);
}

void importanceTreeWidget::updateItems()
{
    if (!hasModel())
        return;
    // The ID is copied first because current-item changes fired while entries are added can
    // overwrite _lastID before it is restored below.
    const QString keep = _lastID;
    {
        // Signals are blocked so that clearing does not report a change of current item to
        // listeners.
        const QSignalBlocker blocker(this);
        clear();
    }
    const QStringList titles{tr("Main"), tr("Secondary"), tr("Minor")};
    for (int i = 0; i < titles.size(); ++i) {
        auto *category = new QTreeWidgetItem(this, {titles.at(i)});
        // Only enabled, not selectable: a heading can never become the current item.
        category->setFlags(Qt::ItemIsEnabled);
        QFont bold = category->font(0);
        bold.setBold(true);
        category->setFont(0, bold);
        category->setTextAlignment(0, Qt::AlignCenter);
        category->setForeground(0, QColor(S::highlightedTextDark()));
        category->setBackground(0, QColor(S::highlightLight()));
        fillCategory(category, i);
    }
    expandAll();
    _lastID = keep;
    // An empty ID skips the lookup. An ID whose entry was removed or filtered out gives null, and
    // nothing is selected.
    if (QTreeWidgetItem *item = keep.isEmpty() ? nullptr : getItemByID(keep))
        setCurrentItem(item);
}

void importanceTreeWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QTreeWidgetItem *item = itemAt(event->pos());
    // Items without UserRole data, which are the headings, swallow the double click. A click on
    // empty space has no item and still reaches the base class.
    if (item && !item->data(0, Qt::UserRole).isValid())
        return;
    QTreeWidget::mouseDoubleClickEvent(event);
}
