// narrix-cli import as a script runs it: on a copy of the demo project,
// checking exit codes, the outline read back with stats --json, and that a
// refused import or a dry run leaves the project file as it was.
#include "cliRun.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <QtTest>

class tst_cliImport : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    // Holds the demo copy and the input files; both are rewritten by name, so every test starts
    // from a fresh copy.
    QTemporaryDir work;

    using result = cliResult;

    result cli(const QStringList &args) { return runCli(args, home); }
    QString demo()
    {
        const QString path = work.filePath("demo.tvr");
        // QFile::copy does not overwrite, so the earlier copy is removed first.
        QFile::remove(path);
        QFile::copy(NARRIX_SOURCE_DIR "/sample-projects/The Salt Archive.tvr", path);
        // Made owner-writable so the tool can save into the copy, whatever the source file's
        // permissions.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = work.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QJsonArray outline(const QString &project)
    {
        const result r = cli({"stats", project, "--json"});
        // The outline array of stats --json; empty when the output is not a JSON object.
        return QJsonDocument::fromJson(r.out).object().value("outline").toArray();
    }
    static QStringList titles(const QJsonArray &items)
    {
        QStringList t;
        // Top level only; children are not visited.
        for (const QJsonValue &v : items)
            t << v.toObject().value("title").toString();
        return t;
    }

private slots:
    void opmlIntoTheDemo()
    {
        const QString project = demo();
        const QJsonArray before = outline(project);
        QVERIFY(!before.isEmpty());
        const QString opml = write("plan.opml", "<opml><body><outline text=\"Act I\">"
                                                "<outline text=\"Arrival\" _note=\"The ferry{{lf}}docks.\"/>"
                                                "<outline text=\"Storm\" _note=\"Rain.\"/></outline></body></opml>");
        // Four items: a folder named after the file, Act I, and its two outlines, all added after
        // the existing top-level items.
        const result r = cli({"import", project, opml, "--format", "opml", "--top-level"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.startsWith("Imported 4 items"));
        const QJsonArray after = outline(project);
        QCOMPARE(titles(after), titles(before) + QStringList{"plan.opml"});
        const QJsonObject plan = after.last().toObject();
        // The file's folder, then its first child Act I, then Act I's children.
        const QJsonArray act = plan.value("children").toArray().first().toObject().value("children").toArray();
        QCOMPARE(titles(act), (QStringList{"Arrival", "Storm"}));
        QCOMPARE(act.first().toObject().value("words").toInt(), 3);
        // What was there stays as it was.
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(after.at(i), before.at(i));
    }

    void optionsUnderAFolder()
    {
        const QString project = demo();
        // The first top-level item must be a folder so it can receive --under.
        const QJsonObject first = outline(project).first().toObject();
        QCOMPARE(first.value("type").toString(), QStringLiteral("folder"));
        const QString md = write("draft.md", "# A chapter title that goes on for far too long\none\n***\ntwo\n");
        // The separator is passed with escaped newlines, and the chapter's text splits at *** into
        // two parts.
        const result r = cli({"import", project, md, "--format", "markdown", "--under", first.value("id").toString(),
                              "--split-scenes", "\\n***\\n", "--trim-titles"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QJsonArray children = outline(project).first().toObject().value("children").toArray();
        // The expected title is the heading's first 32 characters, with the second copy suffixed
        // _2; they are the folder's last two children.
        QCOMPARE(titles(children).mid(children.size() - 2),
                 (QStringList{"A chapter title that goes on for", "A chapter title that goes on for_2"}));
    }

    void dryRunPrintsAndSavesNothing()
    {
        const QString project = demo();
        const QByteArray before = bytes(project);
        const QString md = write("dry.md", "# One\ntext\n# Two\n## Three\nmore\n");
        // Internal:Markdown is accepted as a format name alongside markdown.
        const result r = cli({"import", project, md, "--format", "Internal:Markdown", "--dry-run"});
        QCOMPARE(r.code, 0);
        // A heading with text lists as a leaf with its word count; Two has only a subheading, so
        // it lists as a folder with a trailing slash and Three indented two spaces.
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("One  (1 words)\nTwo/\n  Three  (1 words)\n"));
        // A dry run leaves the project exactly as it was, byte for byte.
        QCOMPARE(bytes(project), before);
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // A valid one-outline OPML file, so in most rows only the options differ.
        const QByteArray opml("<opml><body><outline text=\"A\"/></body></opml>");
        QTest::newRow("no format") << QStringList{} << opml << "--format is needed";
        QTest::newRow("unknown format") << QStringList{"--format", "rtf"} << opml << "unknown format 'rtf'";
        QTest::newRow("not OPML") << QStringList{"--format", "opml"} << QByteArray("<opml/>")
                                  << "This does not appear to be a valid OPML file.";
        QTest::newRow("entities") << QStringList{"--format", "opml"}
                                  << QByteArray("<!DOCTYPE opml [<!ENTITY a \"aaaa\">]><opml><body>"
                                                "<outline text=\"&a;\"/></body></opml>")
                                  << "declares XML entities";
        // 9999 is taken to be no item's id in the demo outline.
        QTest::newRow("no such folder") << QStringList{"--format", "opml", "--under", "9999"} << opml
                                        << "not in the outline";
        QTest::newRow("no such option") << QStringList{"--format", "opml", "--set", "ext=*.md"} << opml
                                        << "has no option 'ext'";
        // The expected message says Leaf is not among the choices of the mind map format's
        // importTipAs option.
        QTest::newRow("no such choice") << QStringList{"--format", "mind map", "--set", "importTipAs=Leaf"} << opml
                                        << "'Leaf' is not a choice of importTipAs";
    }
    void refusals()
    {
        QFETCH(QStringList, extra);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString project = demo();
        const QByteArray before = bytes(project);
        const result r = cli(QStringList{"import", project, write("in.opml", content)} + extra);
        // Every refusal is exit 2 with the reason on standard error and no change to the project
        // file.
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(bytes(project), before);
    }
};

// The test itself needs no GUI; the tool runs as a separate process.
QTEST_GUILESS_MAIN(tst_cliImport)
#include "tst_cliImport.moc"
