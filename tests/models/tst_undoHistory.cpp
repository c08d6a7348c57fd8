// The project's undo history: every kind of change a writer makes to the
// models, undone, gives back the same project (outline dump, texts,
// revisions, the very item objects), and redone gives the state after.

#include "core/base/enums.h"
#include "core/import/importJob.h"
#include "core/import/markdownImporter.h"
#include "core/import/outlineImport.h"
#include "core/models/changeRecorder.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/referenceGuard.h"
#include "core/models/projectModels.h"
#include "core/models/worldModel.h"
#include "core/settings/projectSettings.h"
#include "ui/session/projectHistory.h"
#include "ui/views/textEditView.h"

#include "projectDump.h"
#include "projectGenerator.h"

#include <QMimeData>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUndoStack>
#include <QtTest>

#include <functional>

namespace {

// Each test builds its own fixture: fresh models filled by projectGenerator, then a history
// attached to them. Since attach comes last, the generated content and the added revisions are not
// in the undo stack, which starts empty.
struct fixture {
    QObject owner;
    projectModels models;
    projectHistory history;
    // Holds the Markdown file written by the import row; it is removed together with the fixture.
    QTemporaryDir tmp;

    fixture()
    {
        // Settings are reset because the "text with a new revision" row turns keepRevisions on,
        // and that must not carry over to the next row.
        projectSettings::instance()->reset();
        models.createEmpty(&owner);
        setCurrentModels(&models);
        projectGenerator::size s;
        s.chapters = 3;
        // 3 chapters of 4 texts each, so item(c, s) is valid for c in 0..2 and s in 0..3; texts
        // are titled per chapter, so item(0, 1) and item(1, 1) are both "Scene 2".
        s.textsPerChapter = 4;
        s.wordsPerText = 12;
        s.characters = 3;
        s.plots = 2;
        s.worldEntries = 12;
        projectGenerator::generate(&models, s);
        // Earlier versions of a text, which must come back with it.
        outlineItem *scene = item(0, 1);
        // Scene 2 of chapter 0 gets two revisions, which the removal and revision rows must bring
        // back or change.
        scene->appendRevision(1000, QStringLiteral("first version"));
        scene->appendRevision(2000, QStringLiteral("second version"));
        history.attach(models);
    }
    // Clears the current models so nothing points at the fixture's models once they are destroyed.
    ~fixture() { setCurrentModels(nullptr); }

    outlineModel *outline() const { return models.mdlOutline; }
    // With scene left at -1 this returns the chapter itself; neither number is checked against the
    // child count.
    outlineItem *item(int chapter, int scene = -1) const
    {
        auto *c = static_cast<outlineItem *>(outline()->rootItem->child(chapter));
        return scene < 0 ? c : static_cast<outlineItem *>(c->child(scene));
    }
    QModelIndex index(int chapter, int scene = -1) const { return outline()->indexFromItem(item(chapter, scene)); }
    // A text snapshot of the whole project; undo must give back exactly the snapshot taken before
    // the action.
    QString dump() const { return projectDump::dump(&models); }
};

using action = std::function<void(fixture &)>;

} // namespace

// Lets std::function actions be passed through QTest data columns.
Q_DECLARE_METATYPE(action)

class tst_undoHistory : public QObject
{
    Q_OBJECT

private slots:
    void undoRedo_data();
    void undoRedo();
    void removedItemsComeBackWhole();
    void keystrokesInOneFieldMerge();
    void replayingRecordsNothing();
    void historyDroppedWithItsModels();
    void sameIconAgainRecordsNothing();
    void editorKeepsItsHistoryWhenAnotherPaneWrites();
};

// Each row pairs one writer action with the undo text expected for it. Rows that touch the models
// several times wrap the work in a changeGroup, whose name becomes the single entry's text. Rows
// without a group expect an automatic name such as "Insert “New”", "Delete 3 item(s)" or "Move
// “Scene 1”".
void tst_undoHistory::undoRedo_data()
{
    QTest::addColumn<action>("act");
    QTest::addColumn<QString>("name");

    // Every column row edits Scene 2 of chapter 0. The expected name is "Change <column> of “Scene
    // 2”", except the title, which gives "Rename".
    auto setColumn = [](int column, const QVariant &value) {
        return action([column, value](fixture &f) {
            f.outline()->setData(f.index(0, 1).sibling(f.index(0, 1).row(), column), value);
        });
    };

    QTest::newRow("insert") << action([](fixture &f) {
        f.outline()->insertItem(new outlineItem(nullptr, QStringLiteral("New"), QStringLiteral("md")), 1, f.index(0));
    }) << QStringLiteral("Insert “New”");
    QTest::newRow("remove a folder with texts and revisions") << action([](fixture &f) {
        // The group lives until the lambda returns, so the folder, its texts and the revisions all
        // go into one named entry.
        const changeGroup g(f.history.recorder(), QStringLiteral("Delete “Chapter 1”"));
        f.outline()->removeIndexes({f.index(0)});
    }) << QStringLiteral("Delete “Chapter 1”");
    QTest::newRow("remove texts of several folders") << action([](fixture &f) {
        // Texts from two chapters removed in one call still make a single entry, "Delete 3
        // item(s)".
        f.outline()->removeIndexes({f.index(0, 1), f.index(0, 3), f.index(2, 0)});
    }) << QStringLiteral("Delete 3 item(s)");
    QTest::newRow("move rows") << action([](fixture &f) {
        // Moves rows 0 and 1 of chapter 0 into chapter 1 at row 1.
        f.outline()->moveRows(f.index(0), 0, 2, f.index(1), 1);
    }) << QStringLiteral("Move 2 item(s)");
    QTest::newRow("move rows down in one folder") << action([](fixture &f) {
        // A single moved item is named by its title rather than by a count.
        f.outline()->moveRows(f.index(1), 0, 1, f.index(1), 3);
    }) << QStringLiteral("Move “Scene 1”");
    QTest::newRow("drag and drop of items from two folders") << action([](fixture &f) {
        // Items taken from two folders, including a later row before earlier ones, are moved as
        // one entry.
        f.outline()->moveItems({f.item(2, 3), f.item(0, 1), f.item(0, 2)}, 1, f.index(1));
    }) << QStringLiteral("Move 3 item(s)");
    QTest::newRow("rename") << setColumn(Outline::title, QStringLiteral("Renamed")) << QStringLiteral("Rename “Scene 2”");
    QTest::newRow("POV") << setColumn(Outline::POV, QStringLiteral("2")) << QStringLiteral("Change POV of “Scene 2”");
    QTest::newRow("label") << setColumn(Outline::label, QStringLiteral("3")) << QStringLiteral("Change Label of “Scene 2”");
    QTest::newRow("status") << setColumn(Outline::status, QStringLiteral("0")) << QStringLiteral("Change Status of “Scene 2”");
    QTest::newRow("compile") << setColumn(Outline::compile, 0) << QStringLiteral("Change Compile of “Scene 2”");
    QTest::newRow("one line summary") << setColumn(Outline::summarySentence, QStringLiteral("Other"))
                                      << QStringLiteral("Change One line summary of “Scene 2”");
    QTest::newRow("full summary") << setColumn(Outline::summaryFull, QStringLiteral("Long"))
                                  << QStringLiteral("Change Full summary of “Scene 2”");
    QTest::newRow("notes") << setColumn(Outline::notes, QStringLiteral("New notes"))
                           << QStringLiteral("Change Notes of “Scene 2”");
    QTest::newRow("goal") << setColumn(Outline::goal, 40) << QStringLiteral("Change Goal of “Scene 2”");
    QTest::newRow("custom icon") << action([](fixture &f) { f.item(0, 1)->setCustomIcon(QStringLiteral("star")); })
                                 << QStringLiteral("Change Icon of “Scene 2”");
    QTest::newRow("text with a new revision") << action([](fixture &f) {
        // With revisions kept, the text change also adds a revision, and undo must remove both.
        projectSettings::instance()->setKeepRevisions(true);
        f.item(0, 1)->setData(Outline::text, QStringLiteral("A whole new text"));
    }) << QStringLiteral("Text of “Scene 2”");
    QTest::newRow("restore a revision") << action([](fixture &f) { f.item(0, 1)->restoreRevision(0); })
                                        << QStringLiteral("Text of “Scene 2”");
    // Only the revision list changes here, so the entry is named "Revisions", not "Text".
    QTest::newRow("delete a revision") << action([](fixture &f) { f.item(0, 1)->deleteRevisionAt(1); })
                                       << QStringLiteral("Revisions of “Scene 2”");
    QTest::newRow("merge") << action([](fixture &f) {
        const changeGroup g(f.history.recorder(), QStringLiteral("Merge"));
        f.item(0, 0)->mergeWith({f.item(0, 1), f.item(0, 2)});
    }) << QStringLiteral("Merge");
    QTest::newRow("split at a position") << action([](fixture &f) {
        const changeGroup g(f.history.recorder(), QStringLiteral("Split"));
        f.item(1, 2)->splitAt(10, 3);
    }) << QStringLiteral("Split");
    QTest::newRow("split a folder at marks") << action([](fixture &f) {
        const changeGroup g(f.history.recorder(), QStringLiteral("Split"));
        f.item(2)->split(QStringLiteral(" "));
    }) << QStringLiteral("Split");
    QTest::newRow("paste") << action([](fixture &f) {
        const QScopedPointer<QMimeData> data(f.outline()->mimeData({f.index(0), f.index(1, 1)}));
        // Row -1 drops the copies onto the parent item itself; the chapter and one text arrive as
        // one "Insert 2 item(s)" entry.
        f.outline()->dropMimeData(data.data(), Qt::CopyAction, -1, 0, f.index(2, 0));
    }) << QStringLiteral("Insert 2 item(s)");
    QTest::newRow("duplicate into the same folder") << action([](fixture &f) {
        const QScopedPointer<QMimeData> data(f.outline()->mimeData({f.index(1, 1)}));
        // A copy of Scene 2 is dropped back into its own chapter at row 2.
        f.outline()->dropMimeData(data.data(), Qt::CopyAction, 2, 0, f.index(1));
    }) << QStringLiteral("Insert “Scene 2”");
    QTest::newRow("import") << action([](fixture &f) {
        const QString path = f.tmp.filePath(QStringLiteral("notes.md"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("# Part\n\nSome words.\n\n## Inner\n\nMore words.\n");
        file.close();
        markdownImporter importer;
        importJob job;
        outlineImport::options o;
        o.topLevel = true;
        outlineImport run(importer, o);
        // build prepares the import without touching the outline, so only insertInto runs inside
        // the group and is recorded.
        QVERIFY(run.build(path, f.outline(), job));
        const changeGroup g(f.history.recorder(), QStringLiteral("Import"));
        QVERIFY(run.insertInto(f.outline(), job));
    }) << QStringLiteral("Import");
    QTest::newRow("character field") << action([](fixture &f) {
        // Character edits are named after the character, here row 1, "Person 1".
        f.models.mdlCharacter->setData(f.models.mdlCharacter->index(1, Character::motivation), QStringLiteral("Revenge"));
    }) << QStringLiteral("Edit character “%1”").arg(QStringLiteral("Person 1"));
    QTest::newRow("character added") << action([](fixture &f) { f.models.mdlCharacter->addCharacter(); })
                                     << QStringLiteral("Add character “New character”");
    QTest::newRow("character removed with the POVs naming it") << action([](fixture &f) {
        const changeGroup g(f.history.recorder(), QStringLiteral("Remove character"));
        // The row name says the outline POVs naming this character go too; the group keeps all of
        // it in one entry.
        referenceGuard::removeCharacter(f.models, f.models.mdlCharacter->ID(1));
    }) << QStringLiteral("Remove character");
    QTest::newRow("character info added") << action([](fixture &f) {
        f.models.mdlCharacter->addCharacterInfo(f.models.mdlCharacter->ID(0));
    }) << QStringLiteral("Edit character “%1”").arg(QStringLiteral("Person 0"));
    QTest::newRow("character colour") << action([](fixture &f) {
        f.models.mdlCharacter->character(2)->setColor(QColor(1, 2, 3));
    }) << QStringLiteral("Edit character “%1”").arg(QStringLiteral("Person 2"));
    QTest::newRow("plot step") << action([](fixture &f) {
        f.models.mdlPlots->addSubPlot(f.models.mdlPlots->index(0, 0));
    }) << QStringLiteral("Edit Plots");
    QTest::newRow("plot field") << action([](fixture &f) {
        f.models.mdlPlots->setData(f.models.mdlPlots->index(1, Plot::name), QStringLiteral("Other plot"));
    }) << QStringLiteral("Edit Plots");
    QTest::newRow("world entry added") << action([](fixture &f) {
        f.models.mdlWorld->addItem(QStringLiteral("Harbour"), f.models.mdlWorld->item(0));
    }) << QStringLiteral("Edit World");
    QTest::newRow("world entry removed") << action([](fixture &f) {
        // Removes the second child of the first world entry.
        f.models.mdlWorld->removeRow(1, f.models.mdlWorld->index(0, 0));
    }) << QStringLiteral("Edit World");
    QTest::newRow("general field") << action([](fixture &f) {
        f.models.mdlFlatData->setData(f.models.mdlFlatData->index(0, 1), QStringLiteral("Another title"));
    }) << QStringLiteral("Edit General");
    QTest::newRow("label renamed") << action([](fixture &f) {
        f.models.mdlLabels->setData(f.models.mdlLabels->index(2, 0), QStringLiteral("Ochre"));
    }) << QStringLiteral("Edit Labels");
    QTest::newRow("label removed with the items renumbered") << action([](fixture &f) {
        const changeGroup g(f.history.recorder(), QStringLiteral("Remove label"));
        // Removes label rows 1 and 3; the outline items are renumbered in the same group, so undo
        // restores both the list and the items.
        f.outline()->removeListRows(f.models.mdlLabels, Outline::label, {1, 3});
    }) << QStringLiteral("Remove label");
}

// For every row: the action changes the dump, the change is one entry with the expected name, and
// two rounds of undo and redo give back exactly the before and after snapshots.
void tst_undoHistory::undoRedo()
{
    QFETCH(action, act);
    QFETCH(QString, name);
    fixture f;
    const QString before = f.dump();
    act(f);
    // Every test flushes the recorder before reading the stack or the dump, so the change is
    // recorded as an entry first.
    f.history.recorder()->flush();
    const QString after = f.dump();
    // An action that changed nothing would make the undo and redo checks below meaningless.
    QVERIFY(after != before);
    // One action of the writer, one entry, named after it.
    QCOMPARE(f.history.stack()->count(), 1);
    QCOMPARE(f.history.stack()->undoText(), name);

    // A second round catches state that comes back correctly only on the first replay.
    for (int round = 0; round < 2; ++round) {
        f.history.undo();
        COMPARE_DUMPS(f.dump(), before);
        f.history.redo();
        COMPARE_DUMPS(f.dump(), after);
    }
    // Replaying added nothing to the history.
    QCOMPARE(f.history.stack()->count(), 1);
}

void tst_undoHistory::removedItemsComeBackWhole()
{
    fixture f;
    outlineItem *chapter = f.item(0);
    outlineItem *scene = f.item(0, 1);
    const QList<outlineItem::revision> revisions = scene->revisions();
    const QString text = scene->text();
    // The ternary gives 0 for a root with no children; otherwise the word count is that of the
    // whole outline.
    const int words = f.outline()->rootItem->childCount() ? static_cast<outlineItem *>(f.outline()->rootItem)->wordCount() : 0;
    f.outline()->removeIndexes({f.index(0)});
    f.history.recorder()->flush();
    // A lower count shows the removal took effect before undo is checked.
    QVERIFY(static_cast<outlineItem *>(f.outline()->rootItem)->wordCount() < words);
    f.history.undo();
    // The very objects, in place: open editors and persistent indexes follow them.
    QCOMPARE(f.item(0), chapter);
    QCOMPARE(f.item(0, 1), scene);
    QCOMPARE(scene->text(), text);
    QCOMPARE(scene->revisions(), revisions);
    QCOMPARE(f.outline()->getItemByID(scene->ID()), scene);
    QCOMPARE(static_cast<outlineItem *>(f.outline()->rootItem)->wordCount(), words);
}

void tst_undoHistory::keystrokesInOneFieldMerge()
{
    fixture f;
    const QModelIndex title = f.index(1, 0);
    const QString original = title.data().toString();
    // Three edits of one field, each flushed, are expected to merge into one entry.
    for (const QString &typed : {QStringLiteral("A"), QStringLiteral("Ab"), QStringLiteral("Abc")}) {
        f.outline()->setData(title, typed);
        f.history.recorder()->flush();
    }
    QCOMPARE(f.history.stack()->count(), 1);
    // Another field is another entry.
    f.outline()->setData(title.sibling(title.row(), Outline::notes), QStringLiteral("n"));
    f.history.recorder()->flush();
    QCOMPARE(f.history.stack()->count(), 2);
    f.history.undo();
    f.history.undo();
    // Two undos go back past both entries to the original title, and one redo restores the last
    // typed value, "Abc", not a middle step.
    QCOMPARE(title.data().toString(), original);
    f.history.redo();
    QCOMPARE(title.data().toString(), QStringLiteral("Abc"));
}

void tst_undoHistory::replayingRecordsNothing()
{
    fixture f;
    f.outline()->removeIndexes({f.index(1, 1)});
    f.history.recorder()->flush();
    f.history.undo();
    // Undo replays the model changes, and flushing afterwards must not record them as a new entry.
    f.history.recorder()->flush();
    QCOMPARE(f.history.stack()->count(), 1);
    QVERIFY(f.history.canRedo());
    // A new change after an undo takes the place of what could be redone.
    f.outline()->setData(f.index(1, 1), QStringLiteral("x"));
    f.history.recorder()->flush();
    QVERIFY(!f.history.canRedo());
    QCOMPARE(f.history.stack()->count(), 1);
    QCOMPARE(f.history.stack()->undoText(), QStringLiteral("Rename “Scene 2”"));
}

void tst_undoHistory::historyDroppedWithItsModels()
{
    fixture f;
    f.outline()->removeIndexes({f.index(1)});
    f.history.recorder()->flush();
    QVERIFY(f.history.canUndo());
    // A project opening: new models, an empty history that records them.
    projectModels fresh;
    fresh.createEmpty(&f.owner);
    // Attaching new models empties the history; afterwards only the new models' changes are
    // recorded.
    f.history.attach(fresh);
    QVERIFY(!f.history.canUndo());
    fresh.mdlOutline->insertItem(new outlineItem(nullptr, QStringLiteral("N"), QStringLiteral("md")), 0);
    f.history.recorder()->flush();
    QCOMPARE(f.history.stack()->count(), 1);
    // The old models record no more.
    f.outline()->removeIndexes({f.index(0)});
    f.history.recorder()->flush();
    QCOMPARE(f.history.stack()->count(), 1);
}

void tst_undoHistory::sameIconAgainRecordsNothing()
{
    fixture f;
    QStandardItem *label = f.models.mdlLabels->item(1);
    QVERIFY(!label->icon().isNull());
    // The model announces it, but nothing changed: no entry.
    label->setIcon(label->icon());
    f.history.recorder()->flush();
    QCOMPARE(f.history.stack()->count(), 0);
}

void tst_undoHistory::editorKeepsItsHistoryWhenAnotherPaneWrites()
{
    fixture f;
    // Both views edit the text column of the same item, the third text of chapter 0.
    const QModelIndex text = f.index(0, 2).sibling(f.index(0, 2).row(), Outline::text);
    textEditView a;
    textEditView b;
    for (textEditView *v : {&a, &b}) {
        v->setColumn(Outline::text);
        v->setModel(f.outline());
        v->setCurrentModelIndex(text);
    }
    // Pane B types and writes back.
    QTextCursor cb(b.document());
    cb.movePosition(QTextCursor::End);
    cb.insertText(QStringLiteral(" typed in B"));
    // Writes B's document back into the model.
    b.submit();
    QVERIFY(b.document()->isUndoAvailable());
    // Pane A writes back another change of the same text.
    QTextCursor ca(a.document());
    ca.movePosition(QTextCursor::Start);
    ca.insertText(QStringLiteral("Typed in A. "));
    // A's edit starts from the text B wrote back, and once submitted both views show the same
    // text.
    a.submit();
    QCOMPARE(b.plainText(), a.plainText());
    // B still takes back A's change, then its own words.
    QVERIFY(b.document()->isUndoAvailable());
    // The first undo in B takes back A's change and keeps B's own words; the second takes back B's
    // words.
    b.undo();
    QVERIFY(!b.plainText().startsWith(QStringLiteral("Typed in A.")));
    QVERIFY(b.plainText().endsWith(QStringLiteral(" typed in B")));
    b.undo();
    QVERIFY(!b.plainText().endsWith(QStringLiteral(" typed in B")));
}

// QTEST_MAIN creates a QApplication, which the textEditView widgets need.
QTEST_MAIN(tst_undoHistory)
#include "tst_undoHistory.moc"
