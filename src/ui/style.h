#pragma once
// The style colours, derived once from the application palette, and the style
// sheets built from them. Every widget that paints or styles itself takes its
// colours from here so the interface follows the platform palette.

#include <QPalette>
#include <QString>

class QMainWindow;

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

QString mainWindowSS();
void styleMainWindow(QMainWindow *mw);
QString toolBarSS();
QString verticalToolButtonSS();
QString dockSS();
QString lineEditSS();
QString toolBoxSS();
QString titleLabelSS();
QString collapsibleGroupBoxButton();
// The tab sheet follows the editor colours of the project settings.
QString mainEditorTabSS(bool backgroundTransparent, const QString &editorBackground, const QString &editorFontColor);
// The same with the editor colours of the open project.
QString mainEditorTabSS();
QString simpleScrollBarV(const QString &handle = QString(), int width = 8);
QString searchResultSS();
QString transparentSS();

} // namespace S
