// Saving and loading whole projects in format version 1: round trips in both
// layouts, the exact bytes of the files, and what a folder save does on disk
// when items are renamed, moved or deleted.

#include "core/base/safeFile.h"
#include "core/storage/version1.h"
#include "core/storage/version1Characters.h"
#include "core/storage/version1Outline.h"
#include "core/storage/zipArchive.h"
#include "projectDump.h"
#include "projectGenerator.h"
#include "storageTestProject.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

class tst_storageProject : public QObject
{
    Q_OBJECT
private slots:
    // Called before each test function and each data row: a fresh temporary directory, reset
    // project settings and an emptied save cache.
    void init();
    // Unsets the current models, which small() and several tests point at projects that are freed
    // when the test returns.
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void zipFolderZipSameEntries();
    void exactBytes();
    void revisionsFileFollowsSetting();
    void hugeTextsAndRevisions_data();
    void hugeTextsAndRevisions();

    void outlinePaths_data();
    void outlinePaths();
    void duplicateTitles();
    void collidingSlugsTradePlaces();
    void characterFiles_data();
    void characterFiles();
    void characterNotesOnSeveralLines();

    void unchangedSaveRewritesOnlyMarker();
    void renameScene();
    void moveFolderToFront();
    void moveSceneIntoNewFolder();
    void deleteLastChildLeavesNoFolder();
    void renameAndDeleteCharacters();
    void charactersComeBackByFileName();
    void hiddenFilesUntouched();
    void folderWithoutFolderFile();
    void missingInfos();
    void unwritableLocation_data();
    void unwritableLocation();
    void failedWriteKeepsPreviousProject_data();
    void failedWriteKeepsPreviousProject();

private:
    // Absolute path of name inside the current test's temporary directory.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A generated project with an extra folder that exercises slugs, duplicate titles, special
    // text, a revision and an empty folder. The caller owns it, and it also becomes the current
    // models.
    static testProject *small();
    // Sets the layout and saves with std::nullopt as the version, which writes version 1. It logs
    // the error and returns whether the save succeeded.
    static bool saveAs(testProject *p, const QString &file, bool zip);
    // Reads a file as UTF-8. The read's result is not checked, so a file that cannot be read gives
    // an empty string, and the caller's comparison then fails.
    static QString fileText(const QString &file);
    // Looks an outline item up by ID and casts it. Every item these tests create is an
    // outlineItem.
    static outlineItem *item(testProject *p, const QString &ID);

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_storageProject::init()
{
    m_dir.reset(new QTemporaryDir);
    projectSettings::instance()->reset();
    clearSaveCache();
}

void tst_storageProject::cleanup()
{
    setCurrentModels(nullptr);
}

testProject *tst_storageProject::small()
{
    auto *p = new testProject;
    setCurrentModels(&p->m);
    projectGenerator::size s;
    s.chapters = 2;
    s.textsPerChapter = 3;
    s.wordsPerText = 30;
    s.characters = 3;
    s.plots = 2;
    s.worldEntries = 12;
    projectGenerator::generate(&p->m, s);
    abstractItem *root = p->m.mdlOutline->rootItem;
    // "Naïve?" becomes the slug "Na-ve-", with ï and ? each turning into "-", as moveFolderToFront
    // expects. Setting compile to 0 and a custom icon puts non-default values into the folder's
    // file.
    auto *odd = new outlineItem(p->m.mdlOutline, QString::fromUtf8("Naïve?"), "folder", QString(), root);
    odd->setData(Outline::summaryFull, "Line one\n\nthird line");
    odd->setData(Outline::compile, 0);
    odd->setData(Outline::customIcon, "stock_people");
    auto *a = new outlineItem(p->m.mdlOutline, "Scene", "md", QString(), odd);
    // A text that starts with a line feed and ends in blank lines must survive the file layout
    // unchanged.
    a->setData(Outline::text, "\nStarts with an empty line\n\n\n");
    a->setData(Outline::setGoal, 10);
    // A fixed timestamp keeps the revision the same in every run.
    a->appendRevision(1500000000, "An older text\nwith two lines");
    // Same title as its sibling a. Both get the same slug, so their file names are told apart by
    // ID, as in duplicateTitles.
    auto *b = new outlineItem(p->m.mdlOutline, "Scene", "md", QString(), odd);
    b->setData(Outline::notes, "a\n\nb");
    b->setData(Outline::text, QString()); // a read text always has a word count
    b->setData(Outline::label, "0");
    // An empty folder must still round-trip, so its folder file must be enough to bring it back.
    new outlineItem(p->m.mdlOutline, "Empty folder", "folder", QString(), odd);
    return p;
}

bool tst_storageProject::saveAs(testProject *p, const QString &file, bool zip)
{
    projectSettings::instance()->setSaveToZip(zip);
    QString error;
    const bool ok = saveProject(file, std::nullopt, &p->m, &error);
    if (!ok)
        qWarning() << error;
    return ok;
}

QString tst_storageProject::fileText(const QString &file)
{
    QByteArray data;
    safeFile::read(file, &data);
    return QString::fromUtf8(data);
}

outlineItem *tst_storageProject::item(testProject *p, const QString &ID)
{
    return static_cast<outlineItem *>(p->m.mdlOutline->getItemByID(ID));
}

void tst_storageProject::roundTrip_data()
{
    QTest::addColumn<bool>("zip");
    QTest::newRow("zip") << true;
    QTest::newRow("folder") << false;
}

void tst_storageProject::roundTrip()
{
    QFETCH(bool, zip);
    QScopedPointer<testProject> p(small());
    // One row per layout. The dumps and settings are captured after the save, from the models that
    // were saved.
    QVERIFY(saveAs(p.data(), path("Book.tvr"), zip));
    const QString before = projectDump::dump(&p->m);
    const QString settingsBefore = projectSettings::instance()->save();
    clearSaveCache();

    loadResult result;
    QScopedPointer<testProject> back(openProject(path("Book.tvr"), &result));
    QVERIFY(result.ok);
    QVERIFY2(result.missing.isEmpty(), qPrintable(result.missing.join(", ")));
    QVERIFY2(result.messages.isEmpty(), qPrintable(result.messages.join("\n")));
    QVERIFY(result.warnings.isEmpty());
    COMPARE_DUMPS(projectDump::dump(&back->m), before);
    // Settings, including the layout choice, are restored from the project on opening.
    QCOMPARE(projectSettings::instance()->save(), settingsBefore);
    QCOMPARE(projectSettings::instance()->saveToZip(), zip);
    // The items know where they were read from.
    QCOMPARE(item(back.data(), "1")->_lastPath, QString("outline/0-Chapter_1"));
}

// Saves zip, then folder, then zip again, and checks that the first and last archives hold the
// same entries in the same order with the same contents.
void tst_storageProject::zipFolderZipSameEntries()
{
    QScopedPointer<testProject> p(small());
    QVERIFY(saveAs(p.data(), path("A.tvr"), true));
    QScopedPointer<testProject> a(openProject(path("A.tvr")));
    QVERIFY(saveAs(a.data(), path("B.tvr"), false));
    clearSaveCache();
    QScopedPointer<testProject> b(openProject(path("B.tvr")));
    QVERIFY(saveAs(b.data(), path("C.tvr"), true));

    QByteArray first, last;
    QVERIFY(safeFile::read(path("A.tvr"), &first));
    QVERIFY(safeFile::read(path("C.tvr"), &last));
    QList<zipEntry> x, y;
    QCOMPARE(zipArchive::read(first, &x), zipArchive::readStatus::ok);
    QCOMPARE(zipArchive::read(last, &y), zipArchive::readStatus::ok);
    QCOMPARE(x.size(), y.size());
    for (int i = 0; i < x.size(); ++i) {
        QCOMPARE(y.at(i).name, x.at(i).name);
        // Compared as strings so that a difference is printed as readable text.
        QCOMPARE(QString::fromUtf8(y.at(i).data), QString::fromUtf8(x.at(i).data));
    }
    // Entries in the order in which the files are produced.
    QCOMPARE(x.first().name, QString("TAVRIN"));
    QCOMPARE(x.at(1).name, QString("infos.txt"));
    // The fixed order puts the first character file at index 5, after TAVRIN, infos.txt and three
    // entries that come before the characters.
    QCOMPARE(x.at(5).name, QString("characters/0-Person_0.txt"));
    QCOMPARE(x.last().name, QString("settings.txt"));
    QCOMPARE(x.at(x.size() - 2).name, QString("plots.xml"));
    QCOMPARE(x.at(x.size() - 3).name, QString("world.opml"));
    // The archive ends with revisions.xml, world.opml, plots.xml and settings.txt, in that order.
    QCOMPARE(x.at(x.size() - 4).name, QString("revisions.xml"));
}

// A tiny project whose every file is compared with the files kept in
// tests/data/storage/golden (the settings aside, which hold the platform's font).
void tst_storageProject::exactBytes()
{
    testProject p;
    setCurrentModels(&p.m);
    QList<QStandardItem *> info;
    // The eight cells of the first row of the flat data, which infos.txt holds.
    for (const char *s : {"Tiny", "", "", "", "", "", "Ann", ""})
        info << new QStandardItem(s);
    p.m.mdlFlatData->appendRow(info);
    QList<QStandardItem *> summary;
    // The five cells of the second row of the flat data.
    for (const char *s : {"", "One line.", "First\n\nSecond", "", ""})
        summary << new QStandardItem(s);
    p.m.mdlFlatData->appendRow(summary);
    p.m.mdlLabels->appendRow(new QStandardItem(""));
    auto *idea = new QStandardItem("Idea");
    idea->setIcon(iconFromColorString("#ffff00"));
    p.m.mdlLabels->appendRow(idea);
    p.m.mdlStatus->appendRow(new QStandardItem(""));
    p.m.mdlStatus->appendRow(new QStandardItem("TODO"));
    characterModel::Character *mira = p.m.mdlCharacter->addCharacter();
    mira->setData(Character::name, "Mira Holt");
    mira->setData(Character::ID, "3");
    mira->setData(Character::importance, "2");
    mira->setData(Character::notes, "a\n\nb");
    mira->setColor(QColor("#aabbcc"));
    // A description with a colon. As characterFiles shows, it is written as "Age_.._at start".
    mira->infos.append(CharacterInfo(mira, "Age:at start", "30"));
    // An info with empty description and value. As characterFiles shows, it is written under
    // "None".
    mira->infos.append(CharacterInfo(mira, "", ""));
    const QModelIndex plot = p.m.mdlPlots->addPlot();
    p.m.mdlPlots->setData(plot, "Escape");
    // Links the plot to the character whose ID is "3", which is Mira.
    p.m.mdlPlots->addPlotPerso(plot, "3");
    p.m.mdlPlots->setData(p.m.mdlPlots->addSubPlot(plot), "Leave");
    p.m.mdlWorld->addItem("Physical", p.m.mdlWorld->invisibleRootItem());
    auto *part = new outlineItem(p.m.mdlOutline, "Part One", "folder", QString(), p.m.mdlOutline->rootItem);
    auto *scene = new outlineItem(p.m.mdlOutline, "Scene 1", "md", QString(), part);
    scene->setData(Outline::summarySentence, QString::fromUtf8("Mira reaches the harbour."));
    scene->setData(Outline::setGoal, 500);
    scene->setData(Outline::label, "1");
    scene->setData(Outline::text, "The train came in at dawn.");
    scene->appendRevision(1500000000, QString::fromUtf8("Earlier, with é"));
    QVERIFY(saveAs(&p, path("Tiny.tvr"), false));

    const QString golden = QStringLiteral(NARRIX_TEST_DATA "/storage/golden/Tiny");
    // NARRIX_WRITE_GOLDEN=1 replaces the golden files by what was written, for review.
    if (qEnvironmentVariableIsSet("NARRIX_WRITE_GOLDEN")) {
        QDir(golden).removeRecursively();
        QDirIterator out(path("Tiny"), QDir::Files, QDirIterator::Subdirectories);
        while (out.hasNext()) {
            const QString f = out.next();
            const QString rel = f.mid(path("Tiny").size() + 1);
            // settings.txt is never copied into the golden files, because it depends on the
            // platform.
            if (rel == "settings.txt")
                continue;
            QDir().mkpath(QFileInfo(golden + "/" + rel).path());
            QFile::copy(f, golden + "/" + rel);
        }
        QSKIP("golden files written");
    }
    QStringList expected;
    QDirIterator it(golden, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        expected << it.next().mid(golden.size() + 1);
    expected.sort();
    QStringList written;
    QDirIterator w(path("Tiny"), QDir::Files, QDirIterator::Subdirectories);
    while (w.hasNext())
        written << w.next().mid(path("Tiny").size() + 1);
    written.sort();
    // settings.txt is expected among the written files, although no golden copy exists.
    expected << "settings.txt";
    expected.sort();
    QCOMPARE(written, expected);
    for (const QString &f : qAsConst(written)) {
        if (f == "settings.txt") {
            // settings.txt is checked against what the settings produce now, not against a stored
            // copy.
            QCOMPARE(fileText(path("Tiny/settings.txt")), projectSettings::instance()->save());
            continue;
        }
        QByteArray got, want;
        QVERIFY(safeFile::read(path("Tiny/") + f, &got));
        QVERIFY(safeFile::read(golden + "/" + f, &want));
        QCOMPARE(QString::fromUtf8(got), QString::fromUtf8(want));
    }
    // In the folder layout, the project file itself is only the marker holding "1".
    QCOMPARE(fileText(path("Tiny.tvr")), QString("1"));
}

void tst_storageProject::hugeTextsAndRevisions_data()
{
    QTest::addColumn<bool>("zip");
    QTest::newRow("zip") << true;
    QTest::newRow("folder") << false;
}

// A whole book pasted into one text: "revisions.xml" holds it in attributes
// of more than 10 MB, beyond what libxml2 reads by default, and it comes
// back whole with its earlier version.
void tst_storageProject::hugeTextsAndRevisions()
{
    QFETCH(bool, zip);
    // One line holding the whole generator vocabulary.
    const QString words = projectGenerator::vocabulary().join(' ') + QLatin1Char('\n');
    const QString book = words.repeated(12 * 1000 * 1000 / words.size() + 1);
    testProject p;
    auto *scene = new outlineItem(p.m.mdlOutline, "Everything", "md", QString(), p.m.mdlOutline->rootItem);
    scene->setData(Outline::text, book);
    // The revision is the book without its last 5 characters, so it differs from the current text
    // and must still be read back separately.
    scene->appendRevision(1700000000, book.left(book.size() - 5));
    QVERIFY(saveAs(&p, path("Book.tvr"), zip));
    clearSaveCache();
    loadResult result;
    QScopedPointer<testProject> back(openProject(path("Book.tvr"), &result));
    QVERIFY2(result.ok && result.messages.isEmpty(), qPrintable(result.messages.join('\n')));
    auto *read = static_cast<outlineItem *>(back->m.mdlOutline->rootItem->child(0));
    // QVERIFY is used, not QCOMPARE, so that a failure does not print two strings of 12 million
    // characters.
    QVERIFY(read->data(Outline::text).toString() == book);
    QCOMPARE(read->revisions().size(), 1);
    QVERIFY(read->revisions().first().text == book.left(book.size() - 5));
}

// Turning keepRevisions off removes an existing revisions.xml on the next folder save and leaves
// the entry out of a zip save.
void tst_storageProject::revisionsFileFollowsSetting()
{
    QScopedPointer<testProject> p(small());
    QVERIFY(saveAs(p.data(), path("Book.tvr"), false));
    QVERIFY(QFileInfo::exists(path("Book/revisions.xml")));
    projectSettings::instance()->setKeepRevisions(false);
    QVERIFY(saveAs(p.data(), path("Book.tvr"), false));
    QVERIFY(!QFileInfo::exists(path("Book/revisions.xml")));
    QVERIFY(saveAs(p.data(), path("Zip.tvr"), true));
    QList<zipEntry> entries;
    QByteArray bytes;
    safeFile::read(path("Zip.tvr"), &bytes);
    zipArchive::read(bytes, &entries);
    for (const zipEntry &e : entries)
        QVERIFY(e.name != "revisions.xml");
}

// The numeric prefix is padded to the number of digits in the sibling count. Ten siblings give two
// digits ("00" to "09"), though the last index is 9. One hundred give three digits ("042").
void tst_storageProject::outlinePaths_data()
{
    QTest::addColumn<int>("siblings");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::newRow("9 siblings, first") << 9 << 0 << "0-T0.md";
    QTest::newRow("9 siblings, last") << 9 << 8 << "8-T8.md";
    QTest::newRow("10 siblings, first") << 10 << 0 << "00-T0.md";
    QTest::newRow("10 siblings, last") << 10 << 9 << "09-T9.md";
    QTest::newRow("100 siblings") << 100 << 42 << "042-T42.md";
    QTest::newRow("101 siblings") << 101 << 100 << "100-T100.md";
}

void tst_storageProject::outlinePaths()
{
    QFETCH(int, siblings);
    QFETCH(int, row);
    QFETCH(QString, name);
    testProject p;
    auto *folder = new outlineItem(p.m.mdlOutline, QString::fromUtf8("Part Öne"), "folder", QString(),
                                   p.m.mdlOutline->rootItem);
    for (int i = 0; i < siblings; ++i)
        new outlineItem(p.m.mdlOutline, QString("T%1").arg(i), "md", QString(), folder);
    // The folder "Part Öne" gets the slug "Part_-ne": the space becomes "_" and Ö becomes "-". The
    // folder is the root's first child, so its prefix is "0".
    QCOMPARE(outlineItemPath(folder->child(row)), (QStringList{"outline", "0-Part_-ne", name}));
    // The outline root maps to the "outline" folder itself.
    QCOMPARE(outlineItemPath(p.m.mdlOutline->rootItem), QStringList{"outline"});

    // Removing one of ten siblings narrows the numbers, and the save moves the files.
    if (siblings == 10 && row == 9) {
        QList<projectMove> moves;
        exportOutlineItem(p.m.mdlOutline->rootItem, &moves);
        // The first export yields no moves.
        QVERIFY(moves.isEmpty());
        p.m.mdlOutline->removeIndex(p.m.mdlOutline->indexFromItem(folder->child(0)));
        exportOutlineItem(p.m.mdlOutline->rootItem, &moves);
        // Without its first child, the folder holds nine items, so the prefix width drops to one
        // digit and all nine files change names. For example, "01-T1.md" becomes "0-T1.md".
        QCOMPARE(moves.size(), 9);
        QCOMPARE(moves.first().from, QString("outline/0-Part_-ne/01-T1.md"));
        QCOMPARE(moves.first().to, QString("outline/0-Part_-ne/0-T1.md"));
    }
}

// Siblings whose slugs collide get "-ID" appended: "Scene" with IDs 7 and 9 gives "0-Scene-7.md"
// and "1-Scene-9.md". "Scene!" turns into the slug "Scene-", which collides with nothing, so it
// gets no suffix.
void tst_storageProject::duplicateTitles()
{
    testProject p;
    abstractItem *root = p.m.mdlOutline->rootItem;
    for (const char *id : {"7", "9"})
        new outlineItem(p.m.mdlOutline, "Scene", "md", QString(), root, id);
    new outlineItem(p.m.mdlOutline, "Scene!", "md", QString(), root, "11");
    QCOMPARE(outlineItemPath(root->child(0)).last(), QString("0-Scene-7.md"));
    QCOMPARE(outlineItemPath(root->child(1)).last(), QString("1-Scene-9.md"));
    QCOMPARE(outlineItemPath(root->child(2)).last(), QString("2-Scene-.md"));
}

// ‘A!’ and ‘A?’ give the same slug: trading places, each file's new path is
// the other's old one, and neither may overwrite the other.
void tst_storageProject::collidingSlugsTradePlaces()
{
    testProject p;
    abstractItem *root = p.m.mdlOutline->rootItem;
    auto *a = new outlineItem(p.m.mdlOutline, "A!", "md", QString(), root);
    a->setData(Outline::text, "first");
    auto *b = new outlineItem(p.m.mdlOutline, "A?", "md", QString(), root);
    b->setData(Outline::text, "second");
    QVERIFY(saveAs(&p, path("Book.tvr"), false));
    p.m.mdlOutline->removeIndex(p.m.mdlOutline->indexFromItem(b));
    // Puts b back in front of a, so each file's new name is the other's old one.
    QVERIFY(p.m.mdlOutline->insertItem(b, 0));
    QVERIFY(saveAs(&p, path("Book.tvr"), false));
    // Both files are moved, and the checks below show that neither text was lost in the exchange.
    QCOMPARE(version1::lastFolderSave().moved.size(), 2);
    QVERIFY(fileText(path("Book/outline/0-A-.md")).endsWith("\n\nsecond"));
    QVERIFY(fileText(path("Book/outline/1-A-.md")).endsWith("\n\nfirst"));
    clearSaveCache();
    QScopedPointer<testProject> back(openProject(path("Book.tvr")));
    // Only the part of the dumps after the "== outline" header is compared.
    COMPARE_DUMPS(projectDump::dump(&back->m).section("== outline", 1), projectDump::dump(&p.m).section("== outline", 1));
}

// line is the exact line written for the info. Labels are padded so that every value starts at
// column 22: "Age:" plus 17 spaces makes 21 characters, and so does "Age_.._at start:" plus 5.
void tst_storageProject::characterFiles_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("readDescription"); // "=Notes" when it sets that field
    QTest::newRow("plain") << "Age" << "30" << "Age:" + QString(17, ' ') + "30" << "Age";
    // An empty description is written as "None", and "None" read back gives an empty description.
    QTest::newRow("empty description") << "" << "x" << "None:" + QString(16, ' ') + "x" << "";
    QTest::newRow("reserved None") << "None" << "x" << "None:" + QString(16, ' ') + "x" << "";
    // A colon in the description is written as "_.._".
    QTest::newRow("colon") << "Age:at start" << "30" << "Age_.._at start:" + QString(5, ' ') + "30"
                           << "Age_.._at start";
    QTest::newRow("empty value kept") << "Eyes" << "" << "Eyes:" + QString(16, ' ') << "Eyes";
    // Trailing spaces of a value are written and read back unchanged.
    QTest::newRow("untrimmed value") << "Eyes" << "grey " << "Eyes:" + QString(16, ' ') + "grey " << "Eyes";
    // An info whose description equals a field key is read back as that field, and no info
    // remains.
    QTest::newRow("a field's key") << "Notes" << "n" << "Notes:" + QString(15, ' ') + "n" << "=Notes";
    // The real Color line comes earlier in the file, so a later "Color" line stays an info.
    QTest::newRow("second Color") << "Color" << "blue" << "Color:" + QString(15, ' ') + "blue" << "Color";
}

void tst_storageProject::characterFiles()
{
    QFETCH(QString, description);
    QFETCH(QString, value);
    QFETCH(QString, line);
    QFETCH(QString, readDescription);
    testProject p;
    characterModel::Character *c = p.m.mdlCharacter->addCharacter();
    c->setData(Character::name, QString::fromUtf8("Léa  "));
    c->setColor(QColor("#102030"));
    c->infos.append(CharacterInfo(c, description, value));
    const QString text = characterToText(c);
    // "Léa  " gives the path "characters/0-L-a__.txt": é becomes "-" and the two trailing spaces
    // become "__". The new character's ID is "0".
    QCOMPARE(characterPath(c), QString("characters/0-L-a__.txt"));
    // The header lines come in a fixed order: Name, ID, Importance and Color. The name is written
    // without its trailing spaces.
    QVERIFY2(text.startsWith(QString::fromUtf8("Name:                L\u00e9a\n"
                                               "ID:                  0\n"
                                               "Importance:          0\n"
                                               "Color:               #102030\n")),
             qPrintable(text));
    QVERIFY2(text.endsWith(line + "\n"), qPrintable(text));

    characterModel::Character *back = p.m.mdlCharacter->addCharacter();
    // The text is parsed into a second, fresh character, so only what the file holds can come
    // back.
    applyCharacterFile(back, text);
    QCOMPARE(back->color().name(), QString("#102030"));
    QCOMPARE(back->name(), QString::fromUtf8("L\u00e9a"));
    if (readDescription == "=Notes") {
        QVERIFY(back->infos.isEmpty());
        QCOMPARE(back->data(Character::notes), value);
    } else {
        QCOMPARE(back->infos.size(), 1);
        QCOMPARE(back->infos.first().description, readDescription);
        QCOMPARE(back->infos.first().value, value);
    }
}

void tst_storageProject::characterNotesOnSeveralLines()
{
    testProject p;
    characterModel::Character *c = p.m.mdlCharacter->addCharacter();
    c->setData(Character::notes, "a\n\nb");
    const QString text = characterToText(c);
    // Each further line of the notes is indented by 21 spaces. An empty line becomes 21 spaces and
    // no text.
    QVERIFY(text.contains("Notes:" + QString(15, ' ') + "a\n" + QString(21, ' ') + "\n" + QString(21, ' ') + "b\n"));
    characterModel::Character *back = p.m.mdlCharacter->addCharacter();
    applyCharacterFile(back, text);
    QCOMPARE(back->data(Character::notes), QString("a\n\nb"));
    // A second line indented by two spaces comes back without them.
    applyCharacterFile(back, "Notes:               a\n  " + QString(21, ' ') + "b\n");
    QCOMPARE(back->data(Character::notes), QString("a\nb"));
}

// Re-saving a project that was just opened and not changed writes, moves and deletes no file. Only
// the marker file is touched.
void tst_storageProject::unchangedSaveRewritesOnlyMarker()
{
    QScopedPointer<testProject> p(small());
    QVERIFY(saveAs(p.data(), path("Book.tvr"), false));
    clearSaveCache();
    QScopedPointer<testProject> back(openProject(path("Book.tvr")));
    // Age every file, so that any rewrite shows.
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    QStringList files;
    QDirIterator it(path("Book"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // The file is opened for writing because setFileTime works only on an open file.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        files << f.fileName();
    }
    QVERIFY(saveAs(back.data(), path("Book.tvr"), false));
    QVERIFY2(version1::lastFolderSave().written.isEmpty(), qPrintable(version1::lastFolderSave().written.join(", ")));
    QVERIFY(version1::lastFolderSave().moved.isEmpty());
    QVERIFY(version1::lastFolderSave().deleted.isEmpty());
    for (const QString &f : qAsConst(files))
        QCOMPARE(QFileInfo(f).lastModified(), old);
    // The marker is the only file rewritten, so its time is newer than the aged ones.
    QVERIFY(QFileInfo(path("Book.tvr")).lastModified() > old);
}

void tst_storageProject::renameScene()
{
    testProject p;
    auto *part = new outlineItem(p.m.mdlOutline, "Part One", "folder", QString(), p.m.mdlOutline->rootItem);
    auto *scene = new outlineItem(p.m.mdlOutline, "Scene 1", "md", QString(), part);
    scene->setData(Outline::text, "Words.");
    QVERIFY(saveAs(&p, path("Book.tvr"), false));
    QVERIFY(QFileInfo::exists(path("Book/outline/0-Part_One/0-Scene_1.md")));
    scene->setData(Outline::title, "Arrival");
    QVERIFY(saveAs(&p, path("Book.tvr"), false));
    // moved lists the new paths of files that changed names.
    QCOMPARE(version1::lastFolderSave().moved, QStringList{"outline/0-Part_One/0-Arrival.md"});
    // The outline with its titles and paths is in revisions.xml too.
    QCOMPARE(version1::lastFolderSave().written, (QStringList{"outline/0-Part_One/0-Arrival.md", "revisions.xml"}));
    QVERIFY(!QFileInfo::exists(path("Book/outline/0-Part_One/0-Scene_1.md")));
    // The file starts with its title line, whose value is padded to start at column 17.
    QVERIFY(fileText(path("Book/outline/0-Part_One/0-Arrival.md")).startsWith("title:          Arrival\n"));
}

void tst_storageProject::moveFolderToFront()
{
    QScopedPointer<testProject> p(small());
    QVERIFY(saveAs(p.data(), path("Book.tvr"), false));
    abstractItem *root = p->m.mdlOutline->rootItem;
    // small() puts two generated chapters first, so the odd folder is the third top-level item.
    abstractItem *odd = root->child(2);
    p->m.mdlOutline->removeIndex(p->m.mdlOutline->indexFromItem(odd));
    // A moved item keeps its ID and its last path.
    QVERIFY(p->m.mdlOutline->insertItem(odd, 0));
    QVERIFY(saveAs(p.data(), path("Book.tvr"), false));
    const auto &save = version1::lastFolderSave();
    // Every item below the three top-level folders gets a new path: all are
    // renamed, none is written anew (but the outline's XML with the paths) or deleted.
    QCOMPARE(save.moved.size(), 3 + 3 + 3 + 3);
    QCOMPARE(save.written, QStringList{"revisions.xml"});
    QVERIFY(save.deleted.isEmpty());
    QVERIFY(QFileInfo::exists(path("Book/outline/0-Na-ve-/folder.txt")));
    QVERIFY(QFileInfo::exists(path("Book/outline/0-Na-ve-/0-Scene-%1.md").arg(odd->child(0)->ID())));
    // Chapter 2 now has prefix 2, while its scene keeps its own prefix 2 within the chapter.
    QVERIFY(QFileInfo::exists(path("Book/outline/2-Chapter_2/2-Scene_3.md")));
    clearSaveCache();
    QScopedPointer<testProject> back(openProject(path("Book.tvr")));
    COMPARE_DUMPS(projectDump::dump(&back->m), projectDump::dump(&p->m));
}

void tst_storageProject::moveSceneIntoNewFolder()
{
    testProject p;
    auto *part = new outlineItem(p.m.mdlOutline, "Part", "folder", QString(), p.m.mdlOutline->rootItem);
    auto *scene = new outlineItem(p.m.mdlOutline, "Scene", "md", QString(), part);
    scene->setData(Outline::text, "Words.");
    new outlineItem(p.m.mdlOutline, "Other", "md", QString(), part);
    QVERIFY(saveAs(&p, path("Book.tvr"), false));
    // The new folder "Box" becomes the root's second child, with prefix 1.
    auto *box = new outlineItem(p.m.mdlOutline, "Box", "folder", QString(), p.m.mdlOutline->rootItem);
    abstractItem *moved = part->removeChild(0);
    box->appendChild(moved);
    QVERIFY(saveAs(&p, path("Book.tvr"), false));
    QCOMPARE(fileText(path("Book/outline/1-Box/0-Scene.md")).section('\n', -1), QString("Words."));
    QVERIFY(!QFileInfo::exists(path("Book/outline/0-Part/0-Scene.md")));
    QVERIFY(!QFileInfo::exists(path("Book/outline/0-Part/1-Other.md")));
    // With the scene gone from Part, Other moves up from prefix 1 to prefix 0.
    QVERIFY(QFileInfo::exists(path("Book/outline/0-Part/0-Other.md")));
    QVERIFY(QFileInfo::exists(path("Book/outline/1-Box/folder.txt")));
}

void tst_storageProject::deleteLastChildLeavesNoFolder()
{
    testProject p;
    auto *part = new outlineItem(p.m.mdlOutline, "Part", "folder", QString(), p.m.mdlOutline->rootItem);
    auto *chapter = new outlineItem(p.m.mdlOutline, "Chapter", "folder", QString(), part);
    new outlineItem(p.m.mdlOutline, "Scene", "md", QString(), chapter);
    QVERIFY(saveAs(&p, path("Book.tvr"), false));
    p.m.mdlOutline->removeIndex(p.m.mdlOutline->indexFromItem(chapter->child(0)));
    QVERIFY(saveAs(&p, path("Book.tvr"), false));
    QVERIFY(!QFileInfo::exists(path("Book/outline/0-Part/0-Chapter/0-Scene.md")));
    // A folder left with no children keeps its folder.txt, so the empty folder still round-trips.
    QVERIFY(QFileInfo::exists(path("Book/outline/0-Part/0-Chapter/folder.txt")));
    p.m.mdlOutline->removeIndex(p.m.mdlOutline->indexFromItem(part));
    QVERIFY(saveAs(&p, path("Book.tvr"), false));
    // Removing the last top-level item removes the outline directory itself.
    QVERIFY(!QFileInfo::exists(path("Book/outline")));
}

void tst_storageProject::renameAndDeleteCharacters()
{
    testProject p;
    characterModel::Character *mira = nullptr;
    // The four characters get the IDs "0" to "3", in this order. Mira is the last, so the loop
    // leaves it in mira.
    for (const char *name : {"A", "B", "C", "Mira"}) {
        mira = p.m.mdlCharacter->addCharacter();
        mira->setData(Character::name, name);
    }
    QVERIFY(saveAs(&p, path("Book.tvr"), false));
    QVERIFY(QFileInfo::exists(path("Book/characters/3-Mira.txt")));
    mira->setData(Character::name, "Mira Holt");
    p.m.mdlCharacter->removeCharacter("1");
    QVERIFY(saveAs(&p, path("Book.tvr"), false));
    QCOMPARE(version1::lastFolderSave().moved, QStringList{"characters/3-Mira_Holt.txt"});
    QCOMPARE(version1::lastFolderSave().deleted, QStringList{"characters/1-B.txt"});
    QDir chars(path("Book/characters"));
    // The prefix is the character's ID, not its position, so "2-C.txt" keeps its name after B is
    // gone.
    QCOMPARE(chars.entryList(QDir::Files, QDir::Name), (QStringList{"0-A.txt", "2-C.txt", "3-Mira_Holt.txt"}));
}

void tst_storageProject::charactersComeBackByFileName()
{
    testProject p;
    // IDs 2 and 10 are chosen because they sort differently as text and as numbers.
    for (const char *id : {"2", "10"}) {
        characterModel::Character *c = p.m.mdlCharacter->addCharacter();
        c->setData(Character::ID, id);
        c->setData(Character::name, QString("N%1").arg(id));
    }
    for (bool zip : {true, false}) {
        QVERIFY(saveAs(&p, path(zip ? "Z.tvr" : "F.tvr"), zip));
        QScopedPointer<testProject> back(openProject(path(zip ? "Z.tvr" : "F.tvr")));
        // Characters come back in file-name order: "10-N10.txt" sorts before "2-N2.txt", so ID
        // "10" is first.
        QCOMPARE(back->m.mdlCharacter->ID(0), QString("10"));
        QCOMPARE(back->m.mdlCharacter->ID(1), QString("2"));
        QCOMPARE(back->m.mdlCharacter->character(0)->lastPath, QString("characters/10-N10.txt"));
    }
}

void tst_storageProject::hiddenFilesUntouched()
{
    QScopedPointer<testProject> p(small());
    QVERIFY(saveAs(p.data(), path("Book.tvr"), false));
    // Files the project does not own: a hidden directory with a file, a hidden file inside outline
    // and a plain file at the top.
    QDir().mkpath(path("Book/.git/objects"));
    QVERIFY(safeFile::write(path("Book/.git/HEAD"), "ref: refs/heads/main\n"));
    QVERIFY(safeFile::write(path("Book/outline/.DS_Store"), "\x00\x01junk"));
    QVERIFY(safeFile::write(path("Book/notes.txt"), "mine"));
    clearSaveCache();
    loadResult result;
    QScopedPointer<testProject> back(openProject(path("Book.tvr"), &result));
    // Foreign files cause no warning when the project is opened.
    QVERIFY(result.warnings.isEmpty());
    COMPARE_DUMPS(projectDump::dump(&back->m), projectDump::dump(&p->m));
    // Remove everything: the project's files go, the others stay.
    back->m.mdlOutline->removeIndexes({back->m.mdlOutline->index(0, 0), back->m.mdlOutline->index(1, 0),
                                       back->m.mdlOutline->index(2, 0)});
    // Removed from the last to the first, so each ID is read before any index shifts.
    for (int i = back->m.mdlCharacter->count() - 1; i >= 0; --i)
        back->m.mdlCharacter->removeCharacter(back->m.mdlCharacter->ID(i));
    QVERIFY(saveAs(back.data(), path("Book.tvr"), false));
    QCOMPARE(fileText(path("Book/.git/HEAD")), QString("ref: refs/heads/main\n"));
    QVERIFY(QFileInfo(path("Book/.git/objects")).isDir());
    QVERIFY(QFileInfo::exists(path("Book/outline/.DS_Store")));
    QCOMPARE(fileText(path("Book/notes.txt")), QString("mine"));
    // The characters directory remains, but no character file is left in it.
    QVERIFY(QDir(path("Book/characters")).entryList(QDir::Files).isEmpty());
}

void tst_storageProject::folderWithoutFolderFile()
{
    QScopedPointer<testProject> p(small());
    QVERIFY(saveAs(p.data(), path("Book.tvr"), false));
    // Chapter 1 loses its folder file, and Chapter 2 gets a file the reader does not know.
    QVERIFY(QFile::remove(path("Book/outline/0-Chapter_1/folder.txt")));
    QVERIFY(safeFile::write(path("Book/outline/1-Chapter_2/notes.xml"), "<x/>"));
    loadResult result;
    QScopedPointer<testProject> back(openProject(path("Book.tvr"), &result));
    QCOMPARE(result.warnings, (QStringList{"* Strange things in file outline/0-Chapter_1",
                                           "* Strange things in file outline/1-Chapter_2/notes.xml"}));
    QVERIFY(result.missing.isEmpty());
    // A folder without its folder file is dropped with a warning. The unknown file only adds a
    // warning, and Chapter 2 keeps its three texts.
    QCOMPARE(back->m.mdlOutline->rootItem->childCount(), 2); // Chapter 2 and Naïve?
    QCOMPARE(back->m.mdlOutline->rootItem->child(0)->title(), QString("Chapter 2"));
    QCOMPARE(back->m.mdlOutline->rootItem->child(0)->childCount(), 3);
    QCOMPARE(back->m.mdlCharacter->count(), 3);
}

void tst_storageProject::missingInfos()
{
    QScopedPointer<testProject> p(small());
    QVERIFY(saveAs(p.data(), path("Book.tvr"), false));
    QVERIFY(QFile::remove(path("Book/infos.txt")));
    loadResult result;
    QScopedPointer<testProject> back(openProject(path("Book.tvr"), &result));
    QCOMPARE(result.missing, QStringList{"infos.txt"});
    // Without infos.txt the flat data still has two rows: the first row's title is empty, and the
    // second row keeps its value.
    QCOMPARE(back->m.mdlFlatData->rowCount(), 2);
    QCOMPARE(back->m.mdlFlatData->item(0, 0)->text(), QString());
    QCOMPARE(back->m.mdlFlatData->item(1, 1)->text(), QString("Mira waits for a ship that never comes."));
}

void tst_storageProject::unwritableLocation_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("zip");
    // Tests run as root, who may write anywhere permissions would forbid:
    // these locations cannot be written by anyone.
    QTest::newRow("parent is a file, zip") << "file/Book.tvr" << true;
    QTest::newRow("parent is a file, folder") << "file/Book.tvr" << false;
    QTest::newRow("project file is a folder") << "dir.tvr" << true;
    QTest::newRow("project folder is a file") << "plain.tvr" << false;
}

// A save to any of these locations fails with an error, leaves every entry under the temporary
// directory as it was, and leaves "plain" unchanged.
void tst_storageProject::unwritableLocation()
{
    QFETCH(QString, project);
    QFETCH(bool, zip);
    // "file" is a file used as a parent directory, "dir.tvr" is a directory with content where a
    // zip file should go, and "plain" is a file where a project folder should go.
    QVERIFY(safeFile::write(path("file"), "a file"));
    QVERIFY(QDir().mkpath(path("dir.tvr/inside")));
    QVERIFY(safeFile::write(path("plain"), "not a folder"));
    QStringList before;
    QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        before << it.next();
    before.sort();

    QScopedPointer<testProject> p(small());
    projectSettings::instance()->setSaveToZip(zip);
    QString error;
    QVERIFY(!saveProject(path(project), std::nullopt, &p->m, &error));
    QVERIFY(!error.isEmpty());
    QStringList after;
    QDirIterator again(m_dir->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (again.hasNext())
        after << again.next();
    after.sort();
    QCOMPARE(after, before);
    QCOMPARE(fileText(path("plain")), QString("not a folder"));
}

void tst_storageProject::failedWriteKeepsPreviousProject_data()
{
    QTest::addColumn<bool>("zip");
    QTest::newRow("zip") << true;
    QTest::newRow("folder") << false;
}

// A full disk, simulated with a file size limit (which binds root too).
void tst_storageProject::failedWriteKeepsPreviousProject()
{
    QFETCH(bool, zip);
    testProject tiny;
    new outlineItem(tiny.m.mdlOutline, "Only", "md", QString(), tiny.m.mdlOutline->rootItem);
    QVERIFY(saveAs(&tiny, path("Book.tvr"), zip));
    QString tinyDump;
    {
        QScopedPointer<testProject> saved(openProject(path("Book.tvr")));
        tinyDump = projectDump::dump(&saved->m);
    }
    QByteArray before;
    // The reference bytes are the whole archive in the zip layout and the single scene file in the
    // folder layout.
    QVERIFY(safeFile::read(zip ? path("Book.tvr") : path("Book/outline/0-Only.md"), &before));

    QScopedPointer<testProject> big(small());
    // The big project's own "Only" has about 200 copies of the vocabulary, well over the 4096-byte
    // limit below.
    auto *only = new outlineItem(big->m.mdlOutline, "Only", "md", QString(), big->m.mdlOutline->rootItem);
    only->setData(Outline::text, projectGenerator::vocabulary().join(' ').repeated(200));
    // The three removals take out the two chapters and the odd folder, leaving "Only" at row 0
    // with the same path "outline/0-Only.md" as in the tiny project.
    big->m.mdlOutline->removeIndex(big->m.mdlOutline->index(0, 0));
    big->m.mdlOutline->removeIndex(big->m.mdlOutline->index(0, 0));
    big->m.mdlOutline->removeIndex(big->m.mdlOutline->index(0, 0));

    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // Only the soft limit is lowered, to 4096 bytes, so the old limit can be restored afterwards.
    limited.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    projectSettings::instance()->setSaveToZip(zip);
    QString error;
    const bool saved = saveProject(path("Book.tvr"), std::nullopt, &big->m, &error);
    // The limit is restored before any check, because a failing QVERIFY returns from the test at
    // once.
    setrlimit(RLIMIT_FSIZE, &old);
    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());

    QByteArray after;
    QVERIFY(safeFile::read(zip ? path("Book.tvr") : path("Book/outline/0-Only.md"), &after));
    QCOMPARE(after, before);
    // The project file still names the previous project (a folder's marker
    // was not touched), and that project reads back whole.
    if (!zip)
        QCOMPARE(fileText(path("Book.tvr")), QString("1"));
    {
        clearSaveCache();
        loadResult result;
        QScopedPointer<testProject> back(openProject(path("Book.tvr"), &result));
        QVERIFY(result.ok && result.missing.isEmpty() && result.messages.isEmpty());
        COMPARE_DUMPS(projectDump::dump(&back->m), tinyDump);
    }
    QStringList leftovers;
    QDirIterator it(m_dir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // Any name with ".tmp-" is taken as a temporary file left behind by the failed save.
        if (f.contains(".tmp-"))
            leftovers << f;
    }
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(", ")));
    // The models still hold everything: a later save succeeds.
    QVERIFY(saveAs(big.data(), path("Book.tvr"), zip));
}

QTEST_MAIN(tst_storageProject)
#include "tst_storageProject.moc"
