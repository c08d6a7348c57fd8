#pragma once
// Opening an inline reference in the main window: the tab of its kind is
// shown and the thing made current there.

#include <QString>

#include <optional>

namespace references {

// True if the thing exists and was shown, false if it does not exist or the
// kind letter is unknown; no value if `ref` is not a reference.
std::optional<bool> open(const QString &ref);

} // namespace references
