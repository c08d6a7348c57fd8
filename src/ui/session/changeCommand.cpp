#include "ui/session/changeCommand.h"

#include "core/models/changeRecorder.h"

#include <QDateTime>

// Keystrokes further apart than this are separate entries.
static constexpr qint64 s_typingPause = 3000;

changeCommand::changeCommand(changeRecorder *recorder, std::unique_ptr<changeSet> set)
    : _recorder(recorder)
    , _set(std::move(set))
    , _madeAt(QDateTime::currentMSecsSinceEpoch())
{
    setText(_set->text());
}

void changeCommand::undo()
{
    _recorder->undo(*_set);
    _done = false;
}

void changeCommand::redo()
{
    // Pushed after the models changed: only a later redo does something.
    if (_done)
        return;
    _recorder->redo(*_set);
    _done = true;
}

bool changeCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const changeCommand *>(other);
    if (next->_madeAt - _madeAt > s_typingPause || !_set->absorb(*next->_set))
        return false;
    _madeAt = next->_madeAt;
    setText(_set->text());
    return true;
}
