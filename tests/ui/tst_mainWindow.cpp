// Main window lifecycle: opening, the reports of a missing or damaged project,
// saving (on demand, after a pause, on closing), failed saves, the title, the
// enabled actions, the docks and the window's own keys in the settings store.
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/storage/projectStorage.h"
#include "core/storage/zipArchive.h"
#include "ui/window/mainwindow.h"
#include "core/models/projectModels.h"
#include "ui/session/projectSession.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/worldModel.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/actions/documentActions.h"
#include "ui/base/pendingEditor.h"
#include "ui/widgets/statusLabel.h"
#include "ui/pages/welcome.h"
#include "ui/settings/settingsWindow.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QAbstractItemModel>
#include <QLayout>
#include <QPointer>
#include <QtTest>

namespace {

// An editor that holds typed text the model has not received yet.
class fakePendingEditor : public QWidget, public pendingEditor
{
    Q_OBJECT
    Q_INTERFACES(pendingEditor)
public:
    // Keeps the model it writes into without owning it; the text it holds reaches the model only
    // when submit is called, which is how the close path is expected to collect edits not yet
    // passed on.
    fakePendingEditor(QWidget *parent, QStandardItemModel *model)
        : QWidget(parent)
        , model(model)
    {
    }
    // Not owned: it belongs to the session's models, so the editor must not be asked to submit
    // after the project that gave this model has closed.
    QStandardItemModel *model;
    // Text typed but not yet handed to the model; an empty string means there is nothing to write.
    QString pending;
    void submit() override
    {
        // Skipping empty text keeps an idle editor from blanking the title cell when the session
        // asks every editor to submit.
        if (!pending.isEmpty())
            model->setItem(0, 0, new QStandardItem(pending));
        // Cleared after writing so a second submit, for instance a save followed by a close, does
        // not write the same text again.
        pending.clear();
    }
};

// A view that offers some item commands and records those it receives.
class fakeOutlineView : public QWidget, public documentActions
{
    Q_OBJECT
    Q_INTERFACES(documentActions)
public:
    using QWidget::QWidget;
    // Copy, Delete and MoveUp only, so the window's Paste action has to stay disabled while this
    // view has the focus.
    actionSet offered = Copy | Delete | MoveUp;
    // Every command received, in order of arrival; the focus test counts these, expecting two
    // (MoveUp, then Delete) and nothing more once the focus has moved elsewhere.
    QList<action> received;
    actionSet offeredDocumentActions() const override { return offered; }
    void triggerDocumentAction(action a) override { received << a; }
};

// The models of a project file as they read back from disk.
struct onDisk : projectModels {
    // Parent of the models createEmpty makes; members are built in declaration order, so it exists
    // before the constructor body runs and the models go with it when the onDisk value is
    // destroyed.
    QObject owner;
    explicit onDisk(const QString &project)
    {
        // Empty models come first, so that loadProject has somewhere to put what it reads.
        createEmpty(&owner);
        result = ::loadProject(project, this);
    }
    // Kept for the caller; the checks in this file read only the title.
    loadResult result;
    // The book title is row 0, column 0 of the flat data, the same cell makeProject and setTitle
    // write; with no item there the result is an empty string, which matches no expected title.
    QString title() const { return mdlFlatData->item(0, 0) ? mdlFlatData->item(0, 0)->text() : QString(); }
};

} // namespace

// A change made to the project settings.
using settingChange = std::function<void(projectSettings *)>;
// Registering the std::function type lets QTest::addColumn and QFETCH carry a lambda from a data
// row into the test slot.
Q_DECLARE_METATYPE(settingChange)

class tst_mainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir store;
    // Built anew by init and deleted by cleanup; some tests delete and rebuild it part way to
    // imitate a restart.
    MainWindow *mw = nullptr;
    // A fresh folder for each test; every project lives inside it, so deleting it in cleanup
    // removes them all.
    QTemporaryDir *dir = nullptr;
    // Each message the window asked to show, in order, as recorded by the handler set in
    // initTestCase; tests clear it before the step they check.
    QList<dialogs::messageRequest> messages;
    // What every message request answers; init resets it to Ok, and a test sets Save, Discard,
    // Cancel or No just before the step that asks.
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    // The path every file dialog returns; empty after init, which a file dialog would return on
    // cancel.
    QString chosenFile;
    // Each file dialog request received, so a test can check how the dialog was configured, e.g.
    // whether it was told to confirm overwriting.
    QList<dialogs::fileRequest> fileRequests;

    // The folder of the projects disappears and a file takes its name, so
    // nothing can be saved there; the function returned brings it back.
    std::function<void()> loseProjectFolder()
    {
        // The folder of the temporary directory, in which every project of the test lives.
        const QString folder = dir->path();
        const QString moved = folder + "-moved";
        // If the folder cannot be moved, the returned function fails the test when it is called
        // instead of restoring anything.
        if (!QDir().rename(folder, moved))
            return [] { QFAIL("the project folder could not be moved away"); };
        // An empty file takes the folder's name, so any path inside that folder now runs through a
        // file and cannot be created.
        QFile blocker(folder);
        blocker.open(QIODevice::WriteOnly);
        blocker.close();
        return [folder, moved] {
            // The blocker must go first: the moved folder cannot be renamed back while a file
            // holds its name.
            QVERIFY(QFile::remove(folder));
            QVERIFY(QDir().rename(moved, folder));
        };
    }

    // An empty array when the file cannot be opened, so a missing file compares unequal to any
    // non-empty content captured earlier.
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The size of the editor font a project kept as a folder holds.
    static int editorFontSizeIn(const QString &settingsFile)
    {
        // The settings of a project kept as a folder are JSON; the editor font is stored under
        // textEditor.font as a QFont string.
        const QJsonObject stored = QJsonDocument::fromJson(bytesOf(settingsFile)).object();
        QFont font;
        // If the key is missing, fromString fails and the font keeps the size of a default QFont,
        // which is why the caller checks the value it reads against the value it will set.
        font.fromString(stored.value("textEditor").toObject().value("font").toString());
        return font.pointSize();
    }

    // A new project made from the "Novel" template and written by closing it.
    QString makeProject(const QString &name, bool zip = true, int noChangesDelay = 5, bool saveOnQuit = true)
    {
        // Projects are named inside the fresh temporary folder of the test.
        const QString path = dir->filePath(name);
        // findItems searches the whole template tree; first assumes the "Novel" template is
        // present.
        QTreeWidgetItem *novel = mw->welcome()->templateTree()->findItems("Novel", Qt::MatchExactly | Qt::MatchRecursive).first();
        mw->welcome()->changeTemplate(novel, 0);
        // Creating the file opens the new project at once, so the settings below apply to that
        // open project.
        mw->welcome()->createFile(path, true);
        // These settings are written with the project when it closes, so a later loadProject reads
        // them back: zip or folder, the pause before a save in seconds, and whether quitting
        // saves.
        projectSettings::instance()->setSaveToZip(zip);
        projectSettings::instance()->setAutoSaveNoChangesDelay(noChangesDelay);
        projectSettings::instance()->setSaveOnQuit(saveOnQuit);
        // A change to the title makes the close write the project, and gives every test a known
        // title, "First title", to read back.
        mw->session()->models().mdlFlatData->setItem(0, 0, new QStandardItem("First title"));
        // An empty path tells the caller that the first close failed; some callers verify the path
        // is not empty.
        if (!mw->session()->closeProject())
            return QString();
        return path;
    }

    // Replacing the item is a change of the flat-data model, which is what marks the project
    // modified and restarts the pause-save timer in the tests below.
    void setTitle(const QString &title) { mw->session()->models().mdlFlatData->setItem(0, 0, new QStandardItem(title)); }

private slots:
    void initTestCase()
    {
        // Test mode sends writable standard paths to test locations, away from the user's own
        // data.
        QStandardPaths::setTestModeEnabled(true);
        // A store of our own: other test programs may run at the same time.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        // Proves the settings now land in the temporary store, so clear() in init cannot touch the
        // user's real settings.
        QVERIFY(QSettings().fileName().startsWith(store.path()));
        // Icon names in the menu table are checked against this theme, found among the program's
        // own icons.
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << appPath("icons"));
        QIcon::setThemeName("NumixTvr");
        // From here on no real message box opens: each request is recorded and answered with
        // whatever answer holds at that moment.
        dialogs::setMessageHandler([this](const dialogs::messageRequest &r) {
            messages << r;
            return answer;
        });
        // File dialogs likewise return chosenFile without blocking, and each request is recorded
        // for inspection.
        dialogs::setFileHandler([this](const dialogs::fileRequest &r) {
            fileRequests << r;
            return chosenFile;
        });
    }

    void init()
    {
        // Keys such as lastProject, recentFiles, docks and autoLoad would otherwise carry over
        // from the previous test into the new window.
        QSettings().clear();
        messages.clear();
        answer = QMessageBox::Ok;
        chosenFile.clear();
        fileRequests.clear();
        dir = new QTemporaryDir;
        // The window is built after the store is cleared, so it reads default settings.
        mw = new MainWindow;
        mw->show();
        // Waiting for exposure makes the later visibility checks on docks and the window
        // meaningful.
        QVERIFY(QTest::qWaitForWindowExposed(mw));
    }

    void cleanup()
    {
        // The window goes before the folder that holds its projects.
        delete mw;
        mw = nullptr;
        delete dir;
        dir = nullptr;
    }

    void constructedOnWelcomePage()
    {
        QCOMPARE(mw->objectName(), QString("MainWindow"));
        QCOMPARE(mw->windowTitle(), QString("Narrix"));
        // Page 0 of the stack is the welcome page; the tests below see page 1 once a project is
        // open.
        QCOMPARE(mw->stack()->currentIndex(), 0);
        QVERIFY(mw->session()->currentProject().isEmpty());
        QVERIFY(!mw->session()->saveTimer()->isActive());
        QVERIFY(mw->session()->saveTimerNoChanges()->isSingleShot());
        // Commands that need an open project start disabled.
        for (QAction *a : {mw->action("actSave"), mw->action("actSaveAs"), mw->action("actCloseProject"), mw->action("actImport"), mw->action("actCompile"),
                           mw->action("actSettings")})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        for (QMenu *m : {mw->menu("menuEdit"), mw->menu("menuView"), mw->menu("menuOrganize"), mw->menu("menuTools"), mw->menu("menuHelp")})
            QVERIFY2(!m->menuAction()->isEnabled(), qPrintable(m->objectName()));
        QVERIFY(mw->action("actOpen")->isEnabled());
        QVERIFY(mw->menu("menuRecents")->menuAction()->isEnabled());
        QVERIFY(mw->action("actQuit")->isEnabled());
        // Default docks: all hidden on the welcome page, navigation remembered as shown.
        QVERIFY(!mw->dckNavigation()->isVisible());
        QVERIFY(!mw->dckSearch()->isVisible());
        QCOMPARE(mw->dockVisibility().value("dckNavigation"), true);
        QCOMPARE(mw->dockVisibility().value("dckSearch"), false);
        // Only dock names are recorded; no LOCK entry appears.
        QVERIFY(!mw->dockVisibility().contains("LOCK"));
    }

    void menuTable_data()
    {
        // Shortcuts are written in portable text; an empty shortcut means the action has none and
        // an empty icon skips the icon check.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("icon");
        QTest::newRow("open") << "actOpen" << "&Open" << "Ctrl+O" << "document-open";
        QTest::newRow("save") << "actSave" << "&Save" << "Ctrl+S" << "document-save";
        QTest::newRow("save as") << "actSaveAs" << "Sa&ve as..." << "Ctrl+Shift+S" << "document-save-as";
        QTest::newRow("close") << "actCloseProject" << "&Close project" << "" << "window-close";
        QTest::newRow("import") << "actImport" << "&Import…" << "F7" << "document-import";
        QTest::newRow("compile") << "actCompile" << "Co&mpile" << "F6" << "document-export";
        QTest::newRow("quit") << "actQuit" << "&Quit" << "Ctrl+Q" << "application-exit";
        QTest::newRow("undo") << "actUndo" << "&Undo" << "Ctrl+Z" << "edit-undo";
        QTest::newRow("redo") << "actRedo" << "&Redo" << "Ctrl+Shift+Z" << "edit-redo";
        QTest::newRow("delete") << "actDelete" << "&Delete" << "Del" << "edit-delete";
        QTest::newRow("rename") << "actRename" << "&Rename" << "F2" << "edit-rename";
        QTest::newRow("find") << "actFind" << "&Find..." << "Ctrl+F" << "edit-find";
        QTest::newRow("labels") << "actLabels" << "&Labels..." << "" << "folder_color_picker";
        QTest::newRow("settings") << "actSettings" << "S&ettings" << "F8" << "preferences-system";
        QTest::newRow("move down") << "actMoveDown" << "M&ove Down" << "Ctrl+Shift+Down" << "arrow-down";
        QTest::newRow("new text") << "actNewText" << "New &Text" << "Ctrl+N" << "document-new";
        QTest::newRow("new folder") << "actNewFolder" << "New &Folder" << "Ctrl+Shift+N" << "folder-new";
        QTest::newRow("move to") << "actMoveTo" << "Move &to…" << "Ctrl+Shift+M" << "go-next";
        QTest::newRow("split cursor") << "actSplitCursor" << "Sp&lit at cursor" << "Ctrl+K" << "split";
        QTest::newRow("spellcheck") << "actSpellcheck" << "&Spellcheck" << "F9" << "tools-check-spelling";
        QTest::newRow("help texts") << "actShowHelp" << "&Show help texts" << "Ctrl+Shift+B" << "system-help";
        QTest::newRow("superscript") << "actFormatSuperscript" << "Su&perscript" << "Ctrl++" << "";
        QTest::newRow("setext 1") << "actHeaderSetextL1" << "&Level 1 (setext)" << "Ctrl+Alt+1" << "";
        QTest::newRow("clear") << "actFormatClear" << "Clear &formats" << "Ctrl+0" << "format-text-none";
    }
    void menuTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, shortcut);
        QFETCH(QString, icon);
        // Found by object name among all descendants of the window, menus included.
        auto *action = mw->findChild<QAction *>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        // PortableText makes the comparison independent of the platform and its language.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
        // Redo answers both usual keys.
        if (name == "actRedo")
            QCOMPARE(action->shortcuts().value(1).toString(QKeySequence::PortableText), QString("Ctrl+Y"));
        if (!icon.isEmpty())
            QCOMPARE(action->icon().name(), icon);
    }

    void menuOrder()
    {
        // Turns a menu into its item texts, with "-" for each separator, so the order can be
        // compared as one list.
        auto texts = [](QMenu *menu) {
            QStringList list;
            for (QAction *a : menu->actions())
                list << (a->isSeparator() ? QString("-") : a->text());
            return list;
        };
        // The exact order of the File menu, separators included.
        QCOMPARE(texts(mw->menu("menuFile")), (QStringList{"&Open", "&Recent", "&Save", "Sa&ve as...", "&Close project",
                                                   "Restore from &backup…", "-", "&Import…", "Co&mpile", "-", "&Quit"}));
        QCOMPARE(texts(mw->menu("menuEdit")), (QStringList{"&Undo", "&Redo", "Undo &History", "-", "C&ut", "&Copy", "&Paste", "&Delete", "&Rename", "-", "&Find...", "&Format",
                                                   "-", "&Labels...", "&Status...", "S&ettings"}));
        QCOMPARE(texts(mw->menu("menuOrganize")), (QStringList{"New &Text", "New &Folder", "-", "&Move Up", "M&ove Down",
                                                       "Move &to…", "-", "M&erge", "&Split…", "Sp&lit at cursor"}));
        // Only the first five items of the View menu are fixed here.
        QCOMPARE(texts(mw->menu("menuView")).mid(0, 5), (QStringList{"&Mode", "-", "Tree", "Index cards", "Outline"}));
        // The help texts toggle starts unchecked.
        QVERIFY(mw->action("actShowHelp")->isCheckable() && !mw->action("actShowHelp")->isChecked());
        QCOMPARE(mw->action("actAbout")->toolTip(), QString("About Narrix"));
    }

    void openMissingFile()
    {
        // The file is never created, so loading must report it missing.
        const QString lost = dir->filePath("lost.tvr");
        mw->session()->loadProject(lost);
        // One warning only, and the same text goes to the status label.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QString("Warning"));
        const QString text = QString("The file %1 does not exist. Has it been moved or deleted?").arg(lost);
        QCOMPARE(messages.first().text, text);
        QCOMPARE(mw->statusLabelWidget()->text(), text);
        // Nothing opens: the window stays on the welcome page with its plain title.
        QVERIFY(mw->session()->currentProject().isEmpty());
        QCOMPARE(mw->stack()->currentIndex(), 0);
        QCOMPARE(mw->windowTitle(), QString("Narrix"));
    }

    void openUnreadableFile()
    {
        // A file with the project extension but plain text inside.
        const QString junk = dir->filePath("junk.tvr");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a project");
        f.close();
        mw->session()->loadProject(junk);
        // Only the title and the presence of the path in the message are checked, not the full
        // wording.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QString("Error"));
        QVERIFY(messages.first().text.contains(junk));
        QVERIFY(mw->session()->currentProject().isEmpty());
        QCOMPARE(mw->stack()->currentIndex(), 0);
    }

    void titlesAndActionsThroughOpenAndClose_data()
    {
        // The file name opened and the window title expected for it; "[*]" is the place where Qt
        // shows the modified mark.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        // With or without the extension the title is the name without ".tvr".
        QTest::newRow("with extension") << "Novel.tvr" << "Novel[*] - Narrix";
        QTest::newRow("without extension") << "Novel" << "Novel[*] - Narrix";
    }
    void titlesAndActionsThroughOpenAndClose()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        // The project is always created as Novel.tvr; the second row then renames it so the opened
        // file has no extension.
        const QString path = makeProject("Novel.tvr");
        QVERIFY(!path.isEmpty());
        QCOMPARE(mw->windowTitle(), QString("Narrix"));
        if (file != "Novel.tvr")
            QVERIFY(QFile::rename(path, dir->filePath(file)));

        mw->session()->loadProject(dir->filePath(file));
        QCOMPARE(mw->windowTitle(), title);
        QCOMPARE(mw->session()->currentProject(), dir->filePath(file));
        // The open project is recorded as lastProject; the close below clears it again.
        QCOMPARE(QSettings().value("lastProject").toString(), dir->filePath(file));
        QCOMPARE(mw->statusLabelWidget()->text(), QString("Project %1 loaded.").arg(dir->filePath(file)));
        // The title marks unsaved changes, and a save clears the mark.
        QVERIFY(!mw->isWindowModified());
        mw->session()->models().mdlFlatData->setItem(0, 0, new QStandardItem("Another title"));
        // The change to the title turns the modified mark on and saveDatas turns it off.
        QVERIFY(mw->isWindowModified());
        QVERIFY(mw->session()->saveDatas());
        QVERIFY(!mw->isWindowModified());
        QCOMPARE(mw->stack()->currentIndex(), 1);
        QVERIFY(messages.isEmpty());
        // With a project open the project commands come on, while Open and Recent go off.
        QVERIFY(mw->action("actSave")->isEnabled() && mw->menu("menuHelp")->menuAction()->isEnabled());
        QVERIFY(!mw->action("actOpen")->isEnabled() && !mw->menu("menuRecents")->menuAction()->isEnabled());
        // The Novel template has twenty top-level outline items.
        QCOMPARE(mw->session()->models().mdlOutline->rootItem->childCount(), 20);

        // Tabs and the navigation list follow each other.
        mw->tabMain()->setCurrentIndex(MainWindow::TabPlots);
        QCOMPARE(mw->lstTabs()->currentRow(), int(MainWindow::TabPlots));
        mw->lstTabs()->setCurrentRow(MainWindow::TabRedac);
        QCOMPARE(mw->tabMain()->currentIndex(), int(MainWindow::TabRedac));

        // The Redac tab is current at this close, so it is the one recorded.
        QVERIFY(mw->session()->closeProject());
        QCOMPARE(mw->windowTitle(), QString("Narrix"));
        QVERIFY(mw->session()->currentProject().isEmpty());
        QCOMPARE(QSettings().value("lastProject").toString(), QString());
        QCOMPARE(mw->stack()->currentIndex(), 0);
        QVERIFY(!mw->action("actSave")->isEnabled() && !mw->menu("menuHelp")->menuAction()->isEnabled());
        QVERIFY(mw->action("actOpen")->isEnabled());
        // The models are emptied after the close.
        QCOMPARE(mw->session()->models().mdlOutline->rootItem->childCount(), 0);
        // The tab shown when the project closed comes back with it.
        mw->session()->loadProject(dir->filePath(file));
        QCOMPARE(mw->tabMain()->currentIndex(), int(MainWindow::TabRedac));
    }

    // Item commands act on the focused widget only, and are enabled after
    // what it offers.
    void itemCommandsReachOnlyTheFocusedView()
    {
        // The project is opened after makeProject closed it, so its pages are live.
        const QString path = makeProject("Focus.tvr");
        mw->session()->loadProject(path);
        // Focus changes only take effect in the active window.
        mw->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mw));
        mw->tabMain()->setCurrentIndex(MainWindow::TabRedac);
        QWidget *page = mw->tabMain()->widget(MainWindow::TabRedac);
        // A fake view placed inside the Redac page; it takes focus itself and also contains a line
        // edit.
        auto *view = new fakeOutlineView(page);
        view->setFocusPolicy(Qt::StrongFocus);
        auto *inside = new QLineEdit(view);
        // A second line edit outside the view, on the same page, to move the focus away from it.
        auto *outside = new QLineEdit(page);
        page->layout()->addWidget(view);
        page->layout()->addWidget(outside);
        view->show();
        outside->show();

        inside->setFocus();
        // QTRY because focus moves are delivered through events rather than at once.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(inside));
        // The focus sits on a line edit inside the view, yet the view's Copy and MoveUp are
        // enabled: the commands follow the view that contains the focus.
        QVERIFY(mw->action("actCopy")->isEnabled());
        QVERIFY(mw->action("actMoveUp")->isEnabled());
        // Paste is not in the view's offered set.
        QVERIFY(!mw->action("actPaste")->isEnabled());
        QVERIFY(!mw->action("actFormatBold")->isEnabled()); // no Markdown editor here
        // The action is forwarded to the view, which records it.
        mw->action("actMoveUp")->trigger();
        QCOMPARE(view->received, QList<documentActions::action>{documentActions::MoveUp});

        // The Delete key on the focused view reaches it through the window's action.
        view->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view));
        // The key press on the view arrives as the window's Delete action and is forwarded as a
        // Delete command.
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(view->received.last(), documentActions::Delete);

        // With the focus elsewhere nothing reaches the view.
        outside->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(outside));
        // Outside the view nothing is offered, so Delete is disabled.
        QVERIFY(!mw->action("actDelete")->isEnabled());
        QTest::keyClick(outside, Qt::Key_Delete);
        // Neither the key nor Copy reaches the view: its list still holds only MoveUp and Delete.
        mw->action("actCopy")->trigger();
        QCOMPARE(view->received.size(), 2);
    }

    // The name typed may gain ".tvr": the question comes on the final name.
    void saveAsAsksAboutTheFinalName_data()
    {
        // The answer to the overwrite question: Ok replaces the other project, Cancel keeps it.
        QTest::addColumn<int>("reply");
        QTest::newRow("replace") << int(QMessageBox::Ok);
        QTest::newRow("keep the other project") << int(QMessageBox::Cancel);
    }
    void saveAsAsksAboutTheFinalName()
    {
        QFETCH(int, reply);
        // Book.tvr is the project that may be replaced; its bytes are kept to prove a refusal
        // leaves it untouched.
        const QString other = makeProject("Book.tvr");
        const QByteArray before = bytesOf(other);
        const QString path = makeProject("Novel.tvr");
        mw->session()->loadProject(path);
        setTitle("Novel's own");
        messages.clear();
        fileRequests.clear();
        answer = QMessageBox::StandardButton(reply);
        // Chosen without the extension, so ".tvr" is added and the final name hits Book.tvr.
        chosenFile = dir->filePath("Book");
        mw->action("actSaveAs")->trigger();

        QCOMPARE(fileRequests.size(), 1);
        // The file dialog is told not to confirm overwriting, since it only sees "Book"; the
        // window asks itself about Book.tvr.
        QVERIFY(!fileRequests.first().confirmOverwrite);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, QString("Overwrite existing project %1 ?").arg(other));
        if (reply == QMessageBox::Cancel) {
            // Refused: the other file is unchanged byte for byte and the project stays where it
            // was.
            QCOMPARE(bytesOf(other), before);
            QCOMPARE(mw->session()->currentProject(), path);
        } else {
            // Accepted: Book.tvr now holds this project's title and becomes the current project.
            QCOMPARE(onDisk(other).title(), QString("Novel's own"));
            QCOMPARE(mw->session()->currentProject(), other);
        }
    }

    // Each open and close replaces the models; the old ones are freed.
    void closedProjectsAreFreed()
    {
        const QString path = makeProject("Cycle.tvr");
        // Flushing deferred deletions first keeps models already on their way out from being
        // counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The number of models alive with no project open, the baseline the loop must return to.
        const int liveBefore = mw->findChildren<QAbstractItemModel *>().size();
        QList<QPointer<QAbstractItemModel>> old;
        // Twenty open-and-close rounds; seven models are collected each time.
        for (int i = 0; i < 20; ++i) {
            QVERIFY(mw->session()->loadProject(path));
            const projectModels &m = mw->session()->models();
            old << m.mdlOutline << m.mdlCharacter << m.mdlPlots << m.mdlWorld << m.mdlFlatData << m.mdlLabels
                << m.mdlStatus;
            QVERIFY(mw->session()->closeProject());
        }
        // Models may be deleted later rather than at once, so pending deletions are run before
        // checking.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QAbstractItemModel> &model : qAsConst(old))
            QVERIFY(model.isNull());
        // The count back at the baseline shows nothing piles up across the rounds.
        QCOMPARE(mw->findChildren<QAbstractItemModel *>().size(), liveBefore);
    }

    // With "saveOnQuit" off, quitting with changes asks first.
    void quitAsksAboutUnsavedChanges_data()
    {
        // The answer to the quit question, whether the window then closes, and the title found on
        // disk afterwards.
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("quits");
        QTest::addColumn<QString>("onDiskTitle");
        QTest::newRow("save") << int(QMessageBox::Save) << true << "Unsaved edit";
        QTest::newRow("discard") << int(QMessageBox::Discard) << true << "First title";
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << "First title";
    }
    void quitAsksAboutUnsavedChanges()
    {
        QFETCH(int, reply);
        QFETCH(bool, quits);
        QFETCH(QString, onDiskTitle);
        // Arguments: zip, a five-second pause, and saveOnQuit off so quitting has to ask.
        const QString path = makeProject("Quit.tvr", true, 5, false);
        mw->session()->loadProject(path);
        // Nothing changed yet: no question.
        QVERIFY(!mw->session()->isModified());
        setTitle("Unsaved edit");
        // Stopping the pause-save keeps it from writing the change before the question, which
        // would leave nothing unsaved to ask about.
        mw->session()->saveTimerNoChanges()->stop();
        messages.clear();
        answer = QMessageBox::StandardButton(reply);
        QCOMPARE(mw->close(), quits);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Only Save writes the edit; Discard and Cancel leave "First title".
        QCOMPARE(onDisk(path).title(), onDiskTitle);
        // Cancel keeps the window shown.
        QCOMPARE(mw->isVisible(), !quits);
    }

    void unchangedProjectQuitsWithoutAQuestion()
    {
        const QString path = makeProject("Calm.tvr", true, 5, false);
        mw->session()->loadProject(path);
        messages.clear();
        QVERIFY(mw->close());
        QVERIFY(messages.isEmpty());
    }

    // The editor font chosen in the settings window belongs to the project:
    // with "saveOnQuit" it is saved on quitting, without it quitting asks
    // about it as about any unsaved change.
    void editorFontIsAChangeOfTheProject_data()
    {
        QTest::addColumn<bool>("saveOnQuit");
        QTest::addColumn<int>("reply");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved on quit") << true << int(QMessageBox::Ok) << 0 << true;
        QTest::newRow("asked, saved") << false << int(QMessageBox::Save) << 1 << true;
        QTest::newRow("asked, discarded") << false << int(QMessageBox::Discard) << 1 << false;
    }
    void editorFontIsAChangeOfTheProject()
    {
        QFETCH(bool, saveOnQuit);
        QFETCH(int, reply);
        QFETCH(int, questions);
        QFETCH(bool, saved);
        // The project is kept as a folder, here "Font" next to Font.tvr, whose settings.txt holds
        // the editor font.
        const QString path = makeProject("Font.tvr", false, 5, saveOnQuit);
        const QString stored = dir->filePath("Font/settings.txt");
        const int before = editorFontSizeIn(stored);
        // The new size must differ from the stored one, or the final comparison could not tell a
        // save from no save.
        QVERIFY(before > 0 && before != 37);
        mw->session()->loadProject(path);
        QVERIFY(!mw->session()->isModified());

        // Opens the settings window on its Views page.
        mw->settingsWindow(settingsWindow::Views);
        auto *size = mw->findChild<settingsWindow *>()->findChild<QSpinBox *>("spnEditorFontSize");
        QVERIFY(size);
        size->setValue(37);
        // The spin box change alone marks the project modified.
        QVERIFY(mw->session()->isModified());
        // Stopped so that the pause-save does not write the font before the quit is tested.
        mw->session()->saveTimerNoChanges()->stop();

        messages.clear();
        answer = QMessageBox::StandardButton(reply);
        QVERIFY(mw->close());
        // No question when saveOnQuit is on; one question, with three buttons, when it is off.
        QCOMPARE(messages.size(), questions);
        if (questions)
            QCOMPARE(messages.first().buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // The stored size is the new one after a save and the old one after a discard.
        QCOMPARE(editorFontSizeIn(stored), saved ? 37 : before);
    }

    // Every change of a project setting is a change of the project, which
    // the pause-save then writes; what the window records on closing (the
    // page, the open tabs) and a value set to what it is are not.
    void settingChangesChangeTheProject_data()
    {
        // A lambda that changes the project settings, and whether that should count as a change of
        // the project.
        QTest::addColumn<settingChange>("change");
        QTest::addColumn<bool>("changes");
        using view = projectSettings::view;
        using part = projectSettings::viewPart;
        QTest::newRow("full-screen theme") << settingChange([](projectSettings *s) { s->setFullScreenTheme("dusk"); })
                                           << true;
        QTest::newRow("card style") << settingChange([](projectSettings *s) { s->setCorkStyle("old"); }) << true;
        // Sets the colouring of tree icons to POV.
        QTest::newRow("tree colouring")
            << settingChange([](projectSettings *s) { s->setColouring(view::tree, part::icon, "POV"); }) << true;
        QTest::newRow("revision rules")
            << settingChange([](projectSettings *s) { s->setRevisionRules({{600, 30}}); }) << true;
        QTest::newRow("spell check") << settingChange([](projectSettings *s) { s->setSpellcheck(false); }) << true;
        QTest::newRow("one file") << settingChange([](projectSettings *s) { s->setSaveToZip(false); }) << true;
        // The last page and the open tabs are not changes of the project, so they neither mark it
        // modified nor start the pause-save.
        QTest::newRow("page recorded") << settingChange([](projectSettings *s) { s->setLastTab(3); }) << false;
        QTest::newRow("tabs recorded")
            << settingChange([](projectSettings *s) { s->setOpenIndexes(QVariantList{0, QVariantList{}}); }) << false;
        // Setting the card style to its current value does not count as a change.
        QTest::newRow("the same card style")
            << settingChange([](projectSettings *s) { s->setCorkStyle(s->corkStyle()); }) << false;
    }
    void settingChangesChangeTheProject()
    {
        QFETCH(settingChange, change);
        QFETCH(bool, changes);
        const QString path = makeProject("Setting.tvr");
        mw->session()->loadProject(path);
        QVERIFY(!mw->session()->isModified());
        // Freshly loaded: not modified and no pause-save pending.
        QVERIFY(!mw->session()->saveTimerNoChanges()->isActive());
        change(projectSettings::instance());
        QCOMPARE(mw->session()->isModified(), changes);
        // A change starts the pause-save timer; a non-change leaves it stopped.
        QCOMPARE(mw->session()->saveTimerNoChanges()->isActive(), changes);
    }

    // A failed automatic save leaves a mark that stays until a save works.
    void failedAutomaticSaveStaysVisible()
    {
        // A one-second pause so the automatic save fires well inside the five-second wait below.
        const QString path = makeProject("Auto.tvr", true, 1);
        mw->session()->loadProject(path);
        QVERIFY(!mw->saveFailureMark()->isVisible());
        // From here the project folder is a file, so the automatic save must fail.
        const auto restore = loseProjectFolder();

        setTitle("Typed while the disk is gone");
        // The pause-save runs on its own and its failure must show the mark.
        QTRY_VERIFY_WITH_TIMEOUT(mw->saveFailureMark()->isVisible(), 5000);
        QVERIFY(!mw->session()->saveFailure().isEmpty());
        // The mark's tooltip carries the reason for the failure.
        QCOMPARE(mw->saveFailureMark()->toolTip(), mw->session()->saveFailure());
        // The transient message goes; the mark does not.
        mw->statusLabelWidget()->hide();
        QVERIFY(mw->saveFailureMark()->isVisible());

        restore();
        // Once the folder is back, a save by hand succeeds and removes the mark and the stored
        // failure.
        QVERIFY(mw->session()->saveDatas());
        QVERIFY(!mw->saveFailureMark()->isVisible());
        QVERIFY(mw->session()->saveFailure().isEmpty());
        // The edit made while the disk was gone reaches the file.
        QCOMPARE(onDisk(path).title(), QString("Typed while the disk is gone"));
    }

    // A file that is not one of our projects is refused at once and never
    // written, whatever happens next.
    void notAProjectIsNeitherOpenedNorWritten_data()
    {
        QTest::addColumn<QString>("name");
        // The file name and the bytes written into it.
        QTest::addColumn<QByteArray>("content");
        // Zip archives built in memory: one with unrelated entries, one laid out like a
        // word-processor document.
        const QByteArray zip = zipArchive::build({{"photos/cat.txt", "a cat"}, {"notes.txt", "hello"}});
        const QByteArray docx = zipArchive::build({{"[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>"},
                                                   {"word/document.xml", "<?xml version=\"1.0\"?><w:document/>"}});
        QTest::newRow("text file") << "Notes.tvr" << QByteArray("Dear diary,\nnothing happened.\n");
        // The first half of a valid zip, so its directory at the end is missing.
        QTest::newRow("truncated zip") << "Cut.tvr" << zip.left(zip.size() / 2);
        QTest::newRow("zip with other content") << "Photos.tvr" << zip;
        // The docx has another extension as well as other content.
        QTest::newRow("word document") << "Manuscript.docx" << docx;
    }
    void notAProjectIsNeitherOpenedNorWritten()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString path = dir->filePath(name);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        messages.clear();
        chosenFile = path;
        // Open uses the file dialog, which returns chosenFile.
        mw->action("actOpen")->trigger();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QString("Error"));
        QVERIFY(!mw->session()->isOpen());
        QCOMPARE(mw->stack()->currentIndex(), 0);
        // A refused file is not added to the recent files.
        QVERIFY(welcomeWidget::recentFiles().isEmpty());
        // Closing with nothing open succeeds.
        QVERIFY(mw->session()->closeProject());
        QVERIFY(mw->close());
        // Even after the window closes, the file keeps its exact bytes.
        QCOMPARE(bytesOf(path), content);
        // And no other entry, such as a backup or a project folder, appears beside it.
        QCOMPARE(QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{name});
    }

    // A project read with problems is saved over its file only when the
    // writer agrees; automatic saves never do it.
    void projectReadWithProblemsAsksBeforeSaving_data()
    {
        // The answer to the close question, whether the project closes, and whether the damaged
        // file gets the edit.
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("overwritten");
        QTest::newRow("save over it") << int(QMessageBox::Save) << true << true;
        QTest::newRow("close without saving") << int(QMessageBox::Discard) << true << false;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
        // SaveAll is the save-as answer here; the copy goes to chosenFile, set below to Rescued.
        QTest::newRow("save as") << int(QMessageBox::SaveAll) << true << false;
    }
    void projectReadWithProblemsAsksBeforeSaving()
    {
        QFETCH(int, reply);
        QFETCH(bool, closes);
        QFETCH(bool, overwritten);
        // Kept as a folder with a one-second pause, so a file can be removed from it and the
        // pause-save fires quickly.
        const QString path = makeProject("Damaged.tvr", false, 1);
        // Without labels.txt the project reads with a problem.
        QVERIFY(QFile::remove(dir->filePath("Damaged/labels.txt")));
        // Kept to prove a refused save also leaves the other files of the project untouched.
        const QByteArray settingsBefore = bytesOf(dir->filePath("Damaged/settings.txt"));
        mw->session()->loadProject(path);
        // A project read with problems needs the writer's consent before it is saved over.
        QVERIFY(mw->session()->needsConsentToSave());
        setTitle("Edited after the damage");
        // The pause-save does not write over the damaged project.
        QTRY_VERIFY_WITH_TIMEOUT(mw->saveFailureMark()->isVisible(), 5000);
        QCOMPARE(onDisk(path).title(), QString("First title"));

        messages.clear();
        answer = QMessageBox::StandardButton(reply);
        chosenFile = dir->filePath("Rescued");
        // Cancel keeps the project open; the other answers close it.
        QCOMPARE(mw->session()->closeProject(), closes);
        QCOMPARE(messages.first().buttons,
                 QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::Discard | QMessageBox::Cancel);
        // Only Save writes the edit over the damaged project.
        QCOMPARE(onDisk(path).title(), overwritten ? QString("Edited after the damage") : QString("First title"));
        if (!overwritten)
            QCOMPARE(bytesOf(dir->filePath("Damaged/settings.txt")), settingsBefore);
        if (reply == QMessageBox::SaveAll)
            QCOMPARE(onDisk(dir->filePath("Rescued.tvr")).title(), QString("Edited after the damage"));
        QCOMPARE(mw->session()->isOpen(), !closes);
    }

    void missingFilesOneErrorEach()
    {
        // Kept as a folder, so single files can be removed from it.
        const QString path = makeProject("Folder.tvr", false);
        const QString folder = dir->filePath("Folder");
        QVERIFY(QFileInfo(folder).isDir());
        // Two files removed, so two problems are expected.
        QVERIFY(QFile::remove(folder + "/labels.txt"));
        QVERIFY(QFile::remove(folder + "/status.txt"));
        messages.clear();
        mw->session()->loadProject(path);
        QStringList texts;
        // Each missing file gives its own error message.
        for (const auto &m : messages) {
            QCOMPARE(m.title, QString("Error"));
            texts << m.text;
        }
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts.contains(" * labels.txt wasn't found in project file."));
        QVERIFY(texts.contains(" * status.txt wasn't found in project file."));
        // The load still succeeds, and the status label says it had errors.
        QCOMPARE(mw->statusLabelWidget()->text(), QString("Project %1 loaded with some errors.").arg(path));
        QCOMPARE(mw->session()->currentProject(), path);
    }

    void changeOfAnyModelRestartsTheTimer_data()
    {
        // The index of the change made below, one model per row and two for the outline.
        QTest::addColumn<int>("which");
        QTest::newRow("outline text") << 0;
        QTest::newRow("outline row added") << 1;
        QTest::newRow("character added") << 2;
        QTest::newRow("plot added") << 3;
        QTest::newRow("world entry added") << 4;
        QTest::newRow("book title") << 5;
        QTest::newRow("label renamed") << 6;
        QTest::newRow("status row removed") << 7;
    }
    void changeOfAnyModelRestartsTheTimer()
    {
        QFETCH(int, which);
        const QString path = makeProject("Timer.tvr");
        mw->session()->loadProject(path);
        QVERIFY(!mw->session()->saveTimerNoChanges()->isActive());
        // Five seconds, the pause makeProject sets by default, times 1000.
        QCOMPARE(mw->session()->saveTimerNoChanges()->interval(), 5000);
        // The first child of the first top-level item in the Novel template; it is assumed to be
        // an outlineItem.
        auto *scene = static_cast<outlineItem *>(mw->session()->models().mdlOutline->rootItem->child(0)->child(0));
        switch (which) {
        case 0: mw->session()->models().mdlOutline->setData(scene->index(Outline::text), "Once upon a time"); break;
        case 1: mw->session()->models().mdlOutline->appendItem(new outlineItem(nullptr, "New", "md"), QModelIndex()); break;
        case 2: mw->session()->models().mdlCharacter->addCharacter(); break;
        case 3: mw->session()->models().mdlPlots->addPlot(); break;
        case 4: mw->session()->models().mdlWorld->addItem("Sea"); break;
        case 5: setTitle("Another"); break;
        // Assumes the template has a label at row 1 and a status at row 4.
        case 6: mw->session()->models().mdlLabels->item(1)->setText("Thought"); break;
        case 7: mw->session()->models().mdlStatus->removeRow(4); break;
        }
        // Whatever model changed, the pause-save timer is now running.
        QVERIFY(mw->session()->saveTimerNoChanges()->isActive());

        // Switched off in the project settings: no save after a pause.
        mw->session()->saveTimerNoChanges()->stop();
        // With the pause-save switched off in the settings, a later change leaves the timer
        // stopped.
        projectSettings::instance()->setAutoSaveNoChanges(false);
        setTitle("Yet another");
        QVERIFY(!mw->session()->saveTimerNoChanges()->isActive());
    }

    void savedAfterAPause()
    {
        // A one-second pause, so the timer interval is 1000 ms.
        const QString path = makeProject("Pause.tvr", true, 1);
        mw->session()->loadProject(path);
        QCOMPARE(mw->session()->saveTimerNoChanges()->interval(), 1000);
        QVERIFY(!mw->session()->saveTimer()->isActive()); // autoSave is off by default
        // The periodic save runs every five minutes by default.
        QCOMPARE(mw->session()->saveTimer()->interval(), 5 * 60 * 1000);
        setTitle("Changed while open");
        // Right after the change the disk still holds the old title: the save waits for the pause.
        QCOMPARE(onDisk(path).title(), QString("First title"));
        QTRY_COMPARE_WITH_TIMEOUT(onDisk(path).title(), QString("Changed while open"), 5000);
        // The file is in place a moment before the window hears the save ended.
        QTRY_COMPARE(mw->statusLabelWidget()->text(), QString("Project Pause.tvr saved."));
        QCOMPARE(mw->session()->currentProject(), path);
    }

    void periodicSaveFollowsTheSettings()
    {
        const QString path = dir->filePath("Periodic.tvr");
        // Created directly, from whichever template the welcome page has selected.
        mw->welcome()->createFile(path, true);
        projectSettings::instance()->setAutoSave(true);
        // The periodic delay is set in minutes: 2 here gives 120000 ms.
        projectSettings::instance()->setAutoSaveDelay(2);
        QVERIFY(mw->session()->closeProject());
        mw->session()->loadProject(path);
        // With the periodic save on, the timer runs after loading and repeats.
        QVERIFY(mw->session()->saveTimer()->isActive());
        QVERIFY(!mw->session()->saveTimer()->isSingleShot());
        QCOMPARE(mw->session()->saveTimer()->interval(), 2 * 60 * 1000);
        QVERIFY(mw->session()->closeProject());
        // Closing the project stops it.
        QVERIFY(!mw->session()->saveTimer()->isActive());
    }

    void closingTheProjectAlwaysSaves()
    {
        const QString path = makeProject("Close.tvr");
        mw->session()->loadProject(path);
        // saveOnQuit is off, but closing the project still writes.
        projectSettings::instance()->setSaveOnQuit(false);
        setTitle("Saved on close");
        QVERIFY(mw->session()->closeProject());
        QCOMPARE(onDisk(path).title(), QString("Saved on close"));
    }

    void closingTheWindow_data()
    {
        // Whether quitting saves without asking.
        QTest::addColumn<bool>("saveOnQuit");
        QTest::newRow("save on quit") << true;
        QTest::newRow("no save on quit") << false;
    }
    void closingTheWindow()
    {
        QFETCH(bool, saveOnQuit);
        const QString path = makeProject("Quit.tvr", true, 5, saveOnQuit);
        mw->session()->loadProject(path);
        // The World tab, to see it recorded as the last tab.
        mw->tabMain()->setCurrentIndex(MainWindow::TabWorld);
        setTitle("Changed before quitting");
        answer = QMessageBox::Discard; // when asked about the unsaved change
        QVERIFY(mw->close());
        const onDisk disk(path);
        // With saveOnQuit the edit is written; without it the Discard answer keeps the first
        // title.
        QCOMPARE(disk.title(), saveOnQuit ? QString("Changed before quitting") : QString("First title"));
        if (saveOnQuit)
            QCOMPARE(projectSettings::instance()->lastTab(), int(MainWindow::TabWorld));
        // The project stays the last one, for the next start.
        QCOMPARE(QSettings().value("lastProject").toString(), path);
        QSettings store;
        // Closing the window writes its geometry, state, docks and toolbar into the settings
        // store.
        for (const char *key : {"geometry", "windowState", "docks", "toolbar"})
            QVERIFY2(store.contains(key), key);
    }

    void editorsWriteBackBeforeSaving()
    {
        const QString path = makeProject("Pending.tvr");
        mw->session()->loadProject(path);
        // The editor sits in the Infos page, does not have the focus, and has not passed its text
        // to the model yet.
        auto *editor = new fakePendingEditor(mw->tabMain()->widget(MainWindow::TabInfos), mw->session()->models().mdlFlatData);
        editor->pending = "Typed, not yet submitted";
        QVERIFY(mw->session()->closeProject());
        // The close collected the pending text before writing.
        QCOMPARE(onDisk(path).title(), QString("Typed, not yet submitted"));
    }

    void cellBeingEditedIsCommitted()
    {
        const QString path = makeProject("Cell.tvr");
        mw->session()->loadProject(path);
        mw->tabMain()->setCurrentIndex(MainWindow::TabInfos);
        // A table on the flat data, placed on the Infos page so the cell editor lives in the
        // window.
        auto *table = new QTableView(mw->tabMain()->widget(MainWindow::TabInfos));
        table->setModel(mw->session()->models().mdlFlatData);
        table->show();
        mw->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mw));
        // The cell that holds the title is made current and opened for editing.
        table->setCurrentIndex(mw->session()->models().mdlFlatData->index(0, 0));
        table->edit(mw->session()->models().mdlFlatData->index(0, 0));
        // The editor of the open cell takes the focus, which is how it is found.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText("Typed in the cell");
        mw->action("actSave")->trigger();
        // The save may run in the background, so the check waits until it has finished.
        mw->session()->document()->waitForSave();
        // The text still in the cell's editor reached the file.
        QCOMPARE(onDisk(path).title(), QString("Typed in the cell"));
    }

    void failedSaveKeepsTheProjectOpen()
    {
        const QString path = makeProject("Fail.tvr");
        mw->session()->loadProject(path);
        setTitle("Not lost");
        const auto restore = loseProjectFolder();
        // The folder moved away is a change on disk too: the writer keeps
        // this version, and every save until one succeeds writes over it.
        mw->session()->document()->allowOverwritingOutsideChanges();

        // The save fails, and the status label turns red with a warning.
        QVERIFY(!mw->session()->saveDatas());
        QCOMPARE(mw->statusLabelWidget()->text(), QString("WARNING: Project Fail.tvr not saved."));
        QVERIFY(mw->statusLabelWidget()->styleSheet().contains("red"));
        messages.clear();
        // A close that cannot save keeps the project open.
        QVERIFY(!mw->session()->closeProject());
        // The writer is told why, and what to do.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QString("Error"));
        QVERIFY(messages.first().text.contains("could not be saved, so it stays open"));
        // The message includes the stored reason for the failure.
        QVERIFY(messages.first().text.contains(mw->session()->saveFailure()));
        QCOMPARE(mw->session()->currentProject(), path);
        QCOMPARE(mw->stack()->currentIndex(), 1);
        // The edit is still in the model.
        QCOMPARE(mw->session()->models().mdlFlatData->item(0, 0)->text(), QString("Not lost"));

        // Quitting asks first; "No" keeps the window and the project.
        answer = QMessageBox::No;
        messages.clear();
        // The quit question defaults to No, and No keeps the window, the project and its docks.
        QVERIFY(!mw->close());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().defaultButton, QMessageBox::No);
        QVERIFY(mw->isVisible());
        QVERIFY(mw->dckNavigation()->isVisible());

        // The folder comes back: the next save works and the edit is there.
        restore();
        // Once the folder is back the close saves, and the edit made before the failure reaches
        // the file.
        QVERIFY(mw->session()->closeProject());
        QCOMPARE(onDisk(path).title(), QString("Not lost"));
    }

    void saveAs()
    {
        const QString path = makeProject("Novel.tvr");
        mw->session()->loadProject(path);
        setTitle("Copy");
        // An upper-case extension is not recognised as ".tvr", so the name gains ".tvr" and
        // becomes Novel.TVR.tvr.
        chosenFile = dir->filePath("Novel.TVR");
        mw->action("actSaveAs")->trigger();
        const QString copy = dir->filePath("Novel.TVR.tvr");
        QVERIFY(QFile::exists(copy));
        // The copy becomes the current project, the last project and the first recent file, while
        // the original keeps its first title.
        QCOMPARE(mw->session()->currentProject(), copy);
        QCOMPARE(mw->windowTitle(), QString("Novel.TVR[*] - Narrix"));
        QCOMPARE(QSettings().value("lastProject").toString(), copy);
        QCOMPARE(welcomeWidget::recentFiles().first(), copy);
        QCOMPARE(onDisk(copy).title(), QString("Copy"));
        QCOMPARE(onDisk(path).title(), QString("First title"));

        // A copy that cannot be written leaves the project where it was.
        chosenFile = dir->filePath("Novel.TVR.tvr/inside/New");
        mw->action("actSaveAs")->trigger();
        // The failed copy changes neither the current project, the title nor lastProject.
        QCOMPARE(mw->session()->currentProject(), copy);
        QCOMPARE(mw->windowTitle(), QString("Novel.TVR[*] - Narrix"));
        QCOMPARE(QSettings().value("lastProject").toString(), copy);
    }

    void recentFileClosesTheOpenProject()
    {
        const QString first = makeProject("First.tvr");
        const QString second = makeProject("Second.tvr");
        // The last file appended ends up first in the list.
        welcomeWidget::appendToRecentFiles(first);
        welcomeWidget::appendToRecentFiles(second);
        // Refreshes the welcome page and the Recent menu from the stored list.
        mw->welcome()->updateValues();
        QCOMPARE(mw->menu("menuRecents")->actions().size(), 2);
        mw->session()->loadProject(second);
        setTitle("Edited second");
        // The newest entry is listed first, so the last action is the older project.
        mw->menu("menuRecents")->actions().last()->trigger(); // First.tvr
        QCOMPARE(mw->session()->currentProject(), first);
        // Opening it moves it to the front of the recent files.
        QCOMPARE(welcomeWidget::recentFiles().first(), first);
        // Switching projects saved the edit to the second one.
        QCOMPARE(onDisk(second).title(), QString("Edited second"));
    }

    void docksSurviveTheWelcomePageAndARestart()
    {
        const QString path = makeProject("Docks.tvr");
        mw->session()->loadProject(path);
        QVERIFY(mw->dckNavigation()->isVisible());
        QVERIFY(!mw->dckSearch()->isVisible());
        // The search dock, hidden by default, is shown by hand.
        mw->dckSearch()->show();
        QVERIFY(mw->session()->closeProject());
        // The welcome page hides every dock, and reopening the project brings back the ones shown
        // before.
        QVERIFY(!mw->dckSearch()->isVisible());
        QVERIFY(!mw->dckNavigation()->isVisible());
        mw->session()->loadProject(path);
        QVERIFY(mw->dckSearch()->isVisible());
        QVERIFY(mw->close());
        // Closing the window records the docks in the settings store.
        QCOMPARE(QSettings().value("docks").toMap().value("dckSearch").toBool(), true);

        // A new window imitates a restart.
        delete mw;
        mw = new MainWindow;
        mw->show();
        QVERIFY(QTest::qWaitForWindowExposed(mw));
        // On the welcome page the docks stay hidden until a project opens.
        QVERIFY(!mw->dckSearch()->isVisible());
        mw->session()->loadProject(path);
        QVERIFY(mw->dckSearch()->isVisible());
        // The cheat sheet, never shown, stays hidden.
        QVERIFY(!mw->dckCheatSheet()->isVisible());
    }

    void storedBooleansReadTolerantly()
    {
        // Stored values of several kinds: the strings "false" and "yes" and a real boolean.
        QSettings().setValue("docks", QVariantMap{{"dckNavigation", "false"}, {"dckSearch", "yes"},
                                                  {"dckCheatSheet", false}});
        // The window is not shown; the stored values are read when it is built.
        delete mw;
        mw = new MainWindow;
        // The strings are read as booleans.
        QCOMPARE(mw->dockVisibility().value("dckNavigation"), false);
        QCOMPARE(mw->dockVisibility().value("dckSearch"), true);
        QCOMPARE(mw->dockVisibility().value("dckCheatSheet"), false);
    }

    void simpleModeHidesNavigation()
    {
        // The Research paper template opens in simple mode.
        QTreeWidgetItem *paper =
            mw->welcome()->templateTree()->findItems("Research paper", Qt::MatchExactly | Qt::MatchRecursive).first();
        mw->welcome()->changeTemplate(paper, 0);
        mw->welcome()->createFile(dir->filePath("Paper"), true);
        QCOMPARE(projectSettings::instance()->viewMode(), QString("simple"));
        QVERIFY(mw->action("actModeSimple")->isChecked());
        // Simple mode opens on the Redac tab without the navigation dock.
        QCOMPARE(mw->tabMain()->currentIndex(), int(MainWindow::TabRedac));
        QVERIFY(!mw->dckNavigation()->isVisible());
        // Fiction mode brings the navigation back and records the new mode.
        mw->action("actModeFiction")->trigger();
        QVERIFY(mw->dckNavigation()->isVisible());
        QCOMPARE(projectSettings::instance()->viewMode(), QString("fiction"));
    }

    void viewMenuStoresTheChoice()
    {
        mw->welcome()->createFile(dir->filePath("View"), true);
        QAction *border = nullptr;
        QAction *corner = nullptr;
        // The colouring choices carry view, part and value in their data; findChildren also
        // searches submenus.
        for (QAction *a : mw->menu("menuView")->findChildren<QAction *>()) {
            if (a->data().toString() == "Cork,Border,Label")
                border = a;
            if (a->data().toString() == "Cork,Corner,Label")
                corner = a;
        }
        QVERIFY(border && corner);
        // The corner is coloured by label by default.
        QVERIFY(corner->isChecked()); // the default corner colour
        QVERIFY(!border->isChecked());
        border->trigger();
        // Choosing from the menu records the colouring in the project settings.
        QCOMPARE(projectSettings::instance()->colouring(projectSettings::view::cork, projectSettings::viewPart::border),
                 QString("Label"));
        QVERIFY(border->isChecked());
        // Chosen elsewhere (the settings window), the menu shows it too.
        projectSettings::instance()->setColouring(projectSettings::view::cork, projectSettings::viewPart::border,
                                                  "Compile");
        QVERIFY(!border->isChecked());
        bool compileChecked = false;
        for (QAction *a : mw->menu("menuView")->findChildren<QAction *>())
            compileChecked |= a->data().toString() == "Cork,Border,Compile" && a->isChecked();
        QVERIFY(compileChecked);
    }

    void commandLineProjectOpensWhenShown()
    {
        const QString path = makeProject("Auto.tvr");
        // Cleared so the recent files after the automatic open hold exactly this project.
        QSettings().remove("recentFiles");
        delete mw;
        mw = new MainWindow;
        // The project to open is given before the window is shown, and opens only once it is.
        mw->setAutoLoadProject(path);
        mw->show();
        QTRY_COMPARE(mw->session()->currentProject(), path);
        // The request is used up once it is done.
        QVERIFY(mw->autoLoadProject().isEmpty());
        QCOMPARE(welcomeWidget::recentFiles(), QStringList{path});

        // "autoLoad" reopens the last project at the next start, not after a close.
        QSettings().setValue("autoLoad", true);
        QVERIFY(mw->close());
        delete mw;
        mw = new MainWindow;
        mw->show();
        QTRY_COMPARE(mw->session()->currentProject(), path);
        QVERIFY(mw->session()->closeProject());
        // A moment for anything queued, so that a reopen after the close would show up.
        QTest::qWait(50);
        QVERIFY(mw->session()->currentProject().isEmpty());
    }

    void demoProjectOpensFromACopy()
    {
        // The third top-level item of the template tree holds the demo projects.
        QTreeWidgetItem *demos = mw->welcome()->templateTree()->topLevelItem(2);
        QVERIFY(demos->childCount() > 0);
        QTreeWidgetItem *demo = demos->child(0);
        // Each demo item keeps its file name in UserRole.
        const QString file = demo->data(0, Qt::UserRole).toString();
        const QString shipped = appPath("sample-projects/" + file);
        QFile original(shipped);
        QVERIFY(original.open(QIODevice::ReadOnly));
        // The bytes of the shipped demo, kept to prove it is never written.
        const QByteArray before = original.readAll();
        original.close();

        mw->welcome()->changeTemplate(demo, 0);
        // Choosing a demo opens it at once; the create button then reads "Open" and the file name.
        QCOMPARE(mw->welcome()->createButton()->text(), QString("Open %1").arg(file));
        QVERIFY(!mw->session()->currentProject().isEmpty());
        QVERIFY(messages.isEmpty());
        QCOMPARE(QFileInfo(mw->session()->currentProject()).fileName(), file);
        // The project opened is a copy with the same file name, not the shipped file.
        QVERIFY(mw->session()->currentProject() != shipped);
        setTitle("Played with");
        // The edit is saved on close, into the copy only.
        QVERIFY(mw->session()->closeProject());
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), before);
        // The copy lives under the writable path, away from the temporary folder, so it is removed
        // by hand.
        QFile::remove(writablePath("sample-projects/" + file));
    }
};

// Builds the application object the window needs and runs every private slot; the moc include is
// needed because classes with Q_OBJECT are declared in this .cpp.
QTEST_MAIN(tst_mainWindow)
#include "tst_mainWindow.moc"
