#pragma once
// The one top-level window. It owns the models of the open project (through
// projectModels) and shows either the welcome page or the project page.

#include "models/projectModels.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QString>

class QStackedWidget;
class QTabWidget;
class QTimer;
class statusLabel;

class MainWindow : public QMainWindow, public projectModels
{
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // Path of the open project; null while the welcome page is shown.
    QString currentProject;
    int _defaultCursorFlashTime = 1000;
    // Project named on the command line, taken once by the welcome screen.
    QString _autoLoadProject;
    QMap<QString, bool> _dckVisibility;
    QByteArray _toolbarState;
    QPointer<QWidget> _lastFocus;
    QPointer<QWidget> _lastMDEditView;

    QStackedWidget *stack = nullptr;
    QWidget *welcome = nullptr;
    QTabWidget *tabMain = nullptr;
    statusLabel *_statusLabel = nullptr;
    QTimer *saveTimer = nullptr;
    QTimer *saveTimerNoChanges = nullptr;

    void switchToWelcome();
    void switchToProject();

private:
    void setupUi();
};
