#pragma once
// What the window shows over its bottom-right corner while a save that takes
// long runs on its worker thread: "Saving Novel.tvr…" beside a busy bar. It
// stays in its corner as the window is resized, and takes no focus.

#include <QFrame>

class QLabel;
class QProgressBar;

class saveProgress : public QFrame
{
    Q_OBJECT
public:
    explicit saveProgress(QWidget *window);

    // Shows it for the project file `name`; hides it when `shown` is false.
    void showSaving(bool shown, const QString &name);
    QString text() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QLabel *_label;
    QProgressBar *_bar;
};
