/*
 * Panel of editors bound to rows of an outline model: a bold, frameless title line above form rows
 * for POV, status, label, compile flag and goal. setModels hands each editor its models and then
 * binds no rows. setRows gives all editors the same list of persistent rows, enables the panel
 * only when the list is non-empty and italicises the form's labels when more than one row is
 * bound.
 */
#include "ui/views/propertiesView.h"

#include "core/base/enums.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "ui/views/chkOutlineCompile.h"
#include "ui/views/cmbOutlineCharacterChoser.h"
#include "ui/views/cmbOutlineLabelChoser.h"
#include "ui/views/cmbOutlineStatusChoser.h"
#include "ui/views/lineEditView.h"
#include "ui/views/modelBinding.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

propertiesView::propertiesView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("propertiesView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _title = new lineEditView(this);
    _title->setObjectName(QStringLiteral("txtTitle"));
    _title->setColumn(Outline::title);
    _title->setFrame(false);
    QFont bold = _title->font();
    bold.setBold(true);
    _title->setFont(bold);
    // The title line draws no background of its own, so the panel's shows through.
    _title->setStyleSheet(QStringLiteral("background: transparent;"));
    layout->addWidget(_title);

    _form = new QFormLayout;
    _pov = new cmbOutlineCharacterChoser(this);
    _pov->setObjectName(QStringLiteral("cmbPOV"));
    _status = new cmbOutlineStatusChoser(this);
    _status->setObjectName(QStringLiteral("cmbStatus"));
    _label = new cmbOutlineLabelChoser(this);
    _label->setObjectName(QStringLiteral("cmbLabel"));
    _compile = new chkOutlineCompile(this);
    _compile->setObjectName(QStringLiteral("chkCompile"));
    _goal = new lineEditView(this);
    _goal->setObjectName(QStringLiteral("txtGoal"));
    _goal->setColumn(Outline::setGoal);
    _goal->setPlaceholder(tr("Word count"));
    // Only whole numbers from 0 to 9999999 can be typed as a goal.
    _goal->setValidator(new QIntValidator(0, 9999999, _goal));
    // The POV label is kept so setPOVVisible can hide it together with its combo box; the other
    // labels are made by addRow from plain strings.
    _povLabel = new QLabel(tr("POV"), this);
    _form->addRow(_povLabel, _pov);
    _form->addRow(tr("Status"), _status);
    _form->addRow(tr("Label"), _label);
    _form->addRow(tr("Compile"), _compile);
    _form->addRow(tr("Goal"), _goal);
    layout->addLayout(_form);
    setEnabled(false);
}

void propertiesView::setModels(outlineModel *outline, characterModel *characters, QStandardItemModel *labels,
                               QStandardItemModel *statuses)
{
    _title->setModel(outline);
    _goal->setModel(outline);
    _compile->setModel(outline);
    _pov->setModels(characters, outline);
    _status->setModels(statuses, outline);
    _label->setModels(labels, outline);
    // Binding an empty list disables the panel until rows are selected.
    setIndexes({});
}

void propertiesView::selectionChanged(const QItemSelectionModel *selection)
{
    // The selection is reduced to rows by modelBinding, then made persistent by setIndexes.
    setIndexes(modelBinding::selectedRows(selection));
}

void propertiesView::setIndexes(const QModelIndexList &rows)
{
    setRows(modelBinding::toRows(rows));
}

void propertiesView::setRows(const QList<QPersistentModelIndex> &rows)
{
    setEnabled(!rows.isEmpty());
    setLabelsItalic(rows.size() > 1);
    _title->setCurrentModelRows(rows);
    _goal->setCurrentModelRows(rows);
    _compile->setCurrentModelRows(rows);
    _pov->setCurrentModelRows(rows);
    _status->setCurrentModelRows(rows);
    _label->setCurrentModelRows(rows);
}

void propertiesView::setLabelsItalic(bool italic)
{
    for (int row = 0; row < _form->rowCount(); ++row) {
        // Each form row's label cell is visited; the title line is outside the form and keeps its
        // font.
        if (QLayoutItem *item = _form->itemAt(row, QFormLayout::LabelRole)) {
            if (QWidget *label = item->widget()) {
                QFont f = label->font();
                f.setItalic(italic);
                label->setFont(f);
            }
        }
    }
}

void propertiesView::setPOVVisible(bool visible)
{
    _povLabel->setVisible(visible);
    _pov->setVisible(visible);
}
