#pragma once
// A small table-driven highlighter for the Markdown that the built-in
// exporters produce, shown in their preview pane.

#include "ui/highlighters/basicHighlighter.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>

class MMDHighlighter : public BasicHighlighter
{
    Q_OBJECT
public:
    explicit MMDHighlighter(QTextEdit *editor);

protected:
    void doHighlightBlock(const QString &text) override;

private:
    // Compiled rules by name ("Bold", "Title", "Links-ref2"...).
    QMap<QString, QRegularExpression> MARKDOWN_REGEX;

    void formatGroups(const QString &rule, const QString &text, const QList<QPair<int, QTextCharFormat>> &groups);
};
