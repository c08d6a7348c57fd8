/*
 * Defines the logging category lcUi under the name narrix.ui.
 */
#include "ui/uiLog.h"

Q_LOGGING_CATEGORY(lcUi, "narrix.ui")
