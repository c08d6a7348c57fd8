// A save of a project folder cut short at every single point where it
// changes the disk: a child process saves and ends itself abruptly just
// before its k-th change (a file created, renamed or removed), for k = 1, 2,
// ... until the save runs through. After each cut the folder must read back
// as the project before the save or after it, never a mix, with no text left
// in a hidden place; the repair done by the next read may itself be cut at
// every point. Also: leftover temporary files are removed by the next save,
// and only they; files of an interrupted save that no plan accounts for are
// kept and reported; moves that fail are undone.

#include "core/storage/folderMoves.h"
#include "core/storage/projectFolder.h"
#include "core/base/safeFile.h"
#include "core/storage/version1.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "projectDump.h"
#include "projectGenerator.h"
#include "storageTestProject.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using fileMap = QMap<QString, QByteArray>;

constexpr int cutShort = 42;

fileMap toMap(const QList<projectFile> &files)
{
    fileMap map;
    for (const projectFile &f : files)
        map.insert(f.path, f.content);
    return map;
}

QList<projectFile> fromMap(const fileMap &map)
{
    QList<projectFile> files;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        files.append({it.key(), it.value()});
    return files;
}

fileMap before()
{
    return {{"TAVRIN", "1"},
            {"infos.txt", "Title:          Harbour\n"},
            {"characters/0-Mira.txt", "Name:                Mira\n"},
            {"characters/1-Tavi.txt", "Name:                Tavi\n"},
            {"outline/0-Part/folder.txt", "title: Part\n"},
            {"outline/0-Part/0-Scene_1.md", "title: Scene 1\n\n\nText one"},
            {"outline/0-Part/1-Scene_2.md", "title: Scene 2\n\n\nText two"},
            {"outline/1-Other/folder.txt", "title: Other\n"},
            {"outline/1-Other/0-A-.md", "title: A!\n\n\nexclaimed"},
            {"outline/1-Other/1-A-.md", "title: A?\n\n\nasked"},
            {"outline/1-Other/2-Far.md", "title: Far\n\n\nfar away"},
            {"revisions.xml", "<outlineItem/>\n"},
            {"world.opml", "<opml/>\n"}};
}

// Renames every key starting with `from` (a file or a folder) to start with `to`.
fileMap moved(fileMap map, const QString &from, const QString &to)
{
    fileMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QString key = it.key();
        if (key == from || key.startsWith(from + '/'))
            key = to + key.mid(from.size());
        result.insert(key, it.value());
    }
    return result;
}

} // namespace

Q_DECLARE_METATYPE(projectMove)

class tst_interruptedSaves : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cutAtEveryStep_data();
    void cutAtEveryStep();
    void leftoverTemporaryFilesAreRemoved_data();
    void leftoverTemporaryFilesAreRemoved();
    void filesWithoutPlanAreKeptAndReported();
    void failedMovesAreUndone_data();
    void failedMovesAreUndone();

private:
    QString folder() const { return m_dir->path() + "/Novel"; }
    QString marker() const { return m_dir->path() + "/Novel.tvr"; }
    void reset(const fileMap &files);
    fileMap onDisk(QStringList *messages = nullptr) const;
    QStringList leftovers() const;
    int inChild(const std::function<bool()> &body, int cutAt) const;

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_interruptedSaves::init()
{
    // Thousands of saves: in memory where possible, where flushing to the
    // disk costs nothing (what is checked here is the order of the changes).
    const QString shm = QStringLiteral("/dev/shm");
    m_dir.reset(QFileInfo(shm).isDir() && QFileInfo(shm).isWritable()
                    ? new QTemporaryDir(shm + QStringLiteral("/narrix-test-XXXXXX"))
                    : new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    projectSettings::instance()->reset();
    clearSaveCache();
}

void tst_interruptedSaves::cleanup()
{
    safeFile::setFaultHook(nullptr);
    safeFile::setCrashHook(nullptr);
    setCurrentModels(nullptr);
    clearSaveCache();
}

// The folder written afresh with `files`, as a save leaves it.
void tst_interruptedSaves::reset(const fileMap &files)
{
    QVERIFY(QDir(folder()).removeRecursively());
    projectFolder fresh;
    QString error;
    QVERIFY2(fresh.write(folder(), fromMap(files), {}, marker(), &error), qPrintable(error));
}

// What a read of the folder finds, with the repair of a cut save done first.
fileMap tst_interruptedSaves::onDisk(QStringList *messages) const
{
    projectFolder reader;
    loadedFiles files;
    QStringList read;
    reader.read(folder(), &files, &read);
    if (messages)
        *messages = read;
    fileMap map;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        map.insert(it.key(), it->xml ? it->bytes : it->text.toUtf8());
    return map;
}

// Hidden files and folders that a save or a repair made and left behind.
QStringList tst_interruptedSaves::leftovers() const
{
    QStringList found;
    QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.contains(".tmp-") || f.contains("/.narrix-"))
            found << f;
    }
    return found;
}

// Runs `body` in a child process that ends at once (as if killed) just
// before its `cutAt`-th change of the disk; 0 lets it run through. Returns
// cutShort when it was cut, 0 when `body` returned true, 1 when false.
int tst_interruptedSaves::inChild(const std::function<bool()> &body, int cutAt) const
{
#ifdef Q_OS_UNIX
    const pid_t pid = fork();
    if (pid == 0) {
        int changes = 0;
        safeFile::setCrashHook([&changes, cutAt] {
            if (++changes == cutAt)
                _exit(cutShort);
        });
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
#else
    Q_UNUSED(body)
    Q_UNUSED(cutAt)
    return -1;
#endif
}

void tst_interruptedSaves::cutAtEveryStep_data()
{
    QTest::addColumn<fileMap>("after");
    QTest::addColumn<QList<projectMove>>("moves");
    const fileMap b = before();

    fileMap f = moved(b, "outline/0-Part/0-Scene_1.md", "outline/0-Part/0-Arrival.md");
    f["outline/0-Part/0-Arrival.md"] = "title: Arrival\n\n\nText one";
    f["outline/0-Part/1-Scene_2.md"] = "title: Scene 2\n\n\nText two, edited";
    QTest::newRow("scene retitled, another edited")
        << f << QList<projectMove>{{"outline/0-Part/0-Scene_1.md", "outline/0-Part/0-Arrival.md"}};

    f = moved(moved(b, "outline/1-Other", "outline/2-Other"), "outline/0-Part", "outline/1-Part");
    f["outline/0-New/folder.txt"] = "title: New\n";
    QTest::newRow("new folder in front")
        << f
        << QList<projectMove>{{"outline/0-Part", "outline/1-Part"},
                              {"outline/0-Part/0-Scene_1.md", "outline/1-Part/0-Scene_1.md"},
                              {"outline/0-Part/1-Scene_2.md", "outline/1-Part/1-Scene_2.md"},
                              {"outline/1-Other", "outline/2-Other"},
                              {"outline/1-Other/0-A-.md", "outline/2-Other/0-A-.md"},
                              {"outline/1-Other/1-A-.md", "outline/2-Other/1-A-.md"},
                              {"outline/1-Other/2-Far.md", "outline/2-Other/2-Far.md"}};

    f = b;
    std::swap(f["outline/1-Other/0-A-.md"], f["outline/1-Other/1-A-.md"]);
    QTest::newRow("siblings with one slug trade places")
        << f
        << QList<projectMove>{{"outline/1-Other/1-A-.md", "outline/1-Other/0-A-.md"},
                              {"outline/1-Other/0-A-.md", "outline/1-Other/1-A-.md"}};

    // The folders trade places and a scene leaves the one that moves later.
    f = moved(moved(b, "outline/1-Other", "outline/0-Other"), "outline/0-Part", "outline/1-Part");
    f["outline/0-Other/3-Scene_2.md"] = f.take("outline/1-Part/1-Scene_2.md");
    QTest::newRow("scene leaves a folder that moves")
        << f
        << QList<projectMove>{{"outline/1-Other", "outline/0-Other"},
                              {"outline/1-Other/0-A-.md", "outline/0-Other/0-A-.md"},
                              {"outline/1-Other/1-A-.md", "outline/0-Other/1-A-.md"},
                              {"outline/1-Other/2-Far.md", "outline/0-Other/2-Far.md"},
                              {"outline/0-Part/1-Scene_2.md", "outline/0-Other/3-Scene_2.md"},
                              {"outline/0-Part", "outline/1-Part"},
                              {"outline/0-Part/0-Scene_1.md", "outline/1-Part/0-Scene_1.md"}};

    // Scene 1 deleted, scene 2 retitled "Scene 1": it moves onto the file of the deleted one.
    f = b;
    f.remove("outline/0-Part/1-Scene_2.md");
    f["outline/0-Part/0-Scene_1.md"] = "title: Scene 1\n\n\nText two";
    QTest::newRow("move over the file of a deleted scene")
        << f << QList<projectMove>{{"outline/0-Part/1-Scene_2.md", "outline/0-Part/0-Scene_1.md"}};

    f = b;
    f["outline/2-Box/folder.txt"] = "title: Box\n";
    f["outline/2-Box/0-Far.md"] = f.take("outline/1-Other/2-Far.md");
    QTest::newRow("scene into a new folder")
        << f << QList<projectMove>{{"outline/1-Other/2-Far.md", "outline/2-Box/0-Far.md"}};

    f = b;
    f.remove("characters/1-Tavi.txt");
    f.remove("characters/0-Mira.txt");
    f["characters/0-Mira_Holt.txt"] = "Name:                Mira Holt\n";
    f["characters/2-Ada.txt"] = "Name:                Ada\n";
    QTest::newRow("characters renamed, deleted, added")
        << f << QList<projectMove>{{"characters/0-Mira.txt", "characters/0-Mira_Holt.txt"}};

    f = moved(b, "outline/0-Part", "outline/0-Book");
    f["outline/0-Book/folder.txt"] = "title: Book\n";
    f["outline/0-Book/0-Scene_1.md"] = "title: Scene 1\n\n\nText one, edited";
    f["outline/0-Book/1-Scene_2.md"] = "title: Scene 2\n\n\nText two, edited";
    f.remove("revisions.xml");
    QTest::newRow("folder retitled, texts edited, revisions dropped")
        << f
        << QList<projectMove>{{"outline/0-Part", "outline/0-Book"},
                              {"outline/0-Part/0-Scene_1.md", "outline/0-Book/0-Scene_1.md"},
                              {"outline/0-Part/1-Scene_2.md", "outline/0-Book/1-Scene_2.md"}};
}

void tst_interruptedSaves::cutAtEveryStep()
{
#ifndef Q_OS_UNIX
    QSKIP("needs fork()");
#endif
    QFETCH(fileMap, after);
    QFETCH(QList<projectMove>, moves);
    const fileMap old = before();
    auto save = [&] {
        projectFolder writer;
        loadedFiles files;
        QStringList messages;
        writer.read(folder(), &files, &messages);
        return writer.write(folder(), fromMap(after), moves, marker());
    };
    auto load = [&] {
        loadedFiles files;
        QStringList messages;
        return projectFolder().read(folder(), &files, &messages);
    };

    // The save run through, for reference: its moves are made as renames.
    reset(old);
    QCOMPARE(inChild(save, 0), 0);
    QCOMPARE(onDisk(), after);

    bool reachedAfter = false;
    int cuts = 0;
    for (int k = 1;; ++k) {
        reset(old);
        const int status = inChild(save, k);
        QVERIFY2(status == cutShort || status == 0, qPrintable(QString("save cut at change %1: %2").arg(k).arg(status)));
        if (status == 0)
            break;
        ++cuts;
        // The repair by the next read cut short too, at each of its changes.
        for (int j = 1;; ++j) {
            const int repair = inChild(load, j);
            QVERIFY(repair == cutShort || repair == 0);
            if (repair == 0)
                break;
        }
        QStringList messages;
        const fileMap found = onDisk(&messages);
        const QString where = QString("cut at change %1: ").arg(k);
        QVERIFY2(messages.isEmpty(), qPrintable(where + messages.join('\n')));
        QVERIFY2(found == old || found == after,
                 qPrintable(where + QStringList(found.keys()).join(' ')));
        // Once the save has reached its new state, later cuts keep it.
        QVERIFY2(!reachedAfter || found == after, qPrintable(where + "back to the old state"));
        reachedAfter = found == after;

        // The next save (the moves again when they were undone) leaves
        // nothing of the cut one behind.
        projectFolder next;
        loadedFiles files;
        QStringList read;
        next.read(folder(), &files, &read);
        QString error;
        QVERIFY2(next.write(folder(), fromMap(after), reachedAfter ? QList<projectMove>() : moves, marker(), &error),
                 qPrintable(where + error));
        QCOMPARE(onDisk(), after);
        QVERIFY2(leftovers().isEmpty(), qPrintable(where + leftovers().join('\n')));
    }
    QVERIFY(cuts > 5);
    QVERIFY(reachedAfter);
    qInfo("%d cuts", cuts);
}

void tst_interruptedSaves::leftoverTemporaryFilesAreRemoved_data()
{
    QTest::addColumn<bool>("zip");
    QTest::addColumn<QStringList>("ours");
    QTest::addColumn<QStringList>("notOurs");
    const QStringList besideProject{".Novel.tvr.tmp-7f3k2", ".Novel.tvr.tmp-0"};
    const QStringList notOursBeside{".Other.tvr.tmp-abc",   ".Novel.tvr.tmp-ABC", ".Novel.tvr.tmp-",
                                    ".Novel.tvr.tmp-abc.x", "Novel.tvr.tmp-abc",  ".Novel.tvr.tmp-12345678901234"};
    QTest::newRow("zip") << true << besideProject << notOursBeside;
    QTest::newRow("folder") << false
                            << besideProject
                                   + QStringList{"Novel/.infos.txt.tmp-abc123",
                                                 "Novel/.settings.txt.tmp-q",
                                                 "Novel/..narrix-journal.tmp-x1",
                                                 "Novel/characters/.0-Person_0.txt.tmp-zz",
                                                 "Novel/characters/.7-Gone.txt.tmp-zz",
                                                 "Novel/outline/0-Chapter_1/.folder.txt.tmp-kk",
                                                 "Novel/outline/0-Chapter_1/.0-Scene_1.md.tmp-3x",
                                                 "Novel/outline/0-Chapter_1/.9-Deleted.md.tmp-3x",
                                                 "Novel/outline/5-Gone/.folder.txt.tmp-9"}
                            << notOursBeside
                                   + QStringList{"Novel/.notes.txt.tmp-abc",
                                                 "Novel/outline/.0-Chapter_1.tmp-1",
                                                 "Novel/.git/.infos.txt.tmp-abc",
                                                 "Novel/outline/0-Chapter_1/.sketch.png.tmp-abc",
                                                 "Novel/outline/0-Chapter_1/.0-Scene_1.md.tmp-",
                                                 "Novel/outline/0-Chapter_1/0-Scene_1.md.tmp-abc",
                                                 "Novel/characters/.mira.jpg.tmp-abc",
                                                 "Novel/notes/.x.md.tmp-abc",
                                                 "Elsewhere/.infos.txt.tmp-abc"};
}

// A program killed between writing a temporary file and renaming it leaves
// the file behind; the next save removes exactly those files.
void tst_interruptedSaves::leftoverTemporaryFilesAreRemoved()
{
    QFETCH(bool, zip);
    QFETCH(QStringList, ours);
    QFETCH(QStringList, notOurs);
    {
        testProject p;
        projectGenerator::size s;
        s.chapters = 2;
        s.textsPerChapter = 2;
        s.wordsPerText = 20;
        s.characters = 1;
        projectGenerator::generate(&p.m, s);
        projectSettings::instance()->setSaveToZip(zip);
        QVERIFY(saveProject(marker(), std::nullopt, &p.m));
    }
    clearSaveCache();
    QScopedPointer<testProject> p(openProject(marker()));
    for (const QString &name : ours + notOurs) {
        QVERIFY(QDir().mkpath(QFileInfo(m_dir->filePath(name)).path()));
        QVERIFY(safeFile::write(m_dir->filePath(name), "left over"));
    }
    p->m.mdlOutline->rootItem->child(0)->child(0)->setData(Outline::text, QStringLiteral("New words."));
    QString error;
    QVERIFY2(saveProject(marker(), std::nullopt, &p->m, &error), qPrintable(error));
    for (const QString &name : ours)
        QVERIFY2(!QFileInfo::exists(m_dir->filePath(name)), qPrintable(name));
    for (const QString &name : notOurs)
        QVERIFY2(QFileInfo::exists(m_dir->filePath(name)), qPrintable(name));
    clearSaveCache();
    QScopedPointer<testProject> back(openProject(marker()));
    COMPARE_DUMPS(projectDump::dump(&back->m), projectDump::dump(&p->m));
}

// Files in the hidden folder of moves that no plan accounts for (left by a
// crash of a version that kept no plan, or put there by hand) are never
// removed: the loader reports them, and saves leave them alone.
void tst_interruptedSaves::filesWithoutPlanAreKeptAndReported()
{
    reset(before());
    const QString stray = folder() + "/" + folderMoves::stashFolder() + "/3";
    QVERIFY(QDir().mkpath(QFileInfo(stray).path()));
    QVERIFY(safeFile::write(stray, "title: Lost\n\n\nwords to keep"));

    QStringList messages;
    QCOMPARE(onDisk(&messages), before());
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(".narrix-moves/3"), qPrintable(messages.first()));

    projectFolder writer;
    loadedFiles files;
    writer.read(folder(), &files, &messages);
    fileMap after = moved(before(), "outline/0-Part/0-Scene_1.md", "outline/0-Part/0-Arrival.md");
    QString error;
    QVERIFY2(writer.write(folder(), fromMap(after), {{"outline/0-Part/0-Scene_1.md", "outline/0-Part/0-Arrival.md"}},
                          marker(), &error),
             qPrintable(error));
    QCOMPARE(onDisk(), after);
    QVERIFY(writer.lastSave().moved.isEmpty()); // written anew instead
    QByteArray kept;
    QVERIFY(safeFile::read(stray, &kept));
    QCOMPARE(kept, QByteArray("title: Lost\n\n\nwords to keep"));
}

void tst_interruptedSaves::failedMovesAreUndone_data()
{
    QTest::addColumn<QString>("refused");
    // The hook is asked with the path of the file to be moved or replaced.
    QTest::newRow("setting aside") << "outline/0-Part";
    QTest::newRow("putting in place") << "outline/1-Part";
    QTest::newRow("writing the plan") << "/.narrix-moves/plan";
    QTest::newRow("marking the plan") << "/.narrix-moves/placing";
}

// A move that fails leaves no file half moved: all moves of the save are
// undone, the files are written at their new places and the old ones removed.
void tst_interruptedSaves::failedMovesAreUndone()
{
    QFETCH(QString, refused);
    reset(before());
    fileMap after = moved(before(), "outline/0-Part", "outline/1-Part");
    after = moved(after, "outline/1-Other", "outline/0-Other");
    const QList<projectMove> moves{{"outline/0-Part", "outline/1-Part"}, {"outline/1-Other", "outline/0-Other"}};
    projectFolder writer;
    loadedFiles files;
    QStringList messages;
    writer.read(folder(), &files, &messages);
    bool asked = false;
    safeFile::setFaultHook([&](const QString &target, bool) {
        const bool refuse = target.endsWith(refused);
        asked = asked || refuse;
        return !refuse;
    });
    QString error;
    QVERIFY2(writer.write(folder(), fromMap(after), moves, marker(), &error), qPrintable(error));
    safeFile::setFaultHook(nullptr);
    QVERIFY(asked);
    QVERIFY(writer.lastSave().moved.isEmpty());
    QCOMPARE(onDisk(), after);
    QVERIFY2(leftovers().isEmpty(), qPrintable(leftovers().join('\n')));
}

QTEST_MAIN(tst_interruptedSaves)
#include "tst_interruptedSaves.moc"
