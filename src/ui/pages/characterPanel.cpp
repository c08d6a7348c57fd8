/*
 * Builds the Characters page and keeps its widgets on the current character. The tab builders
 * create the editors and register the text editors in _editors by column. setModels gives all of
 * them the character model, then changeCurrentCharacter points each one at its cell in the current
 * character's row, or unbinds them when no character is current. Adding and removing characters go
 * through characterModel and referenceGuard, and both do nothing until setModels has run.
 */
#include "ui/pages/characterPanel.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/projectModels.h"
#include "core/models/referenceGuard.h"
#include "ui/pages/pageWidgets.h"
#include "ui/base/viewBinding.h"
#include "ui/views/MDEditCompleter.h"
#include "ui/views/characterTreeView.h"
#include "ui/views/lineEditView.h"
#include "ui/views/sldImportance.h"
#include "ui/base/statusMessage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

characterPanel::characterPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("characterPanel"));
    _list = new characterTreeView;
    _list->setObjectName(QStringLiteral("lstCharacters"));
    QWidget *left = pageWidgets::listColumn(_list, QStringLiteral("txtPersosFilter"), &_filter,
                                            QStringLiteral("btnAddPerso"), QStringLiteral("btnRmPerso"), &_add, &_remove);
    // The tab builders run here and set _color, _addInfo, _removeInfo and the editors, just as
    // listColumn set _filter, _add and _remove through the pointers above; the connects below need
    // all of them to exist already.
    _tabs = pageWidgets::entryTabs(QStringLiteral("tabPersos"), {{basicTab(), tr("Basic info")},
                                                                 {summaryTab(), tr("Summary")},
                                                                 {notesTab(), tr("Notes")},
                                                                 {detailsTab(), tr("Detailed info")}});
    pageWidgets::splitPage(this, QStringLiteral("splitterPersos"), {{left, 25}, {_tabs, 75}});

    connect(_filter, &QLineEdit::textChanged, _list, &characterTreeView::setFilter);
    connect(_add, &QPushButton::clicked, this, &characterPanel::addCharacter);
    connect(_remove, &QPushButton::clicked, this, &characterPanel::removeCharacter);
    connect(_color, &QPushButton::clicked, _list, &characterTreeView::choseCharacterColor);
    connect(_addInfo, &QPushButton::clicked, this, [this] { addCharacterInfo(currentCharacterID()); });
    connect(_removeInfo, &QPushButton::clicked, this, [this] { removeCharacterInfo(currentCharacterID()); });
    // changeCurrentCharacter takes no arguments, so the items the signal carries are dropped and
    // the ID is read again from the list.
    connect(_list, &QTreeWidget::currentItemChanged, this, &characterPanel::changeCurrentCharacter);
}

QWidget *characterPanel::basicTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    _name = new lineEditView(page);
    _name->setObjectName(QStringLiteral("txtPersoName"));
    // Only the column is fixed here: the model comes in setModels and the row in
    // changeCurrentCharacter. The name and importance widgets stay out of _editors and are bound
    // one at a time.
    _name->setColumn(Character::name);
    form->addRow(tr("Name"), _name);
    auto *importanceRow = new QHBoxLayout;
    _importance = new sldImportance(page);
    _importance->setObjectName(QStringLiteral("sldPersoImportance"));
    _importance->setColumn(Character::importance);
    _color = new QPushButton(tr("Color"), page);
    _color->setObjectName(QStringLiteral("btnPersoColor"));
    importanceRow->addWidget(_importance, 1);
    importanceRow->addWidget(_color);
    form->addRow(tr("Importance"), importanceRow);
    // fields and names pair up by position, because the loop reads both at the same index, so a
    // new field needs its object name at the same place.
    const QList<QPair<int, QString>> fields{{Character::motivation, tr("Motivation")},
                                            {Character::goal, tr("Goal")},
                                            {Character::conflict, tr("Conflict")},
                                            {Character::epiphany, tr("Epiphany")}};
    const QStringList names{QStringLiteral("txtPersoMotivation"), QStringLiteral("txtPersoGoal"),
                            QStringLiteral("txtPersoConflict"), QStringLiteral("txtPersoEpiphany")};
    for (int i = 0; i < fields.size(); ++i) {
        textEditView *editor = addEditor(page, fields.at(i).first, names.at(i));
        form->addRow(fields.at(i).second, editor);
    }
    form->addRow(QString(), addNext(page, "btnStepFour"));
    return page;
}

QWidget *characterPanel::summaryTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(tr("One sentence summary"), addEditor(page, Character::summarySentence,
                                                       QStringLiteral("txtPersoSummarySentence")));
    form->addRow(tr("One paragraph summary"), addEditor(page, Character::summaryPara,
                                                        QStringLiteral("txtPersoSummaryPara")));
    form->addRow(tr("Full summary"), addEditor(page, Character::summaryFull, QStringLiteral("txtPersoSummaryFull")));
    form->addRow(QString(), addNext(page, "btnStepSix"));
    return page;
}

QWidget *characterPanel::notesTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(addEditor(page, Character::notes, QStringLiteral("txtPersoNotes")));
    return page;
}

QWidget *characterPanel::detailsTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    _infos = new QTableView(page);
    _infos->setObjectName(QStringLiteral("tblPersoInfos"));
    layout->addWidget(_infos, 1);
    auto *buttons = pageWidgets::addRemoveRow(page, QStringLiteral("btnPersoAddInfo"), QStringLiteral("btnPersoRmInfo"),
                                              &_addInfo, &_removeInfo);
    buttons->addWidget(addNext(page, "btnStepEight"));
    layout->addLayout(buttons);
    return page;
}

// The tab page is the editor's parent and owns it; the (column, editor) pair lets setModels,
// changeCurrentCharacter and editor(column) reach every text field in a loop.
textEditView *characterPanel::addEditor(QWidget *page, int column, const QString &objectName)
{
    auto *editor = new MDEditCompleter(page);
    editor->setObjectName(objectName);
    editor->setColumn(column);
    _editors << qMakePair(column, static_cast<textEditView *>(editor));
    return editor;
}

QPushButton *characterPanel::addNext(QWidget *page, const char *objectName)
{
    QPushButton *next = pageWidgets::nextButton(page, QLatin1String(objectName));
    _next << next;
    return next;
}

// A linear search that returns the first editor with that column, and null for a column with no
// text editor, such as Character::name.
textEditView *characterPanel::editor(int column) const
{
    for (const auto &e : _editors) {
        if (e.first == column)
            return e.second;
    }
    return nullptr;
}

void characterPanel::setModels(const projectModels &models)
{
    // The address of `models` is kept, so that object must outlive later add and remove calls;
    // _model is a QPointer and becomes null if the character model is deleted.
    _models = &models;
    _model = models.mdlCharacter;
    _list->setCharactersModel(models.mdlCharacter);
    bindViewModel(_infos, models.mdlCharacter);
    // The details table starts at the top level; changeCurrentCharacter then moves its root to the
    // current character, if there is one.
    _infos->setRootIndex(QModelIndex());
    _name->setModel(models.mdlCharacter);
    _importance->setModel(models.mdlCharacter);
    for (const auto &e : qAsConst(_editors))
        e.second->setModel(models.mdlCharacter);
    changeCurrentCharacter();
}

characterModel *characterPanel::model() const
{
    return _model;
}

QString characterPanel::currentCharacterID() const
{
    const QTreeWidgetItem *item = _list->currentItem();
    // The ID is stored in column 0 under Qt::UserRole; with no current item the result is a null
    // QString, which removeCharacter checks with isNull.
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

bool characterPanel::selectCharacter(const QString &ID)
{
    QTreeWidgetItem *item = treeItemByID(_list, ID);
    if (item)
        _list->setCurrentItem(item);
    return item != nullptr;
}

void characterPanel::addCharacter()
{
    if (!_model || !_models)
        return;
    // The model receives the IDs that referenceGuard reports as referenced under "C" across the
    // project's models.
    const characterModel::Character *c =
        _model->addCharacter(referenceGuard::referencedIDs(*_models, QStringLiteral("C")));
    // Selecting the new item fires currentItemChanged, which shows the character in the tabs, but
    // only if the list already contains it.
    selectCharacter(c->ID());
}

void characterPanel::removeCharacter()
{
    const QString ID = currentCharacterID();
    if (!_model || !_models || ID.isNull())
        return;
    const characterModel::Character *c = _model->getCharacterByID(ID);
    // The name is read before referenceGuard removes the character, so the message can still use
    // it.
    const QString name = c ? c->name() : QString();
    const referenceGuard::removal r = referenceGuard::removeCharacter(*_models, ID);
    // A status message appears only when a reference was cleared; with 2 POVs and 0 plots it reads
    // "X" removed; no longer the POV of 2 item(s), nor in 0 plot(s).
    if (r.povsCleared || r.plotsCleared)
        statusMessage(tr("\"%1\" removed; %2, %3.")
                          .arg(name, tr("no longer the POV of %n item(s)", nullptr, r.povsCleared),
                               tr("nor in %n plot(s)", nullptr, r.plotsCleared)));
}

void characterPanel::changeCurrentCharacter()
{
    const characterModel::Character *c = _model ? _model->getCharacterByID(currentCharacterID()) : nullptr;
    _tabs->setEnabled(c != nullptr);
    // Clearing the selection stops rows picked under the previous character from staying selected
    // under the next one.
    _infos->clearSelection();
    if (!c) {
        // The editors write back and let go; nothing shows another character.
        _name->unbind();
        _importance->unbind();
        for (const auto &e : qAsConst(_editors))
            e.second->setCurrentModelIndex(QModelIndex());
        if (_infos->model() == _model)
            _infos->setRootIndex(QModelIndex());
        _infos->setEnabled(false);
        return;
    }
    // Each widget gets the cell in its own column of the character's row; for example, the
    // Character::goal editor gets that row's goal cell.
    _name->setCurrentModelIndex(_model->indexFromItem(c, Character::name));
    _importance->setCurrentModelIndex(_model->indexFromItem(c, Character::importance));
    for (const auto &e : qAsConst(_editors))
        e.second->setCurrentModelIndex(_model->indexFromItem(c, e.first));
    _color->setStyleSheet(QStringLiteral("background:%1;").arg(c->color().name()));
    _infos->setEnabled(true);
    // Rooting the table at column 0 of the character's row makes it list that row's children,
    // which are the details, but only when the table shows the character model.
    if (_infos->model() == _model)
        _infos->setRootIndex(_model->indexFromItem(c, 0));
    // With no details there is nothing to lay out yet; addCharacterInfo calls updatePersoInfoView
    // after each addition.
    if (!c->infos.isEmpty())
        updatePersoInfoView();
}

void characterPanel::addCharacterInfo(const QString &ID)
{
    if (!_model)
        return;
    _model->addCharacterInfo(ID);
    updatePersoInfoView();
}

void characterPanel::removeCharacterInfo(const QString &ID)
{
    QItemSelectionModel *sel = _infos->selectionModel();
    const characterModel::Character *c = _model ? _model->getCharacterByID(ID) : nullptr;
    if (!sel || !c)
        return;
    // Only selected cells under this character's row count. selectedIndexes lists every cell, so a
    // row selected in both columns adds its number twice: selecting rows 3 and 5 yields [3, 3, 5,
    // 5].
    const QModelIndex parent = _model->indexFromItem(c, 0);
    QList<int> rows;
    for (const QModelIndex &idx : sel->selectedIndexes()) {
        if (idx.parent() == parent)
            rows << idx.row();
    }
    _model->removeCharacterInfo(ID, rows);
}

void characterPanel::updatePersoInfoView()
{
    // There is nothing to lay out unless the table shows the character model under a valid root,
    // which is true only while a character is current.
    if (!_model || _infos->model() != _model || !_infos->rootIndex().isValid())
        return;
    _infos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    _infos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    _infos->verticalHeader()->hide();
}
