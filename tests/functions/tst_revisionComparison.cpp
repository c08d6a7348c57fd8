// The comparison of an earlier version with the current text: which lines
// pair as changed lines, the stretches of a changed line, and the rich text
// the revisions panel shows (every piece escaped).
#include "core/text/revisionComparison.h"

#include <QtTest>

using K = revisionComparison::lineKind;

// A deleted stretch inside a changed line: red on yellow. Lines removed whole are red with no
// background.
static const QString del = QStringLiteral("<span style='color:red; background:yellow;'>%1</span>");
// An inserted stretch inside a changed line: green on yellow.
static const QString ins = QStringLiteral("<span style='color:green; background:yellow;'>%1</span>");
static QString marker(int n)
{
    return QStringLiteral("<br><span style='color: blue;'>Line %1:</span><br>").arg(n);
}

class tst_revisionComparison : public QObject
{
    Q_OBJECT

private slots:
    void html_data()
    {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<bool>("modificationsOnly");
        QTest::addColumn<QString>("expected");

        // Only line index 1 differs. The unchanged first and last lines are left out, and the
        // changed word appears as the deletion followed by the insertion.
        QTest::newRow("one word in line 2 of 3")
            << "First line\nThe cat sat\nLast line" << "First line\nThe dog sat\nLast line" << true
            << marker(1) + "The " + del.arg("cat") + ins.arg("dog") + " sat<br>";
        // With modificationsOnly off, every line is shown and ends in <br>, and no "Line" headers
        // appear.
        QTest::newRow("whole text")
            << "First line\nThe cat sat\nLast line" << "First line\nThe dog sat\nLast line" << false
            << "First line<br>The " + del.arg("cat") + ins.arg("dog") + " sat<br>Last line<br>";
        // The unchanged first line is dropped. On the changed line, "<", ">" and "&" appear as
        // entities, both in the common part and in the surrounding text.
        QTest::newRow("markup and ampersands are text")
            << "a < b\n<b>bold</b> & more" << "a < b\n<b>bold</b> & less" << true
            << marker(1) + "&lt;b&gt;bold&lt;/b&gt; &amp; " + del.arg("more") + ins.arg("less") + "<br>";
        // A line with no counterpart is shown whole in red without the yellow background, and its
        // markup is escaped too.
        QTest::newRow("markup in whole lines")
            << "keep\n<i>x</i> & y" << "keep" << false
            << "keep<br><span style='color:red;'>&lt;i&gt;x&lt;/i&gt; &amp; y</span><br>";
        // Words that differ by one letter are compared letter by letter, so only the "u" is marked
        // deleted instead of the whole word.
        QTest::newRow("alike words letter by letter")
            << "The colour of it" << "The color of it" << true
            << marker(0) + "The colo" + del.arg("u") + "r of it<br>";
        // An added line that pairs with nothing gets the shorter "1:" header and is shown whole in
        // green.
        QTest::newRow("a new line")
            << "Alpha" << "Alpha\nSomething entirely new here" << true
            << "<br>1:<br><span style='color:green;'>Something entirely new here</span><br>";
        // The two middle lines share too little to pair, so the removal and the addition are
        // listed separately, each with its own header.
        QTest::newRow("unlike lines do not pair")
            << "x\nThe storm broke over the harbour\ny" << "x\nA quiet morning in a garden\ny" << true
            << "<br>1:<br><span style='color:red;'>The storm broke over the harbour</span><br>"
               "<br>2:<br><span style='color:green;'>A quiet morning in a garden</span><br>";
        // Identical texts with modificationsOnly give an empty string, not a header.
        QTest::newRow("no change") << "same\ntext" << "same\ntext" << true << "";
        // An empty old text adds no empty removed line; the single new line is shown green.
        QTest::newRow("from nothing")
            << "" << "first words" << false << "<span style='color:green;'>first words</span><br>";
    }
    void html()
    {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(bool, modificationsOnly);
        QFETCH(QString, expected);
        // Every option other than modificationsOnly keeps its default.
        revisionComparison::options o;
        o.modificationsOnly = modificationsOnly;
        QCOMPARE(revisionComparison::html(oldText, newText, o), expected);
    }

    // Spaces are marked inside changed stretches only.
    void showSpaces()
    {
        revisionComparison::options o;
        o.showSpaces = true;
        // The visible space mark is U+2423 (open box) followed by U+200A (hair space).
        const QString mark = QString(QChar(0x2423)) + QChar(0x200A);
        const QString out = revisionComparison::html("We went home early", "We went back home early", o);
        // The inserted stretch may carry its space after "back" or before it, depending on which
        // side the comparison puts it, so either form is accepted.
        QVERIFY2(out.contains(QRegularExpression("<span style='color:green; background:yellow;'>[^<]*back[^<]*"
                                                 + QRegularExpression::escape(mark))
                              ) || out.contains(QRegularExpression("<span style='color:green; background:yellow;'>"
                                                                   + QRegularExpression::escape(mark) + "back")),
                 qPrintable(out));
        // The unchanged words keep plain spaces.
        QVERIFY2(out.contains("We went "), qPrintable(out));
        o.showSpaces = false;
        // With showSpaces off, the mark must not appear anywhere in the output.
        QVERIFY(!revisionComparison::html("We went home early", "We went back home early", o).contains(mark));
    }

    // A long line rewritten by half would take seconds to compare word by
    // word: it is shown whole, old then new.
    void longRewrittenLineShownWhole()
    {
        QStringList oldWords, newWords;
        // 4000 words where every odd index is replaced, so exactly half the words differ.
        for (int i = 0; i < 4000; ++i) {
            oldWords << QString("w%1").arg(i);
            newWords << (i % 2 ? QString("v%1").arg(i) : QString("w%1").arg(i));
        }
        const QString oldLine = oldWords.join(' '), newLine = newWords.join(' ');
        // Guards the premise: at 0.5 or more the two lines count as alike enough to pair, so the
        // whole-line output below comes from the length limit rather than from a failure to pair.
        QVERIFY(revisionComparison::similarity(oldLine, newLine) >= 0.5);
        // The paired line gets its header, then the entire old line as one deletion and the entire
        // new line as one insertion, with no word-level interleaving.
        QCOMPARE(revisionComparison::html("intro\n" + oldLine, "intro\n" + newLine, revisionComparison::options()),
                 marker(1) + del.arg(oldLine) + ins.arg(newLine) + "<br>");
    }

    // Changed lines of one run pair in order with their new forms; lines
    // with nothing in common stay apart.
    void pairing_data()
    {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("kinds"); // c common, r removed, a added; R/A paired

        // Each line changed in place pairs with its new form in order, giving R A three times. The
        // third line only gained a word and still pairs.
        QTest::newRow("three changed lines")
            << "one red apple here\ntwo blue pears there\nthree green plums"
            << "one red apple there\ntwo blue pears here\nthree green plums too" << "RARARA";
        // The brand-new paragraph stays an unpaired 'a'; the ship line, changed only at its end,
        // pairs with its old form after it.
        QTest::newRow("a line inserted before a changed one")
            << "start\nThe ship left the harbour at dawn\nend"
            << "start\nA brand new paragraph of words\nThe ship left the harbour at noon\nend" << "caRAc";
        QTest::newRow("a line removed") << "keep\ngone now\nkeep too" << "keep\nkeep too" << "crc";
        // An empty old text yields no removed line, only the two added ones.
        QTest::newRow("everything new") << "" << "a\nb" << "aa";
    }
    void pairing()
    {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, kinds);
        QString got;
        for (const auto &l : revisionComparison::compareLines(oldText, newText)) {
            const char c = l.kind == K::common ? 'c' : l.kind == K::removed ? 'r' : 'a';
            // A paired line's letter is upper-cased, so "R" is a removed line that has a partner.
            got += QChar::fromLatin1(l.paired ? QChar::fromLatin1(c).toUpper().toLatin1() : c);
        }
        QCOMPARE(got, kinds);
    }

    // The stretches rebuild both lines, the deleted part before the inserted one.
    void stretchesRebuildBothLines_data()
    {
        QTest::addColumn<QString>("oldLine");
        QTest::addColumn<QString>("newLine");
        QTest::newRow("words") << "She said yes and left." << "He said no and stayed.";
        QTest::newRow("punctuation") << "Stop -- now!" << "Stop... now?";
        QTest::newRow("letters") << "recieve the colour" << "receive the color";
        // Each emoji takes two UTF-16 units, and the stretches must still rebuild both lines
        // exactly.
        QTest::newRow("emoji") << "a \U0001F600 b" << "a \U0001F601 b";
        QTest::newRow("empty to text") << "" << "text";
    }
    void stretchesRebuildBothLines()
    {
        QFETCH(QString, oldLine);
        QFETCH(QString, newLine);
        // a collects every stretch that is not inserted and b every stretch that is not deleted;
        // these should come out as the old and new lines.
        QString a, b;
        using S = revisionComparison::stretchKind;
        S previous = S::equal;
        for (const auto &s : revisionComparison::compareStretches(oldLine, newLine)) {
            // A deletion must never directly follow an insertion, because within each change the
            // deleted part comes first.
            QVERIFY(!(previous == S::inserted && s.kind == S::deleted));
            if (s.kind != S::inserted)
                a += s.text;
            if (s.kind != S::deleted)
                b += s.text;
            previous = s.kind;
        }
        QCOMPARE(a, oldLine);
        QCOMPARE(b, newLine);
    }
};

QTEST_APPLESS_MAIN(tst_revisionComparison)
#include "tst_revisionComparison.moc"
