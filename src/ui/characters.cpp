/*
 * Gives the character list and details table the same behaviour as the panel class, but as free
 * functions on a MainWindow's lstCharacters, tblPersoInfos and mdlCharacter. bind points both
 * views at the model and connects the list's current-item changes to changeCurrentCharacter, which
 * roots the table at the current character so it shows only that character's details. Several
 * functions call mdlCharacter directly, so it must be non-null when they run.
 */
#include "ui/characters.h"

#include "mainwindow.h"
#include "models/Character.h"
#include "models/characterModel.h"
#include "ui/viewBinding.h"

#include <QHeaderView>
#include <QSet>
#include <QTableView>

namespace characterPanel {

void bind(MainWindow *mw)
{
    bindViewModel(mw->lstCharacters, mw->mdlCharacter);
    bindViewModel(mw->tblPersoInfos, mw->mdlCharacter);
    mw->tblPersoInfos->setRootIndex(QModelIndex());
    // Nothing is connected when the list has no selection model.
    QItemSelectionModel *sel = mw->lstCharacters->selectionModel();
    if (!sel)
        return;
    // This removes every earlier connection from this selection model to the table, so repeated
    // bind calls leave exactly one. Because the table is the context object, the lambda's
    // connection ends when the table is destroyed.
    QObject::disconnect(sel, nullptr, mw->tblPersoInfos, nullptr);
    QObject::connect(sel, &QItemSelectionModel::currentChanged, mw->tblPersoInfos,
                     [mw] { changeCurrentCharacter(mw); });
    changeCurrentCharacter(mw);
}

QString currentCharacterID(MainWindow *mw)
{
    QAbstractItemView *view = mw->lstCharacters;
    // A QTreeWidget list keeps its own items, so the ID comes from the current item's user role.
    if (auto *tree = qobject_cast<QTreeWidget *>(view)) {
        const QTreeWidgetItem *item = tree->currentItem();
        return item ? item->data(0, Qt::UserRole).toString() : QString();
    }
    // A list that shows another model gives no ID, so its index is never read against
    // mdlCharacter.
    if (view->model() != mw->mdlCharacter)
        return QString();
    const characterModel::Character *c = mw->mdlCharacter->characterFromIndex(view->currentIndex());
    return c ? c->ID() : QString();
}

bool selectCharacter(MainWindow *mw, const QString &ID)
{
    QAbstractItemView *view = mw->lstCharacters;
    if (auto *tree = qobject_cast<QTreeWidget *>(view)) {
        QTreeWidgetItem *item = treeItemByID(tree, ID);
        if (item)
            tree->setCurrentItem(item);
        return item != nullptr;
    }
    // An unknown ID gives an invalid index and so false, as does a list that shows another model.
    const QModelIndex idx = mw->mdlCharacter->indexFromItem(mw->mdlCharacter->getCharacterByID(ID));
    if (!idx.isValid() || view->model() != mw->mdlCharacter)
        return false;
    view->setCurrentIndex(idx);
    return true;
}

void changeCurrentCharacter(MainWindow *mw)
{
    // The character is looked up before the table's model is checked; when the table shows another
    // model, nothing else happens.
    const characterModel::Character *c = mw->mdlCharacter->getCharacterByID(currentCharacterID(mw));
    if (mw->tblPersoInfos->model() != mw->mdlCharacter)
        return;
    mw->tblPersoInfos->clearSelection();
    // Without a character the table must not fall back to the character rows.
    mw->tblPersoInfos->setEnabled(c != nullptr);
    // Column 0 of the character's index becomes the root; with no character the root is cleared
    // and the table is disabled.
    mw->tblPersoInfos->setRootIndex(c ? mw->mdlCharacter->indexFromItem(c, 0) : QModelIndex());
    if (c && !c->infos.isEmpty())
        updatePersoInfoView(mw);
}

void addCharacterInfo(MainWindow *mw, const QString &ID)
{
    mw->mdlCharacter->addCharacterInfo(ID);
    // The layout is applied again because changeCurrentCharacter skips it while a character has no
    // details.
    updatePersoInfoView(mw);
}

void removeCharacterInfo(MainWindow *mw, const QString &ID)
{
    QItemSelectionModel *sel = mw->tblPersoInfos->selectionModel();
    const characterModel::Character *c = mw->mdlCharacter->getCharacterByID(ID);
    if (!sel || !c)
        return;
    const QModelIndex parent = mw->mdlCharacter->indexFromItem(c, 0);
    QList<int> rows;
    // Only selected cells under this character count; a row with several selected cells is listed
    // once per cell.
    for (const QModelIndex &idx : sel->selectedIndexes()) {
        if (idx.parent() == parent)
            rows << idx.row();
    }
    mw->mdlCharacter->removeCharacterInfo(ID, rows);
}

void updatePersoInfoView(MainWindow *mw)
{
    QTableView *table = mw->tblPersoInfos;
    // Does nothing unless the table shows mdlCharacter and is rooted at a character.
    if (table->model() != mw->mdlCharacter || !table->rootIndex().isValid())
        return;
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->verticalHeader()->hide();
}

} // namespace characterPanel
