#pragma once
// Writing and reading project files so that a writer's words are never lost:
// every write goes to a hidden temporary file in the target's folder, is
// flushed to the disk and only then renamed over the target. A failure at any
// point leaves the previous file as it was.

#include <QByteArray>
#include <QString>

#include <functional>

namespace safeFile {

// Writes `data` to `path` atomically. The temporary file is named
// ".{name}.tmp-XXXXXX", so that a crash leaves at most a hidden file that the
// project loader skips. Keeps the permissions of an existing target.
// Returns false and sets `error` (naming the file) when anything fails.
bool write(const QString &path, const QByteArray &data, QString *error = nullptr);

// Reads the whole file, a regular one of at most boundedFile::fileLimit
// bytes. Returns false and sets `error` (naming the file) when it cannot be
// opened or read, is no regular file, or is larger.
bool read(const QString &path, QByteArray *data, QString *error = nullptr);

// Renames `from` to `to`, replacing a file already at `to` (never a folder).
bool rename(const QString &from, const QString &to, QString *error = nullptr);

// Removes a file or a symbolic link (never a folder).
bool remove(const QString &path);

// Flushes a folder's entries (new names, renames) to the disk. Best effort.
void syncFolder(const QString &folder);

// True when a file can be created at or written over `path`: the file exists,
// is no folder and is writable, or does not exist and its folder exists and is
// writable.
bool canWrite(const QString &path);
// Why a file cannot be created at or written over `path`, in a writer's
// words ("the folder … does not exist", "it is a device, a pipe or a
// socket"...), or an empty string when it can.
QString unwritableReason(const QString &path);
// True when a write may replace what is at `path`: nothing, or a regular
// file (through a link too). A device, a pipe, a socket or a folder is never
// replaced: false, with `error` naming it.
bool replaceable(const QString &path, QString *error = nullptr);

// Lets tests make a write fail at a chosen point, as a full disk or a folder
// that became unwritable would: the hook is asked before each temporary file
// is created (`renaming` false) and before each rename over a target
// (`renaming` true), with the target's path; false makes that step fail.
using faultHook = std::function<bool(const QString &target, bool renaming)>;
void setFaultHook(faultHook hook);
// False when the hook says the step must fail.
bool stepAllowed(const QString &target, bool renaming);

// Lets tests stop the program at every point where a save changes the disk
// (a temporary file created, a file renamed or removed), as a crash or a
// power cut would: the hook is called just before each such change.
using crashHook = std::function<void()>;
void setCrashHook(crashHook hook);
void crashPoint();

} // namespace safeFile
