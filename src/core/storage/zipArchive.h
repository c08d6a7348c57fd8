#pragma once
// Zip archives of project files, over libzip: entries are deflated and stamped
// with the local time of writing; a whole archive is built in memory and then
// written with safeFile, so that a failed save never damages the previous one.

#include <QByteArray>
#include <QList>
#include <QString>

class readBudget;

struct zipEntry {
    QString name; // relative path, "/" as separator
    QByteArray data;
};

namespace zipArchive {

// True when the bytes start like a zip archive (a local file header or the
// end record of an empty archive), whether or not the rest is sound.
bool looksLikeZip(const QByteArray &head);

enum class readStatus { ok, notZip, corrupt };

// Reads every entry whose name does not end with "/" from the archive held in
// `archive`, in archive order. `notZip` when the bytes are not a zip archive,
// `corrupt` (with `error` naming the archive or the entry) when it is damaged.
// Each entry is held to the budget before it is inflated (by the size it
// declares) and while it is (whatever it declared): with a `budget`, an
// entry refused is left out and the budget records it; without one, the
// default limits apply and an entry refused makes the archive `corrupt`.
readStatus read(const QByteArray &archive, QList<zipEntry> *entries, QString *error = nullptr,
                const QString &displayName = QString(), readBudget *budget = nullptr);

// Builds an archive holding the entries in order, compressed with deflate and
// stamped with the current local time. Returns an empty array and sets
// `error` on failure.
QByteArray build(const QList<zipEntry> &entries, QString *error = nullptr);

// build() then safeFile::write() to `path`.
bool write(const QString &path, const QList<zipEntry> &entries, QString *error = nullptr);

} // namespace zipArchive
