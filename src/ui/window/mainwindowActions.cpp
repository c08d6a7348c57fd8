// The main window's menus, actions, docks and navigation list, and the slots
// behind them. Actions live in the window's action registry under their ids.
// Item and format commands go to the widget that holds the focus, found
// through the interfaces it implements (focusTargets), so every outline view
// and editor that offers a command takes part without the window knowing
// its class.

#include "ui/window/mainwindow.h"

#include "core/spelling/Spellchecker.h"
#include "core/base/functions.h"
#include "core/spelling/spellDictionary.h"
#include "core/models/abstractItem.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "ui/session/projectSession.h"
#include "core/settings/projectSettings.h"
#include "ui/settings/settingsWindow.h"
#include "ui/actions/actionRegistry.h"
#include "ui/actions/actionStateWatch.h"
#include "ui/window/aboutDialog.h"
#include "ui/window/restoreBackupDialog.h"
#include "ui/window/historyActions.h"
#include "ui/pages/characterPanel.h"
#include "ui/panels/cheatSheet.h"
#include "ui/pages/generalPage.h"
#include "ui/widgets/helpLabel.h"
#include "ui/pages/summaryPage.h"
#include "ui/views/basicItemView.h"
#include "ui/panels/metadataView.h"
#include "ui/views/propertiesView.h"
#include "ui/pages/editorPage.h"
#include "ui/compile/exporterDialog.h"
#include "ui/editors/mainEditor.h"
#include "ui/pages/outlinePage.h"
#include "ui/actions/focusTargets.h"
#include "ui/import/importerDialog.h"
#include "ui/pages/plotPanel.h"
#include "core/models/settingChange.h"
#include "ui/editors/smartTyping.h"
#include "ui/views/textEditView.h"
#include "ui/base/statusMessage.h"
#include "ui/panels/revisionsPanel.h"
#include "ui/panels/searchPanel.h"
#include "ui/base/style.h"
#include "ui/tools/frequencyAnalyzer.h"
#include "ui/tools/writingStatsWindow.h"
#include "ui/views/outlineView.h"
#include "ui/views/treeView.h"
#include "ui/pages/welcome.h"
#include "ui/base/statusMessage.h"
#include "ui/pages/worldPanel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using settingsView = projectSettings::view;
using settingsPart = projectSettings::viewPart;

// One colouring part of a View submenu: its untranslated menu text, marked for translation, and
// the settings part its entries set.
struct viewPart {
    const char *text;
    settingsPart part;
};

// One colouring submenu of the View menu: title, theme icon name, the settings view it colours and
// its parts in menu order; generateViewMenu reads a static table of three of these.
struct viewMenuEntry {
    const char *title;
    const char *icon;
    settingsView view;
    QList<viewPart> parts;
};

} // namespace

// ---------------------------------------------------------------- building

void MainWindow::setupMenus()
{
    menuBar()->setObjectName(QStringLiteral("menubar"));
    // The order of these calls matters: setupEditMenu registers mnuFormat before it calls
    // setupFormatMenu, and setupViewToolsHelpMenus registers actSpellcheck and menuDict before
    // setupSpellingMenu looks them up by id.
    setupFileMenu();
    setupEditMenu();
    setupOrganizeMenu();
    setupViewToolsHelpMenus();
    // The menus were only created with the bar as their parent; addMenu is what puts them in the
    // bar, left to right in this order.
    for (const char *id : {"menuFile", "menuEdit", "menuOrganize", "menuView", "menuTools", "menuHelp"})
        menuBar()->addMenu(menu(QLatin1String(id)));
}

void MainWindow::setupFileMenu()
{
    actionRegistry &r = *_registry;
    QMenu *file = r.addMenu(QStringLiteral("menuFile"), tr("&File"), menuBar());
    // The actions are registered first and placed afterwards, so the addAction calls below set the
    // order of the menu, not the order of creation.
    QAction *open = r.add(QStringLiteral("actOpen"), tr("&Open"), QKeySequence(tr("Ctrl+O")), QStringLiteral("document-open"));
    QMenu *recents = r.addMenu(QStringLiteral("menuRecents"), tr("&Recent"), file, QStringLiteral("folder-recent"));
    QAction *save = r.add(QStringLiteral("actSave"), tr("&Save"), QKeySequence(tr("Ctrl+S")), QStringLiteral("document-save"));
    QAction *saveAs = r.add(QStringLiteral("actSaveAs"), tr("Sa&ve as..."), QKeySequence(tr("Ctrl+Shift+S")),
                            QStringLiteral("document-save-as"));
    QAction *close = r.add(QStringLiteral("actCloseProject"), tr("&Close project"), QKeySequence(),
                           QStringLiteral("window-close"));
    QAction *restore = r.add(QStringLiteral("actRestoreBackup"), tr("Restore from &backup…"), QKeySequence(),
                             QStringLiteral("document-revert"));
    QAction *import = r.add(QStringLiteral("actImport"), tr("&Import…"), QKeySequence(tr("F7")),
                            QStringLiteral("document-import"));
    QAction *compile = r.add(QStringLiteral("actCompile"), tr("Co&mpile"), QKeySequence(tr("F6")),
                             QStringLiteral("document-export"));
    QAction *quit = r.add(QStringLiteral("actQuit"), tr("&Quit"), QKeySequence(tr("Ctrl+Q")),
                          QStringLiteral("application-exit"));
    file->addAction(open);
    file->addMenu(recents);
    file->addActions({save, saveAs, close, restore});
    file->addSeparator();
    file->addActions({import, compile});
    file->addSeparator();
    file->addAction(quit);

    connect(open, &QAction::triggered, this, [this] { _welcome->openFile(); });
    // Save hands the work to the session, which saves in the background instead of writing here.
    connect(save, &QAction::triggered, this, [this] { _session->saveInBackground(); });
    connect(saveAs, &QAction::triggered, this, [this] { _welcome->saveAsFile(); });
    connect(close, &QAction::triggered, this, [this] { _session->closeProject(); });
    connect(restore, &QAction::triggered, this, [this] { restoreBackupDialog::run(_session, this); });
    connect(import, &QAction::triggered, this, &MainWindow::doImport);
    connect(compile, &QAction::triggered, this, &MainWindow::doCompile);
    // Quit closes the window, not the application directly, so the window's closeEvent runs first.
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

QAction *MainWindow::addDocumentAction(QMenu *menu, const char *id, const QString &text,
                                       const QKeySequence &shortcut, const char *icon, documentActions::action a)
{
    // A null icon name gives an empty icon string; the action is registered under its id so
    // action(id) can find it later.
    QAction *action = _registry->add(QLatin1String(id), text, shortcut, icon ? QLatin1String(icon) : QString());
    // The menu may be null for commands that are reached only through a shortcut, such as
    // actDuplicate.
    if (menu)
        menu->addAction(action);
    // Recording the pair lets refreshActionStates enable this action by asking whether the focused
    // widget offers this operation.
    _documentActions.append({action, a});
    // The operation is captured by value; the target widget is looked up only when the action
    // fires, so the action never holds on to a widget.
    connect(action, &QAction::triggered, this, [this, a] { triggerDocumentAction(a); });
    return action;
}

void MainWindow::setupEditMenu()
{
    using D = documentActions;
    actionRegistry &r = *_registry;
    QMenu *edit = r.addMenu(QStringLiteral("menuEdit"), tr("&Edit"), menuBar());
    _historyActions = new historyActions(_session, _registry, edit, this);
    addDocumentAction(edit, "actCut", tr("C&ut"), QKeySequence(tr("Ctrl+X")), "edit-cut", D::Cut);
    addDocumentAction(edit, "actCopy", tr("&Copy"), QKeySequence(tr("Ctrl+C")), "edit-copy", D::Copy);
    addDocumentAction(edit, "actPaste", tr("&Paste"), QKeySequence(tr("Ctrl+V")), "edit-paste", D::Paste);
    addDocumentAction(edit, "actDelete", tr("&Delete"), QKeySequence(Qt::Key_Delete), "edit-delete", D::Delete);
    addDocumentAction(edit, "actRename", tr("&Rename"), QKeySequence(tr("F2")), "edit-rename", D::Rename);
    edit->addSeparator();
    QAction *find = r.add(QStringLiteral("actFind"), tr("&Find..."), QKeySequence(tr("Ctrl+F")),
                          QStringLiteral("edit-find"));
    edit->addAction(find);
    connect(find, &QAction::triggered, this, [] {
        // The target is whatever focused widget offers find; with none, or one that cannot find at
        // the moment, the command does nothing.
        if (findActions *target = focusTargets::findTarget(); target && target->canFind())
            target->startFind();
    });
    // Format is registered under mnuFormat and left empty here; setupFormatMenu, called below,
    // fetches it by that id and fills it.
    QMenu *format = r.addMenu(QStringLiteral("mnuFormat"), tr("&Format"), edit, QStringLiteral("format-text-bold"));
    edit->addMenu(format);
    edit->addSeparator();
    QAction *labels = r.add(QStringLiteral("actLabels"), tr("&Labels..."), QKeySequence(),
                            QStringLiteral("folder_color_picker"));
    QAction *status = r.add(QStringLiteral("actStatus"), tr("&Status..."), QKeySequence(),
                            QStringLiteral("applications-development"));
    QAction *settingsAction = r.add(QStringLiteral("actSettings"), tr("S&ettings"), QKeySequence(tr("F8")),
                                    QStringLiteral("preferences-system"));
    edit->addActions({labels, status, settingsAction});

    // In no menu, but its shortcut (if the user gives one) must work anywhere.
    addAction(addDocumentAction(nullptr, "actDuplicate", tr("Dupl&icate"), QKeySequence(), "folder-copy", D::Duplicate));
    // This must follow the creation of mnuFormat above, because setupFormatMenu fetches that menu
    // with menu().
    setupFormatMenu();

    // The numbers are the pages given to the settings window's setTab: 3 for labels, 4 for status;
    // Settings passes no page and so keeps the default -1.
    connect(labels, &QAction::triggered, this, [this] { settingsWindow(3); });
    connect(status, &QAction::triggered, this, [this] { settingsWindow(4); });
    connect(settingsAction, &QAction::triggered, this, [this] { settingsWindow(); });
    // What the focused widget offers may have changed since the focus moved.
    connect(edit, &QMenu::aboutToShow, this, &MainWindow::refreshActionStates);
}

void MainWindow::setupOrganizeMenu()
{
    using D = documentActions;
    QMenu *organize = _registry->addMenu(QStringLiteral("menuOrganize"), tr("&Organize"), menuBar());
    // The Organize entries are item commands like Cut or Paste: enabled and carried out through
    // the focused widget's documentActions.
    addDocumentAction(organize, "actNewText", tr("New &Text"), QKeySequence(tr("Ctrl+N")), "document-new", D::AddText);
    addDocumentAction(organize, "actNewFolder", tr("New &Folder"), QKeySequence(tr("Ctrl+Shift+N")), "folder-new",
                      D::AddFolder);
    organize->addSeparator();
    addDocumentAction(organize, "actMoveUp", tr("&Move Up"), QKeySequence(tr("Ctrl+Shift+Up")), "arrow-up", D::MoveUp);
    addDocumentAction(organize, "actMoveDown", tr("M&ove Down"), QKeySequence(tr("Ctrl+Shift+Down")), "arrow-down",
                      D::MoveDown);
    addDocumentAction(organize, "actMoveTo", tr("Move &to…"), QKeySequence(tr("Ctrl+Shift+M")), "go-next", D::MoveTo);
    organize->addSeparator();
    addDocumentAction(organize, "actMerge", tr("M&erge"), QKeySequence(tr("Ctrl+M")), "merge", D::Merge);
    addDocumentAction(organize, "actSplitDialog", tr("&Split…"), QKeySequence(tr("Ctrl+Shift+K")), "split",
                      D::SplitDialog);
    addDocumentAction(organize, "actSplitCursor", tr("Sp&lit at cursor"), QKeySequence(tr("Ctrl+K")), "split",
                      D::SplitCursor);
    // As for Edit, the enabled states are recomputed just before the menu opens.
    connect(organize, &QMenu::aboutToShow, this, &MainWindow::refreshActionStates);
}

void MainWindow::setupViewToolsHelpMenus()
{
    actionRegistry &r = *_registry;
    // View (filled by generateViewMenu)
    QMenu *view = r.addMenu(QStringLiteral("menuView"), tr("&View"), menuBar());
    // Mode is registered here but not placed in View; generateViewMenu puts it at the top each
    // time it rebuilds View.
    QMenu *mode = r.addMenu(QStringLiteral("menuMode"), tr("&Mode"), view);
    QAction *simple = r.add(QStringLiteral("actModeSimple"), tr("&Simple"));
    QAction *fiction = r.add(QStringLiteral("actModeFiction"), tr("&Fiction"));
    // The exclusive group keeps at most one mode checked; Fiction starts checked, and the mode
    // slots check their own entry again when called without a click.
    auto *group = new QActionGroup(this);
    group->setObjectName(QStringLiteral("actGroupMode"));
    group->setExclusive(true);
    for (QAction *a : {simple, fiction}) {
        a->setCheckable(true);
        group->addAction(a);
        mode->addAction(a);
    }
    fiction->setChecked(true);
    connect(simple, &QAction::triggered, this, &MainWindow::setViewModeSimple);
    connect(fiction, &QAction::triggered, this, &MainWindow::setViewModeFiction);

    // Tools
    QMenu *tools = r.addMenu(QStringLiteral("menuTools"), tr("&Tools"), menuBar());
    QAction *spellcheck = r.add(QStringLiteral("actSpellcheck"), tr("&Spellcheck"), QKeySequence(tr("F9")),
                                QStringLiteral("tools-check-spelling"));
    // Checkable so that it can mirror the project's spellcheck setting through
    // showSpellcheckState; its toggled signal is connected in setupSpellingMenu, and only when a
    // spell checker is installed.
    spellcheck->setCheckable(true);
    QAction *frequency = r.add(QStringLiteral("actToolFrequency"), tr("&Frequency Analyzer"));
    QAction *statistics = r.add(QStringLiteral("actWritingStats"), tr("&Writing statistics"),
                                QKeySequence(tr("Ctrl+Shift+H")));
    // Dictionary stays empty here; updateMenuDict fills it, and setupSpellingMenu hides it when no
    // spell checker is installed.
    QMenu *dict = r.addMenu(QStringLiteral("menuDict"), tr("Dictionary"), tools);
    tools->addActions({spellcheck, frequency, statistics});
    connect(statistics, &QAction::triggered, this, &MainWindow::writingStatistics);
    tools->addMenu(dict);
    connect(frequency, &QAction::triggered, this, &MainWindow::frequencyAnalyzer);
    // This looks up actSpellcheck and menuDict by id, so it has to run after both are registered
    // above.
    setupSpellingMenu(tools);

    // Help
    QMenu *help = r.addMenu(QStringLiteral("menuHelp"), tr("&Help"), menuBar());
    QAction *showHelp = r.add(QStringLiteral("actShowHelp"), tr("&Show help texts"), QKeySequence(tr("Ctrl+Shift+B")),
                              QStringLiteral("system-help"));
    // It starts unchecked; makeUIConnections ties each help label's visibility to this action's
    // toggled signal.
    showHelp->setCheckable(true);
    showHelp->setChecked(false);
    QAction *about = r.add(QStringLiteral("actAbout"), tr("&About"), QKeySequence(), QStringLiteral("stock_view-details"));
    about->setToolTip(tr("About Narrix"));
    help->addActions({showHelp, about});
    connect(about, &QAction::triggered, this, &MainWindow::about);
}

void MainWindow::setupFormatMenu()
{
    actionRegistry &r = *_registry;
    // mnuFormat comes from setupEditMenu, which calls this method right after creating it.
    QMenu *format = menu(QStringLiteral("mnuFormat"));
    QMenu *header = r.addMenu(QStringLiteral("mnuHeader"), tr("&Header"), format);
    using F = formatActions;
    // One table row per command: registry id, menu text, shortcut, an optional theme icon (null
    // for none) and the format operation it applies.
    struct entry {
        const char *id;
        QString text;
        QKeySequence shortcut;
        const char *icon;
        F::format operation;
    };
    const QList<entry> headers{
        {"actHeaderSetextL1", tr("&Level 1 (setext)"), QKeySequence(tr("Ctrl+Alt+1")), nullptr, F::TitleSetext1},
        {"actHeaderSetextL2", tr("Level &2"), QKeySequence(tr("Ctrl+Alt+2")), nullptr, F::TitleSetext2},
        {"actHeaderAtxL1", tr("Level &1 (atx)"), QKeySequence(tr("Ctrl+1")), nullptr, F::TitleATX1},
        {"actHeaderAtxL2", tr("L&evel 2"), QKeySequence(tr("Ctrl+2")), nullptr, F::TitleATX2},
        {"actHeaderAtxL3", tr("Level &3"), QKeySequence(tr("Ctrl+3")), nullptr, F::TitleATX3},
        {"actHeaderAtxL4", tr("Level &4"), QKeySequence(tr("Ctrl+4")), nullptr, F::TitleATX4},
        {"actHeaderAtxL5", tr("Level &5"), QKeySequence(tr("Ctrl+5")), nullptr, F::TitleATX5},
        {"actHeaderAtxL6", tr("Level &6"), QKeySequence(tr("Ctrl+6")), nullptr, F::TitleATX6},
    };
    const QList<entry> inlines{
        {"actFormatBold", tr("&Bold"), QKeySequence(tr("Ctrl+B")), "format-text-bold", F::Bold},
        {"actFormatItalic", tr("&Italic"), QKeySequence(tr("Ctrl+I")), "format-text-italic", F::Italic},
        {"actFormatStrike", tr("&Strike"), QKeySequence(), "format-text-strikethrough", F::Strike},
        {"actFormatVerbatim", tr("&Verbatim"), QKeySequence(), nullptr, F::Verbatim},
        {"actFormatSuperscript", tr("Su&perscript"), QKeySequence(tr("Ctrl++")), nullptr, F::Superscript},
        {"actFormatSubscript", tr("Subsc&ript"), QKeySequence(tr("Ctrl+-")), nullptr, F::Subscript},
        {"actFormatCommentLines", tr("&Comment line(s)"), QKeySequence(tr("Ctrl+D")), nullptr, F::CommentLine},
    };
    const QList<entry> blocks{
        {"actFormatList", tr("&Unordered list"), QKeySequence(), "view-list", F::UnorderedList},
        {"actFormatOrderedList", tr("&Ordered list"), QKeySequence(), nullptr, F::OrderedList},
        {"actFormatBlockquote", tr("B&lockquote"), QKeySequence(), nullptr, F::Blockquote},
        {"actFormatCommentBlock", tr("Co&mment block"), QKeySequence(tr("Ctrl+Shift+C")), nullptr, F::Comment},
    };
    const entry clear{"actFormatClear", tr("Clear &formats"), QKeySequence(tr("Ctrl+0")), "format-text-none",
                      F::ClearFormat};

    // Registers the action, places it in the given menu, wires it to triggerFormat with its own
    // operation, and lists it in _formatActions so refreshActionStates enables or disables it
    // together with the others.
    auto make = [&](const entry &e, QMenu *into) {
        QAction *a = r.add(QLatin1String(e.id), e.text, e.shortcut, e.icon ? QLatin1String(e.icon) : QString());
        into->addAction(a);
        const F::format f = e.operation;
        connect(a, &QAction::triggered, this, [this, f] { triggerFormat(f); });
        _formatActions << a;
    };
    // The separator goes in after index 1, which splits the two setext levels from the six atx
    // levels.
    for (int i = 0; i < headers.size(); ++i) {
        make(headers.at(i), header);
        if (i == 1)
            header->addSeparator();
    }
    format->addMenu(header);
    for (const entry &e : inlines)
        make(e, format);
    format->addSeparator();
    for (const entry &e : blocks)
        make(e, format);
    format->addSeparator();
    make(clear, format);
    // Acts on the Markdown editor holding the focus, as the Format commands do.
    QAction *fix = r.add(QStringLiteral("actFormatFixTypography"), tr("Fix &typography"), QKeySequence(), QString());
    format->addAction(fix);
    connect(fix, &QAction::triggered, this, [] {
        // Only a focused target that is a QTextEdit is handed on; for any other target
        // dynamic_cast yields a null pointer.
        if (!smartTyping::fixTypography(dynamic_cast<QTextEdit *>(focusTargets::formatTarget())))
            statusMessage(tr("The typography was already right"));
    });
    // Listed with the format actions, so this command is enabled under exactly the same conditions
    // as Bold or Italic.
    _formatActions << fix;
    // The project's setting, changed through the project's history.
    QAction *smart = r.add(QStringLiteral("actSmartTypography"), tr("Smart typography &while typing"), QKeySequence(),
                           QString());
    smart->setCheckable(true);
    format->addAction(smart);
    // The click is recorded as a settingChange from the old value !on to the new value on, so Undo
    // can restore it; the setter lambda writes whatever value it is given into the project
    // settings.
    connect(smart, &QAction::triggered, this, [](bool on) {
        settingChange::make(
            tr("Smart typography"), [](const QVariant &v) { projectSettings::instance()->setSmartTypography(v.toBool()); },
            !on, on);
    });
    // The check is taken from the settings, not from the click, so it stays right after an undo, a
    // redo or another project's settings.
    const auto showSmart = [smart] { smart->setChecked(projectSettings::instance()->smartTypography()); };
    connect(projectSettings::instance(), &projectSettings::replaced, smart, showSmart);
    connect(projectSettings::instance(), &projectSettings::changed, smart, showSmart);
    // Run once now so the check matches the settings that are current when the menu is built.
    showSmart();
}

void MainWindow::setupDocks()
{
    _dckNavigation = new QDockWidget(tr("Navigation"), this);
    _dckNavigation->setObjectName(QStringLiteral("dckNavigation"));
    // An empty widget as the title bar hides the navigation dock's usual title.
    _dckNavigation->setTitleBarWidget(new QWidget(_dckNavigation));
    auto *nav = new QWidget(_dckNavigation);
    auto *navLayout = new QVBoxLayout(nav);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->setSpacing(0);
    _lblLogo = new QLabel(nav);
    _lblLogo->setObjectName(QStringLiteral("lbl_logo"));
    _lblLogo->setAlignment(Qt::AlignCenter);
    _lblLogo->setAutoFillBackground(true);
    _lblLogo->setStyleSheet(QStringLiteral("background: #354152;"));
    // With the height fixed at 96, h below is 96, so the logo is scaled to fit a 72 by 96 box
    // while keeping its proportions.
    _lblLogo->setFixedHeight(96);
    const QPixmap logo(appPath(QStringLiteral("tavrin/psdIcons/narrix.png")));
    // A missing image leaves the label as a plain coloured band.
    if (!logo.isNull()) {
        const int h = _lblLogo->height();
        _lblLogo->setPixmap(logo.scaled(h * 3 / 4, h, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    _lstTabs = new QListWidget(nav);
    _lstTabs->setObjectName(QStringLiteral("lstTabs"));
    _lstTabs->setIconSize(QSize(48, 48));
    _lstTabs->setSpacing(1);
    navLayout->addWidget(_lblLogo);
    // Stretch 1 gives the list all of the dock's height below the logo.
    navLayout->addWidget(_lstTabs, 1);
    _dckNavigation->setWidget(nav);
    addDockWidget(Qt::LeftDockWidgetArea, _dckNavigation);

    _dckCheatSheet = new QDockWidget(tr("Cheat sheet"), this);
    _dckCheatSheet->setObjectName(QStringLiteral("dckCheatSheet"));
    _cheatSheet = new cheatSheet(_dckCheatSheet);
    _dckCheatSheet->setWidget(_cheatSheet);
    addDockWidget(Qt::RightDockWidgetArea, _dckCheatSheet);

    _dckSearch = new QDockWidget(tr("Search"), this);
    _dckSearch->setObjectName(QStringLiteral("dckSearch"));
    auto *search = new searchPanel(_dckSearch);
    // Search results name items by ID; an ID that the outline model does not know is ignored, and
    // a known one opens through openIndex like any other outline item.
    connect(search, &searchPanel::openRequested, this, [this](const QString &ID) {
        if (const abstractItem *item = _session->models().mdlOutline->getItemByID(ID))
            openIndex(item->index());
    });
    _dckSearch->setWidget(search);
    addDockWidget(Qt::RightDockWidgetArea, _dckSearch);

    // The three docks share one style sheet.
    for (QDockWidget *dock : {_dckNavigation, _dckCheatSheet, _dckSearch})
        dock->setStyleSheet(S::dockSS());
}

void MainWindow::populateNavigation()
{
    // Icon names by position in tabMain: entry 0 goes with page 0 and so on; pages past the
    // seventh get a generic theme icon.
    static const QStringList icons{QStringLiteral("summary"),  QStringLiteral("general"),
                                   QStringLiteral("characters"), QStringLiteral("plots"),
                                   QStringLiteral("world"),    QStringLiteral("outline"),
                                   QStringLiteral("editor")};
    // Blocking the list's signals keeps clear() and the refill from changing the current row,
    // which would switch tabMain through the connection made in makeUIConnections.
    const QSignalBlocker blocker(_lstTabs);
    _lstTabs->clear();
    for (int i = 0; i < _tabMain->count(); ++i) {
        const QIcon icon = i < icons.size() ? themeIcon(icons.at(i))
                                            : QIcon::fromTheme(QStringLiteral("applications-debugging"));
        auto *item = new QListWidgetItem(icon, _tabMain->tabText(i), _lstTabs);
        // Only the height is forced, to 64 pixels; the width stays the item's own hint.
        item->setSizeHint(QSize(item->sizeHint().width(), 64));
        item->setToolTip(_tabMain->tabText(i));
        item->setTextAlignment(Qt::AlignCenter);
    }
    // TabDebug is 7: when there are eight or more pages, its row is hidden and its tab disabled,
    // so neither the list nor the tab bar reaches it.
    if (_tabMain->count() > TabDebug) {
        _lstTabs->item(TabDebug)->setHidden(true);
        _tabMain->setTabEnabled(TabDebug, false);
    }
    // Because the signals were blocked during the refill, the current row is set here from tabMain
    // directly.
    _lstTabs->setCurrentRow(_tabMain->currentIndex());
    S::styleMainWindow(this);
}

// ---------------------------------------------------------------- connections

void MainWindow::makeUIConnections()
{
    // The list and tabMain follow each other both ways; Qt emits no change when the index is
    // already current, so the pair does not loop.
    connect(_lstTabs, &QListWidget::currentRowChanged, _tabMain, &QTabWidget::setCurrentIndex, AUC);
    connect(_tabMain, &QTabWidget::currentChanged, _lstTabs, QOverload<int>::of(&QListWidget::setCurrentRow), AUC);
    connect(_tabMain, &QTabWidget::currentChanged, this, &MainWindow::tabMainChanged, AUC);
    // The side toolbar's group of panels follows the index of the current tab.
    connect(_tabMain, &QTabWidget::currentChanged, _collapsibleDockWidgets.data(),
            &collapsibleDockWidgets::setCurrentGroup, AUC);
    // The guided steps, in the order of clickCycle.
    const QList<QPushButton *> steps{_summary->nextButton(0),      _summary->nextButton(1),
                                     _characters->nextButtons().at(0), _summary->nextButton(2),
                                     _characters->nextButtons().at(1), _summary->nextButton(3),
                                     _characters->nextButtons().at(2)};
    // Button i calls clickCycle(i), so this list must stay in the order of the steps table there:
    // Summary's next button 0 is step 0, the first Characters button is step 2, and so on.
    for (int i = 0; i < steps.size(); ++i)
        connect(steps.at(i), &QPushButton::clicked, this, [this, i] { clickCycle(i); }, AUC);
    // Each help label shows and hides with Help > Show help texts; a label created after this call
    // is not connected.
    for (helpLabel *label : qAsConst(_helpLabels))
        connect(action(QStringLiteral("actShowHelp")), &QAction::toggled, label, &QWidget::setVisible, AUC);
    // Any change of focus recomputes which commands are enabled.
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::focusChanged, AUC);
    // The commands follow the focused view's selection, its rows and the clipboard too.
    auto *stateWatch = new actionStateWatch(this);
    // The watch follows the newly focused widget, so its changes can refresh the commands even
    // while the focus stays put.
    connect(qApp, &QApplication::focusChanged, stateWatch,
            [stateWatch](QWidget *, QWidget *now) { stateWatch->follow(now); });
    connect(stateWatch, &actionStateWatch::changed, this, &MainWindow::refreshActionStates);
    connect(_editorTab->revisions(), &revisionsPanel::writeBackRequested, _session, &projectSession::submitEditors, AUC);
    // The View menu's colouring and the spell-check entry show the project's
    // settings, wherever they are changed.
    const projectSettings *settings = projectSettings::instance();
    // Only the two keys that affect these menu entries cause an update; any other key is ignored.
    connect(settings, &projectSettings::changed, this, [this](projectSettings::key k) {
        if (k == projectSettings::key::viewSettings)
            updateViewMenuChecks();
        else if (k == projectSettings::key::spellcheck)
            showSpellcheckState();
    });
    // A replaced settings object can differ in both at once, so both are refreshed.
    connect(settings, &projectSettings::replaced, this, [this] {
        updateViewMenuChecks();
        showSpellcheckState();
    });
}

void MainWindow::showSpellcheckState()
{
    // On a checkable action, setChecked emits toggled when the state changes, which would call
    // toggleSpellcheck once connected; setupSpellingMenu therefore calls this before it connects.
    action(QStringLiteral("actSpellcheck"))->setChecked(projectSettings::instance()->spellcheck());
}

void MainWindow::repaintItemViews()
{
    // findChildren is recursive, so every item view under the window, in any page or dock,
    // repaints; update only schedules the repaint.
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>())
        view->viewport()->update();
}

void MainWindow::makeConnections()
{
    // Each panel undoes the connections it made for the previous models when
    // it is given new ones, so no click is ever delivered twice.
    const projectModels &m = _session->models();
    // The general and summary pages share the flat data model.
    _general->setModel(m.mdlFlatData);
    _summary->setModel(m.mdlFlatData);
    // The header names are set only when the flat model exists and has at least the two rows they
    // name; a null model, or one with fewer rows, keeps its headers.
    if (m.mdlFlatData && m.mdlFlatData->rowCount() >= 2) {
        m.mdlFlatData->setVerticalHeaderItem(0, new QStandardItem(tr("General info")));
        m.mdlFlatData->setVerticalHeaderItem(1, new QStandardItem(tr("Summary")));
    }
    // The remaining panels take the whole set of models and use what they need from it.
    _characters->setModels(m);
    _plots->setModels(m);
    _world->setModels(m);
    _outlineTab->setModels(m);
    _editorTab->setModels(m);
    search()->setModels(m);
    _cheatSheet->setModels(m);
}

void MainWindow::breakConnections()
{
    // The panels stay bound until the models are replaced on closing; the
    // editors that open items close here, once they have written back.
    _editorTab->mainEditor()->closeAllTabs();
    refreshActionStates();
}

// ---------------------------------------------------------------- slots

void MainWindow::tabMainChanged()
{
    // A page change can change what the focused widget offers, so the commands are re-evaluated.
    refreshActionStates();
}

void MainWindow::focusChanged(QWidget *old, QWidget *now)
{
    // Both widgets are ignored: refreshActionStates asks focusTargets for the current target
    // itself.
    Q_UNUSED(old);
    Q_UNUSED(now);
    refreshActionStates();
}

void MainWindow::refreshActionStates()
{
    // Example: with a read-only project open and a focused view that offers Copy and Delete, Copy
    // is enabled and Delete is not; with no project open, every item command is disabled.
    const bool open = _session->isOpen();
    // A read-only project offers Copy only.
    const bool writable = open && !_session->isReadOnly();
    // Each item command needs three things: an open project, a writable project unless the command
    // is Copy, and a focused target that offers this operation.
    for (const auto &[a, operation] : qAsConst(_documentActions))
        a->setEnabled(open && (writable || operation == documentActions::Copy) &&
                      focusTargets::documentTarget(operation) != nullptr);
    const findActions *finder = focusTargets::findTarget();
    // Find needs only an open project and a target able to find, so it also works on a read-only
    // project, unlike the formats.
    action(QStringLiteral("actFind"))->setEnabled(open && finder && finder->canFind());
    // Formats need a writable project and a focused format target; every action in _formatActions
    // shares this single state.
    const bool formats = writable && focusTargets::formatTarget() != nullptr;
    for (QAction *a : qAsConst(_formatActions))
        a->setEnabled(formats);
}

void MainWindow::triggerDocumentAction(documentActions::action a)
{
    // Found again at the moment of the command: only the widget holding the
    // focus is ever acted on.
    if (documentActions *target = focusTargets::documentTarget(a))
        target->triggerDocumentAction(a);
}

void MainWindow::triggerFormat(formatActions::format f)
{
    // As for item commands, the target is looked up at trigger time; with no target the click does
    // nothing.
    if (formatActions *target = focusTargets::formatTarget())
        target->applyFormat(f);
}

void MainWindow::generateViewMenu()
{
    QMenu *view = menu(QStringLiteral("menuView"));
    // clear() drops the entries, but the submenus made on an earlier run are children of View, so
    // they are deleted separately and forgotten before the new ones are made.
    view->clear();
    for (QMenu *m : qAsConst(_viewSubmenus))
        m->deleteLater();
    _viewSubmenus.clear();

    // Mode goes back in first, above the colouring submenus.
    view->addMenu(menu(QStringLiteral("menuMode")));
    view->addSeparator();

    // The texts are marked with QT_TR_NOOP and translated with tr() when the menus are made, so
    // the static table keeps the untranslated text.
    static const QList<viewMenuEntry> entries{
        {QT_TR_NOOP("Tree"), "view-list-tree", settingsView::tree,
         {{QT_TR_NOOP("Icon color"), settingsPart::icon}, {QT_TR_NOOP("Text color"), settingsPart::text},
          {QT_TR_NOOP("Background color"), settingsPart::background}}},
        {QT_TR_NOOP("Index cards"), "view-cards", settingsView::cork,
         {{QT_TR_NOOP("Icon"), settingsPart::icon}, {QT_TR_NOOP("Text"), settingsPart::text},
          {QT_TR_NOOP("Background"), settingsPart::background}, {QT_TR_NOOP("Border"), settingsPart::border},
          {QT_TR_NOOP("Corner"), settingsPart::corner}}},
        {QT_TR_NOOP("Outline"), "view-outline", settingsView::outline,
         {{QT_TR_NOOP("Icon color"), settingsPart::icon}, {QT_TR_NOOP("Text color"), settingsPart::text},
          {QT_TR_NOOP("Background color"), settingsPart::background}}},
    };
    // The five colour sources that every part offers; the untranslated text also goes into each
    // entry's data.
    static const char *const values[] = {QT_TR_NOOP("Nothing"), QT_TR_NOOP("POV"), QT_TR_NOOP("Label"),
                                         QT_TR_NOOP("Progress"), QT_TR_NOOP("Compile")};

    for (const viewMenuEntry &entry : entries) {
        auto *viewMenu = new QMenu(tr(entry.title), view);
        viewMenu->setIcon(QIcon::fromTheme(QLatin1String(entry.icon)));
        view->addMenu(viewMenu);
        _viewSubmenus << viewMenu;
        // v and p are copied so that each lambda keeps its own view and part after the loops move
        // on.
        const settingsView v = entry.view;
        for (const viewPart &part : entry.parts) {
            QMenu *partMenu = viewMenu->addMenu(tr(part.text));
            // One exclusive group per part, owned by the part's menu, so only one source can be
            // checked for each part.
            auto *group = new QActionGroup(partMenu);
            group->setExclusive(true);
            const settingsPart p = part.part;
            for (const char *value : values) {
                const QString element = QLatin1String(value);
                QAction *a = partMenu->addAction(tr(value));
                a->setCheckable(true);
                // The data is "<view name>,<part name>,<source>" with the untranslated source; for
                // the POV entry of Tree's icon part it joins viewName(tree), partName(icon) and
                // "POV" with commas, the text updateViewMenuChecks matches.
                a->setData(QStringLiteral("%1,%2,%3")
                               .arg(projectSettings::viewName(v), projectSettings::partName(p), element));
                group->addAction(a);
                // The views that draw with these colours follow the setting.
                connect(a, &QAction::triggered, this,
                        [v, p, element] { projectSettings::instance()->setColouring(v, p, element); });
            }
        }
    }
    // The new actions start unchecked, so the entries in force are marked right away.
    updateViewMenuChecks();
}

void MainWindow::updateViewMenuChecks()
{
    // The entries in force, in the form of the entries' data: "<view>,<part>,<source>".
    const projectSettings *settings = projectSettings::instance();
    QSet<QString> chosen;
    // All 15 view and part pairs are built, even those a view's menu lacks, such as Tree's border;
    // those strings simply match no entry.
    for (settingsView v : {settingsView::tree, settingsView::cork, settingsView::outline}) {
        for (settingsPart p : {settingsPart::icon, settingsPart::text, settingsPart::background, settingsPart::border,
                               settingsPart::corner})
            chosen << QStringLiteral("%1,%2,%3")
                          .arg(projectSettings::viewName(v), projectSettings::partName(p), settings->colouring(v, p));
    }
    for (QMenu *viewMenu : qAsConst(_viewSubmenus)) {
        // findChildren also reaches the entries inside each part submenu, since the part menus are
        // children of the view menu; entries that are not checkable are skipped.
        for (QAction *a : viewMenu->findChildren<QAction *>()) {
            if (a->isCheckable())
                a->setChecked(chosen.contains(a->data().toString()));
        }
    }
}

void MainWindow::setViewModeSimple()
{
    projectSettings::instance()->setViewMode(QStringLiteral("simple"));
    // Simple mode switches to the editor page when that page exists.
    if (_tabMain->count() > TabRedac)
        _tabMain->setCurrentIndex(TabRedac);
    // On the welcome page the docks are hidden: change what will be restored.
    if (_stack && _stack->currentIndex() == 1)
        _collapsibleDockWidgets->setDockVisibility(_dckNavigation, false);
    else
        _dckVisibility.insert(QStringLiteral("dckNavigation"), false);
    // Hides the POV choices and the navigation dock's button, then checks Simple in case this was
    // called without a click.
    showFictionElements(false);
    action(QStringLiteral("actModeSimple"))->setChecked(true);
}

void MainWindow::showFictionElements(bool visible)
{
    // The same three elements are hidden in simple mode and shown in fiction mode; the last one
    // goes through the side toolbar.
    _editorTab->redacMetadata()->properties()->setPOVVisible(visible);
    _outlineTab->outlineItemEditor()->setPOVVisible(visible);
    _collapsibleDockWidgets->setDockButtonVisible(_dckNavigation, visible);
}

void MainWindow::setViewModeFiction()
{
    // Mirrors setViewModeSimple without the page switch: the navigation dock is shown now or later
    // through the kept visibility, the fiction elements return and Fiction is checked.
    projectSettings::instance()->setViewMode(QStringLiteral("fiction"));
    if (_stack && _stack->currentIndex() == 1)
        _collapsibleDockWidgets->setDockVisibility(_dckNavigation, true);
    else
        _dckVisibility.insert(QStringLiteral("dckNavigation"), true);
    showFictionElements(true);
    action(QStringLiteral("actModeFiction"))->setChecked(true);
}

// ---------------------------------------------------------------- spelling

void MainWindow::setupSpellingMenu(QMenu *tools)
{
    // Both were registered in setupViewToolsHelpMenus before this call.
    QAction *spellcheck = action(QStringLiteral("actSpellcheck"));
    QMenu *dict = _registry->menu(QStringLiteral("menuDict"));
    // Shown as it stands before the switch is heard: spelling is on by default.
    showSpellcheckState();
    if (Spellchecker::isInstalled()) {
        // The group makes the dictionary entries exclusive; it lives with the window, and
        // updateMenuDict empties and refills it.
        _dictGroup = new QActionGroup(this);
        _dictGroup->setExclusive(true);
        updateMenuDict();
        // Connected after the initial state is set, so building the menu does not write the
        // setting.
        connect(spellcheck, &QAction::toggled, this, &MainWindow::toggleSpellcheck);
        return;
    }
    // Nothing to check with: say what would make spell checking work.
    spellcheck->setVisible(false);
    dict->menuAction()->setVisible(false);
    // Each supported library, a pair of name and extra text, gets an entry registered as
    // "actInstall" followed by its name, which opens that library's URL.
    for (const auto &lib : Spellchecker::supportedLibraries()) {
        QAction *install = _registry->add(QStringLiteral("actInstall") + lib.first,
                                          tr("Install %1%2 to use spellcheck").arg(lib.first, lib.second));
        install->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
        const QString url = Spellchecker::getLibraryURL(lib.first);
        connect(install, &QAction::triggered, this, [url] { openURL(url); });
        tools->addAction(install);
    }
}

void MainWindow::updateMenuDict()
{
    QMenu *menu = _registry->menu(QStringLiteral("menuDict"));
    // Without a spell checker no group exists, so this does nothing.
    if (!_dictGroup || !menu)
        return;
    menu->clear();
    // The group is emptied so that it holds only the entries made below.
    for (QAction *a : _dictGroup->actions())
        _dictGroup->removeAction(a);

    // A project without a dictionary takes the default; one whose
    // dictionary this machine lacks gets the default for this session only,
    // so that saving keeps the writer's choice for the machines that have it.
    // The editors follow the dictionary in force.
    projectSettings *settings = projectSettings::instance();
    const QString stored = settings->dictionary();
    // Example: with nothing stored and a non-empty dictionary in force, that name is saved as the
    // project's choice; with a stored name that is unavailable, the settings keep it, the session
    // uses the one in force and its problem is reported at the end.
    QString inForce = Spellchecker::dictionaryInForce(stored);
    if (stored.isEmpty() && !inForce.isEmpty())
        settings->setDictionary(inForce);
    const bool replaced = !stored.isEmpty() && !Spellchecker::isAvailable(stored);
    // In every case the session's dictionary follows the one in force, before the menu is built.
    setSessionDictionary(inForce);

    for (const auto &lib : Spellchecker::availableDictionaries()) {
        // Each library gets a disabled heading: its name, or a note when it has no installed
        // dictionaries.
        QAction *title = menu->addAction(lib.second.isEmpty() ? tr("%1 has no installed dictionaries").arg(lib.first)
                                                               : lib.first);
        title->setEnabled(false);
        for (const QString &name : lib.second) {
            QAction *a = menu->addAction(name);
            a->setCheckable(true);
            // The library name is kept in the data so that setDictionary can build the full name
            // with normalizeDictName.
            a->setData(lib.first);
            // The check marks the dictionary in force, which differs from the stored one when that
            // one was unavailable.
            a->setChecked(Spellchecker::normalizeDictName(lib.first, name) == inForce);
            _dictGroup->addAction(a);
            connect(a, &QAction::triggered, this, &MainWindow::setDictionary);
        }
        menu->addSeparator();
    }
    const QStringList installed = Spellchecker::availableLibraries();
    // Supported libraries that are not installed follow the installed ones as disabled notes.
    for (const auto &lib : Spellchecker::supportedLibraries()) {
        if (installed.contains(lib.first))
            continue;
        menu->addAction(tr("%1%2 is not installed").arg(lib.first, lib.second))
            ->setEnabled(false);
        menu->addSeparator();
    }
    // Reported once the menu is built, and only when a stored dictionary was unavailable.
    if (replaced)
        reportDictionaryProblem(inForce);
}

void MainWindow::setDictionary()
{
    // From a menu entry the sender is that entry; when called directly, the group's checked entry
    // is used, and with neither nothing changes.
    auto *chosen = qobject_cast<QAction *>(sender());
    if (!chosen)
        chosen = _dictGroup ? _dictGroup->checkedAction() : nullptr;
    if (!chosen)
        return;
    // '&' marks a mnemonic in Qt menu texts and is removed; the library name from the data and the
    // plain text make the name that is stored.
    const QString name = Spellchecker::normalizeDictName(chosen->data().toString(), chosen->text().remove(QLatin1Char('&')));
    // The session's choice first: the editors follow the dictionary in
    // force once, to the new one.
    setSessionDictionary(name);
    projectSettings::instance()->setDictionary(name);
    // The chosen dictionary's problem, if it has one, is shown at once.
    reportDictionaryProblem(name);
}

void MainWindow::reportDictionaryProblem(const QString &name)
{
    const std::shared_ptr<BasicDictionary> d = Spellchecker::getDictionary(name);
    // A null dictionary or an empty problem text shows nothing.
    if (d && !d->problem().isEmpty())
        statusMessage(d->problem(), 10000, 2);
}

void MainWindow::toggleSpellcheck(bool value)
{
    // The editors follow the setting.
    projectSettings::instance()->setSpellcheck(value);
}

void MainWindow::centerChildWindow(QWidget *window)
{
    // A null window is ignored.
    if (!window)
        return;
    QRect r = window->frameGeometry();
    // The child's frame is centred on the main window's frame: for example, a 400 by 300 child
    // over a window centred at (800, 500) moves its top-left corner to (600, 350).
    r.moveCenter(frameGeometry().center());
    window->move(r.topLeft());
}

void MainWindow::settingsWindow(int tab)
{
    // Made anew each time, so that it shows the settings as they are now.
    auto *window = new ::settingsWindow(_session, this);
    // Deleted on close, so each call starts from a new window showing the settings as they are
    // then.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Label colours are no setting: the views drawing with them repaint here.
    connect(window, &::settingsWindow::labelColorsChanged, this, &MainWindow::repaintItemViews);
    // Application modal: the rest of the program takes no input while it is open.
    window->setWindowModality(Qt::ApplicationModal);
    // It edits the open project: it goes with it.
    connect(_session, &projectSession::projectClosing, window, &QWidget::close);
    // -1 is passed on when no page was asked for.
    window->setTab(tab);
    window->show();
    centerChildWindow(window);
}

// The about box is opened here once it exists.
void MainWindow::frequencyAnalyzer()
{
    // One window, kept while the program runs.
    auto *window = findChild<::frequencyAnalyzer *>();
    // findChild searches the whole tree under the window and reuses the first analyzer it finds;
    // the window is made and centred only the first time.
    if (!window) {
        window = new ::frequencyAnalyzer(_session, this);
        centerChildWindow(window);
    }
    // It re-reads its settings on each opening before it is brought to the front.
    window->readSettings();
    window->show();
    window->raise();
    window->activateWindow();
}
void MainWindow::writingStatistics()
{
    // One window, kept while the program runs; it follows the open project.
    auto *window = findChild<writingStatsWindow *>();
    if (!window) {
        window = new writingStatsWindow(_session, this);
        centerChildWindow(window);
    }
    // Refreshed on each opening, so it shows the current state of the project.
    window->refresh();
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::about()
{
    // A new about box each time, deleted when it is closed.
    auto *box = new aboutDialog(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    centerChildWindow(box);
}

void MainWindow::clickCycle(int i)
{
    // (tab, page of the Summary stack or sub-tab of the Characters page).
    static const QList<QPair<int, int>> steps{{TabSummary, 1}, {TabPersos, 0}, {TabSummary, 2}, {TabPersos, 1},
                                              {TabSummary, 3}, {TabPersos, 2}, {TabPlots, -1}};
    // Indexes outside 0 to 6 are ignored.
    if (i < 0 || i >= steps.size())
        return;
    // Example: i = 2 gives {TabSummary, 2}, so the Summary stack shows page 2 and then tabMain
    // switches to Summary; i = 6 only switches to Plots, as -1 goes with neither branch.
    const auto [tab, page] = steps.at(i);
    if (tab == TabSummary)
        _summary->stack()->setCurrentIndex(page);
    else if (tab == TabPersos)
        _characters->tabPersos()->setCurrentIndex(page);
    // The inner page is set before the tab switch, so the page is already on the right step when
    // it appears.
    _tabMain->setCurrentIndex(tab);
    // The step asks to describe a character: with none yet, the first one is
    // made, so the page's fields take typing at once (Undo takes it back).
    if (tab == TabPersos && _session->models().mdlCharacter && _session->models().mdlCharacter->list().isEmpty()
        && !_session->isReadOnly())
        _characters->addCharacter();
}
void MainWindow::doCompile()
{
    // Compiling needs an open project.
    if (!_session->isOpen())
        return;
    // _compileDialog is a QPointer: the dialog deletes itself on close and the pointer becomes
    // null, so the next call makes a new one, while an open dialog is reused.
    if (!_compileDialog) {
        auto *dialog = new exporterDialog(_session->currentProject(), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The window compiles the open project: it goes with it.
        connect(_session, &projectSession::projectClosing, dialog, &QWidget::close);
        // When the session reports a new project path, the open dialog takes it.
        connect(_session, &projectSession::projectPathChanged, dialog, &exporterDialog::setProjectPath);
        _compileDialog = dialog;
    }
    _compileDialog->show();
    centerChildWindow(_compileDialog);
    _compileDialog->raise();
    _compileDialog->activateWindow();
}

void MainWindow::doImport()
{
    if (!_session->isOpen())
        return;
    // One import window at a time; it closes itself with the project (and
    // is gone once closed, though it may wait a moment to be freed).
    auto *open = findChild<importerDialog *>(QString(), Qt::FindDirectChildrenOnly);
    // A hidden importer that is still waiting to be freed does not block a new one.
    if (open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    QString startID;
    const QModelIndex current = _editorTab->treeRedacOutline()->currentIndex();
    auto *outline = _session->models().mdlOutline;
    // The import starts in the folder that is current in the Editor tree; an invalid index has a
    // null model, so with nothing current startID stays empty.
    if (current.model() == outline && outline->itemFromIndex(current)->isFolder())
        startID = outline->ID(current);
    auto *dialog = new importerDialog(_session, startID, this);
    dialog->show();
    centerChildWindow(dialog);
}

void MainWindow::openIndex(const QModelIndex &index)
{
    // Items open through the Editor page's tree; the editor area follows itemOpenRequested.
    QTreeView *tree = _editorTab->treeRedacOutline();
    if (!index.isValid()) {
        // The outline's root: nothing selected in the tree, the whole outline in the editor.
        if (!tree->model() || !tree->selectionModel())
            return;
        // The selection is cleared before the signal, so while the whole outline is shown the tree
        // has nothing selected.
        _tabMain->setCurrentIndex(TabRedac);
        tree->selectionModel()->clear();
        emit itemOpenRequested(QModelIndex(), false);
        return;
    }
    // An index from any other model is ignored rather than mapped.
    if (tree->model() != index.model())
        return;
    _tabMain->setCurrentIndex(TabRedac);
    // Column 0 of the row is used: an index in column 3 of row 5 opens row 5, column 0, the index
    // the tree and the editor area work with.
    const QModelIndex title = index.sibling(index.row(), 0);
    tree->setCurrentIndex(title);
    tree->scrollTo(title);
    emit itemOpenRequested(title, false);
}

void MainWindow::openIndexes(const QModelIndexList &indexes)
{
    // Invalid indexes are skipped; each valid one opens in a new tab, and neither the tree's
    // current item nor the page changes.
    for (const QModelIndex &index : indexes) {
        if (index.isValid())
            emit itemOpenRequested(index.sibling(index.row(), 0), true);
    }
}
