/*
 * Keeps the open project's undo stack. The recorder gathers model changes and passes each finished
 * changeSet to take, which pushes it as a changeCommand or, while refusing, undoes it at once and
 * emits refused. attach moves the recorder from one set of models to the next and puts a
 * tableWatch on each table model. undo, redo and markSaved flush the recorder first, so a change
 * still being gathered becomes its own entry before the stack acts.
 */
#include "ui/session/projectHistory.h"

#include "core/models/changeRecorder.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/tableWatch.h"
#include "core/models/worldModel.h"
#include "ui/session/changeCommand.h"

#include <QStandardItemModel>
#include <QUndoStack>

projectHistory::projectHistory(QObject *parent)
    : QObject(parent)
    , _stack(new QUndoStack(this))
    , _recorder(new changeRecorder(this))
{
    _recorder->setSink([this](std::unique_ptr<changeSet> set) { take(std::move(set)); });
}

void projectHistory::take(std::unique_ptr<changeSet> set)
{
    // The pushed command's first redo does nothing, since the models already hold the change.
    if (!_refusing) {
        _stack->push(new changeCommand(_recorder, std::move(set)));
        return;
    }
    // Refused changes are undone right away and never reach the stack.
    _recorder->undo(*set);
    emit refused(set->text());
}

projectHistory::~projectHistory()
{
    // The commands name items of models that may go first.
    _recorder->setSink(nullptr);
    // Clearing here deletes the commands while this object is still whole.
    _stack->clear();
}

void projectHistory::clear()
{
    // Discarding first keeps a half-gathered change from reaching the stack after it is cleared.
    _recorder->discard();
    _stack->clear();
}

void projectHistory::attach(const projectModels &models)
{
    clear();
    qDeleteAll(_watches);
    _watches.clear();
    // The models of the project before record no more.
    if (_outline)
        _outline->setRecorder(nullptr);
    _outline = models.mdlOutline;
    if (_outline)
        _outline->setRecorder(_recorder);
    if (_characters)
        _characters->setRecorder(nullptr);
    _characters = models.mdlCharacter;
    if (_characters)
        _characters->setRecorder(_recorder);
    watchTables(models);
}

void projectHistory::watchTables(const projectModels &models)
{
    const QList<QPair<QStandardItemModel *, QString>> tables{
        {models.mdlPlots, tr("Plots")},       {models.mdlWorld, tr("World")},
        {models.mdlFlatData, tr("General")},  {models.mdlLabels, tr("Labels")},
        {models.mdlStatus, tr("Status")},
    };
    // Missing table models are skipped; each watch is owned by this object and deleted on the next
    // attach.
    for (const auto &table : tables) {
        if (table.first)
            _watches << new tableWatch(table.first, _recorder, table.second, this);
    }
}

void projectHistory::undo()
{
    // Flushing first turns pending keystrokes into an entry, so undo takes back the latest typing.
    _recorder->flush();
    _stack->undo();
}

void projectHistory::redo()
{
    _recorder->flush();
    _stack->redo();
}

bool projectHistory::canUndo() const
{
    return _stack->canUndo();
}

bool projectHistory::canRedo() const
{
    return _stack->canRedo();
}

void projectHistory::markSaved()
{
    _recorder->flush();
    // The flush comes before setClean so the clean point includes everything already typed.
    _stack->setClean();
}
