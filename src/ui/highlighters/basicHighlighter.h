#pragma once
// Base of the program's syntax highlighters and the highlighter of plain text
// views. Around a subclass's formatting of each block it imposes the editor's
// paragraph format (before) and marks references and misspelled words (after).
// It also keeps the base colours the Markdown theme is built from. What it
// needs to know of the editor beyond the text edit (dictionary, theme, focus
// mode) it asks of the editor as a highlighterHost.

#include <QBasicTimer>
#include <QColor>
#include <QElapsedTimer>
#include <QSyntaxHighlighter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextEdit;
class highlighterHost;

class BasicHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit BasicHighlighter(QTextEdit *editor);

    void setDefaultBlockFormat(const QTextBlockFormat &bf);
    const QTextBlockFormat &defaultBlockFormat() const { return _defaultBlockFormat; }
    void setDefaultCharFormat(const QTextCharFormat &cf);
    // Takes effect at the next highlighting.
    void setMisspelledColor(const QColor &color);
    virtual void updateColorScheme(bool rehighlight = true);
    // Highlights the whole document with its layout paused (see layoutPause).
    void rehighlightDocument();
    // The same for a text loaded while the highlighter was detached, called
    // once it is attached again: a long one is highlighted from its start,
    // its first screens at once and the rest while the application is idle,
    // so that the writer can start at once.
    void highlightNewDocument();
    bool isHighlightComplete() const;
    // Highlights again the paragraphs where the word occurs (any case), as
    // after it was added to the dictionary; the others keep their formats.
    void rehighlightWord(const QString &word);
    // Texts up to this many characters are highlighted whole at once.
    static constexpr int lazyLength = 200000;

    // The colours of the text, its background and links the formats are made of.
    QColor baseTextColor() const { return defaultTextColor; }
    QColor baseBackgroundColor() const { return backgroundColor; }
    QColor baseLinkColor() const { return linkColor; }

protected:
    void highlightBlock(const QString &text) override;
    void timerEvent(QTimerEvent *event) override;
    virtual void doHighlightBlock(const QString &text);
    void highlightBlockBefore(const QString &text);
    void highlightBlockAfter(const QString &text);

    QTextEdit *textEdit() const { return editor; }
    // The editor as a highlighterHost, or null for a plain QTextEdit (which
    // is never themed nor spell-checked).
    const highlighterHost *host() const { return m_host; }
    bool editorThemed() const;
    QVariant themeValue(const QString &key) const;
    const QTextCharFormat &defaultCharFormat() const { return _defaultCharFormat; }

private:
    // Highlights blocks from the first one not highlighted yet, until the
    // time budget is spent and at least up to the given position; the first
    // step of a newly attached document goes over the whole document.
    void highlightStep(qint64 budget, int atLeastTo = 0, bool wholeDocument = false);
    // True for a block of the part not highlighted yet that must wait for
    // the idle highlighting to get there.
    bool leaveForLater();

    QTextEdit *editor;
    const highlighterHost *m_host;
    QColor _misspelledColor = Qt::red;
    QTextBlockFormat _defaultBlockFormat;
    QTextCharFormat _defaultCharFormat;
    QColor defaultTextColor;
    QColor backgroundColor;
    QColor linkColor;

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
