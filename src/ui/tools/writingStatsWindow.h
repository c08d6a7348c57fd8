#pragma once
// Tools › Writing statistics: a tool window on the open project's writing
// history. A bar chart of the words a day (net, the removed words apart)
// over the last 30 days, 12 months or all, a calendar of writing days with
// the current and longest streak, the time spent writing and the words an
// hour, the words per chapter and per status, the goals (which it sets),
// and the export of the daily figures to CSV.
//
// It reads the history of the models the session holds at each refresh and
// follows their replacement, so it never shows a project that was closed.

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QTableView;
class QTreeWidget;
class dailyChart;
class dailyFiguresModel;
class projectSession;
class streakCalendar;
class writingHistory;

class writingStatsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit writingStatsWindow(projectSession *session, QWidget *parent = nullptr);

    dailyFiguresModel *figures() const { return _figures; }
    QComboBox *spanChoice() const { return _cmbSpan; }
    QTreeWidget *chapters() const { return _chapters; }
    QTreeWidget *statuses() const { return _statuses; }
    QString summaryText() const;
    QString streakText() const;
    // Writes the daily figures of the span as CSV to `path`; false with `error`.
    bool exportCsv(const QString &path, QString *error) const;

public slots:
    void refresh();

private:
    QWidget *makeGoalsPage();
    void bind();
    void spanChosen();
    void fillSummary();
    void fillTexts();
    void showGoals();
    void goalsEdited();
    void exportChosen();
    QDate spanStart() const;

    projectSession *_session;
    QPointer<writingHistory> _history;
    dailyFiguresModel *_figures;
    QComboBox *_cmbSpan;
    dailyChart *_chart;
    streakCalendar *_calendar;
    QLabel *_lblSummary;
    QLabel *_lblStreaks;
    QLabel *_lblNote;
    QTableView *_days;
    QTreeWidget *_chapters;
    QTreeWidget *_statuses;
    QSpinBox *_spnProject;
    QCheckBox *_chkDeadline;
    QDateEdit *_dteDeadline;
    QSpinBox *_spnDaily;
    QSpinBox *_spnSession;
    QLabel *_lblPerDay;
    bool _showingGoals = false;
};
