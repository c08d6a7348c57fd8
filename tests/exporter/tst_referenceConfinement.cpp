// Exports read files of the project's folder only: images, HTML sources and
// LaTeX inputs that name a file elsewhere are taken out of the source (and
// listed), the project's own files and web addresses stay; and with the real
// pandoc a self-contained HTML export of a text naming /etc/hostname as an
// image holds nothing of that file and says which reference was left out.

#include "core/compile/pandoc/pandocExporter.h"
#include "core/compile/pandoc/referenceConfinement.h"
#include "core/base/exportErrors.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Checks referenceConfinement::confine on one reference at a time against a temporary project
// folder. It then runs a full self-contained HTML export through pandocExporter and the real
// pandoc.
class tst_referenceConfinement : public QObject
{
    Q_OBJECT
    QTemporaryDir project;

private slots:
    void initTestCase()
    {
        // Opening map.png for writing creates it empty; existing is all the kept-reference rows
        // need.
        QVERIFY(QDir(project.path()).mkpath("images"));
        QFile image(project.filePath("images/map.png"));
        QVERIFY(image.open(QIODevice::WriteOnly));
        // Outside the folder, through a link inside it.
        QVERIFY(QFile::link("/etc", project.filePath("images/etc")));
    }

    void confine_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("kept");      // the source after confinement
        QTest::addColumn<QStringList>("leftOut");
        QTest::newRow("image of the project") << "![Map](images/map.png)" << "![Map](images/map.png)" << QStringList();
        QTest::newRow("image on the web") << "![Map](https://a.example/m.png)" << "![Map](https://a.example/m.png)"
                                          << QStringList();
        // The image is replaced by its alt text, and its title "t" goes with it, so "See
        // ![Host](...)." becomes "See Host.".
        QTest::newRow("absolute image outside") << "See ![Host](/etc/hostname \"t\")." << "See Host."
                                                << QStringList{"/etc/hostname"};
        QTest::newRow("file URL outside") << "![x](file:///etc/hostname)" << "x" << QStringList{"file:///etc/hostname"};
        // The six ".." steps climb above the temporary folder, so the resolved path lies outside
        // it.
        QTest::newRow("climbing out") << "![x](../../../../../../etc/hostname)" << "x"
                                      << QStringList{"../../../../../../etc/hostname"};
        // As text, the path lies inside the folder, but images/etc is a link to /etc. The check
        // must resolve links, not just compare strings.
        QTest::newRow("through a link inside") << "![x](images/etc/hostname)" << "x"
                                               << QStringList{"images/etc/hostname"};
        // The definition line is removed but its line break stays, which gives three newlines. The
        // image reference that used it is kept.
        QTest::newRow("reference definition") << "![x][h]\n\n[h]: /etc/hostname\n" << "![x][h]\n\n\n"
                                              << QStringList{"/etc/hostname"};
        // In HTML, only the src value is emptied; the other attributes stay.
        QTest::newRow("HTML image") << "<img src=\"/etc/hostname\" alt=\"a\">" << "<img src=\"\" alt=\"a\">"
                                    << QStringList{"/etc/hostname"};
        // The command and its argument go, leaving the two spaces that surrounded it.
        QTest::newRow("LaTeX input in braces") << "A \\input{/etc/hostname} B" << "A  B"
                                               << QStringList{"/etc/hostname"};
        QTest::newRow("LaTeX input without braces") << "\\input /etc/hostname\n" << "\n"
                                                    << QStringList{"/etc/hostname"};
        // Bracketed options are removed along with the command, which leaves an empty source.
        QTest::newRow("LaTeX graphics with options") << "\\includegraphics[width=3cm]{../../../etc/x.png}" << ""
                                                     << QStringList{"../../../etc/x.png"};
        // A LaTeX input naming a file of the project is kept.
        QTest::newRow("LaTeX input of the project") << "\\input{images/map.png}" << "\\input{images/map.png}"
                                                    << QStringList();
        // Only reference syntax counts: the word "Input" and a path in plain prose are left alone.
        QTest::newRow("plain words") << "Input and images, /etc/hostname in words." << "Input and images, /etc/hostname in words."
                                     << QStringList();
    }

    void confine()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, kept);
        QFETCH(QStringList, leftOut);
        // confine returns the rewritten source together with the references it took out, in the
        // order they appear.
        const referenceConfinement::result r = referenceConfinement::confine(markdown, project.path());
        QCOMPARE(r.source, kept);
        QCOMPARE(r.leftOut, leftOut);
    }

    void noProjectReadsNoFile()
    {
        // Without a project folder, even a relative path is left out, so no file at all can be
        // read.
        const referenceConfinement::result r = referenceConfinement::confine("![x](images/map.png)", QString());
        QCOMPARE(r.leftOut, QStringList{"images/map.png"});
    }

    void realPandocLeavesOutsideImageOut()
    {
        if (QStandardPaths::findExecutable("pandoc").isEmpty())
            QSKIP("pandoc is not installed");
        QFile host("/etc/hostname");
        if (!host.open(QIODevice::ReadOnly) || host.size() < 2)
            QSKIP("no /etc/hostname to leak");
        // A self-contained export embeds files as base64 data, so the file's trimmed contents are
        // searched for in that form.
        const QByteArray secret = host.readAll().trimmed().toBase64();
        QStringList reported;
        // The handler appends to a local list by reference and is reset at the end.
        setExportErrorHandler([&](exportErrorKind, const QString &, const QString &text) { reported << text; });

        pandocExporter exporter;
        pandocExporter::bookInfo info;
        // Only the project folder is set in the book info; that is enough for confinement.
        info.projectFolder = project.path();
        const QString target = project.filePath("book.html");
        const pandocExporter::result r =
            exporter.convert("# One\n\n![Host](/etc/hostname)\n\n\\input{/etc/hostname}\n",
                             {"--from=markdown", "--to=html", "--self-contained"}, target, info);
        QVERIFY2(r.ok, qPrintable(r.error));
        QFile out(target);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QByteArray html = out.readAll();
        // The output must hold neither the file's contents nor its path.
        QVERIFY(!html.contains(secret));
        QVERIFY(!html.contains("/etc/hostname"));
        // The reference that was left out shows up both in the result's warnings and in the last
        // reported message.
        QVERIFY(r.warnings.contains("/etc/hostname"));
        QVERIFY(!reported.isEmpty() && reported.last().contains("/etc/hostname"));
        setExportErrorHandler(nullptr);
    }
};

QTEST_MAIN(tst_referenceConfinement)
#include "tst_referenceConfinement.moc"
