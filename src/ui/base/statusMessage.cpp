/*
 * Holds the one status handler in a function-local static and calls it only when one is set.
 */
#include "ui/base/statusMessage.h"

static statusMessageHandler &installed()
{
    static statusMessageHandler handler;
    return handler;
}

void setStatusMessageHandler(statusMessageHandler handler)
{
    installed() = std::move(handler);
}

void statusMessage(const QString &message, int duration, int importance)
{
    if (installed())
        installed()(message, duration, importance);
}
