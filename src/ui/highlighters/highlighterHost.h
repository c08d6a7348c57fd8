#pragma once
// What a highlighter asks of the editor it draws in, beyond what any text
// edit has: the editor knows whether it spell-checks and with which
// dictionary, whether focus mode may fade it, the theme of the
// distraction-free editor it may wear, and its own font size. Editors that
// do not implement it (the export preview) are plain: not spell-checked, not
// themed, faded by focus mode like any editor.

#include <QVariantMap>
#include <QtPlugin>

class spellDictionary;

class highlighterHost
{
public:
    virtual ~highlighterHost() = default;
    // The dictionary misspelled words are marked against; null when the
    // editor does not spell-check or has no dictionary.
    virtual spellDictionary *spellingDictionary() const = 0;
    // True for fields focus mode never fades (the completing summary fields).
    virtual bool ignoresFocusMode() const = 0;
    // The values of the theme the editor wears; empty when it wears none.
    virtual QVariantMap themeValues() const = 0;
    // The point size of the editor's text, which heading sizes grow from.
    virtual int defaultFontSize() const = 0;
};

Q_DECLARE_INTERFACE(highlighterHost, "app.narrix.highlighterHost/1.0")
