/*
 * Defines the lcUi category declared in uiLog.h, under the name narrix.ui.
 */
#include "ui/base/uiLog.h"

Q_LOGGING_CATEGORY(lcUi, "narrix.ui")
