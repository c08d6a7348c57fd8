/*
 * Tree view of an outline model with one delegate per column, shown columns taken from the project
 * settings and most columns sized to their contents. setModel remakes every delegate from the
 * character, label and status models held at that moment, connects the model's change signals to a
 * single-shot zero-interval timer, and fits the columns at once. The timer gathers a burst of
 * signals into one fitColumns call on the next pass of the event loop. The connections made for a
 * model are kept in _modelConnections and dropped when the next model is set.
 */
#include "ui/views/outlineView.h"

#include "core/base/enums.h"
#include "core/models/characterModel.h"
#include "core/settings/projectSettings.h"
#include "ui/views/outlineCharacterDelegate.h"
#include "ui/views/outlineCompileDelegate.h"
#include "ui/views/outlineGoalDelegate.h"
#include "ui/views/outlineGoalPercentageDelegate.h"
#include "ui/views/outlineLabelDelegate.h"
#include "ui/views/outlineStatusDelegate.h"
#include "ui/views/outlineTitleDelegate.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>

outlineView::outlineView(QWidget *parent, characterModel *characters, QStandardItemModel *labels,
                         QStandardItemModel *status)
    : dndItemView(parent)
    , outlineBasics(this)
    , _characters(characters)
    , _labels(labels)
    , _status(status)
{
    // The title column takes the spare width instead of the last column.
    header()->setStretchLastSection(false);
    // One line per item: heights are not asked of every cell on each change.
    setUniformRowHeights(true);
    // Starting an active single-shot timer restarts it, so any number of signals in one pass of
    // the event loop lead to one fit.
    _fitTimer.setSingleShot(true);
    _fitTimer.setInterval(0);
    connect(&_fitTimer, &QTimer::timeout, this, &outlineView::fitColumns);
    // Expanding or collapsing changes the rows in sight, whose contents the widths are measured
    // from.
    connect(this, &QTreeView::expanded, &_fitTimer, QOverload<>::of(&QTimer::start));
    connect(this, &QTreeView::collapsed, &_fitTimer, QOverload<>::of(&QTimer::start));
    // The columns shown and the colouring follow the project settings.
    connect(projectSettings::instance(), &projectSettings::changed, this,
            [this](projectSettings::key k, const QString &entry) {
                // A change of the column list re-hides columns; a change of a view setting whose
                // entry starts with the outline view's name only repaints, since the delegates
                // read colouring while painting; other keys are ignored.
                if (k == projectSettings::key::outlineViewColumns)
                    hideColumns();
                else if (k == projectSettings::key::viewSettings
                         && entry.startsWith(projectSettings::viewName(projectSettings::view::outline)))
                    viewport()->update();
            });
    // When the whole settings object is replaced, both the columns and the colouring may differ,
    // so both are redone.
    connect(projectSettings::instance(), &projectSettings::replaced, this, [this] {
        hideColumns();
        viewport()->update();
    });
}

// Built once on first call; the title column is left out because it stretches.
static const QList<int> &fittedColumns()
{
    static const QList<int> columns{Outline::POV, Outline::status, Outline::label, Outline::compile,
                                    Outline::wordCount, Outline::goal, Outline::goalPercentage};
    return columns;
}

void outlineView::fitColumns()
{
    if (!model())
        return;
    // Hidden columns keep their width; shown ones are measured from the rows in sight.
    for (int column : fittedColumns()) {
        if (!isColumnHidden(column))
            resizeColumnToContents(column);
    }
}

void outlineView::setModelCharacters(characterModel *characters)
{
    _characters = characters;
}

void outlineView::setModelLabels(QStandardItemModel *labels)
{
    _labels = labels;
}

void outlineView::setModelStatus(QStandardItemModel *status)
{
    _status = status;
}

void outlineView::replaceDelegate(int column, QAbstractItemDelegate *delegate)
{
    // The old delegate is released with deleteLater, after control returns to the event loop, and
    // only when it differs from the new one.
    QAbstractItemDelegate *old = itemDelegateForColumn(column);
    setItemDelegateForColumn(column, delegate);
    if (old && old != delegate)
        old->deleteLater();
}

void outlineView::setModel(QAbstractItemModel *model)
{
    QTreeView::setModel(model);
    // Delegates are remade on every call, even for a null model, so setModelCharacters and the
    // other setters reach the delegates only at the next setModel.
    replaceDelegate(Outline::title, new outlineTitleDelegate(this));
    replaceDelegate(Outline::POV, new outlineCharacterDelegate(_characters, this));
    replaceDelegate(Outline::compile, new outlineCompileDelegate(this));
    replaceDelegate(Outline::goal, new outlineGoalDelegate(this));
    replaceDelegate(Outline::status, new outlineStatusDelegate(_status, this));
    // The progress delegate is given the current root; setRootIndex makes a new one for each new
    // root.
    replaceDelegate(Outline::goalPercentage, new outlineGoalPercentageDelegate(rootIndex(), this));
    replaceDelegate(Outline::label, new outlineLabelDelegate(_labels, this));
    // Old connections are dropped before the null check, so a null model leaves none from the
    // previous model.
    for (const QMetaObject::Connection &c : qAsConst(_modelConnections))
        disconnect(c);
    _modelConnections.clear();
    if (!model)
        return;
    hideColumns();
    // The title takes the room left; the other columns fit their contents
    // (see fitColumns).
    header()->setSectionResizeMode(Outline::title, QHeaderView::Stretch);
    for (int column : fittedColumns())
        header()->setSectionResizeMode(column, QHeaderView::Interactive);
    // Using the timer as context ties each connection's lifetime to the timer as well as to the
    // model.
    auto *fit = &_fitTimer;
    const auto later = [fit] { fit->start(); };
    _modelConnections << connect(model, &QAbstractItemModel::dataChanged, fit, later)
                      << connect(model, &QAbstractItemModel::rowsInserted, fit, later)
                      << connect(model, &QAbstractItemModel::rowsRemoved, fit, later)
                      << connect(model, &QAbstractItemModel::rowsMoved, fit, later)
                      << connect(model, &QAbstractItemModel::layoutChanged, fit, later)
                      << connect(model, &QAbstractItemModel::modelReset, fit, later);
    // A character's new name or colour shows in the POV cells and tints.
    if (_characters)
        _modelConnections << connect(_characters, &QAbstractItemModel::dataChanged, viewport(),
                                     QOverload<>::of(&QWidget::update));
    // Fitted at once so the first paint already has sized columns, without waiting for the timer.
    fitColumns();
}

void outlineView::setRootIndex(const QModelIndex &index)
{
    QTreeView::setRootIndex(index);
    if (model())
        replaceDelegate(Outline::goalPercentage, new outlineGoalPercentageDelegate(index, this));
}

void outlineView::hideColumns()
{
    if (!model())
        return;
    // Exactly the listed columns are shown: with the list [0, 2] and five model columns, 1, 3 and
    // 4 are hidden; listed numbers beyond columnCount() have no effect.
    QSet<int> shown;
    for (int column : projectSettings::instance()->outlineColumns())
        shown.insert(column);
    for (int column = 0; column < model()->columnCount(); ++column)
        setColumnHidden(column, !shown.contains(column));
    // Newly shown columns may have stale widths, so a fit is queued.
    _fitTimer.start();
}

void outlineView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    // The base class handles the release first; the same event is then passed to showPopupMenu.
    showPopupMenu(event);
}
