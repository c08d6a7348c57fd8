/*
 * Gives the combo-box cells one editing path. createEditor makes the combo box, setEditorData
 * empties it and lets the subclass's fillCombo refill it, and setModelData writes the subclass's
 * chosenValue through the model's setData. Choosing an entry commits and closes the editor at
 * once.
 */
#include "ui/views/outlineComboDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTimer>

QWidget *outlineComboDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    auto *combo = new QComboBox(parent);
    combo->setFrame(false);
    combo->setAutoFillBackground(true);
    // The signals are emitted from a const method, hence the cast. The delegate is the
    // connection's context, so the lambda goes with it.
    auto *delegate = const_cast<outlineComboDelegate *>(this);
    connect(combo, QOverload<int>::of(&QComboBox::activated), delegate, [combo, delegate] {
        emit delegate->commitData(combo);
        emit delegate->closeEditor(combo);
    });
    // Deferred to the event loop so the view has placed and shown the editor first. The combo is
    // the context, so the call is dropped if the combo is destroyed before then, and a hidden
    // combo does not pop up.
    QTimer::singleShot(0, combo, [combo] {
        if (combo->isVisible())
            combo->showPopup();
    });
    return combo;
}

void outlineComboDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        combo->clear();
        fillCombo(combo, index);
    }
}

void outlineComboDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        model->setData(index, chosenValue(combo));
}

// The default writes the row, e.g. "2" for the third entry.
QString outlineComboDelegate::chosenValue(const QComboBox *combo) const
{
    return QString::number(combo->currentIndex());
}

void outlineComboDelegate::drawComboArrow(QPainter *painter, const QStyleOptionViewItem &option)
{
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    QStyleOptionComboBox combo;
    combo.rect = option.rect;
    combo.state = option.state;
    combo.palette = option.palette;
    // The arrow goes where the style places a combo box's arrow in a box the size of the cell.
    const QRect arrowRect = style->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, option.widget);
    QStyleOption arrow(option);
    arrow.rect = arrowRect;
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

QSize outlineComboDelegate::withArrowRoom(QSize hint, int min, int max)
{
    // Example: a width of 40 with bounds 50 and 150 gives 50 + 18 = 68; a width of 300 gives 150 +
    // 18 = 168.
    hint.setWidth(qBound(min, hint.width(), max) + 18);
    return hint;
}
