/*
 * A panel of collapsible groups (properties, one-line and full summary, notes, revisions) that
 * edits the outline rows selected elsewhere. setModels binds every editor to the outline model and
 * empties the panel. setIndexes gives the text editors and revisions the single selected row, or
 * detaches them when none or several are selected; the properties view always gets every row. The
 * panel is disabled while nothing is selected. saveState and restoreState keep each group's folded
 * state in the order the groups were added.
 */
#include "ui/panels/metadataView.h"

#include "core/base/enums.h"
#include "core/models/outlineModel.h"
#include "ui/widgets/collapsibleGroupBox2.h"
#include "ui/panels/revisionsPanel.h"
#include "ui/base/style.h"
#include "ui/views/MDEditCompleter.h"
#include "ui/views/lineEditView.h"
#include "ui/views/modelBinding.h"
#include "ui/views/propertiesView.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

metadataView::metadataView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("metadataView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    _properties = new propertiesView(this);
    addGroup(tr("Properties"), _properties);

    auto *summary = new QWidget(this);
    auto *summaryLayout = new QVBoxLayout(summary);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    _summarySentence = new lineEditView(summary);
    _summarySentence->setObjectName(QStringLiteral("txtSummarySentence"));
    _summarySentence->setColumn(Outline::summarySentence);
    _summarySentence->setPlaceholder(tr("One line summary"));
    _summarySentence->setFrame(false);
    _summarySentence->setStyleSheet(S::lineEditSS());
    auto *line = new QFrame(summary);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    _summaryFull = new MDEditCompleter(summary);
    _summaryFull->setObjectName(QStringLiteral("txtSummaryFull"));
    _summaryFull->setColumn(Outline::summaryFull);
    _summaryFull->setPlaceholderText(tr("Full summary"));
    _summaryFull->setFrameShape(QFrame::NoFrame);
    _summaryFull->setStyleSheet(S::transparentSS() + S::simpleScrollBarV());
    summaryLayout->addWidget(_summarySentence);
    summaryLayout->addWidget(line);
    summaryLayout->addWidget(_summaryFull, 1);
    addGroup(tr("Summary"), summary);

    _notes = new MDEditCompleter(this);
    _notes->setObjectName(QStringLiteral("txtNotes"));
    _notes->setColumn(Outline::notes);
    _notes->setPlaceholderText(tr("Full summary"));
    _notes->setFrameShape(QFrame::NoFrame);
    _notes->setStyleSheet(S::transparentSS() + S::simpleScrollBarV());
    addGroup(tr("Notes / References"), _notes);

    _revisions = new revisionsPanel(this);
    _revisions->setStyleSheet(S::simpleScrollBarV());
    _revisions->setEnabled(false);
    addGroup(tr("Revisions"), _revisions);
    layout->addStretch(0);
    setEnabled(false);
}

// The content is reparented into the group. Properties gets stretch 0 and the others 1, so extra
// height goes to the text groups. The cast relies on the constructor's QVBoxLayout, and `_groups`
// keeps the order of these calls, by which state is saved and restored.
collapsibleGroupBox2 *metadataView::addGroup(const QString &title, QWidget *content)
{
    auto *group = new collapsibleGroupBox2(title, this);
    group->setFlat(true);
    content->setParent(group);
    group->contentLayout()->addWidget(content);
    static_cast<QVBoxLayout *>(layout())->addWidget(group, content == _properties ? 0 : 1);
    _groups << group;
    return group;
}

void metadataView::setModels(outlineModel *outline, characterModel *characters, QStandardItemModel *labels,
                             QStandardItemModel *statuses)
{
    _properties->setModels(outline, characters, labels, statuses);
    _summarySentence->setModel(outline);
    _summaryFull->setModel(outline);
    _notes->setModel(outline);
    _revisions->setModel(outline);
    // The panel is emptied and disabled until a row of the new model is chosen.
    _last.clear();
    setIndexes({});
}

void metadataView::setDict(const QString &dict)
{
    _summaryFull->setDict(dict);
    _notes->setDict(dict);
}

void metadataView::toggleSpellcheck(bool on)
{
    _summaryFull->toggleSpellcheck(on);
    _notes->toggleSpellcheck(on);
}

void metadataView::selectionChanged(const QItemSelectionModel *selection)
{
    setIndexes(modelBinding::selectedRows(selection));
}

void metadataView::setIndexes(const QModelIndexList &rows)
{
    QList<QPersistentModelIndex> now;
    now.reserve(rows.size());
    for (const QModelIndex &i : rows)
        now << QPersistentModelIndex(i);
    // An unchanged selection that is not empty is skipped; an empty one is always handled, so the
    // panel is disabled. `_last` holds persistent indexes, which follow their rows when rows are
    // inserted or moved.
    if (now == _last && !now.isEmpty())
        return;
    _last = now;

    const bool one = rows.size() == 1;
    setEnabled(!rows.isEmpty());
    // The text editors write back what they hold before they let go.
    if (one) {
        _summarySentence->setCurrentModelIndex(rows.first());
        _summaryFull->setCurrentModelIndex(rows.first());
        _notes->setCurrentModelIndex(rows.first());
        _revisions->setCurrentModelIndex(rows.first());
    } else {
        // With none or several rows, every editor is detached and then disabled below.
        _summarySentence->setCurrentModelIndexes({});
        _summaryFull->setCurrentModelIndex(QModelIndex());
        _notes->setCurrentModelIndex(QModelIndex());
        _revisions->setCurrentModelIndex(QModelIndex());
    }
    _summarySentence->setEnabled(one);
    _summaryFull->setEnabled(one);
    _notes->setEnabled(one);
    _revisions->setEnabled(one);
    // The properties view alone takes all the selected rows.
    _properties->setRows(now);
}

QVariant metadataView::saveState() const
{
    QVariantList state;
    for (const collapsibleGroupBox2 *g : _groups)
        state << g->saveState();
    // The revisions state is appended after one entry per group.
    state << _revisions->saveState();
    return state;
}

void metadataView::restoreState(const QVariant &state)
{
    const QVariantList list = state.toList();
    // Reads only as many entries as there are groups; groups without an entry keep their state,
    // and any later entry is left unread. A string "false" counts as folded-state false, as in
    // toBool.
    for (int i = 0; i < _groups.size() && i < list.size(); ++i)
        _groups.at(i)->restoreState(list.at(i).toString() != QLatin1String("false") && list.at(i).toBool());
}
