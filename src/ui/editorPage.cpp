/*
 * Builds the Editor page: a vertical splitter holding a horizontal splitter (the outline tree with
 * its buttons, the main editor, and the metadata panel that now holds the revisions panel) above a
 * hidden storyline view. setModels binds these views to a project's models and follows the tree's
 * selection. The revisions panel is enabled only while exactly one row is selected, and then shows
 * that row.
 */
#include "ui/editorPage.h"

#include "enums.h"
#include "models/outlineModel.h"
#include "models/projectModels.h"
#include "settings.h"
#include "ui/editors/mainEditor.h"
#include "ui/focusTargets.h"
#include "ui/revisionsPanel.h"
#include "ui/views/outlineButtons.h"
#include "ui/views/storylineView.h"
#include "ui/views/treeView.h"
#include "ui/viewBinding.h"

#include <QSplitter>
#include <QVBoxLayout>

editorPage::editorPage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    _splitterV = new QSplitter(Qt::Vertical, this);
    _splitterV->setObjectName(QStringLiteral("splitterRedacV"));
    _splitterH = new QSplitter(Qt::Horizontal, _splitterV);
    _splitterH->setObjectName(QStringLiteral("splitterRedacH"));

    // The outline tree, with its buttons below it.
    auto *treeBox = new QWidget(_splitterH);
    treeBox->setObjectName(QStringLiteral("redacOutlineBox"));
    auto *treeLayout = new QVBoxLayout(treeBox);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    _tree = new treeView(treeBox);
    _tree->setObjectName(QStringLiteral("treeRedacOutline"));
    // The tree is registered with focusTargets as the outline tree.
    focusTargets::setOutlineTree(_tree);
    treeLayout->addWidget(_tree);
    // The add-folder, add-text and remove buttons are created by outlineButtons::make and stored
    // in the three members passed by address.
    treeLayout->addLayout(outlineButtons::make(treeBox, _tree, QStringLiteral("Redac"), &_addFolder, &_addText, &_remove));

    _editor = new class mainEditor(_splitterH);
    _editor->setOutlineTree(_tree);
    _metadata = new QWidget(_splitterH);
    _metadata->setObjectName(QStringLiteral("redacMetadata"));
    // Until the metadata panel exists, its place shows the revisions panel.
    auto *metadataLayout = new QVBoxLayout(_metadata);
    metadataLayout->setContentsMargins(0, 0, 0, 0);
    _revisions = new revisionsPanel(_metadata);
    // Disabled until setModels and a single selected row give it an item.
    _revisions->setEnabled(false);
    metadataLayout->addWidget(_revisions);
    _storyline = new class storylineView(_splitterV);
    _storyline->hide();

    // The horizontal space is shared 30:40:30 between tree, editor and metadata, and the vertical
    // space 75:25 once the storyline is shown.
    _splitterH->setStretchFactor(0, 30);
    _splitterH->setStretchFactor(1, 40);
    _splitterH->setStretchFactor(2, 30);
    _splitterV->setStretchFactor(0, 75);
    _splitterV->setStretchFactor(1, 25);
    layout->addWidget(_splitterV);
}

void editorPage::setModels(const projectModels &models)
{
    _revisions->setModel(models.mdlOutline);
    _storyline->setModels(models.mdlOutline, models.mdlCharacter, models.mdlPlots);
    // Runs before binding, so the revisions panel is cleared or set against whatever selection
    // model the tree has now.
    selectionChanged();
    // When binding fails, the tree, the editor and the selection connection stay as they were,
    // while the revisions panel and the storyline already follow the new models.
    if (!bindViewModel(_tree, models.mdlOutline))
        return;
    const int iconSize = settings::viewSetting(QStringLiteral("Tree"), QStringLiteral("iconSize")).toInt();
    // A missing or zero setting (toInt() gives 0) keeps the tree's own icon size.
    if (iconSize > 0)
        _tree->setIconSize(QSize(iconSize, iconSize));
    // The editor follows the tree's new selection model.
    _editor->setModel(models.mdlOutline);
    _editor->setOutlineTree(_tree);
    // The old connection belongs to the previous selection model and is dropped, so each selection
    // change calls selectionChanged only once.
    disconnect(_selectionConnection);
    _selectionConnection = connect(_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                   &editorPage::selectionChanged);
    // Runs again, now against the new selection model.
    selectionChanged();
}

void editorPage::selectionChanged()
{
    const QItemSelectionModel *selection = _tree->selectionModel();
    // Without a selection model the list is empty, which disables the panel.
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    if (rows.size() == 1) {
        _revisions->setEnabled(true);
        // The panel is given an index only when it differs from the one it has, so selecting the
        // same row again does not hand it the same index.
        if (_revisions->currentModelIndex() != rows.first())
            _revisions->setCurrentModelIndex(rows.first());
    } else {
        _revisions->setEnabled(false);
        _revisions->setCurrentModelIndex(QModelIndex());
    }
}
