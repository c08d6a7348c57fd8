/*
 * Carries out the outline-view commands shared by views built on an abstractModel: the context
 * menu, opening, adding, the clipboard, deleting, renaming, moving, split, merge and setting
 * per-item values. Most commands read getSelection(), one column-0 index per selected row, and
 * wrap their model changes in a changeGroup on the model's recorder so they become one named
 * history step. makePopupMenu rebuilds the context menu on each click and remembers the clicked
 * row or rows in `_menuIndex` and `_menuIndexes` for the open actions. offeredDocumentActions and
 * triggerDocumentAction expose the same commands as enabled flags and a dispatch.
 */
#include "ui/views/outlineBasics.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "ui/base/navigation.h"
#include "core/models/Character.h"
#include "core/models/abstractModel.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/projectModels.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/views/moveToDialog.h"
#include "ui/views/dndView.h"
#include "ui/views/splitDialog.h"
#include "core/models/changeRecorder.h"
#include "ui/base/statusMessage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QStandardItemModel>
#include <QWidgetAction>

#include <algorithm>

namespace {

// Clipboard format of outline items. Paste is offered only when the clipboard holds this format.
const QString s_mimeType = QStringLiteral("application/xml");

bool clipboardHoldsItems()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && data->hasFormat(s_mimeType);
}

QString shortTitle(const QString &title)
{
    // Titles over 25 characters are cut to 25 plus an ellipsis, so a 30-character title becomes 26
    // characters.
    return title.size() > 25 ? title.left(25) + QChar(0x2026) : title;
}

int countWithDescendants(const abstractItem *item, QSet<const abstractItem *> &seen)
{
    // `seen` is shared across the whole selection. With a folder of two texts selected together
    // with one of those texts, the count is 3, not 4.
    if (seen.contains(item))
        return 0;
    seen.insert(item);
    int n = 1;
    for (const abstractItem *c : item->children())
        n += countWithDescendants(c, seen);
    return n;
}

} // namespace

outlineBasics::outlineBasics(QAbstractItemView *view)
    : _view(view)
{
}

outlineBasics::~outlineBasics() = default;

abstractModel *outlineBasics::outlineModel() const
{
    // Null when the view's model is not an abstractModel; most commands then do nothing.
    return qobject_cast<abstractModel *>(_view->model());
}

QModelIndexList outlineBasics::getSelection() const
{
    QModelIndexList out;
    QItemSelectionModel *selection = _view->selectionModel();
    if (!selection || !_view->model())
        return out;
    // Walked by ranges: a row selected across many columns counts once, and
    // selecting thousands of rows costs no list of every cell.
    QSet<QPersistentModelIndex> seen;
    for (const QItemSelectionRange &range : selection->selection()) {
        if (!range.isValid())
            continue;
        for (int r = range.top(); r <= range.bottom(); ++r) {
            const QModelIndex index = _view->model()->index(r, 0, range.parent());
            // Deduplicated by persistent index, in the order of ranges and then rows.
            if (index.isValid() && !seen.contains(index)) {
                seen.insert(index);
                out << index;
            }
        }
    }
    return out;
}

int outlineBasics::countItemsToRemove() const
{
    abstractModel *model = outlineModel();
    if (!model)
        return 0;
    QSet<const abstractItem *> seen;
    int n = 0;
    // Folders first would not change the sum: an item is counted once either way.
    for (const QModelIndex &index : getSelection())
        n += countWithDescendants(model->itemFromIndex(index), seen);
    return n;
}

// ---------------------------------------------------------------- context menu

void outlineBasics::showPopupMenu(QMouseEvent *event)
{
    // Other buttons are ignored, and no menu is built for them.
    if (event->button() != Qt::RightButton)
        return;
    QMenu *menu = makePopupMenu(event->pos());
    if (menu)
        menu->popup(event->globalPos());
}

QMenu *outlineBasics::makePopupMenu(const QPoint &pos)
{
    abstractModel *model = outlineModel();
    // The previous menu is handed to deleteLater rather than deleted at once. Its actions' lambdas
    // use that menu as their connection context, so they disconnect when it goes.
    if (_menu)
        _menu->deleteLater();
    _menu = new QMenu(_view);
    QMenu *menu = _menu;

    // The item clicked, or else the folder above the one the view shows.
    const QModelIndex underMouse = _view->indexAt(pos);
    // The clicked cell is mapped to column 0. Clicking empty space targets the parent of the
    // view's root, and the title then reads "Root".
    QModelIndex target = underMouse.isValid() ? underMouse.sibling(underMouse.row(), 0) : _view->rootIndex().parent();
    const QString title = target.isValid() && model ? model->itemFromIndex(target)->title() : tr("Root");
    _menuIndex = target;

    const QModelIndexList selection = getSelection();
    // The selection is used only when the clicked row belongs to a selection of two or more rows.
    // Otherwise the menu acts on the clicked row alone.
    const bool many = underMouse.isValid() && selection.size() > 1 && selection.contains(target);
    _menuIndexes.clear();
    if (many) {
        for (const QModelIndex &index : selection)
            _menuIndexes << index;
    } else {
        _menuIndexes << target;
    }

    // "{}" is replaced after translation, so translators can put the title anywhere in the text.
    QAction *open = menu->addAction(QIcon::fromTheme(QStringLiteral("go-right")), tr("Open {}").replace(QLatin1String("{}"), shortTitle(title)));
    QObject::connect(open, &QAction::triggered, menu, [this] { openItem(); });
    const QString tabs = many ? tr("Open {} items in new tabs").replace(QLatin1String("{}"), QString::number(selection.size()))
                              : tr("Open {} in a new tab").replace(QLatin1String("{}"), shortTitle(title));
    QAction *openTabs = menu->addAction(QIcon::fromTheme(QStringLiteral("go-right")), tabs);
    QObject::connect(openTabs, &QAction::triggered, menu, [this] { openItemsInNewTabs(); });
    menu->addSeparator();

    QAction *newFolder = menu->addAction(QIcon::fromTheme(QStringLiteral("folder-new")), tr("New &Folder"));
    QObject::connect(newFolder, &QAction::triggered, menu, [this] { addFolder(); });
    QAction *newText = menu->addAction(QIcon::fromTheme(QStringLiteral("document-new")), tr("New &Text"));
    QObject::connect(newText, &QAction::triggered, menu, [this] { addText(); });
    menu->addSeparator();

    // Every selection-dependent entry is enabled from getSelection, not from the clicked row.
    // Rename requires exactly one selected row.
    const bool any = !selection.isEmpty();
    const struct {
        const char *icon;
        QString text;
        bool enabled;
        void (outlineBasics::*slot)();
    } edits[] = {
        {"edit-cut", tr("C&ut"), any, &outlineBasics::cut},
        {"edit-copy", tr("&Copy"), any, &outlineBasics::copy},
        {"edit-paste", tr("&Paste"), clipboardHoldsItems(), nullptr},
        {"edit-delete", tr("&Delete"), any, &outlineBasics::deleteItems},
        {"edit-rename", tr("&Rename"), selection.size() == 1, &outlineBasics::rename},
        {"go-next", tr("Move &to…"), any, &outlineBasics::moveTo},
    };
    for (const auto &e : edits) {
        QAction *a = menu->addAction(QIcon::fromTheme(QLatin1String(e.icon)), e.text);
        a->setEnabled(e.enabled);
        const auto slot = e.slot;
        if (slot)
            QObject::connect(a, &QAction::triggered, menu, [this, slot] { (this->*slot)(); });
        else
            QObject::connect(a, &QAction::triggered, menu, [this] { paste(); });
    }
    menu->addSeparator();
    addSelectionMenus(menu, any);
    addViewEntries(menu, newFolder, underMouse);
    return menu;
}

void outlineBasics::addViewEntries(QMenu *menu, QAction *before, const QModelIndex &underMouse)
{
    Q_UNUSED(menu);
    Q_UNUSED(before);
    Q_UNUSED(underMouse);
}

void outlineBasics::addSelectionMenus(QMenu *menu, bool enabled)
{
    const projectModels *models = currentModels();

    QMenu *pov = menu->addMenu(tr("Set POV"));
    QAction *none = pov->addAction(QIcon::fromTheme(QStringLiteral("dialog-no")), tr("None"));
    QObject::connect(none, &QAction::triggered, menu, [this] { setPOV(QString()); });
    pov->addSeparator();
    QMenu *groups[3] = {pov->addMenu(tr("Main")), pov->addMenu(tr("Secondary")), pov->addMenu(tr("Minor"))};
    if (models && models->mdlCharacter) {
        for (const characterModel::Character *c : models->mdlCharacter->list()) {
            // Importance is clamped to 0–2 and mapped in reverse, so 2 goes under Main and 0 under
            // Minor. A value that is not a number converts to 0 and lands in Minor, and 7 is
            // clamped to 2.
            const int importance = qBound(0, c->importance().toInt(), 2);
            QAction *a = groups[2 - importance]->addAction(c->icon(), c->name());
            const QString ID = c->ID();
            // The ID is copied into the lambda, so the action does not depend on the character
            // object still existing.
            QObject::connect(a, &QAction::triggered, menu, [this, ID] { setPOV(ID); });
        }
    }
    pov->setEnabled(enabled);

    QMenu *status = menu->addMenu(tr("Set Status"));
    QMenu *label = menu->addMenu(tr("Set Label"));
    const QList<QPair<QMenu *, QStandardItemModel *>> lists{
        {status, models ? models->mdlStatus : nullptr}, {label, models ? models->mdlLabels : nullptr}};
    for (const auto &[sub, list] : lists) {
        // A missing list leaves the submenu empty but still added. Each action passes its row
        // number, which setStatus or setLabel stores as text.
        for (int row = 0; list && row < list->rowCount(); ++row) {
            const QStandardItem *entry = list->item(row, 0);
            // Labels show their icon; statuses show text only. A missing entry gives an empty
            // action.
            QAction *a = sub == label ? sub->addAction(entry ? entry->icon() : QIcon(), entry ? entry->text() : QString())
                                      : sub->addAction(entry ? entry->text() : QString());
            const bool isLabel = sub == label;
            QObject::connect(a, &QAction::triggered, menu, [this, row, isLabel] {
                if (isLabel)
                    setLabel(row);
                else
                    setStatus(row);
            });
        }
        sub->setEnabled(enabled);
    }
    menu->addSeparator();

    QMenu *icons = customIconMenu();
    menu->addMenu(icons);
    icons->setEnabled(enabled);
}

QMenu *outlineBasics::customIconMenu()
{
    // Built once and reused by every popup. It is parented to the view, not to `_menu`, so
    // deleting an old popup does not destroy it.
    if (_iconMenu)
        return _iconMenu;
    _iconMenu = new QMenu(tr("Set Custom Icon"), _view);
    QAction *restore = _iconMenu->addAction(tr("Restore to default"));
    QObject::connect(restore, &QAction::triggered, _iconMenu, [this] { setCustomIcon(QString()); });
    _iconMenu->addSeparator();

    auto *filter = new QLineEdit(_iconMenu);
    filter->setObjectName(QStringLiteral("iconFilter"));
    filter->setPlaceholderText(tr("Filter icons"));
    filter->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    auto *filterAction = new QWidgetAction(_iconMenu);
    filterAction->setDefaultWidget(filter);
    _iconMenu->addAction(filterAction);

    _iconGrid = new QListWidget(_iconMenu);
    _iconGrid->setObjectName(QStringLiteral("iconGrid"));
    _iconGrid->setViewMode(QListView::IconMode);
    _iconGrid->setUniformItemSizes(true);
    _iconGrid->setResizeMode(QListView::Adjust);
    _iconGrid->setMovement(QListView::Static);
    _iconGrid->setStyleSheet(QStringLiteral("background: transparent;"));
    _iconGrid->setMinimumSize(300, 200);
    for (const QString &name : customIcons()) {
        auto *item = new QListWidgetItem(QIcon::fromTheme(name), QString(), _iconGrid);
        item->setData(Qt::UserRole, name);
        item->setToolTip(name);
    }
    auto *gridAction = new QWidgetAction(_iconMenu);
    gridAction->setDefaultWidget(_iconGrid);
    _iconMenu->addAction(gridAction);

    QListWidget *grid = _iconGrid;
    // Hides icons whose name does not contain the typed text, compared case-sensitively; an empty
    // filter shows them all.
    QObject::connect(filter, &QLineEdit::textChanged, grid, [grid](const QString &text) {
        for (int i = 0; i < grid->count(); ++i)
            grid->item(i)->setHidden(!grid->item(i)->data(Qt::UserRole).toString().contains(text));
    });
    QObject::connect(grid, &QListWidget::itemClicked, grid, [this](QListWidgetItem *item) {
        setCustomIcon(item->data(Qt::UserRole).toString());
        // Clicking inside the embedded grid does not close the popup by itself, so the context
        // menu is closed here.
        if (_menu)
            _menu->close();
    });
    return _iconMenu;
}

// ---------------------------------------------------------------- opening

void outlineBasics::openItem()
{
    navigation::openItems({_menuIndex}, false);
}

void outlineBasics::openItemsInNewTabs()
{
    QModelIndexList indexes;
    for (const QPersistentModelIndex &index : qAsConst(_menuIndexes)) {
        // Rows deleted since the menu opened have invalid persistent indexes and are skipped.
        if (index.isValid())
            indexes << index;
    }
    navigation::openItems(indexes, true);
}

// ---------------------------------------------------------------- adding

QModelIndex outlineBasics::insertionTarget() const
{
    // With no selection or no current index, new items go into the view's root.
    if (getSelection().isEmpty() || !_view->currentIndex().isValid())
        return _view->rootIndex();
    const QModelIndex current = _view->currentIndex();
    return current.sibling(current.row(), 0);
}

void outlineBasics::addFolder()
{
    addItem(QStringLiteral("folder"));
}

void outlineBasics::addText()
{
    addItem(newTextType());
}

QString outlineBasics::newTextType()
{
    const QString type = projectSettings::instance()->defaultTextType();
    // An empty project setting falls back to "md".
    return type.isEmpty() ? QStringLiteral("md") : type;
}

QModelIndex outlineBasics::newItem(abstractModel *model, const QModelIndex &target, const QString &type)
{
    if (!model)
        return {};
    // Created without a parent; the model takes it only if appendItem succeeds.
    auto *item = new outlineItem(nullptr, tr("New"), type);
    if (!model->appendItem(item, target)) {
        // Refused by the model, so it is still owned here and deleted, and the caller gets an
        // invalid index.
        delete item;
        return {};
    }
    return model->indexFromItem(item);
}

void outlineBasics::addItem(const QString &type)
{
    const QModelIndex index = newItem(outlineModel(), insertionTarget(), type);
    if (!index.isValid())
        return;
    // The writer goes on with the new item.
    _view->setCurrentIndex(index);
    _view->scrollTo(index);
}

void outlineBasics::moveTo()
{
    const QModelIndexList selection = getSelection();
    // Nothing is scrolled when the user cancels or nothing moved.
    if (!moveToDialog::moveChosen(_view, outlineModel(), selection) || selection.isEmpty())
        return;
    _view->scrollTo(selection.first());
}

// ---------------------------------------------------------------- clipboard

void outlineBasics::copy()
{
    abstractModel *model = outlineModel();
    const QModelIndexList selection = getSelection();
    if (!model || selection.isEmpty())
        return;
    // The clipboard takes ownership of the mime data.
    QApplication::clipboard()->setMimeData(model->mimeData(selection));
}

void outlineBasics::cut()
{
    abstractModel *model = outlineModel();
    const QModelIndexList selection = getSelection();
    if (!model || selection.isEmpty())
        return;
    // Copying first keeps the items on the clipboard even though the removal below changes the
    // selection.
    copy();
    // No question: the items are on the clipboard, and Undo puts them back.
    const changeGroup group(model->recorder(), selectionName(tr("Cut “%1”"), tr("Cut %n item(s)", nullptr, selection.size())));
    model->removeIndexes(selection);
}

QString outlineBasics::selectionName(const QString &one, const QString &several) const
{
    const QModelIndexList selection = getSelection();
    // The title is read from the title column of the single row; several rows get the counted
    // text.
    if (selection.size() == 1)
        return one.arg(selection.first().sibling(selection.first().row(), Outline::title).data().toString());
    return several;
}

void outlineBasics::paste(const QMimeData *data)
{
    abstractModel *model = outlineModel();
    // Without explicit data the clipboard is used; the clipboard data stays owned by the
    // clipboard.
    if (!data)
        data = QApplication::clipboard()->mimeData();
    if (!model || !data)
        return;
    const changeGroup group(model->recorder(), tr("Paste"));
    // Row -1 drops the items onto the insertion target itself rather than between its rows.
    model->dropMimeData(data, Qt::CopyAction, -1, 0, insertionTarget());
    // Reports the copies the drop just made; what is reported is decided by dndView.
    dndView::reportCopies(model);
}

void outlineBasics::duplicate()
{
    abstractModel *model = outlineModel();
    const QModelIndexList selection = getSelection();
    if (!model || selection.isEmpty())
        return;
    // The mime data is owned here and freed on return. The clipboard is never touched, so
    // duplicating keeps whatever was copied before.
    const QScopedPointer<QMimeData> data(model->mimeData(selection));
    const changeGroup group(model->recorder(), selectionName(tr("Duplicate “%1”"), tr("Duplicate %n item(s)", nullptr, selection.size())));
    paste(data.data());
}

// ---------------------------------------------------------------- removing, renaming

void outlineBasics::deleteItems()
{
    abstractModel *model = outlineModel();
    const QModelIndexList selection = getSelection();
    if (!model || selection.isEmpty())
        return;
    if (!projectSettings::instance()->dontShowDeleteWarning()) {
        dialogs::messageRequest request;
        request.icon = QMessageBox::Warning;
        request.title = tr("About to remove");
        request.text = tr("<p><b>You're about to delete %n item(s).</b></p>"
                          "<p>Edit › Undo (Ctrl+Z) brings them back.</p><p>Are you sure?</p>", nullptr,
                          countItemsToRemove());
        request.buttons = QMessageBox::Yes | QMessageBox::Cancel;
        request.defaultButton = QMessageBox::Cancel;
        const dialogs::checkAnswer answer =
            dialogs::messageWithCheckBox(_view, request, tr("&Don't show this warning in the future."));
        if (answer.button != QMessageBox::Yes)
            return;
        // Only a Yes answer with the box checked stores the setting; Cancel with it checked
        // changes nothing.
        if (answer.checked)
            projectSettings::instance()->setDontShowDeleteWarning(true);
    }
    // The question may have taken a while: act on what is selected now.
    const QModelIndexList now = getSelection();
    const changeGroup group(model->recorder(), selectionName(tr("Delete “%1”"), tr("Delete %n item(s)", nullptr, now.size())));
    model->removeIndexes(now);
}

void outlineBasics::rename()
{
    const QModelIndexList selection = getSelection();
    if (selection.size() != 1)
        return;
    // Always the title, whichever cell of the row was clicked last.
    const QModelIndex title = selection.first().sibling(selection.first().row(), Outline::title);
    _view->setCurrentIndex(title);
    _view->edit(title);
}

// ---------------------------------------------------------------- moving

void outlineBasics::moveUp()
{
    // Up: delta -1, handled by moveItems.
    moveItems(-1);
}

void outlineBasics::moveDown()
{
    moveItems(+1);
}

void outlineBasics::moveItems(int delta)
{
    abstractModel *model = outlineModel();
    if (!model || delta == 0)
        return;
    // Sorted per folder, from the edge the items move towards: each item
    // takes one step unless the item before it in that direction could not
    // move, so a block at the edge stays whole and in place, and the result
    // does not depend on the order in which the items were selected.
    const changeGroup group(model->recorder(), delta < 0 ? tr("Move Up") : tr("Move Down"));
    QMap<abstractItem *, QList<int>> rowsByParent;
    for (const QModelIndex &index : getSelection()) {
        abstractItem *item = model->itemFromIndex(index);
        // Only items with a parent are moved, grouped per parent.
        if (item->parent())
            rowsByParent[item->parent()] << item->row();
    }
    for (auto it = rowsByParent.begin(); it != rowsByParent.end(); ++it) {
        QList<int> rows = it.value();
        std::sort(rows.begin(), rows.end());
        if (delta > 0)
            std::reverse(rows.begin(), rows.end());
        const QModelIndex parent = model->indexFromItem(it.key());
        // The nearest place an item may still take in the direction of the move.
        int free = delta < 0 ? 0 : it.key()->childCount() - 1;
        for (int row : qAsConst(rows)) {
            const int to = row + delta;
            if (delta < 0 ? to < free : to > free) {
                // A blocked item pins the spot next to it, so the following item cannot pass it.
                free = row - delta;
                continue;
            }
            // Destinations count rows before the move: one further when going down.
            model->moveRows(parent, row, 1, parent, delta < 0 ? to : to + 1);
            free = row;
        }
    }
}

// ---------------------------------------------------------------- split, merge

void outlineBasics::splitDialog()
{
    QModelIndexList indexes = getSelection();
    // With nothing selected, the split applies to the view's root.
    if (indexes.isEmpty())
        indexes << _view->rootIndex();
    abstractModel *model = outlineModel();
    // With no model, the group gets a null recorder.
    const changeGroup group(model ? model->recorder() : nullptr, tr("Split"));
    ::splitDialog(_view, indexes, model);
}

void outlineBasics::merge()
{
    abstractModel *model = outlineModel();
    if (!model)
        return;
    QList<outlineItem *> texts;
    for (const QModelIndex &index : getSelection()) {
        auto *item = dynamic_cast<outlineItem *>(model->itemFromIndex(index));
        // Only non-folder outline items are merged; folders and other item types are silently
        // dropped from the list.
        if (item && !item->isFolder())
            texts << item;
    }
    if (texts.size() < 2) {
        statusMessage(tr("Select at least two items. Folders are ignored."), 5000, 2);
        return;
    }
    for (const outlineItem *item : qAsConst(texts)) {
        // Every text must share the first one's parent, or nothing is merged and a status message
        // explains why.
        if (item->parent() != texts.first()->parent()) {
            statusMessage(tr("All items must be on the same level (share the same parent)."), 5000, 2);
            return;
        }
    }
    std::sort(texts.begin(), texts.end(), [](const outlineItem *a, const outlineItem *b) { return a->row() < b->row(); });
    // After sorting, the topmost text takes in the others in outline order.
    outlineItem *first = texts.takeFirst();
    // Undone as a whole: the merged items come back with their values and
    // revisions, the first one with its text, summaries and notes.
    const changeGroup group(model->recorder(), tr("Merge into “%1”").arg(first->title()));
    first->mergeWith(texts);
}

// ---------------------------------------------------------------- values of the selection

void outlineBasics::setColumn(int column, const QVariant &value)
{
    abstractModel *model = outlineModel();
    if (!model)
        return;
    // The history step is named after the column's header text.
    const changeGroup group(model->recorder(), tr("Change %1").arg(model->headerData(column, Qt::Horizontal).toString()));
    for (const QModelIndex &index : getSelection())
        model->setData(index.sibling(index.row(), column), value);
}

void outlineBasics::setPOV(const QString &ID)
{
    setColumn(Outline::POV, ID);
}

void outlineBasics::setStatus(int row)
{
    // Statuses and labels are stored as their row number in their list, as text.
    setColumn(Outline::status, QString::number(row));
}

void outlineBasics::setLabel(int row)
{
    setColumn(Outline::label, QString::number(row));
}

// An empty name comes from "Restore to default".
void outlineBasics::setCustomIcon(const QString &name)
{
    abstractModel *model = outlineModel();
    if (!model)
        return;
    const changeGroup group(model->recorder(), tr("Change icon"));
    for (const QModelIndex &index : getSelection()) {
        if (auto *item = dynamic_cast<outlineItem *>(model->itemFromIndex(index)))
            item->setCustomIcon(name);
    }
}

// ---------------------------------------------------------------- document actions

documentActions::actionSet outlineBasics::offeredDocumentActions() const
{
    // Without an abstractModel nothing is offered.
    if (!outlineModel())
        return {};
    actionSet offered = SplitDialog;
    const int selected = getSelection().size();
    // Split and adding are offered with any selection, even an empty one, because both fall back
    // to the root.
    offered |= AddFolder | AddText;
    if (selected > 0)
        offered |= Copy | Cut | Delete | Duplicate | MoveUp | MoveDown | MoveTo | Merge;
    if (selected == 1)
        offered |= Rename;
    // Paste depends only on the clipboard format, as in the context menu.
    if (clipboardHoldsItems())
        offered |= Paste;
    return offered;
}

void outlineBasics::triggerDocumentAction(action a)
{
    switch (a) {
    case Copy: copy(); break;
    case Cut: cut(); break;
    case Paste: paste(); break;
    case Rename: rename(); break;
    case Duplicate: duplicate(); break;
    case Delete: deleteItems(); break;
    case MoveUp: moveUp(); break;
    case MoveDown: moveDown(); break;
    case SplitDialog: splitDialog(); break;
    case Merge: merge(); break;
    case AddFolder: addFolder(); break;
    case AddText: addText(); break;
    case MoveTo: moveTo(); break;
    // SplitCursor is accepted and does nothing here.
    case SplitCursor: break;
    }
}
