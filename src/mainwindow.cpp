/*
 * The main window builds the widgets, switches between the welcome page and the project page, and
 * runs a project from loading through autosave to closing. It registers itself as the current
 * models holder, so the load and save functions fill and read its models when given none. Loading
 * resets settings, fills empty models, reads the file and only then wires connections, timers and
 * the view; closing submits editors and saves, and refuses to close when saving fails. One timer
 * saves at a fixed interval and the other once the models have been quiet for a while. Dock
 * visibility survives page switches in _dckVisibility, and the window layout goes to QSettings on
 * quit.
 */
#include "mainwindow.h"

#include "functions/functions.h"
#include "loadSave.h"
#include "models/characterModel.h"
#include "models/outlineModel.h"
#include "models/plotModel.h"
#include "models/worldModel.h"
#include "settings.h"
#include "ui/exporters/exportErrorBox.h"
#include "ui/characters.h"
#include "ui/dialogs.h"
#include "ui/plots.h"
#include "ui/statusLabel.h"
#include "ui/style.h"
#include "ui/welcome.h"
#include "ui/world.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Docks whose visibility is recorded when leaving the project page and restored when returning.
const QStringList dockNames{QStringLiteral("dckCheatSheet"), QStringLiteral("dckNavigation"),
                            QStringLiteral("dckSearch")};

// Stored lists of booleans: only the text "false" is false.
bool storedBool(const QVariant &value)
{
    // Any other text counts as true, so "0" or an empty value reads as true.
    return value.toString() != QLatin1String("false");
}

} // namespace

MainWindow::MainWindow()
{
    // 1. Widgets, and the fields other parts read.
    setupUi();
    // These fields are set before anything else here reads them.
    currentProject.clear();
    _lastFocus = nullptr;
    _lastMDEditView = nullptr;
    _autoLoadProject.clear();
    _defaultCursorFlashTime = 1000;
    // Models exist from the start, empty; setupUi has already created tabMain, so the story panels
    // are bound to them here.
    loadEmptyDatas();
    // Load and save code given no models use this window's; the destructor drops the registration.
    setCurrentModels(this);
    installExportErrorBox();

    saveTimer = new QTimer(this);
    saveTimerNoChanges = new QTimer(this);
    // The single-shot timer restarts on each change, so it fires once changes stop for its
    // interval; saveTimer repeats.
    saveTimerNoChanges->setSingleShot(true);
    // Both timers call saveDatas without a name, which saves to currentProject and does nothing
    // while no project is open.
    connect(saveTimer, &QTimer::timeout, this, [this] { saveDatas(); });
    connect(saveTimerNoChanges, &QTimer::timeout, this, [this] { saveDatas(); });

    // 2. The window's own state.
    readSettings();

    // 3. The rest of the interface and the floating status label.
    populateNavigation();
    _statusLabel = new statusLabel(this);
    _statusLabel->hide();

    // 4. The welcome screen.
    welcome->updateValues();
    // switchToWelcome hides the docks; the LOCK set by readSettings keeps that from overwriting
    // the stored visibility.
    switchToWelcome();

    // 5, 6. Project actions off until a project opens; lasting connections.
    setProjectActionsEnabled(false);
    generateViewMenu();
    makeUIConnections();
}

MainWindow::~MainWindow()
{
    // Cleared only when this window is still the registered one.
    if (currentModels() == this)
        setCurrentModels(nullptr);
}

void MainWindow::setupUi()
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Tavrin"));
    resize(1100, 750);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    setupMenus();
    setupDocks();

    // Page 0 is the welcome page and page 1 the project page; storeWindowState checks
    // currentIndex() against 1.
    stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("stack"));

    welcome = new welcomeWidget(this, stack);
    stack->addWidget(welcome);

    auto *projectPage = new QWidget(stack);
    projectPage->setObjectName(QStringLiteral("projectPage"));
    auto *layout = new QVBoxLayout(projectPage);
    layout->setContentsMargins(0, 0, 0, 0);
    tabMain = new QTabWidget(projectPage);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    // With the bar hidden, the shown page changes only through code calling setCurrentIndex.
    tabMain->tabBar()->hide();
    layout->addWidget(tabMain);
    stack->addWidget(projectPage);
    setupStoryPages();

    setCentralWidget(stack);
}

void MainWindow::setupStoryPages()
{
    // The order gives the page indexes: layouts is indexed below with TabPersos, TabPlots and
    // TabWorld, and the stored lastTab is such an index.
    const QStringList names{QStringLiteral("TabInfos"),   QStringLiteral("TabSummary"), QStringLiteral("TabPersos"),
                            QStringLiteral("TabPlots"),   QStringLiteral("TabWorld"),   QStringLiteral("TabOutline"),
                            QStringLiteral("TabRedac"),   QStringLiteral("TabDebug")};
    const QStringList texts{tr("General"), tr("Summary"), tr("Characters"), tr("Plots"),
                            tr("World"),   tr("Outline"), tr("Editor"),     tr("Debug")};
    QList<QHBoxLayout *> layouts;
    for (int i = 0; i < names.size(); ++i) {
        auto *page = new QWidget(tabMain);
        page->setObjectName(names.at(i));
        layouts << new QHBoxLayout(page);
        tabMain->addTab(page, texts.at(i));
    }
    // Returns the same pointer with its own type, so each result can be assigned to a typed field.
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    lstCharacters = named(new QListView, "lstCharacters");
    tblPersoInfos = named(new QTableView, "tblPersoInfos");
    // The widgets are created without a parent; adding them to a page's layout puts them on that
    // page.
    layouts[TabPersos]->addWidget(lstCharacters);
    layouts[TabPersos]->addWidget(tblPersoInfos);

    lstPlots = named(new QListView, "lstPlots");
    lstPlotPerso = named(new QListView, "lstPlotPerso");
    btnAddPlotPerso = named(new QPushButton(tr("Add character")), "btnAddPlotPerso");
    lstSubPlots = named(new QTableView, "lstSubPlots");
    layouts[TabPlots]->addWidget(lstPlots);
    auto *persoBox = new QVBoxLayout;
    persoBox->addWidget(lstPlotPerso);
    persoBox->addWidget(btnAddPlotPerso);
    layouts[TabPlots]->addLayout(persoBox);
    layouts[TabPlots]->addWidget(lstSubPlots);

    treeWorld = named(new QTreeView, "treeWorld");
    btnWorldEmptyData = named(new QPushButton(tr("Populates with empty data")), "btnWorldEmptyData");
    layouts[TabWorld]->addWidget(treeWorld);
    // AlignTop keeps the button at the top of the page instead of centred beside the tree.
    layouts[TabWorld]->addWidget(btnWorldEmptyData, 0, Qt::AlignTop);
}

void MainWindow::bindStoryPanels()
{
    characterPanel::bind(this);
    plotPanel::bind(this);
    worldPanel::bind(this);
}

QString MainWindow::titleFor(const QString &project)
{
    QString name = QFileInfo(project).fileName();
    // "novel.tvr" becomes "novel" before the suffix is appended; other names are kept whole.
    if (name.endsWith(QLatin1String(".tvr")))
        name.chop(4);
    return name + QStringLiteral(" - Narrix");
}

// ---------------------------------------------------------------- state

void MainWindow::readSettings()
{
    QSettings store;
    // Geometry and state are restored only when stored, so a first launch keeps the size set in
    // setupUi.
    if (store.contains(QStringLiteral("geometry")))
        restoreGeometry(store.value(QStringLiteral("geometry")).toByteArray());
    if (store.contains(QStringLiteral("windowState")))
        restoreState(store.value(QStringLiteral("windowState")).toByteArray());

    _dckVisibility.clear();
    // Without a stored map, only the navigation dock starts visible.
    if (store.contains(QStringLiteral("docks"))) {
        const QVariantMap docks = store.value(QStringLiteral("docks")).toMap();
        for (auto it = docks.cbegin(); it != docks.cend(); ++it)
            _dckVisibility.insert(it.key(), storedBool(it.value()));
    } else {
        _dckVisibility.insert(QStringLiteral("dckNavigation"), true);
        _dckVisibility.insert(QStringLiteral("dckCheatSheet"), false);
        _dckVisibility.insert(QStringLiteral("dckSearch"), false);
    }
    // The lock makes the next updateDockVisibility hide the docks without recording them as
    // hidden, then removes itself; without it the startup switch to the welcome page would record
    // every dock as invisible.
    _dckVisibility.insert(QStringLiteral("LOCK"), true);

    // The metadata and revisions panels take these when they exist; until
    // then the stored values are kept and written back unchanged.
    _metadataState = store.value(QStringLiteral("metadataState"));
    _revisionsState = store.value(QStringLiteral("revisionsState"));
    for (const QString &name : {QStringLiteral("splitterRedacH"), QStringLiteral("splitterRedacV")}) {
        if (!store.contains(name))
            continue;
        const QByteArray state = store.value(name).toByteArray();
        _splitterStates.insert(name, state);
        // Splitters that exist now take their state at once; the kept copy is written back if a
        // splitter is missing when the window closes.
        if (auto *splitter = findChild<QSplitter *>(name))
            splitter->restoreState(state);
    }
    _toolbarState = store.value(QStringLiteral("toolbar")).toByteArray();
}

void MainWindow::storeWindowState()
{
    QSettings store;
    store.setValue(QStringLiteral("geometry"), saveGeometry());
    store.setValue(QStringLiteral("windowState"), saveState());
    // Only valid values are written, so a value never read stays as it was in the store.
    if (_metadataState.isValid())
        store.setValue(QStringLiteral("metadataState"), _metadataState);
    if (_revisionsState.isValid())
        store.setValue(QStringLiteral("revisionsState"), _revisionsState);
    for (const QString &name : {QStringLiteral("splitterRedacH"), QStringLiteral("splitterRedacV")}) {
        // A live splitter's state wins over the copy kept from reading.
        if (auto *splitter = findChild<QSplitter *>(name))
            store.setValue(name, splitter->saveState());
        else if (_splitterStates.contains(name))
            store.setValue(name, _splitterStates.value(name));
    }
    store.setValue(QStringLiteral("toolbar"), _toolbarState);

    // On the project page the current dock visibility is recorded first; on the welcome page the
    // docks are hidden and the map already holds what they were.
    if (stack->currentIndex() == 1)
        updateDockVisibility();
    QVariantMap docks;
    for (auto it = _dckVisibility.cbegin(); it != _dckVisibility.cend(); ++it) {
        // LOCK is internal and never stored.
        if (it.key() != QLatin1String("LOCK"))
            docks.insert(it.key(), it.value());
    }
    store.setValue(QStringLiteral("docks"), docks);
}

// With restore, each dock shows as recorded, hidden when unknown; otherwise its visibility is
// recorded unless LOCK is set, and it is hidden. LOCK is removed after either kind of call.
void MainWindow::updateDockVisibility(bool restore)
{
    const bool locked = _dckVisibility.contains(QStringLiteral("LOCK"));
    for (const QString &name : dockNames) {
        auto *dock = findChild<QDockWidget *>(name, Qt::FindDirectChildrenOnly);
        if (!dock)
            continue;
        if (restore) {
            dock->setVisible(_dckVisibility.value(name, false));
        } else {
            if (!locked)
                _dckVisibility.insert(name, dock->isVisible());
            dock->hide();
        }
    }
    _dckVisibility.remove(QStringLiteral("LOCK"));
}

void MainWindow::switchToWelcome()
{
    updateDockVisibility();
    if (collapsibleDockWidgets)
        collapsibleDockWidgets->hide();
    stack->setCurrentIndex(0);
}

void MainWindow::switchToProject()
{
    updateDockVisibility(true);
    if (collapsibleDockWidgets)
        collapsibleDockWidgets->show();
    stack->setCurrentIndex(1);
}

void MainWindow::setProjectActionsEnabled(bool enabled)
{
    // With a project open its actions and menus are on and Open and the recent list are off, the
    // other way round without one; Quit is always on.
    for (QAction *action : {actSave, actSaveAs, actCloseProject, actImport, actCompile, actSettings})
        action->setEnabled(enabled);
    for (QMenu *menu : {menuEdit, menuView, menuOrganize, menuTools, menuHelp}) {
        menu->setEnabled(enabled);
        menu->menuAction()->setEnabled(enabled);
    }
    actOpen->setEnabled(!enabled);
    menuRecents->setEnabled(!enabled);
    menuRecents->menuAction()->setEnabled(!enabled);
    actQuit->setEnabled(true);
}

// ---------------------------------------------------------------- models

void MainWindow::loadEmptyDatas()
{
    createEmpty(this);
    if (tabMain)
        bindStoryPanels();
}

void MainWindow::connectModelChanges()
{
    // Old connections are dropped first, so each model is connected once however often this runs.
    for (const QMetaObject::Connection &c : qAsConst(_modelChangeConnections))
        disconnect(c);
    _modelChangeConnections.clear();

    // Any change counts: new and removed rows as well as edited cells.
    const QList<QAbstractItemModel *> models{mdlOutline, mdlCharacter, mdlPlots, mdlWorld,
                                             mdlFlatData, mdlLabels, mdlStatus};
    for (QAbstractItemModel *model : models) {
        // Models not yet created are skipped.
        if (!model)
            continue;
        _modelChangeConnections << connect(model, &QAbstractItemModel::dataChanged, this,
                                           &MainWindow::startTimerNoChanges)
                                << connect(model, &QAbstractItemModel::rowsInserted, this,
                                           &MainWindow::startTimerNoChanges)
                                << connect(model, &QAbstractItemModel::rowsRemoved, this,
                                           &MainWindow::startTimerNoChanges)
                                << connect(model, &QAbstractItemModel::rowsMoved, this,
                                           &MainWindow::startTimerNoChanges);
    }
}

void MainWindow::startTimerNoChanges()
{
    // Nothing to save without a project; start() on a running timer restarts it, so each change
    // pushes the save back.
    if (currentProject.isEmpty())
        return;
    if (settings::value(QStringLiteral("autoSaveNoChanges")).toBool())
        saveTimerNoChanges->start();
}

void MainWindow::configureTimers()
{
    // The setting is in minutes: 5 gives 300000 ms.
    saveTimer->setInterval(toInt(settings::value(QStringLiteral("autoSaveDelay"))) * 60 * 1000);
    if (settings::value(QStringLiteral("autoSave")).toBool())
        saveTimer->start();
    else
        saveTimer->stop();

    // This setting is in seconds: 30 gives 30000 ms.
    saveTimerNoChanges->setInterval(toInt(settings::value(QStringLiteral("autoSaveNoChangesDelay"))) * 1000);
    connectModelChanges();
    // Stopped after reconnecting, so no save is left pending; the next model change starts it
    // again.
    saveTimerNoChanges->stop();
}

// ---------------------------------------------------------------- lifecycle

void MainWindow::loadProject(const QString &project, bool loadFromFile)
{
    // Only loads from a file check that it exists; the message goes to both a dialog and the
    // status line.
    if (loadFromFile && !QFileInfo::exists(project)) {
        const QString text = tr("The file {} does not exist. Has it been moved or deleted?")
                                 .replace(QLatin1String("{}"), project);
        dialogs::warning(this, tr("Warning"), text);
        statusMessage(text, 5000, 3);
        return;
    }

    // Opening another project closes this one, which saves it. (Models filled
    // by the caller replace the open ones already: the caller closes first.)
    if (loadFromFile && !currentProject.isEmpty() && !closeProject())
        return;

    if (loadFromFile) {
        // Settings and models are reset before reading, so nothing of the previous project is
        // carried into the new one.
        settings::reset();
        loadEmptyDatas();
        if (!loadDatas(project)) {
            // Nothing usable was read: back to empty models and the welcome page.
            loadEmptyDatas();
            return;
        }
    }

    // From here on both paths share the same setup, whether the models came from the file or from
    // the caller.
    makeConnections();

    generateViewMenu();
    actSpellcheck->setChecked(settings::value(QStringLiteral("spellcheck")).toBool());
    const int lastTab = toInt(settings::value(QStringLiteral("lastTab")));
    // A stored tab outside the current range is ignored.
    if (lastTab >= 0 && lastTab < tabMain->count())
        tabMain->setCurrentIndex(lastTab);
    if (settings::value(QStringLiteral("viewMode")).toString() == QLatin1String("simple"))
        setViewModeSimple();
    else
        setViewModeFiction();

    configureTimers();

    setProjectActionsEnabled(true);
    // Everything that depends on the tab hears about it again.
    emit tabMain->currentChanged(tabMain->currentIndex());

    setWindowTitle(titleFor(project));
    // Set near the end: whenever no project was open before, startTimerNoChanges ignores model
    // changes made during the setup above.
    currentProject = project;
    QSettings().setValue(QStringLiteral("lastProject"), project);
    switchToProject();
}

bool MainWindow::loadDatas(const QString &project)
{
    // Loads into this window's models.
    const loadResult result = ::loadProject(project, this);
    if (!result.ok) {
        // A failed load shows its messages under one heading and leaves the caller to fall back to
        // empty models.
        dialogs::critical(this, tr("Error"),
                          tr("The project {} could not be opened.").replace(QLatin1String("{}"), project) +
                              QLatin1Char('\n') + result.messages.join(QLatin1Char('\n')));
        statusMessage(tr("Project {} not loaded.").replace(QLatin1String("{}"), project), 5000, 3);
        return false;
    }
    // A partial load still opens; each missing part, message and warning gets its own dialog.
    for (const QString &name : result.missing)
        dialogs::critical(this, tr("Error"), tr(" * {} wasn't found in project file.").replace(QLatin1String("{}"), name));
    for (const QString &message : result.messages)
        dialogs::critical(this, tr("Error"), message);
    for (const QString &warning : result.warnings)
        dialogs::warning(this, tr("Warning"), warning);
    // A clean load shows a short 2-second status, one with problems a 5-second one.
    if (result.missing.isEmpty() && result.messages.isEmpty())
        statusMessage(tr("Project {} loaded.").replace(QLatin1String("{}"), project), 2000);
    else
        statusMessage(tr("Project {} loaded with some errors.").replace(QLatin1String("{}"), project), 5000, 3);
    return true;
}

void MainWindow::submitEditors()
{
    // A cell being edited in a list or table holds its text in the cell
    // editor; commitData ignores widgets that are no editor of the view.
    if (QWidget *focus = QApplication::focusWidget()) {
        for (QWidget *w = focus->parentWidget(); w; w = w->parentWidget()) {
            auto *view = qobject_cast<QAbstractItemView *>(w);
            if (view && isAncestorOf(view)) {
                QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, focus));
                break;
            }
        }
    }
    // Emitted after the cell editor's text is committed and before the submit() calls below.
    emit aboutToSave();
    // Editors expose submit() as a slot or invokable; widgets without it are skipped.
    for (QWidget *w : findChildren<QWidget *>()) {
        const QMetaObject *meta = w->metaObject();
        // Looks up the exact signature "submit()"; only public methods are called, and directly,
        // before the save proceeds.
        const int index = meta->indexOfMethod("submit()");
        if (index >= 0 && meta->method(index).access() == QMetaMethod::Public)
            meta->method(index).invoke(w, Qt::DirectConnection);
    }
}

bool MainWindow::saveDatas(const QString &projectName)
{
    // Kept so a failed save under a new name can go back to it.
    const QString previous = currentProject;
    if (!projectName.isEmpty()) {
        // Under a new name, nothing is known about what the new folder holds.
        if (projectName != previous)
            ::clearSaveCache();
        currentProject = projectName;
        QSettings().setValue(QStringLiteral("lastProject"), projectName);
    }
    // With no name given and no project open there is nothing to save.
    if (currentProject.isEmpty())
        return false;

    // Pending edits reach the models before they are written.
    submitEditors();
    QString error;
    const bool saved = ::saveProject(currentProject, std::nullopt, this, &error);
    // Any pending save triggered by changes is moot after this attempt, whatever its outcome.
    saveTimerNoChanges->stop();

    const QString name = QFileInfo(currentProject).fileName();
    if (saved) {
        // Status messages show only the file name, not the whole path.
        statusMessage(tr("Project {} saved.").replace(QLatin1String("{}"), name), 5000, 0);
    } else {
        statusMessage(tr("WARNING: Project {} not saved.").replace(QLatin1String("{}"), name), 5000, 3);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        // A copy that could not be written leaves the project where it was.
        if (!projectName.isEmpty() && projectName != previous) {
            currentProject = previous;
            QSettings().setValue(QStringLiteral("lastProject"), previous);
        }
    }
    return saved;
}

bool MainWindow::closeProject()
{
    // Without a project, closing succeeds at once.
    if (currentProject.isEmpty())
        return true;

    submitEditors();
    // The project opens again on the tab it was closed on.
    settings::setValue(QStringLiteral("lastTab"), tabMain->currentIndex());
    // Closing always saves. When that fails the project stays open with its
    // edits in memory, so the writer can save it elsewhere.
    if (!saveDatas())
        return false;

    // The name is cleared only after a successful save, so a failed close keeps the project open
    // with its name.
    currentProject.clear();
    QSettings().setValue(QStringLiteral("lastProject"), QString());

    // Connections made for the project are broken before its models are replaced by empty ones.
    breakConnections();
    loadEmptyDatas();
    saveTimer->stop();
    saveTimerNoChanges->stop();
    ::clearSaveCache();

    setProjectActionsEnabled(false);
    setWindowTitle(QStringLiteral("Narrix"));

    welcome->updateValues();
    switchToWelcome();
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The last tab is stored whether or not the project is saved.
    settings::setValue(QStringLiteral("lastTab"), tabMain->currentIndex());
    // Only with saveOnQuit set is the project saved here; if that fails the writer is asked, and
    // the default No keeps the window open.
    if (!currentProject.isEmpty() && settings::value(QStringLiteral("saveOnQuit")).toBool() && !saveDatas()) {
        const auto answer = dialogs::warning(
            this, tr("Warning"),
            tr("The project {} could not be saved. Quit anyway and lose the changes since the last save?")
                .replace(QLatin1String("{}"), currentProject),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    // The layout is stored only when the close goes ahead.
    storeWindowState();
    event->accept();
}
