#pragma once
// The style sheets of the interface, built from the style colours.

#include "core/base/styleColors.h"

#include <QString>

class QMainWindow;
class QToolBox;

namespace S {

QString mainWindowSS();
void styleMainWindow(QMainWindow *mw);
QString toolBarSS();
QString verticalToolButtonSS();
QString dockSS();
QString lineEditSS();
QString toolBoxSS();
// The width a tool box needs to show its widest page whole, in any language:
// its pages sit in scroll areas, which ask for no width of their own.
int toolBoxPagesWidth(const QToolBox *box);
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
