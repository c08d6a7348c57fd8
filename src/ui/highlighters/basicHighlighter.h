#pragma once
// Base of the program's syntax highlighters and the highlighter of plain text
// views. Around a subclass's formatting of each block it imposes the editor's
// paragraph format (before) and marks references and misspelled words (after).
// It also keeps the base colours the Markdown theme is built from.

#include <QBasicTimer>
#include <QColor>
#include <QElapsedTimer>
#include <QSyntaxHighlighter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextEdit;
class textEditView;

class BasicHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit BasicHighlighter(QTextEdit *editor);

    void setDefaultBlockFormat(const QTextBlockFormat &bf);
    void setDefaultCharFormat(const QTextCharFormat &cf);
    // Takes effect at the next highlighting.
    void setMisspelledColor(const QColor &color);
    virtual void updateColorScheme(bool rehighlight = true);
    // Highlights the whole document with its layout paused (see layoutPause).
    void rehighlightDocument();
    // The same for a newly loaded text: a long one is highlighted from its
    // start, its first screens at once and the rest while the application
    // is idle, so that the writer can start at once.
    void highlightNewDocument();
    bool isHighlightComplete() const;
    // Highlights again the paragraphs where the word occurs (any case), as
    // after it was added to the dictionary; the others keep their formats.
    void rehighlightWord(const QString &word);
    // While a new text is put into the document: the highlighter does not
    // follow the insertion (Qt would highlight the whole text at once).
    // Returns false where that cannot be done; the text is then highlighted
    // as it is inserted.
    bool stopFollowing();
    void resumeFollowing();
    // Texts up to this many characters are highlighted whole at once.
    static constexpr int lazyLength = 200000;

    QTextEdit *editor;
    QColor _misspelledColor = Qt::red;
    QTextBlockFormat _defaultBlockFormat;
    QTextCharFormat _defaultCharFormat;
    QColor defaultTextColor;
    QColor backgroundColor;
    QColor linkColor;

protected:
    void highlightBlock(const QString &text) override;
    void timerEvent(QTimerEvent *event) override;
    virtual void doHighlightBlock(const QString &text);
    void highlightBlockBefore(const QString &text);
    void highlightBlockAfter(const QString &text);

    // The editor as a textEditView, or null for a plain QTextEdit (which is
    // never themed nor spell-checked).
    textEditView *view() const;
    bool editorThemed() const;
    QVariant themeValue(const QString &key) const;

private:
    // Highlights blocks from the first one not highlighted yet, until the
    // time budget is spent and at least up to the given position.
    void highlightStep(qint64 budget, int atLeastTo = 0);
    // True for a block of the part not highlighted yet that must wait for
    // the idle highlighting to get there.
    bool leaveForLater();

    QBasicTimer m_lazyTimer;
    // At the first block not highlighted yet; null when all are. A cursor
    // follows the edits made before it.
    QTextCursor m_frontier;
    const QElapsedTimer *m_stepClock = nullptr;
    qint64 m_stepBudget = 0;
    int m_stepStart = -1;
    int m_stepAtLeastTo = 0;

    void highlightReferences(const QString &text);
    void highlightMisspelled(const QString &text);
};
