// The item tree under the outline: IDs, paths, the XML form, the clipboard and
// drag-and-drop payload, insertion and removal. Every model here runs under
// QAbstractItemModelTester in fatal mode.
#include "outlineFixtures.h"
#include "core/settings/projectSettings.h"

#include "core/base/enums.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace fixtures;

// QtTest runs these slots in declaration order and calls init before each test function and each
// data row.
class tst_abstractModel : public QObject
{
    Q_OBJECT
private slots:
    // Resetting the shared settings singleton keeps one case's changes out of the next.
    void init() { projectSettings::instance()->reset(); }

    void idsAreNotReusedUntilReload();
    void checkIDsAfterLoad_data();
    void checkIDsAfterLoad();
    void attachedIDsAreNeverHandedOutAgain();

    void copyAndMove_data();
    void copyAndMove();
    void dropIntoOwnDescendant_data();
    void dropIntoOwnDescendant();
    void dropTargets_data();
    void dropTargets();
    void payloadDropsDescendantsOfSelectedFolders();
    void refusedPayloads_data();
    void refusedPayloads();
    void pasteFromAnotherProjectKeepsIDsUnique();

    void insertUnderTextFails();
    void removeFolderWithFirstChild();
    void removeRowsKeepsItemsAndFlagsRemoval();

    void paths();
    void lookupByID();
    void indexFromPath_data();
    void indexFromPath();
    void maxLevel();

    void itemXML_data();
    void itemXML();
    void xmlRoundTripKeepsLineBreaks();
    void mimePayloadIsCompact();
    void saveToXMLIsPrettyUtf8();
    void loadFromXML();
    void loadFromXMLRefusesBadInput_data();
    void loadFromXMLRefusesBadInput();

    void modelSetData();
    void flags_data();
    void flags();
    void headerData_data();
    void headerData();
};

// Within a session the counter only moves forward: A=1, B=2, C=3, removing 2, and D still gets 4.
// After a reload the stored IDs 0, 1, 3 and 4 are taken and the lowest free number comes first:
// E=2, then F=5.
void tst_abstractModel::idsAreNotReusedUntilReload()
{
    outlineModel model;
    auto t = tester(&model);
    QCOMPARE(add(model, "A")->ID(), QString("1"));
    add(model, "B");
    add(model, "C");
    model.removeIndex(model.getIndexByID("2"));
    QCOMPARE(add(model, "D")->ID(), QString("4"));

    outlineModel reloaded;
    auto t2 = tester(&reloaded);
    QVERIFY(reloaded.loadFromXML(QString::fromUtf8(model.saveToXML()), true));
    QCOMPARE(reloaded.rootItem->listAllIDs(), QStringList({"0", "1", "3", "4"}));
    QCOMPARE(add(reloaded, "E")->ID(), QString("2"));
    QCOMPARE(add(reloaded, "F")->ID(), QString("5"));
}

// stored holds each child's ID attribute, and an empty entry means no attribute is written.
void tst_abstractModel::checkIDsAfterLoad_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("warned");
    // ID 0 belongs to the root, so a child stored as 0 is renumbered to 2, the lowest number free
    // beside 1 and 5.
    QTest::newRow("item numbered 0") << QStringList{"1", "5", "0"} << QStringList{"1", "5", "2"} << false;
    // The child without ID is numbered only after every stored ID is read, so it gets 3, not 1 or
    // 2.
    QTest::newRow("item without ID, numbered after reading") << QStringList{"", "1", "2"}
                                                            << QStringList{"3", "1", "2"} << false;
    // Both 4s stay, a warning is printed, and the child without ID takes 1.
    QTest::newRow("duplicates left as they are") << QStringList{"4", "4", ""} << QStringList{"4", "4", "1"} << true;
}

void tst_abstractModel::checkIDsAfterLoad()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, expected);
    QFETCH(bool, warned);
    QString xml = "<outlineItem title=\"Root\" ID=\"0\" type=\"folder\">";
    for (int i = 0; i < stored.size(); ++i) {
        const QString id = stored[i].isEmpty() ? QString() : QString(" ID=\"%1\"").arg(stored[i]);
        xml += QString("<outlineItem title=\"T%1\"%2 type=\"md\"/>").arg(i).arg(id);
    }
    xml += "</outlineItem>";

    outlineModel model;
    auto t = tester(&model);
    // The duplicate report goes to the standard output.
    QTemporaryFile capture;
    QVERIFY(capture.open());
    // Flushing first keeps earlier buffered output out of the capture; dup saves the real stdout
    // descriptor so it can be restored after the load.
    fflush(stdout);
    const int saved = dup(fileno(stdout));
    dup2(capture.handle(), fileno(stdout));
    const bool loaded = model.loadFromXML(xml, true);
    // Flushing again before restoring pushes any buffered report into the file instead of to the
    // real output.
    fflush(stdout);
    dup2(saved, fileno(stdout));
    ::close(saved);
    QVERIFY(loaded);
    QStringList ids;
    for (const abstractItem *c : model.rootItem->children())
        ids << c->ID();
    QCOMPARE(ids, expected);
    capture.seek(0);
    const QString out = QString::fromUtf8(capture.readAll());
    QCOMPARE(out.contains("WARNING ! There are some items with same IDs: 4"), warned);
}

void tst_abstractModel::attachedIDsAreNeverHandedOutAgain()
{
    outlineModel model;
    auto t = tester(&model);
    add(model, "A");
    // A folder from elsewhere keeps the IDs it carries, and so does its text.
    auto *f = new outlineItem(nullptr, "F", "folder", QString(), nullptr, "2");
    new outlineItem(nullptr, "inner", "md", QString(), f, "3");
    auto *loose = new outlineItem(nullptr, "no ID", "md");
    new outlineItem(nullptr, "inner2", "md", QString(), loose, "4");
    // Both subtrees go in at row 1 under the root; carried IDs 2, 3 and 4 are kept, so numbering
    // must skip them.
    model.insertItems({f, loose}, 1);
    QCOMPARE(f->ID(), QString("2"));
    QCOMPARE(f->child(0)->ID(), QString("3"));
    // The item without ID is numbered past every ID of the inserted subtrees.
    QCOMPARE(loose->ID(), QString("5"));
    QCOMPARE(loose->child(0)->ID(), QString("4"));
    // B gets 6, showing that 5 and every carried ID now count as used.
    QCOMPARE(add(model, "B")->ID(), QString("6"));
}

// Copy-paste and move of a folder holding two texts, through the payload.
void tst_abstractModel::copyAndMove_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("expectedIDs");
    QTest::addColumn<QStringList>("expectedTitles");
    QTest::newRow("copy gives new IDs") << int(Qt::CopyAction) << QStringList{"5", "6", "7"}
                                        << QStringList{"Part", "Other", "Part"};
    QTest::newRow("move keeps IDs") << int(Qt::MoveAction) << QStringList{"1", "2", "3"}
                                    << QStringList{"Other", "Part"};
}

// The tree is Part(1) holding One(2) and Two(3), then Other(4); the payload is dropped at the end
// of the root.
void tst_abstractModel::copyAndMove()
{
    QFETCH(int, action);
    QFETCH(QStringList, expectedIDs);
    QFETCH(QStringList, expectedTitles);
    outlineModel model;
    auto t = tester(&model);
    outlineItem *part = folder(model, "Part");
    add(model, "One", "md", part, "one");
    add(model, "Two", "md", part, "two");
    folder(model, "Other");
    part->_lastPath = "outline/0-Part";

    std::unique_ptr<QMimeData> payload(model.mimeData({part->index()}));
    QVERIFY(model.dropMimeData(payload.get(), Qt::DropAction(action), -1, 0, QModelIndex()));
    if (action == Qt::MoveAction) // what the view does after a move
        model.removeIndex(part->index());

    QCOMPARE(titles(model.rootItem), expectedTitles);
    // Both drops append at the root, so the dropped copy or moved item is always the last root
    // child.
    auto *dropped = static_cast<outlineItem *>(model.rootItem->child(model.rootItem->childCount() - 1));
    QCOMPARE(dropped->listAllIDs(), expectedIDs);
    QCOMPARE(titles(dropped), QStringList({"One", "Two"}));
    QCOMPARE(dropped->childItem(1)->text(), QString("two"));
    // The texts "one" and "two" give the folder its two words, showing that the text travelled
    // through the payload.
    QCOMPARE(dropped->wordCount(), 2);
    // A copy has never been saved; a moved item keeps its place on disk.
    QCOMPARE(dropped->_lastPath, action == Qt::CopyAction ? QString() : QString("outline/0-Part"));
}

void tst_abstractModel::dropIntoOwnDescendant_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("topLevel");
    QTest::newRow("move refused") << int(Qt::MoveAction) << false << QStringList{"Book", "After"};
    QTest::newRow("copy lands after the folder") << int(Qt::CopyAction) << true
                                                 << QStringList{"Book", "Book", "After"};
}

// The IDs are Book=1, Part=2, Scene=3 and After=4.
void tst_abstractModel::dropIntoOwnDescendant()
{
    QFETCH(int, action);
    QFETCH(bool, accepted);
    QFETCH(QStringList, topLevel);
    outlineModel model;
    auto t = tester(&model);
    outlineItem *book = folder(model, "Book");
    outlineItem *part = folder(model, "Part", book);
    outlineItem *scene = add(model, "Scene", "md", part);
    folder(model, "After");

    std::unique_ptr<QMimeData> payload(model.mimeData({book->index()}));
    // A move into a descendant of the dragged folder, or onto the folder itself, is refused; a
    // move onto the sibling folder After (ID 4) is allowed.
    QVERIFY(!model.canDropMimeData(payload.get(), Qt::MoveAction, -1, 0, part->index()));
    QVERIFY(!model.canDropMimeData(payload.get(), Qt::MoveAction, -1, 0, book->index()));
    QVERIFY(model.canDropMimeData(payload.get(), Qt::MoveAction, -1, 0, model.getIndexByID("4")));
    // Onto the text inside the folder, and onto the folder itself.
    QCOMPARE(model.dropMimeData(payload.get(), Qt::DropAction(action), -1, 0, scene->index()), accepted);
    QCOMPARE(titles(model.rootItem), topLevel);
    QCOMPARE(model.dropMimeData(payload.get(), Qt::DropAction(action), 0, 0, part->index()), accepted);
    // Each accepted copy lands right after the original Book at the root, not inside it; the
    // second copy sits at index 1.
    if (accepted)
        topLevel.insert(1, "Book");
    QCOMPARE(titles(model.rootItem), topLevel);
    QCOMPARE(titles(part), QStringList{"Scene"});
}

void tst_abstractModel::dropTargets_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected"); // the tree as "parent: children" lines after the drop
    QTest::newRow("onto a folder appends") << int(Qt::MoveAction) << "F" << -1 << "F: a b X";
    QTest::newRow("at a row of a folder") << int(Qt::MoveAction) << "F" << 1 << "F: a X b";
    QTest::newRow("onto the root appends") << int(Qt::CopyAction) << "" << -1 << "Root: F t X";
    QTest::newRow("copy onto a text goes after it") << int(Qt::CopyAction) << "a" << -1 << "F: a X b";
    QTest::newRow("move onto a text fails") << int(Qt::MoveAction) << "a" << -1 << "F: a b";
}

// The tree is F holding a and b, then t; X comes from a separate source model.
void tst_abstractModel::dropTargets()
{
    QFETCH(int, action);
    QFETCH(QString, target);
    QFETCH(int, row);
    QFETCH(QString, expected);
    outlineModel model;
    auto t = tester(&model);
    outlineItem *f = folder(model, "F");
    add(model, "a", "md", f);
    add(model, "b", "md", f);
    add(model, "t");

    // The dragged item comes from elsewhere, under an ID unused here.
    outlineModel source;
    source.insertItem(new outlineItem(nullptr, "X", "md", QString(), nullptr, "9"), 0);
    std::unique_ptr<QMimeData> payload(source.mimeData({source.index(0, 0)}));

    // The target is looked up by title among all IDs; an empty target leaves the invalid index,
    // which stands for the root.
    QModelIndex parent;
    for (const QString &id : model.rootItem->listAllIDs()) {
        if (model.getItemByID(id)->title() == target && !target.isEmpty())
            parent = model.getIndexByID(id);
    }
    const bool ok = model.dropMimeData(payload.get(), Qt::DropAction(action), row, 0, parent);
    const QString parentTitle = expected.section(':', 0, 0);
    // The parent to inspect is named before the colon in expected; anything other than Root means
    // F.
    const abstractItem *p = parentTitle == "Root" ? model.rootItem : f;
    QCOMPARE(parentTitle + ": " + titles(p).join(' '), expected);
    // The drop succeeds exactly when X appears in the expected tree.
    QCOMPARE(ok, expected.contains('X'));
}

// The tree is F holding Inner, which holds deep, then loose at the root.
void tst_abstractModel::payloadDropsDescendantsOfSelectedFolders()
{
    outlineModel model;
    auto t = tester(&model);
    outlineItem *f = folder(model, "F");
    outlineItem *inner = folder(model, "Inner", f);
    outlineItem *deep = add(model, "deep", "md", inner);
    outlineItem *loose = add(model, "loose");

    // The text is selected before its folder, and a deep descendant too.
    std::unique_ptr<QMimeData> payload(
        model.mimeData({deep->index(), f->index(), f->index(Outline::summaryFull), loose->index()}));
    QList<abstractItem *> items;
    // deep is dropped because F covers it, and F's two columns count once, leaving F with its two
    // descendants and then loose.
    QVERIFY(model.decodeMimeData(payload.get(), items));
    QStringList decoded;
    for (abstractItem *i : items)
        decoded << i->title() + "/" + QString::number(i->childCountRecursive());
    QCOMPARE(decoded, QStringList({"F/2", "loose/0"}));
    for (abstractItem *i : items)
        QVERIFY(!i->model() && !i->parent());
    // Decoded items belong to no model or parent, so the caller owns them and must delete them.
    qDeleteAll(items);

    // The payload stays valid after decoding, and a copy appends F and loose again.
    QVERIFY(model.dropMimeData(payload.get(), Qt::CopyAction, -1, 0, QModelIndex()));
    QCOMPARE(titles(model.rootItem), QStringList({"F", "loose", "F", "loose"}));
}

void tst_abstractModel::refusedPayloads_data()
{
    QTest::addColumn<QString>("mime");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("column");
    QTest::newRow("other type") << "text/plain" << QByteArray("<outlineItems><outlineItem title=\"x\"/></outlineItems>") << 0;
    QTest::newRow("not well-formed") << "application/xml" << QByteArray("<outlineItems><outlineItem") << 0;
    QTest::newRow("empty") << "application/xml" << QByteArray() << 0;
    QTest::newRow("other top element") << "application/xml" << QByteArray("<outlineItem title=\"x\"/>") << 0;
    QTest::newRow("column beyond the first") << "application/xml"
                                             << QByteArray("<outlineItems><outlineItem title=\"x\"/></outlineItems>") << 1;
}

// Only application/xml with an outlineItems root at column 0 is taken; IgnoreAction reports
// success while adding nothing.
void tst_abstractModel::refusedPayloads()
{
    QFETCH(QString, mime);
    QFETCH(QByteArray, payload);
    QFETCH(int, column);
    outlineModel model;
    auto t = tester(&model);
    outlineItem *f = folder(model, "F");
    QMimeData data;
    data.setData(mime, payload);
    QVERIFY(!model.canDropMimeData(&data, Qt::MoveAction, -1, column, f->index()));
    QVERIFY(!model.dropMimeData(&data, Qt::MoveAction, -1, column, f->index()));
    if (column == 0)
        QVERIFY(!model.dropMimeData(&data, Qt::CopyAction, -1, column, f->index()));
    QCOMPARE(f->childCount(), 0);
    QVERIFY(model.dropMimeData(&data, Qt::IgnoreAction, -1, column, f->index()));
}

void tst_abstractModel::pasteFromAnotherProjectKeepsIDsUnique()
{
    outlineModel model;
    auto t = tester(&model);
    add(model, "A");
    add(model, "B");
    // A folder of another project whose own ID is free here, but whose text
    // carries an ID in use.
    QMimeData data;
    data.setData("application/xml", "<outlineItems><outlineItem title=\"F\" ID=\"9\" type=\"folder\">"
                                    "<outlineItem title=\"t\" ID=\"2\" type=\"md\"/>"
                                    "</outlineItem></outlineItems>");
    QVERIFY(model.dropMimeData(&data, Qt::CopyAction, -1, 0, QModelIndex()));
    // Listing is depth-first from the root: F keeps its free ID 9, while its text's 2 is taken and
    // becomes 3.
    QCOMPARE(model.rootItem->listAllIDs(), QStringList({"0", "1", "2", "9", "3"}));
    // The kept ID is taken: later items do not get it.
    for (int i = 0; i < 6; ++i)
        add(model, "n");
    const QStringList all = model.rootItem->listAllIDs();
    // Equal set and list sizes mean no ID repeats, so 9 was never handed out again.
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
}

void tst_abstractModel::insertUnderTextFails()
{
    outlineModel model;
    auto t = tester(&model);
    outlineItem *text = add(model, "T");
    auto *item = new outlineItem(nullptr, "x", "md");
    // A text cannot hold children, and a refused insert leaves the item without an ID.
    QVERIFY(!model.insertItem(item, 0, text->index()));
    QCOMPARE(text->childCount(), 0);
    QVERIFY(item->ID().isEmpty());
    // appendItem under a text puts the item right after it instead.
    QVERIFY(model.appendItem(item, text->index(Outline::notes)));
    QCOMPARE(titles(model.rootItem), QStringList({"T", "x"}));
}

void tst_abstractModel::removeFolderWithFirstChild()
{
    outlineModel model;
    auto t = tester(&model);
    add(model, "before");
    outlineItem *f = folder(model, "F");
    outlineItem *first = add(model, "first", "md", f);
    add(model, "second", "md", f);
    add(model, "after");
    // The child and its folder are removed together: the folder leaves the root still holding
    // second, and both go into removed.
    model.removeIndexes({first->index(), f->index(Outline::title)});
    QCOMPARE(titles(model.rootItem), QStringList({"before", "after"}));
    QCOMPARE(titles(f), QStringList({"second"}));
    QVERIFY(model.removed.contains(f));
    QVERIFY(model.removed.contains(first));
    QVERIFY(!f->model());
}

void tst_abstractModel::removeRowsKeepsItemsAndFlagsRemoval()
{
    outlineModel model;
    auto t = tester(&model);
    outlineItem *f = folder(model, "F");
    add(model, "a", "md", f, "one two");
    outlineItem *b = add(model, "b", "md", f, "three");
    QList<bool> seen;
    // _removingRows is true while rowsAboutToBeRemoved fires and false again by rowsRemoved.
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [&] { seen << model._removingRows; });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [&] { seen << model._removingRows; });
    QVERIFY(model.removeRows(1, 1, f->index()));
    QCOMPARE(seen, QList<bool>({true, false}));
    QCOMPARE(model.removed, QList<abstractItem *>{b});
    // Removing b drops its one word, leaving the two of "one two".
    QCOMPARE(f->wordCount(), 2);
    // Only one child is left, so row 1 no longer exists and removeRows fails.
    QVERIFY(!model.removeRows(1, 1, f->index()));
    // A removed item can still be edited by whoever holds it.
    b->setData(Outline::text, "still alive");
    // The detached b still counts its own words, but the folder is no longer affected by it.
    QCOMPARE(b->wordCount(), 2);
    QCOMPARE(f->wordCount(), 2);
}

// The tree is Book(1) holding Part(2), which holds Scene(3).
void tst_abstractModel::paths()
{
    outlineModel model;
    auto t = tester(&model);
    outlineItem *book = folder(model, "Book");
    outlineItem *part = folder(model, "Part", book);
    outlineItem *scene = add(model, "Scene", "md", part);
    // The path joins titles with " > " and leaves the root out; pathID leaves it out too, except
    // for the root's own.
    QCOMPARE(scene->path(), QString("Book > Part > Scene"));
    QCOMPARE(book->path(), QString("Book"));
    using pairs = QList<QPair<QString, QString>>;
    QCOMPARE(scene->pathID(), pairs({{"1", "Book"}, {"2", "Part"}, {"3", "Scene"}}));
    QCOMPARE(model.rootItem->pathID(), pairs({{"0", "Root"}}));
    // The root sits outside the levels and rows: level -1, row -1, no siblings. siblings includes
    // the item itself.
    QCOMPARE(model.rootItem->level(), -1);
    QCOMPARE(book->level(), 0);
    QCOMPARE(scene->level(), 2);
    QCOMPARE(scene->siblings(), QList<abstractItem *>{scene});
    QCOMPARE(model.rootItem->siblings(), QList<abstractItem *>());
    QCOMPARE(model.rootItem->row(), -1);
    QCOMPARE(model.rootItem->childCountRecursive(), 3);
}

void tst_abstractModel::lookupByID()
{
    outlineModel model;
    auto t = tester(&model);
    // Three items share ID 7: the folder first, the text inside it, and second.
    QVERIFY(model.loadFromXML("<outlineItem title=\"Root\" ID=\"0\" type=\"folder\">"
                              "<outlineItem title=\"first\" ID=\"7\" type=\"folder\">"
                              "<outlineItem title=\"inside first\" ID=\"7\" type=\"md\"/></outlineItem>"
                              "<outlineItem title=\"second\" ID=\"7\" type=\"md\"/>"
                              "</outlineItem>",
                              true));
    // Lookup returns the first match in depth-first order, which is the folder.
    abstractItem *first = model.getItemByID("7");
    QCOMPARE(first->title(), QString("first"));
    // Ignoring an item skips its whole subtree.
    QCOMPARE(model.getItemByID("7", first)->title(), QString("second"));
    QCOMPARE(model.getItemByID("0"), model.rootItem);
    QVERIFY(!model.getItemByID("8"));
    QVERIFY(!model.getIndexByID("8").isValid());
    // The column argument picks the column of the returned index.
    QCOMPARE(model.getIndexByID("7", Outline::notes), model.index(0, Outline::notes));
    QCOMPARE(model.ID(model.index(1, 3)), QString("7"));
    QVERIFY(model.ID(QModelIndex()).isNull());
}

// A path is a comma-separated list of row numbers, starting at the root.
void tst_abstractModel::indexFromPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("top level") << "1" << "B";
    QTest::newRow("nested") << "0,1" << "a2";
    // Row 5 of A does not exist, so it is skipped and the next 0 picks a1.
    QTest::newRow("out of range skipped") << "0,5,0" << "a1";
    // Empty and non-numeric parts are skipped, leaving 0 then 1, which gives A then a2.
    QTest::newRow("empty and junk skipped") << ",x,0,,1" << "a2";
}

void tst_abstractModel::indexFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    outlineModel model;
    auto t = tester(&model);
    outlineItem *a = folder(model, "A");
    add(model, "a1", "md", a);
    add(model, "a2", "md", a);
    add(model, "B");
    const QModelIndex i = model.indexFromPath(path);
    QCOMPARE(i.isValid() ? model.data(i).toString() : QString(""), title);
}

// maxLevel counts the levels that hold items: 0 when empty, 1 with a top-level folder, 3 for A > B
// > x.
void tst_abstractModel::maxLevel()
{
    outlineModel model;
    auto t = tester(&model);
    QCOMPARE(model.maxLevel(), 0);
    outlineItem *a = folder(model, "A");
    QCOMPARE(model.maxLevel(), 1);
    add(model, "x", "md", folder(model, "B", a));
    QCOMPARE(model.maxLevel(), 3);
}

void tst_abstractModel::itemXML_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("xml");
    // Attributes come in a fixed order, compile defaults to 2, and an empty text writes no
    // attribute.
    QTest::newRow("plain") << "Scene" << "" << "<outlineItem title=\"Scene\" ID=\"3\" type=\"md\" compile=\"2\" lastPath=\"\"/>";
    // Control characters other than line feed, carriage return and tab are removed, \f and \v
    // included.
    QTest::newRow("control characters dropped")
        << QString("A\fB\x01" "C\x1f") << "a\vb"
        << "<outlineItem title=\"ABC\" ID=\"3\" type=\"md\" compile=\"2\" text=\"ab\" lastPath=\"\"/>";
    // Line breaks and tabs become numeric references, so they survive attribute value
    // normalisation.
    QTest::newRow("line breaks as references")
        << "S" << "one\ntwo\r\nthree\tfour"
        << "<outlineItem title=\"S\" ID=\"3\" type=\"md\" compile=\"2\" text=\"one&#10;two&#13;&#10;three&#9;four\" lastPath=\"\"/>";
    // Non-ASCII characters become hex references, and the astral character becomes one reference
    // rather than a surrogate pair; the apostrophe is left as is, since attributes use double
    // quotes.
    QTest::newRow("non-ASCII as references")
        << QString::fromUtf8("Thé 😀") << QString::fromUtf8("\"<&>'")
        << "<outlineItem title=\"Th&#xE9; &#x1F600;\" ID=\"3\" type=\"md\" compile=\"2\" text=\"&quot;&lt;&amp;&gt;'\" lastPath=\"\"/>";
    // Code points that XML does not allow are removed rather than escaped.
    QTest::newRow("lone surrogate and non-characters dropped")
        << QString("a") + QChar(0xD800) + "b" + QChar(0xFFFE) + QChar(0xFFFF) << ""
        << "<outlineItem title=\"ab\" ID=\"3\" type=\"md\" compile=\"2\" lastPath=\"\"/>";
}

void tst_abstractModel::itemXML()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, xml);
    // The item is built on its own with ID 3; the text is set only when the row gives one.
    outlineItem item(nullptr, title, "md", QString(), nullptr, "3");
    if (!text.isEmpty())
        item.setData(Outline::text, text);
    QCOMPARE(item.toXML(), xml);
}

void tst_abstractModel::xmlRoundTripKeepsLineBreaks()
{
    outlineItem part(nullptr, "Part", "folder", QString(), nullptr, "1");
    part.setData(Outline::goal, 500);
    part.setData(Outline::compile, 0);
    part._lastPath = "outline/0-Part";
    auto *scene = new outlineItem(nullptr, "S", "md", QString(), &part, "2");
    scene->setData(Outline::text, "b\r\nc\nd");
    scene->setData(Outline::notes, "x\ty");
    scene->appendRevision(100, "a\n");
    const QString xml = part.toXML();
    // The goal is written as setGoal, and revisions nest inside their item with text escaped like
    // any attribute.
    QCOMPARE(xml, QString("<outlineItem title=\"Part\" ID=\"1\" type=\"folder\" compile=\"0\" setGoal=\"500\" "
                          "lastPath=\"outline/0-Part\">"
                          "<outlineItem title=\"S\" ID=\"2\" type=\"md\" notes=\"x&#9;y\" compile=\"2\" "
                          "text=\"b&#13;&#10;c&#10;d\" lastPath=\"\">"
                          "<revision timestamp=\"100\" text=\"a&#10;\"/>"
                          "</outlineItem></outlineItem>"));

    // The constructor's XML argument rebuilds children, revisions, lastPath, goal and compile, and
    // writing again gives the same text.
    outlineItem back(nullptr, QString(), "folder", xml);
    QCOMPARE(back.childCount(), 1);
    auto *s = back.childItem(0);
    QCOMPARE(s->text(), QString("b\r\nc\nd"));
    QCOMPARE(s->data(Outline::notes).toString(), QString("x\ty"));
    QCOMPARE(s->revisions().size(), 1);
    QCOMPARE(s->revisions().first().text, QString("a\n"));
    QCOMPARE(back._lastPath, QString("outline/0-Part"));
    QCOMPARE(back.data(Outline::goal).toInt(), 500);
    QVERIFY(!back.compile());
    QCOMPARE(back.toXML(), xml);
}

// The model holds Thé(1) with text x, then B(2).
void tst_abstractModel::mimePayloadIsCompact()
{
    outlineModel model;
    auto t = tester(&model);
    add(model, QString::fromUtf8("Thé"), "md", nullptr, "x");
    add(model, "B", "folder");
    std::unique_ptr<QMimeData> mime(model.mimeData({model.index(1, 0), model.index(0, 1), model.index(0, 0)}));
    QCOMPARE(model.mimeTypes(), QStringList{"application/xml"});
    // The payload is one line without a declaration, Thé written as a reference. B comes first, as
    // it was selected first, and row 0's two columns give one item.
    QCOMPARE(mime->data("application/xml"),
             QByteArray("<outlineItems>"
                        "<outlineItem title=\"B\" ID=\"2\" type=\"folder\" compile=\"2\" lastPath=\"\"/>"
                        "<outlineItem title=\"Th&#xE9;\" ID=\"1\" type=\"md\" compile=\"2\" text=\"x\" lastPath=\"\"/>"
                        "</outlineItems>"));
}

// Unlike the payload, the saved form has a declaration, two-space indentation and raw UTF-8 for
// Thé.
void tst_abstractModel::saveToXMLIsPrettyUtf8()
{
    outlineModel model;
    auto t = tester(&model);
    outlineItem *f = folder(model, QString::fromUtf8("Thé"));
    add(model, "S", "md", f, "a\nb");
    QCOMPARE(model.saveToXML(),
             QString::fromUtf8("<?xml version='1.0' encoding='UTF-8'?>\n"
                               "<outlineItem title=\"Root\" ID=\"0\" type=\"folder\" compile=\"2\" lastPath=\"\">\n"
                               "  <outlineItem title=\"Thé\" ID=\"1\" type=\"folder\" compile=\"2\" lastPath=\"\">\n"
                               "    <outlineItem title=\"S\" ID=\"2\" type=\"md\" compile=\"2\" text=\"a&#10;b\" lastPath=\"\"/>\n"
                               "  </outlineItem>\n"
                               "</outlineItem>\n")
                 .toUtf8());
}

void tst_abstractModel::loadFromXML()
{
    outlineModel model;
    auto t = tester(&model);
    outlineItem *old = add(model, "old", "md", nullptr, "old text");
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write("<?xml version='1.0' encoding='UTF-8'?>\n"
               "<outlineItem title=\"Root\" ID=\"0\" type=\"folder\">\n"
               "  <outlineItem title=\"Part\" ID=\"4\" type=\"folder\">\n"
               "    <outlineItem title=\"S\" ID=\"5\" type=\"md\" text=\"one two three\" setGoal=\"6\"/>\n"
               "  </outlineItem>\n"
               "</outlineItem>\n");
    file.close();
    // A single argument is a file name; the earlier tests pass the XML itself with true.
    QVERIFY(model.loadFromXML(file.fileName()));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.rootItem->ID(), QString("0"));
    auto *part = static_cast<outlineItem *>(model.getItemByID("4"));
    QCOMPARE(part->wordCount(), 3);
    // The folder takes its child's three words against the goal of 6, so 3 / 6 = 0.5.
    QCOMPARE(part->data(Outline::goalPercentage).toDouble(), 0.5);
    // IDs 0, 4 and 5 are taken after the load, so the lowest free number, 1, comes next.
    QCOMPARE(add(model, "new")->ID(), QString("1"));
    // The old tree is kept for whoever still holds its items, out of the model.
    QCOMPARE(old->text(), QString("old text"));
    QVERIFY(!old->model());
}

void tst_abstractModel::loadFromXMLRefusesBadInput_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("not well-formed") << "<outlineItem title=\"Root\"";
    QTest::newRow("other element") << "<outlineItems/>";
    QTest::newRow("empty") << "";
}

void tst_abstractModel::loadFromXMLRefusesBadInput()
{
    QFETCH(QString, xml);
    outlineModel model;
    auto t = tester(&model);
    add(model, "kept");
    // Refused XML, or a file that cannot be opened, leaves the current tree in place.
    QVERIFY(!model.loadFromXML(xml, true));
    QCOMPARE(titles(model.rootItem), QStringList{"kept"});
    QVERIFY(!model.loadFromXML("/nonexistent/outline.xml"));
    QCOMPARE(titles(model.rootItem), QStringList{"kept"});
}

void tst_abstractModel::modelSetData()
{
    outlineModel model;
    auto t = tester(&model);
    outlineItem *s = add(model, "S", "md", nullptr, "text");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Setting the same text again changes nothing: no dataChanged signal and no revision.
    QVERIFY(model.setData(s->index(Outline::text), "text"));
    QCOMPARE(changed.count(), 0);
    QVERIFY(s->revisions().isEmpty());

    // Changing the type reports the title column as well as the type column.
    QVERIFY(model.setData(s->index(Outline::type), "folder"));
    QList<int> columns;
    for (const auto &args : changed)
        columns << args.at(0).toModelIndex().column();
    QVERIFY(columns.contains(Outline::type));
    QVERIFY(columns.contains(Outline::title));

    // The check box of the compile column stores 0 or 2.
    QVERIFY(model.setData(s->index(Outline::compile), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(s->data(Outline::compile).toInt(), 0);
    QCOMPARE(model.data(s->index(Outline::compile), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

void tst_abstractModel::flags_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("absent");
    // added bits must all be set and absent bits all clear; a zero mask checks nothing.
    const int editable = Qt::ItemIsEditable, drag = Qt::ItemIsDragEnabled, drop = Qt::ItemIsDropEnabled,
              check = Qt::ItemIsUserCheckable;
    // The invalid index stands for the root, which only accepts drops.
    QTest::newRow("root") << "" << 0 << drop << (editable | drag | check);
    QTest::newRow("folder title") << "folder" << 0 << (editable | drag | drop) << check;
    QTest::newRow("text title") << "md" << 0 << (editable | drag) << drop;
    QTest::newRow("compile") << "md" << int(Outline::compile) << (editable | check) << (drag | drop);
    QTest::newRow("word count") << "folder" << int(Outline::wordCount) << 0 << (editable | drag | drop);
    QTest::newRow("percentage") << "md" << int(Outline::goalPercentage) << 0 << editable;
    QTest::newRow("summary") << "folder" << int(Outline::summarySentence) << editable << (drag | drop | check);
}

void tst_abstractModel::flags()
{
    QFETCH(QString, type);
    QFETCH(int, column);
    QFETCH(int, added);
    QFETCH(int, absent);
    outlineModel model;
    auto t = tester(&model);
    // An empty type means the root's invalid index rather than a new item.
    const QModelIndex i = type.isEmpty() ? QModelIndex() : add(model, "x", type)->index(column);
    const int f = int(model.flags(i));
    QCOMPARE(f & added, added);
    QCOMPARE(f & absent, 0);
}

void tst_abstractModel::headerData_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QSize>("size");
    QTest::newRow("title") << int(Outline::title) << "Title" << QSize();
    // The header's own width: "Compile" shows whole in every language.
    QTest::newRow("compile") << int(Outline::compile) << "Compile" << QSize();
    QTest::newRow("wordCount") << int(Outline::wordCount) << "Word count" << QSize();
    // Only goalPercentage has a size hint, 100 by 30; the others return an invalid size.
    QTest::newRow("goalPercentage") << int(Outline::goalPercentage) << "%" << QSize(100, 30);
    // A column without a label shows its member name as text.
    QTest::newRow("member name") << int(Outline::summarySentence) << "summarySentence" << QSize();
    QTest::newRow("customIcon") << int(Outline::customIcon) << "customIcon" << QSize();
}

void tst_abstractModel::headerData()
{
    QFETCH(int, section);
    QFETCH(QString, label);
    QFETCH(QSize, size);
    outlineModel model;
    QCOMPARE(model.headerData(section, Qt::Horizontal).toString(), label);
    QCOMPARE(model.headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString(), label);
    QCOMPARE(model.headerData(section, Qt::Horizontal, Qt::SizeHintRole).toSize(), size);
    // The size hint is the same for vertical sections with the same number.
    QCOMPARE(model.headerData(section, Qt::Vertical, Qt::SizeHintRole).toSize(), size);
    // columnCount is 18, matching Outline members 0 to 17.
    QCOMPARE(model.columnCount(), 18);
}

QTEST_MAIN(tst_abstractModel)
#include "tst_abstractModel.moc"
