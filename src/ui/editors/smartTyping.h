#pragma once
// Smart typography in the Markdown editors (the texts of the editor area, the
// full-screen editor, summaries and notes), when the project's setting is on:
// a straight quote, a second or third "-", a third "." is typed as usual and
// then replaced, as an edit of its own, so that one Ctrl+Z right after brings
// back what was typed. Never in code blocks or comments (the highlighter's
// block state) nor in code spans and reference markup (smartTypography).
// Also "Fix typography" on a selection or a whole text.

#include "core/text/smartTypography.h"

#include <QObject>

class QTextEdit;

class smartTyping : public QObject
{
    Q_OBJECT
public:
    // Watches the keys of every Markdown editor of the program; once is enough.
    static void installOnce();

    // Makes the paragraphs of the selection (or the whole text) typographic
    // as one edit of the editor's own history; false when nothing changed.
    static bool fixTypography(QTextEdit *editor);
    // By the project's language (its dictionary, or the one in force).
    static smartTypography::quotes projectQuotes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit smartTyping(QObject *parent);
    // After `text` is typed into `editor`: true when the key was handled here.
    static bool typeInto(QTextEdit *editor, const QString &text);
};
