// Formats drawn by the Markdown, basic and MultiMarkdown highlighters at given
// positions, focus mode, backtracking, and what a pass leaves untouched.

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/spelling/spellDictionary.h"
#include "core/settings/projectSettings.h"
#include "ui/highlighters/MMDHighlighter.h"
#include "ui/highlighters/markdownHighlighter.h"
#include "core/models/references.h"
#include "ui/base/style.h"
#include "ui/views/textEditView.h"

#include <QStandardItemModel>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

namespace {

// The format the highlighter gave the character at `pos` of block `blockNumber`.
QTextCharFormat formatAt(QTextDocument *doc, int blockNumber, int pos)
{
    const QTextBlock block = doc->findBlockByNumber(blockNumber);
    QTextCharFormat result;
    // A later range covering `pos` replaces an earlier one, so overlapping ranges resolve to the
    // last one listed; when no range covers `pos`, the result is an empty format.
    for (const QTextLayout::FormatRange &r : block.layout()->formats()) {
        if (r.start <= pos && pos < r.start + r.length)
            result = r.format;
    }
    return result;
}

// Records the block number every time the Markdown highlighting runs on a block, then delegates,
// so a test can count the passes per block.
class countingHighlighter : public MarkdownHighlighter
{
public:
    using MarkdownHighlighter::MarkdownHighlighter;
    QList<int> highlighted;

protected:
    void doHighlightBlock(const QString &text) override
    {
        highlighted << currentBlock().blockNumber();
        MarkdownHighlighter::doHighlightBlock(text);
    }
};

// Qt's highlighter alone, counting the blocks it is asked to highlight.
class blockCounter : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;
    // Appends a block number per call and applies no format at all, which isolates Qt's own
    // scheduling of highlight calls.
    QList<int> highlighted;

protected:
    void highlightBlock(const QString &) override { highlighted << currentBlock().blockNumber(); }
};

// Records every word it is asked about, in order; a word counts as misspelled only when it is
// listed in `misspelled`.
class fakeDictionary : public spellDictionary
{
public:
    QStringList misspelled;
    QStringList asked;
    bool isMisspelled(const QString &word) override
    {
        asked << word;
        return misspelled.contains(word);
    }
    QStringList getSuggestions(const QString &) override { return {}; }
    bool isCustomWord(const QString &) override { return false; }
    void addWord(const QString &) override {}
    void removeWord(const QString &) override {}
};

void setFocusMode(const QString &unit)
{
    // textEditor() returns a copy, so the changed copy has to be stored back for the new focus
    // mode to take effect.
    textEditorSettings editor = projectSettings::instance()->textEditor();
    editor.focusMode = unit;
    projectSettings::instance()->setTextEditor(editor);
}

} // namespace

class tst_markdownHighlighter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void headingsAtTwelvePoints_data();
    void headingsAtTwelvePoints();
    void nestedStrongAndEmphasis();
    void codeSpan();
    void pipeTableKeepsDefaultSize();
    void setextHeadingAfterBacktrack();
    void focusSentence();
    void focusParagraphRehighlightsTwoBlocks();
    void focusLine();
    void themedEditor();
    void blockInDefaultFormatUntouched();
    void references();
    void spellingWords();
    void noSpellingWithoutProperty();
    void multiMarkdown();
    void longTextHighlightedOnceWhileIdle();
    void reloadedLongTextFollowsTyping_data();
    void reloadedLongTextFollowsTyping();
    void qtWaitsForItsPassAfterAttaching_data();
    void qtWaitsForItsPassAfterAttaching();

private:
    // A Markdown view on a one-cell model, 12-point editor font.
    struct fixture {
        // One row with Outline::text + 1 columns, so that the column Outline::text exists.
        QStandardItemModel model{1, Outline::text + 1};
        textEditView view;
        MarkdownHighlighter *hl = nullptr;
        explicit fixture(const QString &text, bool counting = false)
            : view(nullptr, QModelIndex(), QString(), false, true)
        {
            // The factory is installed before setCurrentModelIndex, so the highlighter that the
            // view creates on loading is already the counting one when requested.
            view.setHighlighterFactory([counting](textEditView *v) -> BasicHighlighter * {
                return counting ? new countingHighlighter(v) : new MarkdownHighlighter(v);
            });
            view.setDefaultFontSize(12);
            model.setData(model.index(0, Outline::text), text);
            view.setCurrentModelIndex(model.index(0, Outline::text));
            // countingHighlighter derives from MarkdownHighlighter, so the cast succeeds in both
            // modes.
            hl = qobject_cast<MarkdownHighlighter *>(view.syntaxHighlighter());
            // Lets queued highlighting work run before any check reads formats.
            QCoreApplication::processEvents();
        }
        QTextCharFormat at(int block, int pos) { return formatAt(view.document(), block, pos); }
    };
};

void tst_markdownHighlighter::init()
{
    // Runs before each test: settings go back to their defaults (focus mode included) and no
    // dictionary provider is set, so spelling stays off unless a test installs one.
    QStandardPaths::setTestModeEnabled(true);
    projectSettings::instance()->reset();
    setSpellDictionaryProvider(nullptr);
}

void tst_markdownHighlighter::headingsAtTwelvePoints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("markupPos");
    QTest::addColumn<int>("contentPos");
    QTest::addColumn<int>("size"); // 0: no size set
    QTest::addColumn<double>("mix"); // of the title colour with the background

    // Worked row: in "## Title", position 1 is the second '#' and position 3 is 'T'; expected are
    // size 17 and the title colour mixed at 0.9.
    QTest::newRow("level 1") << "# Title" << 0 << 2 << 19 << 1.0;
    QTest::newRow("level 2") << "## Title" << 1 << 3 << 17 << 0.9;
    QTest::newRow("level 5") << "##### x" << 4 << 6 << 13 << 0.6;
    QTest::newRow("level 6 keeps the editor size") << "###### x" << 5 << 7 << 0 << 0.5;
}

void tst_markdownHighlighter::headingsAtTwelvePoints()
{
    QFETCH(QString, text);
    QFETCH(int, markupPos);
    QFETCH(int, contentPos);
    QFETCH(int, size);
    QFETCH(double, mix);
    fixture f(text);
    const QColor background = f.hl->baseBackgroundColor();
    const QColor title(S::highlightedTextDark());

    const QTextCharFormat markup = f.at(0, markupPos);
    const QTextCharFormat content = f.at(0, contentPos);
    // Markup is the title colour mixed 0.3 with the background; at level 1 the content takes the
    // title colour unmixed.
    QCOMPARE(markup.foreground().color(), mixColors(title, background, 0.3));
    QCOMPARE(content.foreground().color(), mix == 1.0 ? title : mixColors(title, background, mix));
    QCOMPARE(markup.fontWeight(), int(QFont::Bold));
    QCOMPARE(content.fontWeight(), int(QFont::Bold));
    if (size) {
        QCOMPARE(content.fontPointSize(), double(size));
        QCOMPARE(markup.fontPointSize(), double(size));
    } else {
        QVERIFY(!content.hasProperty(QTextFormat::FontPointSize));
    }
}

void tst_markdownHighlighter::nestedStrongAndEmphasis()
{
    // Positions: a0, asterisks at 2 and 3, b4, asterisk 6, c7, asterisk 8, d10, asterisks at 11
    // and 12, e14.
    fixture f(QStringLiteral("a **b *c* d** e"));
    const QColor markup = f.hl->colorTheme().markup;
    // 'c': bold from the strong content, italic from the emphasis
    QCOMPARE(f.at(0, 7).fontWeight(), int(QFont::Bold));
    QVERIFY(f.at(0, 7).fontItalic());
    // the asterisks around 'c': bold (inherited), in the markup colour
    QCOMPARE(f.at(0, 6).fontWeight(), int(QFont::Bold));
    QCOMPARE(f.at(0, 6).foreground().color(), markup);
    QCOMPARE(f.at(0, 8).foreground().color(), markup);
    // the outer pairs: markup colour, not bold
    for (int pos : {2, 3, 11, 12}) {
        QCOMPARE(f.at(0, pos).foreground().color(), markup);
        QVERIFY(f.at(0, pos).fontWeight() != QFont::Bold);
    }
    QVERIFY(f.at(0, 0).fontWeight() != QFont::Bold);
}

void tst_markdownHighlighter::codeSpan()
{
    fixture f(QStringLiteral("x `code` y"));
    // Positions in "x `code` y": backticks at 2 and 7, 'c' at 3; the span is one point below the
    // 12-point editor font.
    const QColor veryLight = mixColors(f.hl->baseTextColor(), f.hl->baseBackgroundColor(), 0.25);
    for (int pos : {2, 3, 7}) {
        const QTextCharFormat fmt = f.at(0, pos);
        QCOMPARE(fmt.fontFamily(), QStringLiteral("Monospace"));
        QCOMPARE(fmt.fontPointSize(), 11.0);
        QCOMPARE(fmt.background().color(), veryLight);
    }
    QCOMPARE(f.at(0, 2).foreground().color(), f.hl->colorTheme().markup);
    QCOMPARE(f.at(0, 7).foreground().color(), f.hl->colorTheme().markup);
    QVERIFY(f.at(0, 3).foreground().color() != f.hl->colorTheme().markup);
    QVERIFY(f.at(0, 0).fontFamily().isEmpty());
}

void tst_markdownHighlighter::pipeTableKeepsDefaultSize()
{
    fixture f(QStringLiteral("a | b\n--- | ---\n1 | 2"));
    // The size is raised to 20 after loading and everything is rehighlighted; the table still
    // keeps the default QFont size instead of following the editor size.
    f.view.setDefaultFontSize(20);
    f.hl->rehighlight();
    QCOMPARE(f.view.document()->findBlockByNumber(0).userState(), int(MarkdownState::MarkdownStatePipeTableHeader));
    for (int block : {0, 1, 2}) {
        const QTextCharFormat fmt = f.at(block, 0);
        QCOMPARE(fmt.fontFamily(), QStringLiteral("Monospace"));
        QCOMPARE(fmt.fontPointSize(), QFont().pointSizeF());
    }
}

void tst_markdownHighlighter::setextHeadingAfterBacktrack()
{
    // The trailing newline makes an empty second block; typing "=====" there changes the first
    // block's state, but only after the queued backtrack has run.
    fixture f(QStringLiteral("Title\n"));
    QCOMPARE(f.view.document()->firstBlock().userState(), int(MarkdownState::MarkdownStateParagraph));
    QTextCursor c(f.view.document());
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("====="));
    QCoreApplication::processEvents(); // the queued backtrack
    QCOMPARE(f.view.document()->firstBlock().userState(), int(MarkdownState::MarkdownStateSetextHeading1Line1));
    QCOMPARE(f.view.document()->lastBlock().userState(), int(MarkdownState::MarkdownStateSetextHeading1Line2));
    // A setext level-1 heading gets the same 19 points as "# Title".
    QCOMPARE(f.at(0, 1).fontPointSize(), 19.0);
}

static bool faded(const QTextCharFormat &fmt)
{
    // Text outside the focused unit is drawn with an alpha of 75.
    return fmt.foreground().color().alpha() == 75;
}

void tst_markdownHighlighter::focusSentence()
{
    setFocusMode(QStringLiteral("sentence"));
    // Positions: A0 .1 space2 B3 .4 space5 C6 .7; the focused sentence " B." covers 2 to 4, and
    // the line "next" is faded as a whole.
    fixture f(QStringLiteral("A. B. C.\nnext"));
    QTextCursor c(f.view.document());
    c.setPosition(3); // in 'B'
    f.view.setTextCursor(c);
    f.hl->rehighlight();
    const QString expected = QStringLiteral("ff...fff"); // f: faded
    for (int pos = 0; pos < expected.length(); ++pos)
        QCOMPARE(faded(f.at(0, pos)), expected.at(pos) == QLatin1Char('f'));
    QVERIFY(faded(f.at(1, 0)));
}

void tst_markdownHighlighter::focusParagraphRehighlightsTwoBlocks()
{
    setFocusMode(QStringLiteral("paragraph"));
    // Blocks: one(0), empty(1), two(2), empty(3), three(4), empty(5), four(6); at first the cursor
    // sits in block 0, so block 0 is in focus.
    fixture f(QStringLiteral("one\n\ntwo\n\nthree\n\nfour"), true);
    auto *counting = static_cast<countingHighlighter *>(f.hl);
    QVERIFY(!faded(f.at(0, 0)));
    QVERIFY(faded(f.at(2, 0)));

    // What the Markdown editor does after a cursor move: the old and the new block.
    QTextCursor c(f.view.document()->findBlockByNumber(4));
    f.view.setTextCursor(c);
    counting->highlighted.clear();
    counting->rehighlightBlock(f.view.document()->findBlockByNumber(0));
    counting->rehighlightBlock(f.view.document()->findBlockByNumber(4));
    QCoreApplication::processEvents();
    // Only the two blocks asked for are highlighted again; block 2 keeps its earlier fade.
    QCOMPARE(counting->highlighted, (QList<int>{0, 4}));
    QVERIFY(faded(f.at(0, 0)));
    QVERIFY(!faded(f.at(4, 0)));
}

void tst_markdownHighlighter::focusLine()
{
    setFocusMode(QStringLiteral("line"));
    fixture f(QStringLiteral("first\nsecond"));
    QTextCursor c(f.view.document()->findBlockByNumber(1));
    f.view.setTextCursor(c);
    // With the cursor in block 1, only that line stays unfaded.
    f.hl->rehighlight();
    QVERIFY(faded(f.at(0, 0)));
    QVERIFY(!faded(f.at(1, 0)));
}

void tst_markdownHighlighter::themedEditor()
{
    fixture f(QStringLiteral("# Title\n**b**"));
    f.view.wearTheme({{QStringLiteral("Text/Color"), QStringLiteral("#102030")},
                      {QStringLiteral("Background/Color"), QStringLiteral("#f0e0d0")},
                      {QStringLiteral("Foreground/Color"), QStringLiteral("#ffffff")},
                      {QStringLiteral("Foreground/Opacity"), 50}},
                     12, QColor(Qt::red));
    // The heading content at position 2 takes the theme's text colour.
    QCOMPARE(f.at(0, 2).foreground().color(), QColor(QStringLiteral("#102030")));
    const QColor expectedMarkup = mixColors(QColor(QStringLiteral("#102030")), QColor(QStringLiteral("#f0e0d0")), 0.5);
    // The bold markup at the start of block 1 is the theme text mixed half-and-half with the theme
    // background.
    QCOMPARE(f.at(1, 0).foreground().color(), expectedMarkup);
    // the base background: the panel colour over the theme background
    QCOMPARE(f.hl->baseBackgroundColor(), mixColors(QColor(Qt::white), QColor(QStringLiteral("#f0e0d0")), 0.5));
}

void tst_markdownHighlighter::blockInDefaultFormatUntouched()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("first\nsecond"));
    // A plain BasicHighlighter on a QTextEdit; the default block format is applied to the blocks,
    // as the top margin on the last block shows.
    BasicHighlighter hl(&edit);
    QTextBlockFormat bf;
    bf.setTopMargin(7);
    bf.setAlignment(Qt::AlignJustify);
    hl.setDefaultBlockFormat(bf);
    QCOMPARE(edit.document()->lastBlock().blockFormat().topMargin(), 7.0);

    // A rehighlight must add no undo step and emit no contentsChange, so the document is not
    // marked as edited.
    const int undoSteps = edit.document()->availableUndoSteps();
    QSignalSpy changes(edit.document(), &QTextDocument::contentsChange);
    hl.rehighlight();
    QCOMPARE(edit.document()->availableUndoSteps(), undoSteps);
    QCOMPARE(changes.count(), 0);
}

void tst_markdownHighlighter::references()
{
    // Positions: '{' at 4, 'C' at 5, '}' at 14, 'X' at 21; the unknown type X is still drawn in
    // fixed pitch, but without a background.
    fixture f(QStringLiteral("see {C:12:Anna} and {X:3}"));
    const QTextCharFormat ref = f.at(0, 5);
    QVERIFY(ref.fontFixedPitch());
    QCOMPARE(ref.fontWeight(), int(QFont::DemiBold));
    QCOMPARE(ref.background().color(), QColor(references::CharacterHighlightColor()));
    QCOMPARE(f.at(0, 14).background().color(), ref.background().color());
    const QTextCharFormat unknown = f.at(0, 21);
    QVERIFY(unknown.fontFixedPitch());
    QVERIFY(!unknown.hasProperty(QTextFormat::BackgroundBrush));
    QVERIFY(!f.at(0, 0).fontFixedPitch());
}

void tst_markdownHighlighter::spellingWords()
{
    auto dict = std::make_shared<fakeDictionary>();
    dict->misspelled = QStringList{QStringLiteral("snake")};
    setSpellDictionaryProvider([dict](const QString &) { return dict; });
    // Apostrophes stay inside words, while the underscore at 19 splits "snake_case" into "snake"
    // and "case".
    fixture f(QStringLiteral("l'homme don't snake_case"));
    f.view.setDict(QStringLiteral("fake"));
    f.view.toggleSpellcheck(true);
    f.hl->setMisspelledColor(QColor(Qt::blue));
    // Cleared so that only the words asked during the following pass are compared.
    dict->asked.clear();
    f.hl->rehighlight();
    QCOMPARE(dict->asked, (QStringList{"l'homme", "don't", "snake", "case"}));
    const QTextCharFormat snake = f.at(0, 14);
    QCOMPARE(snake.underlineStyle(), QTextCharFormat::WaveUnderline);
    QCOMPARE(snake.underlineColor(), QColor(Qt::blue));
    QVERIFY(f.at(0, 19) .underlineStyle() != QTextCharFormat::WaveUnderline); // the underscore
    QVERIFY(f.at(0, 0).underlineStyle() != QTextCharFormat::WaveUnderline);
}

void tst_markdownHighlighter::noSpellingWithoutProperty()
{
    auto dict = std::make_shared<fakeDictionary>();
    setSpellDictionaryProvider([dict](const QString &) { return dict; });
    projectSettings::instance()->setSpellcheck(true);
    QTextEdit pane; // like the export preview: no spell-check property
    pane.setPlainText(QStringLiteral("wrod"));
    BasicHighlighter hl(&pane);
    // No spell-check property on the pane, so the dictionary is never consulted, even though
    // spelling is on in the settings.
    hl.rehighlight();
    QVERIFY(dict->asked.isEmpty());
}

void tst_markdownHighlighter::multiMarkdown()
{
    QTextEdit pane;
    pane.setPlainText(QStringLiteral("## Title\n**a**"));
    MMDHighlighter hl(&pane);
    QTextCharFormat base;
    QFont font;
    font.setPointSize(10);
    base.setFont(font);
    // The 10-point base font gives an 18-point level-2 heading; its markup and the markup of the
    // bold pair are light gray.
    hl.setDefaultCharFormat(base);
    QTextDocument *doc = pane.document();
    QCOMPARE(formatAt(doc, 0, 0).foreground().color(), QColor(Qt::lightGray));
    QCOMPARE(formatAt(doc, 0, 0).fontPointSize(), 18.0);
    QCOMPARE(formatAt(doc, 0, 3).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(doc, 0, 3).fontPointSize(), 18.0);
    QCOMPARE(formatAt(doc, 1, 0).foreground().color(), QColor(Qt::lightGray));
    QCOMPARE(formatAt(doc, 1, 2).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(doc, 1, 4).foreground().color(), QColor(Qt::lightGray));
}

// Well beyond the length highlighted whole at once: 4000 headings, each
// followed by a paragraph with an emphasis.
static QString longMarkdown(const QString &heading)
{
    QStringList lines;
    // Four lines per chapter, so 16000 blocks after the join; the final empty string makes the
    // last block empty, putting the last heading at blockCount - 4 and the last paragraph at
    // blockCount - 2.
    for (int i = 0; i < 4000; ++i)
        lines << QStringLiteral("## %1 %2").arg(heading).arg(i) << QString()
              << QStringLiteral("Words of chapter %1, some *leaning* and some not, until the line is long.").arg(i)
              << QString();
    return lines.join(QLatin1Char('\n'));
}

// Types a bold word at the end of a block; returns the position in the
// block of a letter of that word.
static int typeBoldAtEnd(QTextDocument *doc, int block, const QString &word)
{
    QTextCursor c(doc->findBlockByNumber(block));
    c.movePosition(QTextCursor::EndOfBlock);
    // " **" takes three characters, so end of block + 3 is the first letter of the word; for
    // example a block ending at 70 puts it at 73.
    const int letterAt = c.positionInBlock() + 3;
    c.insertText(QStringLiteral(" **%1**").arg(word));
    return letterAt;
}

// How often each block was highlighted, by block number.
static QMap<int, int> timesHighlighted(const QList<int> &highlighted)
{
    QMap<int, int> times;
    for (int block : highlighted)
        ++times[block];
    return times;
}

// Every block highlighted once, those typed in twice.
static void checkHighlightedOnce(const QList<int> &highlighted, QTextDocument *doc, const QList<int> &typedIn)
{
    const QMap<int, int> times = timesHighlighted(highlighted);
    // Equal sizes mean every block was highlighted at least once; the loop then checks the exact
    // counts.
    QCOMPARE(times.size(), doc->blockCount());
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        QVERIFY2(it.value() == (typedIn.contains(it.key()) ? 2 : 1),
                 qPrintable(QStringLiteral("block %1 highlighted %2 times").arg(it.key()).arg(it.value())));
}

void tst_markdownHighlighter::longTextHighlightedOnceWhileIdle()
{
    const QString text = longMarkdown(QStringLiteral("Chapter"));
    // The text has to be longer than lazyLength for the highlighter to defer the rest of the pass.
    QVERIFY(text.size() > BasicHighlighter::lazyLength);
    fixture f(text, true);
    auto *counting = static_cast<countingHighlighter *>(f.hl);
    QTextDocument *doc = f.view.document();
    // The last heading, four blocks before the end.
    const int lastHeading = doc->blockCount() - 4;

    // The start is highlighted at once, the end not yet.
    QVERIFY(!f.hl->isHighlightComplete());
    QCOMPARE(f.at(0, 3).fontWeight(), int(QFont::Bold));
    QVERIFY(!f.at(lastHeading, 3).hasProperty(QTextFormat::FontWeight));

    // What is typed meanwhile is highlighted as usual.
    const int typedAt = typeBoldAtEnd(doc, 2, QStringLiteral("now"));
    QCOMPARE(f.at(2, typedAt).fontWeight(), int(QFont::Bold));

    // QTRY_VERIFY_WITH_TIMEOUT processes events while it polls, which lets the idle pass run.
    QTRY_VERIFY_WITH_TIMEOUT(f.hl->isHighlightComplete(), 20000);
    QCOMPARE(f.at(lastHeading, 3).fontWeight(), int(QFont::Bold));
    QVERIFY(f.at(doc->blockCount() - 2, 30).fontItalic());
    // One pass over the text, not a second one of Qt's: each block once,
    // the one typed in twice.
    checkHighlightedOnce(counting->highlighted, doc, {2});
}

// The view loads a new text with its highlighter detached and attaches it
// again: the attached highlighter follows typing at once, before and after
// the idle pass, and the new text too is highlighted once, from its start.
void tst_markdownHighlighter::reloadedLongTextFollowsTyping_data()
{
    QTest::addColumn<bool>("firstComplete");
    QTest::newRow("while the first text waits for its idle pass") << false;
    QTest::newRow("once the first text is highlighted") << true;
}

void tst_markdownHighlighter::reloadedLongTextFollowsTyping()
{
    QFETCH(bool, firstComplete);
    fixture f(longMarkdown(QStringLiteral("Chapter")), true);
    auto *counting = static_cast<countingHighlighter *>(f.hl);
    // Decides whether the second text arrives before or after the first one's idle pass has
    // finished.
    if (firstComplete)
        QTRY_VERIFY_WITH_TIMEOUT(f.hl->isHighlightComplete(), 20000);

    counting->highlighted.clear();
    // Setting the model's data makes the view load the new text.
    f.model.setData(f.model.index(0, Outline::text), longMarkdown(QStringLiteral("Part")));
    QTextDocument *doc = f.view.document();
    QCOMPARE(doc->firstBlock().text(), QStringLiteral("## Part 0"));
    // The view keeps the same highlighter object across the reload.
    QCOMPARE(f.view.syntaxHighlighter(), static_cast<BasicHighlighter *>(f.hl));
    // Its start at once, not the whole text in one pass.
    QVERIFY(!f.hl->isHighlightComplete());
    QCOMPARE(f.at(0, 3).fontWeight(), int(QFont::Bold));
    // Fewer than a quarter of the blocks are highlighted at once, which shows the pass is
    // deferred.
    QVERIFY(counting->highlighted.size() < doc->blockCount() / 4);

    // Typed before any event: followed at once, Qt's own pass does not hold it back.
    const int typedAt = typeBoldAtEnd(doc, 2, QStringLiteral("now"));
    QCOMPARE(f.at(2, typedAt).fontWeight(), int(QFont::Bold));

    QTRY_VERIFY_WITH_TIMEOUT(f.hl->isHighlightComplete(), 20000);
    // blockCount - 2 is the final paragraph, the one with the emphasis at 30.
    const int last = doc->blockCount() - 2;
    QVERIFY(f.at(last, 30).fontItalic());
    const int endTypedAt = typeBoldAtEnd(doc, last, QStringLiteral("end"));
    QCOMPARE(f.at(last, endTypedAt).fontWeight(), int(QFont::Bold));

    // Blocks 2 and `last` were each typed in once, so they are highlighted twice and every other
    // block once.
    checkHighlightedOnce(counting->highlighted, doc, {2, last});
}

// What the view's loading relies on in Qt: attached to a document that holds
// text, a syntax highlighter follows no edit until its own delayed pass over
// the whole text has run; only a pass over the whole text ends that wait, a
// pass over one block does not.
void tst_markdownHighlighter::qtWaitsForItsPassAfterAttaching_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("followsAtOnce");
    QTest::addColumn<bool>("passOfQt");
    QTest::newRow("nothing") << "" << false << true;
    QTest::newRow("one block") << "block" << false << true;
    QTest::newRow("whole text") << "whole" << true << false;
}

void tst_markdownHighlighter::qtWaitsForItsPassAfterAttaching()
{
    QFETCH(QString, first);
    QFETCH(bool, followsAtOnce);
    QFETCH(bool, passOfQt);
    QTextEdit edit; // a document with a layout: without one it signals no change
    edit.setPlainText(QStringLiteral("one\ntwo\nthree\nfour"));
    // The highlighter is attached to a document that already holds text.
    blockCounter hl(edit.document()); // attached to the text
    if (first == QLatin1String("block"))
        hl.rehighlightBlock(edit.document()->firstBlock());
    else if (first == QLatin1String("whole"))
        hl.rehighlight();
    hl.highlighted.clear();

    // Typing into the last block, block 3.
    QTextCursor(edit.document()->lastBlock()).insertText(QStringLiteral("x"));
    QCOMPARE(hl.highlighted, followsAtOnce ? QList<int>{3} : QList<int>());
    hl.highlighted.clear();
    QCoreApplication::processEvents();
    // Qt's delayed pass, when one is still pending, highlights all 4 blocks.
    QCOMPARE(hl.highlighted.size(), passOfQt ? 4 : 0);
}

QTEST_MAIN(tst_markdownHighlighter)
#include "tst_markdownHighlighter.moc"
