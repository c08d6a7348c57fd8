/*
 * Builds the interface's Qt style sheets as raw strings, filling their %N placeholders from the
 * style colour functions at every call, so each sheet uses the colours those functions return at
 * that moment. styleMainWindow applies the main sheet and adds sheets to two descendants it finds
 * by object name. mainEditorTabSS without arguments reads the open project's editor settings
 * through the projectSettings singleton. simpleScrollBarV is appended to several sheets to give
 * them a thin vertical scroll bar.
 */
#include "ui/base/style.h"

#include "core/base/functions.h"
#include "core/settings/projectSettings.h"

#include <QMainWindow>
#include <QPalette>
#include <QToolBox>
#include <QWidget>

#include <algorithm>

namespace S {

QString mainWindowSS()
{
    // %1 is the mid colour and %2 the light highlight, used for the hover border and background of
    // flat push buttons and tool buttons.
    return QStringLiteral(R"(
        QMainWindow, QDialog { font-family: "Comfortaa"; }
        QMenuBar#menubar { border: none; background: white; }
        QToolButton { background: none; border: none; }
        QPushButton { background: rgb(53, 65, 82); color: white; }
        QPushButton:disabled { background: #c2c2c2; color: white; }
        QPushButton:flat:hover, QToolButton:hover {
            border: 1px solid %1; border-radius: 3px; background: %2;
        }
    )").arg(mid(), highlightLight());
}

void styleMainWindow(QMainWindow *mw)
{
    mw->setStyleSheet(mainWindowSS());
    // findChild searches all descendants; when a child is absent its sheet is skipped, and a child
    // created later gets nothing from this call.
    if (QWidget *nav = mw->findChild<QWidget *>(QStringLiteral("lstTabs"))) {
        // The selected item swaps its white left border for a blue one of the same 4 px width, so
        // item text keeps its place.
        nav->setStyleSheet(QStringLiteral(R"(
            QListView { show-decoration-selected: 0; outline: none; background: rgb(53, 65, 82); color: white; }
            QListView::item { border-left: 4px solid white; margin-bottom: 5px; }
            QListView::item:selected { background: #303949; color: white; border-left: 4px solid #1C89D6; }
            QListView::item:hover { background: #303949; }
        )") + simpleScrollBarV());
    }
    if (QWidget *tree = mw->findChild<QWidget *>(QStringLiteral("treeRedacOutline"))) {
        tree->setStyleSheet(QStringLiteral("QTreeView::item:selected { color: red; }") + simpleScrollBarV());
    }
}

QString toolBarSS()
{
    // A constant sheet with no placeholders; the top margin moves the toolbar's contents 40 px
    // down.
    return QStringLiteral(R"(
        QToolBar { background: transparent; border: 0; spacing: 0px; margin-top: 40px; }
        QToolBar::separator { border: none; }
    )");
}

QString verticalToolButtonSS()
{
    // Because the hover rule comes after :checked, it wins for a checked button under the pointer.
    return QStringLiteral(R"(
        QToolButton { border: none; border-radius: 0px; background: #DBE5F2; margin: 2px;
                      padding: 4px 8px; color: white; font-family: "Comfortaa"; font-size: 15px; }
        QToolButton:checked { background: #303949; }
        QToolButton:hover { background: %1; }
    )").arg(highlightLight());
}

QString dockSS()
{
    return QStringLiteral(R"(
        QDockWidget::title { text-align: left; background: #DBE5F2; padding: 5px; }
        QDockWidget { background: #354152; font-family: "Comfortaa"; }
    )");
}

QString lineEditSS()
{
    // Only the bottom border is drawn, turning to the highlight colour on focus; the arguments
    // fill %1 mid, %2 window, %3 highlight in that order.
    return QStringLiteral(R"(
        QLineEdit { border: none; border-bottom: 1px solid %1; background: %2; }
        QLineEdit:focus { border-bottom: 1px solid %3; }
    )").arg(mid(), window(), highlight());
}

QString toolBoxSS()
{
    // Selected and hovered tabs share one rule with the highlight colours.
    return QStringLiteral(R"(
        QToolBox::tab { background: %1; padding: 2px; border: none; }
        QToolBox::tab:selected, QToolBox::tab:hover { background: %2; color: %3; }
    )").arg(highlightLight(), highlight(), highlightedText());
}

int toolBoxPagesWidth(const QToolBox *box)
{
    // The frames of the box and of each page's scroll area come around a page.
    const int frames = 4 * box->frameWidth() + 4;
    // Each page's minimum width hint plus the frame allowance; the widest wins. For example,
    // frameWidth 1 gives frames = 8, and pages hinting 180 and 220 give max(188, 228) = 228. A box
    // with no pages returns 0.
    int width = 0;
    for (int i = 0; i < box->count(); ++i)
        width = std::max(width, box->widget(i)->minimumSizeHint().width() + frames);
    return width;
}

QString titleLabelSS()
{
    // qproperty-alignment sets the label's alignment property from the sheet itself.
    return QStringLiteral(R"(
        QLabel { background: %1; border: none; padding: 10px; color: %2;
                 font-size: 16px; font-weight: bold; qproperty-alignment: AlignCenter; }
    )").arg(highlightLight(), highlightedTextDark());
}

QString collapsibleGroupBoxButton()
{
    // The button shows only a top rule in the mid colour and turns light highlight on hover.
    return QStringLiteral(R"(
        QPushButton { background: transparent; border: none; border-top: 1px solid %1;
                      padding: 4px 0px; font-weight: bold; }
        QPushButton:hover { background: %2; }
    )").arg(mid(), highlightLight());
}

QString mainEditorTabSS(bool backgroundTransparent, const QString &editorBackground, const QString &editorFontColor)
{
    // This base part is always present; the tab bar starts 50 px from the left edge.
    QString ss = QStringLiteral(R"(
        QTabWidget::tab-bar { left: 50px; }
        QTabBar { background: %1; }
        QTabBar::tab { padding: 2px 9px; border: 0px solid %2; }
    )").arg(textLighter(), mid());
    // For an opaque editor, the selected tab takes the editor's own background and font colour,
    // while hovered tabs use the highlight colours.
    if (!backgroundTransparent) {
        ss += QStringLiteral(R"(
            QTabBar::tab:selected { background: %1; color: %2; }
            QTabBar::tab:hover { background: %3; color: %4; }
        )").arg(editorBackground, editorFontColor, highlight(), highlightedText());
    } else {
        // For a transparent editor, the pane border is dropped and selected and hovered tabs share
        // the light highlight with the plain text colour.
        ss += QStringLiteral(R"(
            QTabWidget::pane { border: none; }
            QTabBar::tab:selected, QTabBar::tab:hover { background: %1; color: %2; }
        )").arg(highlightLight(), text());
    }
    // The scroll bar uses mid for its handle and is 10 px wide instead of the default 8.
    return ss + simpleScrollBarV(mid(), 10);
}

QString mainEditorTabSS()
{
    // The settings are read afresh on each call; the value of instance() is used without a null
    // check.
    const textEditorSettings opt = projectSettings::instance()->textEditor();
    return mainEditorTabSS(opt.backgroundTransparent, opt.background, opt.fontColor);
}

QString simpleScrollBarV(const QString &handle, int width)
{
    // An empty handle, which is the default argument, falls back to midlighter.
    const QString h = handle.isEmpty() ? midlighter() : handle;
    // .arg(width).arg(h) fills %1 then %2: width 10 and handle mid give a 10 px bar with a mid
    // handle. The zero-sized add and sub lines hide the arrow buttons.
    return QStringLiteral(R"(
        QScrollBar:vertical { border: none; background: transparent; width: %1px; }
        QScrollBar::handle:vertical { background: %2; }
        QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { width: 0px; height: 0px; }
    )").arg(width).arg(h);
}

QString searchResultSS()
{
    // Search results take the window colour as their background.
    return QStringLiteral("QListView { background: %1; }").arg(window());
}

QString transparentSS()
{
    // A fixed sheet with no placeholders.
    return QStringLiteral("QTextEdit { background: transparent; border: none; }");
}

} // namespace S
