/*
 * Highlights Markdown with a fixed table of named regular expressions, compiled once per
 * highlighter in the constructor. doHighlightBlock runs the rules over each paragraph in a set
 * order and colours the matched groups. Because setFormat replaces a range's format, a rule run
 * later overrides an earlier one where their matches overlap. Markup characters are light grey;
 * heading sizes grow from the point size of the default character format.
 */
#include "ui/highlighters/MMDHighlighter.h"

MMDHighlighter::MMDHighlighter(QTextEdit *editor)
    : BasicHighlighter(editor)
{
    const QList<QPair<const char *, const char *>> rules{
        {"Bold", "(\\*\\*)(.+?)(\\*\\*)"},
        {"Bold2", "(__)(.+?)(__)"},
        {"Italic", "(\\*)([^\\*].+?[^\\*])(\\*)"},
        {"Italic2", "(_)([^_].+?[^_])(_)"},
        {"Title", "^(#+)(\\s*)(.*)(#*)"},
        {"HTML", "<.+?>"},
        {"Blockquotes", "^(> )+.*$"},
        {"OrderedList", "^\\d+\\.\\s+"},
        {"UnorderedList", "^[\\*\\+-]\\s+"},
        {"Code", "^\\s{4,}.*$"},
        {"Links-inline", "(\\[)(.*?)(\\])(\\()(.*?)(\\))"},
        {"Links-ref", "(\\[)(.*?)(\\])\\s?(\\[)(.*?)(\\])"},
        // "{,3}" (zero to three) spelled out: the library reads "{,3}" literally.
        {"Links-ref2", "^\\s{0,3}(\\[)(.*?)(\\]:)\\s+([^\\s]*)\\s*(.*?)*$"},
    };
    for (const auto &rule : rules) {
        // UseUnicodePropertiesOption makes \s and \d match Unicode spaces and digits, not just
        // ASCII ones. optimize() compiles the pattern here rather than at its first match.
        QRegularExpression re(QString::fromLatin1(rule.second), QRegularExpression::UseUnicodePropertiesOption);
        re.optimize();
        MARKDOWN_REGEX.insert(QString::fromLatin1(rule.first), re);
    }
}

// Each match of the named rule in the paragraph gets one format per listed group. A group is
// skipped when its capturedStart is -1, which is the case for an optional group that took no part
// in the match.
void MMDHighlighter::formatGroups(const QString &rule, const QString &text,
                                  const QList<QPair<int, QTextCharFormat>> &groups)
{
    QRegularExpressionMatchIterator it = MARKDOWN_REGEX.value(rule).globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        for (const auto &g : groups) {
            if (m.capturedStart(g.first) >= 0)
                setFormat(m.capturedStart(g.first), m.capturedLength(g.first), g.second);
        }
    }
}

void MMDHighlighter::doHighlightBlock(const QString &text)
{
    // Heading sizes derive from this size, not from the editor's font.
    const int sizeBase = defaultCharFormat().font().pointSize();
    // These formats are rebuilt on each call, so a heading's enlarged size does not carry over to
    // the next block.
    QTextCharFormat op;
    op.setForeground(QColor(Qt::lightGray));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);

    // Title: the size sticks to the operator and bold formats for the rest of the block.
    QRegularExpressionMatchIterator it = MARKDOWN_REGEX.value(QStringLiteral("Title")).globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Each extra '#' takes two points off. With a base size of 10, "##" gives 10 + 12 - 4 =
        // 18. The size is left as it is when the result is not positive, as with seven or more '#'
        // on a small base.
        const int size = sizeBase + 12 - 2 * m.capturedLength(1);
        if (size > 0) {
            op.setFontPointSize(size);
            bold.setFontPointSize(size);
        }
        setFormat(m.capturedStart(1), m.capturedLength(1), op);
        setFormat(m.capturedStart(3), m.capturedLength(3), bold);
        setFormat(m.capturedStart(4), m.capturedLength(4), op);
    }

    auto colored = [](Qt::GlobalColor c, bool fixedPitch = false, bool isItalic = false) {
        QTextCharFormat f;
        f.setForeground(QColor(c));
        if (fixedPitch)
            f.setFontFixedPitch(true);
        if (isItalic)
            f.setFontItalic(true);
        return f;
    };
    // Whole-line and whole-match rules come first. The inline emphasis and link rules below then
    // draw over them where their matches overlap.
    formatGroups(QStringLiteral("Code"), text, {{0, colored(Qt::darkGray, true)}});
    formatGroups(QStringLiteral("Blockquotes"), text, {{0, colored(Qt::blue)}});
    formatGroups(QStringLiteral("OrderedList"), text, {{0, colored(Qt::red)}});
    formatGroups(QStringLiteral("UnorderedList"), text, {{0, colored(Qt::darkRed)}});
    formatGroups(QStringLiteral("HTML"), text, {{0, colored(Qt::darkGreen)}});

    // Bold runs after italic so its formats win. In "**word**" the italic rule matches from the
    // second '*', and the bold rule then replaces those formats over the whole token.
    formatGroups(QStringLiteral("Italic"), text, {{1, op}, {2, italic}, {3, op}});
    formatGroups(QStringLiteral("Italic2"), text, {{1, op}, {2, italic}, {3, op}});
    formatGroups(QStringLiteral("Bold"), text, {{1, op}, {2, bold}, {3, op}});
    formatGroups(QStringLiteral("Bold2"), text, {{1, op}, {2, bold}, {3, op}});

    const QTextCharFormat linkText = colored(Qt::darkBlue);
    const QTextCharFormat address = colored(Qt::darkGreen, false, true);
    const QTextCharFormat identifier = colored(Qt::darkMagenta);
    // Brackets and parentheses take the grey markup format. The link text and the address or
    // reference identifier get their own colours.
    formatGroups(QStringLiteral("Links-inline"), text,
                 {{1, op}, {3, op}, {4, op}, {6, op}, {2, linkText}, {5, address}});
    formatGroups(QStringLiteral("Links-ref"), text,
                 {{1, op}, {3, op}, {4, op}, {6, op}, {2, linkText}, {5, identifier}});
    // A reference definition line: the bracketed identifier, then the address, then an optional
    // title as link text.
    formatGroups(QStringLiteral("Links-ref2"), text,
                 {{1, op}, {3, op}, {2, identifier}, {4, address}, {5, linkText}});
}
