#pragma once
// What opening a project reports besides the filled models.

#include <QStringList>

struct loadResult {
    // False when the project could not be read at all (the models stay empty
    // or hold what was read before the failure); `messages` tells why.
    bool ok = true;
    // Names of expected files that were not found, in the order they were
    // looked for ("settings.txt", "labels.txt"...); the window shows one
    // error message per name.
    QStringList missing;
    // Files that could not be read or understood, each message naming its
    // file; the rest of the project was read.
    QStringList messages;
    // Unexpected entries below "outline" ("* Strange things in file {}"),
    // each shown in a box titled "Warning".
    QStringList warnings;
    // Told to the writer, but no problem for saving: what was read is
    // written back as it was (a writing history partly not understood).
    QStringList notes;
};
