#pragma once
// One change the writer made to a model, kept so that it can be taken back and
// made again. The model has already changed when a change is recorded; undo()
// and redo() then move the model between the states before and after. They
// run only in history order: every later change was undone before undo().

#include <QString>

class modelChange
{
public:
    enum class kind { value, insert, remove, move, table };

    virtual ~modelChange() = default;
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual kind changeKind() const = 0;
    // What the history shows for this change alone ("Rename “Scene”").
    virtual QString text() const = 0;
    // Takes the following change into this one when both are keystrokes in
    // the same field of the same item (true: `next` may be dropped).
    virtual bool absorb(const modelChange &next)
    {
        Q_UNUSED(next)
        return false;
    }
};
