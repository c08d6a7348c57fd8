/*
 * Builds the Plots page and keeps its editors on the current plot. The constructor assembles the
 * list column, two tabs and book summary box and connects buttons and lists to the slots.
 * setModels drops its previous connections, points the views at the plot model, the character list
 * at the character model through a delegate and the summary editors at the flat data, then
 * reconnects and calls changeCurrentPlot. A new current item goes through currentPlotIndex to
 * changeCurrentPlot, which moves the plot editors to that plot and roots the step table and
 * character list at its children.
 */
#include "ui/pages/plotPanel.h"

#include "core/base/enums.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/plotModel.h"
#include "ui/base/viewBinding.h"
#include "ui/views/outlineCharacterDelegate.h"
#include "ui/views/plotDelegate.h"
#include "ui/views/plotTreeView.h"

#include "core/models/projectModels.h"
#include "core/models/referenceGuard.h"
#include "ui/pages/pageWidgets.h"
#include "ui/views/MDEditCompleter.h"
#include "ui/pages/flatDataBinding.h"
#include "ui/views/lineEditView.h"
#include "ui/views/sldImportance.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

plotPanel::plotPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("plotPanel"));
    // Made without a parent; listColumn puts it in the column's layout, which takes it over.
    _plots = new plotTreeView;
    _plots->setObjectName(QStringLiteral("lstPlots"));
    _plots->setHeaderHidden(true);
    // listColumn fills _filter, _addPlot and _removePlot through these pointers.
    QWidget *left = pageWidgets::listColumn(_plots, QStringLiteral("txtPlotFilter"), &_filter,
                                            QStringLiteral("btnAddPlot"), QStringLiteral("btnRmPlot"), &_addPlot,
                                            &_removePlot);
    // basicTab and stepsTab run here, creating _steps, _addStep, _removeStep and _removePerso,
    // which must be non-null for the connections below.
    _tabs = pageWidgets::entryTabs(QStringLiteral("tabPlot"),
                                   {{basicTab(), tr("Basic info")}, {stepsTab(), tr("Resolution steps")}});
    // Stretch factors 20, 60 and 30: the tabs take twice the room of the summary box and three
    // times that of the list.
    pageWidgets::splitPage(this, QStringLiteral("splitterPlots"), {{left, 20}, {_tabs, 60}, {bookSummaryBox(), 30}});

    connect(_filter, &QLineEdit::textChanged, _plots, &plotTreeView::setFilter);
    // The item arguments are dropped; changeCurrentPlot reads the current item again through
    // currentPlotIndex.
    connect(_plots, &QTreeWidget::currentItemChanged, this, &plotPanel::changeCurrentPlot);
    connect(_addPlot, &QPushButton::clicked, this, &plotPanel::addPlot);
    connect(_removePlot, &QPushButton::clicked, this, &plotPanel::removePlot);
    connect(_addStep, &QPushButton::clicked, this, &plotPanel::addSubPlot);
    connect(_removeStep, &QPushButton::clicked, this, &plotPanel::removeSubPlot);
    connect(_removePerso, &QPushButton::clicked, this, &plotPanel::removePlotPerso);
    // A click reaches the step summary here; moves of the current row come through the
    // currentRowChanged connection made in setModels.
    connect(_steps, &QTableView::clicked, this, &plotPanel::changeCurrentSubPlot);
}

QWidget *plotPanel::basicTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    _name = new lineEditView(page);
    _name->setObjectName(QStringLiteral("txtPlotName"));
    _name->setColumn(Plot::name);
    form->addRow(tr("Name"), _name);
    _importance = new sldImportance(page);
    _importance->setObjectName(QStringLiteral("sldPlotImportance"));
    _importance->setColumn(Plot::importance);
    form->addRow(tr("Importance"), _importance);
    _persos = new QListView(page);
    _persos->setObjectName(QStringLiteral("lstPlotPerso"));
    // Extended selection lets removePlotPerso remove several characters at once.
    _persos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *persoButtons = pageWidgets::addRemoveRow(page, QStringLiteral("btnAddPlotPerso"),
                                                   QStringLiteral("btnRmPlotPerso"), &_addPerso, &_removePerso);
    _addPerso->setText(tr("Add character"));
    // Off until updatePersoRemoveButton sees a selection under a plot.
    _removePerso->setEnabled(false);
    auto *persoBox = new QVBoxLayout;
    persoBox->addWidget(_persos);
    persoBox->addLayout(persoButtons);
    form->addRow(tr("Characters"), persoBox);
    auto *description = new MDEditCompleter(page);
    description->setObjectName(QStringLiteral("txtPlotDescription"));
    description->setColumn(Plot::description);
    // Kept as textEditView pointers so setModels can treat the three text editors alike.
    _description = description;
    form->addRow(tr("Description"), _description);
    auto *result = new MDEditCompleter(page);
    result->setObjectName(QStringLiteral("txtPlotResult"));
    result->setColumn(Plot::result);
    _result = result;
    form->addRow(tr("Result"), _result);
    return page;
}

QWidget *plotPanel::stepsTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    _steps = new QTableView(page);
    _steps->setObjectName(QStringLiteral("lstSubPlots"));
    // The delegate is parented to the table, which deletes it along with itself.
    _steps->setItemDelegateForColumn(PlotStep::meta, new plotDelegate(_steps));
    // Whole rows are selected, so each selected step gives one index per column, all with the same
    // row.
    _steps->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(_steps, 1);
    layout->addLayout(pageWidgets::addRemoveRow(page, QStringLiteral("btnAddSubPlot"), QStringLiteral("btnRmSubPlot"),
                                                &_addStep, &_removeStep));
    layout->addWidget(new QLabel(tr("Summary"), page));
    auto *summary = new MDEditCompleter(page);
    summary->setObjectName(QStringLiteral("txtSubPlotSummary"));
    summary->setColumn(PlotStep::summary);
    _stepSummary = summary;
    layout->addWidget(_stepSummary, 1);
    return page;
}

QWidget *plotPanel::bookSummaryBox()
{
    _bookSummary = new QGroupBox(tr("Book summary"));
    _bookSummary->setObjectName(QStringLiteral("grpPlotSummary"));
    auto *layout = new QVBoxLayout(_bookSummary);
    _bookSummaryChoice = new QComboBox(_bookSummary);
    _bookSummaryChoice->setObjectName(QStringLiteral("cmbPlotSummary"));
    // Combo index 0, 1, 2 matches stack pages 0, 1, 2, which hold columns 2, 3, 4: "One page" at
    // index 1 shows column 3. Both start at 0, so no first sync is needed.
    _bookSummaryChoice->addItems({tr("One paragraph"), tr("One page"), tr("Full")});
    auto *stack = new QStackedWidget(_bookSummary);
    _bookSummaryBinding = new flatDataBinding(this);
    // Columns 2, 3 and 4 of the summaries row.
    for (int column = 2; column <= 4; ++column) {
        auto *editor = new MDEditCompleter(stack);
        editor->setObjectName(QStringLiteral("txtPlotSummary%1").arg(column));
        editor->setColumn(column);
        stack->addWidget(editor);
        _bookSummaryEditors << editor;
        // Each editor is registered with 1 as the second argument, where the General page passes
        // 0.
        _bookSummaryBinding->addField(editor, 1);
    }
    connect(_bookSummaryChoice, QOverload<int>::of(&QComboBox::currentIndexChanged), stack,
            &QStackedWidget::setCurrentIndex);
    layout->addWidget(_bookSummaryChoice);
    layout->addWidget(stack, 1);
    return _bookSummary;
}

void plotPanel::setModels(const projectModels &models)
{
    // Disconnecting first lets setModels run again without slots firing twice.
    for (const QMetaObject::Connection &c : qAsConst(_connections))
        disconnect(c);
    _connections.clear();
    // Only the address is kept and addPlot dereferences it later, so the caller's projectModels
    // must stay alive while the panel is used.
    _models = &models;
    plotModel *plots = models.mdlPlots;
    characterModel *characters = models.mdlCharacter;
    // The QPointer members turn null if the models are destroyed, which the !_model guards in the
    // slots rely on.
    _model = plots;
    _characters = characters;

    _plots->setPlotModel(plots);
    // The step table and the character list both show the plot model itself; changeCurrentPlot
    // roots them at the current plot's steps and characters.
    bindViewModel(_steps, plots);
    bindViewModel(_persos, plots);
    // The plot's characters are IDs, shown as the characters they name.
    QAbstractItemDelegate *oldDelegate = _persos->itemDelegate();
    _persos->setItemDelegate(new outlineCharacterDelegate(characters, _persos));
    // Only a delegate parented to _persos is deleted, and only later, since the view may still
    // refer to it.
    if (oldDelegate && oldDelegate->parent() == _persos)
        oldDelegate->deleteLater();
    _persos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _name->setModel(plots);
    _importance->setModel(plots);
    for (textEditView *editor : {_description, _result, _stepSummary})
        editor->setModel(plots);
    _bookSummaryBinding->setModel(models.mdlFlatData);
    // The selection model is fetched after the model is bound, because setting a model on a view
    // gives it a new one.
    if (QItemSelectionModel *sel = _persos->selectionModel())
        _connections << connect(sel, &QItemSelectionModel::selectionChanged, this,
                                &plotPanel::updatePersoRemoveButton);
    if (QItemSelectionModel *sel = _steps->selectionModel())
        _connections << connect(sel, &QItemSelectionModel::currentRowChanged, this,
                                &plotPanel::changeCurrentSubPlot);
    // Brings the editors, tabs and lists in line with whatever is current in the freshly bound
    // list.
    changeCurrentPlot();

    // Adding or renaming a character, or changing its importance or colour,
    // changes the menu.
    if (characters) {
        // These four signals cover edits, new rows, removed rows and a reset, each rebuilding the
        // whole menu.
        _connections << connect(characters, &QAbstractItemModel::dataChanged, this, &plotPanel::updatePlotPersoButton)
                     << connect(characters, &QAbstractItemModel::rowsInserted, this, &plotPanel::updatePlotPersoButton)
                     << connect(characters, &QAbstractItemModel::rowsRemoved, this, &plotPanel::updatePlotPersoButton)
                     << connect(characters, &QAbstractItemModel::modelReset, this, &plotPanel::updatePlotPersoButton);
        // A new colour or name shows in the plot's character list.
        _connections << connect(characters, &QAbstractItemModel::dataChanged, _persos->viewport(),
                                QOverload<>::of(&QWidget::update));
    }
    // Builds the menu once now, also when there is no character model, which leaves the three
    // submenus empty and disabled.
    updatePlotPersoButton();
}

// If the list is a QTreeWidget, the current item's UserRole data holds the plot ID, which the
// model turns into an index; an item without that data gives an invalid index. Otherwise the view
// must show _model itself and plotIndex maps its current index.
QModelIndex plotPanel::currentPlotIndex() const
{
    if (!_model)
        return QModelIndex();
    if (auto *tree = qobject_cast<QTreeWidget *>(_plots)) {
        const QTreeWidgetItem *item = tree->currentItem();
        if (!item || !item->data(0, Qt::UserRole).isValid())
            return QModelIndex();
        return _model->getIndexFromID(item->data(0, Qt::UserRole).toString());
    }
    if (_plots->model() != _model)
        return QModelIndex();
    return _model->plotIndex(_plots->currentIndex());
}

// Follows the same two paths as currentPlotIndex; on an unknown ID the current item is left as it
// was and false is returned.
bool plotPanel::selectPlot(const QString &ID)
{
    if (auto *tree = qobject_cast<QTreeWidget *>(_plots)) {
        QTreeWidgetItem *item = treeItemByID(tree, ID);
        if (item)
            tree->setCurrentItem(item);
        return item != nullptr;
    }
    if (!_model)
        return false;
    const QModelIndex idx = _model->getIndexFromID(ID);
    if (!idx.isValid() || _plots->model() != _model)
        return false;
    _plots->setCurrentIndex(idx);
    return true;
}

void plotPanel::changeCurrentPlot()
{
    if (!_model)
        return;
    const QModelIndex plot = currentPlotIndex();
    // The step summary lets go of its step before anything else changes, so
    // that nothing it holds is written into another step.
    _stepSummary->setCurrentModelIndex(QModelIndex());
    // The tabs are usable only with a plot; without one the editors below are cut loose rather
    // than left on the old plot.
    _tabs->setEnabled(plot.isValid());
    if (!plot.isValid()) {
        _name->unbind();
        _importance->unbind();
        _description->setCurrentModelIndex(QModelIndex());
        _result->setCurrentModelIndex(QModelIndex());
    } else {
        _name->setCurrentModelIndex(plot.siblingAtColumn(Plot::name));
        _importance->setCurrentModelIndex(plot.siblingAtColumn(Plot::importance));
        _description->setCurrentModelIndex(plot.siblingAtColumn(Plot::description));
        _result->setCurrentModelIndex(plot.siblingAtColumn(Plot::result));
    }
    if (_steps->model() == _model) {
        // Selections are cleared before re-rooting so removeSubPlot and removePlotPerso never act
        // on rows of the previous plot.
        _steps->clearSelection();
        _steps->setRootIndex(_model->stepsIndex(plot));
        _steps->setEnabled(plot.isValid());
        // Runs after the new root is set, since the column layout depends on the steps shown.
        updateSubPlotView();
    }
    if (_persos->model() == _model) {
        _persos->clearSelection();
        _persos->setRootIndex(_model->charactersIndex(plot));
        _persos->setEnabled(plot.isValid());
    }
    // The cleared selection turns the remove-character button off.
    updatePersoRemoveButton();
}

void plotPanel::changeCurrentSubPlot(const QModelIndex &index)
{
    // An invalid index, or one from another model, clears the summary editor instead of binding
    // it.
    if (!_model || !index.isValid() || index.model() != _model) {
        _stepSummary->setCurrentModelIndex(QModelIndex());
        return;
    }
    // Any column of the row works; siblingAtColumn moves to the summary column.
    _stepSummary->setCurrentModelIndex(index.siblingAtColumn(PlotStep::summary));
}

void plotPanel::updateSubPlotView()
{
    // Nothing to lay out without the plot model bound or without a plot shown.
    if (_steps->model() != _model || !_steps->rootIndex().isValid())
        return;
    // The summary has its own editor below the table, so its column is hidden here.
    _steps->setColumnHidden(PlotStep::ID, true);
    _steps->setColumnHidden(PlotStep::summary, true);
    // A plot without steps has no columns yet: the header has no sections
    // to lay out (and writes past its own when asked to).
    QHeaderView *header = _steps->horizontalHeader();
    if (header->count() > PlotStep::meta) {
        header->setSectionResizeMode(PlotStep::name, QHeaderView::Stretch);
        header->setSectionResizeMode(PlotStep::meta, QHeaderView::ResizeToContents);
    }
    _steps->verticalHeader()->hide();
}

void plotPanel::updatePersoRemoveButton()
{
    const QItemSelectionModel *sel = _persos->selectionModel();
    // Needs a selection model, at least one selected character and a plot root; right after
    // changeCurrentPlot clears the selection, for example, it is false.
    _removePerso->setEnabled(sel && sel->hasSelection() && _persos->rootIndex().isValid());
}

void plotPanel::addPlot()
{
    // _models is needed as well as _model, because referencedIDs reads the whole set of project
    // models.
    if (!_model || !_models)
        return;
    const QModelIndex plot = _model->addPlot(referenceGuard::referencedIDs(*_models, QStringLiteral("P")));
    // The new plot is made current through its ID column, the same route selectPlot takes for any
    // ID.
    selectPlot(plot.siblingAtColumn(Plot::ID).data().toString());
}

void plotPanel::removePlot()
{
    const QModelIndex plot = currentPlotIndex();
    if (_model && plot.isValid())
        _model->removePlot(plot);
}

void plotPanel::addSubPlot()
{
    if (!_model)
        return;
    const QModelIndex plot = currentPlotIndex();
    const QModelIndex steps = _model->stepsIndex(plot);
    if (!steps.isValid())
        return;
    // -1 is passed when nothing under this plot's steps is selected; otherwise the row of the last
    // index in the selection list, which need not be the highest selected row.
    int after = -1;
    if (QItemSelectionModel *sel = _steps->selectionModel()) {
        const QModelIndexList selected = sel->selectedIndexes();
        if (!selected.isEmpty() && selected.last().parent() == steps)
            after = selected.last().row();
    }
    const QModelIndex step = _model->addSubPlot(plot, after);
    // Laid out again, because a first step can give the table the columns it lacked.
    updateSubPlotView();
    // The table may show another plot's steps when the list was changed
    // without the panel following; show this plot's then.
    if (_steps->model() == _model && step.isValid()) {
        if (_steps->rootIndex() != steps)
            _steps->setRootIndex(steps);
        _steps->setCurrentIndex(step);
    }
    // The summary editor moves to the new step; an invalid step clears it.
    changeCurrentSubPlot(step);
}

void plotPanel::removeSubPlot()
{
    const QModelIndex steps = _steps->rootIndex();
    QItemSelectionModel *sel = _steps->selectionModel();
    if (!_model || !steps.isValid() || !sel)
        return;
    QList<int> rows;
    // Only indexes under the shown plot's steps count; the rows go to the model in one call.
    for (const QModelIndex &idx : sel->selectedIndexes()) {
        if (idx.parent() == steps)
            rows << idx.row();
    }
    _model->removeSubPlots(steps, rows);
}

void plotPanel::addPlotPerso(const QString &ID)
{
    const QModelIndex plot = currentPlotIndex();
    // currentPlotIndex is invalid whenever _model is null, so this check also guards the model
    // call below.
    if (!plot.isValid())
        return;
    _model->addPlotPerso(plot, ID);
    // The characters cell may have been created just now.
    if (_persos->model() == _model)
        _persos->setRootIndex(_model->charactersIndex(plot));
}

void plotPanel::removePlotPerso()
{
    if (!_model || _persos->model() != _model)
        return;
    // Every selected character, from the last row up; the current one
    // when none is selected.
    QModelIndexList chosen = _persos->selectionModel() ? _persos->selectionModel()->selectedIndexes()
                                                       : QModelIndexList();
    if (chosen.isEmpty())
        chosen << _persos->currentIndex();
    // Rows are removed from the bottom up so each removal leaves the rows still to go where they
    // were: with rows 1 and 3 chosen, 3 goes first, then 1.
    std::sort(chosen.begin(), chosen.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() > b.row(); });
    for (const QModelIndex &entry : qAsConst(chosen))
        _model->removePlotPerso(entry);
}

void plotPanel::updatePlotPersoButton()
{
    // A new menu each time, parented to the button.
    auto *menu = new QMenu(_addPerso);
    QMenu *mpr[3] = {menu->addMenu(QCoreApplication::translate("plotModel", "Main")),
                     menu->addMenu(QCoreApplication::translate("plotModel", "Secondary")),
                     menu->addMenu(QCoreApplication::translate("plotModel", "Minor"))};
    if (_characters) {
        for (const characterModel::Character *c : _characters->list()) {
            const QString imp = c->importance();
            // Importance "2" goes under Main, "1" under Secondary, and any other value under
            // Minor.
            QMenu *sub = imp == QLatin1String("2") ? mpr[0] : imp == QLatin1String("1") ? mpr[1] : mpr[2];
            QAction *a = sub->addAction(c->icon(), c->name());
            const QString ID = c->ID();
            // The ID is captured by value, so the action adds that character even if the list
            // changes before it is triggered.
            connect(a, &QAction::triggered, this, [this, ID] { addPlotPerso(ID); });
        }
    }
    // A group with no characters is shown disabled.
    for (QMenu *sub : mpr)
        sub->setEnabled(!sub->actions().isEmpty());
    QMenu *old = _addPerso->menu();
    _addPerso->setMenu(menu);
    // The old menu, with its actions and their connections, is freed later, once control returns
    // to the event loop.
    if (old)
        old->deleteLater();
}
