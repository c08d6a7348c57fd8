#pragma once
// The plot operations that act on the main window's plot panel: the plot
// list `lstPlots`, the step table `lstSubPlots`, the plot's character list
// `lstPlotPerso` and the button `btnAddPlotPerso`.

#include <QModelIndex>
#include <QString>

class MainWindow;

namespace plotPanel {

// Shows the window's current plot model in the panel and keeps the
// add-character menu in step with the character model.
void bind(MainWindow *mw);
// Column 0 of the plot current in lstPlots; invalid without one.
QModelIndex currentPlotIndex(MainWindow *mw);
// Makes the plot current in lstPlots; false if it is not listed.
bool selectPlot(MainWindow *mw, const QString &ID);
// Shows the steps and characters of the current plot.
void changeCurrentPlot(MainWindow *mw);
// Adds a step after the last selected one (or last) and makes it current.
void addSubPlot(MainWindow *mw);
void removeSubPlot(MainWindow *mw);
void addPlotPerso(MainWindow *mw, const QString &ID);
void removePlotPerso(MainWindow *mw);
// Rebuilds the menu of btnAddPlotPerso: the characters grouped under
// "Main", "Secondary" and "Minor".
void updatePlotPersoButton(MainWindow *mw);

} // namespace plotPanel
