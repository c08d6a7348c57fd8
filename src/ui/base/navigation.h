#pragma once
// Going somewhere in the project from wherever the writer asks it: an inline
// reference clicked in an editor, the storyline or the cheat sheet; an
// outline item opened from a view's menu or a cork board. The window that
// shows the project implements `navigator` and registers itself while it
// lives; without one nothing opens.

#include <QModelIndexList>
#include <QString>

#include <optional>

class navigator
{
public:
    virtual ~navigator() = default;
    // Shows the thing of kind `letter` (T, C, P, W) and `ID`; false when it does not exist.
    virtual bool openReference(const QString &letter, const QString &ID) = 0;
    // Opens outline items in the editor: the first in the current tab, or
    // each in a tab of its own when `newTabs`.
    virtual void openItems(const QModelIndexList &indexes, bool newTabs) = 0;
};

namespace navigation {

// `n` answers from now on; unregister(n) stops it if it is still the one registered.
void registerNavigator(navigator *n);
void unregisterNavigator(navigator *n);

// True if the thing exists and was shown, false if it does not exist, the
// kind letter is unknown or no navigator is registered; no value if `ref` is
// not a reference ("{C:3:Anna}").
std::optional<bool> openReference(const QString &ref);
void openItems(const QModelIndexList &indexes, bool newTabs);

} // namespace navigation
