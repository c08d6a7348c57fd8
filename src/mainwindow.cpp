#include "mainwindow.h"

#include "ui/characters.h"
#include "ui/plots.h"
#include "ui/statusLabel.h"
#include "ui/style.h"
#include "ui/world.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

MainWindow::MainWindow()
{
    setupUi();
    createEmpty(this);
    setCurrentModels(this);
    bindStoryPanels();

    _statusLabel = new statusLabel(this);
    saveTimer = new QTimer(this);
    saveTimerNoChanges = new QTimer(this);
    saveTimerNoChanges->setSingleShot(true);

    switchToWelcome();
}

MainWindow::~MainWindow()
{
    if (currentModels() == this)
        setCurrentModels(nullptr);
}

void MainWindow::setupUi()
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Tavrin"));
    resize(1100, 750);

    stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("stack"));

    welcome = new QWidget(stack);
    welcome->setObjectName(QStringLiteral("welcome"));
    stack->addWidget(welcome);

    auto *projectPage = new QWidget(stack);
    projectPage->setObjectName(QStringLiteral("projectPage"));
    auto *layout = new QVBoxLayout(projectPage);
    layout->setContentsMargins(0, 0, 0, 0);
    tabMain = new QTabWidget(projectPage);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    layout->addWidget(tabMain);
    stack->addWidget(projectPage);
    setupStoryPages();

    setCentralWidget(stack);
}

void MainWindow::setupStoryPages()
{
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
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    lstCharacters = named(new QListView, "lstCharacters");
    tblPersoInfos = named(new QTableView, "tblPersoInfos");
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
    layouts[TabWorld]->addWidget(btnWorldEmptyData, 0, Qt::AlignTop);
}

void MainWindow::bindStoryPanels()
{
    characterPanel::bind(this);
    plotPanel::bind(this);
    worldPanel::bind(this);
}

void MainWindow::switchToWelcome()
{
    stack->setCurrentIndex(0);
}

void MainWindow::switchToProject()
{
    stack->setCurrentIndex(1);
}
