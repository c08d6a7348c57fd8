// Background pictures: the list of both folders, and adding a picture without
// ever writing over another one (other projects refer to pictures by name)
// nor copying a picture onto itself.
#include "core/base/backgroundImages.h"
#include "core/base/functions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Tests the listing of background pictures and addBackgroundImage against the writable backgrounds
// folder. Each test starts with that folder empty, and source pictures are written in a separate
// temporary folder.
class tst_backgroundImages : public QObject
{
    Q_OBJECT

    QTemporaryDir outside;

    // Without a name, returns the writable backgrounds folder itself; with one, returns the path
    // of that file inside it.
    static QString writable(const QString &name = QString())
    {
        const QString folder = writablePath(QStringLiteral("resources/backgrounds"));
        return name.isEmpty() ? folder : QDir(folder).filePath(name);
    }
    static void write(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        // A missing or unreadable file reads as an empty array, so a comparison fails instead of
        // erroring.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns file names only, sorted by name. Comparing them shows exactly what
    // addBackgroundImage wrote.
    static QStringList writableFiles() { return QDir(writable()).entryList(QDir::Files, QDir::Name); }

private slots:
    // Test mode switches QStandardPaths to its test locations for the whole run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Removing the folder before each test keeps files of one row from changing the result of the
    // next.
    void init() { QDir(writable()).removeRecursively(); }

    void listsBothFolders()
    {
        // The expected list holds only b.jpeg and mine.PNG. So notes.txt is not listed, and an
        // upper-case extension still counts.
        write(writable("mine.PNG"), "png");
        write(writable("notes.txt"), "text");
        write(writable("b.jpeg"), "jpeg");
        const QStringList files = backgroundImageFiles();
        const QString app = appPath(QStringLiteral("resources/backgrounds"));
        QVERIFY(files.contains(QDir(app).filePath("writingdesk.jpg")));
        // The application's pictures first, then the writer's, each by name.
        QCOMPARE(files.mid(files.size() - 2), (QStringList{writable("b.jpeg"), writable("mine.PNG")}));
        // Every entry before those two lies in the application's folder.
        for (int i = 0; i < files.size() - 2; ++i)
            QVERIFY(files.at(i).startsWith(app));
    }

    void add_data()
    {
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<QByteArray>("content");
        // What the writable folder holds before: name -> content.
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QStringList>("filesAfter");
        QTest::newRow("a new name") << "sea.jpg" << QByteArray("sea") << QStringList{} << "sea.jpg"
                                    << QStringList{"sea.jpg"};
        QTest::newRow("the same picture is reused")
            << "sea.jpg" << QByteArray("sea") << QStringList{"sea.jpg=sea"} << "sea.jpg" << QStringList{"sea.jpg"};
        QTest::newRow("another picture of that name stays")
            << "sea.jpg" << QByteArray("new sea") << QStringList{"sea.jpg=old sea"} << "sea_1.jpg"
            << QStringList{"sea.jpg", "sea_1.jpg"};
        QTest::newRow("the next free number")
            << "sea.jpg" << QByteArray("third") << QStringList{"sea.jpg=one", "sea_1.jpg=two"} << "sea_2.jpg"
            << QStringList{"sea.jpg", "sea_1.jpg", "sea_2.jpg"};
        QTest::newRow("a numbered copy of the same picture")
            << "sea.jpg" << QByteArray("two") << QStringList{"sea.jpg=one", "sea_1.jpg=two"} << "sea_1.jpg"
            << QStringList{"sea.jpg", "sea_1.jpg"};
        // The name would find the longer file first: it is taken.
        QTest::newRow("a name that finds another file")
            << "sea" << QByteArray("bare") << QStringList{"sea.png=png"} << "sea_1" << QStringList{"sea.png", "sea_1"};
        QTest::newRow("a name of the application's pictures")
            << "cork.jpg" << QByteArray("my cork") << QStringList{} << "cork_1.jpg" << QStringList{"cork_1.jpg"};
    }
    void add()
    {
        QFETCH(QString, sourceName);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, existing);
        QFETCH(QString, expectedName);
        QFETCH(QStringList, filesAfter);
        QMap<QString, QByteArray> before;
        for (const QString &entry : existing) {
            // Each entry reads "name=content". Only the first two pieces of the split are used.
            const QStringList parts = entry.split('=');
            write(writable(parts.at(0)), parts.at(1).toUtf8());
            before.insert(parts.at(0), parts.at(1).toUtf8());
        }
        const QString source = outside.filePath(sourceName);
        write(source, content);

        QString error;
        // The call returns a bare name, not a path; findBackground turns that name into a file
        // below.
        QCOMPARE(addBackgroundImage(source, &error), expectedName);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(writableFiles(), filesAfter);
        QCOMPARE(read(findBackground(expectedName)), content);
        // Every file that was there before keeps its content.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(read(writable(it.key())), it.value());
        // The source is copied, never moved.
        QVERIFY(QFile::exists(source));
    }

    void applicationPictureIsReused()
    {
        const QString cork = QDir(appPath(QStringLiteral("resources/backgrounds"))).filePath("cork.jpg");
        const QString copy = outside.filePath("cork.jpg");
        // QFile::copy does not overwrite an existing file, so a copy left by an earlier run is
        // removed first.
        QFile::remove(copy);
        QVERIFY(QFile::copy(cork, copy));
        // A picture identical to one of the application's is known by its name, and nothing is
        // written.
        QCOMPARE(addBackgroundImage(copy), QStringLiteral("cork.jpg"));
        QCOMPARE(writableFiles(), QStringList());
    }

    // Choosing a picture that already lies in the folder copies nothing onto itself.
    void pictureInTheFolderItself()
    {
        write(writable("desk.png"), "desk");
        QCOMPARE(addBackgroundImage(writable("desk.png")), QStringLiteral("desk.png"));
        QCOMPARE(read(writable("desk.png")), QByteArray("desk"));
        QCOMPARE(writableFiles(), QStringList{"desk.png"});
    }

    void missingSource()
    {
        QString error;
        // A missing source gives an empty name and an error text, and no file is written.
        QCOMPARE(addBackgroundImage(outside.filePath("nothing.png"), &error), QString());
        QVERIFY(!error.isEmpty());
        QCOMPARE(writableFiles(), QStringList());
    }
};

QTEST_MAIN(tst_backgroundImages)
#include "tst_backgroundImages.moc"
