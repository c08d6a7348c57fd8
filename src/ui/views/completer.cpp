/*
 * Builds the reference popup: a filter line over a list widget, filled from the catalogue a
 * replaceable data source returns. popup() fetches the catalogue once into _data and sets the
 * filter; each change of the filter rebuilds the list from _data, keeping only categories with
 * matching entries, each under a heading. Return, a click or submit() hides the popup and emits
 * the current entry's reference, while Up and Down typed in the filter are passed on to the list.
 */
#include "ui/views/completer.h"

#include "core/models/projectModels.h"
#include "core/base/styleColors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// An entry with an extra text reads "Name - extra", the extra part lighter.
class completerDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Headings and entries without an extra text keep the standard painting.
        const QString extra = index.data(completer::ExtraRole).toString();
        if (extra.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(QPalette::Inactive, QPalette::Highlight));
        const QString name = index.data().toString();
        const QRect r = option.rect.adjusted(3, 0, -3, 0);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, name);
        // The extra part starts where the name ends, inside the 3-pixel padding of r.
        const int after = option.fontMetrics.horizontalAdvance(name);
        painter->setPen(QColor(selected ? S::highlightedTextLight() : S::textLight()));
        painter->drawText(r.adjusted(after, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" - ") + extra);
        painter->restore();
    }
};

} // namespace

completer::completer(QWidget *parent)
    : QWidget(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("completer"));
    resize(163, 143);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    text = new QLineEdit(this);
    text->setObjectName(QStringLiteral("text"));
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("list"));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setItemDelegate(new completerDelegate(list));
    layout->addWidget(text);
    layout->addWidget(list);

    _source = [] {
        const projectModels *m = currentModels();
        // Without an open project the catalogue, and so the list, is empty.
        return m ? referenceCatalogue::build(*m) : QList<referenceCatalogue::category>();
    };
    connect(text, &QLineEdit::textChanged, this, &completer::updateListFromData);
    connect(text, &QLineEdit::returnPressed, this, &completer::submit);
    connect(list, &QListWidget::itemClicked, this, &completer::submit);
    text->installEventFilter(this);
    hide();
}

void completer::popup(const QString &completion)
{
    _data = _source ? _source() : QList<referenceCatalogue::category>();
    updateListFromData();
    text->setText(completion);
    updateListFromData(); // setText emits nothing when the filter is already that text
    show();
    text->setFocus();
}

void completer::updateListFromData()
{
    list->clear();
    const QString filter = text->text();
    for (const referenceCatalogue::category &c : qAsConst(_data)) {
        QList<const referenceCatalogue::entry *> kept;
        for (const referenceCatalogue::entry &e : c.entries) {
            // Case-insensitive substring match; an empty filter keeps every entry.
            if (e.name.contains(filter, Qt::CaseInsensitive))
                kept << &e;
        }
        if (kept.isEmpty())
            continue;
        auto *heading = new QListWidgetItem(c.title, list);
        // Enabled but not selectable and without a ReferenceRole, so submitting a heading emits
        // nothing.
        heading->setFlags(Qt::ItemIsEnabled);
        heading->setBackground(QColor(S::highlightLight()));
        heading->setForeground(QColor(S::highlightedTextDark()));
        for (const referenceCatalogue::entry *e : qAsConst(kept)) {
            auto *item = new QListWidgetItem(e->name, list);
            item->setData(ReferenceRole, referenceCatalogue::referenceText(c.letter, *e));
            item->setData(ExtraRole, e->extra);
        }
    }
    // Whenever the list has rows, row 0 is the first heading, so row 1 is the first matching
    // entry; on an empty list no row becomes current.
    list->setCurrentRow(1);
    text->setFocus();
}

void completer::submit()
{
    const QListWidgetItem *item = list->currentItem();
    const QString reference = item ? item->data(ReferenceRole).toString() : QString();
    // Hidden whether or not a reference is emitted.
    hide();
    if (!reference.isEmpty())
        emit activated(reference);
}

bool completer::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down move in the list while the typing stays in the filter.
    if (watched == text && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            QApplication::sendEvent(list, event);
            // Consumed here, so the line edit does not also move its cursor.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
