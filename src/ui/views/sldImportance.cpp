/*
 * Three-step slider (0 to 2) with a label naming the step, bound to one cell through modelBinding.
 * Model changes arrive through updateFromModel and go to setValue, which sets the label and moves
 * the slider with its signals blocked. A move by the user goes through moved, which writes to the
 * bound cell only when the text differs and always emits importanceChanged.
 */
#include "ui/views/sldImportance.h"

#include "core/base/functions.h"
#include "ui/views/modelBinding.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

sldImportance::sldImportance(QWidget *parent)
    : QWidget(parent)
    , _binding(new modelBinding(0, this))
    , _slider(new QSlider(Qt::Horizontal, this))
    , _label(new QLabel(this))
{
    _slider->setRange(0, 2);
    _slider->setPageStep(1);
    _slider->setTickPosition(QSlider::TicksBelow);
    // Room is kept for "Secondary" plus 8 pixels beside the slider.
    _label->setMinimumWidth(_label->fontMetrics().horizontalAdvance(tr("Secondary")) + 8);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_slider, 1);
    layout->addWidget(_label);
    connect(_slider, &QSlider::valueChanged, this, &sldImportance::moved);
    connect(_binding, &modelBinding::changed, this, &sldImportance::updateFromModel);
    setValue(0);
}

void sldImportance::setModel(QAbstractItemModel *model)
{
    _binding->setModel(model);
}

void sldImportance::setColumn(int column)
{
    _binding->setColumn(column);
}

void sldImportance::setCurrentModelIndex(const QModelIndex &index)
{
    // An invalid index is ignored and the previous binding stays.
    if (!index.isValid())
        return;
    _binding->setIndex(index);
    updateFromModel();
}

void sldImportance::unbind()
{
    _binding->clear();
}

void sldImportance::updateFromModel()
{
    const QModelIndexList bound = _binding->indexes();
    // Nothing changes while no cell is bound; otherwise the first bound cell gives the value.
    if (!bound.isEmpty())
        setValue(bound.first().data());
}

void sldImportance::setValue(const QVariant &value)
{
    // Out-of-range values are clamped: 5 gives 2 and -1 gives 0.
    const int v = qBound(0, toInt(value), 2);
    // An unchanged value returns early, leaving label and slider as they are.
    if (v == _lastValue)
        return;
    _lastValue = v;
    const QStringList names{tr("Minor"), tr("Secondary"), tr("Main")};
    _label->setText(names.at(v));
    // Blocked so that moving the slider here does not call moved and write the value back to the
    // model.
    const QSignalBlocker blocker(_slider);
    _slider->setValue(v);
}

QString sldImportance::importance() const
{
    return QString::number(_slider->value());
}

void sldImportance::moved(int value)
{
    setValue(value);
    const QString text = QString::number(value);
    const QModelIndexList bound = _binding->indexes();
    // The write is skipped when the cell already holds the same text, e.g. "1" moved to 1.
    if (!bound.isEmpty() && bound.first().data().toString() != text)
        _binding->write(text);
    // Emitted even when no cell is bound or nothing was written.
    emit importanceChanged(text);
}
