/*
 * A dock where the user types part of a name, picks an item of the project from a grouped list and
 * reads its details as HTML with clickable links. fillData reads the catalogue into `_data` from
 * the project models. Changes to the watched columns of the four models restart a single-shot
 * timer, so a burst of edits leads to a single read. While the dock is hidden, the read is put off
 * through `_stale` until showEvent. updateListFromData filters the cached `_data` without
 * rereading it, and showInfos renders the current row's reference.
 */
#include "ui/panels/cheatSheet.h"

#include "core/base/enums.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/references.h"
#include "core/models/worldModel.h"
#include "ui/base/navigation.h"
#include "core/base/styleColors.h"
#include "ui/views/annotatedItemDelegate.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

cheatSheet::cheatSheet(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cheatSheet"));
    _filter = new QLineEdit(this);
    _filter->setObjectName(QStringLiteral("txtFilter"));
    _filter->setPlaceholderText(tr("Filter (type the name of anything in your project)"));
    _filter->setClearButtonEnabled(true);
    _pin = new QPushButton(this);
    _pin->setObjectName(QStringLiteral("btnPin"));
    _pin->setCheckable(true);
    _pin->setIcon(QIcon::fromTheme(QStringLiteral("pin"), QIcon::fromTheme(QStringLiteral("view-pin"))));
    _pin->setToolTip(tr("Keep the list open"));
    _pin->setFlat(true);
    _list = new QListWidget(this);
    _list->setObjectName(QStringLiteral("lstCheatSheet"));
    // noteRole is the role under which each row keeps its entry's extra text.
    _list->setItemDelegate(new annotatedItemDelegate(noteRole, QPoint(2, 1), QPalette::Active, _list));
    // Hidden until there is filter text or the pin is checked.
    _list->hide();
    _view = new QTextBrowser(this);
    _view->setObjectName(QStringLiteral("txtCheatSheetView"));
    // Links are not followed by the browser itself; anchorClicked opens them through navigation
    // instead.
    _view->setOpenLinks(false);

    auto *top = new QHBoxLayout;
    top->addWidget(_filter, 1);
    top->addWidget(_pin);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(_list, 2);
    layout->addWidget(_view, 3);

    // start() restarts a running single-shot timer, so fillData fires 500 ms after the last
    // scheduleFill.
    _timer = new QTimer(this);
    _timer->setSingleShot(true);
    _timer->setInterval(500);
    connect(_timer, &QTimer::timeout, this, &cheatSheet::fillData);

    // Each keystroke only refilters the cached catalogue; nothing is reread.
    connect(_filter, &QLineEdit::textChanged, this, &cheatSheet::updateListFromData);
    connect(_filter, &QLineEdit::returnPressed, this, &cheatSheet::showInfos);
    connect(_list, &QListWidget::itemActivated, this, &cheatSheet::showInfos);
    connect(_list, &QListWidget::itemClicked, this, &cheatSheet::showInfos);
    // The list stays up while pinned or while there is filter text.
    connect(_pin, &QPushButton::toggled, this, [this](bool pinned) {
        _list->setVisible(pinned || !_filter->text().isEmpty());
    });
    connect(_view, &QTextBrowser::anchorClicked, this,
            [](const QUrl &url) { navigation::openReference(QUrl::fromPercentEncoding(url.toEncoded())); });
    // highlighted fires with the hovered link, and with an empty string when the cursor leaves a
    // link; that empty string hides the tooltip.
    connect(_view, QOverload<const QString &>::of(&QTextBrowser::highlighted), this, [this](const QString &link) {
        if (link.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(QCursor::pos(), references::tooltip(link), _view);
    });
    // Up and Down typed in any of these three widgets are redirected to the list by eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(_filter), static_cast<QWidget *>(_view), static_cast<QWidget *>(_pin)})
        w->installEventFilter(this);
}

// Objects that are not item models are ignored. A dataChanged schedules a read only when its
// column range covers a watched column. For example, with columns {3}, a change spanning columns 2
// to 5 passes, since 2 <= 3 <= 5. Row insertions, removals, moves and resets always schedule one.
// Each connection is kept in `_connections` so setModels can drop it later.
void cheatSheet::watchColumns(QObject *model, const QList<int> &columns)
{
    auto *m = qobject_cast<QAbstractItemModel *>(model);
    if (!m)
        return;
    _connections << connect(m, &QAbstractItemModel::dataChanged, this,
                            [this, columns](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                                for (int c : columns) {
                                    if (topLeft.column() <= c && c <= bottomRight.column()) {
                                        scheduleFill();
                                        return;
                                    }
                                }
                            });
    _connections << connect(m, &QAbstractItemModel::rowsInserted, this, &cheatSheet::scheduleFill)
                 << connect(m, &QAbstractItemModel::rowsRemoved, this, &cheatSheet::scheduleFill)
                 << connect(m, &QAbstractItemModel::rowsMoved, this, &cheatSheet::scheduleFill)
                 << connect(m, &QAbstractItemModel::modelReset, this, &cheatSheet::scheduleFill);
}

void cheatSheet::setModels(const projectModels &models)
{
    // The previous project's models are disconnected first; otherwise they would go on scheduling
    // reads.
    for (const QMetaObject::Connection &c : qAsConst(_connections))
        disconnect(c);
    _connections.clear();
    _models = &models;
    // Only what the list shows: names, importances and (through the
    // titles) paths.
    watchColumns(models.mdlOutline, {Outline::title});
    watchColumns(models.mdlCharacter, {Character::name, Character::importance});
    watchColumns(models.mdlPlots, {Plot::name, Plot::importance});
    watchColumns(models.mdlWorld, {World::name});
    // The view may still show an item of the previous project.
    _view->clear();
    // Read at once rather than after the timer's delay.
    fillData();
}

void cheatSheet::scheduleFill()
{
    _timer->start();
}

void cheatSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Catches up on a read that was skipped while the dock was hidden.
    if (_stale)
        fillData();
}

void cheatSheet::fillData()
{
    // Stopped so that a read already pending does not repeat right after a direct call.
    _timer->stop();
    if (!isVisible()) {
        // Read when the dock shows again.
        _stale = true;
        return;
    }
    _stale = false;
    // Counts only real reads, not the ones put off while hidden.
    ++_fills;
    _data = _models ? referenceCatalogue::build(*_models) : QList<referenceCatalogue::category>();
    updateListFromData();
}

void cheatSheet::updateListFromData()
{
    _list->clear();
    const QString filter = _filter->text();
    // An empty filter shows no rows; the list stays visible only while pinned.
    if (filter.isEmpty()) {
        // Nothing asked for: no rows at all, whatever the project holds.
        _view->clear();
        _list->setVisible(_pin->isChecked());
        return;
    }
    const QColor headingText(S::highlightedTextDark());
    const QColor headingBack(S::highlightLight());
    for (const referenceCatalogue::category &category : qAsConst(_data)) {
        // When a category's title matches, all of its entries are listed; otherwise only the
        // entries whose names hold the filter. For example, "ann" lists "Anna" but not "Bob" under
        // "Characters", while "char" lists both.
        const bool titleMatches = category.title.contains(filter, Qt::CaseInsensitive);
        bool headed = false;
        for (const referenceCatalogue::entry &e : category.entries) {
            if (!titleMatches && !e.name.contains(filter, Qt::CaseInsensitive))
                continue;
            // The heading goes in before the category's first listed entry, so a category with no
            // match gets no heading. Having only ItemIsEnabled, a heading cannot be selected.
            if (!headed) {
                auto *heading = new QListWidgetItem(category.title, _list);
                QFont bold = heading->font();
                bold.setBold(true);
                heading->setFont(bold);
                heading->setForeground(headingText);
                heading->setBackground(headingBack);
                heading->setFlags(Qt::ItemIsEnabled);
                headed = true;
            }
            auto *row = new QListWidgetItem(e.name, _list);
            row->setData(noteRole, e.extra);
            // The reference text built from the category letter and the entry is what showInfos
            // reads back.
            row->setData(referenceRole, referenceCatalogue::referenceText(category.letter, e));
        }
    }
    // Row 0 is always a heading, so row 1 is the first entry; any list that is not empty has at
    // least these two rows.
    if (_list->count() > 1)
        _list->setCurrentRow(1);
    _list->show();
}

void cheatSheet::showInfos()
{
    // Unless pinned, the list hides once a choice is made.
    if (!_pin->isChecked())
        _list->hide();
    if (_filter->text().isEmpty())
        return;
    const QListWidgetItem *current = _list->currentItem();
    const QString ref = current ? current->data(referenceRole).toString() : QString();
    // Heading rows carry no reference, so choosing one leaves the view as it was.
    if (!ref.isEmpty())
        _view->setHtml(references::infos(ref));
}

// Up and Down are re-sent to the list and consumed, so the filter, view or pin never handles them
// itself.
bool cheatSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // Up and Down move in the list from anywhere in the cheat sheet.
            _list->show();
            QApplication::sendEvent(_list, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
