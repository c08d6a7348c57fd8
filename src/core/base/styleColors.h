#pragma once
// The style colours, derived once from the application palette. Models, the
// widgets and the style sheets all take their colours from here, so the
// interface follows the platform palette. Needs no widgets: the story models
// tint their items with these names.

#include <QPalette>
#include <QString>

namespace S {

// Palette roles, as #rrggbb names.
QString window();
QString windowText();
QString base();
QString alternateBase();
QString text();
QString brightText();
QString button();
QString buttonText();
QString highlight();
QString highlightedText();
QString link();
QString linkVisited();
QString light();
QString midlight();
QString mid();
QString dark();
QString shadow();

// Mixtures.
QString highlightLight();
QString highlightedTextDark();
QString highlightedTextLight();
QString midlighter();
QString textLight();
QString textLighter();
QString treeTopLevelItemBG();

// Recomputes the colours from a palette. Start-up never needs it (the colours
// are derived on first use); it lets tests pin a known palette.
void derive(const QPalette &palette);

} // namespace S
