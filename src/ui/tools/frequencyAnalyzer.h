#pragma once
// The frequency analyzer: a tool window counting how often words and
// phrases occur in the whole manuscript. Its options are the project
// setting "frequencyAnalyzer" (they travel with the project).
//
// It asks the session for the outline at every analysis and drops its
// results whenever the models are replaced, so it never shows or reads a
// project that was closed.

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class projectSession;

class frequencyAnalyzer : public QWidget
{
    Q_OBJECT
public:
    explicit frequencyAnalyzer(projectSession *session, QWidget *parent = nullptr);

    QSpinBox *wordMinimum() const { return _spnWordMin; }
    QPlainTextEdit *wordExclude() const { return _txtExclude; }
    QSpinBox *phraseMinimum() const { return _spnPhraseMin; }
    QSpinBox *phraseMaximum() const { return _spnPhraseMax; }
    QPushButton *analyzeWordsButton() const { return _btnAnalyzeWords; }
    QPushButton *analyzePhrasesButton() const { return _btnAnalyzePhrases; }
    QTableView *wordTable() const { return _tblWords; }
    QTableView *phraseTable() const { return _tblPhrases; }
    QTabWidget *tabs() const { return _tabs; }

public slots:
    void analyzeWords();
    void analyzePhrases();
    // Empties both tables.
    void clearResults();
    // Reads the options from the project settings.
    void readSettings();

private:
    void writeSettings();
    // Keeps the shortest phrase no longer than the longest.
    void phraseRangeChanged();

    QPointer<projectSession> _session;
    QTabWidget *_tabs = nullptr;
    QSpinBox *_spnWordMin = nullptr;
    QPlainTextEdit *_txtExclude = nullptr;
    QSpinBox *_spnPhraseMin = nullptr;
    QSpinBox *_spnPhraseMax = nullptr;
    QPushButton *_btnAnalyzeWords = nullptr;
    QPushButton *_btnAnalyzePhrases = nullptr;
    QTableView *_tblWords = nullptr;
    QTableView *_tblPhrases = nullptr;
    bool _reading = false;
};
