// Start-up: command-line handling, the translation rule, the crash log, and
// the application as prepare() leaves it (identity, style, font, window).
#include "core/base/functions.h"
#include "ui/window/mainwindow.h"
#include "core/models/projectModels.h"
#include "ui/session/projectSession.h"
#include "ui/window/startup.h"
#include "core/base/version.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// This is an absolute path to an empty file in a temporary folder that lives until main returns.
static QString s_project; // an existing .tvr handed to prepare()
static MainWindow *s_mainWindow = nullptr; // the window prepare() built

class tst_startup : public QObject
{
    Q_OBJECT
private slots:
    void identity()
    {
        QCOMPARE(QApplication::organizationName(), QString("tavrin"));
        QCOMPARE(QApplication::applicationName(), QString("tavrin"));
        QCOMPARE(QApplication::applicationVersion(), QString("0.9.0"));
        QCOMPARE(getVersion(), QString("0.9.0"));
    }

    void preferencesInForce()
    {
        // The stored style does not exist: "Fusion" stays.
        QCOMPARE(QApplication::style()->objectName().toLower(), QString("fusion"));
        // The size 14 comes from the appFontSize value that main stores before prepare().
        QCOMPARE(QApplication::font().pointSize(), 14);
        QCOMPARE(QIcon::themeName(), QString("NumixTvr"));
        QCOMPARE(QIcon::themeSearchPaths().last(), appPath("icons"));
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(QApplication::windowIcon().availableSizes().size(), 6);
    }

    void mainWindowBuiltNotShown()
    {
        MainWindow *mw = s_mainWindow;
        QVERIFY(mw);
        QVERIFY(!mw->isVisible());
        QCOMPARE(mw->windowTitle(), QString("Narrix"));
        QCOMPARE(mw->font().pointSize(), 14);
        QCOMPARE(mw->defaultCursorFlashTime(), QApplication::cursorFlashTime());
        // The argument main passed is kept for loading later. It is not opened during prepare(),
        // so the session has no current project.
        QCOMPARE(mw->autoLoadProject(), s_project);
        QCOMPARE(mw->session()->currentProject(), QString());
    }

    void projectFromArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("opens");
        QTest::newRow("none") << QStringList() << false;
        QTest::newRow("existing project") << QStringList{s_project} << true;
        // Only a lower-case .tvr ending is accepted; the same path ending in .TVR yields an empty
        // string.
        QTest::newRow("upper-case ending") << QStringList{QString(s_project).replace(".tvr", ".TVR")} << false;
        // Handed on so that opening it can say the file is missing.
        QTest::newRow("missing file") << QStringList{s_project + "x.tvr"} << true;
        QTest::newRow("project then console") << QStringList{s_project, "--console"} << true;
        // Only the first argument is taken as the project, so a leading --console hides the path
        // after it.
        QTest::newRow("console then project") << QStringList{"--console", s_project} << false;
    }
    void projectFromArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, opens);
        // An accepted argument comes back as its absolute path, which is why the missing-file row
        // still expects a path.
        QCOMPARE(::projectFromArguments(arguments), opens ? QFileInfo(arguments.first()).absoluteFilePath() : QString());
    }

    void relativeProjectMadeAbsolute()
    {
        const QString old = QDir::currentPath();
        QDir::setCurrent(QFileInfo(s_project).path());
        QCOMPARE(::projectFromArguments({QFileInfo(s_project).fileName()}), s_project);
        // The previous working folder is restored so later tests see the original one.
        QDir::setCurrent(old);
    }

    void consoleSwitchMustBeLast()
    {
        // --console counts only as the last argument, and an empty list requests nothing.
        QVERIFY(consoleRequested({"--console"}));
        QVERIFY(consoleRequested({"novel.tvr", "--console"}));
        QVERIFY(!consoleRequested({"--console", "novel.tvr"}));
        QVERIFY(!consoleRequested({}));
    }

    void translation_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("hello");
        QTest::newRow("stored file") << "custom.qm" << "fr_FR" << "Salut";
        QTest::newRow("missing stored file falls back") << "tavrin_xx.qm" << "fr_FR" << "Bonjour";
        QTest::newRow("empty follows locale") << "" << "de_DE" << "Hallo";
        QTest::newRow("nothing matches") << "" << "ja_JP" << "Hello";
    }
    void translation()
    {
        QFETCH(QString, requested);
        QFETCH(QString, locale);
        QFETCH(QString, hello);
        QTranslator *t = installTranslation(qApp, NARRIX_TEST_I18N, requested, locale);
        QCOMPARE(QCoreApplication::translate("test", "Hello"), hello);
        // A null translator means nothing was installed, which is exactly the case where the text
        // stays in English.
        QCOMPARE(t == nullptr, hello == QLatin1String("Hello"));
        if (t) {
            // The translator is removed and freed so the next data row starts with no catalogue
            // installed.
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    void crashRecord()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath("log.txt");
        openCrashLog(log);
        // The log file exists as soon as it is opened, before any record is written.
        QVERIFY(QFile::exists(log));
        writeCrashRecord("Traceback (most recent call last):\n  frame\nboom");
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray content = f.readAll();
        // Each record is preceded by a fixed header line and ends with a newline, even though the
        // text passed in has none.
        QVERIFY(content.startsWith("ERROR:root:A critical error occurred.\nTraceback"));
        QVERIFY(content.endsWith("boom\n"));
    }
};

int main(int argc, char **argv)
{
    // Test mode is switched on before any setting or path is touched, so QStandardPaths gives test
    // locations for the whole run.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir projects;
    s_project = QFileInfo(projects.filePath("novel.tvr")).absoluteFilePath();
    // The temporary QFile is destroyed at the end of the statement, leaving an empty file on disk
    // for the argument tests to find.
    QFile(s_project).open(QIODevice::WriteOnly);
    {
        QSettings store("tavrin", "tavrin");
        // Clearing first removes values from earlier runs. The unknown style checks that prepare()
        // keeps its default when the stored one does not exist.
        store.clear();
        store.setValue("appFontSize", 14);
        store.setValue("applicationStyle", "NoSuchStyle");
        store.sync();
    }
    QByteArray project = s_project.toLocal8Bit();
    // prepare() gets its own argument list with the project as the only argument, while
    // QTest::qExec below receives the real command line.
    char *args[] = {argv[0], project.data(), nullptr};
    int n = 2;
    // Both the application and the unshown window must outlive every test function, so they are
    // freed only after qExec returns.
    auto [app, mw] = prepare(n, args);
    s_mainWindow = mw;
    tst_startup test;
    const int result = QTest::qExec(&test, argc, argv);
    QSettings("tavrin", "tavrin").clear();
    // The window is deleted before the application, since Qt widgets must not outlive
    // QApplication.
    delete mw;
    delete app;
    return result;
}
#include "tst_startup.moc"
