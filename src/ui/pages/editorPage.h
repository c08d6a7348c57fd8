#pragma once
// The Editor page (TabRedac): the outline tree `treeRedacOutline` with its
// add-folder, add-text and remove buttons, the editor area `mainEditor` and the metadata panel
// `redacMetadata` side by side (splitterRedacH), above the storyline
// `storylineView` (splitterRedacV).

#include "ui/actions/findActions.h"

#include <QList>
#include <QMetaObject>
#include <QWidget>

class QPushButton;
class QSplitter;
class revisionsPanel;
class storylineView;
class storylineView;
class treeView;
class mainEditor;
class metadataView;
struct projectModels;

class editorPage : public QWidget, public findActions
{
    Q_OBJECT
    Q_INTERFACES(findActions)
public:
    explicit editorPage(QWidget *parent = nullptr);

    // Binds the page's views to the open project's models.
    void setModels(const projectModels &models);

    treeView *treeRedacOutline() const { return _tree; }
    QPushButton *btnRedacAddFolder() const { return _addFolder; }
    QPushButton *btnRedacAddText() const { return _addText; }
    QPushButton *btnRedacRemoveItem() const { return _remove; }
    class mainEditor *mainEditor() const { return _editor; }
    // The outline tree with its buttons, folded away by the side toolbar.
    QWidget *treeBox() const { return _treeBox; }
    metadataView *redacMetadata() const { return _metadata; }
    class storylineView *storylineView() const { return _storyline; }
    // The earlier versions of the text selected in the tree.
    revisionsPanel *revisions() const;
    QSplitter *splitterRedacH() const { return _splitterH; }
    QSplitter *splitterRedacV() const { return _splitterV; }

    // Edit › Find from anywhere on the page (the tree too) finds in the text the editor area shows.
    bool canFind() const override;
    void startFind() override;

private:
    // The metadata panel follows the tree's selection.
    void selectionChanged();

    QSplitter *_splitterH = nullptr;
    QSplitter *_splitterV = nullptr;
    treeView *_tree = nullptr;
    QPushButton *_addFolder = nullptr;
    QPushButton *_addText = nullptr;
    QPushButton *_remove = nullptr;
    class mainEditor *_editor = nullptr;
    QWidget *_treeBox = nullptr;
    metadataView *_metadata = nullptr;
    class storylineView *_storyline = nullptr;
    QList<QMetaObject::Connection> _selectionConnections;
};
