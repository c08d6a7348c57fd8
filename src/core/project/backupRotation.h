#pragma once
// Which automatic backups of a project are kept: the newest `keepLast`, and
// besides them the newest backup of each of the last `dailyDays` calendar
// days (today counting as the first). Everything else is removed after a new
// backup was written. Pure rule, no files: the backup folder applies it.

#include <QDateTime>
#include <QList>

struct backupRotationPolicy {
    int keepLast = 10;
    int dailyDays = 7;
};

namespace backupRotation {

// For each of `times` (any order), whether it is kept at `now`. Days are
// calendar days in local time. A backup from the future (a clock set back)
// counts as of today.
QList<bool> kept(const QList<QDateTime> &times, const QDateTime &now, const backupRotationPolicy &policy);

} // namespace backupRotation
