#pragma once
// Edit › Undo, Redo and Undo History of the main window. Undo and Redo act on
// the text of the focused text editor while it has something to take back
// (as every editor does), and on the project's history everywhere else; their
// text names what they would undo ("Undo Delete “Chapter 3”"). The history
// window lists the project's entries and goes back to any of them.

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;
class actionRegistry;
class projectSession;

class historyActions : public QObject
{
    Q_OBJECT
public:
    // Puts its actions at the top of `edit`, registered in `registry`.
    historyActions(projectSession *session, actionRegistry *registry, QMenu *edit, QWidget *window);

    // Shows the history window (made on first use).
    void showHistory();
    QWidget *historyWindow() const { return _window; }
    // Enables and names the actions after the focus and the history.
    void refresh();

private:
    void undo();
    void redo();

    projectSession *_session;
    QWidget *_mainWindow;
    QAction *_undo;
    QAction *_redo;
    QAction *_showHistory;
    QPointer<QWidget> _window;
};
