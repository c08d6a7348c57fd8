// narrix-cli and a project open elsewhere: this test holds the project as
// the window does (a document with its lock). The verbs that write refuse it
// with exit 2, say who holds it and leave the project as it was; --force
// writes all the same, and the window then sees the change on disk before
// its own save instead of erasing the import. Reading verbs are unaffected,
// and a verb that wrote leaves no lock behind.
#include "core/base/enums.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/project/projectDocument.h"
#include "core/project/projectLock.h"
#include "core/settings/projectSettings.h"
#include "cliRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <QtTest>

#include <unistd.h>

class tst_cliLocks : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    QTemporaryDir work;

    using result = cliResult;

    result cli(const QStringList &args) { return runCli(args, home); }
    QString demo(const QString &name)
    {
        const QString path = work.filePath(name);
        QFile::remove(path);
        QDir(work.filePath(QFileInfo(name).completeBaseName())).removeRecursively();
        QFile::copy(NARRIX_SOURCE_DIR "/sample-projects/The Salt Archive.tvr", path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString markdown()
    {
        const QString path = work.filePath("draft.md");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("# Imported chapter\n\nWords from outside.\n");
        return path;
    }
    static int topLevelCount(const projectDocument &doc) { return doc.models().mdlOutline->rootItem->childCount(); }

private slots:
    void writingVerbsRefuseALockedProject_data()
    {
        QTest::addColumn<QStringList>("args"); // PROJECT stands for the project
        QTest::newRow("resave") << QStringList{"resave", "PROJECT"};
        QTest::newRow("resave --folder") << QStringList{"resave", "PROJECT", "--folder"};
        QTest::newRow("import") << QStringList{"import", "PROJECT", "DRAFT", "--format", "markdown"};
    }

    void writingVerbsRefuseALockedProject()
    {
        QFETCH(QStringList, args);
        const QString project = demo("locked.tvr");
        args.replaceInStrings("PROJECT", project).replaceInStrings("DRAFT", markdown());
        projectDocument window;
        window.setUsesLock(true);
        QVERIFY(window.open(project).ok());
        const QByteArray before = bytes(project);

        const result refused = cli(args);
        QCOMPARE(refused.code, 2);
        QVERIFY2(refused.err.contains("is open in") &&
                     refused.err.contains(QString::number(QCoreApplication::applicationPid())) &&
                     refused.err.contains("--force"),
                 qPrintable(refused.err));
        QCOMPARE(bytes(project), before);
        QVERIFY(!QFileInfo::exists(work.filePath("locked")));
        QVERIFY(window.outsideChanges().isEmpty());

        // Forced: written, and the window's lock is still there.
        const result forced = cli(args << "--force");
        QVERIFY2(forced.code == 0, qPrintable(forced.err));
        QVERIFY(projectLock::heldBy(project, nullptr));
        // The window does not save over it without asking.
        QVERIFY(!window.outsideChanges().isEmpty());
        QVERIFY(!window.save());
        QVERIFY(window.saveFailure().contains("Another program changed"));
    }

    void windowAndCliImportKeepBothWorks()
    {
        // The case that lost an import: the window's save after narrix-cli
        // import --force. Reloading theirs brings the import in; the
        // window's unsaved words are in their copy.
        const QString project = demo("both.tvr");
        projectDocument window;
        window.setUsesLock(true);
        QVERIFY(window.open(project).ok());
        const int before = topLevelCount(window);
        auto *first = static_cast<outlineItem *>(window.models().mdlOutline->rootItem->child(0));
        first->setData(Outline::title, QStringLiteral("Renamed in the window"));

        const result import = cli({"import", project, markdown(), "--format", "markdown", "--top-level", "--force"});
        QVERIFY2(import.code == 0, qPrintable(import.err));
        QVERIFY(!window.save());
        QString error;
        QVERIFY(window.writeCopy(work.filePath("both copy.tvr"), &error));
        QVERIFY(window.open(project).ok());
        QCOMPARE(topLevelCount(window), before + 1);

        projectDocument copy;
        QVERIFY(copy.open(work.filePath("both copy.tvr")).ok());
        QCOMPARE(copy.models().mdlOutline->rootItem->child(0)->title(), QStringLiteral("Renamed in the window"));
        QCOMPARE(topLevelCount(copy), before);
    }

    void readingVerbsIgnoreTheLock_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("info") << QStringList{"info", "PROJECT"};
        QTest::newRow("stats") << QStringList{"stats", "PROJECT", "--json"};
        QTest::newRow("check") << QStringList{"check", "PROJECT"};
        QTest::newRow("search") << QStringList{"search", "PROJECT", "the"};
        QTest::newRow("import --dry-run") << QStringList{"import", "PROJECT", "DRAFT", "--format", "markdown",
                                                         "--dry-run"};
    }

    void readingVerbsIgnoreTheLock()
    {
        QFETCH(QStringList, args);
        const QString project = demo("read.tvr");
        args.replaceInStrings("PROJECT", project).replaceInStrings("DRAFT", markdown());
        projectDocument window;
        window.setUsesLock(true);
        QVERIFY(window.open(project).ok());
        const result r = cli(args);
        QVERIFY2(r.code == 0 || r.code == 1, qPrintable(r.err));
        QVERIFY2(!r.err.contains("is open in"), qPrintable(r.err));
        QVERIFY(projectLock::heldBy(project, nullptr));
    }

    void projectNotWritable()
    {
        // A project the user may not write (root may write anywhere: then
        // narrix-cli runs as "nobody"): refused before anything is written,
        // with the reason.
        QTemporaryDir shared;
        QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ReadOther | QFile::ExeOther);
        const QString project = shared.filePath("shared.tvr");
        QVERIFY(QFile::copy(NARRIX_SOURCE_DIR "/sample-projects/The Salt Archive.tvr", project));
        QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        if (::geteuid() != 0)
            QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QByteArray before = bytes(project);
        QProcess p;
        if (::geteuid() == 0)
            p.start("runuser", {"-u", "nobody", "--", "env", "HOME=" + shared.path(), NARRIX_BINARY_DIR "/narrix-cli",
                                "resave", project});
        else
            p.start(NARRIX_BINARY_DIR "/narrix-cli", {"resave", project});
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (p.exitCode() == 126 || p.exitCode() == 127 || err.contains("Permission denied"))
            QSKIP("the user nobody cannot run narrix-cli from the build folder");
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(err.contains("cannot be written"), qPrintable(err));
        QCOMPARE(bytes(project), before);
        QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void verbThatWroteLeavesNoLock()
    {
        const QString project = demo("free.tvr");
        const result r = cli({"resave", project});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(projectLock::lockFilePath(project)));
        projectDocument window;
        window.setUsesLock(true);
        QVERIFY(window.open(project).ok());
        QVERIFY(!window.isReadOnly());
    }
};

QTEST_MAIN(tst_cliLocks)
#include "tst_cliLocks.moc"
