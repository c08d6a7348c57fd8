#pragma once
// The daily (or monthly) figures of a writing history as a table: what the
// statistics window draws and lists, and what its CSV export writes.

#include "core/history/dailyFigures.h"

#include <QAbstractTableModel>

class dailyFiguresModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum column { date, added, removed, net, pasted, activeMinutes, sessions, columnCount_ };
    // The span shown: the last 30 days, the last 12 months (by month), or
    // every day since the first session.
    enum class span { month, year, all };

    explicit dailyFiguresModel(QObject *parent = nullptr);

    // Takes the figures of `history` as of `today`; empty without a history.
    void setHistory(const writingHistory *history, const QDate &today);
    void setSpan(span s);
    span currentSpan() const { return _span; }
    // The rows shown: every day (or month) of the span, those without
    // writing included, so a chart shows the gaps.
    const QVector<dayFigures> &rows() const { return _rows; }
    // Every day with sessions, whatever the span.
    const QVector<dayFigures> &allDays() const { return _days; }
    QDate today() const { return _today; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void rebuild();

    QVector<dayFigures> _days;
    QVector<dayFigures> _rows;
    QDate _today;
    span _span = span::month;
};
