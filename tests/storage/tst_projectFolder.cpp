// The folder layout on disk: which files a save writes, moves and removes,
// and what a load reads, independently of the story models.

#include "core/storage/projectFolder.h"
#include "core/base/safeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Each test gets a new temporary directory, and m_folder keeps its cache from one save to the next
// within a test, so a later save is judged against what the earlier one wrote.
class tst_projectFolder : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function: a new temporary directory and an emptied cache keep one
    // test's files and memory out of the next.
    void init();
    void pathRules_data();
    void pathRules();
    void firstSaveAndUnchangedSave();
    void renameMovesTheFile();
    void collidingRenamesTradePlaces();
    void folderMoveCarriesChildren();
    void moveIntoNewFolder();
    void deletingLastChildPrunesFolders();
    void movesFromStoredDataStayInside_data();
    void movesFromStoredDataStayInside();
    void foreignFilesAreKept();
    void emptyCacheOverEarlierSave();
    void emptyCacheOverForeignFolder();
    void readSkipsHiddenAndConvertsLineEnds();
    void readReportsBadFiles();
    void failedWriteKeepsCacheTrue();

private:
    // The project folder is "Novel" inside the temporary directory, and the marker file Novel.tvr
    // lies beside it, outside the folder.
    QString dirPath() const { return m_dir->path() + "/Novel"; }
    QString marker() const { return m_dir->path() + "/Novel.tvr"; }
    QString read(const QString &rel) const;
    void put(const QString &rel, const QByteArray &data) const;
    QStringList listAll() const;
    bool save(const QList<projectFile> &files, const QList<projectMove> &moves = {});

    QScopedPointer<QTemporaryDir> m_dir;
    projectFolder m_folder;
};

void tst_projectFolder::init()
{
    m_dir.reset(new QTemporaryDir);
    m_folder.clear();
}

// The result of safeFile::read is not checked; the caller compares whatever text comes back.
QString tst_projectFolder::read(const QString &rel) const
{
    QByteArray data;
    safeFile::read(dirPath() + "/" + rel, &data);
    return QString::fromUtf8(data);
}

// Writes straight to disk and not through m_folder, so its cache never learns of the file; tests
// use this to plant foreign files. The parent folders are made first so nested paths such as
// .git/config can be written.
void tst_projectFolder::put(const QString &rel, const QByteArray &data) const
{
    QDir().mkpath(QFileInfo(dirPath() + "/" + rel).path());
    QVERIFY(safeFile::write(dirPath() + "/" + rel, data));
}

// Lists files and folders alike, hidden ones included, relative to the project folder and sorted,
// so comparisons do not depend on the order of the directory walk.
QStringList tst_projectFolder::listAll() const
{
    QStringList result;
    QDirIterator it(dirPath(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        result << it.next().mid(dirPath().size() + 1);
    result.sort();
    return result;
}

// Goes through m_folder so its cache follows each save; a failure prints the error so a failing
// QVERIFY shows the reason.
bool tst_projectFolder::save(const QList<projectFile> &files, const QList<projectMove> &moves)
{
    QString error;
    const bool ok = m_folder.write(dirPath(), files, moves, marker(), &error);
    if (!ok)
        qWarning() << error;
    return ok;
}

// Seven files; tests change them by index, where 1 is the empty infos.txt, 4 is Scene_1 and 5 is
// Scene_2.
static QList<projectFile> base()
{
    return {{"TAVRIN", "1"},
            {"infos.txt", ""},
            {"characters/0-Mira.txt", "Name: Mira\n"},
            {"outline/0-Part/folder.txt", "title: Part\n"},
            {"outline/0-Part/0-Scene_1.md", "title: Scene 1\n\n\nText one"},
            {"outline/0-Part/1-Scene_2.md", "title: Scene 2\n\n\nText two"},
            {"world.opml", "<opml/>"}};
}

// "movable" is checked against isProjectPath and "deletable" against isProjectFile. The outline
// folder and foreign files in outline or characters may be moved but not deleted; paths that leave
// the folder, hide, nest too deep or name the outline itself are neither.
void tst_projectFolder::pathRules_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<bool>("deletable");
    QTest::newRow("outline folder") << "outline/0-Part" << true << false;
    QTest::newRow("outline text") << "outline/0-Part/1-x.md" << true << true;
    QTest::newRow("folder file") << "outline/0-Part/folder.txt" << true << true;
    QTest::newRow("note in outline") << "outline/notes.odt" << true << false;
    QTest::newRow("character") << "characters/3-Mira.txt" << true << true;
    QTest::newRow("character picture") << "characters/mira.png" << true << false;
    QTest::newRow("nested in characters") << "characters/x/3-Mira.txt" << false << false;
    QTest::newRow("revisions") << "revisions.xml" << true << true;
    QTest::newRow("settings") << "settings.txt" << false << false;
    QTest::newRow("parent") << "outline/../../etc/passwd" << false << false;
    QTest::newRow("absolute") << "/etc/passwd" << false << false;
    QTest::newRow("hidden") << "outline/.git/config" << false << false;
    QTest::newRow("dot") << "outline/./x.md" << false << false;
    QTest::newRow("backslash") << "outline\\..\\x.md" << false << false;
    QTest::newRow("drive") << "C:/outline/x.md" << false << false;
    QTest::newRow("empty component") << "outline//x.md" << false << false;
    QTest::newRow("outline itself") << "outline" << false << false;
}

void tst_projectFolder::pathRules()
{
    QFETCH(QString, path);
    QFETCH(bool, movable);
    QFETCH(bool, deletable);
    QCOMPARE(isProjectPath(path), movable);
    QCOMPARE(isProjectFile(path), deletable);
}

// A second save with the same contents must not touch the disk. The scene is backdated three days
// so a rewrite would show in its modification time even within the same second.
void tst_projectFolder::firstSaveAndUnchangedSave()
{
    QVERIFY(save(base()));
    QCOMPARE(m_folder.lastSave().written.size(), base().size());
    QCOMPARE(read("outline/0-Part/0-Scene_1.md"), QString("title: Scene 1\n\n\nText one"));
    QCOMPARE(QFileInfo(dirPath() + "/infos.txt").size(), 0);
    QByteArray markerBytes;
    QVERIFY(safeFile::read(marker(), &markerBytes));
    QCOMPARE(markerBytes, QByteArray("1"));

    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    QFile f(dirPath() + "/outline/0-Part/0-Scene_1.md");
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    f.close();
    QVERIFY(save(base()));
    QVERIFY(m_folder.lastSave().written.isEmpty());
    QCOMPARE(QFileInfo(f.fileName()).lastModified(), old);

    // The same after a load instead of a save.
    projectFolder other;
    loadedFiles files;
    QStringList messages;
    other.read(dirPath(), &files, &messages);
    QVERIFY(messages.isEmpty());
    QCOMPARE(files.size(), base().size());
    QString error;
    QVERIFY(other.write(dirPath(), base(), {}, marker(), &error));
    QVERIFY(other.lastSave().written.isEmpty());
    QVERIFY(other.lastSave().deleted.isEmpty());
}

// A rename whose title line also changes is moved first and then rewritten, so both lists hold
// only the new path and the old path is gone.
void tst_projectFolder::renameMovesTheFile()
{
    QVERIFY(save(base()));
    auto files = base();
    files[4] = {"outline/0-Part/0-Arrival.md", "title: Arrival\n\n\nText one"};
    QVERIFY(save(files, {{"outline/0-Part/0-Scene_1.md", "outline/0-Part/0-Arrival.md"}}));
    QCOMPARE(m_folder.lastSave().moved, QStringList{"outline/0-Part/0-Arrival.md"});
    QCOMPARE(m_folder.lastSave().written, QStringList{"outline/0-Part/0-Arrival.md"}); // its title line changed
    QVERIFY(!QFileInfo::exists(dirPath() + "/outline/0-Part/0-Scene_1.md"));
    QCOMPARE(read("outline/0-Part/0-Arrival.md"), QString("title: Arrival\n\n\nText one"));
}

// Two files exchange paths, so each move's target is the other move's source while it still
// exists.
void tst_projectFolder::collidingRenamesTradePlaces()
{
    QList<projectFile> files{{"outline/0-A-.md", "A!"}, {"outline/1-A-.md", "A?"}};
    QVERIFY(save(files));
    // Trading places: each file's new path is the other's old one.
    const QList<projectFile> swapped{{"outline/0-A-.md", "A?"}, {"outline/1-A-.md", "A!"}};
    // After both moves the contents already match the new list, which is why nothing is written;
    // no entry with ".narrix" in its name may be left from the exchange.
    QVERIFY(save(swapped, {{"outline/1-A-.md", "outline/0-A-.md"}, {"outline/0-A-.md", "outline/1-A-.md"}}));
    QCOMPARE(m_folder.lastSave().moved.size(), 2);
    QVERIFY(m_folder.lastSave().written.isEmpty()); // renamed, not rewritten
    QCOMPARE(read("outline/0-A-.md"), QString("A?"));
    QCOMPARE(read("outline/1-A-.md"), QString("A!"));
    QVERIFY(!listAll().join(' ').contains(".narrix"));
}

// The folder move comes with a move for each child; nothing is deleted, only the new folder's
// folder.txt is written, and the old folder is gone.
void tst_projectFolder::folderMoveCarriesChildren()
{
    QVERIFY(save(base()));
    // A new folder goes to the front: the old one becomes 1-Part.
    QList<projectFile> files{{"TAVRIN", "1"},
                             {"infos.txt", ""},
                             {"characters/0-Mira.txt", "Name: Mira\n"},
                             {"outline/0-New/folder.txt", "title: New\n"},
                             {"outline/1-Part/folder.txt", "title: Part\n"},
                             {"outline/1-Part/0-Scene_1.md", "title: Scene 1\n\n\nText one"},
                             {"outline/1-Part/1-Scene_2.md", "title: Scene 2\n\n\nText two"},
                             {"world.opml", "<opml/>"}};
    QVERIFY(save(files, {{"outline/0-Part", "outline/1-Part"},
                         {"outline/0-Part/0-Scene_1.md", "outline/1-Part/0-Scene_1.md"},
                         {"outline/0-Part/1-Scene_2.md", "outline/1-Part/1-Scene_2.md"}}));
    QCOMPARE(m_folder.lastSave().written, QStringList{"outline/0-New/folder.txt"});
    QVERIFY(m_folder.lastSave().deleted.isEmpty());
    QCOMPARE(read("outline/1-Part/1-Scene_2.md"), QString("title: Scene 2\n\n\nText two"));
    QVERIFY(!QFileInfo::exists(dirPath() + "/outline/0-Part"));
}

// Scene_2 leaves index 5 and comes back under 1-Box, a folder that does not exist yet when the
// move is made.
void tst_projectFolder::moveIntoNewFolder()
{
    QVERIFY(save(base()));
    auto files = base();
    files.removeAt(5);
    files.insert(5, {"outline/1-Box/folder.txt", "title: Box\n"});
    files.insert(6, {"outline/1-Box/0-Scene_2.md", "title: Scene 2\n\n\nText two"});
    QVERIFY(save(files, {{"outline/0-Part/1-Scene_2.md", "outline/1-Box/0-Scene_2.md"}}));
    QCOMPARE(read("outline/1-Box/0-Scene_2.md"), QString("title: Scene 2\n\n\nText two"));
    QVERIFY(!QFileInfo::exists(dirPath() + "/outline/0-Part/1-Scene_2.md"));
    QCOMPARE(read("outline/1-Box/folder.txt"), QString("title: Box\n"));
}

// base().mid(0, 3) keeps TAVRIN, infos.txt and Mira; with world.opml added back, the part's
// folder.txt and both scenes are the three files deleted.
void tst_projectFolder::deletingLastChildPrunesFolders()
{
    QVERIFY(save(base()));
    QList<projectFile> files = base().mid(0, 3);
    files << projectFile{"world.opml", "<opml/>"};
    QVERIFY(save(files));
    QCOMPARE(m_folder.lastSave().deleted.size(), 3);
    QVERIFY(!QFileInfo::exists(dirPath() + "/outline")); // the empty outline goes too
    // Deleting a character deletes its file; the character folder stays.
    QVERIFY(save({{"TAVRIN", "1"}}));
    QVERIFY(!QFileInfo::exists(dirPath() + "/characters/0-Mira.txt"));
    // Files that are not project files stay, and so do their folders.
    QVERIFY(QFileInfo::exists(dirPath() + "/world.opml"));
}

// Each row is a move that must be refused; "OUTSIDE" stands for the absolute path of a file beside
// the project folder, put in by the test itself.
void tst_projectFolder::movesFromStoredDataStayInside_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("from outside") << "../outside.txt" << "outline/0-x.md";
    QTest::newRow("absolute source") << "OUTSIDE" << "outline/0-x.md";
    QTest::newRow("to outside") << "outline/0-Part/0-Scene_1.md" << "../stolen.md";
    QTest::newRow("not a project file") << "settings.txt" << "outline/0-x.md";
    QTest::newRow("into .git") << "outline/0-Part/0-Scene_1.md" << "outline/.git/x.md";
}

void tst_projectFolder::movesFromStoredDataStayInside()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QVERIFY(save(base()));
    put("settings.txt", "{}");
    const QString outside = m_dir->path() + "/outside.txt";
    QVERIFY(safeFile::write(outside, "precious"));
    if (from == "OUTSIDE")
        from = outside;
    // The save still succeeds: the bad move is skipped, nothing is moved, the outside file keeps
    // its 8 bytes of "precious", and no file lands beside the folder.
    QVERIFY(save(base(), {{from, to}}));
    QVERIFY(m_folder.lastSave().moved.isEmpty());
    QCOMPARE(QFileInfo(outside).size(), 8);
    QVERIFY(!QFileInfo::exists(m_dir->path() + "/stolen.md"));
    QCOMPARE(read("settings.txt"), QString("{}"));
    QCOMPARE(read("outline/0-Part/0-Scene_1.md"), QString("title: Scene 1\n\n\nText one"));
}

// Files planted behind the folder's back. A load skips the hidden .git and .DS_Store but reads
// notes.txt.
void tst_projectFolder::foreignFilesAreKept()
{
    QVERIFY(save(base()));
    put(".git/config", "[core]");
    put(".DS_Store", "x");
    put("notes.txt", "my notes");
    put("outline/0-Part/sketch.png", "PNG");
    put("characters/mira.jpg", "JPG");
    projectFolder loaded;
    loadedFiles files;
    QStringList messages;
    loaded.read(dirPath(), &files, &messages);
    QVERIFY(!files.contains(".git/config"));
    QVERIFY(!files.contains(".DS_Store"));
    QVERIFY(files.contains("notes.txt"));
    // The project loses its part and its character: only their files go.
    QString error;
    // Dropping the part and the character removes only their files; 0-Part and characters remain
    // because they still hold sketch.png and mira.jpg.
    QVERIFY(loaded.write(dirPath(), {{"TAVRIN", "1"}, {"infos.txt", ""}, {"world.opml", "<opml/>"}}, {}, marker(),
                         &error));
    QCOMPARE(listAll(), (QStringList{".DS_Store", ".git", ".git/config", "TAVRIN", "characters",
                                     "characters/mira.jpg", "infos.txt", "notes.txt", "outline", "outline/0-Part",
                                     "outline/0-Part/sketch.png", "world.opml"}));
}

// A folder object with an empty cache writes over a folder an earlier save made. Mira, the part's
// folder.txt and both scenes go; infos.txt, world.opml, the planted files and the hidden .md stay.
void tst_projectFolder::emptyCacheOverEarlierSave()
{
    QVERIFY(save(base()));
    put("notes.txt", "mine");
    put("outline/0-Part/sketch.png", "PNG");
    put("outline/0-Part/.hidden.md", "hidden");
    projectFolder fresh; // as after "save as" onto the same name
    QString error;
    const QList<projectFile> files{{"TAVRIN", "1"}, {"outline/0-Other.md", "x"}};
    QVERIFY(fresh.write(dirPath(), files, {}, marker(), &error));
    QCOMPARE(listAll(), (QStringList{"TAVRIN", "characters", "infos.txt", "notes.txt", "outline",
                                     "outline/0-Other.md", "outline/0-Part", "outline/0-Part/.hidden.md",
                                     "outline/0-Part/sketch.png", "world.opml"}));
}

void tst_projectFolder::emptyCacheOverForeignFolder()
{
    // A folder that no save wrote (no "TAVRIN"): nothing in it is removed.
    put("outline/chapter.md", "my own outline");
    put("characters/hero.txt", "my hero");
    QString error;
    // Without TAVRIN on disk the folder counts as foreign, so even an empty cache deletes nothing
    // in it.
    QVERIFY(m_folder.write(dirPath(), {{"TAVRIN", "1"}, {"outline/0-A.md", "a"}}, {}, marker(), &error));
    QCOMPARE(read("outline/chapter.md"), QString("my own outline"));
    QCOMPARE(read("characters/hero.txt"), QString("my hero"));
}

// CRLF and lone CR become LF in text, a UTF-8 BOM is dropped, .xml and .opml are flagged as XML
// with their raw bytes kept, and hidden folders and dot files are skipped at any depth.
void tst_projectFolder::readSkipsHiddenAndConvertsLineEnds()
{
    put("a.txt", "one\r\ntwo\rthree\n");
    put("b.xml", "<x>\r\n</x>");
    put("c.opml", "<opml/>");
    put("bom.txt", "\xEF\xBB\xBFtitle: x\n");
    put(".hidden/x.txt", "no");
    put("sub/.DS_Store", "no");
    projectFolder folder;
    loadedFiles files;
    QStringList messages;
    folder.read(dirPath(), &files, &messages);
    QCOMPARE(files.keys(), (QStringList{"a.txt", "b.xml", "bom.txt", "c.opml"}));
    QCOMPARE(files["a.txt"].text, QString("one\ntwo\nthree\n"));
    QVERIFY(files["b.xml"].xml);
    QCOMPARE(files["b.xml"].bytes, QByteArray("<x>\r\n</x>"));
    QVERIFY(files["c.opml"].xml);
    QCOMPARE(files["bom.txt"].text, QString("title: x\n"));
    // Line ends alone do not make a file count as changed.
    QString error;
    // a.txt on disk still has CRLF and CR, yet the LF version counts as unchanged and nothing is
    // written.
    QVERIFY(folder.write(dirPath(), {{"a.txt", "one\ntwo\nthree\n"}}, {}, marker(), &error));
    QVERIFY(folder.lastSave().written.isEmpty());
}

// bad.txt holds a byte that is not valid UTF-8; fine.txt is valid UTF-8 that already contains
// U+FFFD, so only bad.txt is reported. The text around the bad byte must still be loaded.
void tst_projectFolder::readReportsBadFiles()
{
    put("bad.txt", "caf\xE9 au lait");
    put("fine.txt", QString::fromUtf8("caf\xC3\xA9 \xEF\xBF\xBD").toUtf8());
    projectFolder folder;
    loadedFiles files;
    QStringList messages;
    folder.read(dirPath(), &files, &messages);
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().contains("bad.txt"));
    QVERIFY(files["bad.txt"].text.startsWith("caf"));
    QVERIFY(files["bad.txt"].text.endsWith(" au lait"));

    // Messages are not cleared between reads, so the missing folder's report is looked for in
    // last().
    loadedFiles none;
    folder.read(m_dir->path() + "/Missing", &none, &messages);
    QVERIFY(none.isEmpty());
    QVERIFY(messages.last().contains("Missing"));
}

// A folder now sits where infos.txt must be written. The marker is removed first so that its
// absence shows the failed save did not rewrite it.
void tst_projectFolder::failedWriteKeepsCacheTrue()
{
    QVERIFY(save(base()));
    // A folder where a file should go: the write fails, the cache does not
    // pretend it succeeded, and the marker is not rewritten.
    QVERIFY(QFile::remove(dirPath() + "/infos.txt"));
    QVERIFY(QDir().mkpath(dirPath() + "/infos.txt/blocked"));
    QVERIFY(QFile::remove(marker()));
    auto files = base();
    files[1].content = "Title: x\n";
    QString error;
    QVERIFY(!m_folder.write(dirPath(), files, {}, marker(), &error));
    QVERIFY(error.contains("infos.txt"));
    QVERIFY(!QFileInfo::exists(marker()));
    // The cache must not hold the new infos.txt content, and no ".tmp-" file may be left behind by
    // the failed write.
    QVERIFY(m_folder.cache().value("infos.txt") != QByteArray("Title: x\n"));
    QVERIFY(!listAll().join(' ').contains(".tmp-"));
}

QTEST_GUILESS_MAIN(tst_projectFolder)
#include "tst_projectFolder.moc"
