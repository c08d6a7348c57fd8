#pragma once
// An option a verb of narrix-cli knows (see cliArguments).

#include <QString>

struct cliOption {
    QString name;      // "--output"
    QString shortName; // "-o", or empty
    bool takesValue = false;
};
