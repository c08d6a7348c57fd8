/*
 * Builds the item editor and binds each field to a column of the outline model. A selection
 * becomes one list of persistent rows, which the POV choice, the goal and the one-line summary
 * share. The full summary takes a single index, or the index list when several rows are selected.
 * setModels gives each field its model and then clears the rows. With no rows, the whole editor is
 * disabled.
 */
#include "ui/views/basicItemView.h"

#include "core/base/enums.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "ui/views/MDEditCompleter.h"
#include "ui/views/cmbOutlineCharacterChoser.h"
#include "ui/views/lineEditView.h"
#include "ui/views/modelBinding.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

basicItemView::basicItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("outlineItemEditor"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    _povLabel = new QLabel(tr("POV:"), this);
    _pov = new cmbOutlineCharacterChoser(this);
    _pov->setObjectName(QStringLiteral("cmbPOV"));
    _goal = new lineEditView(this);
    _goal->setObjectName(QStringLiteral("txtGoal"));
    _goal->setColumn(Outline::setGoal);
    _goal->setPlaceholder(tr("Word count"));
    // Only whole numbers from 0 to 9999999 can be typed; the goal field is the validator's parent.
    _goal->setValidator(new QIntValidator(0, 9999999, _goal));
    row->addWidget(_povLabel);
    // The POV choice and the goal split the row's spare width equally, and the labels keep their
    // size.
    row->addWidget(_pov, 1);
    row->addWidget(new QLabel(tr("Goal:"), this));
    row->addWidget(_goal, 1);
    layout->addLayout(row);
    _summarySentence = new lineEditView(this);
    _summarySentence->setObjectName(QStringLiteral("txtSummarySentence"));
    _summarySentence->setColumn(Outline::summarySentence);
    _summarySentence->setPlaceholder(tr("One line summary"));
    layout->addWidget(_summarySentence);
    layout->addWidget(new QLabel(tr("Few sentences summary:"), this));
    _summaryFull = new MDEditCompleter(this);
    _summaryFull->setObjectName(QStringLiteral("txtSummaryFull"));
    _summaryFull->setColumn(Outline::summaryFull);
    // The full summary takes all the spare height.
    layout->addWidget(_summaryFull, 1);
    // Stays disabled until a selection gives it rows.
    setEnabled(false);
}

void basicItemView::setModels(outlineModel *outline, characterModel *characters, QStandardItemModel *labels,
                              QStandardItemModel *statuses)
{
    // Labels and statuses are not used by this editor.
    Q_UNUSED(labels);
    Q_UNUSED(statuses);
    _pov->setModels(characters, outline);
    _goal->setModel(outline);
    _summarySentence->setModel(outline);
    _summaryFull->setModel(outline);
    // Empty rows disable the editor and give every field an empty selection.
    setIndexes({});
}

void basicItemView::setDict(const QString &dict)
{
    _summaryFull->setDict(dict);
}

void basicItemView::toggleSpellcheck(bool on)
{
    _summaryFull->toggleSpellcheck(on);
}

void basicItemView::setPOVVisible(bool visible)
{
    _povLabel->setVisible(visible);
    // The label and the choice are hidden and shown together, so no stray "POV:" remains.
    _pov->setVisible(visible);
}

void basicItemView::selectionChanged(const QItemSelectionModel *selection)
{
    setIndexes(modelBinding::selectedRows(selection));
}

void basicItemView::setIndexes(const QModelIndexList &rows)
{
    setEnabled(!rows.isEmpty());
    // The rows are converted once and handed to all three fields, so they edit the same items.
    const QList<QPersistentModelIndex> shared = modelBinding::toRows(rows);
    _pov->setCurrentModelRows(shared);
    _goal->setCurrentModelRows(shared);
    _summarySentence->setCurrentModelRows(shared);
    // For an empty list, rows.value(0) gives a default, invalid index.
    if (rows.size() > 1)
        _summaryFull->setCurrentModelIndexes(rows);
    else
        _summaryFull->setCurrentModelIndex(rows.value(0)); // none unbinds it
}
