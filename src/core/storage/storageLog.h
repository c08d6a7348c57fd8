#pragma once
// The logging category of project storage: what goes wrong on the disk beyond
// what the messages of a load or a save tell the writer.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStorage)
