#pragma once
// The side toolbar: one vertical button per dock of the main window, then
// one per panel that a page lets the writer fold away ("Book summary" on
// the Plots page; "Project tree", "Metadata" and "Story line" on the
// Editor page). Only the buttons of the current page show.

#include <QList>
#include <QPointer>
#include <QToolBar>
#include <QVariant>

class QAction;
class QDockWidget;
class QMainWindow;
class verticalButton;

class collapsibleDockWidgets : public QToolBar
{
    Q_OBJECT
public:
    // Placed in the right toolbar area of `window`, with a button per dock.
    explicit collapsibleDockWidgets(QMainWindow *window);

    // A checkable button for `widget` offered on page `group`; its toggling
    // shows and hides the widget, which takes `defaultVisibility` at once.
    QAction *addCustomWidget(const QString &text, QWidget *widget, int group, bool defaultVisibility = true);
    // Shows the buttons of that page only.
    void setCurrentGroup(int group);
    int currentGroup() const { return _group; }
    void setDockVisibility(QDockWidget *dock, bool visible);

    // (group, button text, checked) of every custom widget; docks are the
    // window's own state.
    QVariantList saveState() const;
    // Each saved entry goes to the custom widget of the same group and text
    // (compared without "&").
    void restoreState(const QVariantList &state);

    struct customWidget {
        verticalButton *button;
        QAction *action; // checked while the widget shows
        QAction *place;  // the toolbar's action of the button: shown on the widget's page
        QPointer<QWidget> widget;
        int group;
    };
    const QList<customWidget> &customWidgets() const { return _custom; }
    verticalButton *dockButton(QDockWidget *dock) const;
    // Shows or hides the button of a dock (widgets in a toolbar show through their action).
    void setDockButtonVisible(QDockWidget *dock, bool visible);

private:
    struct dockEntry {
        QDockWidget *dock;
        verticalButton *button;
        QAction *place;
    };
    QList<dockEntry> _docks;
    QList<customWidget> _custom;
    QAction *_separator = nullptr;
    int _group = -1;
};
