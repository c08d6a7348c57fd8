#pragma once
// Reading a file whose size nobody vouches for (a file of a project, a text
// given on the command line) without letting it exhaust the memory or hang:
// only regular files are read (never a device, a pipe or a socket, which may
// never end or block forever), their size is checked before anything is
// allocated, and reading stops at the limit whatever the file claimed.
//
// The limits are generous for real books: the longest novels hold a few
// million words (some 20 MB of text), a single scene of 50 MB is accepted,
// and a project's revisions may hold several versions of each text.

#include <QByteArray>
#include <QString>

namespace boundedFile {

// The most one file of a project (a scene, "revisions.xml", a zip archive
// holding a whole project) may hold: 256 MiB.
constexpr qint64 fileLimit = qint64(256) << 20;
// The most all the files of a project may hold together: 512 MiB.
constexpr qint64 projectLimit = qint64(512) << 20;

enum class status { ok, failed, notRegular, tooLarge };

// Reads the whole of the regular file at `path` into `data` when it holds at
// most `limit` bytes. Otherwise `data` is left alone and `error` (naming the
// file, in words a writer understands) says why: it cannot be opened, it is
// a folder, a device, a pipe or a socket, or it is larger than `limit`.
status read(const QString &path, qint64 limit, QByteArray *data, QString *error = nullptr);

// A size for a message: "512 MB", "3.2 GB".
QString sizeText(qint64 bytes);

// The message of a file larger than `limit`.
QString tooLargeMessage(const QString &shownName, qint64 limit);

} // namespace boundedFile
