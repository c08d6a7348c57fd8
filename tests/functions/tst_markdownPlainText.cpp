// Markdown as a reader sees it, for the plain-text compile: the marks go,
// the words, paragraphs, line breaks, lists and scene breaks stay.
#include "core/text/markdownPlainText.h"

#include <QtTest>

// Table test of markdownToPlainText: each row pairs Markdown with the plain text expected from it.
class tst_markdownPlainText : public QObject
{
    Q_OBJECT

private slots:
    void text_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("plain");
        QTest::newRow("emphasis") << "Some *words* and **strong** and ***both*** and _under_."
                                  << "Some words and strong and both and under.";
        // "---" under "Sub" underlines a heading rather than marking a scene break.
        QTest::newRow("headings") << "# Title\n\nText.\n\nSub\n---\n\nMore." << "Title\n\nText.\n\nSub\n\nMore.";
        // A run of blank lines collapses to one, and two trailing spaces become a plain line
        // break.
        QTest::newRow("paragraphs and line breaks") << "One\ntwo\n\n\n\nThree  \nfour" << "One\ntwo\n\nThree\nfour";
        QTest::newRow("links and images") << "See [the map](http://x.org/m \"t\") and ![a gull](gull.png)."
                                          << "See the map and a gull.";
        // Named, decimal and hex entities are decoded, while an unknown one such as "&bogus;"
        // stays as written.
        QTest::newRow("escapes and entities") << "\\*not emphasis\\* &amp; 5 &lt; 6 &#233;&#x2014; &bogus;"
                                              << "*not emphasis* & 5 < 6 é— &bogus;";
        QTest::newRow("typography untouched") << "“Hi,” she said — it’s late… «non» \"x\" -- y ..."
                                              << "“Hi,” she said — it’s late… «non» \"x\" -- y ...";
        QTest::newRow("quotes") << "> Quoted\n> twice\n\nAfter." << "Quoted\ntwice\n\nAfter.";
        QTest::newRow("tight list") << "- one\n- *two*\n\n1. first\n2. second" << "- one\n- two\n\n1. first\n2. second";
        // A loose list keeps its starting number 3 and its blank line.
        QTest::newRow("loose list keeps its blank lines") << "3. a\n\n4. b" << "3. a\n\n4. b";
        QTest::newRow("nested list") << "- a\n  - b\n- c" << "- a\n  - b\n- c";
        // A "***" scene break is written as "* * *".
        QTest::newRow("scene break") << "Before.\n\n***\n\nAfter." << "Before.\n\n* * *\n\nAfter.";
        // Backticks and fences go, and the code inside is kept exactly, marks included.
        QTest::newRow("code kept as written") << "Use `*x*` here.\n\n```\n**raw**\n```" << "Use *x* here.\n\n**raw**";
        // Inline tags vanish but keep their text; an HTML block is removed with its content.
        QTest::newRow("raw HTML dropped") << "A <b>bold</b> word.\n\n<div>\nhidden\n</div>\n\nEnd."
                                          << "A bold word.\n\nEnd.";
        // A single trailing space after a period is neither a line break nor a list mark.
        QTest::newRow("a sentence ending in a period is no list mark") << "It ends. \n\nNext." << "It ends.\n\nNext.";
        QTest::newRow("empty") << "" << "";
    }
    void text()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, plain);
        QCOMPARE(markdownToPlainText(markdown), plain);
    }
};

// The test runs without any GUI application object.
QTEST_GUILESS_MAIN(tst_markdownPlainText)
#include "tst_markdownPlainText.moc"
