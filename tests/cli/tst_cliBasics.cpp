// narrix-cli as a user runs it: version, help and argument errors; and what
// it is made of: the headless core only, no widgets and no main window.
#include <QProcess>
#include <QtTest>

class tst_cliBasics : public QObject
{
    Q_OBJECT

    struct result {
        int code;
        QString out, err;
    };
    static result cli(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM"); // the tool must pick a headless platform itself
        env.remove("DISPLAY");
        p.setProcessEnvironment(env);
        p.start(NARRIX_BINARY_DIR "/narrix-cli", args);
        if (!p.waitForFinished(30000))
            return {-1, {}, {}};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void version()
    {
        const result r = cli({"--version"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QString("0.9.0\n"));
    }
    void help()
    {
        const result r = cli({"--help"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains("Usage: narrix-cli"));
    }
    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("unknown verb") << QStringList{"frobnicate"};
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        const result r = cli(args);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains("Usage"));
    }

    // A widget in the core would have to come with Qt Widgets; the tool must
    // run where that library is not even installed.
    void headlessCoreOnly()
    {
        const QString tool = NARRIX_BINARY_DIR "/narrix-cli";
        QProcess readelf;
        readelf.start("readelf", {"--dynamic", tool});
        if (!readelf.waitForStarted())
            QSKIP("readelf is not installed");
        QVERIFY(readelf.waitForFinished(30000));
        const QString needed = QString::fromUtf8(readelf.readAllStandardOutput());
        QVERIFY(needed.contains("libQt5Core"));
        QVERIFY2(!needed.contains("libQt5Widgets"), qPrintable(needed));

        QProcess nm;
        nm.start("nm", {"--demangle", tool});
        QVERIFY(nm.waitForFinished(60000));
        const QString symbols = QString::fromUtf8(nm.readAllStandardOutput());
        QVERIFY(symbols.contains("loadProject"));
        QVERIFY(!symbols.contains("MainWindow"));
    }
};

QTEST_GUILESS_MAIN(tst_cliBasics)
#include "tst_cliBasics.moc"
