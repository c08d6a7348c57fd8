// The verbs of narrix-cli run as a writer's script runs them: on fixture
// projects copied to a temporary folder, checking the exit codes and the
// output (JSON parsed, not compared as text).
#include "core/storage/projectStorage.h"
#include "core/storage/zipArchive.h"
#include "core/models/projectModels.h"
#include "core/settings/projectSettings.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "fakePandoc.h"
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Each test runs the built narrix-cli in a child process on copies of the fixtures under
// NARRIX_TEST_DATA/cli, then checks exit codes, standard output and standard error, and that input
// files were left as they were. 0 is success, 1 means the project was read with problems or, for
// check, that problems were found, and 2 means refused or failed.
class tst_cliVerbs : public QObject
{
    Q_OBJECT

    struct result {
        // Stays -1 when cli gives up waiting, so a hung run fails every code comparison.
        int code = -1;
        QByteArray out;
        QString err;
        QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
        // Standard output decoded as UTF-8, for exact comparison with expected manuscripts and
        // listings.
        QString text() const { return QString::fromUtf8(out); }
    };

    QTemporaryDir home; // the user's data folder: no exporter.ini unless a test puts one
    // Holds the fixture copies and every output file. It lives as long as the test object, so it
    // carries across test functions.
    QTemporaryDir work;

    // `searchPath` replaces PATH (a stand-in pandoc).
    result cli(const QStringList &args, const QString &searchPath = QString())
    {
        // Takes the whole argument list, verb included. QT_QPA_PLATFORM and DISPLAY are dropped,
        // and HOME and the XDG folders point into home, so no exporter.ini or other user file from
        // the machine is read.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.remove("DISPLAY");
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        // A given search path replaces PATH entirely, so the pandoc found is only the one in that
        // folder, and an empty folder means none is found.
        if (!searchPath.isEmpty())
            env.insert("PATH", searchPath);
        p.setProcessEnvironment(env);
        p.start(NARRIX_BINARY_DIR "/narrix-cli", args);
        // Waits at most 60 seconds; on timeout the default result, with code -1, is returned.
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
    }

    // A fresh copy of a fixture project (file and folder) in the work folder.
    QString copyFixture(const QString &name, const QString &as = QString())
    {
        // A second name gives a test its own copy, such as "guarded" or "layouts", which it may
        // change without touching other tests' copies of the same fixture.
        const QString target = as.isEmpty() ? name : as;
        const QString src = QStringLiteral(NARRIX_TEST_DATA "/cli/") + name;
        // Any earlier copy under this name is deleted first, because work persists between tests
        // and a changed copy must not leak into the next one.
        QDir(work.filePath(target)).removeRecursively();
        QFile::remove(work.filePath(target + ".tvr"));
        // Copies every file, hidden ones included, from the fixture folder and its subfolders,
        // keeping relative paths, then copies the .tvr file beside it. The returned path is that
        // .tvr.
        QDirIterator it(src, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString dest = work.filePath(target + "/" + QDir(src).relativeFilePath(file));
            QDir().mkpath(QFileInfo(dest).path());
            QFile::copy(file, dest);
        }
        QFile::copy(src + ".tvr", work.filePath(target + ".tvr"));
        return work.filePath(target + ".tvr");
    }
    // Creates missing parent folders and overwrites any existing file; a failure to open is not
    // reported, and the path is returned regardless.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = work.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    // Returns 0 when stat fails. An unchanged inode shows a file was written in place, or not at
    // all, rather than replaced by a new file renamed over it.
    static ino_t inodeOf(const QString &path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }
    // An unreadable or missing file reads as empty, so comparing before and after also holds for a
    // target that does not exist.
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The outline of stats --json without what a save may renumber.
    QJsonValue outlineOf(const QString &project)
    {
        // Any non-zero exit gives a null value, which cannot equal a real outline array.
        const result r = cli({"stats", project, "--json"});
        return r.code == 0 ? r.json().value("outline") : QJsonValue();
    }

    // The manuscript expected from "novel" with default settings. Folder titles are printed while
    // text titles such as "Epilogue" are not, and the text of "Harbour", marked not to compile, is
    // left out.
    static const char *plainManuscript()
    {
        return "Part One\nThe train came in at dawn. She said \"yes\" and \"no\".\n\n\n"
               "Part Two\nRain *all* night.\n\nThe end.\n";
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid() && work.isValid());
        // Without the built binary every other test would fail for an unrelated reason.
        QVERIFY(QFileInfo(NARRIX_BINARY_DIR "/narrix-cli").isExecutable());
    }

    void info()
    {
        const QString project = copyFixture("novel");
        const result r = cli({"info", project, "--json"});
        QCOMPARE(r.code, 0);
        const QJsonObject o = r.json();
        QCOMPARE(o.value("title").toString(), QString("The Harbour"));
        QCOMPARE(o.value("author").toString(), QString("Ann Writer"));
        QCOMPARE(o.value("email").toString(), QString("ann@example.org"));
        QCOMPARE(o.value("serie").toString(), QString("Coast"));
        // toInt(-1) makes a missing key fail even where the expected count could be mistaken for a
        // default.
        const QList<QPair<const char *, int>> counts{{"folders", 2}, {"texts", 4},   {"characters", 2},
                                                     {"plots", 1},   {"world", 3},   {"labels", 2},
                                                     {"statuses", 2}, {"words", 21}, {"goal", 120}};
        for (const auto &c : counts)
            QVERIFY2(o.value(c.first).toInt(-1) == c.second, c.first);

        const result text = cli({"info", project});
        QCOMPARE(text.code, 0);
        QVERIFY(text.text().contains(QRegularExpression("^Title: +The Harbour$", QRegularExpression::MultilineOption)));
        // 21 words of a 120 goal is 17.5%, and the line must show 17%.
        QVERIFY(text.text().contains(QRegularExpression("^Goal: +120 \\(17%\\)$", QRegularExpression::MultilineOption)));
    }

    void stats()
    {
        const QString project = copyFixture("novel");
        const result r = cli({"stats", project, "--json"});
        QCOMPARE(r.code, 0);
        const QJsonObject o = r.json();
        QCOMPARE(o.value("title").toString(), QString("The Harbour"));
        QCOMPARE(o.value("words").toInt(), 21);
        QCOMPARE(o.value("goal").toInt(), 120);
        QCOMPARE(o.value("characters").toInt(), 2);
        QCOMPARE(o.value("plots").toInt(), 1);
        QCOMPARE(o.value("world").toInt(), 3);
        const QJsonArray outline = o.value("outline").toArray();
        // Three top-level items: "Part One", "Part Two" and the text "Epilogue".
        QCOMPARE(outline.size(), 3);

        const QJsonObject part = outline.at(0).toObject();
        QCOMPARE(part.value("id").toString(), QString("1"));
        QCOMPARE(part.value("type").toString(), QString("folder"));
        // 16 words against a goal of 20 gives progress 0.8. Its two scenes are "Arrival", with 11
        // words (11/20 = 0.55), and "Harbour", with 5.
        QCOMPARE(part.value("words").toInt(), 16);
        QCOMPARE(part.value("goal").toInt(), 20);
        QCOMPARE(part.value("progress").toDouble(), 0.8);
        const QJsonArray scenes = part.value("children").toArray();
        QCOMPARE(scenes.size(), 2);
        const QJsonObject arrival = scenes.at(0).toObject(), harbour = scenes.at(1).toObject();
        QCOMPARE(arrival.value("title").toString(), QString("Arrival"));
        QCOMPARE(arrival.value("type").toString(), QString("md"));
        QCOMPARE(arrival.value("words").toInt(), 11);
        QCOMPARE(arrival.value("progress").toDouble(), 0.55);
        QVERIFY(arrival.value("compile").toBool());
        QCOMPARE(arrival.value("children").toArray().size(), 0);
        QCOMPARE(harbour.value("goal").toInt(), 0);
        // A goal of 0 gives a JSON null progress, not 0.
        QVERIFY(harbour.value("progress").isNull());
        QCOMPARE(harbour.value("compile"), QJsonValue(false));

        const QJsonObject partTwo = outline.at(1).toObject();
        QCOMPARE(partTwo.value("goal").toInt(), 100); // its own goal, not the sum
        // The total of 21 less 16 in "Part One" and 2 in "Epilogue" leaves 3 words, and 3 of 100
        // is 0.03.
        QCOMPARE(partTwo.value("progress").toDouble(), 0.03);
        QVERIFY(outline.at(2).toObject().value("progress").isNull());

        const result tree = cli({"stats", project});
        QCOMPARE(tree.code, 0);
        const QStringList lines = tree.text().split('\n', Qt::SkipEmptyParts);
        // A title line plus one line per outline item, six items in all.
        QCOMPARE(lines.size(), 7);
        QVERIFY(lines.at(0).startsWith("The Harbour  21 words / 120"));
        QCOMPARE(lines.at(1), QString("  Part One/  16 words / 20 (80%)"));
        QCOMPARE(lines.at(2), QString("    Arrival  11 words / 20 (55%)"));
        // With no goal, the "/ goal (percent)" part is left out, and the not-compiled state is
        // written after the title.
        QCOMPARE(lines.at(3), QString("    Harbour (not compiled)  5 words"));
    }

    void compile_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // Plain drops the Markdown emphasis around "all", plain-markdown keeps it, and markdown
        // turns the folder titles into "#" headings.
        QTest::newRow("plain") << "plain" << QString::fromUtf8(plainManuscript()).replace("*all*", "all");
        QTest::newRow("plain-markdown") << "plain-markdown" << QString::fromUtf8(plainManuscript());
        QTest::newRow("markdown") << "markdown"
                                  << QString::fromUtf8(plainManuscript())
                                         .replace("Part One", "# Part One")
                                         .replace("Part Two", "# Part Two");
        // HTML wraps the same content in a full page, with the book's title and author in the head
        // and straight quotes escaped as &quot;.
        QTest::newRow("html") << "html"
                              << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                 "<title>The Harbour</title>\n<meta name=\"author\" content=\"Ann Writer\">\n</head>\n"
                                 "<body>\n<h1>Part One</h1>\n<p>The train came in at dawn. She said &quot;yes&quot; and "
                                 "&quot;no&quot;.</p>\n<h1>Part Two</h1>\n<p>Rain <em>all</em> night.</p>\n<p>The end.</p>\n"
                                 "</body>\n</html>\n";
    }
    void compile()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        const QString project = copyFixture("novel");
        const result r = cli({"compile", project, "--format", format});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.text(), expected);

        // Removed first so a file left by an earlier row cannot pass the read-back.
        const QString out = work.filePath("book." + format);
        QFile::remove(out);
        // The --format=value spelling is checked beside the separate-argument one; with -o,
        // nothing goes to standard output.
        const result toFile = cli({"compile", project, "--format=" + format, "-o", out});
        QCOMPARE(toFile.code, 0);
        QVERIFY(toFile.out.isEmpty());
        QCOMPARE(QString::fromUtf8(readFile(out)), expected);
    }

    void compileSettingsFile()
    {
        const QString project = copyFixture("novel");
        const QString settings = writeFile("guillemets.ini", R"({
            "Content": {"IgnoreCompile": true, "More": true, "TextTitle": [true, false]},
            "Separator": {"TT": "\n* * *\n"},
            "Transform": {"DoubleQuotes": "«___»", "Spaces": true, "Dash": true, "Ellipse": true}
        })");
        const result r = cli({"compile", project, "--format", "plain", "--settings", settings});
        QCOMPARE(r.code, 0);
        // IgnoreCompile brings in "Harbour" ("Boats… many boats"), the "TT" separator appears
        // between "Arrival" and "Harbour", and "Epilogue" gets its title. Double quotes become «».
        QCOMPARE(r.text(), QString("Part One\nThe train came in at dawn. She said «yes» and «no».\n\n* * *\n"
                                   "Boats… many boats — everywhere.\n\nPart Two\nRain all night.\n\n"
                                   "Epilogue\nThe end.\n"));

        // Without --settings the user's own exporter.ini is used.
        const QString userFile = home.filePath("data/tavrin/tavrin/exporter.ini");
        QDir().mkpath(QFileInfo(userFile).path());
        QFile::copy(settings, userFile);
        const result byDefault = cli({"compile", project, "--format", "plain"});
        // Deleted right after the run, before any comparison can stop the test, so later tests run
        // with no exporter.ini.
        QFile::remove(userFile);
        QCOMPARE(byDefault.code, 0);
        QCOMPARE(byDefault.text(), r.text());
    }

    void compileFailures_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("message");
        // A pattern in a custom transform that fails to compile must stop the compile with exit 2,
        // before any output is written.
        QTest::newRow("regular expression that does not compile")
            << QStringList{"--format", "markdown"}
            << QByteArray(R"({"Transform": {"Custom": [[true, "\u0028\u005ba-z", "x", true]]}})")
            << "Error processing regular expression : \n";
        // Text in INI form is refused because the settings are read as JSON.
        QTest::newRow("settings that are not JSON") << QStringList{"--format", "plain"} << QByteArray("[General]\nx=1\n")
                                                    << "not valid compile settings";
        QTest::newRow("unknown format") << QStringList{"--format", "doc"} << QByteArray() << "unknown format 'doc'";
        QTest::newRow("no format") << QStringList() << QByteArray() << "no --format given";
    }
    void compileFailures()
    {
        QFETCH(QStringList, extra);
        QFETCH(QByteArray, settings);
        QFETCH(QString, message);
        const QString project = copyFixture("novel");
        const QString out = work.filePath("failed.md");
        QFile::remove(out);
        QStringList args{"compile", project, "-o", out};
        args << extra;
        if (!settings.isEmpty())
            args << "--settings" << writeFile("bad.ini", settings);
        const result r = cli(args);
        // Each failure exits 2, names the cause on standard error, and creates no output file.
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(out));
    }

    // The manuscript never lands on the project or among its files.
    void compileOverProject_data()
    {
        QTest::addColumn<QString>("output");
        // Targets are the project file, a file inside the project folder, a new file in that
        // folder, and the project file reached through "..", so the refusal must hold after the
        // path is resolved.
        QTest::newRow("the project file") << "guarded.tvr";
        QTest::newRow("a file of the project") << "guarded/outline/2-Epilogue.md";
        QTest::newRow("a new file in the project folder") << "guarded/book.md";
        QTest::newRow("through a detour") << "guarded/../guarded.tvr";
    }
    void compileOverProject()
    {
        QFETCH(QString, output);
        const QString project = copyFixture("novel", "guarded");
        const QString target = work.filePath(output);
        // Empty when the target does not exist yet; it must still not exist, or stay byte for byte
        // the same, after the refusal.
        const QByteArray before = readFile(target);
        const result r = cli({"compile", project, "--format", "plain", "-o", target});
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains("choose another output file"));
        QCOMPARE(readFile(target), before);
        // The project must still pass check, so the refused compile left it whole.
        QCOMPARE(cli({"check", project}).code, 0);
    }

    // The pandoc formats: the same compiled Markdown handed to pandoc with the
    // arguments of the settings file's "Pandoc" section and the book's metadata.
    void compilePandoc_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("expected");
        // Each expected list is the leading part of pandoc's arguments, in order; other arguments,
        // such as the metadata, may follow.
        QTest::newRow("epub") << "epub" << "book.epub" << "{}"
                              << QStringList{"--from=markdown-yaml_metadata_block", "--to=epub", "--standalone",
                                             "--toc-depth=3"};
        QTest::newRow("docx with a TOC") << "docx" << "book.docx" << R"({"Pandoc": {"TOC": true}})"
                                         << QStringList{"--from=markdown-yaml_metadata_block", "--to=docx", "--standalone",
                                                        "--toc", "--toc-depth=3"};
        // The "latex-class" setting becomes the documentclass variable. A pdf is made through
        // LaTeX, with pdflatex as the engine and letter paper and 12pt as fixed variables.
        QTest::newRow("pdf in memoir") << "pdf" << "book.pdf" << R"({"Pandoc": {"latex-class": "memoir"}})"
                                       << QStringList{"--from=markdown-yaml_metadata_block", "--standalone",
                                                      "--toc-depth=3", "--pdf-engine=pdflatex",
                                                      "--variable=papersize:letter", "--variable=fontsize:12pt",
                                                      "--variable=documentclass:memoir", "--to=latex"};
        // No output file for rst, so the converted text must come back on standard output.
        QTest::newRow("rst to standard output") << "rst" << QString() << "{}"
                                                << QStringList{"--from=markdown-yaml_metadata_block", "--to=rst",
                                                               "--standalone", "--toc-depth=3"};
    }
    void compilePandoc()
    {
        QFETCH(QString, format);
        QFETCH(QString, output);
        QFETCH(QString, settings);
        QFETCH(QStringList, expected);
        fakePandoc fake;
        // Registers pdflatex in the fakePandoc so the pdf row finds a LaTeX engine;
        // compilePandocFailures omits it to get "needs a LaTeX engine".
        fake.addEngine("pdflatex");
        const QString project = copyFixture("novel");
        QStringList args{"compile", project, "--format", format, "--settings", writeFile("pandoc.ini", settings.toUtf8())};
        const QString out = output.isEmpty() ? QString() : work.filePath(output);
        if (!out.isEmpty()) {
            QFile::remove(out);
            args << "-o" << out;
        }
        // fakePandoc's folder becomes the whole PATH, so its pandoc is the one the CLI runs.
        const result r = cli(args, fake.folder());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QStringList received = fake.arguments();
        QCOMPARE(received.mid(0, expected.size()), expected);
        QVERIFY(received.contains("--metadata=title:The Harbour"));
        // The text handed to pandoc must be exactly what the markdown format prints.
        QCOMPARE(fake.input(), cli({"compile", project, "--format", "markdown"}).text());
        if (out.isEmpty())
            QCOMPARE(r.text(), "OUT:" + fake.input());
        else
            QCOMPARE(readFile(out), QByteArray("converted"));
    }

    void compilePandocFailures_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("withPandoc");
        QTest::addColumn<QString>("message");
        QTest::newRow("no pandoc") << QStringList{"--format", "epub", "-o", "x.epub"} << false << "pandoc was not found";
        QTest::newRow("no output file") << QStringList{"--format", "odt"} << true << "give one with -o";
        QTest::newRow("no LaTeX") << QStringList{"--format", "pdf", "-o", "x.pdf"} << true << "needs a LaTeX engine";
        // "FAIL" is a marker, not an argument. The test removes it and makes the run exit 3
        // instead.
        QTest::newRow("pandoc fails") << QStringList{"--format", "docx", "-o", "x.docx", "FAIL"} << true << "Return code: 3";
    }
    void compilePandocFailures()
    {
        QFETCH(QStringList, extra);
        QFETCH(bool, withPandoc);
        QFETCH(QString, message);
        fakePandoc fake;
        QTemporaryDir empty;
        // The marker must be removed before the arguments are built, or it would be passed to the
        // CLI.
        const bool fail = extra.removeAll("FAIL") > 0;
        // Set in this process, it reaches the child because cli copies the current environment.
        qputenv("FAKE_EXIT", fail ? "3" : "0");
        const QString project = copyFixture("novel");
        QStringList args{"compile", project};
        for (const QString &a : extra)
            args << (a.startsWith("x.") ? work.filePath(a) : a);
        // An empty folder as PATH means no pandoc can be found.
        const result r = cli(args, withPandoc ? fake.folder() : empty.path());
        // Cleared before any comparison can end the test, so later runs do not inherit it.
        qunsetenv("FAKE_EXIT");
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // No output file, hidden or not, may be left behind by any of these failures.
        QVERIFY(QDir(work.path()).entryList({"x.*", ".x.*"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    void compileNothing()
    {
        const QString project = copyFixture("novel", "excluded");
        // Leave every top-level item out of the manuscript.
        for (const QString &file : {"outline/0-Part_One/folder.txt", "outline/1-Part_Two/folder.txt", "outline/2-Epilogue.md"}) {
            const QString path = work.filePath("excluded/" + file);
            writeFile("excluded/" + file, readFile(path).replace("compile:        2", "compile:        0"));
        }
        const QString out = work.filePath("nothing.txt");
        const result r = cli({"compile", project, "--format", "plain", "-o", out});
        QCOMPARE(r.code, 0);
        // Having nothing to compile is not an error: exit 0, a note on standard error, and no file
        // created.
        QVERIFY(r.err.contains("nothing written"));
        QVERIFY(!QFile::exists(out));
        const result toStdout = cli({"compile", project, "--format", "html"});
        QCOMPARE(toStdout.code, 0);
        // With nothing to compile, standard output stays empty, even the HTML page frame.
        QVERIFY(toStdout.out.isEmpty());
    }

    // Folder to zip to folder under new names: the outline comes back the same,
    // and the originals are left alone.
    void resaveLayouts()
    {
        const QString project = copyFixture("novel", "layouts");
        const QJsonValue before = outlineOf(project);
        QVERIFY(before.isArray());
        const QByteArray original = readFile(work.filePath("layouts/outline/0-Part_One/0-Arrival.md"));

        const QString zipped = work.filePath("zipped.tvr");
        QCOMPARE(cli({"resave", project, "--zip", "--as", zipped}).code, 0);
        // The first four bytes are enough to tell a zip from the folder layout's small .tvr file.
        QVERIFY(zipArchive::looksLikeZip(readFile(zipped).left(4)));
        QCOMPARE(outlineOf(zipped), before);

        QCOMPARE(cli({"resave", zipped, "--folder", "--as", work.filePath("unzipped")}).code, 0);
        // In the folder layout, the .tvr holds only "1" and the content lives in the folder of the
        // same name.
        QCOMPARE(readFile(work.filePath("unzipped.tvr")), QByteArray("1"));
        QVERIFY(QFileInfo(work.filePath("unzipped/outline/0-Part_One/0-Arrival.md")).isFile());
        QCOMPARE(outlineOf(work.filePath("unzipped.tvr")), before);
        QCOMPARE(cli({"info", work.filePath("unzipped.tvr"), "--json"}).json().value("author").toString(),
                 QString("Ann Writer"));

        // Saving under new names leaves the original folder copy untouched, and the zip is still a
        // zip after being read.
        QCOMPARE(readFile(work.filePath("layouts/outline/0-Part_One/0-Arrival.md")), original);
        QVERIFY(zipArchive::looksLikeZip(readFile(zipped).left(4)));

        // In place, the layout read is kept, unchanged files are not rewritten,
        // and a file of the writer's own in the folder stays. The scene is
        // aged first, so that a rewrite would show whatever the clock's
        // resolution, and a rewrite (a new file renamed over it) would also
        // change its inode.
        writeFile("unzipped/notes-of-mine.txt", "mine");
        const QString scene = work.filePath("unzipped/outline/0-Part_One/0-Arrival.md");
        // Aged by three days, so a rewrite would change the modification time even on a file
        // system with coarse timestamps.
        const QDateTime aged = QDateTime::currentDateTime().addDays(-3);
        {
            QFile f(scene);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(aged, QFileDevice::FileModificationTime));
        }
        const ino_t inode = inodeOf(scene);
        QCOMPARE(cli({"resave", work.filePath("unzipped.tvr")}).code, 0);
        QCOMPARE(QFileInfo(scene).lastModified(), aged);
        // Same modification time and same inode: the unchanged scene was neither rewritten in
        // place nor replaced.
        QCOMPARE(inodeOf(scene), inode);
        QCOMPARE(readFile(work.filePath("unzipped.tvr")), QByteArray("1"));
        // A file that is not part of the project survives a resave in place.
        QCOMPARE(readFile(work.filePath("unzipped/notes-of-mine.txt")), QByteArray("mine"));
    }

    void resaveRefusals()
    {
        const QString project = copyFixture("novel", "refusals");
        const QString existing = writeFile("taken.tvr", "someone else's");
        // --as never replaces an existing file: exit 2, "already exists", and the file's bytes
        // unchanged.
        const result taken = cli({"resave", project, "--as", existing});
        QCOMPARE(taken.code, 2);
        QVERIFY(taken.err.contains("already exists"));
        QCOMPARE(readFile(existing), QByteArray("someone else's"));

        // --zip and --folder together are contradictory, so the run exits 2.
        QCOMPARE(cli({"resave", project, "--zip", "--folder"}).code, 2);

        // A project read with problems is not saved over unless asked.
        const QString troubled = copyFixture("troubled");
        const QByteArray before = readFile(troubled);
        // Read with problems, so it exits 1 and points to --force, leaving the file as it was.
        const result r = cli({"resave", troubled, "--zip"});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains("--force"));
        QCOMPARE(readFile(troubled), before);
        // --force writes the zip, but the exit stays 1 because the problems are still reported.
        QCOMPARE(cli({"resave", troubled, "--zip", "--force", "--as", work.filePath("rescued.tvr")}).code, 1);
        QVERIFY(zipArchive::looksLikeZip(readFile(work.filePath("rescued.tvr")).left(4)));
    }

    void notAProject_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("args"); // after the verb and the file
        // A zip with document entries and no project content, so a zip check alone cannot pass it
        // as a project.
        const QByteArray docx = zipArchive::build({{"[Content_Types].xml", "<Types/>"},
                                                   {"word/document.xml", "<w:document xmlns:w=\"urn:w\"/>"}});
        QVERIFY(!docx.isEmpty());
        const QList<QPair<const char *, QStringList>> verbs{{"info", {}},
                                                            {"stats", {"--json"}},
                                                            {"compile", {"--format", "plain"}},
                                                            {"resave", {"--zip"}},
                                                            {"check", {}}};
        // Two rows per verb: five verbs give ten rows, each with its verb's usual options.
        for (const auto &verb : verbs) {
            QTest::addRow("%s, a text file", verb.first) << QString("letter.txt") << QByteArray("Dear reader,\n")
                                                        << (QStringList{verb.first} + verb.second);
            QTest::addRow("%s, a document", verb.first) << QString("Report.docx") << docx
                                                       << (QStringList{verb.first} + verb.second);
        }
    }

    // Every verb refuses a file that is no project with the reader's message
    // and leaves the file as it was.
    void notAProject()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, args);
        const QString file = writeFile(name, bytes);
        // The file goes right after the verb, ahead of the options.
        args.insert(1, file);
        const result r = cli(args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(file + " is not a Narrix project"), qPrintable(r.err));
        // A refusal prints nothing on standard output, and even resave --zip leaves the file
        // unchanged.
        QVERIFY(r.out.isEmpty());
        QCOMPARE(readFile(file), bytes);
    }

    void checkClean()
    {
        const QString project = copyFixture("novel");
        const result r = cli({"check", project, "--json"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.json().value("clean"), QJsonValue(true));
        QCOMPARE(r.json().value("problems").toArray().size(), 0);
        const result text = cli({"check", project});
        QCOMPARE(text.code, 0);
        QVERIFY(text.text().contains("no problems found"));
    }

    void checkProblems()
    {
        const QString project = copyFixture("troubled");
        const result r = cli({"check", project, "--json"});
        QCOMPARE(r.code, 1);
        const QJsonObject o = r.json();
        QCOMPARE(o.value("clean"), QJsonValue(false));
        // Maps each kind to all its messages, since one kind may occur more than once.
        QMultiMap<QString, QString> found;
        for (const QJsonValue &p : o.value("problems").toArray())
            found.insert(p.toObject().value("kind").toString(), p.toObject().value("message").toString());
        // True when any message of that kind contains the given text.
        const auto has = [&](const char *kind, const QString &part) {
            for (const QString &m : found.values(kind))
                if (m.contains(part))
                    return true;
            return false;
        };
        QVERIFY2(has("missing-file", "infos.txt"), r.out.constData());
        QVERIFY2(has("load-warning", "stray"), r.out.constData());
        QVERIFY2(has("duplicate-id", "\"Harbour\", \"Epilogue\" share the ID 3"), r.out.constData());
        QVERIFY2(has("unknown-character", "\"Arrival\" (ID 2) is character 7"), r.out.constData());
        QVERIFY2(has("unknown-character", "plot \"Homecoming\" names character 9"), r.out.constData());
        QVERIFY2(has("label-out-of-range", "\"Arrival\" (ID 2) has label 5"), r.out.constData());
        QVERIFY2(has("status-out-of-range", "\"Storm\" (ID 5) has status 9"), r.out.constData());
        QVERIFY2(has("orphan-revision", "2 earlier version(s) of item 42"), r.out.constData());
        // Revisions of item 2, which exists as "Arrival", are not reported as orphaned.
        QVERIFY2(!has("orphan-revision", "item 2,"), r.out.constData());
        // The reader's own report of the duplicate comes along.
        QVERIFY2(has("load-warning", "same IDs: 3"), r.out.constData());
        // Nine in all: one per expected message above, with two unknown-character and two
        // load-warning.
        QCOMPARE(found.size(), 9);

        // What the core code prints while reading stays out of the JSON.
        const result stats = cli({"stats", project, "--json"});
        // Other verbs also exit 1 on a troubled project, yet standard output still parses as JSON;
        // the reader's report goes to standard error.
        QCOMPARE(stats.code, 1);
        QVERIFY(!stats.json().isEmpty());
        QVERIFY(stats.err.contains("same IDs"));
    }

    // Projects that cannot be read: every verb says so and exits with 2.
    void unreadable_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("kind");
        // Seven verbs times four kinds give 28 rows.
        for (const char *verb : {"info", "stats", "compile", "resave", "check", "frequency", "search"})
            for (const char *kind : {"missing", "corrupt zip", "not a project", "folder"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(verb, kind))) << QString(verb) << QString(kind);
    }
    void unreadable()
    {
        QFETCH(QString, verb);
        QFETCH(QString, kind);
        QString path;
        if (kind == "missing")
            path = work.filePath("no-such-project.tvr");
        else if (kind == "corrupt zip")
            path = writeFile("corrupt.tvr", QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00garbage that is no archive", 40));
        else if (kind == "not a project")
            path = writeFile("letter.tvr", "Dear editor,\n");
        else
            path = QFileInfo(copyFixture("novel", "asFolder")).path() + "/asFolder";
        const QByteArray before = readFile(path);
        QStringList args{verb, path};
        // --format is added so that compile fails on reading the project, not for lack of a
        // format.
        if (verb == "compile")
            args << "--format" << "plain";
        const result r = cli(args);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
        QCOMPARE(readFile(path), before);
    }

    // A project of format version 0, as the legacy writer leaves it.
    void legacyProject()
    {
        const QString project = copyFixture("novel", "legacy-source");
        // The core code runs in this process here, so the shared settings are reset first, and the
        // current models are set for the load and save and cleared afterward, because models is
        // local to this function.
        projectSettings::instance()->reset();
        QObject owner;
        projectModels models;
        models.createEmpty(&owner);
        setCurrentModels(&models);
        QVERIFY(loadProject(project, &models).ok);
        const QString legacy = work.filePath("legacy.tvr");
        // Version 0 writes the legacy format that the CLI must still read.
        QVERIFY(saveProject(legacy, 0, &models));
        setCurrentModels(nullptr);

        const result r = cli({"info", legacy, "--json"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.json().value("title").toString(), QString("The Harbour"));
        QCOMPARE(r.json().value("texts").toInt(), 4);
        QCOMPARE(r.json().value("characters").toInt(), 2);
        QCOMPARE(r.json().value("labels").toInt(), 2);
        // The legacy file must give the same outline as a fresh copy of the fixture.
        QCOMPARE(cli({"stats", legacy, "--json"}).json().value("outline"), outlineOf(copyFixture("novel")));
    }

    // The search panel's search from a terminal: ids in outline order.
    void search_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("all columns find the POV name") << QStringList{"Mira"} << QStringList{"2"};
        QTest::newRow("case blind by default") << QStringList{"MIRA"} << QStringList{"2"};
        QTest::newRow("case sensitive") << QStringList{"MIRA", "--case-sensitive"} << QStringList();
        QTest::newRow("text only") << QStringList{"mira", "--in", "text"} << QStringList();
        QTest::newRow("title and text") << QStringList{"boats", "--in", "title,text"} << QStringList{"3"};
        QTest::newRow("status names") << QStringList{"draft", "--in", "Status"} << QStringList{"5"};
        // An empty search text matches all six items, in outline order.
        QTest::newRow("empty text lists everything") << QStringList{""} << QStringList{"1", "2", "3", "4", "5", "6"};
        // "Root" appears in no listed item, and the root item itself is never reported.
        QTest::newRow("the root is never listed") << QStringList{"Root"} << QStringList();
    }
    void search()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, ids);
        const result r = cli(QStringList{"search", copyFixture("novel")} + args + QStringList{"--json"});
        QCOMPARE(r.code, 0);
        QStringList got;
        // Search --json prints an array, not an object, so r.json() cannot be used.
        for (const QJsonValue v : QJsonDocument::fromJson(r.out).array())
            got << v.toObject().value("id").toString();
        QCOMPARE(got, ids);
    }
    void searchText()
    {
        const result r = cli({"search", copyFixture("novel"), "boats"});
        QCOMPARE(r.code, 0);
        // One line per match: the ID, a tab, and the titles from the top level down joined by " >
        // ".
        QCOMPARE(r.text(), QString("3\tPart One > Harbour\n"));
    }

    // Word and phrase counts with the analyzer's code, most frequent first.
    void frequency_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("project defaults") << QStringList{"--top", "3"} << "words" << "the 2, boats 2, train 1";
        // Words shorter than 5 letters are dropped. The exclusion list is split on commas, with
        // spaces and case ignored, so "Boats" and "TRAIN" remove "boats" and "train".
        QTest::newRow("minimum length and exclusions")
            << QStringList{"--min-length", "5", "--exclude", "Boats, TRAIN", "--top", "2"} << "words"
            << "everywhere 1, night 1";
        QTest::newRow("one-word phrases keep their case") << QStringList{"--phrases", "1-1"} << "phrases" << "The 2";
        // Phrases of two to four words give nothing for this fixture.
        QTest::newRow("phrases stay inside a text") << QStringList{"--phrases", "2-4"} << "phrases" << "";
    }
    void frequency()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const result r = cli(QStringList{"frequency", copyFixture("novel"), "--json"} + args);
        QCOMPARE(r.code, 0);
        QStringList got;
        for (const QJsonValue v : r.json().value(key).toArray())
            got << QString("%1 %2").arg(v.toObject().value("text").toString()).arg(v.toObject().value("count").toInt());
        QCOMPARE(got.join(", "), expected);
        const result plain = cli(QStringList{"frequency", copyFixture("novel")} + args);
        QCOMPARE(plain.code, 0);
        // Plain output has one line per entry, so no entries means no lines.
        QCOMPARE(plain.text().count('\n'), got.size());
    }

    void help_data()
    {
        QTest::addColumn<QString>("verb");
        for (const char *verb : {"info", "stats", "compile", "resave", "check", "frequency", "search"})
            QTest::newRow(verb) << QString(verb);
    }
    void help()
    {
        QFETCH(QString, verb);
        const result r = cli({verb, "--help"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.text().startsWith("Usage: narrix-cli " + verb));
        QVERIFY(r.text().contains("Examples:\n  narrix-cli " + verb));
        // The general help must list the verb, indented two spaces and followed by spaces and its
        // description.
        QVERIFY(cli({"--help"}).text().contains(QRegularExpression("^  " + verb + " +\\w", QRegularExpression::MultilineOption)));
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no project") << QStringList{"info"};
        // a.tvr does not exist. The "--help" hint on standard error is what sets these argument
        // errors apart from an unreadable project, which also exits 2.
        QTest::newRow("two projects") << QStringList{"stats", "a.tvr", "b.tvr"};
        QTest::newRow("unknown option") << QStringList{"check", "a.tvr", "--verbose"};
        QTest::newRow("value missing") << QStringList{"compile", "a.tvr", "--format"};
        QTest::newRow("value given to a switch") << QStringList{"info", "a.tvr", "--json=yes"};
        QTest::newRow("search without a text") << QStringList{"search", "a.tvr"};
        QTest::newRow("search in an unknown column") << QStringList{"search", "a.tvr", "x", "--in", "title,ids"};
        // Valid phrase lengths run from 1 to 10 words, smallest first.
        QTest::newRow("the empty phrase") << QStringList{"frequency", "a.tvr", "--phrases", "0-2"};
        QTest::newRow("phrases over ten words") << QStringList{"frequency", "a.tvr", "--phrases", "2-11"};
        QTest::newRow("phrase lengths reversed") << QStringList{"frequency", "a.tvr", "--phrases", "3-2"};
        QTest::newRow("phrase lengths unreadable") << QStringList{"frequency", "a.tvr", "--phrases", "two"};
        QTest::newRow("negative top") << QStringList{"frequency", "a.tvr", "--top", "-1"};
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        const result r = cli(args);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains("--help"));
    }
};

QTEST_MAIN(tst_cliVerbs)
#include "tst_cliVerbs.moc"
