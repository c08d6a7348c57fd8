// Opening projects: format version detection, the legacy format, and bad
// input of every kind, which must end in a message and never in a crash.

#include "core/base/safeFile.h"
#include "core/storage/tableModelXml.h"
#include "core/storage/version1.h"
#include "core/storage/zipArchive.h"
#include "projectDump.h"
#include "projectGenerator.h"
#include "storageTestProject.h"

#include <QDirIterator>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

// Registers zipEntry with Qt's metatype system so that QList<zipEntry> can be a test data column
// and be fetched with QFETCH in versionDetection.
Q_DECLARE_METATYPE(zipEntry)

class tst_storageInput : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and before every data row. Each run gets a
    // fresh temporary directory, reset project settings and an emptied save cache, so no test sees
    // files or state left by another.
    void init();
    // Runs after every test and every data row. It unsets the current models, which legacyProject
    // points at a project that its scoped pointer frees when the test returns.
    void cleanup();

    void versionDetection_data();
    void versionDetection();
    void badZip_data();
    void badZip();
    void notAProjectIsRefused_data();
    void notAProjectIsRefused();
    void badFolderFiles_data();
    void badFolderFiles();
    void invalidUtf8InZip();
    void deepPathInZip();
    void storedPathsCannotLeaveProject();

    void legacyProject();
    void legacyWithoutCharacters();
    void legacyRoundTrip();
    void legacyTablesStayBounded();

private:
    // Absolute path of name inside the current test's temporary directory. All files the tests
    // create live there.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A QVERIFY failure inside this helper returns only from the helper. The calling test goes on,
    // but the failure is recorded.
    void writeZip(const QString &name, const QList<zipEntry> &entries) const;
    // Generates a small project and saves it in the chosen layout as "Zip.tvr" or "Folder.tvr". It
    // has 2 chapters of 2 texts of 20 words, 2 characters, 1 plot and 3 world entries. The
    // saveToZip setting stays as set here for the rest of the test.
    QString savedSmall(bool zip);
    // Every entry under the temporary directory, recursively, with hidden entries and directories
    // included, sorted. Two calls can then be compared to show that nothing was created, removed
    // or renamed between them.
    QStringList everything() const;

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_storageInput::init()
{
    m_dir.reset(new QTemporaryDir);
    projectSettings::instance()->reset();
    clearSaveCache();
}

void tst_storageInput::cleanup()
{
    setCurrentModels(nullptr);
}

void tst_storageInput::writeZip(const QString &name, const QList<zipEntry> &entries) const
{
    QVERIFY(zipArchive::write(path(name), entries));
}

QString tst_storageInput::savedSmall(bool zip)
{
    testProject p;
    projectGenerator::size s;
    s.chapters = 2;
    s.textsPerChapter = 2;
    s.wordsPerText = 20;
    s.characters = 2;
    s.plots = 1;
    s.worldEntries = 3;
    projectGenerator::generate(&p.m, s);
    projectSettings::instance()->setSaveToZip(zip);
    const QString file = path(zip ? "Zip.tvr" : "Folder.tvr");
    // A failed save is only logged. The caller's own checks of the file on disk then fail.
    if (!saveProject(file, std::nullopt, &p.m))
        qWarning("saving failed");
    // The save cache is emptied, as in init, before the caller works with the file.
    clearSaveCache();
    return file;
}

QStringList tst_storageInput::everything() const
{
    QStringList all;
    // NoDotAndDotDot keeps "." and ".." out. Without it every directory would add two entries that
    // say nothing.
    QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        all << it.next();
    // The iteration order depends on the file system, so the list is sorted to make it comparable.
    all.sort();
    return all;
}

// Each row is either a zip built from entries or, when entries is empty, a plain file holding
// plain. version is what projectVersion must return, where -1 means the file is refused.
void tst_storageInput::versionDetection_data()
{
    QTest::addColumn<QList<zipEntry>>("entries"); // empty: `plain` is the file
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<int>("version");
    // The first two rows swap the values: in both, the version comes from VERSION's value, 1 and
    // then 0, whatever TAVRIN holds.
    QTest::newRow("VERSION before TAVRIN") << QList<zipEntry>{{"TAVRIN", "0"}, {"VERSION", "1"}} << QByteArray() << 1;
    QTest::newRow("VERSION 0 wins too") << QList<zipEntry>{{"TAVRIN", "1"}, {"VERSION", "0"}} << QByteArray() << 0;
    // TAVRIN's value is read with its surrounding whitespace ignored: " 1\n" gives 1.
    QTest::newRow("TAVRIN with spaces") << QList<zipEntry>{{"TAVRIN", " 1\n"}} << QByteArray() << 1;
    // A zip with neither marker is not an error. It counts as version 0, the legacy format.
    QTest::newRow("neither is version 0") << QList<zipEntry>{{"outline.xml", "<x/>"}} << QByteArray() << 0;
    QTest::newRow("VERSION not a number") << QList<zipEntry>{{"VERSION", "one"}} << QByteArray() << -1;
    // In the plain-file rows the file's whole content is the version, with a trailing line feed
    // allowed.
    QTest::newRow("folder marker") << QList<zipEntry>{} << QByteArray("1") << 1;
    QTest::newRow("folder marker with line feed") << QList<zipEntry>{} << QByteArray("1\n") << 1;
    QTest::newRow("text that is no number") << QList<zipEntry>{} << QByteArray("hello") << -1;
    // An empty file is refused like any other text that is no number.
    QTest::newRow("empty file") << QList<zipEntry>{} << QByteArray() << -1;
    QTest::newRow("binary junk") << QList<zipEntry>{} << QByteArray("\xff\xfe\x00\x01", 4) << -1;
}

void tst_storageInput::versionDetection()
{
    QFETCH(QList<zipEntry>, entries);
    QFETCH(QByteArray, plain);
    QFETCH(int, version);
    // An empty entries list selects the plain-file layout, which is why the plain rows pass an
    // empty list.
    if (entries.isEmpty())
        QVERIFY(safeFile::write(path("P.tvr"), plain));
    else
        writeZip("P.tvr", entries);
    QString error;
    QCOMPARE(projectVersion(path("P.tvr"), &error), version);
    // The error text is filled exactly when the version is negative: empty for 0 and 1, set for
    // -1.
    QCOMPARE(error.isEmpty(), version >= 0);
    if (version < 0) {
        // Opening ends with a message naming the file.
        loadResult result;
        // The scoped pointer deletes whatever openProject returns. notAProjectIsRefused reads p->m
        // after a failed open, so a project is returned even when the open fails.
        QScopedPointer<testProject> p(openProject(path("P.tvr"), &result));
        QVERIFY(!result.ok);
        QVERIFY2(result.messages.join(' ').contains("P.tvr"), qPrintable(result.messages.join(' ')));
    }
}

// Four ways of spoiling a saved zip project: cut it short, scramble bytes inside it, delete it, or
// replace it by a directory of the same name.
void tst_storageInput::badZip_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("truncated") << "truncate";
    QTest::newRow("damaged entry") << "flip";
    QTest::newRow("missing file") << "remove";
    QTest::newRow("a folder") << "folder";
}

void tst_storageInput::badZip()
{
    QFETCH(QString, damage);
    const QString file = savedSmall(true);
    QByteArray bytes;
    QVERIFY(safeFile::read(file, &bytes));
    if (damage == "truncate") {
        // Keeps the first two thirds of the archive, so that 3000 bytes become 2000. The end of
        // the archive, where the zip format keeps its central directory, is lost.
        QVERIFY(safeFile::write(file, bytes.left(bytes.size() * 2 / 3)));
    } else if (damage == "flip") {
        // The entry name is 32 characters long, so the 16 bytes XORed with 0x5A start 8 bytes past
        // the end of its first occurrence in the archive.
        const int at = bytes.indexOf("outline/0-Chapter_1/0-Scene_1.md") + 40;
        for (int i = 0; i < 16; ++i)
            bytes[at + i] = char(bytes.at(at + i) ^ 0x5A);
        QVERIFY(safeFile::write(file, bytes));
    } else if (damage == "remove") {
        QVERIFY(QFile::remove(file));
    } else {
        QVERIFY(QFile::remove(file));
        // mkpath creates a directory where the project file used to be.
        QVERIFY(QDir().mkpath(file));
    }
    loadResult result;
    QScopedPointer<testProject> p(openProject(file, &result));
    QVERIFY(!result.ok);
    // Whatever the damage, the open gives exactly one message, and that message names the archive.
    QCOMPARE(result.messages.size(), 1);
    QVERIFY2(result.messages.first().contains("Zip.tvr"), qPrintable(result.messages.first()));
}

void tst_storageInput::notAProjectIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Holds any error from the two builds. A failed build shows up as the empty result checked
    // below.
    QString error;
    // An archive that is valid but contains none of the project markers.
    const QByteArray otherZip = zipArchive::build({{"photos/cat.jpg", "not really a cat"}, {"notes.txt", "notes"}}, &error);
    // An archive shaped like a word processor document: a content-types entry and a document
    // entry.
    const QByteArray docx = zipArchive::build(
        {{"[Content_Types].xml", "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/"
                                 "package/2006/content-types\"/>"},
         {"word/document.xml", "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                               "wordprocessingml/2006/main\"><w:body/></w:document>"}},
        &error);
    // If a build failed, the zip rows would only test an empty file again.
    QVERIFY(!otherZip.isEmpty() && !docx.isEmpty());
    QTest::newRow("a text file") << "Letter.tvr" << QByteArray("Dear reader,\nthis is a letter.\n");
    QTest::newRow("an empty file") << "Empty.tvr" << QByteArray();
    // A plain file holding "0" is refused, although a zip without markers reads as version 0.
    QTest::newRow("a text holding 0") << "Zero.tvr" << QByteArray("0");
    QTest::newRow("a truncated zip") << "Cut.tvr" << otherZip.left(otherZip.size() * 2 / 3);
    // These two rows use other file extensions and must be refused in the same way.
    QTest::newRow("a zip with other content") << "Photos.zip" << otherZip;
    QTest::newRow("a word processor document") << "Report.docx" << docx;
}

// A file that is no project of ours is refused with one message naming it,
// is left byte for byte as it was, and nothing is created beside it.
void tst_storageInput::notAProjectIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    // Each row writes its bytes under its own name, so the refusal message can be checked for that
    // name.
    const QString file = path(name);
    QVERIFY(safeFile::write(file, bytes));
    // Taken after the file is written, so the comparison at the end covers only what the open
    // might add or change.
    const QStringList before = everything();

    QString error;
    QCOMPARE(projectVersion(file, &error), -1);
    // The path appears in the platform's native separators inside the message.
    QVERIFY2(error.contains(QDir::toNativeSeparators(file) + " is not a Narrix project"), qPrintable(error));
    loadResult result;
    QScopedPointer<testProject> p(openProject(file, &result));
    QVERIFY(!result.ok);
    // The open reports the very text that projectVersion produced, and nothing more.
    QCOMPARE(result.messages, QStringList{error});
    // The returned project is empty: nothing was read from the refused file.
    QCOMPARE(p->m.mdlOutline->rootItem->childCount(), 0);

    QByteArray after;
    QVERIFY(safeFile::read(file, &after));
    QCOMPARE(after, bytes);
    QCOMPARE(everything(), before);
}

// Each row overwrites one file of a saved folder project with broken content. message is a
// fragment that the single resulting message must contain.
void tst_storageInput::badFolderFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // part of the one expected message
    QTest::newRow("plots not XML") << "plots.xml" << QByteArray("<root><plot") << "plots.xml";
    QTest::newRow("world not XML") << "world.opml" << QByteArray("not xml") << "world.opml";
    QTest::newRow("revisions not XML") << "revisions.xml" << QByteArray("<outlineItem ID=\"1\"><revision timestamp=\"1\" text=\"x\">")
                                       << "revisions.xml";
    QTest::newRow("settings not JSON") << "settings.txt" << QByteArray("{\"dict\": ") << "settings.txt";
    // Both the title and the text hold bytes that are not valid UTF-8.
    QTest::newRow("scene not UTF-8") << "outline/0-Chapter_1/0-Scene_1.md"
                                     << QByteArray("title: Sc\xe8ne\ntype: md\n\n\ncaf\xe9") << "0-Scene_1.md";
    QTest::newRow("character not UTF-8") << "characters/0-Person_0.txt" << QByteArray("Name: \xff\n")
                                         << "0-Person_0.txt";
}

void tst_storageInput::badFolderFiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString project = savedSmall(false);
    // Writes into the project folder "Folder" that savedSmall(false) creates next to "Folder.tvr".
    QVERIFY(safeFile::write(path("Folder/") + file, content));
    loadResult result;
    QScopedPointer<testProject> p(openProject(project, &result));
    // One broken file costs one message, not the project. The load still succeeds.
    QVERIFY(result.ok);
    // The broken file exists on disk, so it is not reported as missing.
    QVERIFY(result.missing.isEmpty());
    QCOMPARE(result.messages.size(), 1);
    QVERIFY2(result.messages.first().contains(message), qPrintable(result.messages.first()));
    // Everything else was read.
    QCOMPARE(p->m.mdlOutline->rootItem->childCount(), 2);
    QCOMPARE(p->m.mdlCharacter->count(), 2);
    // The generated book title, read from infos.txt, survives whichever other file is broken.
    QCOMPARE(p->m.mdlFlatData->item(0, 0)->text(), QString("The Harbour Lights"));
    if (file.startsWith("outline/"))
        QCOMPARE(p->m.mdlOutline->rootItem->child(0)->child(0)->title(), QString::fromUtf8("Sc\uFFFDne"));
    if (file == "settings.txt")
        QCOMPARE(projectSettings::instance()->saveToZip(), false);
}

void tst_storageInput::invalidUtf8InZip()
{
    // A zip with the TAVRIN marker and a labels.txt whose label name holds one byte that is not
    // valid UTF-8.
    writeZip("Bad.tvr", {{"TAVRIN", "1"}, {"labels.txt", "Id\xe9" "e:  #ff0000\n"}});
    loadResult result;
    QScopedPointer<testProject> p(openProject(path("Bad.tvr"), &result));
    QVERIFY(result.ok);
    // The bad labels file gives one message naming it, and its rows are still read.
    QCOMPARE(result.messages.size(), 1);
    QVERIFY(result.messages.first().contains("labels.txt"));
    QCOMPARE(p->m.mdlLabels->rowCount(), 2);
    // The archive has no settings.txt, so that file counts as missing. labels.txt is present but
    // bad, so it does not.
    QVERIFY(result.missing.contains("settings.txt"));
    QVERIFY(!result.missing.contains("labels.txt"));
}

void tst_storageInput::deepPathInZip()
{
    QString deep = "outline";
    // 20000 rounds of "/a" give an entry name 20001 folders deep and over 40000 characters long.
    for (int i = 0; i < 20000; ++i)
        deep += "/a";
    writeZip("Deep.tvr", {{"TAVRIN", "1"}, {deep + "/0-x.md", "title: x\ntype: md\n\n\nx"},
                          {"outline/0-Fine.md", "title: Fine\ntype: md\n\n\ny"}});
    loadResult result;
    QScopedPointer<testProject> p(openProject(path("Deep.tvr"), &result));
    QVERIFY(result.ok);
    // The deep entry costs one warning, and the outline's top level keeps a single item.
    QCOMPARE(result.warnings.size(), 1);
    QCOMPARE(p->m.mdlOutline->rootItem->childCount(), 1);
}

// Paths taken from a project's content (zip entry names, last paths in the
// legacy outline) never make a save touch anything outside the project folder.
void tst_storageInput::storedPathsCannotLeaveProject()
{
    // The project is placed in a subdirectory, so that whatever a save writes can be told apart
    // from victim.md, which lies beside that subdirectory.
    QVERIFY(QDir().mkpath(path("inner")));
    QVERIFY(safeFile::write(path("victim.md"), "precious"));
    // Two entry names climb with "..", one in outline and one in characters. One well-formed scene
    // sits beside them.
    writeZip("inner/Evil.tvr",
             {{"TAVRIN", "1"},
              {"outline/../../victim.md", "title: Evil\nID: 5\ntype: md\n\n\nx"},
              {"characters/../../victim.md", "Name: Evil\n"},
              {"outline/0-Fine.md", "title: Fine\nID: 6\ntype: md\n\n\ny"}});
    loadResult result;
    QScopedPointer<testProject> p(openProject(path("inner/Evil.tvr"), &result));
    QVERIFY(result.ok);
    QVERIFY(!result.warnings.isEmpty()); // the character entry is not in "characters"
    projectSettings::instance()->setSaveToZip(false);
    // The project opened from a zip is saved in the folder layout, so its entries become files on
    // disk.
    QVERIFY(saveProject(path("inner/Evil.tvr"), std::nullopt, &p->m));
    // And once more, now that items carry their new paths.
    QVERIFY(saveProject(path("inner/Evil.tvr"), std::nullopt, &p->m));
    QByteArray victim;
    QVERIFY(safeFile::read(path("victim.md"), &victim));
    QCOMPARE(victim, QByteArray("precious"));
    // After both saves every entry lies under inner, apart from victim.md, which was put beside it
    // on purpose.
    for (const QString &f : everything())
        QVERIFY2(f.startsWith(path("inner/")) || f == path("inner") || f == path("victim.md"), qPrintable(f));

    // The legacy outline stores a last path "../../escape" for its folder.
    QScopedPointer<testProject> legacy(openProject(QStringLiteral(NARRIX_TEST_DATA "/storage/legacy.tvr")));
    // The setting is set again before the legacy save, and the cache is emptied, so the second
    // save starts from the same conditions as the first.
    projectSettings::instance()->setSaveToZip(false);
    clearSaveCache();
    QVERIFY(saveProject(path("inner/Legacy.tvr"), std::nullopt, &legacy->m));
    for (const QString &f : everything())
        QVERIFY2(f.startsWith(path("inner/")) || f == path("inner") || f == path("victim.md"), qPrintable(f));
}

// Opens the legacy fixture and checks one value of each kind it holds: infos, labels, statuses,
// characters, world, plots, outline and settings. It then checks that saving it produces version
// 1.
void tst_storageInput::legacyProject()
{
    const QString fixture = QStringLiteral(NARRIX_TEST_DATA "/storage/legacy.tvr");
    // The fixture has no VERSION entry and no TAVRIN marker, which the version detection reads as
    // version 0.
    QCOMPARE(projectVersion(fixture), 0);
    loadResult result;
    QScopedPointer<testProject> p(openProject(fixture, &result));
    setCurrentModels(&p->m);
    QVERIFY(result.ok);
    // A complete legacy project reads with nothing missing and no message.
    QVERIFY2(result.missing.isEmpty(), qPrintable(result.missing.join(", ")));
    QVERIFY2(result.messages.isEmpty(), qPrintable(result.messages.join(", ")));

    QCOMPARE(p->m.mdlFlatData->item(0, 0)->text(), QString("Old Book"));
    // A multi-paragraph value keeps its blank line.
    QCOMPARE(p->m.mdlFlatData->item(1, 2)->text(), QString("Para one\n\nPara two"));
    QCOMPARE(p->m.mdlLabels->rowCount(), 3);
    // The first label has empty text.
    QCOMPARE(p->m.mdlLabels->item(0)->text(), QString());
    QCOMPARE(iconColor(p->m.mdlLabels->item(1)->icon()).name(), QString("#ffff00"));
    QCOMPARE(iconColor(p->m.mdlLabels->item(2)->icon()).alpha(), 0); // transparent stays transparent
    QCOMPARE(p->m.mdlStatus->item(2)->text(), QString("Done"));

    QCOMPARE(p->m.mdlCharacter->count(), 2);
    characterModel::Character *mira = p->m.mdlCharacter->character(0);
    QCOMPARE(mira->name(), QString("Mira"));
    QCOMPARE(mira->importance(), QString("2"));
    // Character notes keep their line break.
    QCOMPARE(mira->data(Character::notes), QString("Notes on\ntwo lines"));
    QCOMPARE(mira->color().name(), QString("#a0c0e0"));
    // Character infos come back as ordered pairs, and a value keeps its line break.
    QCOMPARE(mira->listInfos(), (QList<QPair<QString, QString>>{{"Age", "30"}, {"Eyes", "grey\nand sad"}}));
    QCOMPARE(p->m.mdlCharacter->character(1)->name(), QString("Tavi"));

    QCOMPARE(p->m.mdlWorld->item(0)->text(), QString("Physical"));
    QCOMPARE(p->m.mdlWorld->item(0)->child(0, 2)->text(), QString("Hot"));
    QCOMPARE(p->m.mdlPlots->item(0, Plot::characters)->rowCount(), 2);
    QCOMPARE(p->m.mdlPlots->item(0, Plot::steps)->child(0, PlotStep::summary)->text(), QString("It starts"));

    abstractItem *part = p->m.mdlOutline->rootItem->child(0);
    // The children of the outline root are outlineItems, so the cast is valid.
    auto *scene = static_cast<outlineItem *>(part->child(0));
    QCOMPARE(scene->type(), QString("md"));
    QCOMPARE(scene->text(), QString("Plain text\nsecond line"));
    QCOMPARE(scene->revisions().size(), 1);
    auto *html = static_cast<outlineItem *>(part->child(1));
    // The second text also comes back typed "md". Only its trimmed text and notes are compared, so
    // leading and trailing whitespace may differ.
    QCOMPARE(html->type(), QString("md"));
    QCOMPARE(html->text().trimmed(), QString("Hello world"));
    QCOMPARE(html->data(Outline::notes).toString().trimmed(), QString("note"));

    // Project settings stored in the legacy file are applied to the settings singleton when it is
    // opened.
    QCOMPARE(projectSettings::instance()->corkSizeFactor(), 130);
    QCOMPARE(projectSettings::instance()->folderView(), QString("outline"));

    // Saving it writes format version 1.
    QVERIFY(saveProject(path("Old.tvr"), std::nullopt, &p->m));
    QCOMPARE(projectVersion(path("Old.tvr")), 1);
    QScopedPointer<testProject> again(openProject(path("Old.tvr")));
    QCOMPARE(again->m.mdlCharacter->count(), 2);
    // After re-reading the version 1 save, the converted text is still there.
    QCOMPARE(static_cast<outlineItem *>(again->m.mdlOutline->rootItem->child(0)->child(1))->text().trimmed(),
             QString("Hello world"));
}

void tst_storageInput::legacyWithoutCharacters()
{
    loadResult result;
    QScopedPointer<testProject> p(
        openProject(QStringLiteral(NARRIX_TEST_DATA "/storage/legacy-no-perso.tvr"), &result));
    QVERIFY(result.ok);
    // The fixture lacks perso.xml, which is listed as missing. The load still succeeds with no
    // characters and with the outline read.
    QCOMPARE(result.missing, QStringList{"perso.xml"});
    QCOMPARE(p->m.mdlCharacter->count(), 0);
    QCOMPARE(p->m.mdlOutline->rootItem->childCount(), 1);
    QVERIFY(saveProject(path("Old.tvr"), std::nullopt, &p->m));
    // A legacy project without characters still saves as version 1.
    QCOMPARE(projectVersion(path("Old.tvr")), 1);
}

// Writes a generated project in the legacy format, reads it back and checks that the whole model
// dump and the settings text are unchanged.
void tst_storageInput::legacyRoundTrip()
{
    testProject p;
    setCurrentModels(&p.m);
    projectGenerator::size s;
    s.chapters = 2;
    s.textsPerChapter = 2;
    s.wordsPerText = 25;
    s.characters = 3;
    s.plots = 2;
    s.worldEntries = 12;
    projectGenerator::generate(&p.m, s);
    projectSettings::instance()->setCorkSizeFactor(140);
    // A theme name with a non-ASCII character checks that settings survive the legacy encoding.
    projectSettings::instance()->setFullScreenTheme(QString::fromUtf8("Rêverie"));
    const QString settingsBefore = projectSettings::instance()->save();
    QString error;
    // The second argument selects the format. Here 0 writes the legacy format; std::nullopt, as
    // used elsewhere, wrote version 1 in legacyProject.
    QVERIFY2(saveProject(path("V0.tvr"), 0, &p.m, &error), qPrintable(error));
    QCOMPARE(projectVersion(path("V0.tvr")), 0);

    loadResult result;
    QScopedPointer<testProject> back(openProject(path("V0.tvr"), &result));
    QVERIFY(result.ok);
    QVERIFY2(result.missing.isEmpty(), qPrintable(result.missing.join(", ")));
    QVERIFY2(result.messages.isEmpty(), qPrintable(result.messages.join(", ")));
    COMPARE_DUMPS(projectDump::dump(&back->m), projectDump::dump(&p.m));
    // Opening restores the settings to the exact text captured before the save.
    QCOMPARE(projectSettings::instance()->save(), settingsBefore);
}

// The cells of every table below item, nested ones included, as Qt holds them.
static qint64 cellsBelow(const QStandardItem *item)
{
    // Counts every cell of the item's own table, empty ones included, then recurses into each
    // child. For example, a 2×3 table with one cell holding a 1×1 table gives 6 + 1 = 7.
    qint64 n = qint64(item->rowCount()) * item->columnCount();
    for (int r = 0; r < item->rowCount(); ++r)
        for (int c = 0; c < item->columnCount(); ++c)
            if (const QStandardItem *child = item->child(r, c))
                n += cellsBelow(child);
    return n;
}

void tst_storageInput::legacyTablesStayBounded()
{
    // A few bytes naming far cells of nested tables: the cells read before
    // the bound are kept, the model never grows past it.
    const QByteArray farCells = R"(<model><header><vertical><label row="0" text="a"/></vertical>
        <horizontal><label row="0" text="b"/></horizontal></header>
        <data><row row="0"><col col="0">kept<row row="90000"><col col="90">far</col></row>
        <row row="99999"><col col="99999">farther</col></row></col></row></data></model>)";
    // Parsing succeeds: far cells are dropped, not treated as an error.
    QStandardItemModel model;
    QVERIFY(loadTableModel(&model, farCells));
    QCOMPARE(model.item(0, 0)->text(), QStringLiteral("kept"));
    // Honouring row 90000, column 90 would need 90001 × 91 = 8190091 cells, and row 99999, column
    // 99999 would need 10^10. The total must stay at or below 1000000.
    QVERIFY2(cellsBelow(model.invisibleRootItem()) <= 1000000,
             qPrintable(QString::number(cellsBelow(model.invisibleRootItem()))));

    // A header asking for millions of cells is refused.
    QByteArray header = "<model><header><vertical>";
    // 1100 vertical labels times 1000 horizontal labels ask for 1100000 cells, just above that
    // bound.
    for (int i = 0; i < 1100; ++i)
        header += "<label/>";
    header += "</vertical><horizontal>";
    for (int i = 0; i < 1000; ++i)
        header += "<label/>";
    header += "</horizontal></header></model>";
    QStandardItemModel huge;
    QString error;
    QVERIFY(!loadTableModel(&huge, header, &error));
    QCOMPARE(error, QStringLiteral("the table is too large"));
    // A refused table leaves the model empty, with no partial header or rows.
    QCOMPARE(huge.rowCount(), 0);
}

QTEST_MAIN(tst_storageInput)
#include "tst_storageInput.moc"
