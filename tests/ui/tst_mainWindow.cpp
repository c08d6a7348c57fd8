// Main window lifecycle: opening, the reports of a missing or damaged project,
// saving (on demand, after a pause, on closing), failed saves, the title, the
// enabled actions, the docks and the window's own keys in the settings store.
#include "enums.h"
#include "functions/functions.h"
#include "loadSave.h"
#include "mainwindow.h"
#include "models/Character.h"
#include "models/characterModel.h"
#include "models/outlineItem.h"
#include "models/outlineModel.h"
#include "models/plotModel.h"
#include "models/worldModel.h"
#include "settings.h"
#include "ui/dialogs.h"
#include "ui/statusLabel.h"
#include "ui/welcome.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// An editor that holds typed text the model has not received yet.
class pendingEditor : public QWidget
{
    Q_OBJECT
public:
    pendingEditor(QWidget *parent, QStandardItemModel *model)
        : QWidget(parent)
        , model(model)
    {
    }
    QStandardItemModel *model;
    QString pending;
public slots:
    void submit()
    {
        if (!pending.isEmpty())
            model->setItem(0, 0, new QStandardItem(pending));
        pending.clear();
    }
};

// The models of a project file as they read back from disk.
struct onDisk : projectModels {
    QObject owner;
    explicit onDisk(const QString &project)
    {
        createEmpty(&owner);
        result = ::loadProject(project, this);
    }
    loadResult result;
    QString title() const { return mdlFlatData->item(0, 0) ? mdlFlatData->item(0, 0)->text() : QString(); }
};

} // namespace

class tst_mainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir store;
    MainWindow *mw = nullptr;
    QTemporaryDir *dir = nullptr;
    QList<dialogs::messageRequest> messages;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    QString chosenFile;

    // A new project made from the "Novel" template and written by closing it.
    QString makeProject(const QString &name, bool zip = true, int noChangesDelay = 5)
    {
        const QString path = dir->filePath(name);
        QTreeWidgetItem *novel = mw->welcome->tree->findItems("Novel", Qt::MatchExactly | Qt::MatchRecursive).first();
        mw->welcome->changeTemplate(novel, 0);
        mw->welcome->createFile(path, true);
        settings::setValue("saveToZip", zip);
        settings::setValue("autoSaveNoChangesDelay", noChangesDelay);
        mw->mdlFlatData->setItem(0, 0, new QStandardItem("First title"));
        if (!mw->closeProject())
            return QString();
        return path;
    }

    void setTitle(const QString &title) { mw->mdlFlatData->setItem(0, 0, new QStandardItem(title)); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // A store of our own: other test programs may run at the same time.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        QVERIFY(QSettings().fileName().startsWith(store.path()));
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << appPath("icons"));
        QIcon::setThemeName("NumixTvr");
        dialogs::setMessageHandler([this](const dialogs::messageRequest &r) {
            messages << r;
            return answer;
        });
        dialogs::setFileHandler([this](const dialogs::fileRequest &) { return chosenFile; });
    }

    void init()
    {
        QSettings().clear();
        messages.clear();
        answer = QMessageBox::Ok;
        chosenFile.clear();
        dir = new QTemporaryDir;
        mw = new MainWindow;
        mw->show();
        QVERIFY(QTest::qWaitForWindowExposed(mw));
    }

    void cleanup()
    {
        delete mw;
        mw = nullptr;
        delete dir;
        dir = nullptr;
    }

    void constructedOnWelcomePage()
    {
        QCOMPARE(mw->objectName(), QString("MainWindow"));
        QCOMPARE(mw->windowTitle(), QString("Tavrin"));
        QCOMPARE(mw->stack->currentIndex(), 0);
        QVERIFY(mw->currentProject.isEmpty());
        QVERIFY(!mw->saveTimer->isActive());
        QVERIFY(mw->saveTimerNoChanges->isSingleShot());
        for (QAction *a : {mw->actSave, mw->actSaveAs, mw->actCloseProject, mw->actImport, mw->actCompile,
                           mw->actSettings})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        for (QMenu *m : {mw->menuEdit, mw->menuView, mw->menuOrganize, mw->menuTools, mw->menuHelp})
            QVERIFY2(!m->menuAction()->isEnabled(), qPrintable(m->objectName()));
        QVERIFY(mw->actOpen->isEnabled());
        QVERIFY(mw->menuRecents->menuAction()->isEnabled());
        QVERIFY(mw->actQuit->isEnabled());
        // Default docks: all hidden on the welcome page, navigation remembered as shown.
        QVERIFY(!mw->dckNavigation->isVisible());
        QVERIFY(!mw->dckSearch->isVisible());
        QCOMPARE(mw->_dckVisibility.value("dckNavigation"), true);
        QCOMPARE(mw->_dckVisibility.value("dckSearch"), false);
        QVERIFY(!mw->_dckVisibility.contains("LOCK"));
    }

    void menuTable_data()
    {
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
        QTest::newRow("delete") << "actDelete" << "&Delete" << "Del" << "edit-delete";
        QTest::newRow("rename") << "actRename" << "&Rename" << "F2" << "edit-rename";
        QTest::newRow("labels") << "actLabels" << "&Labels..." << "" << "folder_color_picker";
        QTest::newRow("settings") << "actSettings" << "S&ettings" << "F8" << "preferences-system";
        QTest::newRow("move down") << "actMoveDown" << "M&ove Down" << "Ctrl+Shift+Down" << "arrow-down";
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
        auto *action = mw->findChild<QAction *>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
        if (!icon.isEmpty())
            QCOMPARE(action->icon().name(), icon);
    }

    void menuOrder()
    {
        auto texts = [](QMenu *menu) {
            QStringList list;
            for (QAction *a : menu->actions())
                list << (a->isSeparator() ? QString("-") : a->text());
            return list;
        };
        QCOMPARE(texts(mw->menuFile), (QStringList{"&Open", "&Recent", "&Save", "Sa&ve as...", "&Close project", "-",
                                                   "&Import…", "Co&mpile", "-", "&Quit"}));
        QCOMPARE(texts(mw->menuEdit), (QStringList{"C&ut", "&Copy", "&Paste", "&Delete", "&Rename", "-", "&Format",
                                                   "-", "&Labels...", "&Status...", "S&ettings"}));
        QCOMPARE(texts(mw->menuOrganize), (QStringList{"&Move Up", "M&ove Down", "-", "M&erge", "&Split…",
                                                       "Sp&lit at cursor"}));
        QCOMPARE(texts(mw->menuView).mid(0, 5), (QStringList{"&Mode", "-", "Tree", "Index cards", "Outline"}));
        QVERIFY(mw->actShowHelp->isCheckable() && !mw->actShowHelp->isChecked());
        QCOMPARE(mw->actAbout->toolTip(), QString("About Tavrin"));
    }

    void openMissingFile()
    {
        const QString lost = dir->filePath("lost.tvr");
        mw->loadProject(lost);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QString("Warning"));
        const QString text = QString("The file %1 does not exist. Has it been moved or deleted?").arg(lost);
        QCOMPARE(messages.first().text, text);
        QCOMPARE(mw->_statusLabel->text(), text);
        QVERIFY(mw->currentProject.isEmpty());
        QCOMPARE(mw->stack->currentIndex(), 0);
        QCOMPARE(mw->windowTitle(), QString("Tavrin"));
    }

    void openUnreadableFile()
    {
        const QString junk = dir->filePath("junk.tvr");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a project");
        f.close();
        mw->loadProject(junk);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QString("Error"));
        QVERIFY(messages.first().text.contains(junk));
        QVERIFY(mw->currentProject.isEmpty());
        QCOMPARE(mw->stack->currentIndex(), 0);
    }

    void titlesAndActionsThroughOpenAndClose_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("with extension") << "Novel.tvr" << "Novel - Narrix";
        QTest::newRow("without extension") << "Novel" << "Novel - Narrix";
    }
    void titlesAndActionsThroughOpenAndClose()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        const QString path = makeProject("Novel.tvr");
        QVERIFY(!path.isEmpty());
        QCOMPARE(mw->windowTitle(), QString("Narrix"));
        if (file != "Novel.tvr")
            QVERIFY(QFile::rename(path, dir->filePath(file)));

        mw->loadProject(dir->filePath(file));
        QCOMPARE(mw->windowTitle(), title);
        QCOMPARE(mw->currentProject, dir->filePath(file));
        QCOMPARE(QSettings().value("lastProject").toString(), dir->filePath(file));
        QCOMPARE(mw->_statusLabel->text(), QString("Project %1 loaded.").arg(dir->filePath(file)));
        QCOMPARE(mw->stack->currentIndex(), 1);
        QVERIFY(messages.isEmpty());
        QVERIFY(mw->actSave->isEnabled() && mw->menuHelp->menuAction()->isEnabled());
        QVERIFY(!mw->actOpen->isEnabled() && !mw->menuRecents->menuAction()->isEnabled());
        QCOMPARE(mw->mdlOutline->rootItem->childCount(), 20);

        // The Organize menu only on the Editor tab.
        mw->tabMain->setCurrentIndex(MainWindow::TabPlots);
        QVERIFY(!mw->menuOrganize->menuAction()->isEnabled() && !mw->actCopy->isEnabled());
        QCOMPARE(mw->lstTabs->currentRow(), int(MainWindow::TabPlots));
        mw->lstTabs->setCurrentRow(MainWindow::TabRedac);
        QCOMPARE(mw->tabMain->currentIndex(), int(MainWindow::TabRedac));
        QVERIFY(mw->menuOrganize->menuAction()->isEnabled() && mw->actCopy->isEnabled());

        QVERIFY(mw->closeProject());
        QCOMPARE(mw->windowTitle(), QString("Narrix"));
        QVERIFY(mw->currentProject.isEmpty());
        QCOMPARE(QSettings().value("lastProject").toString(), QString());
        QCOMPARE(mw->stack->currentIndex(), 0);
        QVERIFY(!mw->actSave->isEnabled() && !mw->menuHelp->menuAction()->isEnabled());
        QVERIFY(mw->actOpen->isEnabled());
        QCOMPARE(mw->mdlOutline->rootItem->childCount(), 0);
        // The tab shown when the project closed comes back with it.
        mw->loadProject(dir->filePath(file));
        QCOMPARE(mw->tabMain->currentIndex(), int(MainWindow::TabRedac));
    }

    void missingFilesOneErrorEach()
    {
        const QString path = makeProject("Folder.tvr", false);
        const QString folder = dir->filePath("Folder");
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QFile::remove(folder + "/labels.txt"));
        QVERIFY(QFile::remove(folder + "/status.txt"));
        messages.clear();
        mw->loadProject(path);
        QStringList texts;
        for (const auto &m : messages) {
            QCOMPARE(m.title, QString("Error"));
            texts << m.text;
        }
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts.contains(" * labels.txt wasn't found in project file."));
        QVERIFY(texts.contains(" * status.txt wasn't found in project file."));
        QCOMPARE(mw->_statusLabel->text(), QString("Project %1 loaded with some errors.").arg(path));
        QCOMPARE(mw->currentProject, path);
    }

    void changeOfAnyModelRestartsTheTimer_data()
    {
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
        mw->loadProject(path);
        QVERIFY(!mw->saveTimerNoChanges->isActive());
        QCOMPARE(mw->saveTimerNoChanges->interval(), 5000);
        auto *scene = static_cast<outlineItem *>(mw->mdlOutline->rootItem->child(0)->child(0));
        switch (which) {
        case 0: mw->mdlOutline->setData(scene->index(Outline::text), "Once upon a time"); break;
        case 1: mw->mdlOutline->appendItem(new outlineItem(nullptr, "New", "md"), QModelIndex()); break;
        case 2: mw->mdlCharacter->addCharacter(); break;
        case 3: mw->mdlPlots->addPlot(); break;
        case 4: mw->mdlWorld->addItem("Sea"); break;
        case 5: setTitle("Another"); break;
        case 6: mw->mdlLabels->item(1)->setText("Thought"); break;
        case 7: mw->mdlStatus->removeRow(4); break;
        }
        QVERIFY(mw->saveTimerNoChanges->isActive());

        // Switched off in the project settings: no save after a pause.
        mw->saveTimerNoChanges->stop();
        settings::setValue("autoSaveNoChanges", false);
        setTitle("Yet another");
        QVERIFY(!mw->saveTimerNoChanges->isActive());
    }

    void savedAfterAPause()
    {
        const QString path = makeProject("Pause.tvr", true, 1);
        mw->loadProject(path);
        QCOMPARE(mw->saveTimerNoChanges->interval(), 1000);
        QVERIFY(!mw->saveTimer->isActive()); // autoSave is off by default
        QCOMPARE(mw->saveTimer->interval(), 5 * 60 * 1000);
        setTitle("Changed while open");
        QCOMPARE(onDisk(path).title(), QString("First title"));
        QTRY_COMPARE_WITH_TIMEOUT(onDisk(path).title(), QString("Changed while open"), 5000);
        QCOMPARE(mw->_statusLabel->text(), QString("Project Pause.tvr saved."));
        QCOMPARE(mw->currentProject, path);
    }

    void periodicSaveFollowsTheSettings()
    {
        const QString path = dir->filePath("Periodic.tvr");
        mw->welcome->createFile(path, true);
        settings::setValue("autoSave", true);
        settings::setValue("autoSaveDelay", 2);
        QVERIFY(mw->closeProject());
        mw->loadProject(path);
        QVERIFY(mw->saveTimer->isActive());
        QVERIFY(!mw->saveTimer->isSingleShot());
        QCOMPARE(mw->saveTimer->interval(), 2 * 60 * 1000);
        QVERIFY(mw->closeProject());
        QVERIFY(!mw->saveTimer->isActive());
    }

    void closingTheProjectAlwaysSaves()
    {
        const QString path = makeProject("Close.tvr");
        mw->loadProject(path);
        settings::setValue("saveOnQuit", false);
        setTitle("Saved on close");
        QVERIFY(mw->closeProject());
        QCOMPARE(onDisk(path).title(), QString("Saved on close"));
    }

    void closingTheWindow_data()
    {
        QTest::addColumn<bool>("saveOnQuit");
        QTest::newRow("save on quit") << true;
        QTest::newRow("no save on quit") << false;
    }
    void closingTheWindow()
    {
        QFETCH(bool, saveOnQuit);
        const QString path = makeProject("Quit.tvr");
        mw->loadProject(path);
        settings::setValue("saveOnQuit", saveOnQuit);
        mw->tabMain->setCurrentIndex(MainWindow::TabWorld);
        setTitle("Changed before quitting");
        QVERIFY(mw->close());
        const onDisk disk(path);
        QCOMPARE(disk.title(), saveOnQuit ? QString("Changed before quitting") : QString("First title"));
        if (saveOnQuit)
            QCOMPARE(toInt(settings::value("lastTab")), int(MainWindow::TabWorld));
        // The project stays the last one, for the next start.
        QCOMPARE(QSettings().value("lastProject").toString(), path);
        QSettings store;
        for (const char *key : {"geometry", "windowState", "docks", "toolbar"})
            QVERIFY2(store.contains(key), key);
    }

    void editorsWriteBackBeforeSaving()
    {
        const QString path = makeProject("Pending.tvr");
        mw->loadProject(path);
        auto *editor = new pendingEditor(mw->tabMain->widget(MainWindow::TabInfos), mw->mdlFlatData);
        editor->pending = "Typed, not yet submitted";
        QVERIFY(mw->closeProject());
        QCOMPARE(onDisk(path).title(), QString("Typed, not yet submitted"));
    }

    void cellBeingEditedIsCommitted()
    {
        const QString path = makeProject("Cell.tvr");
        mw->loadProject(path);
        mw->tabMain->setCurrentIndex(MainWindow::TabInfos);
        auto *table = new QTableView(mw->tabMain->widget(MainWindow::TabInfos));
        table->setModel(mw->mdlFlatData);
        table->show();
        mw->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mw));
        table->setCurrentIndex(mw->mdlFlatData->index(0, 0));
        table->edit(mw->mdlFlatData->index(0, 0));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText("Typed in the cell");
        mw->actSave->trigger();
        QCOMPARE(onDisk(path).title(), QString("Typed in the cell"));
    }

    void failedSaveKeepsTheProjectOpen()
    {
        const QString path = makeProject("Fail.tvr");
        mw->loadProject(path);
        setTitle("Not lost");
        // The folder of the project disappears and a file takes its name.
        const QString folder = dir->path();
        const QString moved = folder + "-moved";
        QVERIFY(QDir().rename(folder, moved));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QVERIFY(!mw->saveDatas());
        QCOMPARE(mw->_statusLabel->text(), QString("WARNING: Project Fail.tvr not saved."));
        QVERIFY(mw->_statusLabel->styleSheet().contains("red"));
        QVERIFY(!mw->closeProject());
        QCOMPARE(mw->currentProject, path);
        QCOMPARE(mw->stack->currentIndex(), 1);
        QCOMPARE(mw->mdlFlatData->item(0, 0)->text(), QString("Not lost"));

        // Quitting asks first; "No" keeps the window and the project.
        answer = QMessageBox::No;
        messages.clear();
        QVERIFY(!mw->close());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().defaultButton, QMessageBox::No);
        QVERIFY(mw->isVisible());
        QVERIFY(mw->dckNavigation->isVisible());

        // The folder comes back: the next save works and the edit is there.
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(moved, folder));
        QVERIFY(mw->closeProject());
        QCOMPARE(onDisk(path).title(), QString("Not lost"));
    }

    void saveAs()
    {
        const QString path = makeProject("Novel.tvr");
        mw->loadProject(path);
        setTitle("Copy");
        chosenFile = dir->filePath("Novel.TVR");
        mw->actSaveAs->trigger();
        const QString copy = dir->filePath("Novel.TVR.tvr");
        QVERIFY(QFile::exists(copy));
        QCOMPARE(mw->currentProject, copy);
        QCOMPARE(mw->windowTitle(), QString("Novel.TVR - Narrix"));
        QCOMPARE(QSettings().value("lastProject").toString(), copy);
        QCOMPARE(welcomeWidget::recentFiles().first(), copy);
        QCOMPARE(onDisk(copy).title(), QString("Copy"));
        QCOMPARE(onDisk(path).title(), QString("First title"));

        // A copy that cannot be written leaves the project where it was.
        chosenFile = dir->filePath("Novel.TVR.tvr/inside/New");
        mw->actSaveAs->trigger();
        QCOMPARE(mw->currentProject, copy);
        QCOMPARE(mw->windowTitle(), QString("Novel.TVR - Narrix"));
        QCOMPARE(QSettings().value("lastProject").toString(), copy);
    }

    void recentFileClosesTheOpenProject()
    {
        const QString first = makeProject("First.tvr");
        const QString second = makeProject("Second.tvr");
        welcomeWidget::appendToRecentFiles(first);
        welcomeWidget::appendToRecentFiles(second);
        mw->welcome->updateValues();
        QCOMPARE(mw->menuRecents->actions().size(), 2);
        mw->loadProject(second);
        setTitle("Edited second");
        mw->menuRecents->actions().last()->trigger(); // First.tvr
        QCOMPARE(mw->currentProject, first);
        QCOMPARE(welcomeWidget::recentFiles().first(), first);
        QCOMPARE(onDisk(second).title(), QString("Edited second"));
    }

    void docksSurviveTheWelcomePageAndARestart()
    {
        const QString path = makeProject("Docks.tvr");
        mw->loadProject(path);
        QVERIFY(mw->dckNavigation->isVisible());
        QVERIFY(!mw->dckSearch->isVisible());
        mw->dckSearch->show();
        QVERIFY(mw->closeProject());
        QVERIFY(!mw->dckSearch->isVisible());
        QVERIFY(!mw->dckNavigation->isVisible());
        mw->loadProject(path);
        QVERIFY(mw->dckSearch->isVisible());
        QVERIFY(mw->close());
        QCOMPARE(QSettings().value("docks").toMap().value("dckSearch").toBool(), true);

        delete mw;
        mw = new MainWindow;
        mw->show();
        QVERIFY(QTest::qWaitForWindowExposed(mw));
        QVERIFY(!mw->dckSearch->isVisible());
        mw->loadProject(path);
        QVERIFY(mw->dckSearch->isVisible());
        QVERIFY(!mw->dckCheatSheet->isVisible());
    }

    void storedBooleansReadTolerantly()
    {
        QSettings().setValue("docks", QVariantMap{{"dckNavigation", "false"}, {"dckSearch", "yes"},
                                                  {"dckCheatSheet", false}});
        delete mw;
        mw = new MainWindow;
        QCOMPARE(mw->_dckVisibility.value("dckNavigation"), false);
        QCOMPARE(mw->_dckVisibility.value("dckSearch"), true);
        QCOMPARE(mw->_dckVisibility.value("dckCheatSheet"), false);
    }

    void simpleModeHidesNavigation()
    {
        QTreeWidgetItem *paper =
            mw->welcome->tree->findItems("Research paper", Qt::MatchExactly | Qt::MatchRecursive).first();
        mw->welcome->changeTemplate(paper, 0);
        mw->welcome->createFile(dir->filePath("Paper"), true);
        QCOMPARE(settings::value("viewMode").toString(), QString("simple"));
        QVERIFY(mw->actModeSimple->isChecked());
        QCOMPARE(mw->tabMain->currentIndex(), int(MainWindow::TabRedac));
        QVERIFY(!mw->dckNavigation->isVisible());
        mw->actModeFiction->trigger();
        QVERIFY(mw->dckNavigation->isVisible());
        QCOMPARE(settings::value("viewMode").toString(), QString("fiction"));
    }

    void viewMenuStoresTheChoice()
    {
        mw->welcome->createFile(dir->filePath("View"), true);
        QAction *border = nullptr;
        QAction *corner = nullptr;
        for (QAction *a : mw->menuView->findChildren<QAction *>()) {
            if (a->data().toString() == "Cork,Border,Label")
                border = a;
            if (a->data().toString() == "Cork,Corner,Label")
                corner = a;
        }
        QVERIFY(border && corner);
        QVERIFY(corner->isChecked()); // the default corner colour
        QVERIFY(!border->isChecked());
        border->trigger();
        QCOMPARE(settings::viewSetting("Cork", "Border").toString(), QString("Label"));
        QVERIFY(border->isChecked());
    }

    void commandLineProjectOpensWhenShown()
    {
        const QString path = makeProject("Auto.tvr");
        QSettings().remove("recentFiles");
        delete mw;
        mw = new MainWindow;
        mw->_autoLoadProject = path;
        mw->show();
        QTRY_COMPARE(mw->currentProject, path);
        QVERIFY(mw->_autoLoadProject.isEmpty());
        QCOMPARE(welcomeWidget::recentFiles(), QStringList{path});

        // "autoLoad" reopens the last project at the next start, not after a close.
        QSettings().setValue("autoLoad", true);
        QVERIFY(mw->close());
        delete mw;
        mw = new MainWindow;
        mw->show();
        QTRY_COMPARE(mw->currentProject, path);
        QVERIFY(mw->closeProject());
        QTest::qWait(50);
        QVERIFY(mw->currentProject.isEmpty());
    }

    void demoProjectOpensFromACopy()
    {
        QTreeWidgetItem *demos = mw->welcome->tree->topLevelItem(2);
        QVERIFY(demos->childCount() > 0);
        QTreeWidgetItem *demo = demos->child(0);
        const QString file = demo->data(0, Qt::UserRole).toString();
        const QString shipped = appPath("sample-projects/" + file);
        QFile original(shipped);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();

        mw->welcome->changeTemplate(demo, 0);
        QCOMPARE(mw->welcome->btnCreate->text(), QString("Open %1").arg(file));
        QVERIFY(!mw->currentProject.isEmpty());
        QVERIFY(messages.isEmpty());
        QCOMPARE(QFileInfo(mw->currentProject).fileName(), file);
        QVERIFY(mw->currentProject != shipped);
        setTitle("Played with");
        QVERIFY(mw->closeProject());
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), before);
        QFile::remove(writablePath("sample-projects/" + file));
    }
};

QTEST_MAIN(tst_mainWindow)
#include "tst_mainWindow.moc"
