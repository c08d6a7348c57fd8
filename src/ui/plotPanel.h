#pragma once
// The Plots page: the plot list `lstPlots`, the plot's character list
// `lstPlotPerso` with its add button `btnAddPlotPerso`, and the table of
// resolution steps `lstSubPlots`.

#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractItemView;
class QListView;
class QPushButton;
class QTableView;
class characterModel;
class plotModel;
class plotTreeView;

class plotPanel : public QWidget
{
    Q_OBJECT
public:
    explicit plotPanel(QWidget *parent = nullptr);

    // Shows the open project's plots; the add-character menu follows
    // `characters`.
    void setModels(plotModel *plots, characterModel *characters);
    plotTreeView *lstPlots() const { return _plots; }
    QTableView *lstSubPlots() const { return _steps; }
    QListView *lstPlotPerso() const { return _persos; }
    QPushButton *btnAddPlotPerso() const { return _addPerso; }

    // Column 0 of the current plot; invalid without one.
    QModelIndex currentPlotIndex() const;
    // Makes the plot current; false if it is not listed.
    bool selectPlot(const QString &ID);
    // Adds a step after the last selected one (or last) and makes it current.
    void addSubPlot();
    void removeSubPlot();
    void addPlotPerso(const QString &ID);
    void removePlotPerso();

public slots:
    // Shows the steps and characters of the current plot.
    void changeCurrentPlot();
    // Rebuilds the menu of the add-character button: the characters grouped
    // under "Main", "Secondary" and "Minor".
    void updatePlotPersoButton();

private:
    QPointer<plotModel> _model;
    QPointer<characterModel> _characters;
    plotTreeView *_plots = nullptr;
    QListView *_persos = nullptr;
    QPushButton *_addPerso = nullptr;
    QTableView *_steps = nullptr;
    QList<QMetaObject::Connection> _connections;
};
