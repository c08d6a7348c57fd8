/*
 * Shows one outline item in a tab through a stack of four pages: one editor for a text, and for a
 * folder or the root a cork view, an outline view or a scrolled column of stacked texts, chosen by
 * folderView. setCurrentModelIndex picks the item; setView submits every open editor and builds
 * the page, and connectModel then follows the model to retitle the tab, follow a moved item or
 * rebuild the stacked texts. Stacked texts are created lazily: each entry of _stacked starts
 * inside a spacer of its estimated height, and materializeVisible replaces entries near the
 * scrolled view with editors. Document actions go to the text editor, the focused stacked editor,
 * or the cork or outline view.
 */
#include "ui/editors/editorWidget.h"
#include "core/models/changeRecorder.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/base/navigation.h"
#include "ui/views/moveToDialog.h"
#include "ui/views/outlineBasics.h"
#include "ui/views/splitDialog.h"
#include "ui/base/style.h"
#include "core/models/projectModels.h"
#include "ui/views/MDEditView.h"
#include "ui/views/corkDelegate.h"
#include "ui/views/corkView.h"
#include "ui/views/modelBinding.h"
#include "ui/views/outlineView.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The project's editor background: "transparent" when backgroundTransparent is set, otherwise its
// background colour.
QString editorBackground()
{
    const textEditorSettings opt = projectSettings::instance()->textEditor();
    return opt.backgroundTransparent ? QStringLiteral("transparent") : opt.background;
}

// True when `item` is `ancestor` or lies below it.
bool isWithin(const abstractItem *item, const abstractItem *ancestor)
{
    // Walks up the parents; a null item gives false.
    for (; item; item = item->parent()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

// True when `item` (or one of its ancestors) is one of the rows first..last of `parent`.
bool isInRows(const abstractItem *item, const abstractItem *parent, int first, int last)
{
    // Climbs to the ancestor whose parent is `parent` and checks that ancestor's row. For example,
    // with rows 2..4 of P, a grandchild of P's row 3 gives true. Items outside P, and the root,
    // give false.
    for (; item && item->parent(); item = item->parent()) {
        if (item->parent() == parent)
            return first <= item->row() && item->row() <= last;
    }
    return false;
}

// The width of the thin scroll bar of a text.
constexpr int scrollBarWidth = 10;

} // namespace

editorWidget::editorWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("editorWidget"));
    const projectSettings *settings = projectSettings::instance();
    // An empty folder-view setting falls back to the cork view.
    folderView = settings->folderView();
    if (folderView.isEmpty())
        folderView = QStringLiteral("cork");
    // The spellcheck state that stacked editors start with; a later toggle reaches them through
    // toggledSpellcheck.
    spellcheck = settings->spellcheck();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("stack"));
    layout->addWidget(stack);

    auto *textPageWidget = new QWidget(stack);
    textPageWidget->setObjectName(QStringLiteral("text"));
    auto *textLayout = new QVBoxLayout(textPageWidget);
    // The text's scroll bar lies over the right edge of the tab: the text
    // stops short of it, so no letter is ever hidden under the bar.
    textLayout->setContentsMargins(0, 0, scrollBarWidth, 0);
    txtRedacText = new MDEditView(textPageWidget);
    txtRedacText->setObjectName(QStringLiteral("txtRedacText"));
    txtRedacText->setFrameShape(QFrame::NoFrame);
    textLayout->addWidget(txtRedacText);
    stack->addWidget(textPageWidget);

    scroll = new QScrollArea(stack);
    scroll->setObjectName(QStringLiteral("folder"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setBackgroundRole(QPalette::Base);
    stack->addWidget(scroll);
    // Scrolling the stacked texts schedules the creation of editors that come into sight.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &editorWidget::scheduleMaterialize);

    corkView = new ::corkView(stack);
    corkView->setObjectName(QStringLiteral("corkView"));
    corkView->setFrameShape(QFrame::NoFrame);
    stack->addWidget(corkView);
    outlineView = new ::outlineView(stack);
    outlineView->setObjectName(QStringLiteral("outlineView"));
    outlineView->setFrameShape(QFrame::NoFrame);
    stack->addWidget(outlineView);
    // Both folder views report clicks to itemClicked.
    connect(corkView, &QAbstractItemView::clicked, this, &editorWidget::itemClicked);
    connect(outlineView, &QAbstractItemView::clicked, this, &editorWidget::itemClicked);

    // The text's scroll bar sits at the right edge of the tab, even when the
    // text column is narrower than the tab.
    txtEditScrollBar = txtRedacText->verticalScrollBar();
    // The editor's own bar is turned off and taken over: reparented to this widget, placed by
    // placeScrollBar along the right edge, and shown only on the text page.
    txtRedacText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEditScrollBar->setParent(this);
    txtEditScrollBar->setStyleSheet(S::simpleScrollBarV());
    txtEditScrollBar->hide();

    // UniqueConnection keeps a second identical connect from delivering each signal twice.
    connect(this, &editorWidget::toggledSpellcheck, txtRedacText, &textEditView::toggleSpellcheck, Qt::UniqueConnection);
    connect(this, &editorWidget::dictChanged, txtRedacText, &textEditView::setDict, Qt::UniqueConnection);

    // The editors follow the settings themselves; the tab keeps the state
    // its next stacked texts start with, and the stacked page's background.
    connect(settings, &projectSettings::changed, this, [this](projectSettings::key k, const QString &entry) {
        if (k == projectSettings::key::spellcheck)
            spellcheck = projectSettings::instance()->spellcheck();
        else if (k == projectSettings::key::textEditor
                 && (entry == QLatin1String("background") || entry == QLatin1String("backgroundTransparent")))
            applyEditorBackground();
    });
    // A whole new settings object: both the spellcheck state and the background are read again.
    connect(settings, &projectSettings::replaced, this, [this] {
        spellcheck = projectSettings::instance()->spellcheck();
        applyEditorBackground();
    });
}

editorWidget::~editorWidget()
{
    // Editors write what they hold before their widgets are destroyed.
    submitEditors();
}

// ---------------------------------------------------------------- showing

void editorWidget::setModel(outlineModel *model)
{
    // Same model: nothing to do. Otherwise the old connections are dropped here and made again by
    // the next setView.
    if (_model == model)
        return;
    connectModel(false);
    _model = model;
}

void editorWidget::setCurrentModelIndex(const QModelIndex &index)
{
    if (index.isValid()) {
        // Column 0 of the row, so a click in any column of row 5 gives the same current index.
        currentIndex = index.sibling(index.row(), 0);
        if (_model != index.model()) {
            connectModel(false);
            // An index from another model switches to that model. The cast gives null when it is
            // not an outlineModel, and then no view is set.
            _model = qobject_cast<outlineModel *>(const_cast<QAbstractItemModel *>(index.model()));
        }
        // The ID lets rowsAboutToBeRemoved find the item again when it is moved.
        currentID = _model ? _model->ID(index) : QString();
    } else {
        // An invalid index stands for the root.
        currentIndex = QPersistentModelIndex();
        currentID.clear();
    }
    if (_model)
        setView();
}

void editorWidget::unbind()
{
    submitEditors();
    connectModel(false);
    currentIndex = QPersistentModelIndex();
    currentID.clear();
    // Cancels a queued rebuild: the queued lambda checks this flag when it runs.
    _rebuildScheduled = false;
    txtRedacText->setCurrentModelIndex(QModelIndex());
    clearFolderText();
    _model = nullptr;
}

int editorWidget::currentPage() const
{
    return stack->currentIndex();
}

outlineItem *editorWidget::currentItem() const
{
    if (!_model)
        return nullptr;
    // With an invalid currentIndex, the root item is shown.
    return static_cast<outlineItem *>(currentIndex.isValid() ? _model->itemFromIndex(currentIndex) : _model->rootItem);
}

void editorWidget::setView()
{
    // Whatever is rebuilt below, no typed word stays behind in it.
    submitEditors();
    // This rebuild also serves any rebuild that was queued earlier.
    _rebuildScheduled = false;
    outlineItem *item = currentItem();
    if (!item)
        return;
    updateTabTitle();

    // Folders and the root go to the folder page of folderView; a text goes to the single editor.
    if (item->isFolder() || !currentIndex.isValid()) {
        if (folderView == QLatin1String("cork")) {
            clearFolderText();
            showFolderIn(corkView);
            stack->setCurrentIndex(corkPage);
        } else if (folderView == QLatin1String("outline")) {
            clearFolderText();
            if (const projectModels *models = currentModels()) {
                outlineView->setModelCharacters(models->mdlCharacter);
                outlineView->setModelLabels(models->mdlLabels);
                outlineView->setModelStatus(models->mdlStatus);
            }
            showFolderIn(outlineView);
            stack->setCurrentIndex(outlinePage);
        } else {
            buildFolderText(item);
            stack->setCurrentIndex(folderPage);
        }
        // The single editor lets go of its item while a folder is shown.
        txtRedacText->setCurrentModelIndex(QModelIndex());
    } else {
        clearFolderText();
        txtRedacText->setCurrentModelIndex(currentIndex);
        stack->setCurrentIndex(textPage);
    }
    // The floating bar belongs to the single editor, so it is hidden on every other page.
    txtEditScrollBar->setVisible(stack->currentIndex() == textPage);
    placeScrollBar();
    // The connections are made again after each build, the old ones dropped first, so each model
    // signal reaches this widget once.
    connectModel(true);
    emit viewChanged();
}

void editorWidget::connectModel(bool on)
{
    for (const QMetaObject::Connection &c : qAsConst(_modelConnections))
        disconnect(c);
    _modelConnections.clear();
    if (!on || !_model)
        return;
    // Inserted and moved rows may change the stacked texts. A move touches both the old parent and
    // the new one.
    _modelConnections << connect(_model, &QAbstractItemModel::dataChanged, this, &editorWidget::modelDataChanged)
                      << connect(_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                 &editorWidget::rowsAboutToBeRemoved)
                      << connect(_model, &QAbstractItemModel::rowsInserted, this,
                                 [this](const QModelIndex &parent) { rowsChanged(parent); })
                      << connect(_model, &QAbstractItemModel::rowsMoved, this,
                                 [this](const QModelIndex &from, int, int, const QModelIndex &to) {
                                     rowsChanged(from);
                                     rowsChanged(to);
                                 });
}

void editorWidget::setFolderView(const QString &view)
{
    // Anything other than "cork" or "outline" becomes "text". The project setting is saved even
    // when the view stays the same.
    const QString chosen = view == QLatin1String("cork") || view == QLatin1String("outline") ? view : QStringLiteral("text");
    projectSettings::instance()->setFolderView(chosen);
    if (chosen == folderView)
        return;
    folderView = chosen;
    if (_model)
        setView();
}

void editorWidget::showFolderIn(QAbstractItemView *view)
{
    if (view->model() != _model)
        view->setModel(_model);
    // The view is rooted at the shown item; an invalid index roots it at the whole model.
    view->setRootIndex(currentIndex);
    // A new model brings a new selection model.
    QMetaObject::Connection &followed = view == corkView ? _corkSelection : _outlineSelection;
    // Each view keeps its own connection, replaced on every call, so its selection is reported
    // once.
    disconnect(followed);
    if (QItemSelectionModel *selection = view->selectionModel())
        followed = connect(selection, &QItemSelectionModel::selectionChanged, this,
                           [this, selection] { emit itemsSelected(modelBinding::selectedRows(selection)); });
}

QString editorWidget::ellidedTitle(const QString &title)
{
    // Titles longer than 24 characters are cut to 24 and get an ellipsis: a 30-character title
    // becomes 25 characters.
    return title.size() <= 24 ? title : title.left(24) + QStringLiteral("…");
}

QString editorWidget::tabText(const QString &title)
{
    QString text = ellidedTitle(title);
    // A single '&' on a tab would be taken as a shortcut marker; doubled, it shows as written.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void editorWidget::updateTabTitle()
{
    const outlineItem *item = currentItem();
    if (!_tabWidget || !item)
        return;
    // A widget that is not a tab of _tabWidget gets no title.
    const int i = _tabWidget->indexOf(this);
    if (i < 0)
        return;
    const QString title = currentIndex.isValid() ? item->title() : tr("Root");
    _tabWidget->setTabText(i, tabText(title));
    // The tooltip is escaped, so a title such as "A <b> B" shows as written.
    _tabWidget->setTabToolTip(i, title.toHtmlEscaped());
}

void editorWidget::toggleSpellcheck(bool on)
{
    spellcheck = on;
    emit toggledSpellcheck(on);
}

void editorWidget::setDict(const QString &name)
{
    currentDict = name;
    emit dictChanged(name);
}

QWidget *editorWidget::getCurrentItemView() const
{
    switch (stack->currentIndex()) {
    case textPage:
        return txtRedacText;
    case corkPage:
        return corkView;
    case outlinePage:
        return outlineView;
    default:
        return nullptr;
    }
}

void editorWidget::submitEditors()
{
    // A card or cell being edited in place writes what it holds; the views
    // ignore any child of theirs that is not one of their editors.
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(corkView), static_cast<QAbstractItemView *>(outlineView)}) {
        if (!view || !view->itemDelegate())
            continue;
        for (QWidget *child : view->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            emit view->itemDelegate()->commitData(child);
    }
    // The stacked editors created so far, listed in txtEdits, also write what they hold.
    if (txtRedacText)
        txtRedacText->submit();
    for (textEditView *editor : qAsConst(txtEdits))
        editor->submit();
}

// ---------------------------------------------------------------- stacked texts

void editorWidget::clearFolderText()
{
    // No stacked texts were built, so there is nothing to clear.
    if (!_folderContent)
        return;
    for (textEditView *editor : qAsConst(txtEdits))
        editor->submit();
    // The lists are emptied before the content widget is deleted, taking the stacked editors and
    // spacers with it, so no entry keeps a pointer to them.
    txtEdits.clear();
    _stacked.clear();
    delete scroll->takeWidget();
    _folderContent = nullptr;
}

void editorWidget::applyEditorBackground()
{
    const QString background = editorBackground();
    if (_folderContent)
        _folderContent->setStyleSheet(QStringLiteral("background: %1;").arg(background));
    // The scroll area gets the same background, so the space below short content matches.
    scroll->setStyleSheet(QStringLiteral("background: %1").arg(background));
}

void editorWidget::buildFolderText(outlineItem *folder)
{
    // The scroll position is kept across a rebuild, so a page rebuilt after a model change stays
    // where the writer was.
    const int scrolled = scroll->verticalScrollBar()->value();
    clearFolderText();
    _folderContent = new QWidget;
    _folderContent->setObjectName(QStringLiteral("editorWidgetFolderText"));
    applyEditorBackground();
    auto *layout = new QVBoxLayout(_folderContent);
    // Heights are first estimated for the wider of the viewport and the tab widget (or this widget
    // when there is no tab widget). materializeVisible estimates again once the viewport's width
    // differs.
    _estimateWidth = qMax(scroll->viewport()->width(), _tabWidget ? _tabWidget->width() : width());
    // A folder gets a heading entry of its own; the root has none.
    if (folder->parent())
        _stacked.append({folder->index(), true, estimatedHeight(folder), nullptr, nullptr});
    addEntries(folder);
    // All entries start in one spacer whose height is the sum of their estimates.
    if (QWidget *all = makeSpacer(0, _stacked.size() - 1))
        layout->addWidget(all);
    // The expanding spacer keeps short content at the top of the page.
    layout->addSpacerItem(new QSpacerItem(10, 1000, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The filter schedules new editors when the content is resized or asks for a new layout.
    _folderContent->installEventFilter(this);
    scroll->setWidget(_folderContent);
    scroll->verticalScrollBar()->setValue(scrolled);
    // The texts in sight get their editors before the page is first painted.
    materializeVisible();
}

void editorWidget::addEntries(outlineItem *folder)
{
    // Depth first: each folder is followed by all of its descendants, in outline order. Folders
    // become heading entries.
    for (abstractItem *child : folder->children()) {
        auto *item = static_cast<outlineItem *>(child);
        _stacked.append({item->index(), item->isFolder(), estimatedHeight(item), nullptr, nullptr});
        if (item->isFolder())
            addEntries(item);
    }
}

QWidget *editorWidget::makeSpacer(int first, int last)
{
    // An empty range gives null, and callers skip null.
    if (first > last)
        return nullptr;
    auto *spacer = new QWidget(_folderContent);
    int height = 0;
    for (int i = first; i <= last; ++i) {
        // Entries that share a spacer form one run; materialize splits that run around the entry
        // it creates.
        _stacked[i].spacer = spacer;
        height += _stacked.at(i).estimate;
    }
    // For example, entries estimated at 40, 120 and 60 give a spacer 220 pixels high.
    spacer->setFixedHeight(height);
    return spacer;
}

void editorWidget::reestimate()
{
    // Only entries still in a spacer get new estimates. The new heights are summed per spacer and
    // each spacer is resized once.
    _estimateWidth = scroll->viewport()->width();
    QHash<QWidget *, int> heights;
    for (stackedText &e : _stacked) {
        if (!e.spacer)
            continue;
        e.estimate = estimatedHeight(static_cast<outlineItem *>(_model->itemFromIndex(e.index)));
        heights[e.spacer] += e.estimate;
    }
    for (auto it = heights.cbegin(); it != heights.cend(); ++it)
        it.key()->setFixedHeight(it.value());
}

int editorWidget::estimatedHeight(const outlineItem *item) const
{
    if (item->isFolder())
        return 3 * QFontMetrics(font()).lineSpacing();
    // In the editors' own font, spacing and margins.
    const textEditorSettings opt = projectSettings::instance()->textEditor();
    QFont editorFont = font();
    editorFont.fromString(opt.font);
    const QFontMetrics metrics(editorFont);
    // Line spacing is a percentage, at least 100: 150 gives 1.5, and 80 gives 1.0.
    const double spacing = qMax(100.0, double(opt.lineSpacing)) / 100;
    const int paragraphSpace = opt.spacingAbove + opt.spacingBelow;
    const int margins = 2 * opt.marginsTB;
    // The text width is the estimate width minus 20 and both side margins, but never below 200.
    const int width = qMax(200, _estimateWidth - 20 - 2 * opt.marginsLR);
    const QString text = item->text();
    const int paragraphs = text.count(QLatin1Char('\n')) + 1;
    // One line per paragraph plus the wrapped lines. For example, 3 paragraphs, 1000 characters,
    // an average width of 8 and a width of 400 give 3 + 8000/400 = 23 lines. In integer
    // arithmetic, the product is taken before the division.
    const int lines = paragraphs + metrics.averageCharWidth() * text.size() / width;
    // Continuing the example with a line spacing of 20 and a factor of 1.5: 690 + 3 × paragraph
    // space + margins + 10.
    return int(lines * metrics.lineSpacing() * spacing) + paragraphs * paragraphSpace + margins + 10;
}

void editorWidget::materialize(int entry)
{
    stackedText &e = _stacked[entry];
    QWidget *spacer = e.spacer;
    // Nothing to do when the entry already has an editor, is no longer in a spacer, or its item is
    // gone.
    if (e.editor || !spacer || !e.index.isValid())
        return;
    // The run of blank entries around this one.
    int first = entry;
    // Finds the run that shares this spacer. For example, if entries 4..9 share one and entry 6 is
    // created, entries 4..5 and 7..9 each get a new spacer.
    while (first > 0 && _stacked.at(first - 1).spacer == spacer)
        --first;
    int last = entry;
    while (last + 1 < _stacked.size() && _stacked.at(last + 1).spacer == spacer)
        ++last;

    const auto *item = static_cast<outlineItem *>(_model->itemFromIndex(e.index));
    MDEditView *editor = nullptr;
    if (e.heading) {
        // The title is text, not markup: "Chapter <1>" shows as written.
        const int level = qMin(item->level() + 1, 5);
        // The heading level follows the item's depth, level + 1 capped at 5: level 0 gives <h1>,
        // and level 6 gives <h5>.
        const QString html = QStringLiteral("<h%1>%2</h%1>").arg(level).arg(item->title().toHtmlEscaped());
        editor = new MDEditView(_folderContent, QModelIndex(), html, std::nullopt, true, QString(), true);
        editor->setEnabled(true); // read-only, but in the text's colours
    } else {
        // The dictionary in force, as every editor given none.
        editor = new MDEditView(_folderContent, e.index, QString(), spellcheck, true, QString(), true);
        // The status tip shows the item's path in the outline.
        editor->setStatusTip(item->path());
        connect(this, &editorWidget::toggledSpellcheck, editor, &textEditView::toggleSpellcheck, Qt::UniqueConnection);
        connect(this, &editorWidget::dictChanged, editor, &textEditView::setDict, Qt::UniqueConnection);
        // Listed in txtEdits, so submitEditors and clearFolderText reach it.
        txtEdits << editor;
    }
    editor->setFrameShape(QFrame::NoFrame);
    // As tall as estimated until it is shown at its width and measures its text.
    if (!e.heading)
        editor->setMinimumHeight(e.estimate);
    e.editor = editor;
    // With no spacer, the entry counts as created: materialize returns early for it, and
    // materializeVisible treats it as an editor.
    e.spacer = nullptr;

    auto *layout = static_cast<QVBoxLayout *>(_folderContent->layout());
    // The old spacer's place in the layout is taken, in order, by the spacer of the earlier
    // entries, the editor, a separator line for a text, and the spacer of the later entries.
    int at = layout->indexOf(spacer);
    layout->removeWidget(spacer);
    delete spacer;
    const QList<QWidget *> parts{makeSpacer(first, entry - 1), editor};
    for (QWidget *w : parts) {
        if (w)
            layout->insertWidget(at++, w);
    }
    if (!e.heading) {
        auto *line = new QFrame(_folderContent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->insertWidget(at++, line);
    }
    if (QWidget *after = makeSpacer(entry + 1, last))
        layout->insertWidget(at, after);
}

void editorWidget::materializeVisible()
{
    // The flag is cleared first, so a change made during this pass can schedule another one.
    _materializeScheduled = false;
    if (!_folderContent || _stacked.isEmpty())
        return;
    // Estimated heights follow the width the texts are laid out in.
    if (scroll->viewport()->width() != _estimateWidth && scroll->isVisible())
        reestimate();
    // Activating the layout first makes the spacers' and editors' geometries current.
    _folderContent->layout()->activate();
    // Editors are created from one view height above the scroll position to two below it, with a
    // view height of at least 600. For example, at value 3000 with a 500-pixel viewport, the band
    // is 2400..4200.
    const int viewHeight = qMax(scroll->viewport()->height(), 600);
    const int top = scroll->verticalScrollBar()->value() - viewHeight;
    const int bottom = scroll->verticalScrollBar()->value() + 2 * viewHeight;
    // Estimated places of the blank entries, from the top of their block.
    QWidget *block = nullptr;
    int y = 0;
    for (int i = 0; i < _stacked.size(); ++i) {
        const stackedText &e = _stacked.at(i);
        // Any entry with an editor ends the current spacer block, and the first editor below the
        // band ends the pass.
        if (!e.spacer) {
            block = nullptr;
            if (e.editor && e.editor->geometry().top() > bottom)
                break;
            continue;
        }
        if (e.spacer != block) {
            block = e.spacer;
            // The entries of a block are placed one after another from the spacer's top, at their
            // estimated heights.
            y = block->geometry().top();
        }
        const int entryTop = y;
        y += e.estimate;
        if (entryTop > bottom)
            break;
        // Any entry that reaches into the band gets its editor.
        if (y >= top) {
            materialize(i);
            // The rest of the block is a new block, placed after the new editor.
            _folderContent->layout()->activate();
            // The rest of the old run now lies in a new spacer, so the next entry takes y from
            // that spacer's real top.
            block = nullptr;
        }
    }
}

void editorWidget::scheduleMaterialize()
{
    // Many scroll, resize and layout events give one pass, run once control returns to the event
    // loop.
    if (_materializeScheduled)
        return;
    _materializeScheduled = true;
    QTimer::singleShot(0, this, &editorWidget::materializeVisible);
}

bool editorWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Editors that take their real height move the stand-ins below them.
    if (watched == _folderContent && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        scheduleMaterialize();
    return QWidget::eventFilter(watched, event);
}

void editorWidget::scheduleRebuild()
{
    if (_rebuildScheduled)
        return;
    _rebuildScheduled = true;
    // The flag is checked when the timer fires. An unbind or setView in between cancels the
    // rebuild, and a page other than the stacked texts is never rebuilt.
    QTimer::singleShot(0, this, [this] {
        if (_rebuildScheduled && _model && stack->currentIndex() == folderPage)
            setView();
    });
}

bool editorWidget::showsInFolderText(const QModelIndex &parent) const
{
    if (stack->currentIndex() != folderPage || !_model)
        return false;
    // Only changes in the shown folder, or below it, matter.
    return isWithin(_model->itemFromIndex(parent), currentItem());
}

// ---------------------------------------------------------------- following the model

void editorWidget::modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // The root sums every text: any change may change its statistics.
    if (!currentIndex.isValid() || (topLeft.row() <= currentIndex.row() && currentIndex.row() <= bottomRight.row())) {
        updateTabTitle();
        emit viewChanged();
    }
}

void editorWidget::rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (!_model)
        return;
    const abstractItem *parentItem = _model->itemFromIndex(parent);
    // Stacked editors of texts that go write back and stop taking typing;
    // the page is built again once the removal is done.
    if (stack->currentIndex() == folderPage) {
        // Each entry inside the removed rows is handled; scheduleRebuild queues at most one
        // rebuild.
        for (stackedText &entry : _stacked) {
            if (!entry.index.isValid() || !isInRows(_model->itemFromIndex(entry.index), parentItem, first, last))
                continue;
            if (entry.editor && !entry.heading) {
                entry.editor->submit();
                // The editor is detached from an item that is going, so it stops writing to it.
                entry.editor->setCurrentModelIndex(QModelIndex());
            }
            scheduleRebuild();
        }
    }
    if (!currentIndex.isValid())
        return;
    const abstractItem *item = _model->itemFromIndex(currentIndex);
    // The shown item is neither among the removed rows nor below them, so it stays as it is.
    if (!isInRows(item, parentItem, first, last))
        return;
    submitEditors();
    // Moved elsewhere (inserted at its new place before this removal): follow it.
    const QModelIndex moved = _model->getIndexByID(currentID, 0, item);
    // The switch is queued with a persistent index, so it runs after the removal is done: to the
    // moved item when it is found, otherwise to the parent of the removed rows.
    QTimer::singleShot(0, this, [this, target = QPersistentModelIndex(moved.isValid() ? moved : parent)] {
        if (_model)
            setCurrentModelIndex(target);
    });
    // Until then nothing is shown of an item that is going.
    txtRedacText->setCurrentModelIndex(QModelIndex());
}

void editorWidget::rowsChanged(const QModelIndex &parent)
{
    if (showsInFolderText(parent))
        scheduleRebuild();
}

// ---------------------------------------------------------------- the scroll bar

void editorWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeScrollBar();
    // A resize can bring more stacked texts into sight.
    scheduleMaterialize();
}

void editorWidget::placeScrollBar()
{
    // A thin bar along the whole right edge, raised so it is drawn above the stack.
    txtEditScrollBar->setGeometry(width() - scrollBarWidth, 0, scrollBarWidth, height());
    txtEditScrollBar->raise();
}

// ---------------------------------------------------------------- item commands

textEditView *editorWidget::focusedEditor() const
{
    auto *focused = qobject_cast<textEditView *>(QApplication::focusWidget());
    // A writable textEditView inside this widget that has focus, such as a stacked text, is chosen
    // first. Otherwise the single editor is used, but only on the text page with a real item.
    if (focused && isAncestorOf(focused) && !focused->isReadOnly())
        return focused;
    return stack->currentIndex() == textPage && currentIndex.isValid() ? txtRedacText : nullptr;
}

documentActions::actionSet editorWidget::offeredDocumentActions() const
{
    switch (stack->currentIndex()) {
    case textPage:
        if (!currentIndex.isValid())
            return {};
        // Never Delete: the key belongs to the text.
        return Copy | Cut | Paste | Rename | Duplicate | MoveUp | MoveDown | MoveTo | SplitDialog | SplitCursor
               | AddFolder | AddText;
    case folderPage:
        // On the stacked texts, only clipboard actions are offered, and only while one of the
        // editors has focus.
        return focusedEditor() ? actionSet(Copy | Cut | Paste) : actionSet();
    default:
        // The cork and outline views offer their own actions when they implement documentActions.
        if (auto *view = qobject_cast<documentActions *>(getCurrentItemView()))
            return view->offeredDocumentActions();
        return {};
    }
}

void editorWidget::triggerDocumentAction(action a)
{
    // Actions that are not offered are ignored, so each branch below can rely on the page that
    // offers them.
    if (!offeredDocumentActions().testFlag(a))
        return;
    if (a == SplitDialog)
        return splitDialog();
    if (a == SplitCursor)
        return splitCursor();
    if (a == Merge)
        return merge();
    // On the text page these three act on the item rather than on its text.
    if (stack->currentIndex() == textPage && (a == AddFolder || a == AddText || a == MoveTo))
        return textItemCommand(a);
    // On the cork and outline pages, the view handles every remaining action.
    if (auto *view = qobject_cast<documentActions *>(getCurrentItemView()))
        return view->triggerDocumentAction(a);
    textEditView *editor = focusedEditor();
    if (!editor)
        return;
    switch (a) {
    case Copy: editor->copy(); break;
    case Cut: editor->cut(); break;
    // Paste inserts the clipboard's plain text, dropping any formatting.
    case Paste: editor->insertPlainText(QApplication::clipboard()->text()); break;
    case Rename: editor->rename(); break;
    case Duplicate: editor->duplicate(); break;
    case MoveUp: editor->moveUp(); break;
    case MoveDown: editor->moveDown(); break;
    default: break;
    }
}

void editorWidget::textItemCommand(action a)
{
    // Acts on the text shown: a new item goes right after it, and the writer
    // goes on with the new item.
    txtRedacText->submit();
    if (a == MoveTo) {
        // The chosen move is applied to the shown item only.
        moveToDialog::moveChosen(this, _model, {currentIndex});
        return;
    }
    const QModelIndex added = outlineBasics::newItem(_model, currentIndex,
                                                      a == AddFolder ? QStringLiteral("folder") : outlineBasics::newTextType());
    if (added.isValid())
        navigation::openItems({added}, false);
}

void editorWidget::splitDialog()
{
    if (stack->currentIndex() != textPage) {
        if (auto *view = qobject_cast<documentActions *>(getCurrentItemView()))
            view->triggerDocumentAction(SplitDialog);
        return;
    }
    if (!currentIndex.isValid())
        return;
    // Split what the writer sees, not what the model had half a second ago.
    txtRedacText->submit();
    QString selected = txtRedacText->textCursor().selectedText();
    // selectedText separates paragraphs with U+2029; turned into '\n', the mark reads like the
    // stored text.
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // The selected text is proposed as the mark; without one the dialog
    // proposes its own.
    ::splitDialog(this, {currentIndex}, _model, selected.isEmpty() ? QString() : selected);
}

void editorWidget::splitCursor()
{
    if (stack->currentIndex() != textPage || !currentIndex.isValid())
        return;
    txtRedacText->submit();
    const QTextCursor cursor = txtRedacText->textCursor();
    // The change group lasts until the function returns, so the split is recorded under "Split" in
    // the model's recorder.
    const changeGroup group(_model ? _model->recorder() : nullptr, tr("Split"));
    // The length is that of the selection: a selection of 120..135 gives splitAt(120, 15), and no
    // selection gives a length of 0.
    currentItem()->splitAt(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
}

void editorWidget::merge()
{
    // Merge acts on the items selected in the cork or outline view, so the text page does nothing.
    if (stack->currentIndex() == textPage)
        return;
    // The merged texts are read from the model: every open editor writes first.
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *editor = qobject_cast<pendingEditor *>(w))
            editor->submit();
    }
    if (auto *view = qobject_cast<documentActions *>(getCurrentItemView()))
        view->triggerDocumentAction(Merge);
}
