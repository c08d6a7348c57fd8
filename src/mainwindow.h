#pragma once
// The one top-level window. It owns the models of the open project (through
// projectModels) and shows either the welcome page or the project page.

#include "models/projectModels.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QString>

class QAbstractItemView;
class QListView;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTreeView;
class QTimer;
class statusLabel;

class MainWindow : public QMainWindow, public projectModels
{
    Q_OBJECT
public:
    // Pages of tabMain.
    enum Tab { TabInfos = 0, TabSummary, TabPersos, TabPlots, TabWorld, TabOutline, TabRedac, TabDebug };

    MainWindow();
    ~MainWindow() override;

    // Path of the open project; null while the welcome page is shown.
    QString currentProject;
    int _defaultCursorFlashTime = 1000;
    // Project named on the command line, taken once by the welcome screen.
    QString _autoLoadProject;
    QMap<QString, bool> _dckVisibility;
    QByteArray _toolbarState;
    QPointer<QWidget> _lastFocus;
    QPointer<QWidget> _lastMDEditView;

    QStackedWidget *stack = nullptr;
    QWidget *welcome = nullptr;
    QTabWidget *tabMain = nullptr;
    statusLabel *_statusLabel = nullptr;
    QTimer *saveTimer = nullptr;

    // Story panels. The character and plot lists are typed loosely: any
    // item view of the model will do, or a tree whose items carry IDs.
    QAbstractItemView *lstCharacters = nullptr;
    QTableView *tblPersoInfos = nullptr;
    QAbstractItemView *lstPlots = nullptr;
    QTableView *lstSubPlots = nullptr;
    QListView *lstPlotPerso = nullptr;
    QPushButton *btnAddPlotPerso = nullptr;
    QTreeView *treeWorld = nullptr;
    QPushButton *btnWorldEmptyData = nullptr;
    QTimer *saveTimerNoChanges = nullptr;

    void switchToWelcome();
    void switchToProject();
    // Points the character, plot and world panels at the current models.
    void bindStoryPanels();

private:
    void setupUi();
    void setupStoryPages();
};
