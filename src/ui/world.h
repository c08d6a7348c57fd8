#pragma once
// The world operations that act on the main window's world panel: the tree
// `treeWorld` and its button of ready-made sets.

#include <QString>

class MainWindow;
class QAction;
class QMenu;
class QWidget;

namespace worldPanel {

// Shows the window's current world model in treeWorld, lets the model follow
// the tree's selection and puts the ready-made sets on the fill button.
void bind(MainWindow *mw);
// One action per ready-made set, named after it.
QMenu *emptyDataMenu(MainWindow *mw, QWidget *parent);
// Adds the set named by the action under the selected entry and expands the tree.
void setEmptyData(MainWindow *mw, const QAction *action);
// Makes the entry current in treeWorld; false if there is none.
bool selectEntry(MainWindow *mw, const QString &ID);

} // namespace worldPanel
