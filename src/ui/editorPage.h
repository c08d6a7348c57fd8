#pragma once
// The Editor page (TabRedac): the outline tree `treeRedacOutline` with its
// buttons, the editor area `mainEditor` and the metadata panel
// `redacMetadata` side by side (splitterRedacH), above the storyline
// `storylineView` (splitterRedacV).

#include <QWidget>

class QSplitter;
class QTreeView;
class mainEditor;
struct projectModels;

class editorPage : public QWidget
{
    Q_OBJECT
public:
    explicit editorPage(QWidget *parent = nullptr);

    // Binds the page's views to the open project's models.
    void setModels(const projectModels &models);

    QTreeView *treeRedacOutline() const { return _tree; }
    class mainEditor *mainEditor() const { return _editor; }
    QWidget *redacMetadata() const { return _metadata; }
    QWidget *storylineView() const { return _storyline; }
    QSplitter *splitterRedacH() const { return _splitterH; }
    QSplitter *splitterRedacV() const { return _splitterV; }

private:
    QSplitter *_splitterH = nullptr;
    QSplitter *_splitterV = nullptr;
    QTreeView *_tree = nullptr;
    class mainEditor *_editor = nullptr;
    QWidget *_metadata = nullptr;
    QWidget *_storyline = nullptr;
};
