#pragma once
// The highlighter of every Markdown editor: runs the tokenizer over each block,
// stores the block state, turns the tokens into formats from a theme derived
// from the editor's colours, fades what lies outside the focus, and has the
// block above done again when the tokenizer asks for it.

#include "ui/highlighters/basicHighlighter.h"
#include "core/tokenizer/markdownTokenizer.h"

#include <QHash>

class MarkdownHighlighter : public BasicHighlighter
{
    Q_OBJECT
public:
    // The format attributes of one token type; absent, false or zero means no effect.
    struct formatAttributes {
        QColor color;
        int deltaSize = 0;
        QColor background;
        bool monospace = false;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool overline = false;
        bool strike = false;
        bool super = false;
        bool sub = false;
        bool formatMarkup = false;
        bool markupBold = false;
        QColor markupColor;
        QColor markupBackground;
        bool markupMonospace = false;
        bool isEmpty() const;
    };
    struct themeMap {
        QHash<int, formatAttributes> tokens;
        QColor markup; // colour of every markup character
    };

    explicit MarkdownHighlighter(QTextEdit *editor);

    void updateColorScheme(bool rehighlight = true) override;
    themeMap defaultTheme() const;
    // The theme the text is drawn with now.
    const themeMap &colorTheme() const { return theme; }

    // What focus mode leaves clear: nothing faded, the whole block faded, or
    // everything but [start, end] faded.
    struct unfocus {
        enum kind { none, whole, range } what = none;
        int start = 0;
        int end = 0;
    };
    unfocus unfocusCondition() const;

signals:
    void highlightBlockAtPosition(int position);

protected:
    void doHighlightBlock(const QString &text) override;

private slots:
    void rehighlightBlockAtPosition(int position);

private:
    MarkdownTokenizer tokenizer;
    themeMap theme;

    void setLargeHeadingSizes();
    void applyToken(const Token &token, const unfocus &focus);
    int defaultFontSize() const;
    void transparent(QTextCharFormat &format) const;
};
