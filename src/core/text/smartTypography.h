#pragma once
// Typographic characters from what a keyboard types: straight quotes become
// the quotes of the text's language (English “ ” ‘ ’, French « » with narrow
// no-break spaces, German „ “ ‚ ‘), "--" an en dash, "---" an em dash and
// "..." an ellipsis. Markdown that is not prose is left alone: code spans,
// fenced and indented code, link targets and autolinks, inline references
// {C:1:Name}, reference definitions, and lines of dashes or table rules.

#include <QString>
#include <QVector>

class smartTypography
{
public:
    enum class quotes { english, french, german };
    // By a BCP 47 tag or a dictionary's language ("fr-FR", "de", "en_GB").
    static quotes quotesFor(const QString &language);

    // One replacement in a paragraph: `length` characters from `start` become `text`.
    struct edit {
        int start = -1;
        int length = 0;
        QString text;
        bool isValid() const { return start >= 0; }
    };
    // What the character just typed at `position - 1` of `paragraph` (already
    // in it) turns into; an invalid edit when nothing changes. `inCode`: the
    // paragraph lies in a fenced or indented code block.
    static edit afterTyping(const QString &paragraph, int position, quotes q, bool inCode = false);

    // The whole text made typographic, paragraph by paragraph, with the same
    // rules (fences and indented code followed across lines).
    static QString fix(const QString &text, quotes q);

    // Per character of a line: true where it is markup, not prose.
    static QVector<bool> protectedCharacters(const QString &line);
};
