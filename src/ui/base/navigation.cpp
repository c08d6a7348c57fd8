/*
 * Keeps one static navigator pointer and passes references and item lists to it, doing nothing
 * when none is registered.
 */
#include "ui/base/navigation.h"

#include "core/models/references.h"

namespace navigation {

static navigator *s_navigator = nullptr;

void registerNavigator(navigator *n)
{
    s_navigator = n;
}

void unregisterNavigator(navigator *n)
{
    if (s_navigator == n)
        s_navigator = nullptr;
}

std::optional<bool> openReference(const QString &ref)
{
    const QRegularExpressionMatch m = references::refRegex().match(ref);
    if (!m.hasMatch())
        return std::nullopt;
    // A well-formed reference with no navigator yields false, not an empty optional.
    return s_navigator && s_navigator->openReference(m.captured(1), m.captured(2));
}

void openItems(const QModelIndexList &indexes, bool newTabs)
{
    if (s_navigator && !indexes.isEmpty())
        s_navigator->openItems(indexes, newTabs);
}

} // namespace navigation
