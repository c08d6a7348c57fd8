/*
 * Defines lcStorage, the logging category for project storage diagnostics, named narrix.storage.
 */
#include "core/storage/storageLog.h"

Q_LOGGING_CATEGORY(lcStorage, "narrix.storage")
