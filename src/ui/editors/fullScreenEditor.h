#pragma once
// The distraction-free editor: one text written full screen on a theme.
// The whole screen shows the theme's picture with its translucent panel, on
// which a Markdown editor sits. A top bar (spell check, previous / next / new
// text, the path, close), a bottom bar (theme chooser, word count, progress,
// clock), a left panel (the locker) and a thin scroll bar appear only when
// the mouse reaches their place at the screen's edge.
//
// The window is parented to the main window (as a window of its own), so
// the project session's "write back every editor" reaches its editor before
// each save; the editor also writes back when the window closes and before
// it moves to another text.

#include <QImage>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class abstractModel;
class locker;
class MDEditView;
class myClockLabel;
class myPanel;
class myPath;
class myScrollBar;
class outlineItem;

class fullScreenEditor : public QWidget
{
    Q_OBJECT
public:
    explicit fullScreenEditor(const QModelIndex &index, QWidget *parent = nullptr);
    ~fullScreenEditor() override;

    // Binds the editor to another text and refreshes both bars.
    void setCurrentModelIndex(const QModelIndex &index);
    QModelIndex currentIndex() const;

    MDEditView *editor() const { return _editor; }
    myScrollBar *scrollBar() const { return _scrollBar; }
    myPanel *topPanel() const { return _topPanel; }
    myPanel *bottomPanel() const { return _bottomPanel; }
    myPanel *leftPanel() const { return _leftPanel; }
    locker *lockerWidget() const { return _locker; }
    myPath *pathWidget() const { return _path; }
    QComboBox *themeChooser() const { return _cmbTheme; }
    QLabel *wordCountLabel() const { return _lblWC; }
    QLabel *progressLabel() const { return _lblProgress; }
    myClockLabel *clock() const { return _clock; }
    QPushButton *previousButton() const { return _btnPrevious; }
    QPushButton *nextButton() const { return _btnNext; }
    QPushButton *newTextButton() const { return _btnNew; }
    QPushButton *closeButton() const { return _btnClose; }
    // Null when no spell-check back end is installed.
    QPushButton *spellcheckButton() const { return _btnSpellcheck; }

    QString themePath() const { return _theme; }
    QVariantMap themeDatas() const { return _themeDatas; }
    QImage background() const { return _background; }
    QColor panelColor() const { return _bgcolor; }
    QColor panelTextColor() const { return _fgcolor; }
    bool isLocked() const { return _locked; }
    // Where an auto-hiding widget sits when it is shown.
    QRect shownPlace(QWidget *w) const { return _geometries.value(w); }

public slots:
    // Applies the theme chosen in the chooser and stores the choice.
    void setTheme();
    void leaveFullscreen();
    void switchPreviousItem();
    void switchNextItem();
    // A new text after the current one, under the same parent; edited at once.
    void createNewText();
    void updateStatusBar();
    void updateTopBar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The same keys when the focus is on a bar's widget (the theme chooser...).
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildTopPanel();
    void buildBottomPanel();
    void registerSettings();
    void fillThemeChooser();
    void loadTheme(const QString &name);
    // The project's theme changed elsewhere (the settings window): shown here.
    void followThemeSetting();
    // Background, editor, colours and the places of the auto-hiding widgets.
    void updateTheme();
    // Panel colour behind, panel text colour on every widget inside.
    void applyPanelPalette(QWidget *container);
    void hideWidget(QWidget *w);
    void showWidget(QWidget *w);
    QList<QWidget *> autoHiding() const;
    // Handles Escape, F11 and the navigation keys; false to let the key through.
    bool handleKey(QKeyEvent *event);
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    // The text (or a folder above it) is about to be removed: what was typed
    // reaches it first, while it is still in the outline.
    void rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    // The text is gone (removed, or its model reset or freed): the window
    // closes and says why, so nothing more is typed into a text that is not there.
    void closeIfTextGone();
    void scrollRangeChanged(int min, int max);
    outlineItem *currentItem() const;
    void switchTo(outlineItem *item);

    QPersistentModelIndex _index;
    // The ID of the text: a text moved by removing and inserting it is followed.
    QString _itemID;
    QPointer<abstractModel> _model;
    QString _theme;
    QVariantMap _themeDatas;
    QImage _background;
    QPixmap _backgroundPixmap;
    QSize _themedSize;
    QMap<QWidget *, QRect> _geometries;
    bool _locked = false;
    QColor _bgcolor;
    QColor _fgcolor;

    MDEditView *_editor = nullptr;
    myScrollBar *_scrollBar = nullptr;
    myPanel *_topPanel = nullptr;
    myPanel *_bottomPanel = nullptr;
    myPanel *_leftPanel = nullptr;
    locker *_locker = nullptr;
    myPath *_path = nullptr;
    QPushButton *_btnSpellcheck = nullptr;
    QPushButton *_btnPrevious = nullptr;
    QPushButton *_btnNext = nullptr;
    QPushButton *_btnNew = nullptr;
    QPushButton *_btnClose = nullptr;
    QLabel *_lblTheme = nullptr;
    QComboBox *_cmbTheme = nullptr;
    QLabel *_lblWC = nullptr;
    QLabel *_lblProgress = nullptr;
    myClockLabel *_clock = nullptr;
};
