// The main window's menus, actions, docks and navigation list, and the slots
// behind them. The document and format actions are forwarded by name to the
// widget that has the focus, so every outline view and editor that offers
// the operation as a slot takes part without the window knowing its class.

#include "mainwindow.h"

#include "functions/functions.h"
#include "settings.h"
#include "ui/style.h"
#include "ui/welcome.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPixmap>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds an action owned by `parent`, not by any menu, so the same action can sit in a menu and
// also be added to the window for its shortcut alone. An empty shortcut and a null icon name are
// both skipped. The icon comes from the desktop theme, so an icon name the theme lacks gives an
// action without an icon. The object name lets findChild and saved state refer to the action.
QAction *makeAction(QObject *parent, const char *objectName, const QString &text,
                    const QKeySequence &shortcut = QKeySequence(), const char *icon = nullptr)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(QLatin1String(objectName));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (icon)
        action->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    return action;
}

// Same pattern as makeAction for menus: the menu is a child of `parent`, which is the menu bar for
// top-level menus and the enclosing menu for submenus, and it takes a theme icon only when a name
// is given.
QMenu *makeMenu(QWidget *parent, const char *objectName, const QString &title, const char *icon = nullptr)
{
    auto *menu = new QMenu(title, parent);
    menu->setObjectName(QLatin1String(objectName));
    if (icon)
        menu->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    return menu;
}

// The public method `name` of `target` taking `argc` arguments, if any.
QMetaMethod findOperation(QObject *target, const char *name, int argc)
{
    // The meta-object lists the methods of the base classes before the class's own, so this search
    // covers inherited slots too. Among methods that share a name and argument count, the one with
    // the lowest index wins.
    const QMetaObject *meta = target->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Only the name and argument count are compared, not the argument types. A one-argument
        // match is invoked with an int, so a same-named method that takes another type fails at
        // invocation.
        if (method.access() == QMetaMethod::Public && method.name() == name && method.parameterCount() == argc)
            return method;
    }
    // An invalid QMetaMethod means "no such operation". Every caller checks isValid() and then
    // does nothing, so asking a widget for an operation it lacks is silently ignored.
    return QMetaMethod();
}

// One colour part of a view in the View menu: `text` is the untranslated label and `key` is the
// part name stored with settings::setViewSetting.
struct viewPart {
    const char *text;
    const char *key;
};

// One view in the View menu. `key` names the view in the settings (for example "Cork"), and
// `parts` lists the submenus built under it.
struct viewMenuEntry {
    const char *title;
    const char *icon;
    const char *key;
    QList<viewPart> parts;
};

} // namespace

// ---------------------------------------------------------------- building

void MainWindow::setupMenus()
{
    // The object name lets the bar be found by name, like every menu and action built below.
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menubar"));

    // File
    menuFile = makeMenu(bar, "menuFile", tr("&File"));
    // The key sequences go through tr(), so a translation can change the shortcut as well as the
    // label.
    actOpen = makeAction(this, "actOpen", tr("&Open"), QKeySequence(tr("Ctrl+O")), "document-open");
    menuRecents = makeMenu(menuFile, "menuRecents", tr("&Recent"), "folder-recent");
    actSave = makeAction(this, "actSave", tr("&Save"), QKeySequence(tr("Ctrl+S")), "document-save");
    actSaveAs = makeAction(this, "actSaveAs", tr("Sa&ve as..."), QKeySequence(tr("Ctrl+Shift+S")), "document-save-as");
    actCloseProject = makeAction(this, "actCloseProject", tr("&Close project"), QKeySequence(), "window-close");
    actImport = makeAction(this, "actImport", tr("&Import…"), QKeySequence(tr("F7")), "document-import");
    actCompile = makeAction(this, "actCompile", tr("Co&mpile"), QKeySequence(tr("F6")), "document-export");
    actQuit = makeAction(this, "actQuit", tr("&Quit"), QKeySequence(tr("Ctrl+Q")), "application-exit");
    menuFile->addAction(actOpen);
    menuFile->addMenu(menuRecents);
    menuFile->addAction(actSave);
    menuFile->addAction(actSaveAs);
    menuFile->addAction(actCloseProject);
    menuFile->addSeparator();
    menuFile->addAction(actImport);
    menuFile->addAction(actCompile);
    menuFile->addSeparator();
    menuFile->addAction(actQuit);

    // Edit
    menuEdit = makeMenu(bar, "menuEdit", tr("&Edit"));
    actCut = makeAction(this, "actCut", tr("C&ut"), QKeySequence(tr("Ctrl+X")), "edit-cut");
    actCopy = makeAction(this, "actCopy", tr("&Copy"), QKeySequence(tr("Ctrl+C")), "edit-copy");
    actPaste = makeAction(this, "actPaste", tr("&Paste"), QKeySequence(tr("Ctrl+V")), "edit-paste");
    actDelete = makeAction(this, "actDelete", tr("&Delete"), QKeySequence(Qt::Key_Delete), "edit-delete");
    actRename = makeAction(this, "actRename", tr("&Rename"), QKeySequence(tr("F2")), "edit-rename");
    actDuplicate = makeAction(this, "actDuplicate", tr("Dupl&icate"), QKeySequence(), "folder-copy");
    mnuFormat = makeMenu(menuEdit, "mnuFormat", tr("&Format"), "format-text-bold");
    actLabels = makeAction(this, "actLabels", tr("&Labels..."), QKeySequence(), "folder_color_picker");
    actStatus = makeAction(this, "actStatus", tr("&Status..."), QKeySequence(), "applications-development");
    actSettings = makeAction(this, "actSettings", tr("S&ettings"), QKeySequence(tr("F8")), "preferences-system");
    menuEdit->addAction(actCut);
    menuEdit->addAction(actCopy);
    menuEdit->addAction(actPaste);
    menuEdit->addAction(actDelete);
    menuEdit->addAction(actRename);
    menuEdit->addSeparator();
    menuEdit->addMenu(mnuFormat);
    menuEdit->addSeparator();
    menuEdit->addAction(actLabels);
    menuEdit->addAction(actStatus);
    menuEdit->addAction(actSettings);
    // In no menu, but its shortcut (if the user gives one) must work anywhere.
    addAction(actDuplicate);
    // The Format menu object must already exist here, because setupFormatMenu adds its header
    // submenu and entries to mnuFormat.
    setupFormatMenu();

    // Organize
    menuOrganize = makeMenu(bar, "menuOrganize", tr("&Organize"));
    actMoveUp = makeAction(this, "actMoveUp", tr("&Move Up"), QKeySequence(tr("Ctrl+Shift+Up")), "arrow-up");
    actMoveDown = makeAction(this, "actMoveDown", tr("M&ove Down"), QKeySequence(tr("Ctrl+Shift+Down")), "arrow-down");
    actMerge = makeAction(this, "actMerge", tr("M&erge"), QKeySequence(tr("Ctrl+M")), "merge");
    actSplitDialog = makeAction(this, "actSplitDialog", tr("&Split…"), QKeySequence(tr("Ctrl+Shift+K")), "split");
    actSplitCursor = makeAction(this, "actSplitCursor", tr("Sp&lit at cursor"), QKeySequence(tr("Ctrl+K")), "split");
    menuOrganize->addAction(actMoveUp);
    menuOrganize->addAction(actMoveDown);
    menuOrganize->addSeparator();
    menuOrganize->addAction(actMerge);
    menuOrganize->addAction(actSplitDialog);
    menuOrganize->addAction(actSplitCursor);

    // View (filled by generateViewMenu)
    menuView = makeMenu(bar, "menuView", tr("&View"));
    menuMode = makeMenu(menuView, "menuMode", tr("&Mode"));
    actModeSimple = makeAction(this, "actModeSimple", tr("&Simple"));
    actModeFiction = makeAction(this, "actModeFiction", tr("&Fiction"));
    // Exclusive grouping keeps exactly one of the two modes checked; a click on the checked mode
    // leaves it checked.
    actGroupMode = new QActionGroup(this);
    actGroupMode->setExclusive(true);
    for (QAction *mode : {actModeSimple, actModeFiction}) {
        mode->setCheckable(true);
        actGroupMode->addAction(mode);
        menuMode->addAction(mode);
    }
    // Fiction is the starting mode until a stored "viewMode" is applied through the two mode
    // slots.
    actModeFiction->setChecked(true);

    // Tools
    menuTools = makeMenu(bar, "menuTools", tr("&Tools"));
    actSpellcheck = makeAction(this, "actSpellcheck", tr("&Spellcheck"), QKeySequence(tr("F9")), "tools-check-spelling");
    actSpellcheck->setCheckable(true);
    actToolFrequency = makeAction(this, "actToolFrequency", tr("&Frequency Analyzer"));
    menuDict = makeMenu(menuTools, "menuDict", tr("Dictionary"));
    menuTools->addAction(actSpellcheck);
    menuTools->addAction(actToolFrequency);
    menuTools->addMenu(menuDict);

    // Help
    menuHelp = makeMenu(bar, "menuHelp", tr("&Help"));
    actShowHelp = makeAction(this, "actShowHelp", tr("&Show help texts"), QKeySequence(tr("Ctrl+Shift+B")), "system-help");
    actShowHelp->setCheckable(true);
    actShowHelp->setChecked(false);
    actAbout = makeAction(this, "actAbout", tr("&About"), QKeySequence(), "stock_view-details");
    actAbout->setToolTip(tr("About Tavrin"));
    menuHelp->addAction(actShowHelp);
    menuHelp->addAction(actAbout);

    // Menus are added to the bar only after they are filled, in this fixed left-to-right order.
    for (QMenu *menu : {menuFile, menuEdit, menuOrganize, menuView, menuTools, menuHelp})
        bar->addMenu(menu);

    // Actions to their slots.
    connect(actOpen, &QAction::triggered, this, [this] { welcome->openFile(); });
    // saveDatas() with no argument saves under the current project path; only "save as" passes a
    // new one.
    connect(actSave, &QAction::triggered, this, [this] { saveDatas(); });
    // The lambdas read `welcome` when the action fires, not when it is connected, so the welcome
    // widget only has to exist before the first click.
    connect(actSaveAs, &QAction::triggered, this, [this] { welcome->saveAsFile(); });
    connect(actCloseProject, &QAction::triggered, this, [this] { closeProject(); });
    connect(actImport, &QAction::triggered, this, &MainWindow::doImport);
    connect(actCompile, &QAction::triggered, this, &MainWindow::doCompile);
    // Quitting goes through close(), so the overridden closeEvent gets the same chance to save or
    // refuse as a click on the window's close button.
    connect(actQuit, &QAction::triggered, this, &QWidget::close);
    connect(actCut, &QAction::triggered, this, &MainWindow::documentsCut);
    connect(actCopy, &QAction::triggered, this, &MainWindow::documentsCopy);
    connect(actPaste, &QAction::triggered, this, &MainWindow::documentsPaste);
    connect(actDelete, &QAction::triggered, this, &MainWindow::documentsDelete);
    connect(actRename, &QAction::triggered, this, &MainWindow::documentsRename);
    connect(actDuplicate, &QAction::triggered, this, &MainWindow::documentsDuplicate);
    // Labels and Status open the settings window at pages 3 and 4; the default -1 used by Settings
    // leaves the page choice to settingsWindow.
    connect(actLabels, &QAction::triggered, this, [this] { settingsWindow(3); });
    connect(actStatus, &QAction::triggered, this, [this] { settingsWindow(4); });
    connect(actSettings, &QAction::triggered, this, [this] { settingsWindow(); });
    connect(actMoveUp, &QAction::triggered, this, &MainWindow::documentsMoveUp);
    connect(actMoveDown, &QAction::triggered, this, &MainWindow::documentsMoveDown);
    connect(actMerge, &QAction::triggered, this, &MainWindow::documentsMerge);
    connect(actSplitDialog, &QAction::triggered, this, &MainWindow::documentsSplitDialog);
    connect(actSplitCursor, &QAction::triggered, this, &MainWindow::documentsSplitCursor);
    connect(actModeSimple, &QAction::triggered, this, &MainWindow::setViewModeSimple);
    connect(actModeFiction, &QAction::triggered, this, &MainWindow::setViewModeFiction);
    // toggled, not triggered: the setting is also written when code calls setChecked(), for
    // example while restoring the check state.
    connect(actSpellcheck, &QAction::toggled, this, &MainWindow::toggleSpellcheck);
    connect(actToolFrequency, &QAction::triggered, this, &MainWindow::frequencyAnalyzer);
    connect(actAbout, &QAction::triggered, this, &MainWindow::about);
}

void MainWindow::setupFormatMenu()
{
    mnuHeader = makeMenu(mnuFormat, "mnuHeader", tr("&Header"));
    // Two setext levels on Ctrl+Alt+1/2 and six ATX levels on Ctrl+1 to Ctrl+6. Every header
    // action is forwarded to the focused MDEditView with the level as its int argument.
    actHeaderSetextL1 = makeAction(this, "actHeaderSetextL1", tr("&Level 1 (setext)"), QKeySequence(tr("Ctrl+Alt+1")));
    actHeaderSetextL2 = makeAction(this, "actHeaderSetextL2", tr("Level &2"), QKeySequence(tr("Ctrl+Alt+2")));
    actHeaderAtxL1 = makeAction(this, "actHeaderAtxL1", tr("Level &1 (atx)"), QKeySequence(tr("Ctrl+1")));
    actHeaderAtxL2 = makeAction(this, "actHeaderAtxL2", tr("L&evel 2"), QKeySequence(tr("Ctrl+2")));
    actHeaderAtxL3 = makeAction(this, "actHeaderAtxL3", tr("Level &3"), QKeySequence(tr("Ctrl+3")));
    actHeaderAtxL4 = makeAction(this, "actHeaderAtxL4", tr("Level &4"), QKeySequence(tr("Ctrl+4")));
    actHeaderAtxL5 = makeAction(this, "actHeaderAtxL5", tr("Level &5"), QKeySequence(tr("Ctrl+5")));
    actHeaderAtxL6 = makeAction(this, "actHeaderAtxL6", tr("Level &6"), QKeySequence(tr("Ctrl+6")));
    mnuHeader->addAction(actHeaderSetextL1);
    mnuHeader->addAction(actHeaderSetextL2);
    mnuHeader->addSeparator();
    // The list maps level n to index n-1, which the connect loop below relies on: level 3 uses
    // atx.at(2), which is actHeaderAtxL3.
    const QList<QAction *> atx{actHeaderAtxL1, actHeaderAtxL2, actHeaderAtxL3,
                               actHeaderAtxL4, actHeaderAtxL5, actHeaderAtxL6};
    mnuHeader->addActions(atx);
    connect(actHeaderSetextL1, &QAction::triggered, this, [this] { forwardToMDEditView("titleSetext", 1); });
    connect(actHeaderSetextL2, &QAction::triggered, this, [this] { forwardToMDEditView("titleSetext", 2); });
    // `level` is captured by value, so each action keeps its own number after the loop ends.
    for (int level = 1; level <= 6; ++level)
        connect(atx.at(level - 1), &QAction::triggered, this, [this, level] { forwardToMDEditView("titleATX", level); });

    actFormatBold = makeAction(this, "actFormatBold", tr("&Bold"), QKeySequence(tr("Ctrl+B")), "format-text-bold");
    actFormatItalic = makeAction(this, "actFormatItalic", tr("&Italic"), QKeySequence(tr("Ctrl+I")), "format-text-italic");
    actFormatStrike = makeAction(this, "actFormatStrike", tr("&Strike"), QKeySequence(), "format-text-strikethrough");
    actFormatVerbatim = makeAction(this, "actFormatVerbatim", tr("&Verbatim"));
    actFormatSuperscript = makeAction(this, "actFormatSuperscript", tr("Su&perscript"), QKeySequence(tr("Ctrl++")));
    actFormatSubscript = makeAction(this, "actFormatSubscript", tr("Subsc&ript"), QKeySequence(tr("Ctrl+-")));
    actFormatCommentLines = makeAction(this, "actFormatCommentLines", tr("&Comment line(s)"), QKeySequence(tr("Ctrl+D")));
    actFormatList = makeAction(this, "actFormatList", tr("&Unordered list"), QKeySequence(), "view-list");
    actFormatOrderedList = makeAction(this, "actFormatOrderedList", tr("&Ordered list"));
    actFormatBlockquote = makeAction(this, "actFormatBlockquote", tr("B&lockquote"));
    actFormatCommentBlock = makeAction(this, "actFormatCommentBlock", tr("Co&mment block"), QKeySequence(tr("Ctrl+Shift+C")));
    actFormatClear = makeAction(this, "actFormatClear", tr("Clear &formats"), QKeySequence(tr("Ctrl+0")), "format-text-none");

    mnuFormat->addMenu(mnuHeader);
    // Each pair ties an action to the name of the MDEditView slot it triggers; the order of each
    // list is also its order in the menu.
    const QList<std::pair<QAction *, const char *>> inline_{
        {actFormatBold, "bold"},           {actFormatItalic, "italic"},
        {actFormatStrike, "strike"},       {actFormatVerbatim, "verbatim"},
        {actFormatSuperscript, "superscript"}, {actFormatSubscript, "subscript"},
        {actFormatCommentLines, "commentLine"}};
    const QList<std::pair<QAction *, const char *>> blocks{{actFormatList, "unorderedList"},
                                                           {actFormatOrderedList, "orderedList"},
                                                           {actFormatBlockquote, "blockquote"},
                                                           {actFormatCommentBlock, "comment"}};
    for (const auto &[action, operation] : inline_)
        mnuFormat->addAction(action);
    mnuFormat->addSeparator();
    for (const auto &[action, operation] : blocks)
        mnuFormat->addAction(action);
    mnuFormat->addSeparator();
    mnuFormat->addAction(actFormatClear);

    // 7 inline entries plus 4 block entries plus Clear gives 12 actions, each forwarded with no
    // argument.
    QList<std::pair<QAction *, const char *>> all = inline_ + blocks;
    all.append({actFormatClear, "clearFormat"});
    for (const auto &[action, operation] : all) {
        // The structured binding is copied into a plain local because C++17 lambdas cannot capture
        // structured bindings.
        const char *op = operation;
        connect(action, &QAction::triggered, this, [this, op] { forwardToMDEditView(op); });
    }
}

void MainWindow::setupDocks()
{
    // The object names of the docks are what QMainWindow::saveState and restoreState use to find
    // them again.
    dckNavigation = new QDockWidget(tr("&Navigation"), this);
    dckNavigation->setObjectName(QStringLiteral("dckNavigation"));
    // An empty widget as the title bar removes the usual title and float/close buttons from the
    // navigation dock.
    dckNavigation->setTitleBarWidget(new QWidget(dckNavigation));
    auto *nav = new QWidget(dckNavigation);
    auto *navLayout = new QVBoxLayout(nav);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->setSpacing(0);
    lbl_logo = new QLabel(nav);
    lbl_logo->setObjectName(QStringLiteral("lbl_logo"));
    lbl_logo->setAlignment(Qt::AlignCenter);
    lbl_logo->setAutoFillBackground(true);
    lbl_logo->setStyleSheet(QStringLiteral("background: #354152;"));
    // After setFixedHeight, height() already returns 96, so the logo below is scaled to fit 72×96
    // keeping its aspect ratio. A missing image file leaves the label empty.
    lbl_logo->setFixedHeight(96);
    const QPixmap logo(appPath(QStringLiteral("tavrin/psdIcons/narrix.png")));
    if (!logo.isNull()) {
        const int h = lbl_logo->height();
        lbl_logo->setPixmap(logo.scaled(h * 3 / 4, h, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    lstTabs = new QListWidget(nav);
    lstTabs->setObjectName(QStringLiteral("lstTabs"));
    lstTabs->setIconSize(QSize(48, 48));
    lstTabs->setSpacing(1);
    navLayout->addWidget(lbl_logo);
    navLayout->addWidget(lstTabs, 1);
    dckNavigation->setWidget(nav);
    addDockWidget(Qt::LeftDockWidgetArea, dckNavigation);

    // Their panels come with the cheat sheet and the search panel.
    dckCheatSheet = new QDockWidget(tr("&Cheat sheet"), this);
    dckCheatSheet->setObjectName(QStringLiteral("dckCheatSheet"));
    dckCheatSheet->setWidget(new QWidget(dckCheatSheet));
    addDockWidget(Qt::RightDockWidgetArea, dckCheatSheet);

    dckSearch = new QDockWidget(tr("Sea&rch"), this);
    dckSearch->setObjectName(QStringLiteral("dckSearch"));
    dckSearch->setWidget(new QWidget(dckSearch));
    addDockWidget(Qt::RightDockWidgetArea, dckSearch);

    // All three docks share one style sheet, applied after their contents exist.
    for (QDockWidget *dock : {dckNavigation, dckCheatSheet, dckSearch})
        dock->setStyleSheet(S::dockSS());
}

void MainWindow::populateNavigation()
{
    // Icon i goes with tab i. A tab past the end of this seven-name list falls back to the theme's
    // debugging icon.
    static const QStringList icons{QStringLiteral("summary"),  QStringLiteral("general"),
                                   QStringLiteral("characters"), QStringLiteral("plots"),
                                   QStringLiteral("world"),    QStringLiteral("outline"),
                                   QStringLiteral("editor")};
    // Without the blocker, clear() and the added rows would emit currentRowChanged, which
    // makeUIConnections ties to tabMain->setCurrentIndex, and the rebuild would move the tab.
    const QSignalBlocker blocker(lstTabs);
    lstTabs->clear();
    for (int i = 0; i < tabMain->count(); ++i) {
        const QIcon icon = i < icons.size() ? themeIcon(icons.at(i))
                                            : QIcon::fromTheme(QStringLiteral("applications-debugging"));
        auto *item = new QListWidgetItem(icon, tabMain->tabText(i), lstTabs);
        // Only the height is forced, to 64; the width stays what the item computed for itself.
        item->setSizeHint(QSize(item->sizeHint().width(), 64));
        item->setToolTip(tabMain->tabText(i));
        item->setTextAlignment(Qt::AlignCenter);
    }
    // With eight tabs, index TabDebug (7) exists: its row is hidden and its tab disabled, so
    // neither list nor tab bar can reach it. With fewer tabs nothing is hidden.
    if (tabMain->count() > TabDebug) {
        lstTabs->item(TabDebug)->setHidden(true);
        tabMain->setTabEnabled(TabDebug, false);
    }
    // Runs after the blocker is set up, so it moves only the list's selection to match the current
    // tab and does not echo back to tabMain.
    lstTabs->setCurrentRow(tabMain->currentIndex());
    S::styleMainWindow(this);
}

// ---------------------------------------------------------------- connections

void MainWindow::makeUIConnections()
{
    // These two connections keep the list and the tab widget in step both ways. The loop stops
    // after one round because each side emits its change signal only when its index actually
    // changes.
    connect(lstTabs, &QListWidget::currentRowChanged, tabMain, &QTabWidget::setCurrentIndex, AUC);
    connect(tabMain, &QTabWidget::currentChanged, lstTabs, QOverload<int>::of(&QListWidget::setCurrentRow), AUC);
    connect(tabMain, &QTabWidget::currentChanged, this, &MainWindow::tabMainChanged, AUC);
    // Every focus change in the application goes through focusChanged, which chooses where the
    // document and format actions are forwarded.
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::focusChanged, AUC);
}

// Safe to call more than once, because the connections from the previous call are removed before
// the panels are bound again.
void MainWindow::makeConnections()
{
    // Panels bind themselves here as they come; each connection from a
    // button or a selection model goes into _projectConnections so that
    // breakConnections() can undo it and no click is ever delivered twice.
    breakConnections();
    bindStoryPanels();
}

// Only _projectConnections is undone here; _modelChangeConnections and the connections from
// makeUIConnections stay in place.
void MainWindow::breakConnections()
{
    for (const QMetaObject::Connection &c : qAsConst(_projectConnections))
        disconnect(c);
    _projectConnections.clear();
}

// ---------------------------------------------------------------- slots

void MainWindow::tabMainChanged()
{
    // Only while a project is open; on the welcome page the menus stay off.
    const bool onEditor = menuEdit->isEnabled() && tabMain->currentIndex() == TabRedac;
    // Both the menu and its entry in the menu bar are switched, so the Organize title itself greys
    // out rather than only its items.
    menuOrganize->setEnabled(onEditor);
    menuOrganize->menuAction()->setEnabled(onEditor);
    // Only the edit actions that act on documents follow the tab; Labels, Status and Settings stay
    // as they are.
    for (QAction *action : {actCut, actCopy, actPaste, actDelete, actRename})
        action->setEnabled(onEditor);
}

void MainWindow::focusChanged(QWidget *old, QWidget *now)
{
    Q_UNUSED(old);
    // Cleared whenever focus lands anywhere other than an MDEditView, including when no widget has
    // focus, so format actions reach an editor only while it is the focused widget.
    _lastMDEditView = (now && now->inherits("MDEditView")) ? now : nullptr;
    // Walks up from the newly focused widget to the first ancestor named as the outline tree or
    // the main editor. If none is found, or `now` is null, _lastFocus keeps its earlier target.
    for (QWidget *w = now; w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("treeRedacOutline") || w->objectName() == QLatin1String("mainEditor")) {
            _lastFocus = w;
            break;
        }
    }
}

void MainWindow::forwardToFocus(const char *operation)
{
    // _lastFocus is a QPointer, so a target widget that was destroyed reads as null here and the
    // action does nothing.
    if (!_lastFocus)
        return;
    // Zero-argument lookup by name: any widget class with a public no-argument method of this name
    // takes part. If it has none, nothing happens.
    const QMetaMethod method = findOperation(_lastFocus, operation, 0);
    if (method.isValid())
        method.invoke(_lastFocus, Qt::DirectConnection);
}

void MainWindow::forwardToMDEditView(const char *operation, const QVariant &argument)
{
    // Same guard as forwardToFocus; a destroyed or unfocused editor makes the format action do
    // nothing.
    if (!_lastMDEditView)
        return;
    // A valid argument selects the one-parameter overload (header levels). No argument selects the
    // parameterless slot, for example "bold".
    const QMetaMethod method = findOperation(_lastMDEditView, operation, argument.isValid() ? 1 : 0);
    if (!method.isValid())
        return;
    // The QVariant is always passed on as an int, so header levels 1 to 6 arrive as plain
    // integers.
    if (argument.isValid())
        method.invoke(_lastMDEditView, Qt::DirectConnection, Q_ARG(int, argument.toInt()));
    else
        method.invoke(_lastMDEditView, Qt::DirectConnection);
}

void MainWindow::documentsCopy() { forwardToFocus("copy"); }
void MainWindow::documentsCut() { forwardToFocus("cut"); }
void MainWindow::documentsPaste() { forwardToFocus("paste"); }
void MainWindow::documentsRename() { forwardToFocus("rename"); }
void MainWindow::documentsDuplicate() { forwardToFocus("duplicate"); }
// "delete" is a keyword in C++: the views name that slot delete_.
void MainWindow::documentsDelete() { forwardToFocus("delete_"); }
void MainWindow::documentsMoveUp() { forwardToFocus("moveUp"); }
void MainWindow::documentsMoveDown() { forwardToFocus("moveDown"); }
void MainWindow::documentsSplitDialog() { forwardToFocus("splitDialog"); }
void MainWindow::documentsMerge() { forwardToFocus("merge"); }

void MainWindow::documentsSplitCursor()
{
    // Splitting at the cursor needs a text cursor, so it is forwarded only when the focus is in
    // the main editor and never to the outline tree.
    if (_lastFocus && _lastFocus->objectName() == QLatin1String("mainEditor"))
        forwardToFocus("splitCursor");
}

void MainWindow::generateViewMenu()
{
    // The View menu is rebuilt from scratch on each call, so it can be called again to refresh the
    // check marks from the settings.
    menuView->clear();
    // deleteLater rather than delete, so a submenu whose action is still being handled when this
    // runs is not destroyed under it.
    for (QMenu *menu : qAsConst(_viewSubmenus))
        menu->deleteLater();
    _viewSubmenus.clear();

    // menuMode is not among the deleted submenus; it is added back first, above a separator.
    menuView->addMenu(menuMode);
    menuView->addSeparator();

    // Three views with 3, 5 and 3 parts give 11 part submenus. With five values each, that is 55
    // checkable actions.
    static const QList<viewMenuEntry> entries{
        {QT_TR_NOOP("Tree"), "view-list-tree", "Tree",
         {{QT_TR_NOOP("Icon color"), "Icon"}, {QT_TR_NOOP("Text color"), "Text"},
          {QT_TR_NOOP("Background color"), "Background"}}},
        {QT_TR_NOOP("Index cards"), "view-cards", "Cork",
         {{QT_TR_NOOP("Icon"), "Icon"}, {QT_TR_NOOP("Text"), "Text"}, {QT_TR_NOOP("Background"), "Background"},
          {QT_TR_NOOP("Border"), "Border"}, {QT_TR_NOOP("Corner"), "Corner"}}},
        {QT_TR_NOOP("Outline"), "view-outline", "Outline",
         {{QT_TR_NOOP("Icon color"), "Icon"}, {QT_TR_NOOP("Text color"), "Text"},
          {QT_TR_NOOP("Background color"), "Background"}}},
    };
    // The untranslated texts are both the stored setting values and the translation keys; only the
    // visible labels are translated.
    static const char *const values[] = {QT_TR_NOOP("Nothing"), QT_TR_NOOP("POV"), QT_TR_NOOP("Label"),
                                         QT_TR_NOOP("Progress"), QT_TR_NOOP("Compile")};

    for (const viewMenuEntry &entry : entries) {
        auto *viewMenu = new QMenu(tr(entry.title), menuView);
        viewMenu->setIcon(QIcon::fromTheme(QLatin1String(entry.icon)));
        menuView->addMenu(viewMenu);
        _viewSubmenus << viewMenu;
        const QString view = QLatin1String(entry.key);
        for (const viewPart &part : entry.parts) {
            QMenu *partMenu = viewMenu->addMenu(tr(part.text));
            auto *group = new QActionGroup(partMenu);
            group->setExclusive(true);
            const QString partKey = QLatin1String(part.key);
            // The stored value is compared with the untranslated element. If it matches none of
            // the five values, that part's submenu shows no check mark.
            const QString current = settings::viewSetting(view, partKey).toString();
            for (const char *value : values) {
                const QString element = QLatin1String(value);
                QAction *action = partMenu->addAction(tr(value));
                action->setCheckable(true);
                // The data string has the form "view,part,value", for example "Cork,Border,Label".
                action->setData(QStringLiteral("%1,%2,%3").arg(view, partKey, element));
                // One QActionGroup per part keeps the five values of that part exclusive,
                // independent of every other part.
                action->setChecked(current == element);
                group->addAction(action);
                // view, partKey and element are captured by value, so each action keeps its own
                // triple after the loops finish.
                connect(action, &QAction::triggered, this,
                        [this, view, partKey, element] { setViewSettings(view, partKey, element); });
            }
        }
    }
}

void MainWindow::setViewSettings(const QString &item, const QString &part, const QString &element)
{
    // The setting is stored first, so the views that refresh below read the new value.
    settings::setViewSetting(item, part, element);
    // Finds the named widget anywhere below the window and calls its no-argument method by name; a
    // missing widget or method is skipped without error.
    auto invoke = [this](const char *widget, const char *operation) {
        if (QWidget *w = findChild<QWidget *>(QLatin1String(widget))) {
            const QMetaMethod method = findOperation(w, operation, 0);
            if (method.isValid())
                method.invoke(w, Qt::DirectConnection);
        }
    };
    // Repainting the viewport is enough here; the model and item layout are left alone.
    auto repaint = [this](const char *widget) {
        if (auto *view = findChild<QAbstractItemView *>(QLatin1String(widget)))
            view->viewport()->update();
    };
    // Each view key refreshes only the widgets that show it; any other key stores the setting and
    // refreshes nothing.
    if (item == QLatin1String("Cork")) {
        invoke("mainEditor", "updateCorkView");
    } else if (item == QLatin1String("Outline")) {
        invoke("mainEditor", "updateTreeView");
        repaint("treeOutlineOutline");
    } else if (item == QLatin1String("Tree")) {
        repaint("treeRedacOutline");
    }
}

void MainWindow::setViewModeSimple()
{
    settings::setValue(QStringLiteral("viewMode"), QStringLiteral("simple"));
    // Simple mode jumps to the editor tab, but only if that tab has been built.
    if (tabMain->count() > TabRedac)
        tabMain->setCurrentIndex(TabRedac);
    // On the welcome page the docks are hidden: change what will be restored.
    if (stack && stack->currentIndex() == 1)
        dckNavigation->hide();
    else
        _dckVisibility.insert(QStringLiteral("dckNavigation"), false);
    // The check mark is set here too, so the menu matches when the slot is called directly rather
    // than from the action.
    actModeSimple->setChecked(true);
}

void MainWindow::setViewModeFiction()
{
    settings::setValue(QStringLiteral("viewMode"), QStringLiteral("fiction"));
    // Stack page 1 is the project page. On the welcome page the dock is hidden anyway, so only the
    // visibility to restore later is changed.
    if (stack && stack->currentIndex() == 1)
        dckNavigation->show();
    else
        _dckVisibility.insert(QStringLiteral("dckNavigation"), true);
    actModeFiction->setChecked(true);
}

void MainWindow::toggleSpellcheck(bool value)
{
    // Only stores the choice; nothing in this file passes it on to the editors.
    settings::setValue(QStringLiteral("spellcheck"), value);
}

void MainWindow::centerChildWindow(QWidget *window)
{
    if (!window)
        return;
    // The whole frame, title bar included, is centred on the window's frame. For example, a
    // 400×300 window placed at (0,0) and centred on (800,500) moves to (601,351), because QRect
    // rounds its centre down.
    QRect r = window->frameGeometry();
    r.moveCenter(frameGeometry().center());
    window->move(r.topLeft());
}

// The settings window, the frequency analyzer, the about box, import and
// compile are opened here once they exist.
void MainWindow::settingsWindow(int tab) { Q_UNUSED(tab); }
void MainWindow::frequencyAnalyzer() {}
void MainWindow::about() {}
void MainWindow::doImport() {}
void MainWindow::doCompile() {}
