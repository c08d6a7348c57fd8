#pragma once
// The find bar: finds words in one text editor, forward and backward,
// wrapping around the text, as whole words or not, matching case or not.
// Each word found is selected in the editor and scrolled into sight; what is
// typed in the field is found as it is typed. Return finds the next,
// Shift+Return the previous, Escape hides the bar and gives the text the
// focus back.

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QToolButton;

class findBar : public QWidget
{
    Q_OBJECT
public:
    explicit findBar(QWidget *parent = nullptr);

    // The text searched; null: none (the bar's commands do nothing).
    void setTarget(QTextEdit *text);
    QTextEdit *target() const { return _target; }
    // Shows the bar with the field focused; words selected in the text (on
    // one line) become what to find.
    void start();

    QLineEdit *field() const { return _field; }
    QCheckBox *wholeWordsBox() const { return _wholeWords; }
    QCheckBox *matchCaseBox() const { return _matchCase; }
    QToolButton *previousButton() const { return _previous; }
    QToolButton *nextButton() const { return _next; }
    // "Not found", "Continued from the top" or nothing.
    QLabel *resultLabel() const { return _result; }

public slots:
    // Each selects the match in the text; false when there is none.
    bool findNext();
    bool findPrevious();
    // Hides the bar; the text takes the focus again.
    void finish();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // From the cursor of the text (its selection's start while the field is
    // typed in, so the match grows with the words typed), wrapping once.
    bool find(bool backward, bool fromSelectionStart);
    void showResult(const QString &text);

    QPointer<QTextEdit> _target;
    QLineEdit *_field;
    QToolButton *_previous;
    QToolButton *_next;
    QCheckBox *_wholeWords;
    QCheckBox *_matchCase;
    QLabel *_result;
};
