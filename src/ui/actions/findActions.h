#pragma once
// Finding words in the text a widget shows (Edit › Find, Ctrl+F). As for the
// item commands, the window finds the widget from the focus widget up
// (focusTargets::findTarget) and enables the command after what it offers.

#include <QtPlugin>

class findActions
{
public:
    virtual ~findActions() = default;
    // True when there is a text to search in now.
    virtual bool canFind() const = 0;
    // Shows the find bar over that text, ready to type what to find.
    virtual void startFind() = 0;
};

Q_DECLARE_INTERFACE(findActions, "app.narrix.findActions/1.0")
