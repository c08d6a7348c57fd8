/*
 * Builds the Editor page and keeps its parts in step. The metadata panel shows either the tree's
 * selection or the rows a folder view in the editor selects, and Find is passed on to the editor.
 * setModels can run again for each project: it rebinds the tree, gives the editor the outline
 * model and replaces the selection connections.
 */
#include "ui/pages/editorPage.h"

#include "core/base/enums.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "ui/editors/mainEditor.h"
#include "ui/actions/focusTargets.h"
#include "ui/panels/revisionsPanel.h"
#include "ui/panels/metadataView.h"
#include "ui/views/outlineButtons.h"
#include "ui/views/storylineView.h"
#include "ui/views/treeView.h"
#include "ui/base/viewBinding.h"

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
    _treeBox = treeBox;
    treeBox->setObjectName(QStringLiteral("redacOutlineBox"));
    auto *treeLayout = new QVBoxLayout(treeBox);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    _tree = new treeView(treeBox);
    _tree->setObjectName(QStringLiteral("treeRedacOutline"));
    focusTargets::setOutlineTree(_tree);
    treeLayout->addWidget(_tree);
    treeLayout->addLayout(outlineButtons::make(treeBox, _tree, QStringLiteral("Redac"), &_addFolder, &_addText, &_remove));

    // The member function mainEditor() hides the class name inside editorPage, so the elaborated
    // `class mainEditor` is needed to name the type.
    _editor = new class mainEditor(_splitterH);
    _editor->setOutlineTree(_tree);
    _metadata = new metadataView(_splitterH);
    _metadata->setObjectName(QStringLiteral("redacMetadata"));
    // The metadata shows the cards or rows selected in a folder's view, and
    // the tree's selection again when that selection is cleared.
    connect(_editor, &mainEditor::itemsSelected, this, [this](const QModelIndexList &rows) {
        if (rows.isEmpty())
            selectionChanged();
        else
            _metadata->setIndexes(rows);
    });
    _storyline = new class storylineView(_splitterV);
    _storyline->hide();

    // Extra width is shared 30:40:30 between the tree, the editor and the metadata, and extra
    // height 75:25 between that row and the hidden storyline.
    _splitterH->setStretchFactor(0, 30);
    _splitterH->setStretchFactor(1, 40);
    _splitterH->setStretchFactor(2, 30);
    _splitterV->setStretchFactor(0, 75);
    _splitterV->setStretchFactor(1, 25);
    layout->addWidget(_splitterV);
}

void editorPage::setModels(const projectModels &models)
{
    _metadata->setModels(models.mdlOutline, models.mdlCharacter, models.mdlLabels, models.mdlStatus);
    _storyline->setModels(models.mdlOutline, models.mdlCharacter, models.mdlPlots);
    // When the tree cannot be bound, the editor and the connections keep their previous setup,
    // while the metadata and the storyline have already taken the new models.
    if (!bindViewModel(_tree, models.mdlOutline))
        return;
    // The editor follows the tree's new selection model.
    _editor->setModel(models.mdlOutline);
    _editor->setOutlineTree(_tree);
    // Connections to the previous selection model are dropped so that its signals no longer reach
    // selectionChanged.
    for (const QMetaObject::Connection &c : qAsConst(_selectionConnections))
        disconnect(c);
    _selectionConnections.clear();
    _selectionConnections << connect(_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                     &editorPage::selectionChanged)
                          << connect(_tree, &QAbstractItemView::clicked, this, &editorPage::selectionChanged);
    // Shows whatever selection the new model starts with.
    selectionChanged();
}

bool editorPage::canFind() const
{
    return _editor->canFind();
}

void editorPage::startFind()
{
    _editor->startFind();
}

revisionsPanel *editorPage::revisions() const
{
    return _metadata->revisions();
}

void editorPage::selectionChanged()
{
    _metadata->selectionChanged(_tree->selectionModel());
}
