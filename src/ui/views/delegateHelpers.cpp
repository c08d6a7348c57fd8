/*
 * Serves cells edited with a combo box: an arrow painted where a real combo box of the cell's size
 * would have it, an editor that commits and closes on the first choice, and a size hint widened
 * for that arrow.
 */
#include "ui/views/delegateHelpers.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTimer>

namespace delegateHelpers {

void drawComboArrow(QPainter *painter, const QStyleOptionViewItem &option)
{
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    QStyleOptionComboBox combo;
    combo.rect = option.rect;
    combo.state = option.state;
    combo.palette = option.palette;
    // The style itself places the arrow, so it matches a real combo box under any style.
    const QRect arrowRect = style->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, option.widget);
    QStyleOption arrow(option);
    arrow.rect = arrowRect;
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

QComboBox *comboEditor(QWidget *parent, QAbstractItemDelegate *delegate)
{
    auto *combo = new QComboBox(parent);
    combo->setFrame(false);
    combo->setAutoFillBackground(true);
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), delegate, [combo, delegate] {
        emit delegate->commitData(combo);
        emit delegate->closeEditor(combo);
    });
    // A zero delay lets the view show the editor first; a hidden editor opens no list.
    QTimer::singleShot(0, combo, [combo] {
        if (combo->isVisible())
            combo->showPopup();
    });
    return combo;
}

QSize withArrowRoom(QSize hint, int min, int max)
{
    // e.g. width 300 with min 40 and max 200 gives 218.
    hint.setWidth(qBound(min, hint.width(), max) + 18);
    return hint;
}

} // namespace delegateHelpers
