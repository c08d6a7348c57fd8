#pragma once
// A pane of the editor area: a tab widget of editor widgets and, once split,
// a second pane beside it or below it. Panes form a chain from the top pane;
// the split button cycles side by side, one above the other, and a single
// pane again. A pane marked as target opens the items clicked in the cork
// and outline views of the other panes.

#include <QVariant>
#include <QWidget>

class QPushButton;
class QSplitter;
class QTabWidget;
class editorWidget;
class mainEditor;

class tabSplitter : public QWidget
{
    Q_OBJECT
public:
    explicit tabSplitter(mainEditor *editor, QWidget *parent = nullptr);
    ~tabSplitter() override;

    // Cycles the split with `state` -1, or sets it: 0 closes, 1 side by
    // side, 2 one above the other.
    void split(int state = -1);
    // Closes every pane below this one; their editors write back first.
    void closeSplit();
    // Closes a tab; its editor writes back and lets go without showing anything.
    void closeTab(int index);
    // [splitState, [IDs of the tabs], the same for the second pane or null].
    QVariantList openIndexes() const;
    // False when `saved` is not such a structure (nothing is opened then).
    bool restoreOpenIndexes(const QVariant &saved);
    // Toggles whether this pane is a target.
    void setTarget();
    void updateStyleSheet();
    editorWidget *editorAt(int index) const;

    QTabWidget *tabs() const { return tab; }
    // The pane below this one once split, or null.
    tabSplitter *nextPane() const { return secondTab; }
    // 0 single, 1 side by side, 2 one above the other.
    int splitMode() const { return splitState; }
    Qt::Orientation splitOrientation() const;
    // True while the focus is in this pane's tabs rather than in a pane below.
    bool focusIsHere() const { return focusTab == 1; }
    bool isTargetPane() const { return isTarget; }
    QPushButton *splitButton() const { return btnSplit; }
    QPushButton *targetButton() const { return btnTarget; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void focusChanged(QWidget *old, QWidget *now);

private:
    QSplitter *splitter = nullptr;
    QTabWidget *tab = nullptr;
    tabSplitter *secondTab = nullptr;
    int splitState = 0;
    int focusTab = 1;
    bool isTarget = false;
    QPushButton *btnSplit = nullptr;
    QPushButton *btnTarget = nullptr;
    mainEditor *_mainEditor = nullptr;

    void addSecondTab();
    void closeEmptyPane();
    void setSplitButton(const QString &icon, const QString &tooltip);
    void updateTargetIcon();
};
