#pragma once
// The writer's preferences for automatic backups, kept in the settings store
// (shared by the window and narrix-cli): whether backups are made, where,
// how often while the project changes, and how many are kept.

#include "core/project/backupRotation.h"

#include <QString>

struct backupPreferences {
    bool enabled = true;
    // The folder under which each project gets a folder of its own; empty
    // for the default one in the user's data folder.
    QString folder;
    // A backup at the first save after this many minutes since the last
    // one; 0 for backups on closing only.
    int intervalMinutes = 30;
    backupRotationPolicy rotation;

    // The values of the settings store, brought into range.
    static backupPreferences load();
    void save() const;

    // The folder under which project folders of backups are made: `folder`,
    // or "backups" in the user's data folder.
    QString rootFolder() const;

    static constexpr int maxIntervalMinutes = 24 * 60;
    static constexpr int maxKept = 999;
};
