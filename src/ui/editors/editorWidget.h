#pragma once
// One tab of the editor area: a text in a Markdown editor, or a folder as
// index cards ("cork"), a table ("outline") or its texts stacked in one
// scrolling page ("text"). It follows the model (title, statistics,
// deletion, moves) and answers the item commands for what it shows.
//
// The stacked page makes an editor only for the texts near the visible part;
// the others stand as empty blocks of about their height until they are
// scrolled to, so a folder of thousands of texts opens at once.
//
// Every editor writes back before it is rebuilt, hidden or destroyed.

#include "ui/actions/documentActions.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

class MDEditView;
class corkView;
class outlineView;
class QScrollArea;
class QAbstractItemView;
class QScrollBar;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;
class abstractItem;
class outlineItem;
class outlineModel;
class textEditView;

class editorWidget : public QWidget, public documentActions
{
    Q_OBJECT
    Q_INTERFACES(documentActions)
public:
    enum page { textPage = 0, folderPage = 1, corkPage = 2, outlinePage = 3 };

    explicit editorWidget(QWidget *parent = nullptr);
    ~editorWidget() override;

    // The model of the items to show, before the first one is shown (a
    // shown item's own model replaces it).
    void setModel(outlineModel *model);
    // Shows an item; an invalid index means the root of the outline.
    void setCurrentModelIndex(const QModelIndex &index = QModelIndex());
    // The item shown; invalid for the root.
    QModelIndex currentModelIndex() const { return currentIndex; }
    QString currentItemID() const { return currentID; }
    // Lets go of the item without showing anything else (a closing tab):
    // editors write back, the model is no longer followed.
    void unbind();
    void setFolderView(const QString &view);
    // How folders show: "text", "cork" or "outline".
    QString folderViewName() const { return folderView; }
    void updateTabTitle();
    static QString ellidedTitle(const QString &title);
    // The tab text of a title: "&" doubled, so that it shows and makes no mnemonic.
    static QString tabText(const QString &title);
    void setTabWidget(QTabWidget *tabWidget) { _tabWidget = tabWidget; }
    QTabWidget *tabWidget() const { return _tabWidget; }
    void toggleSpellcheck(bool on);
    void setDict(const QString &name);
    // The view item commands go to: the text editor on the text page, the
    // cork or outline view when they show; null for stacked texts.
    QWidget *getCurrentItemView() const;
    // The item shown (the root for an invalid index), or null without model.
    outlineItem *currentItem() const;
    // Every editor of this tab writes what it holds into the model.
    void submitEditors();
    // The page of stacked texts takes the editor background of the settings.
    void applyEditorBackground();

    actionSet offeredDocumentActions() const override;
    void triggerDocumentAction(action a) override;
    void splitDialog();
    // New text, new folder and Move to… on the text shown.
    void textItemCommand(action a);
    void splitCursor();
    void merge();

    // The page showing now (see `page`).
    int currentPage() const;
    MDEditView *textEditor() const { return txtRedacText; }
    QScrollArea *folderTextArea() const { return scroll; }
    ::corkView *corkBoard() const { return corkView; }
    // The editors made for the stacked texts so far (those near the visible part).
    const QList<textEditView *> &stackedEditors() const { return txtEdits; }

signals:
    void toggledSpellcheck(bool on);
    void dictChanged(const QString &name);
    // What the tab shows, its title or its statistics changed: the editor
    // area refreshes its buttons, the tree selection and the word count.
    void viewChanged();
    // A card or a row of the outline table was clicked.
    void itemClicked(const QModelIndex &index);
    // The cards or rows selected in the cork board or the outline table
    // (column 0, each once): the metadata panel shows them.
    void itemsSelected(const QModelIndexList &rows);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void rowsChanged(const QModelIndex &parent);
    void materializeVisible();

private:
    // One heading or text of the stacked page. Until it is made, it is part
    // of a blank block standing for a run of neighbours not made yet, as tall
    // as their estimated heights: a few widgets stand for any number of texts.
    struct stackedText {
        QPersistentModelIndex index;
        bool heading = false;
        int estimate = 0;
        QWidget *spacer = nullptr; // the blank block while not made
        textEditView *editor = nullptr;
    };
    void setView();
    // Gives the cork board or the outline table the model and the folder.
    void showFolderIn(QAbstractItemView *view);
    void connectModel(bool on);
    void buildFolderText(outlineItem *folder);
    void addEntries(outlineItem *folder);
    void clearFolderText();
    void materialize(int entry);
    // A blank block for the entries first..last (none when the range is empty).
    QWidget *makeSpacer(int first, int last);
    int estimatedHeight(const outlineItem *item) const;
    // Estimates again for the present width of the page.
    void reestimate();
    void scheduleMaterialize();
    void scheduleRebuild();
    bool showsInFolderText(const QModelIndex &parent) const;
    void placeScrollBar();
    // The editor that copy, cut and paste act on.
    textEditView *focusedEditor() const;

    QPersistentModelIndex currentIndex;
    QString currentID;
    QPointer<outlineModel> _model;
    QString folderView;
    bool spellcheck = false;
    QString currentDict;
    // The editors made for the stacked texts (only those near the visible part).
    QList<textEditView *> txtEdits;
    int _maxTabTitleLength = 24;

    QStackedWidget *stack = nullptr;
    MDEditView *txtRedacText = nullptr;
    QScrollArea *scroll = nullptr;
    ::corkView *corkView = nullptr;
    ::outlineView *outlineView = nullptr;
    QScrollBar *txtEditScrollBar = nullptr;

    QPointer<QTabWidget> _tabWidget;
    QWidget *_folderContent = nullptr;
    QList<stackedText> _stacked;
    bool _materializeScheduled = false;
    int _estimateWidth = 0;
    bool _rebuildScheduled = false;
    QList<QMetaObject::Connection> _modelConnections;
    // The selection model of each folder view, followed for itemsSelected.
    QMetaObject::Connection _corkSelection;
    QMetaObject::Connection _outlineSelection;
};
