#include "mainwindow.h"

#include "ui/statusLabel.h"
#include "ui/style.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

MainWindow::MainWindow()
{
    setupUi();
    createEmpty(this);
    setCurrentModels(this);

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

    setCentralWidget(stack);
}

void MainWindow::switchToWelcome()
{
    stack->setCurrentIndex(0);
}

void MainWindow::switchToProject()
{
    stack->setCurrentIndex(1);
}
