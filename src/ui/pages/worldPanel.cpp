/*
 * Builds the World page: a filterable tree of world entries beside two tabs of editors for the
 * current entry. setModels binds the tree and every editor to the project's world model, hands the
 * model the tree's selection model and links the tree's selection to changeCurrentWorld.
 * changeCurrentWorld then points each editor at one cell of the chosen row. Adding, removing and
 * filling with ready-made sets all go through the model. Until setModels has run, `_model` is
 * null, so most actions return at once and the tabs stay empty.
 */
#include "ui/pages/worldPanel.h"

#include "core/base/enums.h"
#include "core/models/projectModels.h"
#include "core/models/referenceGuard.h"
#include "core/models/worldModel.h"
#include "ui/pages/pageWidgets.h"
#include "ui/base/viewBinding.h"
#include "ui/views/MDEditCompleter.h"
#include "ui/views/lineEditView.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

#include <functional>

worldPanel::worldPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("worldPanel"));
    _tree = new QTreeView;
    _tree->setObjectName(QStringLiteral("treeWorld"));
    _fill = new QPushButton(tr("Populates with empty data"));
    _fill->setObjectName(QStringLiteral("btnWorldEmptyData"));
    // The filter line and the add and remove buttons are passed by address, and the connections at
    // the end of this constructor use them, so this call must come first.
    QWidget *left = pageWidgets::listColumn(_tree, QStringLiteral("txtWorldFilter"), &_filter,
                                            QStringLiteral("btnAddWorld"), QStringLiteral("btnRmWorld"), &_add, &_remove,
                                            _fill);

    auto *general = new QWidget;
    auto *generalForm = new QFormLayout(general);
    _name = new lineEditView(general);
    _name->setObjectName(QStringLiteral("txtWorldName"));
    _name->setColumn(World::name);
    generalForm->addRow(tr("Name"), _name);
    auto *more = new QWidget;
    auto *moreForm = new QFormLayout(more);
    // One row per text editor: the model column it edits, the tab form it sits in, its label and
    // its object name.
    struct field {
        int column;
        QFormLayout *form;
        QString label;
        const char *name;
    };
    const QList<field> fields{{World::description, generalForm, tr("Description"), "txtWorldDescription"},
                              {World::passion, moreForm, tr("Source of passion"), "txtWorldPassion"},
                              {World::conflict, moreForm, tr("Source of conflict"), "txtWorldConflict"}};
    // `_editors` and `_editorColumns` are appended in step, so index i of one matches index i of
    // the other; changeCurrentWorld relies on this pairing.
    for (const field &f : fields) {
        auto *editor = new MDEditCompleter(f.form->parentWidget());
        editor->setObjectName(QLatin1String(f.name));
        editor->setColumn(f.column);
        f.form->addRow(f.label, editor);
        _editors << editor;
        _editorColumns << f.column;
    }
    _tabs = pageWidgets::entryTabs(QStringLiteral("tabWorld"), {{general, tr("General")}, {more, tr("More")}});
    pageWidgets::splitPage(this, QStringLiteral("splitterWorld"), {{left, 25}, {_tabs, 75}});

    connect(_filter, &QLineEdit::textChanged, this, &worldPanel::applyFilter);
    connect(_add, &QPushButton::clicked, this, &worldPanel::addEntry);
    connect(_remove, &QPushButton::clicked, this, &worldPanel::removeEntries);
}

void worldPanel::setModels(const projectModels &models)
{
    _models = &models;
    worldModel *model = models.mdlWorld;
    _model = model;
    bindViewModel(_tree, model);
    for (int col = World::ID; col <= World::conflict; ++col)
        _tree->setColumnHidden(col, true);
    _tree->setHeaderHidden(true);
    _tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Together with MoveAction, entries can be dragged within the tree to reorder them or move
    // them under another entry.
    _tree->setDragDropMode(QAbstractItemView::InternalMove);
    _tree->setDefaultDropAction(Qt::MoveAction);
    // The model gets the tree's selection model; changeCurrentWorld and removeEntries then ask the
    // model, not the tree, for the selection.
    if (model)
        model->setSelectionModel(_tree->selectionModel());
    _tree->expandAll();
    _name->setModel(model);
    for (textEditView *editor : qAsConst(_editors))
        editor->setModel(model);
    // The previous project's links are dropped first; otherwise a second setModels would keep them
    // and run changeCurrentWorld once more for each change.
    for (const QMetaObject::Connection &c : qAsConst(_selectionConnections))
        disconnect(c);
    _selectionConnections.clear();
    // The current entry changes after the selection: both are followed.
    if (QItemSelectionModel *sel = _tree->selectionModel())
        _selectionConnections << connect(sel, &QItemSelectionModel::selectionChanged, this,
                                         &worldPanel::changeCurrentWorld)
                              << connect(sel, &QItemSelectionModel::currentChanged, this,
                                         &worldPanel::changeCurrentWorld);
    // Both run at once so the tabs and hidden rows match the new model, with any filter text
    // already typed reapplied.
    changeCurrentWorld();
    applyFilter();

    // QPushButton::setMenu does not take ownership. The previous menu is deleted through the event
    // loop once the new one is in place, so menus do not pile up under the button after every
    // project load.
    QMenu *old = _fill->menu();
    _fill->setMenu(emptyDataMenu(_fill));
    if (old)
        old->deleteLater();
}

QMenu *worldPanel::emptyDataMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    for (const worldModel::dataSet &set : worldModel::dataSets()) {
        QAction *a = menu->addAction(set.name);
        // Kept apart from the text, to which some styles add accelerator marks.
        a->setData(set.name);
        // The connection's context is the panel, so it is dropped when the panel is destroyed.
        connect(a, &QAction::triggered, this, [this, a] { setEmptyData(a); });
    }
    return menu;
}

void worldPanel::setEmptyData(const QAction *action)
{
    if (!action || !_model)
        return;
    // Falls back to the action's text when the action carries no data.
    const QString name = action->data().isValid() ? action->data().toString() : action->text();
    // The tree is expanded only when the model reports success, which brings the new entries into
    // view.
    if (_model->setEmptyData(name))
        _tree->expandAll();
}

// False when there is no model, the ID is unknown, or the tree shows another model. Otherwise the
// current-index change reaches changeCurrentWorld, which loads the entry into the tabs.
bool worldPanel::selectEntry(const QString &ID)
{
    if (!_model)
        return false;
    const QModelIndex idx = _model->indexByID(ID);
    if (!idx.isValid() || _tree->model() != _model)
        return false;
    _tree->setCurrentIndex(idx);
    return true;
}

void worldPanel::addEntry()
{
    if (!_model || !_models)
        return;
    QStandardItem *item = _model->addItem(QString(), nullptr, referenceGuard::referencedIDs(*_models, QStringLiteral("W")));
    const QModelIndex idx = _model->indexFromItem(item);
    // The parent is expanded so the new row is visible; making it current then shows it in the
    // tabs through changeCurrentWorld.
    _tree->expand(idx.parent());
    _tree->setCurrentIndex(idx);
}

void worldPanel::removeEntries()
{
    if (_model)
        _model->removeItem();
}

void worldPanel::changeCurrentWorld()
{
    const QModelIndex idx = _model ? _model->selectedIndex() : QModelIndex();
    _tabs->setEnabled(idx.isValid());
    // With nothing chosen, the name is unbound and the text editors get an invalid index, so none
    // of them keeps editing the previous entry.
    if (!idx.isValid()) {
        _name->unbind();
        for (textEditView *editor : qAsConst(_editors))
            editor->setCurrentModelIndex(QModelIndex());
        return;
    }
    // siblingAtColumn turns the chosen row into the cell of each editor's column; editor i uses
    // `_editorColumns[i]`.
    _name->setCurrentModelIndex(idx.siblingAtColumn(World::name));
    for (int i = 0; i < _editors.size(); ++i)
        _editors.at(i)->setCurrentModelIndex(idx.siblingAtColumn(_editorColumns.at(i)));
}

void worldPanel::applyFilter()
{
    if (!_model || _tree->model() != _model)
        return;
    const QString text = _filter->text();
    // Shown when it matches or something below it does.
    std::function<bool(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        bool any = false;
        for (int r = 0; r < _model->rowCount(parent); ++r) {
            // The name column is indexed, so idx.data() is the entry's name.
            const QModelIndex idx = _model->index(r, World::name, parent);
            const bool below = walk(idx);
            const bool shown = text.isEmpty() || below || idx.data().toString().contains(text, Qt::CaseInsensitive);
            _tree->setRowHidden(r, parent, !shown);
            any = any || shown;
        }
        return any;
    };
    walk(QModelIndex());
    // Expanded only while filtering, so matches under collapsed entries show; clearing the filter
    // leaves the expansion as it is.
    if (!text.isEmpty())
        _tree->expandAll();
}
