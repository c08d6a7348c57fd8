#pragma once
// Whether a project can be written where it lies: its file, the folder that
// holds it (saves write a temporary file there and rename it) and, in the
// folder layout, the project folder. Read-only media and missing permissions
// both count. Tests replace the check (root may write anywhere).

#include <QString>

#include <functional>

namespace projectAccess {

// True when the project at `projectPath` can be saved over; otherwise false
// with the reason for the writer.
bool isWritable(const QString &projectPath, QString *reason = nullptr);

// Replaces the check (an empty function restores it): the hook gets the
// project path and returns whether it is writable.
using writableHook = std::function<bool(const QString &projectPath)>;
void setWritableHook(writableHook hook);

} // namespace projectAccess
