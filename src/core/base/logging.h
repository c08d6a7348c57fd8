#pragma once
// Diagnostics of the headless layer, one logging category per area. Data
// inconsistencies that are tolerated (duplicate IDs, a point-of-view
// character that does not exist) are reported here as warnings; the program
// writes them to standard error, narrix-cli collects them as notes of the
// project it read. Switch a category on or off with QT_LOGGING_RULES, for
// example "narrix.models.warning=false".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcModels)
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
Q_DECLARE_LOGGING_CATEGORY(lcCompile)
Q_DECLARE_LOGGING_CATEGORY(lcHighlight)
Q_DECLARE_LOGGING_CATEGORY(lcSpelling)
