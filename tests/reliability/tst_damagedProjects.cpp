// Small damaged or hostile inputs that used to crash the program, take
// gigabytes or minutes, read files outside the project, replace special files
// or drop what was read: a zip entry that declares or unfolds into gigabytes,
// links to /dev/zero, /etc/passwd and a folder outside, a pipe inside a
// project, worlds and plots nested hundreds of thousands deep, entries a save
// would not write back, outputs that are pipes or devices, a picture of
// 40,000 x 40,000 pixels in a file of a few hundred bytes; and a folder save
// refused by the disk, which must not leave the folders it made behind.
//
// Each case must end within 5 s and 500 MB with a message naming what is
// wrong, leave what lies outside the project as it was, and keep a project
// read with anything left out from being saved over without the writer's
// consent.

#include "core/base/boundedPicture.h"
#include "core/base/safeFile.h"
#include "core/base/xmlDocument.h"
#include "core/models/characterModel.h"
#include "core/models/plotModel.h"
#include "core/models/worldModel.h"
#include "core/project/projectDocument.h"
#include "core/settings/projectSettings.h"
#include "core/storage/zipArchive.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

namespace {

// What a case produced: the messages a writer would read, and for a run of
// narrix-cli its exit code.
struct outcome {
    // All the text a case collected. endsWithAClearMessage looks for the case's expected fragment
    // in it.
    QString messages;
    int exitCode = 0;
    // endsWithAClearMessage subtracts this from the elapsed time, so building a large fixture does
    // not count against the 5 s limit.
    qint64 setupMs = 0; // making the fixture, not counted
};

// name doubles as the QtTest row name. An empty expected string is found in any message, so those
// cases check only what their run function verifies.
struct hostileCase {
    const char *name;
    const char *expected; // a part of the message
    // Receives the temporary home folder. The folder outside that no case may change is a
    // subfolder of it.
    std::function<void(const QString &dir, outcome *)> run;
};

// A minimal project that opens without problems; each case replaces or adds one entry to it.
QList<zipEntry> baseEntries()
{
    return {{"TAVRIN", "1"},
            {"settings.txt", "{}"},
            {"labels.txt", ""},
            {"status.txt", ""},
            {"infos.txt", "Title:          Kept\n"},
            {"summary.txt", ""},
            {"plots.xml", "<?xml version=\"1.0\"?><root/>"},
            {"world.opml", "<?xml version=\"1.0\"?><opml><body/></opml>"},
            {"outline/0-Scene.md", "title:          Scene\nID:             1\ntype:           md\n\n\nwords\n"}};
}

// Takes the list by value so the caller's list stays unchanged. An entry of the same name has its
// data replaced in place; otherwise the entry is appended.
QList<zipEntry> withEntry(QList<zipEntry> entries, const QString &name, const QByteArray &data)
{
    for (zipEntry &e : entries) {
        if (e.name == name) {
            e.data = data;
            return entries;
        }
    }
    entries.append({name, data});
    return entries;
}

QString writeZip(const QString &dir, const QList<zipEntry> &entries)
{
    const QString project = dir + QStringLiteral("/Novel.tvr");
    // An empty path signals that the archive could not be written.
    if (!zipArchive::write(project, entries))
        return QString();
    return project;
}

// A folder project with the base files; `links` maps relative paths to the
// targets of symbolic links made there.
QString writeFolder(const QString &dir, const QMap<QString, QString> &links = {})
{
    const QString project = dir + QStringLiteral("/Novel.tvr");
    QFile marker(project);
    marker.open(QIODevice::WriteOnly);
    marker.write("1");
    marker.close();
    // The TAVRIN entry is skipped: the folder layout has the Novel.tvr marker file beside a Novel
    // folder holding the other files.
    for (const zipEntry &e : baseEntries()) {
        if (e.name == QLatin1String("TAVRIN"))
            continue;
        const QString file = dir + QStringLiteral("/Novel/") + e.name;
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(e.data);
    }
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        const QString at = dir + QStringLiteral("/Novel/") + it.key();
        QDir().mkpath(QFileInfo(at).path());
        // Links are made after the files. Their targets need not lie inside the project or even
        // exist.
        QFile::link(it.value(), at);
    }
    return project;
}

// All opening tags come first, then all closing ones, giving depth levels of nesting. At 200,000
// levels of outline tags (18 + 10 bytes each) that is about 5.6 MB, hence the reserve.
QByteArray nested(const char *open, const char *close, int depth)
{
    QByteArray bytes;
    bytes.reserve(int((qstrlen(open) + qstrlen(close)) * depth));
    for (int i = 0; i < depth; ++i)
        bytes += open;
    for (int i = 0; i < depth; ++i)
        bytes += close;
    return bytes;
}

// Opens the project as the window and narrix-cli do, and checks that it
// may not be saved over without consent.
void openExpectingConsent(const QString &project, outcome *result)
{
    // The open must succeed, even with parts left out, and still demand consent. A save without
    // consent must fail and leave the file byte for byte as it was, compared by SHA-1. For a
    // folder project the file hashed is the marker.
    projectDocument doc;
    const projectDocument::openResult r = doc.open(project);
    QVERIFY2(r.ok(), qPrintable(r.load.messages.join('\n')));
    // Warnings count as well as messages when the expected text is looked for.
    result->messages = (r.load.messages + r.load.warnings).join('\n');
    QVERIFY(doc.needsConsentToSave());
    const QByteArray before = QFile(project).exists() ? QCryptographicHash::hash(
                                                            [&] {
                                                                QFile f(project);
                                                                f.open(QIODevice::ReadOnly);
                                                                return f.readAll();
                                                            }(),
                                                            QCryptographicHash::Sha1)
                                                      : QByteArray();
    QVERIFY(!doc.save());
    QFile after(project);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(QCryptographicHash::hash(after.readAll(), QCryptographicHash::Sha1), before);
}

outcome runCli(const QStringList &args)
{
    QProcess p;
    // NARRIX_BINARY_DIR is a string literal defined at build time and joined to the program name.
    p.start(NARRIX_BINARY_DIR "/narrix-cli", args);
    outcome r;
    // A program that runs past 10 s is killed and reported with exit code -1.
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        r.exitCode = -1;
        r.messages = QStringLiteral("narrix-cli did not finish");
        return r;
    }
    // A crash gives -2, so it can never pass for the exit codes 1 or 2 that cases expect. Only
    // standard error is kept as the message.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.messages = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A zip whose scene declares 4 GB: the declared size is patched in the local
// header and the central directory (the data itself is small).
QByteArray declaringFourGigabytes()
{
    // The entry holds only 1,000 bytes; only its declared size is made huge.
    QByteArray zip = zipArchive::build(withEntry(baseEntries(), "outline/1-Bomb.md", QByteArray(1000, 'x')));
    const QByteArray name("outline/1-Bomb.md");
    // The name occurs once in the local file header and once in the central directory header. Any
    // other occurrence matches neither signature and is left alone.
    for (int at = zip.indexOf(name); at >= 0; at = zip.indexOf(name, at + 1)) {
        // The fixed part before the name is 46 bytes in a central directory header and 30 in a
        // local header. Checking the signature there tells which header the match belongs to.
        const bool central = at >= 46 && zip.mid(at - 46, 4) == QByteArray("PK\x01\x02", 4);
        const bool local = at >= 30 && zip.mid(at - 30, 4) == QByteArray("PK\x03\x04", 4);
        // Per the ZIP format, the uncompressed size is at offset 24 of a central header and 22 of
        // a local header; both are overwritten.
        const int field = central ? at - 46 + 24 : local ? at - 30 + 22 : -1;
        if (field >= 0)
            qToLittleEndian<quint32>(0xFFFFFFF0u, zip.data() + field);
    }
    return zip;
}

// A zip whose scene declares 1,000 bytes and unfolds into 300 MB of zeros.
QByteArray unfoldingPastItsSize()
{
    // Built from 1,000 zero bytes, so both headers declare 1,000 bytes and the archive is
    // otherwise well formed.
    QByteArray zip = zipArchive::build(withEntry(baseEntries(), "outline/1-Bomb.md", QByteArray(1000, '\0')));
    // Raw deflate of 300 MB of zeros, made in chunks.
    QByteArray stream;
    z_stream z{};
    // Negative window bits give raw deflate without a zlib wrapper, as ZIP entries store it; level
    // 1 keeps building fast.
    deflateInit2(&z, 1, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(1 << 20, '\0');
    char out[65536];
    // Iterations 0 to 299 each feed 1 MiB, and the extra iteration feeds nothing with Z_FINISH to
    // close the stream. The inner loop drains output while the buffer comes back full.
    for (int i = 0; i <= 300; ++i) {
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        z.avail_in = i < 300 ? uInt(zeros.size()) : 0;
        do {
            z.next_out = reinterpret_cast<Bytef *>(out);
            z.avail_out = sizeof out;
            deflate(&z, i < 300 ? Z_NO_FLUSH : Z_FINISH);
            stream.append(out, int(sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    // The entry's compressed data replaced, its sizes and offsets adjusted.
    const QByteArray name("outline/1-Bomb.md");
    const int localName = zip.indexOf(name);
    const int local = localName - 30;
    // Offset 18 of the local header holds the compressed size and offset 28 the extra-field
    // length. The data starts after the name and that extra field.
    const int oldCompressed = int(qFromLittleEndian<quint32>(zip.constData() + local + 18));
    const int dataAt = localName + name.size() + qFromLittleEndian<quint16>(zip.constData() + local + 28);
    // The file grows by delta bytes here, so every header that follows moves and its offset must
    // change.
    zip.replace(dataAt, oldCompressed, stream);
    const int delta = stream.size() - oldCompressed;
    qToLittleEndian<quint32>(quint32(stream.size()), zip.data() + local + 18);
    const int central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    // In each central header, the bomb's entry gets the new compressed size at offset 20. Its
    // uncompressed size at 24 still says 1,000. Entries whose local header lies after the bomb get
    // their offset at 42 moved by delta.
    for (int at = central; at >= 0; at = zip.indexOf(QByteArray("PK\x01\x02", 4), at + 1)) {
        const quint32 offset = qFromLittleEndian<quint32>(zip.constData() + at + 42);
        if (zip.mid(at + 46, name.size()) == name)
            qToLittleEndian<quint32>(quint32(stream.size()), zip.data() + at + 20);
        else if (int(offset) > local)
            qToLittleEndian<quint32>(offset + quint32(delta), zip.data() + at + 42);
    }
    // The end-of-central-directory record holds the central directory's start at offset 16. The
    // value found by the search already reflects the replacement.
    const int end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    qToLittleEndian<quint32>(quint32(central), zip.data() + end + 16);
    return zip;
}

quint32 crc(const QByteArray &bytes)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    // A PNG chunk is a big-endian length, the type and data, then a CRC over type and data only.
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray body = QByteArray(type) + data;
    chunk += body;
    QByteArray sum(4, '\0');
    qToBigEndian<quint32>(crc(body), sum.data());
    return chunk + sum;
}

// A PNG header declaring 40,000 x 40,000 grey pixels, with a little data.
QByteArray hugePng()
{
    // The 13-byte IHDR holds width, height, bit depth and colour type. The zeroed last three bytes
    // select the standard compression, filter and interlace methods.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(40000, header.data());
    qToBigEndian<quint32>(40000, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 0; // grey
    // qCompress puts a 4-byte length before its zlib stream; mid(4) drops it. The 160,004 zero
    // bytes make four rows of one filter byte plus 40,000 pixels, and they compress to little.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
           + pngChunk("IDAT", qCompress(QByteArray(40001 * 4, '\0')).mid(4)) + pngChunk("IEND", QByteArray());
}

bool isFifo(const QString &path)
{
    struct stat st;
    // lstat looks at the path itself, so a link pointing to a pipe does not count. Cases use this
    // to check that a pipe was not replaced by a regular file.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

QString makeFifo(const QString &path)
{
    ::mkfifo(QFile::encodeName(path).constData(), 0600);
    return path;
}

const QList<hostileCase> &cases()
{
    // Built once. Rows refer to cases by their index in this list.
    static const QList<hostileCase> table{
        {"zip entry declaring 4 GB", "larger than 256 MB",
         [](const QString &dir, outcome *r) {
             const QString project = dir + "/Novel.tvr";
             QFile f(project);
             QVERIFY(f.open(QIODevice::WriteOnly));
             f.write(declaringFourGigabytes());
             f.close();
             openExpectingConsent(project, r);
         }},
        {"zip entry unfolding past its declared size", "outline/1-Bomb.md",
         [](const QString &dir, outcome *r) {
             QElapsedTimer setup;
             setup.start();
             const QString project = dir + "/Novel.tvr";
             QFile f(project);
             QVERIFY(f.open(QIODevice::WriteOnly));
             f.write(unfoldingPastItsSize());
             f.close();
             r->setupMs = setup.elapsed();
             // Refused whole as a damaged archive, or read without the entry.
             projectDocument doc;
             const projectDocument::openResult result = doc.open(project);
             r->messages = result.load.messages.join('\n');
             QVERIFY(!result.ok() || doc.needsConsentToSave());
         }},
        {"character linked to /dev/zero", "/dev/zero, outside the project",
         [](const QString &dir, outcome *r) {
             openExpectingConsent(writeFolder(dir, {{"characters/0-Zero.txt", "/dev/zero"}}), r);
         }},
        {"character linked to /etc/passwd", "/etc/passwd, outside the project",
         [](const QString &dir, outcome *r) {
             const QString project = writeFolder(dir, {{"characters/0-Pass.txt", "/etc/passwd"}});
             {
                 projectDocument doc;
                 QVERIFY(doc.open(project).ok());
                 // The linked file yields no character; it is opened again below for the consent
                 // checks.
                 QCOMPARE(doc.models().mdlCharacter->list().size(), 0);
             }
             openExpectingConsent(project, r);
             // check reports it; resave does not copy it into a zip.
             const outcome check = runCli({"check", project});
             // check exits with 1 and names the file. resave into a zip is refused and creates
             // nothing at the requested path.
             QCOMPARE(check.exitCode, 1);
             QVERIFY(check.messages.contains("/etc/passwd"));
             QCOMPARE(runCli({"resave", project, "--zip", "--as", dir + "/Sent.tvr"}).exitCode, 1);
             QVERIFY(!QFile::exists(dir + "/Sent.tvr"));
         }},
        {"part folder linked outside", "it was not followed",
         [](const QString &dir, outcome *r) {
             openExpectingConsent(writeFolder(dir, {{"outline/1-Part", dir + "/outside/part"}}), r);
         }},
        {"pipe standing for a character file", "device, a pipe or a socket",
         [](const QString &dir, outcome *r) {
             const QString project = writeFolder(dir);
             QDir().mkpath(dir + "/Novel/characters");
             makeFifo(dir + "/Novel/characters/0-Pipe.txt");
             openExpectingConsent(project, r);
             // After the open and the refused save, the path is still a pipe.
             QVERIFY(isFifo(dir + "/Novel/characters/0-Pipe.txt"));
         }},
        {"world nested 200,000 deep", "nested more than 1000 levels",
         [](const QString &dir, outcome *r) {
             const QByteArray opml = "<?xml version=\"1.0\"?><opml><body>"
                                     + nested("<outline name=\"w\">", "</outline>", 200000) + "</body></opml>";
             openExpectingConsent(writeZip(dir, withEntry(baseEntries(), "world.opml", opml)), r);
         }},
        {"plots nested 200,000 deep", "nested more than 1000 levels",
         [](const QString &dir, outcome *r) {
             const QByteArray xml = "<?xml version=\"1.0\"?><root>" + nested("<plot name=\"p\">", "</plot>", 200000)
                                    + "</root>";
             openExpectingConsent(writeZip(dir, withEntry(baseEntries(), "plots.xml", xml)), r);
         }},
        {"elements below the steps of a plot", "read in part",
         [](const QString &dir, outcome *r) {
             const QByteArray xml = "<?xml version=\"1.0\"?><root><plot name=\"p\"><step name=\"s\"><x/></step></plot>"
                                    "</root>";
             openExpectingConsent(writeZip(dir, withEntry(baseEntries(), "plots.xml", xml)), r);
         }},
        {"world 900 deep is read whole", "",
         [](const QString &dir, outcome *r) {
             // 900 levels lies under the 1,000-level limit. The loop follows the first child down
             // from the top to count the depth read.
             const QByteArray opml = "<?xml version=\"1.0\"?><opml><body>"
                                     + nested("<outline name=\"w\">", "</outline>", 900) + "</body></opml>";
             projectDocument doc;
             const projectDocument::openResult result = doc.open(writeZip(dir, withEntry(baseEntries(), "world.opml", opml)));
             r->messages = result.load.messages.join('\n');
             QVERIFY(!result.readWithProblems());
             int depth = 0;
             for (QModelIndex i = doc.models().mdlWorld->index(0, 0); i.isValid();
                  i = doc.models().mdlWorld->index(0, 0, i))
                 ++depth;
             QCOMPARE(depth, 900);
         }},
        {"entries a save would not write back", "Strange things in file characters/extra/5-Anna.txt",
         [](const QString &dir, outcome *r) {
             QList<zipEntry> entries = baseEntries();
             // A character file in a subfolder and an unknown notes file; both must be named in
             // the messages.
             entries.append(zipEntry{"characters/extra/5-Anna.txt", "Name:                Anna\nID:                  5\n"});
             entries.append(zipEntry{"notes/plan.txt", "kept"});
             openExpectingConsent(writeZip(dir, entries), r);
             QVERIFY(r->messages.contains("notes/plan.txt"));
         }},
        {"compile into a pipe", "device, a pipe or a socket",
         [](const QString &dir, outcome *r) {
             const QString fifo = makeFifo(dir + "/out.md");
             *r = runCli({"compile", writeZip(dir, baseEntries()), "--format", "markdown", "-o", fifo});
             // Exit code 2 for an output that is not a regular file; the pipe stays in place.
             QCOMPARE(r->exitCode, 2);
             QVERIFY(isFifo(fifo));
         }},
        {"compile onto a device", "device, a pipe or a socket",
         [](const QString &dir, outcome *r) {
             *r = runCli({"compile", writeZip(dir, baseEntries()), "--format", "markdown", "-o", "/dev/null"});
             QCOMPARE(r->exitCode, 2);
             // /dev/null must still exist and not be a regular file.
             QVERIFY(QFileInfo("/dev/null").exists() && !QFileInfo("/dev/null").isFile());
         }},
        {"resave over a pipe", "device, a pipe or a socket",
         [](const QString &dir, outcome *r) {
             const QString fifo = makeFifo(dir + "/Copy.tvr");
             *r = runCli({"resave", writeZip(dir, baseEntries()), "--zip", "--force", "--as", fifo});
             QCOMPARE(r->exitCode, 2);
             QVERIFY(isFifo(fifo));
         }},
        {"tokens of a pipe", "device, a pipe or a socket",
         [](const QString &dir, outcome *r) {
             *r = runCli({"tokens", makeFifo(dir + "/in.md")});
             QCOMPARE(r->exitCode, 2);
         }},
        {"tokens of /dev/zero", "device, a pipe or a socket",
         [](const QString &, outcome *r) {
             *r = runCli({"tokens", "/dev/zero"});
             QCOMPARE(r->exitCode, 2);
         }},
        {"folder save refused by the disk", "the disk refused it",
         [](const QString &dir, outcome *r) {
             projectDocument doc;
             QVERIFY(doc.open(writeZip(dir, withEntry(baseEntries(), "outline/1-Part/folder.txt",
                                                       "title:          Part\nID:             2\ntype:           folder\n")))
                         .ok());
             // Not saving to zip makes saveAs write the folder layout, which creates folders. The
             // fault hook refuses every write.
             projectSettings::instance()->setSaveToZip(false);
             safeFile::setFaultHook([](const QString &, bool) { return false; });
             const bool saved = doc.saveAs(dir + "/Other.tvr");
             // The hook is cleared before any check, so a failing QVERIFY cannot leave it in
             // place.
             safeFile::setFaultHook({});
             QVERIFY(!saved);
             r->messages = doc.saveFailure();
             // No folder the failed save made is left behind.
             QVERIFY(!QFileInfo::exists(dir + "/Other"));
         }},
        {"picture of 40,000 x 40,000 pixels", "",
         [](const QString &dir, outcome *) {
             const QString png = dir + "/huge.png";
             QFile f(png);
             QVERIFY(f.open(QIODevice::WriteOnly));
             f.write(hugePng());
             f.close();
             // fits refuses the picture from its header alone, and a bounded read returns a null
             // image.
             QVERIFY(!boundedPicture::fits(png));
             QVERIFY(boundedPicture::read(png, QSize(128, 64)).isNull());
         }},
    };
    return table;
}

// Peak memory of this process and of the largest program it ran, in MB.
long peakMegabytes()
{
    // ru_maxrss is in kilobytes on Linux, hence the division by 1024. Both peaks run from the
    // start of the process, so the limit covers every case run so far. The children's figure is
    // that of the largest child waited for.
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return std::max(self.ru_maxrss, children.ru_maxrss) / 1024;
}

// Every file below `dir` with a digest of its content (links as their targets).
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    // Folders enter the map with an empty digest, so a folder made or removed also shows as a
    // difference.
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // Links are recorded by their target, not by what they point to, so reading them never
        // follows a link to a device.
        QByteArray digest = info.isSymLink() ? info.symLinkTarget().toUtf8() : QByteArray();
        if (!info.isSymLink() && info.isFile()) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
        }
        files.insert(path, digest);
    }
    return files;
}

} // namespace

class tst_damagedProjects : public QObject
{
    Q_OBJECT
private slots:
    void endsWithAClearMessage_data();
    void endsWithAClearMessage();
};

void tst_damagedProjects::endsWithAClearMessage_data()
{
    QTest::addColumn<int>("index");
    // Rows are named after the cases so a failure names the input that caused it.
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases().at(i).name) << i;
}

void tst_damagedProjects::endsWithAClearMessage()
{
    QFETCH(int, index);
    const hostileCase &c = cases().at(index);
    // Everything a case makes lies in this folder, which is deleted when the test ends.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // A folder beside the project that links may lead to and no case may
    // touch, and /etc/passwd.
    const QString outside = home.filePath("outside");
    QVERIFY(QDir().mkpath(outside + "/part"));
    // The target of the "part folder linked outside" case; a scene here would be read if that link
    // were followed.
    QFile scene(outside + "/part/0-Secret.md");
    QVERIFY(scene.open(QIODevice::WriteOnly));
    scene.write("title:          Secret\nID:             7\ntype:           md\n\n\nsecret\n");
    scene.close();
    const QMap<QString, QByteArray> outsideBefore = snapshot(outside);
    const QFileInfo passwd("/etc/passwd");
    // /etc/passwd cannot be hashed into the snapshot, so its modification time stands as the check
    // that it was not written.
    const QDateTime passwdModified = passwd.lastModified();

    QElapsedTimer clock;
    clock.start();
    outcome result;
    c.run(home.path(), &result);
    // A QVERIFY inside a case returns only from its lambda. Stopping here keeps the checks below
    // from reporting on a case that did not finish.
    if (QTest::currentTestFailed())
        return;
    // Fixture time reported by the case is not counted against the limit.
    const qint64 elapsed = clock.elapsed() - result.setupMs;
    qInfo("%s: %lld ms, peak %ld MB: %s", c.name, elapsed, peakMegabytes(), qPrintable(result.messages.left(300)));

    QVERIFY2(elapsed < 5000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    QVERIFY2(peakMegabytes() < 500, qPrintable(QStringLiteral("%1 MB").arg(peakMegabytes())));
    // The message must name what is wrong, using the case's expected fragment.
    QVERIFY2(result.messages.contains(QLatin1String(c.expected)), qPrintable(result.messages));
    // Told in our words, never the XML library's.
    QVERIFY(!result.messages.contains(QLatin1String("XML_PARSE_HUGE")));
    // Everything outside the project must be as it was, links included.
    QCOMPARE(snapshot(outside), outsideBefore);
    QCOMPARE(QFileInfo("/etc/passwd").lastModified(), passwdModified);
}

QTEST_MAIN(tst_damagedProjects)
#include "tst_damagedProjects.moc"
