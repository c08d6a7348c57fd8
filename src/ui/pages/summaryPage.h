#pragma once
// The Summary page (TabSummary): the book's situation ("What if...?") and
// its summary grown in four steps, chosen with `cmbSummary`: one sentence,
// one paragraph, one page, full. Each step shows the previous one beside
// the one being written, a word count, and a "Next" button that leads on
// through the guided steps of building the book.

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QVBoxLayout;
class MDEditCompleter;
class flatDataBinding;
class helpLabel;
class lineEditView;

class summaryPage : public QWidget
{
    Q_OBJECT
public:
    explicit summaryPage(QWidget *parent = nullptr);
    ~summaryPage() override;

    void setModel(QStandardItemModel *flatData);

    QComboBox *cmbSummary() const { return _combo; }
    QStackedWidget *stack() const { return _stack; }
    lineEditView *txtSituation() const { return _situation; }
    // The editor whose words page `page` counts (one sentence, one
    // paragraph, one page, full), and the label showing them.
    MDEditCompleter *countedEditor(int page) const { return _counted.value(page); }
    QLabel *wordCountLabel(int page) const { return _counts.value(page); }
    // btnStepTwo, btnStepThree, btnStepFive, btnStepSeven, by page.
    QPushButton *nextButton(int page) const { return _next.value(page); }
    // Every editor of the page, on every step.
    QList<MDEditCompleter *> editors() const { return _editors; }
    // Where the main window puts its help texts.
    QVBoxLayout *situationLayout() const { return _situationLayout; }
    QVBoxLayout *summaryLayout() const { return _summaryLayout; }

    // "Words: 260" and, for the one-page and full summaries (pages 2 and 3),
    // " (~1.0 pages)" at 250 words a page.
    static QString wordCountText(int page, const QString &text);

public slots:
    // Only the current step's "Next" button shows.
    void summaryPageChanged(int index);
    void wordCount(int page);

private:
    MDEditCompleter *addEditor(QWidget *page, int column, const QString &objectName);

    QComboBox *_combo;
    QStackedWidget *_stack;
    lineEditView *_situation;
    QVBoxLayout *_situationLayout;
    QVBoxLayout *_summaryLayout;
    QList<MDEditCompleter *> _editors;
    QList<MDEditCompleter *> _counted;
    QList<QLabel *> _counts;
    QList<QPushButton *> _next;
    flatDataBinding *_binding;
};
