#pragma once
// The item commands of the Edit and Organize menus (copy, cut, paste,
// rename, duplicate, delete, move up and down, move to, split, merge, new
// folder and new text), offered by the
// outline views and the editor area. The window finds the widget to act on
// by walking up from the focus widget to the first one that implements this
// interface (focusTargets), so a command never reaches a view the writer is
// not looking at.

#include <QFlags>
#include <QtPlugin>

class documentActions
{
public:
    enum action : unsigned {
        Copy = 1u << 0,
        Cut = 1u << 1,
        Paste = 1u << 2,
        Rename = 1u << 3,
        Duplicate = 1u << 4,
        Delete = 1u << 5,
        MoveUp = 1u << 6,
        MoveDown = 1u << 7,
        SplitDialog = 1u << 8,
        SplitCursor = 1u << 9,
        Merge = 1u << 10,
        AddFolder = 1u << 11,
        AddText = 1u << 12,
        MoveTo = 1u << 13,
    };
    Q_DECLARE_FLAGS(actionSet, action)

    virtual ~documentActions() = default;
    // The commands this widget answers in its present state (a folder view
    // offers other commands than a text). An action it does not offer stays
    // disabled in the menus, and its shortcut reaches the widget instead.
    virtual actionSet offeredDocumentActions() const = 0;
    // Carries out one offered command on the widget's current items; does
    // nothing when there is nothing to act on.
    virtual void triggerDocumentAction(action a) = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(documentActions::actionSet)
Q_DECLARE_INTERFACE(documentActions, "app.narrix.documentActions/1.0")
