// Outline items: word counts and goals summed up the tree, the inherited
// compile flag, revisions and their thinning, splitting and merging, legacy
// types, the statistics line, search and the roles shown by the views.
#include "outlineFixtures.h"
#include "core/settings/projectSettings.h"

#include "core/base/enums.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/projectModels.h"

#include <QDateTime>
#include <QFont>
#include <QIcon>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace fixtures;
using revisionList = QList<outlineItem::revision>;

// Qt Test runs each private slot as a test; a slot ending in _data fills the table that the slot
// of the same name reads row by row with QFETCH.
class tst_outlineModel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and before every data row, so the
    // keep-revisions, smart-remove and revision-rule settings changed by one row never reach the
    // next.
    void init() { projectSettings::instance()->reset(); }

    void wordCounts_data();
    void wordCounts();
    void goals_data();
    void goals();
    void removingTextGoal();
    void setTextTouchesOnlyItsAncestors();
    void compileInheritance();

    void revisionsOnTextChange_data();
    void revisionsOnTextChange();
    void modelComparesBeforeRecording();
    void thinning_data();
    void thinning();
    void cleanRevisionsUsesProjectRules();
    void deleteAndClearRevisions();

    void split_data();
    void split();
    void splitRecursesIntoFolders();
    void splitAt_data();
    void splitAt();
    void mergeWith();

    void legacyTypes_data();
    void legacyTypes();
    void stats_data();
    void stats();
    void search_data();
    void search();
    void findItemsByPOV();
    void roles();
    void fillEditMoveAndEmpty();
    void removeListRows_data();
    void removeListRows();
};

// Only spaces and line feeds separate words, and the ends are trimmed; tabs and carriage returns
// stay inside a word.
void tst_outlineModel::wordCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("space, line feed, ends trimmed") << " one two\nthree " << 3;
    QTest::newRow("tab does not separate") << "one\ttwo" << 1;
    QTest::newRow("carriage return does not separate") << "one\rtwo" << 1;
    // The line feeds split this into "one\r" and "two\r", each with its carriage return attached,
    // so the count is 2.
    QTest::newRow("CRLF line ends") << "one\r\ntwo\r\n" << 2;
    QTest::newRow("runs of separators") << "one  \n\n  two" << 2;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("white space only") << " \n\t " << 0;
}

// A five-word sibling sits in the same folder, so the folder and the root must both report count +
// 5. This shows that a text's count is added up through every ancestor.
void tst_outlineModel::wordCounts()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    outlineModel model;
    auto t = tester(&model);
    outlineItem *f = folder(model, "F");
    add(model, "other", "md", f, "five words are in here");
    // The text starts as "placeholder", so every row's setData replaces an existing text; the
    // empty row clears it.
    outlineItem *s = add(model, "S", "md", f, "placeholder");
    QVERIFY(model.setData(s->index(Outline::text), text));
    QCOMPARE(s->wordCount(), count);
    // The wordCount column read through the model has to agree with the item's own accessor.
    QCOMPARE(model.data(s->index(Outline::wordCount)).toInt(), count);
    QCOMPARE(f->wordCount(), count + 5);
    // The root is reached through the model and cast to outlineItem to read its count; it sums the
    // whole tree as well.
    QCOMPARE(static_cast<outlineItem *>(model.rootItem)->wordCount(), count + 5);
}

// Scenes a (300 words, goal 1000) and b (200 words, goal 0) sit in folder F. Without an own goal,
// F's goal is the children's sum, 1000 + 0 = 1000, giving 500 / 1000 = 0.5 and an italic goal
// because it is derived. An own 400 gives 500 / 400 = 1.25 in a normal font. Setting "" or 0
// afterwards brings back the derived sum.
void tst_outlineModel::goals_data()
{
    QTest::addColumn<QVariantList>("folderGoals"); // set one after the other on the folder
    QTest::addColumn<int>("goal");
    QTest::addColumn<double>("percentage");
    QTest::addColumn<bool>("italic");
    QTest::newRow("sum of the children") << QVariantList() << 1000 << 0.5 << true;
    QTest::newRow("own goal") << QVariantList{400} << 400 << 1.25 << false;
    // A goal given as text is read the same as the number.
    QTest::newRow("own goal as text") << QVariantList{"400"} << 400 << 1.25 << false;
    QTest::newRow("own goal cleared") << QVariantList{400, ""} << 1000 << 0.5 << true;
    QTest::newRow("zero is no goal") << QVariantList{400, 0} << 1000 << 0.5 << true;
}

// Book has no goal of its own, so its goal and percentage are expected to follow F's in every row.
void tst_outlineModel::goals()
{
    QFETCH(QVariantList, folderGoals);
    QFETCH(int, goal);
    QFETCH(double, percentage);
    QFETCH(bool, italic);
    outlineModel model;
    auto t = tester(&model);
    outlineItem *book = folder(model, "Book");
    outlineItem *f = folder(model, "F", book);
    outlineItem *a = add(model, "a", "md", f, words(300));
    outlineItem *b = add(model, "b", "md", f, words(200));
    QVERIFY(model.setData(a->index(Outline::goal), 1000));
    // A zero goal counts as no goal: b adds nothing to the folder's sum, and its percentage is
    // empty rather than 0.
    QVERIFY(model.setData(b->index(Outline::goal), 0));
    for (const QVariant &g : folderGoals)
        QVERIFY(model.setData(f->index(Outline::goal), g));

    QCOMPARE(f->wordCount(), 500);
    QCOMPARE(f->data(Outline::goal).toInt(), goal);
    QCOMPARE(f->data(Outline::goalPercentage).toDouble(), percentage);
    QCOMPARE(qvariant_cast<QFont>(f->data(Outline::goal, Qt::FontRole)).italic(), italic);
    // A folder's word count is derived from its children, so it is always shown in italics,
    // whatever the goal row.
    QVERIFY(qvariant_cast<QFont>(f->data(Outline::wordCount, Qt::FontRole)).italic());
    // The ancestors follow.
    QCOMPARE(book->data(Outline::goal).toInt(), goal);
    QCOMPARE(book->data(Outline::goalPercentage).toDouble(), percentage);
    // a has 300 words against its goal of 1000, which gives 0.3.
    QCOMPARE(a->data(Outline::goalPercentage).toDouble(), 0.3);
    QCOMPARE(b->data(Outline::goalPercentage).toString(), QString(""));
}

// Scene a has 250 words and goal "1000"; its sibling has 50 words and no goal. The folder's
// derived goal is therefore 1000, and its percentage is (250 + 50) / 1000 = 0.3. Clearing a's goal
// with "" must leave no goal anywhere: goal reads 0, and setGoal and the percentages read as empty
// strings.
void tst_outlineModel::removingTextGoal()
{
    outlineModel model;
    auto t = tester(&model);
    outlineItem *f = folder(model, "F");
    outlineItem *a = add(model, "a", "md", f, words(250));
    add(model, "b", "md", f, words(50));
    QVERIFY(model.setData(a->index(Outline::goal), "1000"));
    QCOMPARE(f->data(Outline::goalPercentage).toDouble(), 0.3);
    QVERIFY(model.setData(a->index(Outline::goal), ""));
    QCOMPARE(a->data(Outline::goal).toInt(), 0);
    QCOMPARE(a->data(Outline::setGoal).toString(), QString(""));
    QCOMPARE(a->data(Outline::goalPercentage).toString(), QString(""));
    QCOMPARE(f->data(Outline::goal).toInt(), 0);
    QCOMPARE(f->data(Outline::goalPercentage).toString(), QString(""));
}

// A change of one text refreshes the text and its ancestors, nothing else.
void tst_outlineModel::setTextTouchesOnlyItsAncestors()
{
    // Branch B and the sibling of s must get no dataChanged signal; only s and its two folders are
    // expected.
    outlineModel model;
    auto t = tester(&model);
    outlineItem *a = folder(model, "A");
    outlineItem *a1 = folder(model, "A1", a);
    outlineItem *s = add(model, "s", "md", a1, "one");
    add(model, "sibling", "md", a1, "two");
    outlineItem *b = folder(model, "B");
    add(model, "other", "md", b, "three");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(s->index(Outline::text), "one two three four"));
    QSet<abstractItem *> touched;
    // The first argument of each dataChanged emission is the top-left index, which is mapped back
    // to its item.
    for (const auto &args : changed)
        touched << model.itemFromIndex(args.at(0).toModelIndex());
    QCOMPARE(touched, QSet<abstractItem *>({s, a1, a}));
    // The 4 words of the new text plus the sibling's "two" give 5.
    QCOMPARE(a->wordCount(), 5);
    QCOMPARE(b->wordCount(), 1);
}

// Unchecking F changes only F's own value. The descendants read as unchecked because the flag is
// inherited, while their stored compile value stays 2.
void tst_outlineModel::compileInheritance()
{
    outlineModel model;
    auto t = tester(&model);
    outlineItem *f = folder(model, "F");
    outlineItem *sub = folder(model, "sub", f);
    outlineItem *s = add(model, "s", "md", sub);
    outlineItem *other = add(model, "other");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The compile column's check state is edited through Qt::CheckStateRole, as a view with a
    // checkbox would do it.
    QVERIFY(model.setData(f->index(Outline::compile), Qt::Unchecked, Qt::CheckStateRole));
    for (outlineItem *i : {f, sub, s}) {
        QCOMPARE(model.data(i->index(Outline::compile), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!i->compile());
    }
    // The inherited state is computed when it is read and never written into the descendants: they
    // still store 2 (Qt::Checked).
    QCOMPARE(sub->data(Outline::compile).toInt(), 2);
    QCOMPARE(s->data(Outline::compile).toInt(), 2);
    // An item outside F, at the top level, keeps compiling.
    QVERIFY(other->compile());
    // Views of the descendants are told.
    QSet<abstractItem *> told;
    for (const auto &args : changed) {
        // Only emissions for the compile column count here; the same change may also emit for
        // other columns.
        if (args.at(0).toModelIndex().column() == Outline::compile)
            told << model.itemFromIndex(args.at(0).toModelIndex());
    }
    QCOMPARE(told, QSet<abstractItem *>({f, sub, s}));

    QVERIFY(model.setData(f->index(Outline::compile), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(s->compile());
    // An own "0" read back from a file counts the same.
    sub->setData(Outline::compile, "0");
    QVERIFY(!s->compile());
    QVERIFY(f->compile());
}

// Each replaced text becomes a revision only when revisions are kept. "fourth" is the current
// text, so three revisions are possible. With thinning, all three fall within the same minute, and
// only the oldest, "first", survives the one-a-minute rule.
void tst_outlineModel::revisionsOnTextChange_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("smartremove");
    QTest::addColumn<QStringList>("revisions");
    QTest::newRow("keep off") << false << false << QStringList();
    QTest::newRow("keep off, smart remove on") << false << true << QStringList();
    QTest::newRow("keep, no thinning") << true << false << QStringList{"first", "second", "third"};
    QTest::newRow("keep, thinned to one a minute") << true << true << QStringList{"first"};
}

void tst_outlineModel::revisionsOnTextChange()
{
    QFETCH(bool, keep);
    QFETCH(bool, smartremove);
    QFETCH(QStringList, revisions);
    projectSettings::instance()->setKeepRevisions(keep);
    projectSettings::instance()->setSmartRemove(smartremove);
    outlineModel model;
    auto t = tester(&model);
    outlineItem *s = add(model, "s");
    QVERIFY(model.setData(s->index(Outline::text), "first"));
    QVERIFY(s->revisions().isEmpty()); // the first text is no revision
    // Timestamps are seconds since the epoch, so each revision must lie between this moment and
    // the check.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    for (const char *text : {"second", "third", "fourth"})
        QVERIFY(model.setData(s->index(Outline::text), QString(text)));
    QStringList texts;
    for (const auto &r : s->revisions()) {
        texts << r.text;
        QVERIFY(r.timestamp >= before && r.timestamp <= QDateTime::currentSecsSinceEpoch());
    }
    QCOMPARE(texts, revisions);
    // The revisions column exposes the same revisions as a list of the same length.
    QCOMPARE(model.data(s->index(Outline::revisions)).toList().size(), revisions.size());
}

// setData on the model ignores a text equal to the current one. setData on the item records a
// revision even then, so the equality check lives in the model.
void tst_outlineModel::modelComparesBeforeRecording()
{
    projectSettings::instance()->setKeepRevisions(true);
    projectSettings::instance()->setSmartRemove(false);
    outlineModel model;
    auto t = tester(&model);
    outlineItem *s = add(model, "s", "md", nullptr, "same");
    QVERIFY(model.setData(s->index(Outline::text), "same"));
    QCOMPARE(s->revisions().size(), 0);
    s->setData(Outline::text, "same");
    QCOMPARE(s->revisions().size(), 1);
    // Folders hold no text: nothing is stored nor recorded.
    outlineItem *f = folder(model, "F");
    f->setData(Outline::text, "lost?");
    QCOMPARE(f->text(), QString());
    QVERIFY(f->revisions().isEmpty());
}

// Rules as "limit:spacing" pairs in stored order, "*" for any age; revisions as ages in seconds.
static QList<revisionRule> parseRules(const QString &text)
{
    QList<revisionRule> rules;
    // SkipEmptyParts makes an empty string give no rules at all, which is the "no rules keeps
    // everything" row.
    for (const QString &pair : text.split(',', Qt::SkipEmptyParts)) {
        revisionRule r;
        const QString limit = pair.section(':', 0, 0);
        // For "*" the limit keeps the default of revisionRule, which the rows below treat as
        // matching any age.
        if (limit != "*")
            r.limit = limit.toLongLong();
        // The spacing is parsed as a double, although every row uses whole seconds.
        r.spacing = pair.section(':', 1, 1).toDouble();
        rules << r;
    }
    return rules;
}

// Limits and spacings are in seconds. Under 600 s one revision per 60 s is kept, under 3600 s one
// per 600 s, under 86400 s one per 3600 s, and under 2592000 s one per 86400 s. Any older revision
// is kept once per 604800 s, one a week.
static const QString defaultRules = "600:60,3600:600,86400:3600,2592000:86400,*:604800";

// The expected list is the ages left after thinning, grouped by bracket in rule order and oldest
// first within a bracket.
void tst_outlineModel::thinning_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QList<qint64>>("ages");
    QTest::addColumn<QList<qint64>>("kept");
    const qint64 day = 86400;
    QTest::newRow("last ten minutes: one a minute, oldest of a run kept")
        << defaultRules << QList<qint64>{300, 500, 450, 480} << QList<qint64>{500, 300};
    QTest::newRow("exactly the spacing apart is kept")
        << defaultRules << QList<qint64>{100, 160, 220} << QList<qint64>{220, 160, 100};
    QTest::newRow("one per bracket, brackets in rules order")
        << defaultRules << QList<qint64>{40 * day, 4000, 30, 700} << QList<qint64>{30, 700, 4000, 40 * day};
    QTest::newRow("older than thirty years still in the any-age bracket")
        << defaultRules << QList<qint64>{40 * 365 * day, 40 * 365 * day - 10} << QList<qint64>{40 * 365 * day};
    QTest::newRow("old weeks: one a week") << defaultRules << QList<qint64>{60 * day, 57 * day, 53 * day}
                                           << QList<qint64>{60 * day, 53 * day};
    // An age of 1000 exceeds every limit and no "*" rule exists, so that revision is removed.
    QTest::newRow("no any-age rule drops the oldest") << "600:60" << QList<qint64>{30, 1000} << QList<qint64>{30};
    QTest::newRow("brackets chosen by age, listed in stored order")
        << "3600:600,600:60" << QList<qint64>{100, 2000} << QList<qint64>{2000, 100};
    QTest::newRow("no rules keeps everything") << "" << QList<qint64>{5, 6, 7} << QList<qint64>{5, 6, 7};
}

void tst_outlineModel::thinning()
{
    QFETCH(QString, rules);
    QFETCH(QList<qint64>, ages);
    QFETCH(QList<qint64>, kept);
    const qint64 now = 2000000000;
    revisionList list;
    for (qint64 age : ages)
        list << outlineItem::revision{now - age, QString::number(age)};
    QList<qint64> out;
    for (const auto &r : outlineItem::thinRevisions(list, parseRules(rules), now)) {
        out << now - r.timestamp;
        QCOMPARE(r.text, QString::number(now - r.timestamp));
    }
    QCOMPARE(out, kept);
}

void tst_outlineModel::cleanRevisionsUsesProjectRules()
{
    // One rule, "600:60", keeps one revision per 60 s among revisions younger than 600 s and drops
    // everything older.
    projectSettings::instance()->setRevisionRules(parseRules("600:60"));
    outlineModel model;
    auto t = tester(&model);
    outlineItem *s = add(model, "s", "md", nullptr, "x");
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    s->appendRevision(now - 10, "young");
    // The timestamp given as a string is stored as the same number. It is 5 s after "young", so
    // only the older "young" survives; the revision 100000 s old is past the only limit and is
    // dropped.
    s->appendRevision(QString::number(now - 5), "younger");
    s->appendRevision(now - 100000, "too old for any rule");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    s->cleanRevisions();
    QCOMPARE(s->revisions(), revisionList({{now - 10, "young"}}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), s->index(Outline::revisions));
    // A second pass finds nothing to remove and must emit no dataChanged.
    s->cleanRevisions();
    QCOMPARE(changed.count(), 1); // nothing changed, nothing told
}

void tst_outlineModel::deleteAndClearRevisions()
{
    // A standalone item with no model; revisions still work on it.
    outlineItem s(nullptr, "s", "md");
    s.appendRevision(10, "a");
    s.appendRevision(20, "b");
    // The string "10" gives the same timestamp as the numeric 10, so deleteRevision(10) removes
    // both "a" and "c".
    s.appendRevision("10", "c");
    // This timestamp exceeds the signed 32-bit range, so it checks that timestamps are kept as
    // 64-bit values.
    s.appendRevision(3000000000LL, "after 2038");
    s.deleteRevision(10);
    QCOMPARE(s.revisions(), revisionList({{20, "b"}, {3000000000LL, "after 2038"}}));
    s.clearAllRevisions();
    QVERIFY(s.revisions().isEmpty());
    QCOMPARE(s.data(Outline::revisions).toList(), QVariantList());
}

// The text is cut at each mark. The item keeps the first piece and its title, and each further
// piece becomes a new sibling titled with _2, _3 and so on, inserted before "next". "##A##" gives
// "", "A", "", and the empty pieces stay. An absent or empty mark returns false and changes
// nothing.
void tst_outlineModel::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("items"); // "title:text" of the parent's children
    QTest::newRow("three pieces") << "A\n##\nB\n##\nC" << "\n##\n" << true
                                  << QStringList{"Scene:A", "Scene_2:B", "Scene_3:C", "next:"};
    QTest::newRow("empty pieces kept") << "##A##" << "##" << true
                                       << QStringList{"Scene:", "Scene_2:A", "Scene_3:", "next:"};
    QTest::newRow("mark absent") << "A B" << "##" << false << QStringList{"Scene:A B", "next:"};
    QTest::newRow("empty mark") << "A B" << "" << false << QStringList{"Scene:A B", "next:"};
}

void tst_outlineModel::split()
{
    QFETCH(QString, text);
    QFETCH(QString, mark);
    QFETCH(bool, done);
    QFETCH(QStringList, items);
    outlineModel model;
    auto t = tester(&model);
    outlineItem *f = folder(model, "F");
    outlineItem *scene = add(model, "Scene", "md", f, text);
    // The POV and the revision with timestamp 7 are set so that the test can check they are copied
    // to the new pieces.
    model.setData(scene->index(Outline::POV), "3");
    scene->appendRevision(7, "older");
    add(model, "next", "md", f, "");
    QCOMPARE(scene->split(mark), done);
    QStringList out;
    for (const abstractItem *c : f->children())
        out << c->title() + ":" + static_cast<const outlineItem *>(c)->text();
    QCOMPARE(out, items);
    if (done) {
        auto *second = f->childItem(1);
        // The first new piece is expected to take ID "4", after the three items created above.
        QCOMPARE(second->ID(), QString("4"));
        QCOMPARE(second->POV(), QString("3"));
        QVERIFY(second->revisions().contains(outlineItem::revision{7, "older"}));
        // The folder's count equals the words left once the marks are removed; for
        // "A\n##\nB\n##\nC" that is "A B C", 3 words.
        QCOMPARE(f->wordCount(), text.split(mark).join(' ').split(' ', Qt::SkipEmptyParts).size());
    }
}

void tst_outlineModel::splitRecursesIntoFolders()
{
    outlineModel model;
    auto t = tester(&model);
    outlineItem *book = folder(model, "Book");
    outlineItem *f = folder(model, "F", book);
    add(model, "a", "md", f, "1|2");
    add(model, "b", "md", book, "3|4|5");
    // With false as the second argument, the call on Book splits nothing and returns false; the
    // default call descends into F as well.
    QVERIFY(!book->split("|", false));
    QVERIFY(book->split("|"));
    QCOMPARE(titles(f), QStringList({"a", "a_2"}));
    QCOMPARE(titles(book), QStringList({"F", "b", "b_2", "b_3"}));
    // The split keeps the words, 2 from a and 3 from b.
    QCOMPARE(book->wordCount(), 5);
}

void tst_outlineModel::splitAt_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("items");
    // "Before." is 7 characters, so the cut falls before "New". The 9 selected characters
    // "New\ntitle" become the new piece's title without the line feed, and the new piece's text is
    // " rest".
    QTest::newRow("selection becomes the title") << 7 << 9
                                                 << QStringList{"Scene:Before.", "Newtitle: rest"};
    QTest::newRow("no selection") << 7 << 0 << QStringList{"Scene:Before.", "Scene_2:New\ntitle rest"};
    // A position past the end leaves the whole text in place and adds an empty Scene_2.
    QTest::newRow("at the end") << 99 << 0 << QStringList{"Scene:Before.New\ntitle rest", "Scene_2:"};
}

void tst_outlineModel::splitAt()
{
    QFETCH(int, position);
    QFETCH(int, length);
    QFETCH(QStringList, items);
    outlineModel model;
    auto t = tester(&model);
    outlineItem *scene = add(model, "Scene", "md", nullptr, "Before.New\ntitle rest");
    QVERIFY(scene->splitAt(position, length));
    QStringList out;
    for (const abstractItem *c : model.rootItem->children())
        out << c->title() + ":" + static_cast<const outlineItem *>(c)->text();
    QCOMPARE(out, items);
    // Nothing to split without a place for the second half.
    outlineItem loose(nullptr, "loose", "md");
    loose.setData(Outline::text, "keep me");
    // The item has no parent, so splitAt has nowhere to put the second half: it returns false and
    // leaves the text as it was.
    QVERIFY(!loose.splitAt(2));
    QCOMPARE(loose.text(), QString("keep me"));
}

void tst_outlineModel::mergeWith()
{
    outlineModel model;
    auto t = tester(&model);
    outlineItem *f = folder(model, "F");
    outlineItem *a = add(model, "a", "md", f, "one");
    outlineItem *b = add(model, "b", "md", f, "two");
    outlineItem *c = add(model, "c", "md", nullptr, "three four");
    // Merged texts are appended in list order, not tree order, and joined by a blank line. c is
    // taken from the root and b from F.
    a->mergeWith({c, b});
    QCOMPARE(a->text(), QString("one\n\nthree four\n\ntwo"));
    QCOMPARE(titles(f), QStringList{"a"});
    QCOMPARE(titles(model.rootItem), QStringList{"F"});
    // Both merged items are expected in the model's removed list.
    QVERIFY(model.removed.contains(b) && model.removed.contains(c));
    QCOMPARE(f->wordCount(), 4);
    // An empty list leaves the text alone, even with a separator.
    a->mergeWith({}, "|");
    QCOMPARE(a->text(), QString("one\n\nthree four\n\ntwo"));
}

void tst_outlineModel::legacyTypes_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QStringList>("revisions");
    // Loading a txt item turns it into md and leaves the text and the notes unconverted: the
    // escaped "&lt;b&gt;n" is read as "<b>n".
    QTest::newRow("txt") << true << "<outlineItem type=\"txt\" text=\"a b\" notes=\"&lt;b&gt;n\"/>" << "md"
                         << "a b" << "<b>n" << QStringList();
    QTest::newRow("t2t") << true << "<outlineItem type=\"t2t\" text=\"a\"/>" << "md" << "a" << "" << QStringList();
    // An html item is turned into md with plain text "x". Its notes "<i>n</i> m" become "n m", and
    // when revisions are kept the original HTML "<p>x</p>" is stored as a revision next to "old".
    QTest::newRow("html, keeping revisions")
        << true << "<outlineItem type=\"html\" text=\"&lt;p&gt;x&lt;/p&gt;\" notes=\"&lt;i&gt;n&lt;/i&gt; m\">"
                   "<revision timestamp=\"5\" text=\"old\"/></outlineItem>"
        << "md" << "x" << "n m" << QStringList{"old", "<p>x</p>", };
    QTest::newRow("html, not keeping") << false << "<outlineItem type=\"html\" text=\"&lt;p&gt;x&lt;/p&gt;\"/>"
                                       << "md" << "x" << "" << QStringList();
    QTest::newRow("md untouched") << true << "<outlineItem type=\"md\" text=\"&lt;p&gt;x&lt;/p&gt;\"/>" << "md"
                                  << "<p>x</p>" << "" << QStringList();
    // A folder stays a folder, and its text attribute is dropped.
    QTest::newRow("folder untouched") << true << "<outlineItem type=\"folder\" text=\"x\"/>" << "folder" << ""
                                      << "" << QStringList();
}

void tst_outlineModel::legacyTypes()
{
    QFETCH(bool, keep);
    QFETCH(QString, xml);
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, notes);
    QFETCH(QStringList, revisions);
    projectSettings::instance()->setKeepRevisions(keep);
    projectSettings::instance()->setSmartRemove(false);
    // The type passed here is "folder", but the type attribute in the XML decides, as the "md"
    // rows show.
    outlineItem item(nullptr, QString(), "folder", xml);
    QCOMPARE(item.type(), type);
    QCOMPARE(item.isText(), type == "md");
    QCOMPARE(item.text(), text);
    QCOMPARE(item.data(Outline::notes).toString(), notes);
    QStringList texts;
    for (const auto &r : item.revisions())
        texts << r.text;
    // Both lists are sorted, so the order of the revisions is not part of the check.
    texts.sort();
    revisions.sort();
    QCOMPARE(texts, revisions);
    // The count follows from the plain text, for example "<p>x</p>" counts as one word.
    QCOMPARE(item.wordCount(), text.split(' ', Qt::SkipEmptyParts).size());
}

void tst_outlineModel::stats_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("goal");
    QTest::addColumn<QString>("line");
    QTest::newRow("grouped digits") << "en_US" << 1500 << 2000 << "1,500 words / 2,000 (75%)";
    QTest::newRow("other grouping") << "de_DE" << 1500 << 2000 << "1.500 words / 2.000 (75%)";
    // 1257 / 1000 is 125.7 %, shown truncated as 125 %.
    QTest::newRow("over the goal, truncated") << "en_US" << 1257 << 1000 << "1,257 words / 1,000 (125%)";
    // With no goal, the line holds the word count only.
    QTest::newRow("no goal") << "en_US" << 1200 << 0 << "1,200 words";
}

void tst_outlineModel::stats()
{
    QFETCH(QString, locale);
    QFETCH(int, words);
    QFETCH(int, goal);
    QFETCH(QString, line);
    // The default locale is saved so that the grouping separators of this row do not reach other
    // tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(locale));
    outlineModel model;
    outlineItem *f = folder(model, "F");
    outlineItem *s = add(model, "s", "md", f, fixtures::words(words));
    s->setData(Outline::goal, goal);
    QCOMPARE(s->stats(), line);
    // The folder sums its child's words and goal, so it prints the same line.
    QCOMPARE(f->stats(), line);
    QLocale::setDefault(saved);
}

// IDs as expected: the root "0", folder "The Dragon" "1", a "2", b "3". "dragon" matches the
// folder's title and b's notes when case is ignored; "Dragon" with case kept matches only the
// title.
void tst_outlineModel::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QStringList>("found");
    const QList<int> titleNotes{Outline::title, Outline::notes};
    QTest::newRow("title and notes") << "dragon" << titleNotes << false << QStringList{"1", "3"};
    QTest::newRow("case sensitive") << "Dragon" << titleNotes << true << QStringList{"1"};
    QTest::newRow("root takes part") << "root" << titleNotes << false << QStringList{"0"};
    // Status and label are searched by the text of their list row, so "draft" finds a through
    // "First draft".
    QTest::newRow("status text") << "draft" << QList<int>{Outline::status} << false << QStringList{"2"};
    QTest::newRow("label text") << "urgent" << QList<int>{Outline::label} << false << QStringList{"3"};
    // Row 0 of the label list means "none" and is not searched.
    QTest::newRow("label row 0 is none") << "x" << QList<int>{Outline::label} << false << QStringList();
    // The text column is searched too: "ember" matches a's "Embers glow" when case is ignored.
    QTest::newRow("text column") << "ember" << QList<int>{Outline::text} << false << QStringList{"2"};
    // The POV is searched by the character's name, so "aria" finds a even though a stores only an
    // ID.
    QTest::newRow("POV character name") << "aria" << QList<int>{Outline::POV} << false << QStringList{"2"};
    // An empty text is expected to match every item that has a POV set, both 2 and 3.
    QTest::newRow("empty text: every item with a POV") << "" << QList<int>{Outline::POV} << false
                                                      << QStringList{"2", "3"};
}

void tst_outlineModel::search()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, columns);
    QFETCH(bool, caseSensitive);
    QFETCH(QStringList, found);
    projectModels models;
    models.createEmpty(this);
    // Row 0 of each list is left empty as the "none" entry, so row 1 holds the real value.
    models.mdlStatus->appendRow(new QStandardItem(""));
    models.mdlStatus->appendRow(new QStandardItem("First draft"));
    models.mdlLabels->appendRow(new QStandardItem(""));
    models.mdlLabels->appendRow(new QStandardItem("Urgent"));
    characterModel::Character *aria = models.mdlCharacter->addCharacter();
    models.mdlCharacter->setData(models.mdlCharacter->indexFromItem(aria, Character::name), "Aria");
    // The outline looks up status, label and character names through the current models, so they
    // are registered for this test and set back to nullptr at the end.
    setCurrentModels(&models);
    outlineModel &model = *models.mdlOutline;
    auto t = tester(&model);
    outlineItem *f = folder(model, "The Dragon");
    outlineItem *a = add(model, "a", "md", f, "Embers glow");
    model.setData(a->index(Outline::status), "1");
    model.setData(a->index(Outline::POV), aria->ID());
    outlineItem *b = add(model, "b", "md", f);
    model.setData(b->index(Outline::notes), "a dragon sleeps");
    model.setData(b->index(Outline::label), "1");
    // Values that point at no row or no character must match nothing.
    model.setData(b->index(Outline::status), "7"); // no such row
    model.setData(b->index(Outline::POV), "42");   // no such character
    QCOMPARE(model.findItemsContaining(text, columns, caseSensitive), found);
    setCurrentModels(nullptr);
}

void tst_outlineModel::findItemsByPOV()
{
    outlineModel model;
    auto t = tester(&model);
    outlineItem *f = folder(model, "F");
    model.setData(f->index(Outline::POV), "2");
    outlineItem *a = add(model, "a", "md", f);
    model.setData(a->index(Outline::POV), "3");
    outlineItem *b = add(model, "b", "md", f);
    model.setData(b->index(Outline::POV), "2");
    // F (ID 1) and b (ID 3) have POV "2"; called on F, the search covers only F's subtree and
    // finds a (ID 2) for "3".
    QCOMPARE(model.findItemsByPOV("2"), QStringList({"1", "3"}));
    QCOMPARE(f->findItemsByPOV("3"), QStringList({"2"}));
    QCOMPARE(model.findItemsByPOV("9"), QStringList());

    // A POV whose character does not exist is reported and matches nothing.
    QTemporaryFile capture;
    QVERIFY(capture.open());
    // stdout is flushed before and after each swap so that buffered output lands on the right
    // side. dup2 points stdout at the temporary file while the search prints, and the saved
    // descriptor is then put back and closed.
    fflush(stdout);
    const int saved = dup(fileno(stdout));
    dup2(capture.handle(), fileno(stdout));
    const QStringList hits = model.findItemsContaining("", {Outline::POV});
    fflush(stdout);
    dup2(saved, fileno(stdout));
    ::close(saved);
    capture.seek(0);
    QVERIFY(QString::fromUtf8(capture.readAll()).contains("Character POV not found: 3"));
    QCOMPARE(hits, QStringList({"1", "2", "3"})); // the empty text is in every name
}

// The title column of a folder and of a text item carries an icon; other columns carry none.
void tst_outlineModel::roles()
{
    outlineModel model;
    auto t = tester(&model);
    outlineItem *f = folder(model, "F");
    outlineItem *s = add(model, "s", "md", f, "x");
    QCOMPARE(model.data(f->index(), Qt::DecorationRole).userType(), qMetaTypeId<QIcon>());
    QCOMPARE(model.data(s->index(), Qt::DecorationRole).userType(), qMetaTypeId<QIcon>());
    QVERIFY(!model.data(s->index(Outline::notes), Qt::DecorationRole).isValid());
    // An item created directly with type "txt" is not converted, so it has no icon.
    outlineItem odd(nullptr, "odd", "txt");
    QVERIFY(!odd.data(Outline::title, Qt::DecorationRole).isValid());

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    s->setCustomIcon("emblem-favorites");
    QCOMPARE(s->customIcon(), QString("emblem-favorites"));
    QVERIFY(changed.count() >= 1);
    // Setting a custom icon emits dataChanged with the title column as its last emission, and the
    // decoration then comes from the theme under that name.
    QCOMPARE(changed.last().at(0).toModelIndex(), s->index(Outline::title));
    QCOMPARE(qvariant_cast<QIcon>(model.data(s->index(), Qt::DecorationRole)).name(),
             QIcon::fromTheme("emblem-favorites").name());

    // A folder's summary is shown in bold; a text item's title is not, and its word count is not
    // in italics, unlike a folder's.
    QVERIFY(qvariant_cast<QFont>(model.data(f->index(Outline::summaryFull), Qt::FontRole)).bold());
    QVERIFY(!qvariant_cast<QFont>(model.data(s->index(), Qt::FontRole)).bold());
    QVERIFY(!qvariant_cast<QFont>(model.data(s->index(Outline::wordCount), Qt::FontRole)).italic());
    QVERIFY(!model.data(s->index(Outline::title), Qt::CheckStateRole).isValid());
    QVERIFY(!model.data(s->index(Outline::title), Qt::ToolTipRole).isValid());
    // An empty summary reads as an empty string, not as an invalid value.
    QCOMPARE(model.data(s->index(Outline::summaryFull)).toString(), QString(""));
    QVERIFY(s->isMD() && s->isMMD() && !f->isText());
}

// The model stays consistent for a view through a whole session.
void tst_outlineModel::fillEditMoveAndEmpty()
{
    // Three folders, each with scenes of 1, 2 and 3 words, give 6 words per folder and 18 in all.
    outlineModel model;
    auto t = tester(&model);
    QList<outlineItem *> folders;
    for (int i = 0; i < 3; ++i) {
        folders << folder(model, QString("F%1").arg(i));
        for (int j = 0; j < 3; ++j)
            add(model, QString("s%1%2").arg(i).arg(j), "md", folders[i], words(j + 1));
    }
    QCOMPARE(static_cast<outlineItem *>(model.rootItem)->wordCount(), 18);
    // The first scene goes from 1 to 10 words, so F0 holds 15 words and the root 27.
    model.setData(folders[0]->childItem(0)->index(Outline::text), words(10));
    model.setData(folders[1]->index(Outline::goal), 100);
    QVERIFY(!folders[2]->split("x")); // nothing to cut
    // mimeData returns a newly allocated object, so the unique_ptr owns it; the same payload is
    // dropped twice below.
    std::unique_ptr<QMimeData> payload(model.mimeData({folders[0]->index()}));
    QVERIFY(model.dropMimeData(payload.get(), Qt::MoveAction, 0, 0, folders[2]->index()));
    // A move drop does not remove the source, so the original F0 is removed here, as a view would
    // do after a move. F0's 15 words now live inside F2, and the total stays 27.
    model.removeIndex(folders[0]->index());
    QCOMPARE(titles(model.rootItem), QStringList({"F1", "F2"}));
    QCOMPARE(static_cast<outlineItem *>(model.rootItem)->wordCount(), 27);
    // Row -1 on an invalid parent appends a copy of F0 at the root: 27 + 15 = 42.
    QVERIFY(model.dropMimeData(payload.get(), Qt::CopyAction, -1, 0, QModelIndex()));
    // Saving and loading the tree back must keep the total of 42.
    QVERIFY(model.loadFromXML(QString::fromUtf8(model.saveToXML()), true));
    QCOMPARE(static_cast<outlineItem *>(model.rootItem)->wordCount(), 42);
    QVERIFY(model.removeRows(0, model.rowCount()));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(static_cast<outlineItem *>(model.rootItem)->wordCount(), 0);
}

// Items store the row of their label or status: removing rows of the list
// renumbers them in the same step, and a removed row's items get "none".
void tst_outlineModel::removeListRows_data()
{
    // The list rows are "", "A", "B", "C", "D". Removing B (row 2) turns every item's 2 into 0,
    // its 3 into 2 and its 4 into 3, giving 0,1,0,2,3,"",3. Removing 3 and 1 together leaves "",
    // B, D; then 1 becomes 0, 2 becomes 1, 3 becomes 0 and 4 becomes 2.
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<QStringList>("listAfter");
    QTest::addColumn<QStringList>("valuesAfter");
    // Five items refer to rows 0 to 4, one to nothing, one (nested) to row 4.
    const QStringList all{"", "A", "B", "C", "D"};
    QTest::newRow("a middle label") << int(Outline::label) << QList<int>{2} << QStringList{"", "A", "C", "D"}
                                    << QStringList{"0", "1", "0", "2", "3", "", "3"};
    QTest::newRow("two labels, unsorted") << int(Outline::label) << QList<int>{3, 1}
                                          << QStringList{"", "B", "D"}
                                          << QStringList{"0", "0", "1", "0", "2", "", "2"};
    QTest::newRow("the last status") << int(Outline::status) << QList<int>{4} << QStringList{"", "A", "B", "C"}
                                     << QStringList{"0", "1", "2", "3", "0", "", "0"};
    // A row listed twice is removed once.
    QTest::newRow("a row twice") << int(Outline::status) << QList<int>{1, 1} << QStringList{"", "B", "C", "D"}
                                 << QStringList{"0", "0", "1", "2", "3", "", "3"};
    // Row 0 is the "none" entry; it is never removed, nor are rows outside the list.
    QTest::newRow("row 0 stays") << int(Outline::label) << QList<int>{0} << all
                                 << QStringList{"0", "1", "2", "3", "4", "", "4"};
    QTest::newRow("rows past the end") << int(Outline::label) << QList<int>{7, -1} << all
                                       << QStringList{"0", "1", "2", "3", "4", "", "4"};
}

void tst_outlineModel::removeListRows()
{
    QFETCH(int, column);
    QFETCH(QList<int>, removed);
    QFETCH(QStringList, listAfter);
    QFETCH(QStringList, valuesAfter);
    outlineModel model;
    QStandardItemModel list;
    for (const char *text : {"", "A", "B", "C", "D"})
        list.appendRow(new QStandardItem(QString::fromLatin1(text)));
    // The other column is set to "3" on each item to prove that removing rows leaves it untouched.
    const int other = column == Outline::label ? Outline::status : Outline::label;
    QList<outlineItem *> items;
    outlineItem *folderItem = folder(model, "Part");
    for (int row = 0; row < 5; ++row) {
        // Rows 0 to 2 sit at the root and rows 3 and 4 in Part; the nested item sits one level
        // deeper, in Sub, so renumbering has to reach the whole tree.
        items << add(model, QStringLiteral("Scene %1").arg(row), "md", row < 3 ? nullptr : folderItem);
        items.last()->setData(column, QString::number(row));
        items.last()->setData(other, QStringLiteral("3"));
    }
    // This item has neither a label nor a status, and both must still read as empty afterwards.
    items << add(model, "No label");
    outlineItem *sub = folder(model, "Sub", folderItem);
    items << add(model, "Nested", "md", sub);
    items.last()->setData(column, QStringLiteral("4"));
    items.last()->setData(other, QStringLiteral("3"));

    model.removeListRows(&list, column, removed);

    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row)
        texts << list.item(row)->text();
    QCOMPARE(texts, listAfter);
    QStringList values;
    for (const outlineItem *item : qAsConst(items)) {
        values << item->data(column).toString();
        QCOMPARE(item->data(other).toString(), item->title() == "No label" ? QString() : QStringLiteral("3"));
    }
    QCOMPARE(values, valuesAfter);
}

QTEST_MAIN(tst_outlineModel)
#include "tst_outlineModel.moc"
