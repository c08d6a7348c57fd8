// The demo project shipped in sample-projects: it opens cleanly, gives every
// panel something to show, and is what tools/make_demo writes today (so a
// change of the story or of the project format cannot leave it stale).
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/storage/projectStorage.h"
#include "core/storage/zipArchive.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/worldModel.h"
#include "core/settings/projectSettings.h"

#include <QProcess>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The sample's file name, resolved under sample-projects by appPath in each test; the generator
// test compares its fresh output against this same file.
const QString demoFile = QStringLiteral("The Salt Archive.tvr");

// Loads the project at path as soon as it is built and stays the current models until destroyed.
// The load outcome is kept in result rather than checked here, so each test asserts on it and a
// bad load fails there with its own message.
struct project : projectModels {
    // Passed to createEmpty; as a member it lives exactly as long as this project object.
    QObject owner;
    loadResult result;
    explicit project(const QString &path)
    {
        // Empty models are created and registered as current before loadProject fills this same
        // object, so the load has an instance to fill.
        createEmpty(&owner);
        setCurrentModels(this);
        result = ::loadProject(path, this);
    }
    // Unregisters on destruction so that no later code finds a destroyed instance as the current
    // models.
    ~project() { setCurrentModels(nullptr); }
};

// Depth-first, each child followed by all of its descendants, root itself excluded: a root with A
// (holding B and C) and D yields A, B, C, D. Every item under the root is cast to outlineItem.
QList<outlineItem *> allItems(abstractItem *item)
{
    QList<outlineItem *> items;
    for (int i = 0; i < item->childCount(); ++i) {
        auto *child = static_cast<outlineItem *>(item->child(i));
        items << child << allItems(child);
    }
    return items;
}

// Entry name -> content of a zip project; empty when it is no zip archive.
QMap<QString, QByteArray> entries(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<zipEntry> list;
    // A file that cannot be opened or is not a readable zip gives an empty map; for the fresh file
    // that emptiness is rejected explicitly.
    if (zipArchive::read(f.readAll(), &list) != zipArchive::readStatus::ok)
        return {};
    QMap<QString, QByteArray> map;
    // QMap::insert replaces, so of two entries with one name the later one's data is kept.
    for (const zipEntry &e : list)
        map.insert(e.name, e.data);
    return map;
}

} // namespace

class tst_demoProject : public QObject
{
    Q_OBJECT
private slots:
    // Test mode sends QStandardPaths to test locations, so the run leaves the user's own files
    // alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void opensCleanly()
    {
        const project p(appPath("sample-projects/" + demoFile));
        // A clean open needs ok and all three lists empty; missing names and messages are joined
        // into the failure text.
        QVERIFY(p.result.ok);
        QVERIFY2(p.result.missing.isEmpty(), qPrintable(p.result.missing.join(", ")));
        QVERIFY2(p.result.messages.isEmpty(), qPrintable(p.result.messages.join(", ")));
        QVERIFY(p.result.warnings.isEmpty());
    }

    void everyPanelHasSomethingToShow()
    {
        const project p(appPath("sample-projects/" + demoFile));

        // General information and every summary.
        for (int c : {0, 1, 4, 5, 6})
            QVERIFY2(!p.mdlFlatData->item(0, c)->text().isEmpty(), qPrintable(QString::number(c)));
        // Row 0 is checked at columns 0, 1, 4, 5 and 6 only, row 1 at every column from 0 to 4;
        // the column number is the failure message.
        for (int c = 0; c < 5; ++c)
            QVERIFY2(!p.mdlFlatData->item(1, c)->text().isEmpty(), qPrintable(QString::number(c)));

        // Characters: several importances, fields, infos, colours.
        QVERIFY(p.mdlCharacter->count() >= 3);
        // Distinct importance values; the comparison below demands exactly "0", "1" and "2", so a
        // missing or an extra value fails.
        QSet<QString> importances;
        // Characters with at least one info; every character must have some.
        int withInfos = 0;
        for (characterModel::Character *c : p.mdlCharacter->list()) {
            importances << c->importance();
            withInfos += c->infos.isEmpty() ? 0 : 1;
            QVERIFY(!c->data(Character::summarySentence).isEmpty());
        }
        QCOMPARE(importances, (QSet<QString>{"0", "1", "2"}));
        QCOMPARE(withInfos, p.mdlCharacter->count());

        // Plots with characters and steps.
        QCOMPARE(p.mdlPlots->rowCount(), 2);
        // Both plots, the count having just been checked as 2: each needs two or more characters
        // and three or more sub plots, looked up by the plot's ID column.
        for (int r = 0; r < 2; ++r) {
            const QModelIndex plot = p.mdlPlots->index(r, 0);
            QVERIFY(p.mdlPlots->plotCharacterIDs(plot).size() >= 2);
            QVERIFY(p.mdlPlots->getSubPlotsByID(p.mdlPlots->index(r, Plot::ID).data()).value().size() >= 3);
        }

        // World entries in categories, with descriptions.
        const auto world = p.mdlWorld->listAll();
        // At least six world entries, of which at least five have a description found through
        // indexByID.
        QVERIFY(world.size() >= 6);
        int described = 0;
        for (const auto &entry : world)
            described += p.mdlWorld->description(p.mdlWorld->indexByID(entry.ID)).isEmpty() ? 0 : 1;
        QVERIFY(described >= 5);

        // The outline: parts, chapters, scenes.
        abstractItem *root = p.mdlOutline->rootItem;
        // The outline needs at least two top-level items under the root.
        QVERIFY(root->childCount() >= 2);
        const QList<outlineItem *> items = allItems(root);
        // Tallies over every item at any depth, as collected by allItems.
        int texts = 0, excluded = 0, withGoal = 0, revised = 0;
        QSet<QString> labels, statuses, povs;
        for (outlineItem *item : items) {
            // Only text items must carry text and a summary sentence; the item's title names the
            // failure.
            if (item->isText()) {
                ++texts;
                QVERIFY2(!item->text().isEmpty(), qPrintable(item->title()));
                QVERIFY2(!item->data(Outline::summarySentence).toString().isEmpty(), qPrintable(item->title()));
            }
            excluded += item->compile() ? 0 : 1;
            // A goal counts only when it converts to a number above zero.
            withGoal += toInt(item->data(Outline::setGoal)) > 0 ? 1 : 0;
            revised += item->revisions().isEmpty() ? 0 : 1;
            if (!item->label().isEmpty())
                labels << item->label();
            if (!item->status().isEmpty())
                statuses << item->status();
            if (!item->POV().isEmpty()) {
                povs << item->POV();
                // A POV must name an existing character; the lookup result is used as a truth
                // value.
                QVERIFY2(p.mdlCharacter->getCharacterByID(item->POV()), qPrintable(item->title()));
            }
        }
        QVERIFY(texts >= 8);
        QVERIFY(excluded >= 2);
        QVERIFY(withGoal >= 8);
        QVERIFY(revised >= 1);
        QVERIFY(labels.size() >= 3);
        QVERIFY(statuses.size() >= 3);
        QVERIFY(povs.size() >= 3);
        QVERIFY(toInt(root->data(Outline::wordCount)) > 1000);
        // The root's goal must exceed its word count: with 1500 words the goal must be at least
        // 1501.
        QVERIFY(toInt(root->data(Outline::goal)) > toInt(root->data(Outline::wordCount)));
        // Labels and statuses point at rows that exist.
        for (const QString &l : labels)
            QVERIFY(l.toInt() < p.mdlLabels->rowCount());
        // Labels and statuses are stored as row numbers in text: "3" needs at least four rows in
        // its model.
        for (const QString &s : statuses)
            QVERIFY(s.toInt() < p.mdlStatus->rowCount());
    }

    void upToDateWithTheGenerator()
    {
        // The temporary folder removes the generated file when the test ends.
        QTemporaryDir dir;
        const QString fresh = dir.filePath("fresh.tvr");
        QProcess make;
        // The generator from the build folder gets the output path as its only argument.
        make.start(QStringLiteral(NARRIX_BINARY_DIR "/make_demo"), {fresh});
        // Waits at most 60 seconds; a timeout fails before the exit code is read.
        QVERIFY(make.waitForFinished(60000));
        QCOMPARE(make.exitCode(), 0);

        // Entry by entry, so that a change of the story or of what the writer
        // produces both show up here.
        const auto shipped = entries(appPath("sample-projects/" + demoFile));
        // If the shipped file could not be read, its map is empty and the key comparison fails.
        const auto generated = entries(fresh);
        // Without this check, two empty maps would compare equal and the test would pass with
        // nothing generated.
        QVERIFY(!generated.isEmpty());
        // QMap keys come sorted, so equal entry sets give equal lists regardless of archive order.
        QCOMPARE(shipped.keys(), generated.keys());
        for (const QString &name : generated.keys())
            QVERIFY2(shipped.value(name) == generated.value(name),
                     qPrintable(name + " differs: run cmake --build build --target demo-project"));
    }
};

// QTEST_MAIN supplies main, which runs each private slot; the moc include is needed because the
// Q_OBJECT class lives in this cpp.
QTEST_MAIN(tst_demoProject)
#include "tst_demoProject.moc"
