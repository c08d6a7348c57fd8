/*
 * Draws a bar chart of the rows of a dailyFiguresModel and repaints whenever the model resets.
 * paintEvent finds the largest value above the axis (net or added) and below it (removed), and
 * reserves margins for the scale and date labels. paintScale and paintBars then each compute the
 * same pixels-per-word factor and axis position, so grid lines and bars line up.
 */
#include "ui/tools/dailyChart.h"

#include "core/history/dailyFiguresModel.h"

#include <QLocale>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

const QColor netColour(0x3f, 0x88, 0xc5);
const QColor removedColour(0xd9, 0x6c, 0x4f);

// A round step of the scale near a fifth of `range`.
int niceStep(int range)
{
    // Returns the first of 1, 2, 5 or 10 times a power of ten that reaches a quarter of range: for
    // range 150, rough is 37, step stays 10 and 50 is returned.
    const int rough = std::max(1, range / 4);
    int step = 1;
    while (step * 10 <= rough)
        step *= 10;
    for (int factor : {1, 2, 5, 10})
        if (step * factor >= rough)
            return step * factor;
    return step * 10;
}

} // namespace

dailyChart::dailyChart(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void dailyChart::setModel(dailyFiguresModel *model)
{
    // Drops every connection from the previous model to this widget, so its resets no longer
    // repaint this chart.
    if (_model)
        disconnect(_model, nullptr, this, nullptr);
    _model = model;
    // qOverload<> picks the argument-less update() overload; _model is a QPointer, so a deleted
    // model reads as null in paintEvent.
    if (model)
        connect(model, &QAbstractItemModel::modelReset, this, qOverload<>(&QWidget::update));
    update();
}

QSize dailyChart::sizeHint() const
{
    return {600, 220};
}

QSize dailyChart::minimumSizeHint() const
{
    return {200, 120};
}

void dailyChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect(), palette().color(QPalette::Base));
    if (!_model || _model->rows().isEmpty())
        return;
    int top = 0;
    int bottom = 0;
    for (const dayFigures &d : _model->rows()) {
        top = std::max({top, d.net(), d.added});
        bottom = std::max(bottom, d.removed);
    }
    // Keeps top + bottom above zero, since the scale and the bars divide by it even when every row
    // is zero.
    top = std::max(top, 1);
    // The left margin fits the widest scale label, taking the larger extreme with a minus sign,
    // plus 8 pixels.
    const int label = fontMetrics().horizontalAdvance(QLocale().toString(-std::max(top, bottom))) + 8;
    // Leaves half a line above for the topmost label, and a line plus 6 pixels below for the
    // dates.
    const QRect area = rect().adjusted(label, fontMetrics().height() / 2 + 2, -6, -fontMetrics().height() - 6);
    paintScale(p, area, top, bottom);
    paintBars(p, area, top, bottom);
}

void dailyChart::paintScale(QPainter &p, const QRect &area, int top, int bottom)
{
    const double perWord = double(area.height()) / (top + bottom);
    const int axis = area.top() + int(top * perWord);
    const QColor grid = palette().color(QPalette::Mid);
    p.setPen(palette().color(QPalette::Text));
    const int step = niceStep(top + bottom);
    // Starts at the lowest multiple of step not below -bottom: with top 120, bottom 30 and step
    // 50, (30/50)*50 is 0, so lines are drawn at 0, 50 and 100.
    for (int v = -((bottom / step) * step); v <= top; v += step) {
        const int y = axis - int(v * perWord);
        p.setPen(v == 0 ? palette().color(QPalette::Text) : grid);
        p.drawLine(area.left(), y, area.right(), y);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(QRect(0, y - fontMetrics().height() / 2, area.left() - 4, fontMetrics().height()),
                   Qt::AlignRight | Qt::AlignVCenter, QLocale().toString(v));
    }
}

void dailyChart::paintBars(QPainter &p, const QRect &area, int top, int bottom)
{
    const QVector<dayFigures> &rows = _model->rows();
    const double perWord = double(area.height()) / (top + bottom);
    const int axis = area.top() + int(top * perWord);
    const double slot = double(area.width()) / rows.size();
    const int bar = std::max(1, int(slot * 0.7));
    const bool months = _model->currentSpan() == dailyFiguresModel::span::year;
    // Dates under the axis every so many bars, so they never overlap.
    const QString sample = QLocale().toString(rows.last().date, months ? QStringLiteral("MMM") : QStringLiteral("d MMM"));
    // This is how many bars a date label spans: with a sample 50 pixels wide and 12-pixel slots,
    // ceil(66/12) puts a label under every sixth bar.
    const int every = std::max(1, int(std::ceil((fontMetrics().horizontalAdvance(sample) + 16) / std::max(1.0, slot))));
    for (int i = 0; i < rows.size(); ++i) {
        const dayFigures &d = rows[i];
        const int x = area.left() + int(i * slot + (slot - bar) / 2);
        if (d.net() > 0)
            p.fillRect(x, axis - int(d.net() * perWord), bar, int(d.net() * perWord), netColour);
        else if (d.net() < 0)
            p.fillRect(x, axis, bar, int(-d.net() * perWord), netColour.lighter(140));
        // Removed words apart: a thin bar beside, below the axis.
        if (d.removed > 0)
            p.fillRect(x + bar / 2, axis, std::max(1, bar / 2), int(d.removed * perWord), removedColour);
        if (i % every == 0) {
            p.setPen(palette().color(QPalette::Text));
            const QString text = QLocale().toString(d.date, months ? QStringLiteral("MMM") : QStringLiteral("d MMM"));
            p.drawText(QRect(x - 40, area.bottom() + 4, bar + 80, fontMetrics().height()), Qt::AlignHCenter, text);
        }
    }
}
