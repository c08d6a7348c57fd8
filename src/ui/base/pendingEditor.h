#pragma once
// A widget that may hold typed text its model has not received yet (an
// editor writes back after a pause). Before every save, and before a project
// closes, the project session asks every such widget to write back.

#include <QtPlugin>

class pendingEditor
{
public:
    virtual ~pendingEditor() = default;
    // Writes what the widget holds into its model; does nothing when the
    // model already has it.
    virtual void submit() = 0;
};

Q_DECLARE_INTERFACE(pendingEditor, "app.narrix.pendingEditor/1.0")
