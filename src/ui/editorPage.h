#pragma once
// The Editor page (TabRedac): the outline tree `treeRedacOutline` with its
// buttons, the editor area `mainEditor` and the metadata panel
// `redacMetadata` side by side (splitterRedacH), above the storyline
// `storylineView` (splitterRedacV).

#include <QMetaObject>
#include <QWidget>

class QSplitter;
class revisionsPanel;
class QTreeView;
struct projectModels;

class editorPage : public QWidget
{
    Q_OBJECT
public:
    explicit editorPage(QWidget *parent = nullptr);

    // Binds the page's views to the open project's models.
    void setModels(const projectModels &models);

    QTreeView *treeRedacOutline() const { return _tree; }
    QWidget *mainEditor() const { return _editor; }
    QWidget *redacMetadata() const { return _metadata; }
    QWidget *storylineView() const { return _storyline; }
    // The earlier versions of the text selected in the tree.
    revisionsPanel *revisions() const { return _revisions; }
    QSplitter *splitterRedacH() const { return _splitterH; }
    QSplitter *splitterRedacV() const { return _splitterV; }

private:
    // The revisions panel follows the tree: one selected text, or disabled.
    void selectionChanged();

    QSplitter *_splitterH = nullptr;
    QSplitter *_splitterV = nullptr;
    QTreeView *_tree = nullptr;
    QWidget *_editor = nullptr;
    QWidget *_metadata = nullptr;
    QWidget *_storyline = nullptr;
    revisionsPanel *_revisions = nullptr;
    QMetaObject::Connection _selectionConnection;
};
