#pragma once
// Base of the program's syntax highlighters and the highlighter of plain text
// views. Around a subclass's formatting of each block it imposes the editor's
// paragraph format (before) and marks references and misspelled words (after).
// It also keeps the base colours the Markdown theme is built from.

#include <QColor>
#include <QSyntaxHighlighter>
#include <QTextBlockFormat>
#include <QTextCharFormat>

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

    QTextEdit *editor;
    QColor _misspelledColor = Qt::red;
    QTextBlockFormat _defaultBlockFormat;
    QTextCharFormat _defaultCharFormat;
    QColor defaultTextColor;
    QColor backgroundColor;
    QColor linkColor;

protected:
    void highlightBlock(const QString &text) override;
    virtual void doHighlightBlock(const QString &text);
    void highlightBlockBefore(const QString &text);
    void highlightBlockAfter(const QString &text);

    // The editor as a textEditView, or null for a plain QTextEdit (which is
    // never themed nor spell-checked).
    textEditView *view() const;
    bool editorThemed() const;
    QVariant themeValue(const QString &key) const;

private:
    void highlightReferences(const QString &text);
    void highlightMisspelled(const QString &text);
};
