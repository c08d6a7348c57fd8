// Moving from text to text in document order over a nested outline: folders
// are passed through (empty ones skipped, sub-folders entered), and the ends
// of the outline have no previous or next text.
#include "core/models/outlineModel.h"
#include "core/models/textOrder.h"
#include "outlineFixtures.h"

#include <QtTest>

namespace {

// Part (folder)
//   Chapter 1 (folder): Scene 1, Scene 2
//   Chapter 2 (folder, empty)
//   Chapter 3 (folder)
//     Sub (folder): Scene 3
//     Empty sub (folder)
// Note (text)
// Trailing (folder, empty)
struct nestedOutline {
    outlineModel model;
    QHash<QString, outlineItem *> items;
    nestedOutline()
    {
        using namespace fixtures;
        auto *part = items["Part"] = folder(model, "Part");
        auto *c1 = items["Chapter 1"] = folder(model, "Chapter 1", part);
        items["Scene 1"] = add(model, "Scene 1", "md", c1);
        items["Scene 2"] = add(model, "Scene 2", "md", c1);
        items["Chapter 2"] = folder(model, "Chapter 2", part);
        auto *c3 = items["Chapter 3"] = folder(model, "Chapter 3", part);
        auto *sub = items["Sub"] = folder(model, "Sub", c3);
        items["Scene 3"] = add(model, "Scene 3", "md", sub);
        items["Empty sub"] = folder(model, "Empty sub", c3);
        items["Note"] = add(model, "Note", "txt");
        items["Trailing"] = folder(model, "Trailing");
    }
    QString title(const outlineItem *item) const { return item ? item->title() : QStringLiteral("(none)"); }
};

} // namespace

class tst_textOrder : public QObject
{
    Q_OBJECT
private slots:
    void previousAndNext_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("next");
        QTest::newRow("first text") << "Scene 1" << "(none)" << "Scene 2";
        // The last child of its folder goes on past an empty folder, down
        // into the first text of a sub-folder.
        QTest::newRow("last of its folder") << "Scene 2" << "Scene 1" << "Scene 3";
        QTest::newRow("deep in a sub-folder") << "Scene 3" << "Scene 2" << "Note";
        QTest::newRow("last text, an empty folder after it") << "Note" << "Scene 3" << "(none)";
        QTest::newRow("a folder starts at its first child") << "Part" << "(none)" << "Scene 1";
        QTest::newRow("an empty folder") << "Chapter 2" << "Scene 2" << "Scene 3";
        QTest::newRow("an empty sub-folder at the end of its folder") << "Empty sub" << "Scene 3" << "Note";
    }

    void previousAndNext()
    {
        QFETCH(QString, from);
        QFETCH(QString, previous);
        QFETCH(QString, next);
        nestedOutline o;
        outlineItem *item = o.items.value(from);
        QVERIFY(item);
        QCOMPARE(o.title(textOrder::previousText(item)), previous);
        QCOMPARE(o.title(textOrder::nextText(item)), next);
    }

    void firstAndLastTexts()
    {
        nestedOutline o;
        QCOMPARE(o.title(textOrder::firstText(o.items["Part"])), QString("Scene 1"));
        QCOMPARE(o.title(textOrder::lastText(o.items["Part"])), QString("Scene 3"));
        QCOMPARE(o.title(textOrder::lastText(o.items["Chapter 3"])), QString("Scene 3"));
        QCOMPARE(o.title(textOrder::firstText(o.items["Chapter 2"])), QString("(none)"));
        QCOMPARE(o.title(textOrder::firstText(o.items["Note"])), QString("Note"));
        // The root has neither neighbours nor a place in the order.
        QVERIFY(!textOrder::previousItem(o.model.rootItem));
        QVERIFY(!textOrder::nextItem(o.model.rootItem));
        QVERIFY(!textOrder::nextText(nullptr));
    }
};

QTEST_GUILESS_MAIN(tst_textOrder)
#include "tst_textOrder.moc"
