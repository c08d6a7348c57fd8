// Word and phrase counting of the frequency analyzer and narrix-cli:
// what a word is, exclusions and the minimum length, the order of the
// results, phrases kept inside one text, and the accepted phrase lengths.
#include "core/base/enums.h"
#include "core/text/frequencyAnalysis.h"
#include "core/models/textOrder.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"

#include <QtTest>

using entries = QVector<frequencyAnalysis::entry>;
// Declares the entry vector as a metatype so it can be held in a QVariant.
Q_DECLARE_METATYPE(entries)

static QString listed(const entries &list)
{
    // Formats each entry as "text count" and joins them with ", ", so one QCOMPARE checks texts,
    // counts and order together. An empty list gives "".
    QStringList out;
    for (const auto &e : list)
        out << QStringLiteral("%1 %2").arg(e.text).arg(e.count);
    return out.join(QStringLiteral(", "));
}

class tst_frequencyAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("minLength");
        QTest::addColumn<QString>("exclude");
        QTest::addColumn<QString>("expected");

        // "and" is excluded and words are lowercased, so "The" and "the" count together as "the
        // 2".
        QTest::newRow("defaults") << QStringList{"The cat and the hat."} << 1 << "a, and, or" << "the 2, cat 1, hat 1";
        // A minimum length of 4 removes "the", "cat" and "hat", which leaves nothing.
        QTest::newRow("minimum size 4") << QStringList{"The cat and the hat."} << 4 << "a, and, or" << "";
        QTest::newRow("apostrophes stay inside words")
            << QStringList{"Don't! I don’t know, don't you?"} << 1 << "" << "don't 2, i 1, don’t 1, know 1, you 1";
        QTest::newRow("equal counts in order of first occurrence")
            << QStringList{"zeta beta", "alpha beta zeta alpha"} << 1 << "" << "zeta 2, beta 2, alpha 2";
        QTest::newRow("exclusions trimmed and case-blind")
            << QStringList{"Of mice OF men"} << 1 << " OF ,, Men" << "mice 1";
        QTest::newRow("letters and digits of any script")
            << QStringList{"naïve café_2 Ωmega 42 ünï"} << 1 << "" << "naïve 1, café_2 1, ωmega 1, 42 1, ünï 1";
        // Empty texts and punctuation alone yield no entries.
        QTest::newRow("nothing to count") << QStringList{"", "... --- !!!"} << 1 << "" << "";
    }
    void words()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, minLength);
        QFETCH(QString, exclude);
        QFETCH(QString, expected);
        QCOMPARE(listed(frequencyAnalysis::words(texts, minLength, frequencyAnalysis::exclusions(exclude))), expected);
    }

    void phrases_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("minWords");
        QTest::addColumn<int>("maxWords");
        QTest::addColumn<QString>("expected");

        // The last word of one text and the first of the next never make a phrase.
        QTest::newRow("two texts") << QStringList{"said the old man", "said the old man"} << 2 << 3
                                   << "said the 2, the old 2, old man 2, said the old 2, the old man 2";
        // Phrases seen only once are not listed, and no phrase spans two texts, so nothing is
        // left.
        QTest::newRow("never across texts") << QStringList{"end start", "end", "start"} << 2 << 2 << "";
        // Case is kept, so "The end" counts 2 while "the end" counts 1 and is dropped. The periods
        // do not stop "end the" from forming.
        QTest::newRow("case as written") << QStringList{"The end. the end. The end."} << 2 << 2 << "The end 2";
        // "go" occurs three times; "stop" occurs once and is left out.
        QTest::newRow("one-word phrases") << QStringList{"go go stop go"} << 1 << 1 << "go 3";
        QTest::newRow("most frequent first")
            << QStringList{"a b a b c d c d c d"} << 2 << 2 << "c d 3, a b 2, d c 2";
        // These three rows use invalid ranges (see phraseRange), and each gives no result.
        QTest::newRow("empty phrase never counted") << QStringList{"x y", "x y"} << 0 << 1 << "";
        QTest::newRow("longer than ten words") << QStringList{"x y", "x y"} << 1 << 11 << "";
        QTest::newRow("shortest above longest") << QStringList{"x y", "x y"} << 3 << 2 << "";
        // Ten words is the longest length accepted.
        QTest::newRow("ten words") << QStringList{"1 2 3 4 5 6 7 8 9 10", "1 2 3 4 5 6 7 8 9 10"} << 10 << 10
                                   << "1 2 3 4 5 6 7 8 9 10 2";
    }
    void phrases()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, minWords);
        QFETCH(int, maxWords);
        QFETCH(QString, expected);
        QCOMPARE(listed(frequencyAnalysis::phrases(texts, minWords, maxWords)), expected);
    }

    void phraseRange_data()
    {
        QTest::addColumn<int>("minWords");
        QTest::addColumn<int>("maxWords");
        QTest::addColumn<bool>("valid");
        // A range is valid only when 1 ≤ minWords ≤ maxWords ≤ 10.
        QTest::newRow("1-1") << 1 << 1 << true;
        QTest::newRow("2-5") << 2 << 5 << true;
        QTest::newRow("1-10") << 1 << 10 << true;
        QTest::newRow("0-5") << 0 << 5 << false;
        QTest::newRow("2-11") << 2 << 11 << false;
        QTest::newRow("5-2") << 5 << 2 << false;
        QTest::newRow("negative") << -1 << 2 << false;
    }
    void phraseRange()
    {
        QFETCH(int, minWords);
        QFETCH(int, maxWords);
        QFETCH(bool, valid);
        QCOMPARE(frequencyAnalysis::validPhraseRange(minWords, maxWords), valid);
    }

    // Texts in reading order: an item's own text, then its children's.
    void textsInOutlineOrder()
    {
        outlineModel model;
        // Part holds A and B, and C is added at the top level after Part. Part's own text is never
        // set.
        auto *part = new outlineItem(&model, "Part", "folder");
        auto *a = new outlineItem(&model, "A", "md");
        auto *b = new outlineItem(&model, "B", "md");
        auto *c = new outlineItem(&model, "C", "md");
        model.appendItem(part);
        model.appendItem(a, part->index());
        model.appendItem(b, part->index());
        model.appendItem(c);
        a->setData(Outline::text, "first");
        b->setData(Outline::text, "second");
        c->setData(Outline::text, "third");
        // The texts come in reading order: a folder's children before the next top-level item.
        QCOMPARE(textOrder::texts(static_cast<outlineItem *>(model.rootItem)),
                 QStringList({"first", "second", "third"}));
        // A null root gives an empty list.
        QCOMPARE(textOrder::texts(nullptr), QStringList());
    }
};

QTEST_MAIN(tst_frequencyAnalysis)
#include "tst_frequencyAnalysis.moc"
