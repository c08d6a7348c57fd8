#pragma once
// The transient status message: any part of the interface may tell the
// writer something in passing ("Project saved.", "Import complete!"). The
// window installs the place it is shown; without one it goes nowhere.

#include <QString>

#include <functional>

// Importance 0 is low (light text), 3 critical (red and bold).
using statusMessageHandler = std::function<void(const QString &message, int duration, int importance)>;
// Replaces the handler; an empty function removes it.
void setStatusMessageHandler(statusMessageHandler handler);
// Shown for `duration` ms.
void statusMessage(const QString &message, int duration = 5000, int importance = 1);
