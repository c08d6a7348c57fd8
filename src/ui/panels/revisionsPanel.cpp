/*
 * Shows the revisions kept on one outline item as a list, newest first, above a text view that
 * either compares the chosen revision with the current text or shows it as it was. The item is
 * reached through a persistent index into the model given to setModel. A dataChanged on its
 * revisions column restarts a half-second single-shot timer, and that timer's timeout calls update
 * to rebuild the rows. Each row stores its entry's position, timestamp, text and formatted date,
 * and currentRevisionPosition maps a row back to its entry before showDiff, restore or
 * deleteRevision use it.
 */
#include "ui/panels/revisionsPanel.h"
#include "core/models/changeRecorder.h"

#include "core/base/enums.h"
#include "core/text/revisionComparison.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "ui/base/dialogs.h"
#include "ui/views/annotatedItemDelegate.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {
// What a row remembers of its entry.
enum rowRole { positionRole = Qt::UserRole, timestampRole, textRole, dateRole };
} // namespace

// Builds the buttons, the options menu and a vertical splitter with the list over the view, then
// does the wiring; it ends with updateOptions and disabled buttons, so the panel starts with
// nothing chosen and Restore and Delete unusable.
revisionsPanel::revisionsPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *buttons = new QHBoxLayout;
    _btnOptions = new QPushButton(tr("Options"), this);
    _btnRestore = new QPushButton(tr("Restore"), this);
    _btnDelete = new QPushButton(tr("Delete"), this);
    buttons->addWidget(_btnOptions);
    buttons->addStretch(1);
    buttons->addWidget(_btnRestore);
    buttons->addWidget(_btnDelete);

    // Every option action runs updateOptions when toggled, so changing a display option redraws
    // the view at once.
    auto *menu = new QMenu(_btnOptions);
    auto addOption = [&](const QString &text, bool checked) {
        QAction *a = menu->addAction(text);
        a->setCheckable(true);
        a->setChecked(checked);
        connect(a, &QAction::toggled, this, &revisionsPanel::updateOptions);
        return a;
    };
    _actShowDiff = addOption(tr("Show modifications"), true);
    _actShowVersion = addOption(tr("Show ancient version"), false);
    // The group makes the two view modes exclusive, so checking one unchecks the other, and both
    // toggles reach updateOptions.
    auto *exclusive = new QActionGroup(menu);
    exclusive->addAction(_actShowDiff);
    exclusive->addAction(_actShowVersion);
    menu->addSeparator();
    _actShowSpaces = addOption(tr("Show spaces"), false);
    _actDiffOnly = addOption(tr("Show modifications only"), true);
    _btnOptions->setMenu(menu);

    auto *split = new QSplitter(Qt::Vertical, this);
    _list = new QListWidget(split);
    // The delegate is given dateRole, the role under which update stores each row's full date; the
    // row's own text is its age.
    _list->setItemDelegate(new annotatedItemDelegate(dateRole, QPoint(0, 0), QPalette::Inactive, _list));
    _view = new QTextBrowser(split);
    _view->setOpenLinks(false);
    _view->setLineWrapMode(QTextEdit::WidgetWidth);
    // The list gets one part in four of the splitter's stretch and the view three.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    // Room for a few entries and a readable stretch of the comparison even
    // when the side panel is crowded.
    const int line = fontMetrics().lineSpacing();
    _list->setMinimumHeight(6 * line);
    _view->setMinimumHeight(14 * line);

    layout->addLayout(buttons);
    layout->addWidget(split, 1);

    // Ages ("3 minutes ago") grow while the panel stays open.
    _ageTimer = new QTimer(this);
    // Every 30 seconds refreshAges relabels the rows without rebuilding them.
    _ageTimer->setInterval(30000);
    connect(_ageTimer, &QTimer::timeout, this, &revisionsPanel::refreshAges);
    _ageTimer->start();

    // Single-shot, and restarted by each matching dataChanged, so a burst of changes less than 500
    // ms apart leads to one update.
    _updateTimer = new QTimer(this);
    _updateTimer->setSingleShot(true);
    _updateTimer->setInterval(500);
    connect(_updateTimer, &QTimer::timeout, this, &revisionsPanel::update);
    connect(_list, &QListWidget::currentRowChanged, this, &revisionsPanel::showDiff);
    _list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(_list, &QWidget::customContextMenuRequested, this, &revisionsPanel::showListMenu);
    connect(_btnRestore, &QPushButton::clicked, this, &revisionsPanel::restore);
    connect(_btnDelete, &QPushButton::clicked, this, &revisionsPanel::deleteRevision);
    updateOptions();
    setButtonsEnabled(false);
}

// Drops the connection to the previous model, so only the current model's changes schedule
// updates; the index is reset because it belonged to the old model.
void revisionsPanel::setModel(outlineModel *model)
{
    disconnect(_modelConnection);
    _model = model;
    _index = QPersistentModelIndex();
    if (model)
        _modelConnection = connect(model, &QAbstractItemModel::dataChanged, this, &revisionsPanel::modelDataChanged);
    _list->clear();
    clearView();
}

// Column 0 of the row is kept whichever column was given, so item() and the row and parent checks
// in modelDataChanged work on one fixed index per item.
void revisionsPanel::setCurrentModelIndex(const QModelIndex &index)
{
    // Only indexes of our own model: anything else would be another project's.
    _index = (index.isValid() && index.model() == _model) ? QPersistentModelIndex(index.sibling(index.row(), 0))
                                                          : QPersistentModelIndex();
    // Any pending update was for the previous item; the list is rebuilt now instead.
    _updateTimer->stop();
    _list->clear();
    clearView();
    update();
}

outlineItem *revisionsPanel::item() const
{
    // Null without a model or when the persistent index has become invalid, for example after the
    // item's row was removed.
    if (!_model || !_index.isValid())
        return nullptr;
    return static_cast<outlineItem *>(_model->itemFromIndex(_index));
}

// Schedules an update only when the changed range covers the revisions column of this item's row
// under the same parent; with the item at row 3, a change of rows 2 to 5 restarts the timer and a
// change of row 6 does not.
void revisionsPanel::modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!_index.isValid() || topLeft.parent() != _index.parent())
        return;
    if (topLeft.column() <= Outline::revisions && bottomRight.column() >= Outline::revisions
        && topLeft.row() <= _index.row() && bottomRight.row() >= _index.row())
        _updateTimer->start();
}

// Negative ages count as zero. The age is split into whole days and leftover seconds, and larger
// units are tried first. Examples: 400 days gives n = 400 / 365 = 1 year; 365 days gives int(365 /
// 30.5) = 11 months; 90061 seconds is 1 day plus 3661 seconds, so "1 day ago"; 7300 seconds gives
// 2 hours.
QString revisionsPanel::readableDelta(const QDateTime &then, const QDateTime &now)
{
    const qint64 delta = std::max<qint64>(0, then.secsTo(now));
    const qint64 days = delta / 86400;
    const qint64 seconds = delta % 86400;
    if (days > 365)
        return tr("%n years ago", nullptr, int(days / 365));
    if (days > 30)
        return tr("%n months ago", nullptr, int(days / 30.5));
    if (days == 1)
        return tr("1 day ago");
    if (days > 1)
        return tr("%n days ago", nullptr, int(days));
    if (seconds > 3600)
        return tr("%n hours ago", nullptr, int(seconds / 3600));
    if (seconds > 60)
        return tr("%n minutes ago", nullptr, int(seconds / 60));
    return tr("%n seconds ago", nullptr, int(seconds));
}

void revisionsPanel::update()
{
    // Stopping the timer keeps a direct call from leaving a second rebuild pending.
    _updateTimer->stop();
    // The entry shown before, to keep it current if it is still there.
    const QVariant shownTimestamp = _list->currentItem() ? _list->currentItem()->data(timestampRole) : QVariant();
    const QString shownText = _list->currentItem() ? _list->currentItem()->data(textRole).toString() : QString();

    // Signals stay blocked for the rest of the call, so neither the clear nor setCurrentRow
    // reaches showDiff; showDiff is called explicitly once the row is chosen.
    const QSignalBlocker blocker(_list);
    _list->clear();
    const outlineItem *it = item();
    if (!it) {
        clearView();
        return;
    }
    const QList<outlineItem::revision> &revisions = it->revisions();
    // Positions are sorted rather than entries, so each row can record where its entry lies;
    // timestamps [100, 200, 200] give the order [2, 1, 0].
    QVector<int> order(revisions.size());
    std::iota(order.begin(), order.end(), 0);
    // Newest first; of two entries of one second the later one first.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const qint64 ta = revisions.at(a).timestamp, tb = revisions.at(b).timestamp;
        return ta != tb ? ta > tb : a > b;
    });
    // One "now" serves all rows, so the ages in one rebuild are measured against the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    int reselect = -1;
    for (int position : qAsConst(order)) {
        const outlineItem::revision &r = revisions.at(position);
        const QDateTime when = QDateTime::fromSecsSinceEpoch(r.timestamp);
        auto *row = new QListWidgetItem(readableDelta(when, now), _list);
        row->setData(positionRole, position);
        row->setData(timestampRole, r.timestamp);
        row->setData(textRole, r.text);
        row->setData(dateRole, when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The first row matching both timestamp and text of the entry shown before becomes current
        // again, since positions may have shifted.
        if (reselect < 0 && shownTimestamp.isValid() && shownTimestamp.toLongLong() == r.timestamp
            && shownText == r.text)
            reselect = _list->count() - 1;
    }
    if (reselect >= 0) {
        _list->setCurrentRow(reselect);
        showDiff();
    } else {
        // The entry that was shown has gone: so has its comparison.
        clearView();
    }
}

void revisionsPanel::refreshAges()
{
    // A hidden panel keeps its labels until a later tick finds it visible or until the next
    // update.
    if (!isVisible())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < _list->count(); ++i) {
        QListWidgetItem *row = _list->item(i);
        row->setText(readableDelta(QDateTime::fromSecsSinceEpoch(row->data(timestampRole).toLongLong()), now));
    }
}

// Trusts the stored position only while the entry there still equals the row's timestamp and text,
// and otherwise searches by value: a row stored at 3 whose entry moved to 1 returns 1, and a
// vanished entry returns -1.
int revisionsPanel::currentRevisionPosition() const
{
    const QListWidgetItem *row = _list->currentItem();
    const outlineItem *it = item();
    if (!row || !it)
        return -1;
    const outlineItem::revision entry{row->data(timestampRole).toLongLong(), row->data(textRole).toString()};
    const QList<outlineItem::revision> &revisions = it->revisions();
    const int position = row->data(positionRole).toInt();
    if (position >= 0 && position < revisions.size() && revisions.at(position) == entry)
        return position;
    // Thinning reorders the list: the same entry elsewhere is still it (two
    // entries of one second with one text cannot be told apart anyway).
    return revisions.indexOf(entry);
}

void revisionsPanel::showDiff()
{
    const int position = currentRevisionPosition();
    // The rebuild cannot reselect the stale row, so it also clears the view.
    if (position < 0) {
        setButtonsEnabled(false);
        if (_list->currentItem())
            update(); // the row stood for an entry that is gone
        return;
    }
    setButtonsEnabled(true);
    const outlineItem *it = item();
    const QString old = it->revisions().at(position).text;
    // In the ancient-version mode the old text is shown as plain text and the two comparison
    // options are not read.
    if (_actShowVersion->isChecked()) {
        _view->setPlainText(old);
        return;
    }
    revisionComparison::options o;
    o.modificationsOnly = _actDiffOnly->isChecked();
    o.showSpaces = _actShowSpaces->isChecked();
    // Spaces as typed: runs of them and leading ones stay visible.
    _view->setHtml(QStringLiteral("<div style='white-space: pre-wrap;'>")
                   + revisionComparison::html(old, it->text(), o) + QStringLiteral("</div>"));
}

void revisionsPanel::restore()
{
    // Without a current entry nothing is written back.
    if (currentRevisionPosition() < 0)
        return;
    // Typing not yet written back becomes part of the text that is replaced
    // (and so of the revision that keeps it).
    const QPersistentModelIndex target = _index;
    // The handlers may change the current item; if _index no longer names the item the restore was
    // asked for, nothing is restored.
    emit writeBackRequested();
    if (_index != target)
        return;
    // Writing back may have added or thinned revisions: find the entry again.
    const int position = currentRevisionPosition();
    outlineItem *it = item();
    if (position < 0 || !it) {
        update();
        return;
    }
    {
        // The change group spans only restoreRevision and ends before the rebuild; without a model
        // a null recorder is passed.
        const changeGroup group(it->model() ? it->model()->recorder() : nullptr, tr("Restore revision"));
        it->restoreRevision(position);
    }
    update();
}

void revisionsPanel::deleteRevision()
{
    const int position = currentRevisionPosition();
    outlineItem *it = item();
    if (position < 0 || !it) {
        update();
        return;
    }
    // Deletes without asking, then rebuilds the list.
    it->deleteRevisionAt(position);
    update();
}

void revisionsPanel::clearAll()
{
    outlineItem *it = item();
    if (!it || it->revisions().isEmpty())
        return;
    // Keeps the index, so that the answer is applied only to the item it was asked about.
    const QPersistentModelIndex target = _index;
    const auto answer = dialogs::question(
        this, tr("Clear all revisions"),
        tr("Delete all %n earlier version(s) of \"%1\"? This cannot be undone.", nullptr, it->revisions().size())
            .arg(it->title()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The item may have changed while the question was open.
    if (answer != QMessageBox::Yes || _index != target || !(it = item()))
        return;
    it->clearAllRevisions();
    update();
}

void revisionsPanel::showListMenu(const QPoint &pos)
{
    QMenu menu(this);
    if (QListWidgetItem *row = _list->itemAt(pos)) {
        // The row under the pointer is made current first, which also runs showDiff, so Restore
        // and Delete act on that row.
        _list->setCurrentItem(row);
        menu.addAction(tr("Restore"), this, &revisionsPanel::restore);
        menu.addAction(tr("Delete"), this, &revisionsPanel::deleteRevision);
        menu.addSeparator();
    }
    // Clear all is offered even away from a row while the list has one; an empty list with no row
    // under the pointer shows no menu.
    if (_list->count() > 0)
        menu.addAction(tr("Clear all"), this, &revisionsPanel::clearAll);
    if (!menu.isEmpty())
        menu.exec(_list->viewport()->mapToGlobal(pos));
}

void revisionsPanel::updateOptions()
{
    const bool diff = _actShowDiff->isChecked();
    // Spaces and modifications-only affect only the comparison, so they are disabled while the
    // ancient version is shown.
    _actShowSpaces->setEnabled(diff);
    _actDiffOnly->setEnabled(diff);
    showDiff();
}

void revisionsPanel::clearView()
{
    _view->clear();
    setButtonsEnabled(false);
}

void revisionsPanel::setButtonsEnabled(bool enabled)
{
    _btnRestore->setEnabled(enabled);
    _btnDelete->setEnabled(enabled);
}

QVariant revisionsPanel::saveState() const
{
    return QVariantList{_actShowDiff->isChecked(), _actShowVersion->isChecked(), _actShowSpaces->isChecked(),
                        _actDiffOnly->isChecked()};
}

void revisionsPanel::restoreState(const QVariant &state)
{
    const QVariantList values = state.toList();
    // Anything other than exactly four values leaves the options as they are.
    if (values.size() != 4)
        return;
    // Stored as "true" / "false" by the settings store: only "false" is false.
    auto flag = [](const QVariant &v) { return v.toString() != QLatin1String("false"); };
    const QList<QAction *> actions{_actShowDiff, _actShowVersion, _actShowSpaces, _actDiffOnly};
    for (int i = 0; i < 4; ++i) {
        // Blocking each action avoids one showDiff per action; updateOptions at the end redraws
        // once.
        const QSignalBlocker blocker(actions.at(i));
        actions.at(i)->setChecked(flag(values.at(i)));
    }
    // The two views exclude each other whatever was stored.
    if (_actShowDiff->isChecked() == _actShowVersion->isChecked()) {
        const QSignalBlocker b1(_actShowDiff), b2(_actShowVersion);
        _actShowDiff->setChecked(true);
        _actShowVersion->setChecked(false);
    }
    updateOptions();
}
