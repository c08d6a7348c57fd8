#pragma once
// The welcome screen: page 0 of the main window, shown while no project is
// open. It opens projects (also the recent ones and the demo projects),
// creates new ones from templates that lay out a first outline, keeps the
// recent-files list and the automatic opening of the last project, and hosts
// the file dialogs of the main window's open and save-as actions.

#include "ui/pages/projectTemplate.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <utility>

class projectSession;
class QCheckBox;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class abstractItem;

class welcomeWidget : public QWidget
{
    Q_OBJECT
public:
    // `recentMenu` is the window's menu of recent files, which the screen fills and shows.
    welcomeWidget(projectSession *session, QMenu *recentMenu, QWidget *parent = nullptr);

    // The templates and demo projects; the rows of the chosen template.
    QTreeWidget *templateTree() const { return tree; }
    QGridLayout *templateGrid() const { return lytTemplate; }
    QLabel *totalLabel() const { return lblTotal; }
    QPushButton *addLevelButton() const { return btnAddLevel; }
    QPushButton *addWordCountButton() const { return btnAddWC; }
    QPushButton *recentButton() const { return btnRecent; }
    // The recent projects, listed on the screen itself (a click opens one).
    QListWidget *recentList() const { return _recentList; }
    QPushButton *createButton() const { return btnCreate; }
    QCheckBox *loadLastProjectBox() const { return chkLoadLastProject; }

    // The built-in templates, freshly made (translated texts).
    static QList<projectTemplate> templates();
    // The screen's own list, with the user's edits.
    const QList<projectTemplate> &templateList() const { return _templates; }
    // Index of the selected template in templateList(), -1 for none.
    int currentTemplate() const { return _template; }
    void selectTemplate(int index);

    void populateTemplates();
    void updateValues();
    void updateTemplate();
    void updateWordCount();
    // Product of the current rows' values, 0 without rows.
    double total() const;
    void loadDefaultDatas();
    // Builds the outline of `levels` under `parent`.
    static void buildOutline(abstractItem *parent, const QList<templateLevel> &levels);

    // Settings-store helpers.
    static QStringList recentFiles();
    static void appendToRecentFiles(const QString &project);
    static std::pair<bool, QString> getAutoLoadValues();
    static void setAutoLoad(const QVariant &value);
    static QString getLastAccessedDirectory();
    static void setLastAccessedDirectory(const QString &folder);

    // A project named on the command line: opened the first time the screen
    // shows, instead of the last project.
    void setAutoLoadProject(const QString &project) { _autoLoadProject = project; }
    QString autoLoadProject() const { return _autoLoadProject; }

public slots:
    void openFile();
    // False when cancelled or not saved.
    bool saveAsFile();
    void createFile(const QString &filename = QString(), bool overwrite = false);
    void loadRecentFile();
    void changeTemplate(QTreeWidgetItem *item, int column = 0);
    void templateAddLevel();
    void templateAddWordCount();
    void deleteTemplateRow(int row);
    // Opens the project of the command line or, when asked for, the last one.
    void autoLoad();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void rebuildRecentMenu();
    void openRecent(const QString &path);
    void updateButtonImages();
    void openDemo(const QString &fileName);
    void createClicked();
    QString defaultCreateText() const;

    QLabel *lbl_into_logo = nullptr;
    QLabel *_recentTitle = nullptr;
    QListWidget *_recentList = nullptr;
    QTreeWidget *tree = nullptr;
    QGridLayout *lytTemplate = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *btnAddLevel = nullptr;
    QPushButton *btnAddWC = nullptr;
    QPushButton *btnOpen = nullptr;
    QPushButton *btnRecent = nullptr;
    QPushButton *btnCreate = nullptr;
    QCheckBox *chkLoadLastProject = nullptr;
    QPointer<QMenu> _recentMenu;
    QString _autoLoadProject;
    projectSession *_session;
    QList<projectTemplate> _templates;
    int _template = -1;
    // Demo file chosen in the tree, while the create button offers to open it.
    QString _demo;
};
