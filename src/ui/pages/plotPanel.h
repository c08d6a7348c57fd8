#pragma once
// The Plots page: the plot list `lstPlots` with its filter and add / remove
// buttons; the tabs `tabPlot` of the current plot: "Basic info" (name,
// importance, the characters `lstPlotPerso` with their add and remove
// buttons, description, result) and "Resolution steps" (the step table
// `lstSubPlots` and the chosen step's summary); and the book summary box
// `grpPlotSummary`.

#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class characterModel;
class flatDataBinding;
class lineEditView;
class plotModel;
class plotTreeView;
class sldImportance;
class textEditView;
struct projectModels;

class plotPanel : public QWidget
{
    Q_OBJECT
public:
    explicit plotPanel(QWidget *parent = nullptr);

    // Shows the open project's plots; the add-character menu follows its
    // characters, the book summary its flat data.
    void setModels(const projectModels &models);
    plotTreeView *lstPlots() const { return _plots; }
    QTableView *lstSubPlots() const { return _steps; }
    QListView *lstPlotPerso() const { return _persos; }
    QPushButton *btnAddPlotPerso() const { return _addPerso; }
    QPushButton *btnRmPlotPerso() const { return _removePerso; }
    QPushButton *btnAddPlot() const { return _addPlot; }
    QPushButton *btnRmPlot() const { return _removePlot; }
    QPushButton *btnAddSubPlot() const { return _addStep; }
    QPushButton *btnRmSubPlot() const { return _removeStep; }
    QLineEdit *txtFilter() const { return _filter; }
    QTabWidget *tabPlot() const { return _tabs; }
    lineEditView *txtName() const { return _name; }
    sldImportance *sldPlotImportance() const { return _importance; }
    textEditView *txtDescription() const { return _description; }
    textEditView *txtResult() const { return _result; }
    textEditView *txtSubPlotSummary() const { return _stepSummary; }
    // The book summary box and its page selector.
    QWidget *grpPlotSummary() const { return _bookSummary; }
    QComboBox *cmbPlotSummary() const { return _bookSummaryChoice; }
    QList<textEditView *> bookSummaryEditors() const { return _bookSummaryEditors; }

    // Column 0 of the current plot; invalid without one.
    QModelIndex currentPlotIndex() const;
    // Makes the plot current; false if it is not listed.
    bool selectPlot(const QString &ID);
    // A new plot, made current; it takes no ID that a reference still names.
    void addPlot();
    // Removes the plot current in the list.
    void removePlot();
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
    // The step summary editor shows the chosen step.
    void changeCurrentSubPlot(const QModelIndex &index);
    // Lays the step table out: ID and summary hidden, name stretched.
    void updateSubPlotView();

private:
    QWidget *basicTab();
    QWidget *stepsTab();
    QWidget *bookSummaryBox();
    void updatePersoRemoveButton();

    const projectModels *_models = nullptr;
    QPointer<plotModel> _model;
    QPointer<characterModel> _characters;
    plotTreeView *_plots = nullptr;
    QListView *_persos = nullptr;
    QPushButton *_addPerso = nullptr;
    QPushButton *_removePerso = nullptr;
    QPushButton *_addPlot = nullptr;
    QPushButton *_removePlot = nullptr;
    QPushButton *_addStep = nullptr;
    QPushButton *_removeStep = nullptr;
    QLineEdit *_filter = nullptr;
    QTabWidget *_tabs = nullptr;
    lineEditView *_name = nullptr;
    sldImportance *_importance = nullptr;
    textEditView *_description = nullptr;
    textEditView *_result = nullptr;
    QTableView *_steps = nullptr;
    textEditView *_stepSummary = nullptr;
    QWidget *_bookSummary = nullptr;
    QComboBox *_bookSummaryChoice = nullptr;
    QList<textEditView *> _bookSummaryEditors;
    flatDataBinding *_bookSummaryBinding = nullptr;
    QList<QMetaObject::Connection> _connections;
};
