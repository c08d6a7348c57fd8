// The Markdown tokenizer: golden files run through the same line driver as
// `narrix-cli tokens`, single-line rules with given neighbour states, and the
// expressions' matching (lazy quantifiers of the minimal ones, whole-line
// anchoring).

#include "core/tokenizer/markdownLines.h"
#include "core/tokenizer/markdownTokenizer.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using MS = MarkdownState;

// Each private slot is run by QtTest in declaration order; a slot with a matching _data slot runs
// once per row added there, and QFETCH and QTEST read that row's columns by name.
class tst_markdownTokenizer : public QObject
{
    Q_OBJECT
private slots:
    void golden_data();
    void golden();
    void singleLine_data();
    void singleLine();
    void tokensSortedStably();
    void expressions_data();
    void expressions();
    void splitLines();
};

// Returns an empty string when the file cannot be opened, so a missing golden file shows up as a
// mismatch on its first line instead of stopping the run; the bytes are decoded as UTF-8.
static QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void tst_markdownTokenizer::golden_data()
{
    QTest::addColumn<QString>("source");
    QDir dir(QStringLiteral(NARRIX_TEST_DATA "/markdown"));
    // Only regular files ending in .md are taken, sorted by name so the rows come in the same
    // order on every run.
    const QStringList files = dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    // Fails the test when no golden file is found, so an empty or misplaced data directory cannot
    // pass with zero rows.
    QVERIFY(!files.isEmpty());
    for (const QString &f : files)
        QTest::newRow(qPrintable(f)) << dir.filePath(f);
}

void tst_markdownTokenizer::golden()
{
    QFETCH(QString, source);
    QString expectedPath = source;
    // The anchored pattern swaps only the final extension, so "lists.md" pairs with "lists.tokens"
    // and an inner ".md" in a name is left alone.
    expectedPath.replace(QRegularExpression(QStringLiteral("\\.md$")), QStringLiteral(".tokens"));
    const QStringList expected = readFile(expectedPath).split(QLatin1Char('\n'));
    const QStringList actual = markdownLines::report(readFile(source)).split(QLatin1Char('\n'));
    // Runs to the longer list; QStringList::value gives an empty string past the end, so a missing
    // or extra line fails at the first index where the outputs part.
    for (int i = 0; i < qMax(expected.size(), actual.size()); ++i)
        QCOMPARE(actual.value(i), expected.value(i));
}

// Formats the tokens as a line numbered 0 and keeps everything from the third tab-separated field
// on, so rows compare only the token list, written as type@start+length and a bracketed pair.
static QString tokensText(const QVector<Token> &tokens)
{
    markdownLines::line l;
    l.tokens = tokens;
    return markdownLines::format(0, l).section(QLatin1Char('\t'), 2);
}

void tst_markdownTokenizer::singleLine_data()
{
    // current, previous and next are the state ints handed to tokenize; state and backtrack are
    // what getState and backtrackRequested must report, and tokens is the tokensText form of
    // getTokens, empty when none is made.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("backtrack");
    QTest::addColumn<QString>("tokens");

    const int U = MS::MarkdownStateUnknown, P = MS::MarkdownStateParagraph, B = MS::MarkdownStateParagraphBreak;
    // First half of a setext pair: under a paragraph the underline takes the line-2 state and
    // requests a backtrack; the next row is the text line tokenized again with that state below
    // it.
    QTest::newRow("underline under a paragraph asks for the line above")
        << "=====" << U << P << U << int(MS::MarkdownStateSetextHeading1Line2) << true
        << "TokenSetextHeading1Line2@0+5[0,0]";
    QTest::newRow("text line sees its underline below")
        << "Title" << P << U << int(MS::MarkdownStateSetextHeading1Line2) << int(MS::MarkdownStateSetextHeading1Line1)
        << false << "TokenSetextHeading1Line1@0+5[0,0]";
    QTest::newRow("dashes under a paragraph are an underline")
        << "---" << U << P << U << int(MS::MarkdownStateSetextHeading2Line2) << true << "TokenSetextHeading2Line2@0+3[0,0]";
    QTest::newRow("dashes after a blank line are a rule")
        << "---" << U << B << U << int(MS::MarkdownStateHorizontalRule) << false << "TokenHorizontalRule@0+3[0,0]";
    // The reverse: the line was an underline under a heading line, but its text is now plain, so
    // it falls back to a paragraph and again requests a backtrack.
    QTest::newRow("heading above lost its underline")
        << "plain" << int(MS::MarkdownStateSetextHeading1Line2) << int(MS::MarkdownStateSetextHeading1Line1) << U
        << P << true << "";
    // "line  " has trailing spaces at indexes 4 and 5 and the break covers only index 5; the two
    // rows below drop it when the line had no earlier state or the next line is a blank break.
    QTest::newRow("line break needs its earlier state and a paragraph below")
        << "line  " << P << P << P << P << true << "TokenLineBreak@5+1[0,0]";
    QTest::newRow("no line break on the first pass")
        << "line  " << U << B << P << P << false << "";
    QTest::newRow("no line break before a blank line")
        << "line  " << P << B << B << P << false << "";
    // A list may start right under a paragraph as in CommonMark: a bullet
    // or the number 1, with words after it.
    QTest::newRow("item 1 under a paragraph") << "1. item" << U << P << U << int(MS::MarkdownStateNumberedList)
                                              << false << "TokenNumberedList@0+7[3,0]";
    QTest::newRow("item 2 under a paragraph") << "2. item" << U << P << U << P << false << "";
    QTest::newRow("empty item 1 under a paragraph") << "1. " << U << P << U << P << false << "";
    QTest::newRow("bullet under a paragraph") << "- item" << U << P << U << int(MS::MarkdownStateBulletPointList)
                                              << false << "TokenBulletPointList@0+6[2,0]";
    QTest::newRow("empty bullet under a paragraph") << "- " << U << P << U << P << false << "";
    QTest::newRow("double dash under a paragraph") << "-- item" << U << P << U << P << false << "";
    QTest::newRow("numbered after blank") << "1. item" << U << B << U << int(MS::MarkdownStateNumberedList) << false
                                          << "TokenNumberedList@0+7[3,0]";
    QTest::newRow("parenthesis before period")
        << "b) a. c" << U << B << U << int(MS::MarkdownStateNumberedList) << false << "TokenNumberedList@0+7[3,0]";
    // The bracketed 4 covers "*-+ ", the whole run of bullet characters and the space after it.
    QTest::newRow("run of bullets: the last counts")
        << "*-+ x" << U << B << U << int(MS::MarkdownStateBulletPointList) << false << "TokenBulletPointList@0+5[4,0]";
    // Inside a list four spaces count as nesting, not code: the 6 is the four spaces plus "- ".
    // After a blank line a tab makes a code block whose marker is the tab alone.
    QTest::newRow("four spaces then bullet inside a list")
        << "    - sub" << U << int(MS::MarkdownStateBulletPointList) << U << int(MS::MarkdownStateBulletPointList)
        << false << "TokenBulletPointList@0+9[6,0]";
    QTest::newRow("tab before bullet after blank is code")
        << "\t- item" << U << B << U << int(MS::MarkdownStateCodeBlock) << false << "TokenCodeBlock@0+7[1,0]";
    QTest::newRow("blank after list") << "" << U << int(MS::MarkdownStateNumberedList) << U
                                      << int(MS::MarkdownStateListLineBreak) << false << "";
    // Blank lines that could still belong to the code block leave the state unknown, while a truly
    // empty line ends it with a paragraph break.
    QTest::newRow("blank tab line inside code stays undecided")
        << "\t" << U << int(MS::MarkdownStateCodeBlock) << U << U << false << "";
    QTest::newRow("blank line ending with four spaces inside code")
        << "     " << U << int(MS::MarkdownStateCodeBlock) << U << U << false << "";
    QTest::newRow("empty line ends code") << "" << U << int(MS::MarkdownStateCodeBlock) << U << B << false << "";
    QTest::newRow("tilde line does not close a backtick fence")
        << "~~~" << U << int(MS::MarkdownStateInGithubCodeFence) << U << int(MS::MarkdownStateInGithubCodeFence)
        << false << "TokenCodeBlock@0+3[0,0]";
    QTest::newRow("nothing inline inside a fence")
        << "**a**" << U << int(MS::MarkdownStateInPandocCodeFence) << U << int(MS::MarkdownStateInPandocCodeFence)
        << false << "TokenCodeBlock@0+5[0,0]";
    QTest::newRow("divider under a paragraph")
        << "--- | ---" << U << P << U << int(MS::MarkdownStatePipeTableDivider) << true << "TokenTableDivider@0+9[0,0]";
    QTest::newRow("header above loses its divider")
        << "plain" << U << int(MS::MarkdownStatePipeTableHeader) << U << P << true << "";
    QTest::newRow("header row sees its divider")
        << "a|b" << P << B << int(MS::MarkdownStatePipeTableDivider) << int(MS::MarkdownStatePipeTableHeader) << false
        << "TokenTableHeader@0+1[0,0] TokenTablePipe@1+1[0,0] TokenTableHeader@2+1[0,0]";
    // The comment token starts at index 5 and runs 9 characters to the line end, and the comment
    // state carries over to the next line.
    QTest::newRow("comment left open")
        << "text <!-- open" << U << B << U << int(MS::MarkdownStateComment) << false << "TokenHtmlComment@5+9[0,0]";
    QTest::newRow("comment closing inside a code span is hidden")
        << "`-->` x" << U << int(MS::MarkdownStateComment) << U << P << false
        << "TokenHtmlComment@0+4[0,0] TokenVerbatim@0+5[1,1]";
    QTest::newRow("escaped hash keeps a level")
        << "#\\## x" << U << B << U << int(MS::MarkdownStateAtxHeading1) << false << "TokenAtxHeading1@0+6[1,0]";
    // The emphasis inside the link text gives no token; only "*b*" at index 9 does.
    QTest::newRow("link hides emphasis")
        << "[*a*](u) *b*" << U << B << U << P << false << "TokenInlineLink@0+8[0,0] TokenEmphasis@9+3[1,1]";
    // The two-backtick run has no closing pair, so the search restarts inside it and matches "`a`"
    // from index 1, 3 characters long.
    QTest::newRow("unmatched run: the search goes on inside it")
        << "``a`" << U << B << U << P << false << "TokenVerbatim@1+3[1,1]";
    QTest::newRow("reference definition hides its brackets")
        << "[id]:" << U << B << U << P << false << "TokenReferenceDefinition@0+5[0,0]";
    QTest::newRow("lazy quote continuation has no markup")
        << "go on" << U << int(MS::MarkdownStateBlockquote) << U << int(MS::MarkdownStateBlockquote) << false
        << "TokenBlockquote@0+5[0,0]";
}

void tst_markdownTokenizer::singleLine()
{
    QFETCH(QString, text);
    QFETCH(int, current);
    QFETCH(int, previous);
    QFETCH(int, next);
    MarkdownTokenizer t;
    // clear() comes first so state, backtrack request and tokens start from their reset values
    // (state -1, nothing requested, no tokens), as tokensSortedStably checks.
    t.clear();
    t.tokenize(text, current, previous, next);
    QTEST(t.getState(), "state");
    QTEST(t.backtrackRequested(), "backtrack");
    QTEST(tokensText(t.getTokens()), "tokens");
}

namespace {
// A tokenizer with fixed output: each call adds four tokens whose types number them in the order
// added, at positions 5, 0, 5 and 0.
class fixedTokenizer : public HighlightTokenizer
{
public:
    void tokenize(const QString &, int, int, int) override
    {
        for (int pos : {5, 0, 5, 0}) {
            Token t;
            t.type = tokenCount++;
            t.position = pos;
            addToken(t);
        }
    }
    int tokenCount = 0;
};
} // namespace

void tst_markdownTokenizer::tokensSortedStably()
{
    fixedTokenizer t;
    t.tokenize(QString(), -1, -1, -1);
    QList<int> types;
    for (const Token &token : t.getTokens())
        types << token.type;
    // Types 0 to 3 sit at positions 5, 0, 5, 0; sorting by position puts 1 and 3 before 0 and 2,
    // and within one position the order of adding is kept.
    QCOMPARE(types, (QList<int>{1, 3, 0, 2}));
    t.requestBacktrack();
    t.setState(4);
    t.clear();
    QCOMPARE(t.getTokens().size(), 0);
    QCOMPARE(t.getState(), -1);
    QVERIFY(!t.backtrackRequested());
}

void tst_markdownTokenizer::expressions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("match"); // first match, or "-" for none

    // Each row names one shared expression and its expected first match; for the lazy ones it
    // stops at the nearest closing mark, "*a*" rather than "*a* b *c*".
    QTest::newRow("emphasis lazy") << "emphasis" << "*a* b *c*" << "*a*";
    QTest::newRow("emphasis not on spaces") << "emphasis" << "a * b * c" << "-";
    QTest::newRow("emphasis across a line separator") << "emphasis" << QString::fromUtf8("_a\u2028b_") << QString::fromUtf8("_a\u2028b_");
    QTest::newRow("strong lazy") << "strong" << "**a** and **b**" << "**a**";
    QTest::newRow("strong needs text after its opening") << "strong" << "** a**" << "-";
    QTest::newRow("inline link lazy") << "inlineLink" << "[a](b) [c](d)" << "[a](b)";
    QTest::newRow("reference link lazy") << "referenceLink" << "[a] [b]" << "[a]";
    QTest::newRow("comment lazy") << "htmlInlineComment" << "<!-- a --> b -->" << "<!-- a -->";
    QTest::newRow("addition lazy") << "CMAddition" << "{++a++} {++b++}" << "{++a++}";
    QTest::newRow("strike lazy") << "strikethrough" << "~~ab~~ ~~cd~~" << "~~ab~~";
    QTest::newRow("automatic link lazy") << "automaticLink" << "<http:x> <y@z>" << "<http:x>";
    QTest::newRow("mention greedy") << "mention" << "to @jean-luc/team-a now" << "@jean-luc/team-a";
    QTest::newRow("mention needs a word start") << "mention" << "mail@host" << "-";
    QTest::newRow("verbatim greedy") << "verbatim" << "a ``` b" << "```";
    QTest::newRow("entity") << "htmlEntity" << "&#x20; &amp;" << "&#x20;";
    QTest::newRow("rule with spaces") << "hrule" << " * * *" << " * * *";
    QTest::newRow("rule mixing characters") << "hrule" << "*-*" << "-";
    // The definition pattern is anchored to the whole line: text after the colon prevents any
    // match, while leading spaces are allowed.
    QTest::newRow("definition must end the line") << "referenceDefinition" << "[id]: target" << "-";
    QTest::newRow("definition indented") << "referenceDefinition" << "  [id]:" << "  [id]:";
    QTest::newRow("divider with colons") << "pipeTableDivider" << "|:---|---:|" << "|:---|---:|";
    QTest::newRow("divider needs a pipe") << "pipeTableDivider" << "------" << "-";
    QTest::newRow("line break with a tab") << "lineBreak" << "a \t" << "a \t";
    QTest::newRow("superscript lazy") << "superScript" << "x^2^ y^3^" << "^2^";
    QTest::newRow("subscript stops at space") << "subScript" << "~a b~" << "-";
}

void tst_markdownTokenizer::expressions()
{
    QFETCH(QString, name);
    QFETCH(QString, subject);
    QFETCH(QString, match);
    // The expressions are members of one shared object; the map holds pointers to them, so no
    // expression is copied or built again per row.
    const auto &e = MarkdownTokenizer::expressions();
    const QMap<QString, const QRegularExpression *> byName{
        {"emphasis", &e.emphasisRegex}, {"strong", &e.strongRegex}, {"inlineLink", &e.inlineLinkRegex},
        {"referenceLink", &e.referenceLinkRegex}, {"htmlInlineComment", &e.htmlInlineCommentRegex},
        {"CMAddition", &e.CMAdditionRegex}, {"strikethrough", &e.strikethroughRegex},
        {"automaticLink", &e.automaticLinkRegex}, {"mention", &e.mentionRegex}, {"verbatim", &e.verbatimRegex},
        {"htmlEntity", &e.htmlEntityRegex}, {"hrule", &e.hruleRegex},
        {"referenceDefinition", &e.referenceDefinitionRegex}, {"pipeTableDivider", &e.pipeTableDividerRegex},
        {"lineBreak", &e.lineBreakRegex}, {"superScript", &e.superScriptRegex}, {"subScript", &e.subScriptRegex}};
    // Guards against a misspelt name, since value() would otherwise hand back a null pointer that
    // the next line dereferences.
    QVERIFY(byName.contains(name));
    const QRegularExpressionMatch m = byName.value(name)->match(subject);
    // captured() with no argument is the whole match; no match is written as "-" to fit the match
    // column.
    QCOMPARE(m.hasMatch() ? m.captured() : QStringLiteral("-"), match);
}

void tst_markdownTokenizer::splitLines()
{
    // "\r\n" and "\n" both end a line, a blank line in the middle stays an empty string, and the
    // final line feed adds no empty line.
    QCOMPARE(markdownLines::split(QStringLiteral("a\r\nb\n\nc\n")), (QStringList{"a", "b", "", "c"}));
    // U+2029, the paragraph separator, splits lines; U+2028, the line separator, stays inside its
    // line.
    QCOMPARE(markdownLines::split(QString::fromUtf8("a\u2029b\u2028c")),
             (QStringList{"a", QString::fromUtf8("b\u2028c")}));
    QCOMPARE(markdownLines::report(QString()), QString());
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, and the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_markdownTokenizer)
#include "tst_markdownTokenizer.moc"
