#pragma once
// The bar chart of the statistics window: one bar a row of a
// dailyFiguresModel (a day, or a month), the net words above the axis and
// the removed words below it in another colour, drawn with QPainter.

#include <QPointer>
#include <QWidget>

class dailyFiguresModel;

class dailyChart : public QWidget
{
    Q_OBJECT
public:
    explicit dailyChart(QWidget *parent = nullptr);

    void setModel(dailyFiguresModel *model);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintBars(QPainter &p, const QRect &area, int top, int bottom);
    void paintScale(QPainter &p, const QRect &area, int top, int bottom);

    QPointer<dailyFiguresModel> _model;
};
