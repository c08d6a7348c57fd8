// narrix-cli backups: the backups of a project listed from the default
// folder in the user's data folder and from the folder of the settings,
// newest first with their words and sizes, in text and JSON; what is no
// backup (a temporary file, the writer's own file) is not listed; a project
// without backups, and wrong arguments.

#include "core/project/backupStore.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class tst_cliBackups : public QObject
{
    Q_OBJECT

    struct result {
        // Stays -1 when the process does not finish in time, since cli then returns a default
        // result.
        int code = -1;
        QString out;
        QString err;
        // Output that is not a JSON object parses to an empty object, so lookups give empty values
        // and the comparisons fail instead of crashing.
        QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
    };

    // cli points HOME and the XDG data and config folders inside this folder, so the tool sees no
    // real user files; every test in this class shares it.
    QTemporaryDir home;
    QTemporaryDir work;

    // TZ=UTC makes the tool print times in UTC, so a backup made at 18:05:07 UTC lists as
    // 2026-05-02 18:05:07.
    result cli(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("TZ", "UTC");
        p.setProcessEnvironment(env);
        p.start(NARRIX_BINARY_DIR "/narrix-cli", args);
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // Copies every file under the novel fixture folder to work/name, keeping subfolders, plus the
    // fixture's .tvr beside it. With name Novel, a file novel/a/b lands at work/Novel/a/b. Returns
    // the path of the copied .tvr.
    QString copyFixture(const QString &name)
    {
        const QString src = QStringLiteral(NARRIX_TEST_DATA "/cli/novel");
        QDirIterator it(src, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString dest = work.filePath(name + "/" + QDir(src).relativeFilePath(file));
            QDir().mkpath(QFileInfo(dest).path());
            QFile::copy(file, dest);
        }
        QFile::copy(src + ".tvr", work.filePath(name + ".tvr"));
        return work.filePath(name + ".tvr");
    }

    // Writes a backup through the same backupStore the tool reads, with a chosen time and word
    // count. Returns the new file's path, or an empty string after logging the error.
    QString backUp(const QString &project, const QString &folder, const QDateTime &time, int words)
    {
        backupStore::writeRequest request;
        request.project = project;
        request.folder = folder;
        request.time = time;
        request.words = words;
        QString written;
        QString error;
        if (backupStore::write(request, [] { return true; }, &written, &error) != backupStore::writeStatus::written)
            qWarning() << error;
        return written;
    }

private slots:
    void listsDefaultFolder();
    void listsFolderOfTheSettings();
    void noBackupsAndWrongArguments();
};

void tst_cliBackups::listsDefaultFolder()
{
    const QString project = copyFixture("Novel");
    // The default root is tavrin/tavrin/backups under XDG_DATA_HOME; projectFolder maps that root
    // and the project to the folder the tool must report.
    const QString folder =
        backupStore::projectFolder(home.filePath("data/tavrin/tavrin/backups"), project);
    const QDateTime older(QDate(2026, 5, 1), QTime(9, 30, 0), Qt::UTC);
    // The 250 ms appear in the JSON time but not in the text listing, which stops at seconds.
    const QDateTime newer(QDate(2026, 5, 2), QTime(18, 5, 7, 250), Qt::UTC);
    const QString first = backUp(project, folder, older, 1200);
    const QString second = backUp(project, folder, newer, 98765);
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    // Neither a backup being written nor the writer's own file lists.
    QFile::copy(second, QDir(folder).filePath("." + QFileInfo(second).fileName() + ".tmp-Ab12Cd"));
    QFile::copy(second, QDir(folder).filePath("copy of a backup.zip"));

    const result json = cli({"backups", project, "--json"});
    QCOMPARE(json.code, 0);
    const QJsonObject o = json.json();
    QCOMPARE(o.value("project").toString(), project);
    QCOMPARE(o.value("folder").toString(), folder);
    const QJsonArray list = o.value("backups").toArray();
    // Newest first: the later backup is entry 0.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).toObject().value("file").toString(), second);
    QCOMPARE(list.at(0).toObject().value("time").toString(), QStringLiteral("2026-05-02T18:05:07.250Z"));
    QCOMPARE(list.at(0).toObject().value("words").toInt(), 98765);
    // bytes arrives as a JSON number, so it is read as a double and cut to qint64 before comparing
    // with the file size.
    QCOMPARE(qint64(list.at(0).toObject().value("bytes").toDouble()), QFileInfo(second).size());
    QCOMPARE(list.at(1).toObject().value("file").toString(), first);
    QCOMPARE(list.at(1).toObject().value("words").toInt(), 1200);

    const result text = cli({"backups", project});
    QCOMPARE(text.code, 0);
    const QStringList lines = text.out.split('\n', Qt::SkipEmptyParts);
    // A header line plus one line per backup.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).startsWith("Backups of " + project + " in " + folder));
    // Word counts are grouped by thousands: 98765 prints as 98,765.
    QVERIFY2(lines.at(1).startsWith("2026-05-02 18:05:07") && lines.at(1).contains("98,765 words") &&
                 lines.at(1).endsWith(QFileInfo(second).fileName()),
             qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).startsWith("2026-05-01 09:30:00") && lines.at(2).contains("1,200 words"),
             qPrintable(lines.at(2)));

    // The project file gone: its backups are still found.
    QVERIFY(QFile::remove(project));
    QCOMPARE(cli({"backups", project, "--json"}).json().value("backups").toArray().size(), 2);
}

void tst_cliBackups::listsFolderOfTheSettings()
{
    const QString project = copyFixture("Other");
    const QString root = work.filePath("my backups");
    QDir().mkpath(home.filePath("config/tavrin"));
    // The tool reads tavrin/tavrin.conf under XDG_CONFIG_HOME, and backups/folder there replaces
    // the default root.
    QSettings settings(home.filePath("config/tavrin/tavrin.conf"), QSettings::IniFormat);
    settings.setValue("backups/folder", root);
    settings.sync();
    const QString written = backUp(project, backupStore::projectFolder(root, project), QDateTime::currentDateTimeUtc(), 3);

    const result r = cli({"backups", project, "--json"});
    QCOMPARE(r.code, 0);
    // The reported folder is derived from the settings root, not from the data folder.
    QCOMPARE(r.json().value("folder").toString(), backupStore::projectFolder(root, project));
    QCOMPARE(r.json().value("backups").toArray().size(), 1);
    QCOMPARE(r.json().value("backups").toArray().at(0).toObject().value("file").toString(), written);
    // Removed because home is shared, and the setting would otherwise steer the other tests to
    // this root.
    QFile::remove(home.filePath("config/tavrin/tavrin.conf"));
}

void tst_cliBackups::noBackupsAndWrongArguments()
{
    const QString project = work.filePath("Never backed up.tvr");
    const result none = cli({"backups", project});
    QCOMPARE(none.code, 0);
    QVERIFY2(none.out.startsWith("No backups of " + project), qPrintable(none.out));
    QCOMPARE(cli({"backups", project, "--json"}).json().value("backups").toArray().size(), 0);
    // Looking made no folder.
    QVERIFY(!QFileInfo::exists(backupStore::projectFolder(home.filePath("data/tavrin/tavrin/backups"), project)));

    // No project, two projects, or an option the verb lacks: each is a usage error with exit 2 and
    // a pointer to the verb's help.
    for (const QStringList &args : {QStringList{"backups"}, QStringList{"backups", "a.tvr", "b.tvr"},
                                    QStringList{"backups", "a.tvr", "--all"}}) {
        const result r = cli(args);
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains("Try 'narrix-cli backups --help'"));
    }
    const result help = cli({"backups", "--help"});
    // Help is not an error: exit 0 and usage on standard output.
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.startsWith("Usage: narrix-cli backups PROJECT [--json]"));
}

QTEST_MAIN(tst_cliBackups)
#include "tst_cliBackups.moc"
