// Atomic file writing and zip archives: what the project writer relies on
// to never damage a previous save.

#include "core/base/safeFile.h"
#include "core/storage/zipArchive.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Exercises safeFile and zipArchive against real files in QTemporaryDir folders, which are removed
// when each test returns. The safeFile tests write, replace and read files. After writing, they
// use hiddenLeftovers to check that no .tmp- files remain. The failure cases also check that what
// was already on disk stays intact and that canWrite agrees with write. The zip tests build
// archives in memory, read them back, compare them with the unzip and zip command-line tools when
// those are installed, and feed damaged bytes to read to check which readStatus it returns.
class tst_storageFiles : public QObject
{
    Q_OBJECT
private slots:
    void writeCreatesAndReplaces();
    void writeFailureKeepsOldFile_data();
    void writeFailureKeepsOldFile();
    void readErrorsNameTheFile();
    void canWrite();
    void zipRoundTrip();
    void zipEntriesInOrderAndDeflated();
    void zipReadByUnzip();
    void zipDamaged_data();
    void zipDamaged();
    void zipSkipsFolderEntries();
};

// Lists files whose names contain .tmp-, hidden ones included, since a write that finished or
// failed must leave none; without QDir::Hidden, names starting with a dot would not be listed.
static QStringList hiddenLeftovers(const QString &dir)
{
    return QDir(dir).entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)
        .filter(QStringLiteral(".tmp-"));
}

void tst_storageFiles::writeCreatesAndReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    QString error;
    QVERIFY2(safeFile::write(path, "one", &error), qPrintable(error));
    // Gives the file a non-default mode, owner read/write plus group read, so the next write can
    // show whether replacing keeps it.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(safeFile::write(path, "two", &error));
    QByteArray data;
    QVERIFY(safeFile::read(path, &data, &error));
    QCOMPARE(data, QByteArray("two"));
    // The replacement keeps the group read bit set above and adds no read bit for others, so the
    // old file's permissions carry over.
    QVERIFY(QFile::permissions(path).testFlag(QFile::ReadGroup));
    QVERIFY(!QFile::permissions(path).testFlag(QFile::ReadOther));
    QVERIFY(hiddenLeftovers(dir.path()).isEmpty());
}

void tst_storageFiles::writeFailureKeepsOldFile_data()
{
    QTest::addColumn<QString>("target"); // relative to the temporary folder
    QTest::addColumn<QString>("prepare");
    // Each row is a target that cannot be written, and prepare says what goes there first: a
    // folder with content at the target, a regular file where the parent folder should be, or
    // nothing, so the parent folder is missing.
    QTest::newRow("target is a folder") << "folder" << "mkdir";
    QTest::newRow("parent is a regular file") << "file/x.txt" << "file";
    QTest::newRow("parent is missing") << "missing/x.txt" << "";
}

void tst_storageFiles::writeFailureKeepsOldFile()
{
    QFETCH(QString, target);
    QFETCH(QString, prepare);
    QTemporaryDir dir;
    if (prepare == "mkdir") {
        QVERIFY(QDir(dir.path()).mkpath("folder/inside"));
    } else if (prepare == "file") {
        // f lives only in this block, so it is closed and its bytes are flushed before the write
        // and read below.
        QFile f(dir.filePath("file"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    QString error;
    // write must fail without creating the missing parent, without replacing the folder or file in
    // the way, and with a reason in error.
    QVERIFY(!safeFile::write(dir.filePath(target), "new", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(hiddenLeftovers(dir.path()).isEmpty());
    if (prepare == "mkdir")
        QVERIFY(QFileInfo(dir.filePath("folder/inside")).isDir());
    if (prepare == "file") {
        QByteArray data;
        QVERIFY(safeFile::read(dir.filePath("file"), &data));
        QCOMPARE(data, QByteArray("keep"));
    }
    // canWrite must predict the same failure that write just had for each of these targets.
    QVERIFY(!safeFile::canWrite(dir.filePath(target)));
}

void tst_storageFiles::readErrorsNameTheFile()
{
    QTemporaryDir dir;
    QByteArray data("unchanged");
    QString error;
    // The error message names the file, so a user can tell which one failed.
    QVERIFY(!safeFile::read(dir.filePath("nope.txt"), &data, &error));
    QVERIFY(error.contains("nope.txt"));
    // Reading a folder fails too, and data still holds its first value after both failures, so
    // read leaves the buffer alone when it fails.
    QVERIFY(!safeFile::read(dir.path(), &data, &error));
    QCOMPARE(data, QByteArray("unchanged"));
}

void tst_storageFiles::canWrite()
{
    QTemporaryDir dir;
    // A new file in an existing folder can be written, an existing folder cannot, an existing file
    // can be replaced, and a path below a regular file cannot.
    QVERIFY(safeFile::canWrite(dir.filePath("new.tvr")));
    QVERIFY(!safeFile::canWrite(dir.path()));
    QVERIFY(safeFile::write(dir.filePath("f"), "x"));
    QVERIFY(safeFile::canWrite(dir.filePath("f")));
    QVERIFY(!safeFile::canWrite(dir.filePath("f/g.tvr")));
}

void tst_storageFiles::zipRoundTrip()
{
    // Covers a short entry, a nested name, an empty entry and a large one whose 300000 repeated
    // bytes must compress.
    const QList<zipEntry> entries{{"TAVRIN", "1"},
                                  {"outline/0-A/folder.txt", "title: A\n"},
                                  {"empty.txt", ""},
                                  {"big.txt", QByteArray(300000, 'w')}};
    QString error;
    const QByteArray archive = zipArchive::build(entries, &error);
    QVERIFY2(!archive.isEmpty(), qPrintable(error));
    QVERIFY(zipArchive::looksLikeZip(archive));
    QList<zipEntry> back;
    // read returns the entries in the order they were built, with the same names and bytes.
    QCOMPARE(zipArchive::read(archive, &back, &error), zipArchive::readStatus::ok);
    QCOMPARE(back.size(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(back.at(i).name, entries.at(i).name);
        QCOMPARE(back.at(i).data, entries.at(i).data);
    }
    QVERIFY(archive.size() < 10000); // deflated

    QList<zipEntry> none;
    // An archive with no entries still reads back as ok and yields an empty list.
    QCOMPARE(zipArchive::read(zipArchive::build({}), &none), zipArchive::readStatus::ok);
    QVERIFY(none.isEmpty());
}

void tst_storageFiles::zipEntriesInOrderAndDeflated()
{
    if (QStandardPaths::findExecutable("unzip").isEmpty())
        QSKIP("unzip is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath("p.tvr");
    // The entries are out of alphabetical order, and c/d.xml sits in a folder, so the listing
    // shows whether order is kept and whether folder entries are added.
    QVERIFY(zipArchive::write(path, {{"b.txt", QByteArray(1000, 'b')}, {"a.txt", "a"}, {"c/d.xml", "<x/>"}}));
    QProcess unzip;
    unzip.start("unzip", {"-v", path});
    QVERIFY(unzip.waitForFinished());
    const QString listing = QString::fromUtf8(unzip.readAllStandardOutput());
    const int b = listing.indexOf("b.txt"), a = listing.indexOf("a.txt"), d = listing.indexOf("c/d.xml");
    // unzip prints a header before the entries, so b.txt cannot be at index 0; a > b and d > a
    // show that the building order was kept rather than sorted.
    QVERIFY(b > 0 && a > b && d > a);
    // Defl:N is how unzip -v marks a deflated entry.
    QVERIFY(listing.contains("Defl:N"));
    QVERIFY(!listing.contains(" c/\n")); // no folder entries
    // Stamped with the local time of writing (zip stores local time, to 2 s).
    const QString today = QDateTime::currentDateTime().toString("MM-dd-yyyy");
    const QString todayShort = QDateTime::currentDateTime().toString("MM-dd-yy");
    // unzip may print the date as month-day-year with a four- or two-digit year, or as
    // year-month-day, so any of the three forms is accepted.
    QVERIFY2(listing.contains(today) || listing.contains(todayShort) ||
                 listing.contains(QDateTime::currentDateTime().toString("yyyy-MM-dd")),
             qPrintable(listing));
}

void tst_storageFiles::zipReadByUnzip()
{
    if (QStandardPaths::findExecutable("zip").isEmpty())
        QSKIP("zip is not installed");
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("src/sub");
    QVERIFY(safeFile::write(dir.filePath("src/sub/x.txt"), "hello"));
    QProcess zip;
    // Running zip inside src with . as input makes the names relative, so the archive holds sub/
    // and sub/x.txt.
    zip.setWorkingDirectory(dir.filePath("src"));
    zip.start("zip", {"-r", "-q", dir.filePath("made.zip"), "."});
    QVERIFY(zip.waitForFinished());
    QByteArray bytes;
    QVERIFY(safeFile::read(dir.filePath("made.zip"), &bytes));
    QList<zipEntry> entries;
    QCOMPARE(zipArchive::read(bytes, &entries), zipArchive::readStatus::ok);
    QCOMPARE(entries.size(), 1); // "sub/" is a folder entry
    QCOMPARE(entries.first().name, QString("sub/x.txt"));
    QCOMPARE(entries.first().data, QByteArray("hello"));
}

void tst_storageFiles::zipDamaged_data()
{
    // A valid archive whose text entry is over 5000 bytes, so cutting it in half lands inside
    // entry data and loses the end of the archive.
    const QByteArray good = zipArchive::build({{"TAVRIN", "1"}, {"text.txt", QByteArray(5000, 'x') + "end"}});
    QTest::addColumn<QByteArray>("bytes");
    // Statuses are stored as int, so the column needs no metatype for the readStatus enum.
    QTest::addColumn<int>("status");
    QTest::newRow("plain text") << QByteArray("1") << int(zipArchive::readStatus::notZip);
    QTest::newRow("empty file") << QByteArray() << int(zipArchive::readStatus::notZip);
    // The first half still starts like a zip, so this is corrupt rather than notZip.
    QTest::newRow("truncated") << good.left(good.size() / 2) << int(zipArchive::readStatus::corrupt);
    // These bytes start like a zip but hold nothing else, so they also count as corrupt.
    QTest::newRow("zip magic only") << QByteArray("PK\x03\x04", 4) << int(zipArchive::readStatus::corrupt);
    QByteArray flipped = good;
    // indexOf finds the first copy of the name, which is in the local header just before the
    // entry's data; the central directory copy comes later in the archive.
    const int at = flipped.indexOf("text.txt") + 12; // inside the deflated data
    // XOR with a fixed mask changes this byte whatever its old value, so the entry's compressed
    // data is altered.
    flipped[at] = char(flipped.at(at) ^ 0x55);
    QTest::newRow("damaged data") << flipped << int(zipArchive::readStatus::corrupt);
}

void tst_storageFiles::zipDamaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QList<zipEntry> entries;
    QString error;
    // The fourth argument is the name used in messages; a corrupt archive's error must mention it,
    // while notZip rows check only the status.
    QCOMPARE(int(zipArchive::read(bytes, &entries, &error, "Book.tvr")), status);
    if (status == int(zipArchive::readStatus::corrupt))
        QVERIFY2(error.contains("Book.tvr"), qPrintable(error));
}

void tst_storageFiles::zipSkipsFolderEntries()
{
    // A name ending in / is a folder entry, and read drops it even from an archive that zipArchive
    // built itself, leaving only outline/x.md.
    const QByteArray archive = zipArchive::build({{"outline/", ""}, {"outline/x.md", "x"}});
    QList<zipEntry> entries;
    QCOMPARE(zipArchive::read(archive, &entries), zipArchive::readStatus::ok);
    QCOMPARE(entries.size(), 1);
}

QTEST_GUILESS_MAIN(tst_storageFiles)
#include "tst_storageFiles.moc"
