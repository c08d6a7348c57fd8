#pragma once
// The one top-level window. It shows the project session (the open project
// and its models) through the welcome page or the project page, and holds
// the menus, docks and navigation. The session owns the project; the window
// asks it and follows its signals.

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QModelIndex>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "ui/panels/collapsibleDockWidgets.h"
#include "ui/actions/documentActions.h"
#include "ui/actions/formatActions.h"
#include "ui/base/navigation.h"

class QAction;
class QKeySequence;
class QActionGroup;
class QBoxLayout;
class QDockWidget;
class QLabel;
class QListWidget;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class actionRegistry;
class characterPanel;
class cheatSheet;
class collapsibleDockWidgets;
class historyActions;
class generalPage;
class helpLabel;
class summaryPage;
class editorPage;
class outlinePage;
class plotPanel;
class projectSession;
class readOnlyBanner;
class readOnlyGuard;
class searchPanel;
class statusLabel;
class welcomeWidget;
class worldPanel;
class saveProgress;

class MainWindow : public QMainWindow, public navigator
{
    Q_OBJECT
public:
    // Pages of tabMain.
    enum Tab { TabInfos = 0, TabSummary, TabPersos, TabPlots, TabWorld, TabOutline, TabRedac, TabDebug };

    MainWindow();
    ~MainWindow() override;

    projectSession *session() const { return _session; }
    actionRegistry *registry() const { return _registry; }
    // An action or menu of the window by its id ("actSave", "menuFile").
    QAction *action(const QString &id) const;
    QMenu *menu(const QString &id) const;

    QStackedWidget *stack() const { return _stack; }
    QTabWidget *tabMain() const { return _tabMain; }
    welcomeWidget *welcome() const { return _welcome; }
    generalPage *generalTab() const { return _general; }
    summaryPage *summaryTab() const { return _summary; }
    characterPanel *characters() const { return _characters; }
    plotPanel *plots() const { return _plots; }
    worldPanel *world() const { return _world; }
    outlinePage *outlineTab() const { return _outlineTab; }
    editorPage *editorTab() const { return _editorTab; }
    QDockWidget *dckNavigation() const { return _dckNavigation; }
    QDockWidget *dckCheatSheet() const { return _dckCheatSheet; }
    QDockWidget *dckSearch() const { return _dckSearch; }
    searchPanel *search() const;
    cheatSheet *cheatSheetPanel() const { return _cheatSheet; }
    // The side toolbar of docks and foldable panels.
    collapsibleDockWidgets *sideToolbar() const { return _collapsibleDockWidgets; }
    // Edit › Undo, Redo and the history window.
    historyActions *history() const { return _historyActions; }
    // The help texts of the pages, shown while Help > Show help texts is checked.
    const QList<helpLabel *> &helpLabels() const { return _helpLabels; }
    QListWidget *lstTabs() const { return _lstTabs; }
    statusLabel *statusLabelWidget() const { return _statusLabel; }
    // The compile window while it is open; message boxes of the export code sit on it.
    QWidget *compileDialog() const { return _compileDialog; }
    // The lasting mark shown while the project could not be saved.
    QLabel *saveFailureMark() const { return _saveFailureMark; }
    // Shown while a save that takes long runs in the background.
    saveProgress *saveProgressMark() const { return _saveProgress; }
    readOnlyBanner *readOnlyMark() const { return _readOnlyBanner; }
    // Dock visibility kept while the welcome page hides the docks; the key
    // "LOCK" makes the first hiding keep what was read from the store.
    const QMap<QString, bool> &dockVisibility() const { return _dckVisibility; }

    int defaultCursorFlashTime() const { return _defaultCursorFlashTime; }
    void setDefaultCursorFlashTime(int ms) { _defaultCursorFlashTime = ms; }
    // Project named on the command line, taken once by the welcome screen.
    QString autoLoadProject() const;
    void setAutoLoadProject(const QString &project);

    // "{name} - Narrix", the name being the file name without a final ".tvr".
    static QString titleFor(const QString &project);
    void showStatusMessage(const QString &message, int duration, int importance);

    // Shows the page of a reference's kind with the thing made current there
    // (letters as in inline references: T, C, P, W). False when it does not exist.
    bool openReference(const QString &letter, const QString &ID) override;
    void openItems(const QModelIndexList &indexes, bool newTabs) override;
    // Makes an outline item the current one of the Editor page's tree, which
    // opens it in the editor area; `openIndexes` opens items in new tabs.
    void openIndex(const QModelIndex &index);
    void openIndexes(const QModelIndexList &indexes);

    void switchToWelcome();
    void switchToProject();
    void updateDockVisibility(bool restore = false);
    void readSettings();
    void makeUIConnections();
    // Binds every panel to the session's models.
    void makeConnections();
    void breakConnections();
    // Builds the View menu; its colouring entries show the project's settings.
    void generateViewMenu();
    void centerChildWindow(QWidget *window);
    // Enables the item and format commands after what the focused widget offers.
    void refreshActionStates();

signals:
    // A reference to an outline item was opened: the editor area shows the
    // item, in a tab of its own when `newTab`.
    void itemOpenRequested(const QModelIndex &index, bool newTab);

public slots:
    void tabMainChanged();
    void focusChanged(QWidget *old, QWidget *now);
    void setViewModeSimple();
    void setViewModeFiction();
    void toggleSpellcheck(bool value);
    // Fills Tools > Dictionary from the spell checker's back ends, and puts
    // the default in place of a project dictionary this machine lacks.
    void updateMenuDict();
    // The dictionary of the triggered menu entry becomes the project's.
    void setDictionary();
    void settingsWindow(int tab = -1);
    void frequencyAnalyzer();
    void writingStatistics();
    void about();
    // The guided steps: "Next" button `i` (0 for btnStepTwo ... 6 for
    // btnStepEight) shows the page of the next step.
    void clickCycle(int i);
    void doImport();
    void doCompile();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    // The status message, reference opener and compile error box of the interface come here.
    void installServices();
    void setupStoryPages();
    void setupSideToolbar();
    // The POV choices and the navigation's button: shown in the fiction mode only.
    void showFictionElements(bool visible);
    void addHelpLabels();
    helpLabel *addHelpLabel(QBoxLayout *layout, int position, const QString &text);
    void setupDocks();
    void setupMenus();
    void setupFileMenu();
    void setupEditMenu();
    void setupOrganizeMenu();
    void setupViewToolsHelpMenus();
    void setupFormatMenu();
    void setupSpellingMenu(QMenu *tools);
    // Shows what keeps a dictionary from working, if anything does.
    void reportDictionaryProblem(const QString &name);
    // The View menu's colouring entries and the spell-check entry follow the settings.
    void updateViewMenuChecks();
    void showSpellcheckState();
    // The item views repaint (label colours changed).
    void repaintItemViews();
    void connectSession();
    void populateNavigation();
    void setProjectActionsEnabled(bool enabled);
    void storeWindowState();
    void projectOpened(const QString &path);
    void projectClosed();
    void recordProjectState();
    void showSaveState();
    // A registered action that carries out `a` on the focused widget.
    QAction *addDocumentAction(QMenu *menu, const char *id, const QString &text, const QKeySequence &shortcut,
                               const char *icon, documentActions::action a);
    void triggerDocumentAction(documentActions::action a);
    void triggerFormat(formatActions::format f);

    projectSession *_session = nullptr;
    actionRegistry *_registry = nullptr;
    historyActions *_historyActions = nullptr;
    QStackedWidget *_stack = nullptr;
    welcomeWidget *_welcome = nullptr;
    QTabWidget *_tabMain = nullptr;
    statusLabel *_statusLabel = nullptr;
    QLabel *_saveFailureMark = nullptr;
    saveProgress *_saveProgress = nullptr;
    readOnlyBanner *_readOnlyBanner = nullptr;
    readOnlyGuard *_readOnlyGuard = nullptr;
    generalPage *_general = nullptr;
    summaryPage *_summary = nullptr;
    characterPanel *_characters = nullptr;
    plotPanel *_plots = nullptr;
    worldPanel *_world = nullptr;
    outlinePage *_outlineTab = nullptr;
    editorPage *_editorTab = nullptr;
    QDockWidget *_dckNavigation = nullptr;
    QDockWidget *_dckCheatSheet = nullptr;
    QDockWidget *_dckSearch = nullptr;
    QLabel *_lblLogo = nullptr;
    QListWidget *_lstTabs = nullptr;
    // The side toolbar, once it exists; hidden on the welcome page.
    QPointer<collapsibleDockWidgets> _collapsibleDockWidgets;
    cheatSheet *_cheatSheet = nullptr;
    QList<helpLabel *> _helpLabels;
    QPointer<QWidget> _compileDialog;

    int _defaultCursorFlashTime = 1000;
    QMap<QString, bool> _dckVisibility;
    // (group, text, checked) of the side toolbar's panels.
    QVariantList _toolbarState;
    QList<QMenu *> _viewSubmenus;
    QActionGroup *_dictGroup = nullptr;
    // The item commands and the format commands, with what each does.
    QList<QPair<QAction *, documentActions::action>> _documentActions;
    QList<QAction *> _formatActions;
};
