#include "ui/editorPage.h"

#include "enums.h"
#include "models/outlineModel.h"
#include "models/projectModels.h"
#include "ui/editors/mainEditor.h"
#include "ui/focusTargets.h"
#include "ui/viewBinding.h"

#include <QSplitter>
#include <QTreeView>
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

    // A plain tree of the outline: titles only.
    _tree = new QTreeView(_splitterH);
    _tree->setObjectName(QStringLiteral("treeRedacOutline"));
    _tree->setHeaderHidden(true);
    _tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    focusTargets::setOutlineTree(_tree);

    _editor = new class mainEditor(_splitterH);
    _editor->setOutlineTree(_tree);
    _metadata = new QWidget(_splitterH);
    _metadata->setObjectName(QStringLiteral("redacMetadata"));
    _metadata->hide();
    _storyline = new QWidget(_splitterV);
    _storyline->setObjectName(QStringLiteral("storylineView"));
    _storyline->hide();

    _splitterH->setStretchFactor(0, 30);
    _splitterH->setStretchFactor(1, 40);
    _splitterH->setStretchFactor(2, 30);
    _splitterV->setStretchFactor(0, 75);
    _splitterV->setStretchFactor(1, 25);
    layout->addWidget(_splitterV);
}

void editorPage::setModels(const projectModels &models)
{
    if (!bindViewModel(_tree, models.mdlOutline))
        return;
    for (int col = 1; col < _tree->model()->columnCount(); ++col)
        _tree->setColumnHidden(col, true);
    // The editor follows the tree's new selection model.
    _editor->setModel(models.mdlOutline);
    _editor->setOutlineTree(_tree);
}
