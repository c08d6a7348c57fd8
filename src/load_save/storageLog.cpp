/*
 * Defines the logging category shared by the storage code.
 */
#include "load_save/storageLog.h"

Q_LOGGING_CATEGORY(lcStorage, "narrix.storage")
