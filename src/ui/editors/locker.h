#pragma once
// The locker of the distraction-free editor: the writer locks the window
// until a number of words is written or some minutes have passed. While
// locked, every other screen is covered by a black window, and the window
// cannot be left; writing and moving between texts go on.

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;
class QScreen;
class QSpinBox;
class QTimer;

class locker : public QWidget
{
    Q_OBJECT
public:
    // A screen blacked out while locked; `screen` is null for the made-up
    // screens of tests, which get a plain window of that rectangle.
    struct coveredScreen {
        QRect geometry;
        QScreen *screen = nullptr;
    };
    // The screens to black out for a window: by default every screen but the window's own.
    using screensProvider = std::function<QList<coveredScreen>(const QWidget *window)>;
    // Tests give screens of their own; an empty function restores the default.
    static void setScreensProvider(const screensProvider &provider);

    explicit locker(QWidget *parent = nullptr);
    ~locker() override;

    bool isLocked() const { return _locked; }
    // The words of the text being written: counts towards a word target.
    void setWordCount(int words);
    // The value of the word target box.
    void setWordTarget(int words);
    int wordTarget() const;
    void setTimeTarget(int minutes);
    // Chooses between the word target (true) and the time target.
    void setWordTargetMode(bool words);
    QString buttonText() const;
    // The black windows covering the other screens while locked.
    QList<QWidget *> blackWindows() const;
    // The remaining time as the lock button shows it ("~2 h.", "~9 mn.", "4:59", "59 s.").
    static QString remainingTime(int seconds);

public slots:
    void lock();
    void unlock();

signals:
    void locked();
    void unlocked();
    void lockChanged(bool locked);

private:
    void updateBtnText();
    void coverOtherScreens();
    void uncoverScreens();

    QLabel *_title;
    QRadioButton *_rbtnWordTarget;
    QRadioButton *_rbtnTimeTarget;
    QSpinBox *_spnWordTarget;
    QSpinBox *_spnTimeTarget;
    QPushButton *_btnLock;
    QTimer *_timer;
    QTimer *_displayTimer;
    bool _locked = false;
    int _words = 0;
    std::optional<int> _target;
    QString _btnText;
    QList<QPointer<QWidget>> _blackWindows;
};
