/*
 * Turns the per-day figures of a writing history into table rows for the chosen span. setHistory
 * and setSpan store their input and call rebuild, which resets the model and refills _rows; data
 * and headerData read only _rows, _span and _today. In the month and all spans every calendar day
 * gets a row, either copied from the day list or left zeroed. In the year span each of twelve
 * months gets one row from the monthly sums.
 */
#include "core/history/dailyFiguresModel.h"

#include <QLocale>

dailyFiguresModel::dailyFiguresModel(QObject *parent) : QAbstractTableModel(parent) {}

void dailyFiguresModel::setHistory(const writingHistory *history, const QDate &today)
{
    _today = today;
    // Without a history _days is emptied, so the rows still cover the span, each of them zeroed.
    _days = history ? dailyFigures::days(history->sessions()) : QVector<dayFigures>();
    rebuild();
}

void dailyFiguresModel::setSpan(span s)
{
    // An unchanged span returns before rebuild, so no model reset happens.
    if (s == _span)
        return;
    _span = s;
    rebuild();
}

void dailyFiguresModel::rebuild()
{
    beginResetModel();
    _rows.clear();
    if (_span == span::year) {
        // The first day of the month eleven months back: for a today in March the loop takes April
        // 1 of the year before through March 1, twelve rows, each keyed by the first day of its
        // month.
        const QDate first = QDate(_today.year(), _today.month(), 1).addMonths(-11);
        const QVector<dayFigures> months = dailyFigures::months(_days);
        for (QDate m = first; m <= _today; m = m.addMonths(1))
            _rows.append(dailyFigures::of(months, m));
    } else {
        // Twenty-nine days back plus today makes 30 rows.
        QDate first = _today.addDays(-29);
        if (_span == span::all)
            first = _days.isEmpty() ? _today : qMin(_days.first().date, _today);
        // Days are looked up in order, one pass over both lists.
        int next = 0;
        for (QDate d = first; d <= _today; d = d.addDays(1)) {
            // Since d only grows, next never moves back, so the walk is linear in the days of the
            // span plus the listed days.
            while (next < _days.size() && _days[next].date < d)
                ++next;
            if (next < _days.size() && _days[next].date == d) {
                _rows.append(_days[next]);
            } else {
                // A default dayFigures with only its date set stands for a day with no entry.
                dayFigures none;
                none.date = d;
                _rows.append(none);
            }
        }
    }
    endResetModel();
}

int dailyFiguresModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : _rows.size();
}

int dailyFiguresModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

QVariant dailyFiguresModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _rows.size())
        return QVariant();
    const dayFigures &d = _rows[index.row()];
    if (role == Qt::TextAlignmentRole)
        return index.column() == date ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    switch (index.column()) {
    case date:
        // EditRole answers the QDate itself rather than the localized text.
        if (role == Qt::EditRole)
            return d.date;
        // Year rows show month and year only, since each row stands for a whole month.
        return _span == span::year ? QLocale().toString(d.date, QStringLiteral("MMMM yyyy"))
                                   : QLocale().toString(d.date, QLocale::ShortFormat);
    case added: return d.added;
    case removed: return d.removed;
    case net: return d.net();
    case pasted: return d.pasted;
    // Seconds are rounded to the nearest minute: 89 s gives (89 + 30) / 60 = 1, and 90 s gives 2.
    case activeMinutes: return int((d.activeSeconds + 30) / 60);
    case sessions: return d.sessions;
    default: return QVariant();
    }
}

QVariant dailyFiguresModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    // The first header follows the span, as the date column's text does.
    case date: return _span == span::year ? tr("Month") : tr("Day");
    case added: return tr("Added");
    case removed: return tr("Removed");
    case net: return tr("Net");
    case pasted: return tr("Pasted or imported");
    case activeMinutes: return tr("Minutes writing");
    case sessions: return tr("Sessions");
    default: return QVariant();
    }
}
