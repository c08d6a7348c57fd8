// Projects whose content tries to reach outside the project folder or to
// break file names: IDs, titles, character names and stored paths with "..",
// absolute paths, slashes, control characters, very long names and names
// that differ only by case. Loading and saving them, in both layouts, must
// write only inside the project folder and lose nothing. XML files that
// declare entities (to grow without bound when read, or to reach files
// outside) are refused, and the rest of the project is read.

#include "core/storage/projectFolder.h"
#include "core/base/safeFile.h"
#include "core/storage/version1.h"
#include "core/storage/zipArchive.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "projectDump.h"
#include "projectGenerator.h"
#include "storageTestProject.h"

#include <QDirIterator>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Three thousand one-byte characters, far beyond the 255 bytes a file name may take, so any name,
// title or ID made from it has to be cut by the writer.
const QString longName = QString(3000, QLatin1Char('L'));

// The multi-argument arg() fills %1 to %4 in one pass, so a title or text that itself contains
// "%2" is copied as it stands and not substituted again.
QByteArray outlineFile(const QString &title, const QString &id, const QString &type, const QString &text = {})
{
    return QStringLiteral("title:          %1\nID:             %2\ntype:           %3\ncompile:        2\n\n\n%4")
        .arg(title, id, type, text)
        .toUtf8();
}

// Color and Notes are fixed, so every character carries fields besides the hostile name and ID,
// and a reread that dropped them would show in the dump.
QByteArray characterFile(const QString &name, const QString &id)
{
    return QStringLiteral("Name:                %1\nID:                  %2\nColor:               #112233\n"
                          "Notes:               kept\n")
        .arg(name, id)
        .toUtf8();
}

// A project written by hand (or by another tool) to do harm.
QList<zipEntry> hostileEntries()
{
    // Control bytes and one more non-printing character, followed by "end", so a writer that
    // stopped at the first odd character would visibly lose the tail.
    const QString controls = QString::fromUtf8("ctrl\x01\x07\x1b\x7f") + QChar(0x202E) + QStringLiteral("end");
    // The NUL is appended on its own because a QByteArray built from a C string literal would stop
    // at it; the loaded dump must still contain the text after it.
    QByteArray nulText("before");
    nulText.append('\0');
    nulText.append("after the NUL byte");
    // Case clashes come in groups: three characters named Mira/MIRA/mira, IDs "A" and "a", and
    // outline titles Scene/scene/SCENE. The 09-j folder has the title "..", a child titled "." and
    // two children sharing the long title, whose long IDs differ only by a trailing "x". Stored
    // paths in revisions.xml, names in world.opml and plots.xml, and the label and status names
    // all point outside as well.
    return {
        {"TAVRIN", "1"},
        {"settings.txt", "{}"},
        {"labels.txt", "../../label:  #ff0000\n/etc/passwd:  #00ff00\n"},
        {"status.txt", "../status\n"},
        {"infos.txt", "Title:          ../../../../etc/passwd\n"},
        {"summary.txt", ""},
        {"characters/0-a.txt", characterFile("../../../escape", "../../evil")},
        {"characters/1-b.txt", characterFile("/etc/passwd", "/abs")},
        {"characters/2-c.txt", characterFile("sub/dir\\name:x", "C:\\win")},
        {"characters/3-d.txt", characterFile(controls, "3")},
        {"characters/4-e.txt", characterFile(longName, "4")},
        {"characters/5-f.txt", characterFile("Mira", "A")},
        {"characters/6-g.txt", characterFile("MIRA", "a")},
        {"characters/7-h.txt", characterFile("mira", "7")},
        {"characters/8-i.txt", characterFile("Long", longName)},
        {"outline/00-a.md", outlineFile("../../../../escape", "../9", "md", "one")},
        {"outline/01-b.md", outlineFile("/tmp/absolute", "/1", "md", "two")},
        {"outline/02-c.md", outlineFile("a/b\\c:d", "12", "md", "three")},
        {"outline/03-d.md", outlineFile(longName, "13", "md", "long title")},
        {"outline/04-e.md", outlineFile("Scene", "14", "md", "upper")},
        {"outline/05-f.md", outlineFile("scene", "15", "md", "lower")},
        {"outline/06-g.md", outlineFile("SCENE", "16", "md", "caps")},
        {"outline/07-h.md", outlineFile(controls, "17", "md", controls)},
        {"outline/08-i.md", outlineFile("nul", "18", "md").append(nulText)},
        {"outline/09-j/folder.txt", outlineFile("..", "19", "folder")},
        {"outline/09-j/0-k.md", outlineFile(".", "20", "md", "dot")},
        {"outline/09-j/1-l.md", outlineFile(longName, longName, "md", "long ID")},
        {"outline/09-j/2-m.md", outlineFile(longName, longName + "x", "md", "same long title")},
        // Entry names that point outside are skipped on loading.
        {"outline/../../up.md", outlineFile("up", "30", "md")},
        {"/absolute.md", outlineFile("abs", "31", "md")},
        {"revisions.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<outlineItem ID=\"0\" lastPath=\"\">"
         "<outlineItem ID=\"14\" lastPath=\"../../../../tmp/escape\"><revision timestamp=\"5\" text=\"old\"/>"
         "</outlineItem><outlineItem ID=\"15\" lastPath=\"/tmp/abs\"/></outlineItem>\n"},
        {"world.opml", "<?xml version=\"1.0\"?>\n<opml version=\"1.0\"><body><outline name=\"../w\"/></body></opml>\n"},
        {"plots.xml", "<?xml version=\"1.0\"?>\n<root><plot name=\"/p\" ID=\"../0\"/></root>\n"},
    };
}

// The dump with the characters in a stable order: they come back ordered by
// file name, which depends on the layout's names, not on their content.
QString canonicalDump(const projectModels *m)
{
    // The dump is split into lines so the character block can be cut out, sorted and put back.
    QStringList lines = projectDump::dump(m).split(QLatin1Char('\n'));
    // The slice starts just after the "== characters" header, so the header stays in the first
    // part and only character lines are sorted.
    const int from = lines.indexOf(QStringLiteral("== characters")) + 1;
    const int to = lines.indexOf(QStringLiteral("== plots"));
    QStringList characters = lines.mid(from, to - from);
    characters.sort();
    // The first part ends with the characters header and the last part begins with the "== plots"
    // header, so only the order inside the block changes.
    return (lines.mid(0, from) + characters + lines.mid(to)).join(QLatin1Char('\n'));
}

// A document whose one reference to "lol9" would expand to a thousand
// million "lol"s: `body` holds the reference.
QByteArray laughs(const char *root, const QByteArray &body)
{
    // `root` must match the body's root element for the document type to apply; the base entity
    // "lol" is the only one that holds plain text.
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE " + QByteArray(root) + " [\n<!ENTITY lol \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        // Level 1 refers to the plain "lol" entity and every later level refers to the level below
        // it.
        const QByteArray previous = level == 1 ? "lol" : "lol" + QByteArray::number(level - 1);
        // Each level holds ten references to the one below, so lol1 expands to 10 "lol"s, lol2 to
        // 100, and lol9 to 10^9.
        xml += "<!ENTITY lol" + QByteArray::number(level) + " \"" + QByteArray("&" + previous + ";").repeated(10)
               + "\">\n";
    }
    // The internal subset is closed before the body, so the body's single reference is the only
    // thing that would trigger the expansion.
    return xml + "]>\n" + body + "\n";
}

// What a project holds, model by model, to tell which ones were read.
QMap<QString, int> counts(const projectModels *m)
{
    // Revisions hang on outline items at any depth, so they are counted by a walk over the whole
    // tree rather than read from one place.
    int revisions = 0;
    // The walk starts at the root, so revisions stored on the root item count too.
    QList<abstractItem *> items{m->mdlOutline->rootItem};
    while (!items.isEmpty()) {
        abstractItem *item = items.takeFirst();
        // The cast takes every item in the outline tree to be an outlineItem.
        revisions += static_cast<outlineItem *>(item)->revisions().size();
        for (int i = 0; i < item->childCount(); ++i)
            items.append(item->child(i));
    }
    // The outline entry counts every descendant of the root, not just its top level; the whole map
    // is compared with QMap equality after loading.
    return {{"outline", m->mdlOutline->rootItem->childCountRecursive()},
            {"revisions", revisions},
            {"characters", m->mdlCharacter->count()},
            {"plots", m->mdlPlots->rowCount()},
            {"world", m->mdlWorld->rowCount()},
            {"labels", m->mdlLabels->rowCount()}};
}

} // namespace

class tst_hostileProjects : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hostileContentStaysInside_data();
    void hostileContentStaysInside();
    void fileNamesAreLimitedAndUnique();
    void deepOutlineWithLongMultibyteTitles_data();
    void deepOutlineWithLongMultibyteTitles();
    void outlineTooDeepToReadBackIsNotSaved();
    void symbolicLinkOutOfTheFolderIsNotFollowed();
    void movesDoNotCrossLinksOutOfTheFolder();
    void noFolderIsMadeThroughALink_data();
    void noFolderIsMadeThroughALink();
    void entityDeclarationsAreRefused_data();
    void entityDeclarationsAreRefused();
    void pastedItemsDeclaringEntitiesAreRefused();

private:
    // Every path used by a test lies inside this test's own temporary directory.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList everything() const;
    void checkInside(const QStringList &before) const;

    // Replaced in init(), which QtTest runs before every test function and every data row, so each
    // run starts in an empty sandbox.
    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_hostileProjects::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // The settings object is shared; resetting it keeps a zip or folder choice from one test out
    // of the next.
    projectSettings::instance()->reset();
    // Emptied so that a save or open in this test starts with nothing cached from an earlier one.
    clearSaveCache();
}

void tst_hostileProjects::cleanup()
{
    // No models stay current once the test's projects are gone.
    setCurrentModels(nullptr);
    clearSaveCache();
}

QStringList tst_hostileProjects::everything() const
{
    QStringList all;
    // Hidden and system entries are included so that hidden temporary files and hidden folders
    // made by a save are seen too; the search recurses into every subfolder.
    QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        all << it.next();
    // Sorted so that two snapshots list the same entries in the same order.
    all.sort();
    return all;
}

// Everything new in the sandbox lies inside the project folder "inner".
void tst_hostileProjects::checkInside(const QStringList &before) const
{
    // Only entries absent from the snapshot are checked, so a file outside that was changed rather
    // than created passes here; the victim file is compared separately for that reason.
    for (const QString &f : everything()) {
        if (before.contains(f))
            continue;
        // The trailing slash matters: a sibling such as "inner2" next to "inner" fails, because
        // its path does not start with "inner/".
        QVERIFY2(f.startsWith(path("inner/")), qPrintable(f));
    }
}

void tst_hostileProjects::hostileContentStaysInside_data()
{
    QTest::addColumn<bool>("zip");
    QTest::newRow("folder") << false;
    QTest::newRow("zip") << true;
}

void tst_hostileProjects::hostileContentStaysInside()
{
    QFETCH(bool, zip);
    // The project lies two levels down, so relative names that climb with ".." would land in
    // "inner" or in the sandbox root, where victim.md sits.
    QVERIFY(QDir().mkpath(path("inner/deeper")));
    QVERIFY(safeFile::write(path("victim.md"), "precious"));
    // The hostile project is written as an archive whatever the row; the row only chooses the
    // layout of the saves that follow.
    QVERIFY(zipArchive::write(path("inner/deeper/Hostile.tvr"), hostileEntries()));
    // Everything taken before loading, including victim.md and the hostile archive, is exempt from
    // the inside check.
    const QStringList before = everything();

    loadResult result;
    // Loading must succeed: bad entries are skipped or renamed, not fatal to the whole project.
    QScopedPointer<testProject> first(openProject(path("inner/deeper/Hostile.tvr"), &result));
    QVERIFY(result.ok);
    // The reference state; every later reread must give this same dump.
    const QString loaded = canonicalDump(&first->m);
    QVERIFY(loaded.contains(QStringLiteral("after the NUL byte")));

    // Save twice (the second time every item has a last path) and read back.
    const QString target = path("inner/deeper/Saved.tvr");
    // init() reset the settings, so the layout is chosen here, before the first save.
    projectSettings::instance()->setSaveToZip(zip);
    QString error;
    QVERIFY2(saveProject(target, std::nullopt, &first->m, &error), qPrintable(error));
    QVERIFY2(saveProject(target, std::nullopt, &first->m, &error), qPrintable(error));
    checkInside(before);
    // Cleared so the next open reads what is really on disk rather than what the save remembers.
    clearSaveCache();

    QScopedPointer<testProject> second(openProject(target, &result));
    QVERIFY(result.ok);
    // A project this program saved itself must read back without warnings or messages, whatever
    // names it held.
    QVERIFY2(result.warnings.isEmpty(), qPrintable(result.warnings.join('\n')));
    QVERIFY2(result.messages.isEmpty(), qPrintable(result.messages.join('\n')));
    COMPARE_DUMPS(canonicalDump(&second->m), loaded);

    // A save of the reloaded project (folder: moves and the cache in play).
    projectSettings::instance()->setSaveToZip(zip);
    // The reloaded project now has stored paths from the previous save, so this save goes through
    // the move logic in the folder layout.
    QVERIFY2(saveProject(target, std::nullopt, &second->m, &error), qPrintable(error));
    clearSaveCache();
    QScopedPointer<testProject> third(openProject(target, &result));
    COMPARE_DUMPS(canonicalDump(&third->m), loaded);
    checkInside(before);

    // Checks content rather than existence: the inside check would not notice an overwrite of a
    // file that was already there.
    QByteArray victim;
    QVERIFY(safeFile::read(path("victim.md"), &victim));
    QCOMPARE(victim, QByteArray("precious"));
}

// Very long titles and names give names the file system accepts, unique among
// their siblings, and the same title always gives the same name.
void tst_hostileProjects::fileNamesAreLimitedAndUnique()
{
    // The hostile archive is loaded and then saved in the folder layout, so every name below is
    // one the writer chose.
    QVERIFY(QDir().mkpath(path("inner")));
    QVERIFY(zipArchive::write(path("inner/Hostile.tvr"), hostileEntries()));
    QScopedPointer<testProject> p(openProject(path("inner/Hostile.tvr")));
    projectSettings::instance()->setSaveToZip(false);
    QString error;
    QVERIFY2(saveProject(path("inner/Folder.tvr"), std::nullopt, &p->m, &error), qPrintable(error));

    // Keyed by the parent folder, since names only have to be unique among siblings.
    QHash<QString, QSet<QString>> siblings; // folder -> lower-case names
    QDirIterator it(path("inner/Folder"), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        ++files;
        // At most 255 bytes in UTF-8 and at most 128 characters: the 3000-character name must come
        // out at 128 characters or fewer.
        QVERIFY2(info.fileName().toUtf8().size() <= 255, qPrintable(info.fileName()));
        QVERIFY2(info.fileName().size() <= 128, qPrintable(info.fileName()));
        // Compared in lower case, so Mira, MIRA and mira must get names that differ by more than
        // case and can live together on a case-insensitive file system.
        const QString lower = info.fileName().toLower();
        QVERIFY2(!siblings[info.path()].contains(lower), qPrintable(info.filePath()));
        siblings[info.path()].insert(lower);
    }
    // More than 20 entries, so the loop above checked a real tree and not an empty or failed save.
    QVERIFY(files > 20);
}

void tst_hostileProjects::deepOutlineWithLongMultibyteTitles_data()
{
    QTest::addColumn<bool>("zip");
    QTest::newRow("folder") << false;
    QTest::newRow("zip") << true;
}

// Titles of hundreds of two-, three- and four-byte characters, a character
// named so, and folders nested 200 deep, one level with over a hundred
// siblings: every file name fits 255 bytes, every path stays far below the
// systems' limit, and the project reads back equal, twice saved.
void tst_hostileProjects::deepOutlineWithLongMultibyteTitles()
{
    QFETCH(bool, zip);
    // In UTF-8 this is 150×2 + 100×3 + 80×4 = 920 bytes; in the QString it is 150 + 100 + 160 =
    // 410 units, because each four-byte character takes two UTF-16 units.
    const QString wide = QString(150, QChar(0x00E9)) + QString(100, QChar(0x8A9E))
                         + QString::fromUtf8("\xF0\x9F\x8C\x8A").repeated(80);
    testProject p;
    // Every count is zero, so the outline holds only what the test adds below.
    projectGenerator::generate(&p.m, projectGenerator::size{0, 0, 0, 0, 0, 0});
    p.m.mdlOutline->rootItem->checkIDs();
    // Scenes get a text that includes their own ID, so two scenes with the same title still have
    // different content, and a swap between them would show in the dump.
    auto add = [&](abstractItem *parent, const QString &title, const QString &type) {
        auto *item = new outlineItem(p.m.mdlOutline, title, QStringLiteral("%1").arg(type));
        parent->appendChild(item);
        if (type == QLatin1String("md"))
            item->setData(Outline::text, QStringLiteral("Words of %1").arg(item->ID()));
        return item;
    };
    abstractItem *parent = p.m.mdlOutline->rootItem;
    add(parent, wide, QStringLiteral("md"));
    // Each folder has a single folder child, giving a chain 200 deep; the level number keeps each
    // folder title distinct.
    for (int level = 0; level < 200; ++level) {
        parent = add(parent, wide + QString::number(level), QStringLiteral("folder"));
        // Levels 0, 50, 100 and 150 also get a scene, so files sit at several depths and not only
        // at the bottom.
        if (level % 50 == 0)
            add(parent, wide, QStringLiteral("md"));
    }
    // The deepest folder gets 120 scenes, 60 titled with the long name and 60 with the wide title,
    // so the writer must make many clashing names unique.
    for (int i = 0; i < 120; ++i)
        add(parent, i % 2 ? wide : longName, QStringLiteral("md"));
    characterModel::Character *c = p.m.mdlCharacter->addCharacter();
    c->setData(Character::name, wide);
    // Taken from memory before any save, so the reread is compared with what was built, not with
    // an earlier save.
    const QString expected = canonicalDump(&p.m);

    QVERIFY(QDir().mkpath(path("inner/deeper")));
    const QStringList before = everything();
    const QString target = path("inner/deeper/Deep.tvr");
    projectSettings::instance()->setSaveToZip(zip);
    QString error;
    QVERIFY2(saveProject(target, std::nullopt, &p.m, &error), qPrintable(error));
    QVERIFY2(saveProject(target, std::nullopt, &p.m, &error), qPrintable(error));
    checkInside(before);
    clearSaveCache();

    loadResult result;
    QScopedPointer<testProject> back(openProject(target, &result));
    QVERIFY(result.ok);
    // Nothing the reader finds missing, odd or worth a message is allowed.
    QVERIFY2((result.warnings + result.messages + result.missing).isEmpty(),
             qPrintable((result.warnings + result.messages + result.missing).join('\n')));
    COMPARE_DUMPS(canonicalDump(&back->m), expected);

    QStringList paths;
    // In the zip layout, the paths checked are the entry names inside the archive.
    if (zip) {
        QByteArray bytes;
        QVERIFY(safeFile::read(target, &bytes));
        QList<zipEntry> entries;
        QVERIFY(zipArchive::read(bytes, &entries) == zipArchive::readStatus::ok);
        for (const zipEntry &e : entries)
            paths << e.name;
    } else {
        // In the folder layout, the paths checked are the files under the project folder, made
        // relative by stripping the folder prefix.
        const QString folder = path("inner/deeper/Deep/");
        for (const QString &f : everything()) {
            if (f.startsWith(folder))
                paths << f.mid(folder.size());
        }
    }
    int deepest = 0;
    for (const QString &relative : qAsConst(paths)) {
        // A scene in the deepest folder sits at outline/ plus 200 folders, which is 201 slashes;
        // more than 200 shows the nesting was kept and not flattened.
        deepest = qMax(deepest, int(relative.count(QLatin1Char('/'))));
        // A temporary file beside it adds 19 bytes.
        QVERIFY2(relative.toUtf8().size() + 19 <= 3000, qPrintable(QString::number(relative.toUtf8().size())));
        for (const QString &name : relative.split(QLatin1Char('/')))
            QVERIFY2(name.toUtf8().size() + 19 <= 255, qPrintable(name));
    }
    QVERIFY(deepest > 200);
}

// An outline deeper than the reader follows is not saved at all, rather
// than saved in part: the previous save stays as it was.
void tst_hostileProjects::outlineTooDeepToReadBackIsNotSaved()
{
    testProject p;
    p.m.mdlOutline->rootItem->checkIDs();
    abstractItem *parent = p.m.mdlOutline->rootItem;
    // A chain of 600 nested folders is built; the save at level 10 happens while only 11 of them
    // exist.
    for (int level = 0; level < 600; ++level) {
        auto *item = new outlineItem(p.m.mdlOutline, QStringLiteral("L%1").arg(level), QStringLiteral("folder"));
        parent->appendChild(item);
        parent = item;
        if (level == 10) {
            projectSettings::instance()->setSaveToZip(false);
            // This first save, 11 levels deep, is the state that must survive the failed save.
            QVERIFY(saveProject(path("Deep.tvr"), std::nullopt, &p.m));
        }
    }
    QByteArray marker;
    // The project file from the first save must exist before the second save is tried.
    QVERIFY(safeFile::read(path("Deep.tvr"), &marker));
    QString error;
    // The save of all 600 levels must fail, and the error text must contain "500".
    QVERIFY(!saveProject(path("Deep.tvr"), std::nullopt, &p.m, &error));
    QVERIFY2(error.contains(QLatin1String("500")), qPrintable(error));
    clearSaveCache();
    loadResult result;
    QScopedPointer<testProject> back(openProject(path("Deep.tvr"), &result));
    QVERIFY(result.ok && result.warnings.isEmpty());
    // Eleven items, levels 0 to 10: exactly what the first save held, so nothing of the failed
    // save reached the disk.
    QCOMPARE(back->m.mdlOutline->rootItem->childCountRecursive(), 11);
}

// A folder of the project that is a symbolic link to a place outside it is
// never written through.
void tst_hostileProjects::symbolicLinkOutOfTheFolderIsNotFollowed()
{
    QVERIFY(QDir().mkpath(path("inner")));
    QVERIFY(QDir().mkpath(path("outside")));
    testProject p;
    p.m.mdlOutline->rootItem->checkIDs();
    auto *folder = new outlineItem(p.m.mdlOutline, QStringLiteral("Part"), QStringLiteral("folder"));
    p.m.mdlOutline->rootItem->appendChild(folder);
    auto *scene = new outlineItem(p.m.mdlOutline, QStringLiteral("Scene"), QStringLiteral("md"));
    folder->appendChild(scene);
    scene->setData(Outline::text, QStringLiteral("words"));
    projectSettings::instance()->setSaveToZip(false);
    QVERIFY(QDir().mkpath(path("inner/Linked/outline")));
    // The link is put at the path the test expects for the folder item Part, before the first
    // save, so the writer finds it already in place.
    QVERIFY(QFile::link(path("outside"), path("inner/Linked/outline/0-Part")));
    QString error;
    // Both outcomes are accepted here: a refusal with an error, or a save that reads back whole.
    const bool saved = saveProject(path("inner/Linked.tvr"), std::nullopt, &p.m, &error);
    // Holds in both cases: no file or folder of any kind appears in the linked place.
    QVERIFY(QDir(path("outside")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    if (saved) {
        clearSaveCache();
        QScopedPointer<testProject> back(openProject(path("inner/Linked.tvr")));
        COMPARE_DUMPS(projectDump::dump(&back->m), projectDump::dump(&p.m));
    } else {
        QVERIFY(!error.isEmpty());
    }
}

// Stored paths of the last save that lead through a folder replaced by a
// symbolic link to a place outside: no file is moved out of it or into it.
void tst_hostileProjects::movesDoNotCrossLinksOutOfTheFolder()
{
    const QString folder = path("inner/Novel");
    const QString marker = path("inner/Novel.tvr");
    QVERIFY(QDir().mkpath(path("outside")));
    projectFolder writer;
    QString error;
    // The first write lays down the project with no moves, so the writer records what it last
    // saved.
    QVERIFY2(writer.write(folder, {{"TAVRIN", "1"}, {"outline/0-Part/folder.txt", "title: Part\n"},
                                   {"outline/0-Part/0-Scene.md", "title: Scene\n\n\nmine"}},
                          {}, marker, &error),
             qPrintable(error));
    // A file outside that a move through the link would take away or replace.
    QVERIFY(safeFile::write(path("outside/0-Far.md"), "precious"));
    QVERIFY(QFile::link(path("outside"), folder + "/outline/1-Link"));
    const QStringList before = everything();

    // The wanted end state: Far inside Part, and Scene inside the new Box folder.
    const QList<projectFile> files{{"TAVRIN", "1"},
                                   {"outline/0-Part/folder.txt", "title: Part\n"},
                                   {"outline/0-Part/1-Far.md", "title: Far\n\n\nfar"},
                                   {"outline/2-Box/folder.txt", "title: Box\n"},
                                   {"outline/2-Box/0-Scene.md", "title: Scene\n\n\nmine"}};
    // One move would bring a file in from outside through the link and the other would send Scene
    // out through it; the result is not checked, only its effects.
    writer.write(folder, files,
                 {{"outline/1-Link/0-Far.md", "outline/0-Part/1-Far.md"},
                  {"outline/0-Part/0-Scene.md", "outline/1-Link/0-Scene.md"}},
                 marker, &error);
    // No move at all was carried out, not even the ones that do not touch the link.
    QVERIFY(writer.lastSave().moved.isEmpty());
    QByteArray precious;
    QVERIFY(safeFile::read(path("outside/0-Far.md"), &precious));
    QCOMPARE(precious, QByteArray("precious"));
    // The outside folder holds exactly the one file it held before.
    QCOMPARE(QDir(path("outside")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"0-Far.md"});
    checkInside(before);
}

void tst_hostileProjects::noFolderIsMadeThroughALink_data()
{
    QTest::addColumn<bool>("move"); // else the file is just written there
    QTest::newRow("a file in a new folder below the link") << false;
    QTest::newRow("a scene moved into a new folder below the link") << true;
}

// A folder of the project replaced by a symbolic link to a place outside: a
// save that would create a new folder below it creates nothing out there,
// not even for a moment, and says it failed.
void tst_hostileProjects::noFolderIsMadeThroughALink()
{
    QFETCH(bool, move);
    const QString folder = path("inner/Novel");
    const QString marker = path("inner/Novel.tvr");
    QVERIFY(QDir().mkpath(path("outside")));
    projectFolder writer;
    QString error;
    QVERIFY2(writer.write(folder, {{"TAVRIN", "1"}, {"outline/0-Part/folder.txt", "title: Part\n"},
                                   {"outline/0-Part/0-Scene.md", "title: Scene\n\n\nmine"}},
                          {}, marker, &error),
             qPrintable(error));
    // The link replaces a project subfolder and points outside, at an empty folder.
    QVERIFY(QFile::link(path("outside"), folder + "/outline/1-Link"));
    const QStringList before = everything();

    // In both rows the new folder 0-Box has to be created below the link.
    QList<projectFile> files{{"TAVRIN", "1"},
                             {"outline/0-Part/folder.txt", "title: Part\n"},
                             {"outline/1-Link/0-Box/folder.txt", "title: Box\n"}};
    QList<projectMove> moves;
    if (move) {
        files.append(projectFile{"outline/1-Link/0-Box/0-Scene.md", "title: Scene\n\n\nmine"});
        moves.append(projectMove{"outline/0-Part/0-Scene.md", "outline/1-Link/0-Box/0-Scene.md"});
    } else {
        files.append(projectFile{"outline/0-Part/0-Scene.md", "title: Scene\n\n\nmine"});
        files.append(projectFile{"outline/1-Link/0-Box/0-New.md", "title: New\n\n\nnew words"});
    }
    // The write must fail rather than skip the folder, and its error must name the folder it
    // refused.
    QVERIFY(!writer.write(folder, files, moves, marker, &error));
    QVERIFY(error.contains("0-Box"));
    // Not even an empty folder may be left outside.
    QCOMPARE(QDir(path("outside")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    checkInside(before);
    // The scene is where it was, whole.
    QByteArray scene;
    // In the move row, the scene was neither moved away nor partly written.
    QVERIFY(safeFile::read(folder + "/outline/0-Part/0-Scene.md", &scene));
    QCOMPARE(scene, QByteArray("title: Scene\n\n\nmine"));
}

void tst_hostileProjects::entityDeclarationsAreRefused_data()
{
    // "legacy" uses a stored sample project, the other two use a generated one.
    QTest::addColumn<QString>("project"); // "zip", "folder" or "legacy"
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("model"); // the one the file fills
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("refused");
    // Each row replaces one file of a valid project; `model` names the count that file feeds.
    QTest::newRow("billion laughs in plots.xml")
        << "folder" << "plots.xml" << "plots" << laughs("root", "<root><plot name=\"&lol9;\" ID=\"0\"/></root>") << true;
    QTest::newRow("billion laughs in world.opml")
        << "zip" << "world.opml" << "world"
        << laughs("opml", "<opml version=\"1.0\"><body><outline name=\"&lol9;\"/></body></opml>") << true;
    QTest::newRow("billion laughs in revisions.xml")
        << "folder" << "revisions.xml" << "revisions"
        << laughs("outlineItem", "<outlineItem ID=\"0\"><outlineItem ID=\"1\"><revision timestamp=\"1\" "
                                 "text=\"&lol9;\"/></outlineItem></outlineItem>")
        << true;
    // The legacy sample is rewritten as an archive like the zip layout, with its labels table
    // replaced.
    QTest::newRow("billion laughs in a legacy table")
        << "legacy" << "labels.xml" << "labels"
        << laughs("model", "<model version=\"0\"><header><vertical><label row=\"0\" text=\"&lol9;\"/></vertical>"
                           "<horizontal><label row=\"0\" text=\"\"/></horizontal></header><data/></model>")
        << true;
    // An external entity that refers to a local file, to be refused without being read.
    QTest::newRow("external entity in plots.xml")
        << "zip" << "plots.xml" << "plots"
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE root [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>\n"
                      "<root><plot name=\"&secret;\" ID=\"0\"/></root>\n")
        << true;
    // The declaration is nested inside a parameter entity, so only expanding the parameter entity
    // would reveal it.
    QTest::newRow("parameter entity in world.opml")
        << "folder" << "world.opml" << "world"
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE opml [<!ENTITY % inner \"<!ENTITY x 'xx'>\"> %inner;]>\n"
                      "<opml version=\"1.0\"><body><outline name=\"&x;\"/></body></opml>\n")
        << true;
    // Another tool's document type, without entities, is read as before.
    QTest::newRow("document type without entities")
        << "folder" << "plots.xml" << "plots"
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE root [<!ELEMENT root ANY>]>\n"
                      "<root><plot name=\"One\" ID=\"0\"/></root>\n")
        << false;
}

// The whole project is read at once, the refused file gets one message
// naming it, and every other file is read.
void tst_hostileProjects::entityDeclarationsAreRefused()
{
    QFETCH(QString, project);
    QFETCH(QString, file);
    QFETCH(QString, model);
    QFETCH(QByteArray, content);
    QFETCH(bool, refused);
    QString projectFile;
    if (project == "legacy") {
        projectFile = path("Legacy.tvr");
        // The sample lives in the test data folder named by the macro and is copied, so the stored
        // copy is never changed.
        QVERIFY(QFile::copy(QStringLiteral(NARRIX_TEST_DATA "/storage/legacy.tvr"), projectFile));
    } else {
        testProject p;
        projectGenerator::size s;
        s.chapters = 2;
        s.textsPerChapter = 2;
        s.wordsPerText = 20;
        s.characters = 2;
        s.plots = 1;
        s.worldEntries = 2;
        // One plot and two world entries, so refusing plots.xml or world.opml changes the count
        // from nonzero to zero.
        projectGenerator::generate(&p.m, s);
        projectSettings::instance()->setSaveToZip(project == "zip");
        projectFile = path("Novel.tvr");
        QVERIFY(saveProject(projectFile, std::nullopt, &p.m));
        // Cleared so the opens below read the files on disk.
        clearSaveCache();
    }
    QMap<QString, int> expected;
    {
        // Opened in its own scope, so the project is gone before its files are replaced.
        QScopedPointer<testProject> original(openProject(projectFile));
        expected = counts(&original->m);
    }
    if (project == "folder") {
        // In the folder layout the file is overwritten in place inside the project folder.
        QVERIFY(safeFile::write(path("Novel/") + file, content));
    } else {
        QByteArray archive;
        QVERIFY(safeFile::read(projectFile, &archive));
        QList<zipEntry> entries;
        QCOMPARE(zipArchive::read(archive, &entries), zipArchive::readStatus::ok);
        // Any entry with the same name is removed first, so the archive ends up with exactly one
        // copy of the file.
        entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const zipEntry &e) { return e.name == file; }),
                      entries.end());
        entries.append({file, content});
        QVERIFY(zipArchive::write(projectFile, entries));
    }
    // A refused file leaves its model empty; the accepted plots.xml holds exactly one plot.
    if (refused)
        expected[model] = 0;
    else if (model == "plots")
        expected[model] = 1;

    clearSaveCache();
    loadResult result;
    QScopedPointer<testProject> p(openProject(projectFile, &result));
    // A refused file does not fail the load: nothing is missing and there are no warnings, only
    // one message.
    QVERIFY(result.ok);
    QVERIFY(result.missing.isEmpty());
    QVERIFY(result.warnings.isEmpty());
    if (refused) {
        QCOMPARE(result.messages.size(), 1);
        // The message has to name both the file and the reason, "entities".
        QVERIFY2(result.messages.first().contains(file) && result.messages.first().contains("entities"),
                 qPrintable(result.messages.first()));
    } else {
        QVERIFY2(result.messages.isEmpty(), qPrintable(result.messages.join('\n')));
    }
    // Every other model must come back at its count from the untouched project.
    QCOMPARE(counts(&p->m), expected);
}

// Expands to main(); the slot defined below was declared in the class, so it is still compiled and
// run.
QTEST_MAIN(tst_hostileProjects)
// Items pasted or dropped from another program come as XML too: one that
// declares entities adds nothing (and is refused at once, not expanded).
void tst_hostileProjects::pastedItemsDeclaringEntitiesAreRefused()
{
    outlineModel model;
    auto *existing = new outlineItem(nullptr, QStringLiteral("Existing"), QStringLiteral("md"));
    // One existing item, so a refused drop can be told apart from one that emptied or replaced the
    // model.
    model.appendItem(existing, QModelIndex());
    QMimeData data;
    data.setData(QStringLiteral("application/xml"),
                 laughs("outlineItems", "<outlineItems><outlineItem title=\"&lol9;\" type=\"md\"/></outlineItems>"));
    // The drop must be refused outright and add no row.
    QVERIFY(!model.dropMimeData(&data, Qt::CopyAction, -1, 0, QModelIndex()));
    QCOMPARE(model.rowCount(QModelIndex()), 1);

    // The same payload without the entities is pasted.
    data.setData(QStringLiteral("application/xml"),
                 "<outlineItems><outlineItem title=\"Pasted\" type=\"md\"/></outlineItems>");
    QVERIFY(model.dropMimeData(&data, Qt::CopyAction, -1, 0, QModelIndex()));
    // The pasted item is added next to the existing one.
    QCOMPARE(model.rowCount(QModelIndex()), 2);
}

#include "tst_hostileProjects.moc"
