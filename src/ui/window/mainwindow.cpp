/*
 * Builds the main window and ties it to a projectSession. A stacked widget switches between the
 * welcome page and a project page, whose QTabWidget with a hidden tab bar holds the story pages.
 * Around them sit docks, a side toolbar of collapsible panels, a floating status label, a
 * save-failure mark and a save-progress panel. The session's signals drive the project's life
 * cycle: projectOpened restores the project's settings and shows the project page, aboutToClose
 * records tab and editor state, and projectClosed returns to the welcome page. _dckVisibility
 * remembers the docks across those switches, and storeWindowState writes the window's layout to
 * QSettings on close.
 */
#include "ui/window/mainwindow.h"

#include "core/base/functions.h"
#include "core/spelling/spellDictionary.h"
#include "core/models/abstractItem.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/worldModel.h"
#include "ui/session/projectSession.h"
#include "core/settings/projectSettings.h"
#include "ui/actions/actionRegistry.h"
#include "ui/pages/characterPanel.h"
#include "ui/panels/cheatSheet.h"
#include "ui/pages/generalPage.h"
#include "ui/widgets/helpLabel.h"
#include "ui/pages/summaryPage.h"
#include "ui/views/storylineView.h"
#include "ui/panels/metadataView.h"
#include "ui/pages/editorPage.h"
#include "ui/editors/fullScreenEditor.h"
#include "ui/editors/mainEditor.h"
#include "ui/pages/outlinePage.h"
#include "ui/compile/exportErrorBox.h"
#include "ui/base/navigation.h"
#include "ui/base/statusMessage.h"
#include "ui/session/projectHistory.h"
#include "ui/tools/writingStatus.h"
#include "ui/pages/plotPanel.h"
#include "ui/panels/revisionsPanel.h"
#include "ui/panels/searchPanel.h"
#include "ui/views/treeView.h"
#include "ui/widgets/saveProgress.h"
#include "ui/widgets/statusLabel.h"
#include "ui/base/style.h"
#include "ui/views/corkDelegate.h"
#include "ui/pages/welcome.h"
#include "ui/pages/worldPanel.h"
#include "ui/window/readOnlyBanner.h"
#include "ui/window/readOnlyGuard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeView>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QStringList dockNames{QStringLiteral("dckCheatSheet"), QStringLiteral("dckNavigation"),
                            QStringLiteral("dckSearch")};

// Stored lists of booleans: only the text "false" is false.
bool storedBool(const QVariant &value)
{
    // Anything other than exactly "false" reads as true, including "0" and an empty value.
    return value.toString() != QLatin1String("false");
}

} // namespace

MainWindow::MainWindow()
{
    // The session and the registry are created first because setupUi builds menus through the
    // registry and gives the session to the welcome page.
    _session = new projectSession(this, this);
    _registry = new actionRegistry(this);

    // 1. Widgets.
    setupUi();
    installServices();

    // 2. The window's own state.
    readSettings();

    // 3. The rest of the interface and the floating status label.
    populateNavigation();
    _statusLabel = new statusLabel(this);
    _statusLabel->hide();
    // The writing figures of the open project, at the right of the status bar.
    statusBar()->addPermanentWidget(new writingStatus(_session, this));
    statusBar()->setSizeGripEnabled(false);

    // 4. The welcome screen.
    _welcome->updateValues();
    // Because LOCK is set, this first switch hides the docks without overwriting the choices that
    // were just read, and then drops LOCK.
    switchToWelcome();

    // 5, 6. Project actions off until a project opens; lasting connections.
    setProjectActionsEnabled(false);
    generateViewMenu();
    connectSession();
    makeUIConnections();
    makeConnections();
}

MainWindow::~MainWindow()
{
    // Hiding the window while it is destroyed moves the focus; the window
    // must not answer that once its own members are gone.
    disconnect(qApp, nullptr, this, nullptr);
    navigation::unregisterNavigator(this);
}

void MainWindow::installServices()
{
    // Parts of the interface that tell the writer something, open a
    // reference or report a compile error do it through these, not through
    // the window itself.
    const QPointer<MainWindow> self(this);
    setStatusMessageHandler([self](const QString &message, int duration, int importance) {
        if (self)
            self->showStatusMessage(message, duration, importance);
    });
    navigation::registerNavigator(this);
    // Over the compile window while it is open, as the export code's boxes are.
    installExportErrorBox([self]() -> QWidget * {
        if (!self)
            return QApplication::activeWindow();
        // While the compile dialog is shown, error boxes open over it.
        if (self->_compileDialog && self->_compileDialog->isVisible())
            return self->_compileDialog;
        // Otherwise they open over the active window, or over this window when no window is
        // active.
        return QApplication::activeWindow() ? QApplication::activeWindow() : self.data();
    });
}

void MainWindow::setAutoLoadProject(const QString &project)
{
    _welcome->setAutoLoadProject(project);
}

QString MainWindow::autoLoadProject() const
{
    return _welcome->autoLoadProject();
}

QAction *MainWindow::action(const QString &id) const
{
    return _registry->action(id);
}

QMenu *MainWindow::menu(const QString &id) const
{
    return _registry->menu(id);
}

void MainWindow::setupUi()
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Narrix"));
    resize(1100, 750);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    setupMenus();
    setupDocks();

    _stack = new QStackedWidget(this);
    _stack->setObjectName(QStringLiteral("stack"));

    _welcome = new welcomeWidget(_session, menu(QStringLiteral("menuRecents")), _stack);
    _stack->addWidget(_welcome);

    auto *projectPage = new QWidget(_stack);
    projectPage->setObjectName(QStringLiteral("projectPage"));
    auto *layout = new QVBoxLayout(projectPage);
    layout->setContentsMargins(0, 0, 0, 0);
    _tabMain = new QTabWidget(projectPage);
    _tabMain->setObjectName(QStringLiteral("tabMain"));
    // The tab bar is hidden, so pages change only through code such as openReference, the last tab
    // restored from the project, and whatever drives _tabMain elsewhere.
    _tabMain->tabBar()->hide();
    layout->addWidget(_tabMain);
    _stack->addWidget(projectPage);
    // setupStoryPages needs _tabMain, which was created just above.
    setupStoryPages();

    setCentralWidget(_stack);
    // The side toolbar is set up after the pages because it takes widgets from the plot page and
    // the editor page.
    setupSideToolbar();

    // Stays until a save succeeds: a failed automatic save must not go
    // unnoticed once its status message has faded.
    _saveFailureMark = new QLabel(this);
    _saveFailureMark->setObjectName(QStringLiteral("lblSaveFailure"));
    _saveFailureMark->setStyleSheet(QStringLiteral("color: white; background: #c0392b; padding: 2px 8px;"
                                                   " font-weight: bold;"));
    _saveFailureMark->setText(tr("Not saved"));
    _saveFailureMark->hide();
    menuBar()->setCornerWidget(_saveFailureMark, Qt::TopRightCorner);
    // The panel is created with the window as its parent, so it follows the window's resizes from
    // now on.
    _saveProgress = new saveProgress(this);
}

void MainWindow::setupStoryPages()
{
    // names and texts run in parallel, and their order must match the Tab constants used to index
    // layouts below.
    const QStringList names{QStringLiteral("TabInfos"),   QStringLiteral("TabSummary"), QStringLiteral("TabPersos"),
                            QStringLiteral("TabPlots"),   QStringLiteral("TabWorld"),   QStringLiteral("TabOutline"),
                            QStringLiteral("TabRedac"),   QStringLiteral("TabDebug")};
    const QStringList texts{tr("General"), tr("Summary"), tr("Characters"), tr("Plots"),
                            tr("World"),   tr("Outline"), tr("Editor"),     tr("Debug")};
    QList<QVBoxLayout *> layouts;
    for (int i = 0; i < names.size(); ++i) {
        auto *page = new QWidget(_tabMain);
        page->setObjectName(names.at(i));
        layouts << new QVBoxLayout(page);
        _tabMain->addTab(page, texts.at(i));
    }
    // The pages are created without a parent; addWidget reparents each of them onto its tab page.
    // The Debug page gets only its help label.
    _general = new generalPage;
    layouts[TabInfos]->addWidget(_general);
    _summary = new summaryPage;
    layouts[TabSummary]->addWidget(_summary);
    _characters = new characterPanel;
    layouts[TabPersos]->addWidget(_characters);
    _plots = new plotPanel;
    layouts[TabPlots]->addWidget(_plots);
    _world = new worldPanel;
    layouts[TabWorld]->addWidget(_world);
    _outlineTab = new outlinePage;
    layouts[TabOutline]->addWidget(_outlineTab);
    _editorTab = new editorPage;
    layouts[TabRedac]->addWidget(_editorTab);
    for (QVBoxLayout *layout : layouts)
        layout->setContentsMargins(0, 0, 0, 0);
    // addHelpLabels runs last because it needs the page layouts and the summary page's own
    // layouts.
    addHelpLabels();
}

helpLabel *MainWindow::addHelpLabel(QBoxLayout *layout, int position, const QString &text)
{
    auto *label = new helpLabel(text, this);
    layout->insertWidget(position, label);
    // Each label starts hidden and is kept in _helpLabels, the list the window works through to
    // show or hide the help texts.
    label->hide();
    _helpLabels << label;
    return label;
}

void MainWindow::addHelpLabels()
{
    // A line break followed by 21 spaces continues a long help text on a new, indented line.
    const QString indent = QStringLiteral("\n") + QString(21, QLatin1Char(' '));
    auto pageLayout = [this](int tab) { return static_cast<QBoxLayout *>(_tabMain->widget(tab)->layout()); };
    addHelpLabel(pageLayout(TabInfos), 0, tr("Enter information about your book, and yourself."));
    // Position 1 puts the help text after the first widget in the summary's layout, whereas the
    // pages themselves get theirs at the top.
    addHelpLabel(_summary->situationLayout(), 1,
                 tr("The basic situation, in the form of a 'What if...?' question. Ex: 'What if the most dangerous")
                     + indent + tr("evil wizard wasn't able to kill a baby?' (Harry Potter)"));
    addHelpLabel(_summary->summaryLayout(), 1,
                 tr("Take time to think about a one sentence (~50 words) summary of your book. Then expand it to")
                     + indent + tr("a paragraph, then to a page, then to a full summary."));
    addHelpLabel(pageLayout(TabPersos), 0, tr("Create your characters."));
    addHelpLabel(pageLayout(TabPlots), 0, tr("Develop plots."));
    addHelpLabel(pageLayout(TabWorld), 0, tr("Build worlds.  Create hierarchy of broad categories down to specific details."));
    addHelpLabel(pageLayout(TabOutline), 0, tr("Create the outline of your masterpiece."));
    addHelpLabel(pageLayout(TabRedac), 0, tr("Write."));
    addHelpLabel(pageLayout(TabDebug), 0, tr("Debug info. Sometimes useful."));
}

void MainWindow::setupSideToolbar()
{
    _collapsibleDockWidgets = new collapsibleDockWidgets(this);
    _collapsibleDockWidgets->addCustomWidget(tr("Book summary"), _plots->grpPlotSummary(), TabPlots, false);
    _collapsibleDockWidgets->addCustomWidget(tr("Project tree"), _editorTab->treeBox(), TabRedac, true);
    _collapsibleDockWidgets->addCustomWidget(tr("Metadata"), _editorTab->redacMetadata(), TabRedac, false);
    _collapsibleDockWidgets->addCustomWidget(tr("Story line"), _editorTab->storylineView(), TabRedac, false);
    // Each panel was added under the tab it belongs to; selecting the current tab's group shows
    // the matching panels.
    _collapsibleDockWidgets->setCurrentGroup(_tabMain->currentIndex());
}

QString MainWindow::titleFor(const QString &project)
{
    QString name = QFileInfo(project).fileName();
    // "/books/Novel.tvr" becomes "Novel[*] - Narrix"; a file name without ".tvr" keeps its whole
    // name.
    if (name.endsWith(QLatin1String(".tvr")))
        name.chop(4);
    // "[*]" becomes the window system's mark of unsaved changes.
    return name + QStringLiteral("[*] - Narrix");
}

void MainWindow::showStatusMessage(const QString &message, int duration, int importance)
{
    _statusLabel->setText(message);
    // Importance 0 is lighter text, 2 is bold, 3 is red and bold, and any other value, such as 1,
    // uses the light colour.
    switch (importance) {
    case 0: _statusLabel->setStyleSheet(QStringLiteral("color:%1;").arg(S::textLighter())); break;
    case 2: _statusLabel->setStyleSheet(QStringLiteral("color:%1; font-weight: bold;").arg(S::text())); break;
    case 3: _statusLabel->setStyleSheet(QStringLiteral("color:red; font-weight: bold;")); break;
    default: _statusLabel->setStyleSheet(QStringLiteral("color:%1;").arg(S::textLight())); break;
    }
    _statusLabel->adjustSize();
    // The label sits half the layout's spacing in from the bottom-left corner, or right at the
    // corner if the window has no layout.
    const int half = layout() ? layout()->spacing() / 2 : 0;
    _statusLabel->move(half, height() - _statusLabel->height() - half);
    _statusLabel->show();
    _statusLabel->raise();
    // The timer is tied to the label, so the hide is dropped if the label is destroyed first.
    QTimer::singleShot(duration, _statusLabel, &QWidget::hide);
}

bool MainWindow::openReference(const QString &letter, const QString &ID)
{
    const projectModels &m = _session->models();
    // Nothing changes unless the thing exists.
    if (letter == QLatin1String("T")) {
        const abstractItem *item = m.mdlOutline->getItemByID(ID);
        // The outline's root holds the items but is not an item that can be opened.
        if (!item || item == m.mdlOutline->rootItem)
            return false;
        _tabMain->setCurrentIndex(TabRedac);
        // In connectSession this signal is routed to the main editor; true opens the item in a new
        // tab.
        emit itemOpenRequested(item->index(), true);
        return true;
    }
    if (letter == QLatin1String("C")) {
        if (!m.mdlCharacter->getCharacterByID(ID))
            return false;
        _tabMain->setCurrentIndex(TabPersos);
        _characters->selectCharacter(ID);
        return true;
    }
    if (letter == QLatin1String("P")) {
        if (!m.mdlPlots->getIndexFromID(ID).isValid())
            return false;
        _tabMain->setCurrentIndex(TabPlots);
        _plots->selectPlot(ID);
        return true;
    }
    if (letter == QLatin1String("W")) {
        if (!m.mdlWorld->itemByID(ID))
            return false;
        _tabMain->setCurrentIndex(TabWorld);
        _world->selectEntry(ID);
        return true;
    }
    // An unknown letter changes nothing.
    return false;
}

void MainWindow::openItems(const QModelIndexList &indexes, bool newTabs)
{
    // With newTabs false, only the first index opens, so the list must not be empty.
    if (newTabs)
        openIndexes(indexes);
    else
        openIndex(indexes.first());
}

searchPanel *MainWindow::search() const
{
    // The result is null if the search dock holds any widget other than a searchPanel.
    return qobject_cast<searchPanel *>(_dckSearch->widget());
}

// ---------------------------------------------------------------- state

void MainWindow::readSettings()
{
    QSettings store;
    // Keys that are absent leave the defaults that setupUi built.
    if (store.contains(QStringLiteral("geometry")))
        restoreGeometry(store.value(QStringLiteral("geometry")).toByteArray());
    if (store.contains(QStringLiteral("windowState")))
        restoreState(store.value(QStringLiteral("windowState")).toByteArray());

    _dckVisibility.clear();
    if (store.contains(QStringLiteral("docks"))) {
        const QVariantMap docks = store.value(QStringLiteral("docks")).toMap();
        for (auto it = docks.cbegin(); it != docks.cend(); ++it)
            _dckVisibility.insert(it.key(), storedBool(it.value()));
    } else {
        _dckVisibility.insert(QStringLiteral("dckNavigation"), true);
        _dckVisibility.insert(QStringLiteral("dckCheatSheet"), false);
        _dckVisibility.insert(QStringLiteral("dckSearch"), false);
    }
    // LOCK protects the next hiding pass. restoreState may have shown docks, and the welcome page
    // hides them without recording that state as the user's choice.
    _dckVisibility.insert(QStringLiteral("LOCK"), true);

    if (store.contains(QStringLiteral("metadataState")))
        _editorTab->redacMetadata()->restoreState(store.value(QStringLiteral("metadataState")));
    if (store.contains(QStringLiteral("revisionsState")))
        _editorTab->revisions()->restoreState(store.value(QStringLiteral("revisionsState")));
    for (QSplitter *splitter : {_editorTab->splitterRedacH(), _editorTab->splitterRedacV()}) {
        if (store.contains(splitter->objectName()))
            splitter->restoreState(store.value(splitter->objectName()).toByteArray());
    }
    // A list of (group, text, checked); anything else (an older store's
    // bytes) restores nothing.
    _toolbarState = store.value(QStringLiteral("toolbar")).toList();
    // restoreState receives the list as read; a value that is not a list gives an empty one.
    _collapsibleDockWidgets->restoreState(_toolbarState);
}

void MainWindow::storeWindowState()
{
    QSettings store;
    store.setValue(QStringLiteral("geometry"), saveGeometry());
    store.setValue(QStringLiteral("windowState"), saveState());
    store.setValue(QStringLiteral("metadataState"), _editorTab->redacMetadata()->saveState());
    store.setValue(QStringLiteral("revisionsState"), _editorTab->revisions()->saveState());
    for (QSplitter *splitter : {_editorTab->splitterRedacH(), _editorTab->splitterRedacV()})
        store.setValue(splitter->objectName(), splitter->saveState());
    _toolbarState = _collapsibleDockWidgets->saveState();
    store.setValue(QStringLiteral("toolbar"), _toolbarState);

    // Only on the project page is the docks' visibility the user's current choice, so it is
    // recorded, and the docks are hidden. On the welcome page the map already holds that choice.
    if (_stack->currentIndex() == 1)
        updateDockVisibility();
    QVariantMap docks;
    for (auto it = _dckVisibility.cbegin(); it != _dckVisibility.cend(); ++it) {
        // LOCK is an internal marker and is never stored.
        if (it.key() != QLatin1String("LOCK"))
            docks.insert(it.key(), it.value());
    }
    store.setValue(QStringLiteral("docks"), docks);
}

void MainWindow::updateDockVisibility(bool restore)
{
    const bool locked = _dckVisibility.contains(QStringLiteral("LOCK"));
    for (QDockWidget *dock : {_dckCheatSheet, _dckNavigation, _dckSearch}) {
        const QString name = dock->objectName();
        if (restore) {
            // A dock that is missing from the map stays hidden.
            dock->setVisible(_dckVisibility.value(name, false));
        } else {
            // Under LOCK the docks are hidden but their current visibility is not recorded.
            if (!locked)
                _dckVisibility.insert(name, dock->isVisible());
            dock->hide();
        }
    }
    // LOCK is removed after every call, so it protects exactly one pass.
    _dckVisibility.remove(QStringLiteral("LOCK"));
}

void MainWindow::switchToWelcome()
{
    updateDockVisibility();
    if (_collapsibleDockWidgets)
        _collapsibleDockWidgets->hide();
    _stack->setCurrentIndex(0);
}

void MainWindow::switchToProject()
{
    updateDockVisibility(true);
    if (_collapsibleDockWidgets)
        _collapsibleDockWidgets->show();
    _stack->setCurrentIndex(1);
}

void MainWindow::setProjectActionsEnabled(bool enabled)
{
    for (const char *id : {"actSave", "actSaveAs", "actCloseProject", "actRestoreBackup", "actImport", "actCompile",
                           "actSettings"})
        action(QLatin1String(id))->setEnabled(enabled);
    for (const char *id : {"menuEdit", "menuView", "menuOrganize", "menuTools", "menuHelp"}) {
        QMenu *m = menu(QLatin1String(id));
        m->setEnabled(enabled);
        m->menuAction()->setEnabled(enabled);
    }
    // Open and the recent-projects menu are available only while no project is open; Quit is
    // always enabled.
    action(QStringLiteral("actOpen"))->setEnabled(!enabled);
    QMenu *recents = menu(QStringLiteral("menuRecents"));
    recents->setEnabled(!enabled);
    recents->menuAction()->setEnabled(!enabled);
    action(QStringLiteral("actQuit"))->setEnabled(true);
    refreshActionStates();
}

// ---------------------------------------------------------------- the session

void MainWindow::connectSession()
{
    // A read-only project: a band that says so, editors that take no edits.
    _readOnlyBanner = new readOnlyBanner(action(QStringLiteral("actSaveAs")), this);
    // The banner is a toolbar, so it spans the top of the window above the pages.
    addToolBar(Qt::TopToolBarArea, _readOnlyBanner);
    _readOnlyGuard = new readOnlyGuard(this);
    // When the history refuses an entry in a read-only project, a bold status message stays for 10
    // seconds.
    connect(_session->history(), &projectHistory::refused, this, [](const QString &what) {
        statusMessage(tr("This project is open read-only: “%1” was taken back. Save a copy with Save as… to change it.")
                          .arg(what),
                      10000, 2);
    });
    // Another start of the program on this project shows this window.
    connect(_session, &projectSession::raiseRequested, this, [this] {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    });
    // New models mean new signal sources, so the model connections are made again.
    connect(_session, &projectSession::modelsReplaced, this, &MainWindow::makeConnections);
    connect(_session, &projectSession::projectOpened, this, &MainWindow::projectOpened);
    // aboutToClose records state while the models and editors still exist; projectClosing then
    // cuts the connections before projectClosed returns to the welcome page.
    connect(_session, &projectSession::aboutToClose, this, &MainWindow::recordProjectState);
    connect(_session, &projectSession::projectClosing, this, &MainWindow::breakConnections);
    connect(_session, &projectSession::projectClosed, this, &MainWindow::projectClosed);
    connect(_session, &projectSession::projectPathChanged, this,
            [this](const QString &path) { setWindowTitle(titleFor(path)); });
    connect(_session, &projectSession::saveStateChanged, this, &MainWindow::showSaveState);
    connect(_session, &projectSession::saveProgressShown, _saveProgress, &saveProgress::showSaving);
    _session->setSaveAsChooser([this] { return _welcome->saveAsFile(); });
    connect(this, &MainWindow::itemOpenRequested, _editorTab->mainEditor(),
            [this](const QModelIndex &index, bool newTab) { _editorTab->mainEditor()->setCurrentModelIndex(index, newTab); });
    // A window of its own, below this one: the session's write-backs reach its editor.
    connect(_editorTab->mainEditor(), &mainEditor::fullScreenRequested, this, [this](const QModelIndex &index) {
        auto *fullScreen = new fullScreenEditor(index, this);
        // A full-screen editor closes as soon as its project starts to close.
        connect(_session, &projectSession::projectClosing, fullScreen, &QWidget::close);
    });
}

void MainWindow::projectOpened(const QString &path)
{
    // The View menu and the views follow the settings as they are repaired.
    corkDelegate::repairProjectSettings();
    updateMenuDict();
    const projectSettings *settings = projectSettings::instance();
    const int lastTab = settings->lastTab();
    // A stored tab outside the range, such as -1, leaves the current tab as it is.
    if (lastTab >= 0 && lastTab < _tabMain->count())
        _tabMain->setCurrentIndex(lastTab);
    if (settings->viewMode() == QLatin1String("simple"))
        setViewModeSimple();
    else
        setViewModeFiction();

    setProjectActionsEnabled(true);
    _editorTab->treeRedacOutline()->expandIDs(settings->expandedItems());
    _editorTab->mainEditor()->loadProjectSettings();
    // Everything that depends on the tab hears about it again.
    emit _tabMain->currentChanged(_tabMain->currentIndex());
    setWindowTitle(titleFor(path));
    switchToProject();
}

void MainWindow::recordProjectState()
{
    // The project opens again on the page it was closed on.
    projectSettings::instance()->setLastTab(_tabMain->currentIndex());
    // The editors wrote back before this; the tabs open again with the project.
    projectSettings::instance()->setOpenIndexes(_editorTab->mainEditor()->saveOpenIndexes());
    projectSettings::instance()->setExpandedItems(_editorTab->treeRedacOutline()->expandedIDs());
}

void MainWindow::projectClosed()
{
    setProjectActionsEnabled(false);
    setSessionDictionary(QString()); // the next project's own choice counts
    setWindowTitle(QStringLiteral("Narrix"));
    _welcome->updateValues();
    switchToWelcome();
}

void MainWindow::showSaveState()
{
    // The window title's "[*]" shows only while a project is open and modified.
    setWindowModified(_session->isOpen() && _session->isModified());
    const QString failure = _session->saveFailure();
    _saveFailureMark->setToolTip(failure);
    // The mark is visible only while a project is open and has a non-empty failure text; its
    // tooltip carries that text.
    _saveFailureMark->setVisible(_session->isOpen() && !failure.isEmpty());
    const bool readOnly = _session->isOpen() && _session->isReadOnly();
    _readOnlyBanner->showReason(readOnly ? _session->readOnlyReason() : QString());
    _readOnlyGuard->setActive(readOnly);
    // Commands that change the project; Save as... stays.
    for (const char *id : {"actSave", "actImport", "actLabels", "actStatus"})
        action(QLatin1String(id))->setEnabled(_session->isOpen() && !readOnly);
    refreshActionStates();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // If the session declines to quit, the close is ignored and the window stays open with nothing
    // stored.
    if (!_session->prepareQuit()) {
        event->ignore();
        return;
    }
    // Window state is stored only once the quit goes ahead.
    storeWindowState();
    event->accept();
}
