#pragma once
// Diagnostics of the interface layer (see functions/logging.h).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUi)
