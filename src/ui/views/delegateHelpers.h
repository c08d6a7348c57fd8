#pragma once
// Pieces the outline table's delegates share: the drop-down arrow drawn in
// cells edited with a combo box, the frameless combo box itself, and the
// width rule of their size hints.

#include <QSize>

class QAbstractItemDelegate;
class QComboBox;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QWidget;

namespace delegateHelpers {

// The style's down arrow where a combo box of the cell's size has its arrow.
void drawComboArrow(QPainter *painter, const QStyleOptionViewItem &option);
// A frameless combo box that fills its background; a choice is committed
// through `delegate` at once, and the pop-up list opens as soon as it shows.
QComboBox *comboEditor(QWidget *parent, QAbstractItemDelegate *delegate);
// The width limited to [min, max], plus room for the arrow.
QSize withArrowRoom(QSize hint, int min, int max);

} // namespace delegateHelpers
