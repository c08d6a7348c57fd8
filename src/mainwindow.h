#pragma once
// The one top-level window. It owns the models of the open project (through
// projectModels) and shows either the welcome page or the project page.

#include "models/projectModels.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QAbstractItemView;
class QAction;
class QActionGroup;
class QDockWidget;
class QLabel;
class QListView;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTimer;
class QToolBar;
class QTreeView;
class statusLabel;
class welcomeWidget;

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
    // Dock visibility kept while the welcome page hides the docks; the key
    // "LOCK" makes the first hiding keep what was read from the store.
    QMap<QString, bool> _dckVisibility;
    QByteArray _toolbarState;
    QPointer<QWidget> _lastFocus;
    QPointer<QWidget> _lastMDEditView;

    QStackedWidget *stack = nullptr;
    welcomeWidget *welcome = nullptr;
    QTabWidget *tabMain = nullptr;
    statusLabel *_statusLabel = nullptr;
    QTimer *saveTimer = nullptr;
    QTimer *saveTimerNoChanges = nullptr;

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

    // Docks and navigation.
    QDockWidget *dckNavigation = nullptr;
    QDockWidget *dckCheatSheet = nullptr;
    QDockWidget *dckSearch = nullptr;
    QLabel *lbl_logo = nullptr;
    QListWidget *lstTabs = nullptr;
    // The side toolbar, once it exists; hidden on the welcome page.
    QPointer<QToolBar> collapsibleDockWidgets;

    // Menus and actions.
    QMenu *menuFile = nullptr, *menuRecents = nullptr, *menuEdit = nullptr, *mnuFormat = nullptr,
          *mnuHeader = nullptr, *menuOrganize = nullptr, *menuView = nullptr, *menuMode = nullptr,
          *menuTools = nullptr, *menuDict = nullptr, *menuHelp = nullptr;
    QAction *actOpen = nullptr, *actSave = nullptr, *actSaveAs = nullptr, *actCloseProject = nullptr,
            *actImport = nullptr, *actCompile = nullptr, *actQuit = nullptr;
    QAction *actCut = nullptr, *actCopy = nullptr, *actPaste = nullptr, *actDelete = nullptr,
            *actRename = nullptr, *actDuplicate = nullptr, *actLabels = nullptr, *actStatus = nullptr,
            *actSettings = nullptr;
    QAction *actHeaderSetextL1 = nullptr, *actHeaderSetextL2 = nullptr, *actHeaderAtxL1 = nullptr,
            *actHeaderAtxL2 = nullptr, *actHeaderAtxL3 = nullptr, *actHeaderAtxL4 = nullptr,
            *actHeaderAtxL5 = nullptr, *actHeaderAtxL6 = nullptr, *actFormatBold = nullptr,
            *actFormatItalic = nullptr, *actFormatStrike = nullptr, *actFormatVerbatim = nullptr,
            *actFormatSuperscript = nullptr, *actFormatSubscript = nullptr, *actFormatCommentLines = nullptr,
            *actFormatList = nullptr, *actFormatOrderedList = nullptr, *actFormatBlockquote = nullptr,
            *actFormatCommentBlock = nullptr, *actFormatClear = nullptr;
    QAction *actMoveUp = nullptr, *actMoveDown = nullptr, *actMerge = nullptr, *actSplitDialog = nullptr,
            *actSplitCursor = nullptr;
    QAction *actModeSimple = nullptr, *actModeFiction = nullptr;
    QActionGroup *actGroupMode = nullptr;
    QAction *actSpellcheck = nullptr, *actToolFrequency = nullptr;
    QAction *actShowHelp = nullptr, *actAbout = nullptr;

    // Lifecycle.
    void loadProject(const QString &project, bool loadFromFile = true);
    // False when the project could not be saved and so stays open.
    bool closeProject();
    // Saves the project, under a new path when one is given ("save as").
    // False when nothing was written; the project stays as it was in memory.
    bool saveDatas(const QString &projectName = QString());
    void loadEmptyDatas();
    // False when the project could not be read at all.
    bool loadDatas(const QString &project);
    void switchToWelcome();
    void switchToProject();
    // Points the character, plot and world panels at the current models.
    void bindStoryPanels();
    void updateDockVisibility(bool restore = false);
    void readSettings();
    // Asks every editor to write what it holds back into the models; runs
    // before any save so that no typed word waits in a widget.
    void submitEditors();
    // "{name} - Narrix", the name being the file name without a final ".tvr".
    static QString titleFor(const QString &project);

    // Panels, navigation and menus.
    void makeUIConnections();
    void makeConnections();
    void breakConnections();
    void generateViewMenu();
    void setViewSettings(const QString &item, const QString &part, const QString &element);
    void centerChildWindow(QWidget *window);

signals:
    // Emitted before a save and before the project closes: editors that are
    // not widgets with a submit() slot connect here to write back.
    void aboutToSave();

public slots:
    void startTimerNoChanges();
    void tabMainChanged();
    void focusChanged(QWidget *old, QWidget *now);
    void setViewModeSimple();
    void setViewModeFiction();
    void toggleSpellcheck(bool value);
    void settingsWindow(int tab = -1);
    void frequencyAnalyzer();
    void about();
    void doImport();
    void doCompile();
    void documentsCopy();
    void documentsCut();
    void documentsPaste();
    void documentsRename();
    void documentsDuplicate();
    void documentsDelete();
    void documentsMoveUp();
    void documentsMoveDown();
    void documentsSplitDialog();
    void documentsSplitCursor();
    void documentsMerge();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void setupStoryPages();
    void setupDocks();
    void setupMenus();
    void setupFormatMenu();
    void populateNavigation();
    void setProjectActionsEnabled(bool enabled);
    void configureTimers();
    void connectModelChanges();
    void storeWindowState();
    void forwardToFocus(const char *operation);
    void forwardToMDEditView(const char *operation, const QVariant &argument = QVariant());

    // State of panels not built yet, kept so that it reaches the store again.
    QVariant _metadataState;
    QVariant _revisionsState;
    QMap<QString, QByteArray> _splitterStates;
    QList<QMenu *> _viewSubmenus;
    // Connections undone by breakConnections().
    QList<QMetaObject::Connection> _projectConnections;
    QList<QMetaObject::Connection> _modelChangeConnections;
};
