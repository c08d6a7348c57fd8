/*
 * Each pane holds a QSplitter with its tab widget in the first slot. Splitting adds another
 * tabSplitter in the second slot, and that pane can split in turn, so the panes form a chain
 * through secondTab. split moves the state 0 → 1 → 2 → 0, setting the orientation and the button's
 * look. closeSplit removes the panes below, deepest first, after their editors unbind. openIndexes
 * and restoreOpenIndexes save and restore the chain recursively. focusTab records whether the
 * focus is in this pane's tabs or in the pane below, and mainEditor::tabChanged is told when it
 * moves or when the current tab changes.
 */
#include "ui/editors/tabSplitter.h"

#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"
#include "ui/editors/editorWidget.h"
#include "ui/editors/mainEditor.h"
#include "ui/base/style.h"

#include <QTimer>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

tabSplitter::tabSplitter(mainEditor *editor, QWidget *parent)
    : QWidget(parent)
    , _mainEditor(editor)
{
    setObjectName(QStringLiteral("tabSplitter"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setMinimumSize(30, 30);
    layout->addWidget(splitter);

    tab = new QTabWidget(splitter);
    tab->setObjectName(QStringLiteral("tab"));
    tab->setTabsClosable(true);
    tab->setMovable(true);
    tab->setDocumentMode(true);
    splitter->addWidget(tab);
    connect(tab, &QTabWidget::tabCloseRequested, this, &tabSplitter::closeTab);
    connect(tab, &QTabWidget::currentChanged, _mainEditor, &mainEditor::tabChanged);

    btnSplit = new QPushButton(this);
    btnSplit->setObjectName(QStringLiteral("btnSplit"));
    btnTarget = new QPushButton(this);
    btnTarget->setObjectName(QStringLiteral("btnTarget"));
    btnTarget->setToolTip(tr("Open selected items in that view."));
    // The buttons are not in the layout: they lie over the top-left corner 25 px apart and are
    // raised above the splitter.
    int x = 0;
    for (QPushButton *b : {btnSplit, btnTarget}) {
        b->setFlat(true);
        b->setFixedSize(24, 24);
        b->move(x, 0);
        b->raise();
        x += 25;
    }
    // The filter watches hover on the split button, so the pane it acts on can be outlined.
    btnSplit->installEventFilter(this);
    connect(btnSplit, &QPushButton::clicked, this, [this] { split(); });
    connect(btnTarget, &QPushButton::clicked, this, &tabSplitter::setTarget);
    connect(qApp, &QApplication::focusChanged, this, &tabSplitter::focusChanged);

    updateTargetIcon();
    // With no second pane yet, closeSplit only sets the state and the button, and it does not call
    // tabChanged.
    closeSplit(); // the initial look of the split button
    updateStyleSheet();
    // The tabs take the editor's colours as they change; each pane (the
    // second one of a split too) follows for itself.
    connect(projectSettings::instance(), &projectSettings::changed, this,
            [this](projectSettings::key k, const QString &entry) {
                // Only these three text-editor entries change the tab colours; any other setting
                // leaves the sheet alone.
                if (k == projectSettings::key::textEditor
                    && (entry == QLatin1String("background") || entry == QLatin1String("fontColor")
                        || entry == QLatin1String("backgroundTransparent")))
                    setStyleSheet(S::mainEditorTabSS());
            });
    connect(projectSettings::instance(), &projectSettings::replaced, this,
            [this] { setStyleSheet(S::mainEditorTabSS()); });
}

tabSplitter::~tabSplitter()
{
    // Destroying the focused editor moves the focus: this half-destroyed
    // pane must not hear of it.
    disconnect(qApp, nullptr, this, nullptr);
    if (tab)
        disconnect(tab, nullptr, _mainEditor, nullptr);
}

Qt::Orientation tabSplitter::splitOrientation() const
{
    return splitter->orientation();
}

editorWidget *tabSplitter::editorAt(int index) const
{
    return qobject_cast<editorWidget *>(tab->widget(index));
}

// The button shows what a click does next, in picture and words.
void tabSplitter::setSplitButton(const QString &icon, const QString &tooltip)
{
    btnSplit->setIcon(mainEditor::actionIcon(icon));
    btnSplit->setToolTip(tooltip);
}

void tabSplitter::split(int state)
{
    // With state -1 the split cycles: 0 becomes 1, 1 becomes 2, and 2 falls to the closing branch.
    // Passing 0, or any other value outside 1 and 2, closes the split.
    if (state == 1 || (state < 0 && splitState == 0)) {
        if (!secondTab)
            addSecondTab();
        splitState = 1;
        splitter->setOrientation(Qt::Horizontal);
        // Equal sizes; only their ratio matters to the splitter.
        splitter->setSizes({1000, 1000}); // halves
        setSplitButton(QStringLiteral("split-horizontal"), tr("Split horizontally"));
    } else if (state == 2 || (state < 0 && splitState == 1)) {
        // An existing second pane is kept when it only turns from side by side to one above the
        // other.
        if (!secondTab)
            addSecondTab();
        splitter->setOrientation(Qt::Vertical);
        splitter->setSizes({1000, 1000});
        splitState = 2;
        setSplitButton(QStringLiteral("split-close"), tr("Close split"));
    } else {
        closeSplit();
    }
}

void tabSplitter::addSecondTab()
{
    secondTab = new tabSplitter(_mainEditor, splitter);
    // The '_' suffix gives each nested pane and splitter its own name, so the hover outline's
    // selector picks this pane's splitter by name.
    secondTab->setObjectName(objectName() + QLatin1Char('_'));
    secondTab->splitter->setObjectName(splitter->objectName() + QLatin1Char('_'));
    splitter->addWidget(secondTab);
    splitter->setStretchFactor(0, 10);
    splitter->setStretchFactor(1, 10);
    secondTab->updateStyleSheet();
    // The current editor's item opens in the new pane as well, and the focus is counted as being
    // there.
    if (editorWidget *current = _mainEditor->currentEditor()) {
        focusTab = 2;
        _mainEditor->setCurrentModelIndex(current->currentModelIndex(), false, secondTab->tab);
    }
}

void tabSplitter::closeSplit()
{
    const bool removed = secondTab != nullptr;
    if (secondTab) {
        // The pane below closes its own split first, so the chain is dismantled from the deepest
        // pane up.
        secondTab->closeSplit();
        // Typed words reach the model before the pane and its editors go.
        for (int i = 0; i < secondTab->tab->count(); ++i) {
            if (editorWidget *e = secondTab->editorAt(i))
                e->unbind();
        }
        tabSplitter *gone = secondTab;
        secondTab = nullptr;
        // Its focusChanged connection goes now, before deleteLater runs, so the detached pane
        // ignores focus moves in the meantime.
        disconnect(qApp, nullptr, gone, nullptr);
        gone->hide();
        // Unparenting takes it out of the splitter at once.
        gone->setParent(nullptr);
        gone->deleteLater();
    }
    focusTab = 1;
    splitState = 0;
    splitter->setOrientation(Qt::Horizontal);
    setSplitButton(QStringLiteral("split-vertical"), tr("Split vertically"));
    if (removed)
        _mainEditor->tabChanged();
}

void tabSplitter::closeTab(int index)
{
    editorWidget *editor = editorAt(index);
    if (!editor)
        return;
    // Detached without showing anything: an invalid index would mean the
    // root, and showing the root builds the whole book.
    editor->unbind();
    tab->removeTab(index);
    editor->hide();
    editor->deleteLater();
    // Closing the last tab closes the pane as well.
    if (tab->count() == 0)
        closeEmptyPane();
}

void tabSplitter::closeEmptyPane()
{
    // A pane of a split whose last tab closed goes with the split; the first
    // pane takes over the tabs of the second instead of staying empty.
    if (auto *owner = parentWidget() ? qobject_cast<tabSplitter *>(parentWidget()->parentWidget()) : nullptr;
        owner && owner->secondTab == this) {
        // Deferred to the event loop. By then a tab may have opened in the pane, so it is checked
        // again before the split closes.
        QTimer::singleShot(0, owner, [owner] {
            if (owner->secondTab && owner->secondTab->tab->count() == 0)
                owner->split(0);
        });
        return;
    }
    if (!secondTab)
        return;
    // The indexes are collected before split(0) removes the second pane's editors. Persistent
    // indexes follow the items if rows move.
    QList<QPersistentModelIndex> shown;
    for (int i = 0; i < secondTab->tab->count(); ++i) {
        if (const editorWidget *e = secondTab->editorAt(i))
            shown << e->currentModelIndex();
    }
    split(0);
    for (const QPersistentModelIndex &index : qAsConst(shown))
        _mainEditor->setCurrentModelIndex(index, true, tab);
}

QVariantList tabSplitter::openIndexes() const
{
    QVariantList IDs;
    for (int i = 0; i < tab->count(); ++i) {
        const editorWidget *e = editorAt(i);
        // A tab with no valid index is saved as null. For example, one pane with tabs A and B
        // gives [0, [A, B], null].
        IDs << (e && e->currentModelIndex().isValid() ? QVariant(e->currentItemID()) : QVariant());
    }
    return {splitState, IDs, secondTab ? QVariant(secondTab->openIndexes()) : QVariant()};
}

bool tabSplitter::restoreOpenIndexes(const QVariant &saved)
{
    const QVariantList list = saved.toList();
    if (list.size() != 3 || !list.at(1).canConvert<QVariantList>())
        return false;
    bool numeric = false;
    const int state = list.at(0).toInt(&numeric);
    const QVariantList IDs = list.at(1).toList();
    const QVariant second = list.at(2);
    // The state must be 0, 1 or 2, and the second entry must be null or a three-element list like
    // this one.
    if (!numeric || state < 0 || state > 2 || (!second.isNull() && second.toList().size() != 3))
        return false;
    // With no saved tabs the pane is not split, but a saved second pane still forces a split
    // below.
    if (!IDs.isEmpty())
        split(state);
    outlineModel *model = _mainEditor->model();
    for (const QVariant &ID : IDs) {
        // An item that no longer exists opens the root.
        const QModelIndex index = model && !ID.isNull() ? model->getIndexByID(ID.toString()) : QModelIndex();
        _mainEditor->setCurrentModelIndex(index, true, tab);
    }
    if (second.isNull())
        return true;
    if (!secondTab)
        split(state == 2 ? 2 : 1);
    focusTab = 2;
    // The same checks run again in the second pane, and its false result is passed up.
    return secondTab->restoreOpenIndexes(second);
}

void tabSplitter::setTarget()
{
    isTarget = !isTarget;
    updateTargetIcon();
}

void tabSplitter::updateTargetIcon()
{
    const QIcon icon = mainEditor::actionIcon(QStringLiteral("set-target"));
    // An untargeted pane shows the icon's disabled pixmap, at 128 px.
    btnTarget->setIcon(isTarget ? icon : QIcon(icon.pixmap(128, 128, QIcon::Disabled)));
}

void tabSplitter::updateStyleSheet()
{
    setStyleSheet(S::mainEditorTabSS());
    if (secondTab)
        secondTab->updateStyleSheet();
}

bool tabSplitter::eventFilter(QObject *watched, QEvent *event)
{
    // Hovering the split button outlines the pane it acts on.
    if (watched == btnSplit && event->type() == QEvent::Enter) {
        const QString name = splitter->objectName();
        // The selector outlines this pane's splitter and the splitter of the pane directly inside
        // it.
        setStyleSheet(S::mainEditorTabSS()
                      + QStringLiteral("QSplitter#%1, QSplitter#%1 > QWidget > QSplitter { border: 3px solid %2; }")
                            .arg(name, S::highlight()));
    } else if (watched == btnSplit && event->type() == QEvent::Leave) {
        setStyleSheet(S::mainEditorTabSS());
    }
    // The base result is returned, so the button still gets its enter and leave events.
    return QWidget::eventFilter(watched, event);
}

void tabSplitter::focusChanged(QWidget *old, QWidget *now)
{
    Q_UNUSED(old);
    // Without a second pane the focus can only be here, so nothing is tracked.
    if (!secondTab || !now)
        return;
    const int before = focusTab;
    // The ancestors of the newly focused widget decide the pane. If the focus lands outside both,
    // focusTab stays as it was.
    for (QWidget *w = now; w; w = w->parentWidget()) {
        if (w == tab) {
            focusTab = 1;
            break;
        }
        if (w == secondTab) {
            focusTab = 2;
            break;
        }
    }
    if (focusTab != before)
        _mainEditor->tabChanged();
}
