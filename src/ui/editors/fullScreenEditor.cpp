/*
 * Builds and runs a full-screen window in which one outline text is edited over a themed
 * background. The constructor creates the Markdown editor, a scroll bar owned by the window and
 * three panels. It fills the panels and registers their settings, then loads the project's theme
 * and binds the first text. setCurrentModelIndex is the one route for changing text: it rewires
 * the model's signals when the model changes and refreshes both bars. updateTheme renders the
 * background, picks the panel colours and sets the place of each auto-hiding widget, which
 * hideWidget records in _geometries; mouse moves then show or hide widgets by those places.
 */
#include "ui/editors/fullScreenEditor.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/spelling/Spellchecker.h"
#include "core/models/abstractModel.h"
#include "core/models/outlineItem.h"
#include "core/models/textOrder.h"
#include "core/settings/projectSettings.h"
#include "ui/editors/locker.h"
#include "ui/editors/myClockLabel.h"
#include "ui/editors/myPanel.h"
#include "ui/editors/myPath.h"
#include "ui/editors/myScrollBar.h"
#include "ui/editors/themes.h"
#include "ui/base/statusMessage.h"
#include "ui/views/MDEditView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>

namespace {

// Height in pixels of the top and bottom panels; updateTheme sets them flush with the window's top
// and bottom edges.
constexpr int barHeight = 24;

// An icon-only flat button parented to the given panel, so it is deleted with the panel.
QPushButton *flatButton(const QIcon &icon, QWidget *parent)
{
    auto *button = new QPushButton(icon, QString(), parent);
    button->setFlat(true);
    return button;
}

// The text with its first "{}" replaced by the value.
QString fill(QString text, const QString &value)
{
    // Chained calls fill placeholders from left to right: fill(fill("{} words / {}", "120"),
    // "500") gives "120 words / 500". Text with no "{}" comes back unchanged.
    const int at = text.indexOf(QLatin1String("{}"));
    return at < 0 ? text : text.replace(at, 2, value);
}

bool typewriterScrolling()
{
    // Read again on every range change, so a change to the centring setting applies at the next
    // range update without reconnecting anything.
    return projectSettings::instance()->textEditor().alwaysCenter;
}

} // namespace

fullScreenEditor::fullScreenEditor(const QModelIndex &index, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    // The window deletes itself once closed; the destructor then deletes the editor before the
    // children Qt removes.
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setWindowTitle(tr("Distraction-free editor"));

    _editor = new MDEditView(this);
    _editor->setFrameShape(QFrame::NoFrame);
    _editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _editor->setMouseTracking(true);
    // The filter lets handleKey see Escape, F11 and the Alt navigation keys before the editor uses
    // them, and hides the panels when the mouse enters the text.
    _editor->installEventFilter(this);

    // The editor's own bar goes (Qt deletes it); this one lives on the window.
    _scrollBar = new myScrollBar(Qt::white, this);
    _editor->setVerticalScrollBar(_scrollBar);
    // Reparented to the window after being handed to the editor, so updateTheme can place it in
    // window coordinates at the right edge.
    _scrollBar->setParent(this);
    _scrollBar->show();
    connect(_scrollBar, &myScrollBar::showRequested, this, [this] { showWidget(_scrollBar); });
    connect(_scrollBar, &myScrollBar::hideRequested, this, [this] { hideWidget(_scrollBar); });
    // With typewriter scrolling on, scrollRangeChanged stretches each new range.
    connect(_scrollBar, &QScrollBar::rangeChanged, this, &fullScreenEditor::scrollRangeChanged);

    _topPanel = new myPanel(false, this);
    _bottomPanel = new myPanel(false, this);
    _leftPanel = new myPanel(true, this);
    // The locker is the left panel's only content; updateTheme sizes that panel to the locker's
    // size hint.
    _locker = new locker(_leftPanel);
    _leftPanel->boxLayout()->addWidget(_locker);
    buildTopPanel();
    buildBottomPanel();
    // Must follow both build calls: it refers to the widgets they create, and it skips the
    // spell-check entry when that button was never made.
    registerSettings();

    connect(_locker, &locker::lockChanged, this, [this](bool on) {
        // While locked, handleKey refuses Escape and F11 and the close button is hidden, so the
        // window can be left only after the locker unlocks.
        _locked = on;
        _btnClose->setVisible(!on);
        // The locker disables itself: the writer goes on typing at once.
        if (on)
            _editor->setFocus();
    });

    // The window opens on the screen of the main window, at its size, so the
    // theme is made once for it before the text is loaded.
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // With no screen found, the geometry is left as Qt gives it.
    if (screen)
        setGeometry(screen->geometry());
    loadTheme(projectSettings::instance()->fullScreenTheme());
    // Filled before its signal is connected, so the first fill does not call setTheme; later
    // refills block signals themselves.
    fillThemeChooser();
    connect(_cmbTheme, qOverload<int>(&QComboBox::currentIndexChanged), this, &fullScreenEditor::setTheme);
    // First full layout; resizeEvent redoes it only when the size differs from _themedSize.
    updateTheme();
    // The project's theme, wherever it is chosen, is the one shown.
    connect(projectSettings::instance(), &projectSettings::changed, this, [this](projectSettings::key k) {
        if (k == projectSettings::key::fullScreenTheme)
            followThemeSetting();
    });
    // When the settings object is replaced, the theme is read again from the new one.
    connect(projectSettings::instance(), &projectSettings::replaced, this, &fullScreenEditor::followThemeSetting);

    // The text is bound before showing, so the bars already hold its path and word count.
    setCurrentModelIndex(index);
    showFullScreen();
    _editor->setFocus();
}

fullScreenEditor::~fullScreenEditor()
{
    // The editor writes back and goes first: it still uses the window's bar.
    delete _editor;
}

// From left to right: the optional spell-check toggle, the navigation and new-text buttons, the
// path centred between two stretches, and the close button at the far right.
void fullScreenEditor::buildTopPanel()
{
    QBoxLayout *layout = _topPanel->boxLayout();
    if (Spellchecker::isInstalled()) {
        _btnSpellcheck = flatButton(QIcon::fromTheme(QStringLiteral("tools-check-spelling")), _topPanel);
        _btnSpellcheck->setCheckable(true);
        // Starts in the editor's current spell-check state; toggling calls the editor directly.
        _btnSpellcheck->setChecked(_editor->isSpellchecking());
        connect(_btnSpellcheck, &QPushButton::toggled, _editor, &textEditView::toggleSpellcheck);
        layout->addWidget(_btnSpellcheck);
    }
    layout->addSpacing(15);
    _btnPrevious = flatButton(QIcon::fromTheme(QStringLiteral("arrow-left")), _topPanel);
    _btnNext = flatButton(QIcon::fromTheme(QStringLiteral("arrow-right")), _topPanel);
    _btnNew = flatButton(QIcon::fromTheme(QStringLiteral("document-new")), _topPanel);
    connect(_btnPrevious, &QPushButton::clicked, this, &fullScreenEditor::switchPreviousItem);
    connect(_btnNext, &QPushButton::clicked, this, &fullScreenEditor::switchNextItem);
    connect(_btnNew, &QPushButton::clicked, this, &fullScreenEditor::createNewText);
    layout->addWidget(_btnPrevious);
    layout->addWidget(_btnNext);
    layout->addWidget(_btnNew);
    layout->addStretch();
    _path = new myPath(_topPanel);
    // Choosing an item in the path moves to that text by the same route as navigation.
    connect(_path, &myPath::itemChosen, this, &fullScreenEditor::setCurrentModelIndex);
    layout->addWidget(_path);
    layout->addStretch();
    _btnClose = flatButton(style()->standardIcon(QStyle::SP_DialogCloseButton), _topPanel);
    connect(_btnClose, &QPushButton::clicked, this, &fullScreenEditor::leaveFullscreen);
    layout->addWidget(_btnClose);
}

void fullScreenEditor::buildBottomPanel()
{
    QBoxLayout *layout = _bottomPanel->boxLayout();
    layout->addSpacing(24);
    _lblTheme = new QLabel(tr("Theme:"), _bottomPanel);
    layout->addWidget(_lblTheme);
    _cmbTheme = new QComboBox(_bottomPanel);
    // The transparent background lets the themed panel colour show through the chooser.
    _cmbTheme->setAttribute(Qt::WA_TranslucentBackground);
    _cmbTheme->setStyleSheet(QStringLiteral("QComboBox{background: transparent;}"));
    // Held to one line of text so the chooser fits inside the fixed-height bar.
    _cmbTheme->setMaximumSize(300, fontMetrics().height());
    layout->addWidget(_cmbTheme);
    layout->addStretch();
    _lblWC = new QLabel(_bottomPanel);
    layout->addWidget(_lblWC);
    _lblProgress = new QLabel(_bottomPanel);
    // updateStatusBar draws the progress pixmap at this label's size, so the bar is always 14
    // pixels high.
    _lblProgress->setMinimumSize(100, 14);
    _lblProgress->setMaximumSize(200, 14);
    layout->addWidget(_lblProgress);
    layout->addSpacing(15);
    _clock = new myClockLabel(_bottomPanel);
    layout->addWidget(_clock);
    layout->addSpacing(24);
}

// Each addWidgetSetting groups widgets that a panel shows or hides together under one key. Each
// addSetting is a plain flag whose callback reruns the matching update. Those flag keys are read
// back with myPanel::storedValue, with true as the default.
void fullScreenEditor::registerSettings()
{
    if (_btnSpellcheck)
        _topPanel->addWidgetSetting(tr("Spellcheck"), QStringLiteral("top-spellcheck"), {_btnSpellcheck});
    _topPanel->addWidgetSetting(tr("Navigation"), QStringLiteral("top-navigation"), {_btnPrevious, _btnNext});
    _topPanel->addWidgetSetting(tr("New Text"), QStringLiteral("top-new-doc"), {_btnNew});
    _topPanel->addWidgetSetting(tr("Title"), QStringLiteral("top-title"), {_path});
    _topPanel->addSetting(tr("Title: Show Full Path"), QStringLiteral("title-show-full-path"), true);
    _topPanel->setSettingCallback(QStringLiteral("title-show-full-path"), [this](const QString &, bool) { updateTopBar(); });

    _bottomPanel->addWidgetSetting(tr("Theme selector"), QStringLiteral("bottom-theme"), {_lblTheme, _cmbTheme});
    _bottomPanel->addWidgetSetting(tr("Word count"), QStringLiteral("bottom-wc"), {_lblWC});
    _bottomPanel->addWidgetSetting(tr("Progress"), QStringLiteral("bottom-progress"), {_lblProgress});
    _bottomPanel->addSetting(tr("Progress: Auto Show/Hide"), QStringLiteral("progress-auto-show"), true);
    _bottomPanel->setSettingCallback(QStringLiteral("progress-auto-show"), [this](const QString &, bool) { updateStatusBar(); });
    _bottomPanel->addWidgetSetting(tr("Clock"), QStringLiteral("bottom-clock"), {_clock});
    _bottomPanel->addSetting(tr("Clock: Show Seconds"), QStringLiteral("clock-show-seconds"), true);
    _bottomPanel->setSettingCallback(QStringLiteral("clock-show-seconds"),
                                     [this](const QString &, bool on) { _clock->setShowSeconds(on); });
    // The stored value is applied here once, for the initial state.
    _clock->setShowSeconds(myPanel::storedValue(QStringLiteral("clock-show-seconds"), true).toBool());

    // Each panel keeps its auto-hide flag under its own key; hideWidget asks autoHide() whether a
    // panel actually leaves the screen.
    _topPanel->setAutoHideVariable(QStringLiteral("autohide-top"));
    _bottomPanel->setAutoHideVariable(QStringLiteral("autohide-bottom"));
    _leftPanel->setAutoHideVariable(QStringLiteral("autohide-left"));
}

// ---------------------------------------------------------------- the text

QModelIndex fullScreenEditor::currentIndex() const
{
    // A persistent index: it follows the text through row moves and becomes invalid when the row
    // is removed.
    return _index;
}

outlineItem *fullScreenEditor::currentItem() const
{
    // Null when no text is bound, when the row is gone, or when the model was freed (the QPointer
    // clears itself).
    if (!_index.isValid() || !_model)
        return nullptr;
    // dynamic_cast yields null when the model's item at this index is not an outlineItem.
    return dynamic_cast<outlineItem *>(_model->itemFromIndex(_index));
}

void fullScreenEditor::setCurrentModelIndex(const QModelIndex &index)
{
    // An index from a model that is not an abstractModel is ignored, and the editor stays on its
    // current text.
    auto *model = qobject_cast<abstractModel *>(const_cast<QAbstractItemModel *>(index.model()));
    if (!model)
        return;
    if (_model != model) {
        // Every connection from the old model to this window is dropped, so its signals no longer
        // reach a window that shows another model's text.
        if (_model)
            disconnect(_model, nullptr, this, nullptr);
        _model = model;
        connect(model, &QAbstractItemModel::dataChanged, this, &fullScreenEditor::modelDataChanged);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &fullScreenEditor::rowsAboutToBeRemoved);
        // The editor writes back before a reset invalidates its index.
        connect(model, &QAbstractItemModel::modelAboutToBeReset, _editor, &textEditView::submit);
        // Queued, so the check runs after the removal or reset has finished and the persistent
        // indexes are updated.
        connect(model, &QAbstractItemModel::rowsRemoved, this, &fullScreenEditor::closeIfTextGone, Qt::QueuedConnection);
        connect(model, &QAbstractItemModel::modelReset, this, &fullScreenEditor::closeIfTextGone, Qt::QueuedConnection);
        connect(model, &QObject::destroyed, this, &fullScreenEditor::closeIfTextGone, Qt::QueuedConnection);
    }
    // Column 0 is kept whatever column was passed, so the row and parent checks in
    // modelDataChanged and rowsAboutToBeRemoved compare the text's own row.
    _index = index.sibling(index.row(), 0);
    const outlineItem *item = currentItem();
    _itemID = item ? item->ID() : QString();
    // The editor writes back what was typed in the text it leaves.
    _editor->setCurrentModelIndex(index);
    updateTopBar();
    updateStatusBar();
}

void fullScreenEditor::switchTo(outlineItem *item)
{
    if (item && _model)
        setCurrentModelIndex(_model->indexFromItem(item));
}

void fullScreenEditor::switchPreviousItem()
{
    switchTo(textOrder::previousText(currentItem()));
}

void fullScreenEditor::switchNextItem()
{
    switchTo(textOrder::nextText(currentItem()));
}

void fullScreenEditor::createNewText()
{
    outlineItem *current = currentItem();
    if (!current || !_model)
        return;
    // An empty default type falls back to "md".
    const QString type = projectSettings::instance()->defaultTextType();
    auto *item = new outlineItem(nullptr, QCoreApplication::translate("outlineBasics", "New"),
                                 type.isEmpty() ? QStringLiteral("md") : type);
    const QModelIndex parent = _model->indexFromItem(current->parentItem());
    // Inserted just below the current text, under the same parent. When insertItem reports
    // failure, the item is deleted here and the editor stays where it was.
    if (!_model->insertItem(item, current->row() + 1, parent)) {
        delete item;
        return;
    }
    switchTo(item);
}

void fullScreenEditor::modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // Only a change among the text's siblings can touch the text.
    if (!_index.isValid() || topLeft.parent() != _index.parent())
        return;
    // Example: rows 3 to 7 changed and the text is row 5, so the counts refresh. The path
    // refreshes as well only when the changed columns include the title column.
    if (topLeft.row() <= _index.row() && _index.row() <= bottomRight.row()) {
        updateStatusBar();
        if (topLeft.column() <= Outline::title && Outline::title <= bottomRight.column())
            updateTopBar();
    }
}

void fullScreenEditor::rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    // Example: the text is row 2 under folder F, which is row 4 of the root. Removing root rows 3
    // to 5 matches at F, and the editor submits before the removal.
    for (QModelIndex i = _index; i.isValid(); i = i.parent()) {
        if (i.parent() == parent && first <= i.row() && i.row() <= last) {
            _editor->submit();
            return;
        }
    }
}

void fullScreenEditor::closeIfTextGone()
{
    // Nothing to do while the text, the model and the editor's own index are all still valid.
    if (_index.isValid() && _model && _editor->currentIndex().isValid())
        return;
    // A window that is not visible is left alone.
    if (!isVisible())
        return;
    // Looked up by the stored ID; with no model or an empty ID there is nothing to look up, and
    // the window closes.
    const QModelIndex moved = _model && !_itemID.isEmpty() ? _model->getIndexByID(_itemID) : QModelIndex();
    if (moved.isValid()) {
        setCurrentModelIndex(moved);
        return;
    }
    // The message is posted before close(), whose closeEvent submits the editor and unlocks the
    // locker.
    statusMessage(tr("The text shown full screen was removed: the distraction-free editor closed."), 5000, 1);
    close();
}

void fullScreenEditor::updateTopBar()
{
    outlineItem *item = currentItem();
    // Each navigation button is enabled only when textOrder finds a neighbour on its side of the
    // current text.
    _btnPrevious->setEnabled(textOrder::previousText(item) != nullptr);
    _btnNext->setEnabled(textOrder::nextText(item) != nullptr);
    // The full-path flag is read on every update, so the setting's callback only needs to call
    // this again.
    _path->setItem(_index, myPanel::storedValue(QStringLiteral("title-show-full-path"), true).toBool());
    // The path's new buttons and labels.
    if (_bgcolor.isValid())
        applyPanelPalette(_path);
}

void fullScreenEditor::updateStatusBar()
{
    outlineItem *item = currentItem();
    if (!item)
        return;
    const int words = item->wordCount();
    const int goal = toInt(item->data(Outline::goal));
    const bool autoShow = myPanel::storedValue(QStringLiteral("progress-auto-show"), true).toBool();
    const bool progressWanted = myPanel::storedValue(QStringLiteral("bottom-progress"), true).toBool();
    double progress = 0;
    // With a goal of 0 the label shows words alone, and with auto-show on the progress bar is
    // hidden. With a goal, auto-show brings the bar back only if the progress widget setting wants
    // it. Example: 120 words toward a goal of 500 gives "120 words / 500".
    if (goal) {
        if (autoShow)
            _lblProgress->setVisible(progressWanted);
        _lblWC->setText(fill(fill(tr("{} words / {}", nullptr, words), QString::number(words)), QString::number(goal)));
        progress = toFloat(item->data(Outline::goalPercentage));
    } else {
        if (autoShow)
            _lblProgress->hide();
        _lblWC->setText(fill(tr("{} words", nullptr, words), QString::number(words)));
    }
    // At least 1×1, so the pixmap is never null before the label has been laid out.
    QPixmap bar(_lblProgress->size().expandedTo(QSize(1, 1)));
    bar.fill(Qt::transparent);
    {
        QPainter painter(&bar);
        drawProgress(&painter, bar.rect(), progress, 2);
    }
    _lblProgress->setPixmap(bar);

    _locker->setWordCount(words);
    // While unlocked, the locker's word target is suggested from the goal. Example: 120 words
    // toward 500 proposes 380 more; with no words yet, the whole goal. Once the words reach the
    // goal, the target is left as it was.
    if (!_locker->isLocked() && goal) {
        if (words > 0 && goal > words)
            _locker->setWordTarget(goal - words);
        else if (words == 0)
            _locker->setWordTarget(goal);
    }
}

// ---------------------------------------------------------------- themes

void fullScreenEditor::loadTheme(const QString &name)
{
    // _theme keeps the resolved path; setTheme and followThemeSetting compare against it to skip
    // reloading the theme already shown.
    _theme = findThemePath(name);
    // With no theme at all the window still opens, on the defaults.
    _themeDatas = loadThemeDatas(_theme);
}

void fullScreenEditor::fillThemeChooser()
{
    // Blocked so that clearing and refilling do not emit currentIndexChanged into setTheme.
    const QSignalBlocker blocker(_cmbTheme);
    _cmbTheme->clear();
    const QString stored = projectSettings::instance()->fullScreenTheme();
    const QString current = QFileInfo(_theme).completeBaseName();
    for (const QString &path : themeFiles())
        _cmbTheme->addItem(getThemeName(path), QFileInfo(path).completeBaseName());
    // The stored name wins; if it matches no file, the loaded theme's base name is selected. If
    // neither matches, the index is -1 and nothing is selected.
    int row = _cmbTheme->findData(stored);
    if (row < 0)
        row = _cmbTheme->findData(current);
    _cmbTheme->setCurrentIndex(row);
}

void fullScreenEditor::setTheme()
{
    const QString name = _cmbTheme->currentData().toString();
    // No selection (index -1) gives empty data, and nothing is stored.
    if (name.isEmpty())
        return;
    projectSettings::instance()->setFullScreenTheme(name);
    // The stored name may be the same while another theme shows (a stored
    // name matching no theme): the chosen one shows either way.
    if (findThemePath(name) != _theme) {
        loadTheme(name);
        updateTheme();
    }
}

void fullScreenEditor::followThemeSetting()
{
    const QString name = projectSettings::instance()->fullScreenTheme();
    // Returns early when the resolved path is already shown, so a reload happens only for a
    // different theme.
    if (findThemePath(name) == _theme)
        return;
    loadTheme(name);
    // Chosen in the chooser itself, it is left as it is while it reports the choice.
    if (_cmbTheme->currentData().toString() != name)
        fillThemeChooser();
    updateTheme();
}

void fullScreenEditor::updateTheme()
{
    // hideWidget records a widget's place only on its first hide after this clear, so each shown
    // place becomes the geometry set below, just before the hide.
    _geometries.clear();
    const QRect screen = rect();
    // Recorded so resizeEvent can skip rendering again when the size has not changed.
    _themedSize = size();
    _background = generateTheme(_themeDatas, screen);
    _backgroundPixmap = QPixmap::fromImage(_background);
    setThemeEditorDatas(_editor, _themeDatas, _background, screen);

    const QColor background(_themeDatas.value(themeKeys::backgroundColor).toString());
    const QColor foreground(_themeDatas.value(themeKeys::foregroundColor).toString());
    const QColor text(_themeDatas.value(themeKeys::textColor).toString());
    const int opacity = _themeDatas.value(themeKeys::opacity).toInt();
    // Panels take the theme's foreground colour at the theme's opacity. When that colour equals
    // the background, or the opacity is under 5 percent, they take the plain background instead.
    // Example: opacity 60 gives alpha 60*255/100 = 153.
    if (foreground == background || opacity < 5) {
        _bgcolor = background;
        _fgcolor = text;
    } else {
        _bgcolor = foreground;
        _bgcolor.setAlpha(opacity * 255 / 100);
        // The text never vanishes on the panel.
        _fgcolor = text == foreground ? background : text;
    }

    const QRect editorPlace = _editor->geometry();
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, _scrollBar);
    // The bar spans the editor's height at the window's right edge and is painted with the slice
    // of background behind it.
    _scrollBar->setGeometry(width() - barWidth, editorPlace.top(), barWidth, editorPlace.height());
    QPalette barPalette = _scrollBar->palette();
    barPalette.setBrush(QPalette::Base, QBrush(_backgroundPixmap.copy(_scrollBar->geometry())));
    _scrollBar->setPalette(barPalette);
    _scrollBar->setColor(_bgcolor);
    // Hiding it after placing it records this geometry as the bar's shown place.
    hideWidget(_scrollBar);

    _leftPanel->adjustSize();
    // The panel is sized to the locker and centred vertically at the left edge.
    _leftPanel->resize(_locker->sizeHint());
    _leftPanel->move(0, (height() - _leftPanel->height()) / 2);
    _topPanel->setGeometry(0, 0, width(), barHeight);
    _bottomPanel->setGeometry(0, height() - barHeight, width(), barHeight);
    for (myPanel *panel : {_leftPanel, _topPanel, _bottomPanel}) {
        panel->setColor(_bgcolor);
        // Each hide records the panel's new geometry; a panel whose auto-hide is off stays in
        // place.
        hideWidget(panel);
        applyPanelPalette(panel);
    }

    update();
    _editor->centerCursor();
}

void fullScreenEditor::applyPanelPalette(QWidget *container)
{
    // findChildren reaches every descendant, not only the direct children. Widgets added later
    // need another call, as updateTopBar makes for the path.
    for (QWidget *w : container->findChildren<QWidget *>()) {
        QPalette p = w->palette();
        p.setColor(QPalette::Button, _bgcolor);
        p.setColor(QPalette::ButtonText, _fgcolor);
        p.setColor(QPalette::WindowText, _fgcolor);
        w->setPalette(p);
    }
}

// ---------------------------------------------------------------- auto-hiding

QList<QWidget *> fullScreenEditor::autoHiding() const
{
    return {_scrollBar, _topPanel, _bottomPanel, _leftPanel};
}

void fullScreenEditor::hideWidget(QWidget *w)
{
    // Only the first hide records the place, so later hides do not overwrite it with the
    // off-screen position.
    if (!_geometries.contains(w))
        _geometries.insert(w, w->geometry());
    // A panel that does not hide itself stays (or comes back) at its place,
    // also when its auto-hiding was turned off while it was hidden.
    auto *panel = qobject_cast<myPanel *>(w);
    if (panel && !panel->autoHide())
        w->setGeometry(_geometries.value(w));
    else
        w->move(width() + 1, height() + 1);
}

void fullScreenEditor::showWidget(QWidget *w)
{
    // A widget not hidden since updateTheme has no recorded place, and it stays where it is.
    if (_geometries.contains(w))
        w->setGeometry(_geometries.value(w));
}

void fullScreenEditor::mouseMoveEvent(QMouseEvent *event)
{
    for (QWidget *w : autoHiding()) {
        // Compared against each widget's shown place, not its current one, so a hidden panel comes
        // back when the mouse reaches where it would be. A widget with no recorded place gets an
        // empty rect and is hidden.
        if (_geometries.value(w).contains(event->pos()))
            showWidget(w);
        else
            hideWidget(w);
    }
    QWidget::mouseMoveEvent(event);
}

void fullScreenEditor::scrollRangeChanged(int min, int max)
{
    Q_UNUSED(min);
    if (!typewriterScrolling())
        return;
    // Room below the last line, so that it too can reach the middle.
    const QSignalBlocker blocker(_scrollBar);
    // Example: a range of 0 to 2000 on a 1080-pixel window becomes 0 to 3080. The blocker stops
    // setMaximum from sending rangeChanged back into this slot.
    _scrollBar->setMaximum(max + height());
}

// ---------------------------------------------------------------- events

bool fullScreenEditor::handleKey(QKeyEvent *event)
{
    const int key = event->key();
    // Only a bare Escape or F11 leaves. While locked, the key is passed on instead.
    if ((key == Qt::Key_Escape || key == Qt::Key_F11) && event->modifiers() == Qt::NoModifier) {
        if (_locked)
            return false;
        leaveFullscreen();
        return true;
    }
    // Alt with PageUp or Left moves to the previous text, and Alt with PageDown or Right to the
    // next. Any other key, or a missing neighbour, is let through.
    if (!(event->modifiers() & Qt::AltModifier))
        return false;
    outlineItem *target = nullptr;
    if (key == Qt::Key_PageUp || key == Qt::Key_Left)
        target = textOrder::previousText(currentItem());
    else if (key == Qt::Key_PageDown || key == Qt::Key_Right)
        target = textOrder::nextText(currentItem());
    if (!target)
        return false;
    switchTo(target);
    return true;
}

bool fullScreenEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _editor) {
        // A handled key is consumed before the editor sees it.
        if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
            return true;
        // Entering the text area hides every auto-hiding widget.
        if (event->type() == QEvent::Enter) {
            for (QWidget *w : autoHiding())
                hideWidget(w);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void fullScreenEditor::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void fullScreenEditor::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Copies only the exposed rectangle of the background rendered in advance.
    painter.drawPixmap(event->rect(), _backgroundPixmap, event->rect());
}

void fullScreenEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Renders again only on a real size change, so repeated resize events at the same size cost
    // nothing.
    if (size() != _themedSize)
        updateTheme();
}

void fullScreenEditor::leaveFullscreen()
{
    showNormal();
    close();
}

void fullScreenEditor::closeEvent(QCloseEvent *event)
{
    // The window closes whatever asks (the project closing too): what was
    // typed reaches the model, and the other screens come back.
    _editor->submit();
    // Unlocking also closes the black windows over the other screens.
    _locker->unlock();
    QWidget::closeEvent(event);
}
