/*
 * Defines the declared categories, each under a "narrix." name that QT_LOGGING_RULES can match.
 */
#include "core/base/logging.h"

Q_LOGGING_CATEGORY(lcModels, "narrix.models")
Q_LOGGING_CATEGORY(lcSettings, "narrix.settings")
Q_LOGGING_CATEGORY(lcCompile, "narrix.compile")
Q_LOGGING_CATEGORY(lcHighlight, "narrix.highlight")
Q_LOGGING_CATEGORY(lcSpelling, "narrix.spelling")
