#pragma once
// The writing figures in the window's status bar: the session's words,
// today's words against the daily goal, the book's words against its goal
// (and the words a day its deadline asks for), and a small progress bar of
// today's goal (of the book's without one). Reaching a goal is told once,
// quietly, in the status message. A note of the history read (lines not
// understood, kept) is told when a project opens.

#include <QDate>
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;
class projectSession;
class writingHistory;

class writingStatus : public QWidget
{
    Q_OBJECT
public:
    explicit writingStatus(projectSession *session, QWidget *parent = nullptr);

    QString text() const;
    int progress() const;

public slots:
    // Shows the figures now.
    void refresh();
    // Shows them once control returns to the event loop: a write-back
    // changes the history before the word counts are summed up the tree.
    void refreshSoon();

private:
    void bind();
    void projectOpened();
    void announceGoals(int session, int today, int words);

    projectSession *_session;
    QPointer<writingHistory> _history;
    QLabel *_label;
    QProgressBar *_bar;
    QTimer *_refreshTimer;
    // What was already told: a goal is announced once.
    int _sessionToldFor = -1;
    QDate _dailyToldFor;
    bool _projectTold = false;
};
