#pragma once
// The editor area of the Editor page: outline items open in tabs, in panes
// that split side by side or one above the other without limit. It keeps the
// page's outline tree and the editors in step, carries the bottom bar (go to
// the parent, how folders show, card size, word count and goal, full screen)
// and saves the open tabs with the project ("openIndexes").

#include "core/models/outlineModel.h"
#include "ui/actions/documentActions.h"
#include "ui/actions/findActions.h"

#include <QIcon>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QAbstractItemView;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QTextEdit;
class editorWidget;
class findBar;
class tabSplitter;

class mainEditor : public QWidget, public documentActions, public findActions
{
    Q_OBJECT
    Q_INTERFACES(documentActions findActions)
public:
    explicit mainEditor(QWidget *parent = nullptr);
    ~mainEditor() override;

    // The outline model of the open project; a new one closes every tab.
    void setModel(outlineModel *model);
    outlineModel *model() const { return _model; }
    // The tree whose selection the editor follows and keeps in step.
    void setOutlineTree(QAbstractItemView *tree);

    void setCurrentModelIndex(const QModelIndex &index, bool newTab = false, QTabWidget *tabWidget = nullptr);
    void openIndexes(const QList<QModelIndex> &indexes, bool newTab = true);
    QTabWidget *currentTabWidget() const;
    editorWidget *currentEditor(QTabWidget *tabWidget = nullptr) const;
    QList<editorWidget *> allTabs(QTabWidget *tabWidget = nullptr) const;
    QList<editorWidget *> allAllTabs() const;
    QList<tabSplitter *> allTabSplitters() const;
    tabSplitter *topPane() const { return _tabSplitter; }
    // Every tab of every pane closes, then every split, innermost first.
    void closeAllTabs();
    void goToParentItem();
    void setFolderView(const QString &view);
    void updateFolderViewButtons(const QString &view);
    // Stores the card size; the cork boards and the slider follow.
    void setCorkSizeFactor(int factor);
    // Opens the full-screen editor on the current text, once every editor wrote back.
    void showFullScreen();

    // The saved form of the panes, and restoring it; a broken form opens the root.
    QVariant saveOpenIndexes() const;
    void restoreOpenIndexes(const QVariant &saved);
    // What a newly opened project sets: the panes, the folder view, the card size.
    void loadProjectSettings();

    actionSet offeredDocumentActions() const override;
    void triggerDocumentAction(action a) override;
    // Edit › Find: in the focused text of the area, else the current tab's text.
    bool canFind() const override { return textToSearch() != nullptr; }
    void startFind() override;
    // The find bar under the tabs (hidden until Edit › Find).
    findBar *findInText() const { return _findBar; }

    // A themed icon, or the one of the program's icon theme files.
    static QIcon actionIcon(const QString &name);

    // The controls of the bottom bar.
    QPushButton *goUpButton() const { return btnGoUp; }
    QPushButton *folderTextButton() const { return btnRedacFolderText; }
    QSlider *corkSizeSlider() const { return sldCorkSizeFactor; }
    QLabel *wordCountLabel() const { return lblRedacWC; }
    QLabel *progressLabel() const { return lblRedacProgress; }
    QPushButton *fullScreenButton() const { return btnRedacFullscreen; }

public slots:
    void selectionChanged();
    void tabChanged();
    // A card or an outline row clicked in an editor widget opens in every target pane.
    void updateTargets(const QModelIndex &index);

signals:
    // The full-screen editor is asked for on this text.
    void fullScreenRequested(const QModelIndex &index);
    // Cards or outline rows were selected in a tab (none: the selection there was cleared).
    void itemsSelected(const QModelIndexList &rows);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupBottomBar(class QVBoxLayout *layout);
    QTextEdit *textToSearch() const;
    void selectInTree(const QModelIndex &index);
    void updateStats();
    void updateThingsVisible(const QModelIndex &index);
    void connectTree();
    void showCorkSizeFactor();

    QPushButton *btnGoUp = nullptr;
    QPushButton *btnRedacFolderText = nullptr;
    QPushButton *btnRedacFolderCork = nullptr;
    QPushButton *btnRedacFolderOutline = nullptr;
    QSlider *sldCorkSizeFactor = nullptr;
    QLabel *lblRedacWC = nullptr;
    QLabel *lblRedacProgress = nullptr;
    QPushButton *btnRedacFullscreen = nullptr;
    tabSplitter *_tabSplitter = nullptr;
    findBar *_findBar = nullptr;
    bool _updating = false;
    // A right click selects in the tree for its menu only: the editor keeps
    // what it shows, so "Open ... in a new tab" opens beside it.
    bool _menuClick = false;
    QPointer<outlineModel> _model;
    QPointer<QAbstractItemView> _tree;
    QMetaObject::Connection _treeConnection;
};
