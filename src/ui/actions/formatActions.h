#pragma once
// The Markdown commands of the Format menu, offered by the Markdown editors.
// The window applies them to the focused widget when it implements this
// interface (focusTargets); with the focus anywhere else they do nothing.

#include <QtPlugin>

class formatActions
{
public:
    enum format {
        TitleSetext1,
        TitleSetext2,
        TitleATX1,
        TitleATX2,
        TitleATX3,
        TitleATX4,
        TitleATX5,
        TitleATX6,
        Bold,
        Italic,
        Strike,
        Verbatim,
        Superscript,
        Subscript,
        CommentLine,
        UnorderedList,
        OrderedList,
        Blockquote,
        Comment,
        ClearFormat,
    };

    virtual ~formatActions() = default;
    virtual void applyFormat(format f) = 0;
};

Q_DECLARE_INTERFACE(formatActions, "app.narrix.formatActions/1.0")
