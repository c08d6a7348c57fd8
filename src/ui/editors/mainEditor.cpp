/*
 * The editor area: a column of panes of tabs, the find bar under them, then a bottom bar. A
 * selection in the outline tree goes through selectionChanged into setCurrentModelIndex, which
 * brings forward a tab already showing the item or points a tab at it. A tab change goes the other
 * way, through tabChanged into selectInTree, updateStats and updateThingsVisible. The _updating
 * flag breaks the loop between tree and tabs, and _menuClick keeps a right click in the tree from
 * opening anything. Nothing opens until setModel has been called, and the tree is followed only
 * once setOutlineTree has connected its selection model.
 */
#include "ui/editors/mainEditor.h"
#include "ui/editors/smartTyping.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"
#include "ui/editors/editorWidget.h"
#include "ui/editors/tabSplitter.h"
#include "ui/views/MDEditView.h"
#include "ui/views/corkDelegate.h"
#include "ui/widgets/findBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

QIcon mainEditor::actionIcon(const QString &name)
{
    // A name the theme lacks falls back to the program's file of that name, e.g. "go-up" gives
    // icons/NumixTvr/256x256/actions/go-up.svg.
    return QIcon::fromTheme(name, QIcon(appPath(QStringLiteral("icons/NumixTvr/256x256/actions/%1.svg").arg(name))));
}

mainEditor::mainEditor(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mainEditor"));
    smartTyping::installOnce();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The top pane; further panes chain from it through nextPane, which allTabSplitters walks.
    _tabSplitter = new tabSplitter(this, this);
    layout->addWidget(_tabSplitter, 1);
    _findBar = new findBar(this);
    layout->addWidget(_findBar);
    setupBottomBar(layout);
    // An invalid index counts as the root, a folder: the view buttons show and the full-screen
    // button is hidden.
    updateThingsVisible(QModelIndex());
}

mainEditor::~mainEditor()
{
    // From here on, a change of the tree's selection no longer calls selectionChanged.
    disconnect(_treeConnection);
    // The tabs let go of the model while this editor area is still whole:
    // nothing they write back may reach it half-destroyed.
    for (editorWidget *e : allAllTabs()) {
        // Cutting every signal from the tab to this area first keeps viewChanged, itemClicked and
        // itemsSelected from calling into it while unbind runs.
        disconnect(e, nullptr, this, nullptr);
        e->unbind();
    }
}

void mainEditor::setupBottomBar(QVBoxLayout *layout)
{
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 2);
    // Each bar button is flat, parented to the area and named, so it can be found by its object
    // name.
    auto flatButton = [this](const char *name, const QString &icon) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setFlat(true);
        b->setIcon(actionIcon(icon));
        return b;
    };
    btnGoUp = flatButton("btnGoUp", QStringLiteral("go-up"));
    btnGoUp->setToolTip(tr("Go to parent item"));
    btnGoUp->setShortcut(QKeySequence(tr("Alt+Up")));
    btnRedacFolderText = flatButton("btnRedacFolderText", QStringLiteral("view-text"));
    btnRedacFolderText->setToolTip(tr("Text"));
    btnRedacFolderCork = flatButton("btnRedacFolderCork", QStringLiteral("view-cards"));
    btnRedacFolderCork->setToolTip(tr("Index cards"));
    btnRedacFolderOutline = flatButton("btnRedacFolderOutline", QStringLiteral("view-outline"));
    btnRedacFolderOutline->setToolTip(tr("Outline"));
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    const QList<QPair<QPushButton *, QString>> views{{btnRedacFolderText, QStringLiteral("text")},
                                                     {btnRedacFolderCork, QStringLiteral("cork")},
                                                     {btnRedacFolderOutline, QStringLiteral("outline")}};
    // The three buttons sit in one exclusive group, so checking one unchecks the others; `chosen`
    // gives each lambda its own view name.
    for (const auto &[button, view] : views) {
        button->setCheckable(true);
        group->addButton(button);
        const QString chosen = view;
        connect(button, &QPushButton::clicked, this, [this, chosen] { setFolderView(chosen); });
    }
    // Cork is checked until updateFolderViewButtons reflects a tab's own view.
    btnRedacFolderCork->setChecked(true);

    sldCorkSizeFactor = new QSlider(Qt::Horizontal, this);
    sldCorkSizeFactor->setObjectName(QStringLiteral("sldCorkSizeFactor"));
    sldCorkSizeFactor->setRange(50, 200);
    // 100 is shown only until showCorkSizeFactor reads the project's value.
    sldCorkSizeFactor->setValue(100);
    sldCorkSizeFactor->setMinimumWidth(100);
    sldCorkSizeFactor->setMaximumWidth(200);
    // Moving the slider stores the value; the setting's changed signal then comes back through
    // showCorkSizeFactor, which blocks the slider's signals so the value is not stored twice.
    connect(sldCorkSizeFactor, &QSlider::valueChanged, this, &mainEditor::setCorkSizeFactor);
    // The slider shows the project's card size, wherever it was set.
    connect(projectSettings::instance(), &projectSettings::changed, this, [this](projectSettings::key k) {
        if (k == projectSettings::key::corkSizeFactor)
            showCorkSizeFactor();
    });
    // A replaced settings object (another project) is read afresh.
    connect(projectSettings::instance(), &projectSettings::replaced, this, &mainEditor::showCorkSizeFactor);

    lblRedacWC = new QLabel(this);
    lblRedacWC->setObjectName(QStringLiteral("lblRedacWC"));
    lblRedacProgress = new QLabel(this);
    lblRedacProgress->setObjectName(QStringLiteral("lblRedacProgress"));
    // These bounds also size the pixmap drawn in updateStats.
    lblRedacProgress->setMinimumSize(100, 6);
    lblRedacProgress->setMaximumSize(200, 14);
    btnRedacFullscreen = flatButton("btnRedacFullscreen", QStringLiteral("view-fullscreen"));
    btnRedacFullscreen->setShortcut(QKeySequence(tr("F11")));

    connect(btnGoUp, &QPushButton::clicked, this, &mainEditor::goToParentItem);
    connect(btnRedacFullscreen, &QPushButton::clicked, this, &mainEditor::showFullScreen);

    for (QWidget *w : {static_cast<QWidget *>(btnGoUp), static_cast<QWidget *>(btnRedacFolderText),
                       static_cast<QWidget *>(btnRedacFolderCork), static_cast<QWidget *>(btnRedacFolderOutline),
                       static_cast<QWidget *>(sldCorkSizeFactor)})
        bar->addWidget(w);
    // The stretch pushes the word count, the progress bar and the full-screen button to the right
    // end.
    bar->addStretch(1);
    bar->addWidget(lblRedacWC);
    bar->addWidget(lblRedacProgress);
    bar->addWidget(btnRedacFullscreen);
    layout->addLayout(bar);
}

// ---------------------------------------------------------------- the model and the tree

void mainEditor::setModel(outlineModel *model)
{
    // Setting the same model again keeps the tabs; a new one closes them first, since their
    // indexes belong to the old model.
    if (model == _model)
        return;
    closeAllTabs();
    _model = model;
    // The tree's selection model may have changed along with the model, so the connection is made
    // again.
    connectTree();
}

void mainEditor::setOutlineTree(QAbstractItemView *tree)
{
    // The filter moves from the old tree's viewport to the new one.
    if (_tree && _tree != tree)
        _tree->viewport()->removeEventFilter(this);
    _tree = tree;
    if (_tree)
        _tree->viewport()->installEventFilter(this);
    connectTree();
}

bool mainEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Only mouse presses on the tree's viewport matter; every other event passes on untouched.
    if (_tree && watched == _tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The tree selects on the press, before its menu shows; the menu's
        // own loop runs the timer, so the next selection opens again.
        _menuClick = static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
        if (_menuClick)
            QTimer::singleShot(0, this, [this] { _menuClick = false; });
    }
    return QWidget::eventFilter(watched, event);
}

void mainEditor::connectTree()
{
    // The tree's selection model is replaced with its model.
    disconnect(_treeConnection);
    // Without a selection model nothing is connected until connectTree runs again.
    if (_tree && _tree->selectionModel())
        _treeConnection = connect(_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                  &mainEditor::selectionChanged);
}

void mainEditor::selectInTree(const QModelIndex &index)
{
    // While the editor follows the tree, the tree's selection (perhaps of
    // several items) is the writer's and stays as it is.
    if (_updating || !_tree || !_tree->selectionModel() || _tree->model() != _model)
        return;
    _updating = true;
    if (index.isValid()) {
        // The row becomes the only selection and the current index; the selectionChanged this
        // raises returns at once because _updating is set.
        _tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        _tree->scrollTo(index);
    } else {
        // The root has no row, so the tree's selection is emptied.
        _tree->selectionModel()->clear();
    }
    _updating = false;
}

void mainEditor::selectionChanged()
{
    // Selection changes made while the model removes rows are not followed.
    if (_updating || _menuClick || !_tree || (_model && _model->_removingRows))
        return;
    const bool none = !_tree->selectionModel() || _tree->selectionModel()->selectedIndexes().isEmpty();
    // With several rows selected, the tree's current index is the one that opens; with none, the
    // root opens.
    const QModelIndex index = none ? QModelIndex() : _tree->currentIndex();
    // Anything setCurrentModelIndex sets off that would call selectInTree returns at once, so the
    // tree's selection, perhaps of several items, stays as the writer made it.
    _updating = true;
    setCurrentModelIndex(index);
    _updating = false;
    updateThingsVisible(index);
}

// ---------------------------------------------------------------- opening

void mainEditor::setCurrentModelIndex(const QModelIndex &index, bool newTab, QTabWidget *tabWidget)
{
    // Without a model nothing opens.
    if (!_model)
        return;
    // Any column of an outline row stands for the same item: row 3 column 2 becomes row 3 column
    // 0, so it compares equal to what the editors hold.
    const QModelIndex item = index.isValid() ? index.sibling(index.row(), 0) : QModelIndex();
    QTabWidget *tw = tabWidget ? tabWidget : currentTabWidget();
    // An item already open in this pane is brought to the front rather than opened a second time.
    for (int i = 0; i < tw->count(); ++i) {
        const auto *e = qobject_cast<editorWidget *>(tw->widget(i));
        if (e && e->currentModelIndex() == item) {
            tw->setCurrentIndex(i);
            return;
        }
    }
    // Holding Ctrl forces a new tab, whoever called.
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)
        newTab = true;

    // An empty pane always gets a new tab; otherwise the current tab is pointed at the item.
    if (newTab || tw->count() == 0) {
        auto *e = new editorWidget(tw);
        e->setModel(_model);
        e->setTabWidget(tw);
        connect(e, &editorWidget::viewChanged, this, &mainEditor::tabChanged);
        connect(e, &editorWidget::itemClicked, this, &mainEditor::updateTargets);
        connect(e, &editorWidget::itemsSelected, this, &mainEditor::itemsSelected);
        // The tooltip is HTML-escaped so a title with "<" or "&" shows as written.
        const QString title = item.isValid() ? _model->itemFromIndex(item)->title() : tr("Root");
        const int i = tw->addTab(e, editorWidget::tabText(title));
        tw->setTabToolTip(i, title.toHtmlEscaped());
        tw->setCurrentIndex(i);
        e->setCurrentModelIndex(item);
    } else if (editorWidget *e = currentEditor(tw)) {
        e->setCurrentModelIndex(item);
    }
}

void mainEditor::openIndexes(const QList<QModelIndex> &indexes, bool newTab)
{
    // Each index opens in turn, so the last one ends up current; one already open in the pane is
    // only brought forward.
    for (const QModelIndex &index : indexes)
        setCurrentModelIndex(index, newTab);
}

QList<tabSplitter *> mainEditor::allTabSplitters() const
{
    QList<tabSplitter *> panes;
    // The list runs from the top pane along the nextPane chain.
    for (tabSplitter *p = _tabSplitter; p; p = p->nextPane())
        panes << p;
    return panes;
}

QTabWidget *mainEditor::currentTabWidget() const
{
    // The pane holding the focus wins; with none, the top pane.
    for (tabSplitter *p : allTabSplitters()) {
        if (p->focusIsHere())
            return p->tabs();
    }
    return _tabSplitter->tabs();
}

editorWidget *mainEditor::currentEditor(QTabWidget *tabWidget) const
{
    QTabWidget *tw = tabWidget ? tabWidget : currentTabWidget();
    // Null when the pane is empty or its current widget is not an editor.
    return qobject_cast<editorWidget *>(tw->currentWidget());
}

QList<editorWidget *> mainEditor::allTabs(QTabWidget *tabWidget) const
{
    QTabWidget *tw = tabWidget ? tabWidget : currentTabWidget();
    QList<editorWidget *> editors;
    for (int i = 0; i < tw->count(); ++i) {
        if (auto *e = qobject_cast<editorWidget *>(tw->widget(i)))
            editors << e;
    }
    return editors;
}

QList<editorWidget *> mainEditor::allAllTabs() const
{
    QList<editorWidget *> editors;
    for (tabSplitter *p : allTabSplitters())
        editors << allTabs(p->tabs());
    return editors;
}

void mainEditor::closeAllTabs()
{
    // Tab 0 is closed again and again, since each close moves the rest down.
    for (tabSplitter *p : allTabSplitters()) {
        while (p->tabs()->count() > 0)
            p->closeTab(0);
    }
    _tabSplitter->closeSplit();
}

// ---------------------------------------------------------------- refreshing

QTextEdit *mainEditor::textToSearch() const
{
    // Typing in the find bar: the text it searches already.
    if (_findBar->target() && _findBar->isAncestorOf(QApplication::focusWidget()))
        return _findBar->target();
    // A text view of this area with the focus comes before the current tab; one outside the area,
    // or not bound, is passed over.
    auto *focused = qobject_cast<textEditView *>(QApplication::focusWidget());
    if (focused && isAncestorOf(focused) && focused->isBound())
        return focused;
    const editorWidget *e = currentEditor();
    // Only the text page of a real item qualifies; a folder view or the root gives null, which
    // makes canFind false.
    if (e && e->currentPage() == editorWidget::textPage && e->currentModelIndex().isValid())
        return e->textEditor();
    return nullptr;
}

void mainEditor::startFind()
{
    // The target is chosen at the moment Find starts; tabChanged changes it later.
    _findBar->setTarget(textToSearch());
    _findBar->start();
}

void mainEditor::tabChanged()
{
    // An open find bar searches the text the area shows now.
    if (_findBar->isVisible())
        _findBar->setTarget(textToSearch());
    // With no editor the index stays invalid: the tree's selection is cleared and the bar shows
    // the root's controls.
    QModelIndex index;
    if (editorWidget *e = currentEditor()) {
        index = e->currentModelIndex();
        updateFolderViewButtons(e->folderViewName());
    }
    selectInTree(index);
    updateStats();
    updateThingsVisible(index);
}

void mainEditor::updateThingsVisible(const QModelIndex &index)
{
    // No index, no model or a folder item all count as a folder; a text item instead hides the
    // view buttons and the slider and shows full screen.
    const bool folder = !index.isValid() || !_model || _model->itemFromIndex(index)->isFolder();
    btnRedacFolderText->setVisible(folder);
    btnRedacFolderCork->setVisible(folder);
    btnRedacFolderOutline->setVisible(folder);
    // The card-size slider only shows in the cork view.
    sldCorkSizeFactor->setVisible(folder && btnRedacFolderCork->isChecked());
    btnRedacFullscreen->setVisible(!folder);
}

void mainEditor::updateStats()
{
    editorWidget *e = currentEditor();
    const outlineItem *item = e ? e->currentItem() : nullptr;
    if (!item) {
        lblRedacWC->clear();
        lblRedacProgress->hide();
        return;
    }
    const int words = toInt(item->data(Outline::wordCount));
    const int goal = toInt(item->data(Outline::goal));
    const double progress = toFloat(item->data(Outline::goalPercentage));
    const QLocale locale;
    // A goal of 0 means no goal: only the word count shows.
    if (goal) {
        lblRedacProgress->show();
        // The bar takes the label's size clamped to its bounds: a label of 150x30 gives a 150x14
        // bar.
        const QSize size = lblRedacProgress->size().expandedTo(lblRedacProgress->minimumSize())
                               .boundedTo(lblRedacProgress->maximumSize());
        QPixmap bar(size);
        bar.fill(Qt::transparent);
        QPainter painter(&bar);
        drawProgress(&painter, bar.rect(), progress, 2);
        painter.end();
        lblRedacProgress->setPixmap(bar);
        // %Ln chooses the plural form for the word count; the goal is written in the locale's
        // manner, e.g. 1234 as "1,234" in English.
        lblRedacWC->setText(tr("%Ln words / %1 ", nullptr, words).arg(locale.toString(goal)));
    } else {
        lblRedacProgress->hide();
        lblRedacWC->setText(tr("%Ln words ", nullptr, words));
    }
}

void mainEditor::updateTargets(const QModelIndex &index)
{
    // Only target panes follow a click; with none, nothing happens. Each one points its current
    // tab at the item, or opens one if the pane is empty or Ctrl is held.
    for (tabSplitter *p : allTabSplitters()) {
        if (!p->isTargetPane())
            continue;
        selectInTree(index);
        setCurrentModelIndex(index, false, p->tabs());
        updateThingsVisible(index);
    }
}

// ---------------------------------------------------------------- bottom bar

void mainEditor::goToParentItem()
{
    editorWidget *e = currentEditor();
    // The root and an empty area have no parent to go to.
    if (!e || !e->currentModelIndex().isValid())
        return;
    // The parent of a top-level item is invalid, so the root opens and the tree's selection is
    // cleared.
    const QModelIndex parent = e->currentModelIndex().parent();
    selectInTree(parent);
    setCurrentModelIndex(parent);
    updateThingsVisible(parent);
}

void mainEditor::setFolderView(const QString &view)
{
    // The view is set on the current tab only; the buttons follow it.
    if (editorWidget *e = currentEditor())
        e->setFolderView(view);
    updateFolderViewButtons(view);
}

void mainEditor::updateFolderViewButtons(const QString &view)
{
    // Any other name, the empty one included, checks Text.
    if (view == QLatin1String("cork"))
        btnRedacFolderCork->setChecked(true);
    else if (view == QLatin1String("outline"))
        btnRedacFolderOutline->setChecked(true);
    else
        btnRedacFolderText->setChecked(true);
    editorWidget *e = currentEditor();
    // Visibility is worked out again because the slider depends on which view button is checked.
    updateThingsVisible(e ? e->currentModelIndex() : QModelIndex());
}

void mainEditor::setCorkSizeFactor(int factor)
{
    // The cork boards of every tab follow the setting.
    projectSettings::instance()->setCorkSizeFactor(factor);
}

void mainEditor::showCorkSizeFactor()
{
    // Blocking keeps setValue from raising valueChanged, which would store the value again.
    const QSignalBlocker blocker(sldCorkSizeFactor);
    // Only the slider gets the clamped value; the stored setting is not touched here.
    sldCorkSizeFactor->setValue(corkDelegate::clampFactor(projectSettings::instance()->corkSizeFactor()));
}

void mainEditor::showFullScreen()
{
    editorWidget *e = currentEditor();
    // The root has no text to open full screen.
    if (!e || !e->currentModelIndex().isValid())
        return;
    // The full-screen editor reads the text from the model.
    for (editorWidget *w : allAllTabs())
        w->submitEditors();
    emit fullScreenRequested(e->currentModelIndex());
}

// ---------------------------------------------------------------- saving and restoring

QVariant mainEditor::saveOpenIndexes() const
{
    return _tabSplitter->openIndexes();
}

void mainEditor::restoreOpenIndexes(const QVariant &saved)
{
    // A form the top pane cannot restore falls back to a single new tab on the root.
    if (_tabSplitter->restoreOpenIndexes(saved))
        return;
    // A broken saved form never keeps the project from opening.
    closeAllTabs();
    setCurrentModelIndex(QModelIndex(), true);
}

void mainEditor::loadProjectSettings()
{
    const projectSettings *settings = projectSettings::instance();
    const QVariant saved = settings->openIndexes();
    const QVariantList list = saved.toList();
    // An empty list, or one holding a single empty string, counts as nothing saved, and the panes
    // stay as they are.
    const bool nothing = list.isEmpty() || (list.size() == 1 && list.first().toString().isEmpty());
    if (!nothing)
        restoreOpenIndexes(saved);
    // A size out of the slider's range (a damaged or hand-edited project) is
    // brought into it, for the cards and for the next save alike.
    const int factor = corkDelegate::clampFactor(settings->corkSizeFactor());
    // The value is both stored and shown, so the slider is right even if storing raised no change.
    setCorkSizeFactor(factor);
    showCorkSizeFactor();
    // An empty or unknown name shows as Text.
    const QString view = settings->folderView();
    setFolderView(view);
    updateFolderViewButtons(view);
}

// ---------------------------------------------------------------- item commands

documentActions::actionSet mainEditor::offeredDocumentActions() const
{
    editorWidget *e = currentEditor();
    // With no tab open, no action is offered.
    return e ? e->offeredDocumentActions() : actionSet();
}

void mainEditor::triggerDocumentAction(action a)
{
    // With no tab open, the action does nothing.
    if (editorWidget *e = currentEditor())
        e->triggerDocumentAction(a);
}
