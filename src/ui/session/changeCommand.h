#pragma once
// One entry of the project's history: a changeSet the recorder handed over.
// The models already changed when it is pushed, so its first redo does
// nothing. Keystrokes in one field that follow each other within a few
// seconds make one entry.

#include "core/models/changeSet.h"

#include <QElapsedTimer>
#include <QUndoCommand>

#include <memory>

class changeRecorder;

class changeCommand : public QUndoCommand
{
public:
    changeCommand(changeRecorder *recorder, std::unique_ptr<changeSet> set);

    void undo() override;
    void redo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    changeRecorder *_recorder;
    std::unique_ptr<changeSet> _set;
    bool _done = true;
    qint64 _madeAt;
};
