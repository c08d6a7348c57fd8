// A program that saves over and over is killed (SIGKILL) at random moments;
// after each kill the project is opened with the real loader and must be
// whole: equal to the state before or after the save that was cut short.
// Its saves change texts, and many also retitle and reorder items, so that
// kills also fall while files and folders are being moved.
//
// NARRIX_KILL_COUNT sets the number of kills per layout (default 100, so 200
// in all); NARRIX_KILL_SEED replays a run (the seed is printed).

#include "killsaveIteration.h"
#include "core/base/safeFile.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "projectDump.h"
#include "projectGenerator.h"
#include "storageTestProject.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

const QString worker = QStringLiteral(NARRIX_BINARY_DIR "/tests/killsave_worker");

// The dump without revisions and with the iteration numbers blanked: what
// an iteration's state is, whatever its number.
QString steadyPart(const projectModels *m)
{
    static const QRegularExpression iteration(QStringLiteral("iteration \\d+"));
    QStringList kept;
    for (const QString &line : projectDump::dump(m).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("revision ")))
            kept << QString(line).replace(iteration, QStringLiteral("iteration N"));
    }
    return kept.join(QLatin1Char('\n'));
}

int envNumber(const char *name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok ? n : fallback;
}

QString markerTexts(const projectModels *m)
{
    QStringList texts;
    for (const QString &line : projectDump::dump(m).split(QLatin1Char('\n'))) {
        static const QRegularExpression marker(QStringLiteral("text=(iteration [^;]*)"));
        const auto match = marker.match(line);
        if (match.hasMatch())
            texts << match.captured(1);
    }
    return texts.join(QStringLiteral(", "));
}

} // namespace

class tst_killDuringSave : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void killAtRandomMoments_data();
    void killAtRandomMoments();

private:
    quint32 m_seed = 0;
};

void tst_killDuringSave::initTestCase()
{
    QVERIFY2(QFileInfo(worker).isExecutable(), qPrintable(worker));
    bool fixed = false;
    m_seed = quint32(qEnvironmentVariableIntValue("NARRIX_KILL_SEED", &fixed));
    if (!fixed)
        m_seed = QRandomGenerator::global()->generate();
    qInfo("kill seed: %u (replay with NARRIX_KILL_SEED=%u)", m_seed, m_seed);
}

void tst_killDuringSave::cleanup()
{
    setCurrentModels(nullptr);
    clearSaveCache();
}

void tst_killDuringSave::killAtRandomMoments_data()
{
    QTest::addColumn<bool>("zip");
    QTest::newRow("folder") << false;
    QTest::newRow("zip") << true;
}

void tst_killDuringSave::killAtRandomMoments()
{
    QFETCH(bool, zip);
    const int kills = envNumber("NARRIX_KILL_COUNT", 100);
    QRandomGenerator random(m_seed + (zip ? 1 : 0));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Novel.tvr"));

    const QString pristine = dir.filePath(QStringLiteral("pristine/Start.tvr"));
    const QString scratch = dir.filePath(QStringLiteral("scratch/State.tvr"));
    QVERIFY(QDir().mkpath(QFileInfo(pristine).path()) && QDir().mkpath(QFileInfo(scratch).path()));
    {
        testProject p;
        projectSettings::instance()->reset();
        projectGenerator::size s;
        s.chapters = killsave::chapters;
        s.textsPerChapter = killsave::scenesPerChapter;
        s.wordsPerText = 200;
        s.characters = 3;
        s.plots = 2;
        s.worldEntries = 4;
        projectGenerator::generate(&p.m, s);
        QVERIFY(killsave::apply(p.m.mdlOutline, 0));
        projectSettings::instance()->setSaveToZip(zip);
        QVERIFY(saveProject(file, std::nullopt, &p.m));
        clearSaveCache();
        projectSettings::instance()->setSaveToZip(true);
        QVERIFY(saveProject(pristine, std::nullopt, &p.m));
        clearSaveCache();
    }
    // The state of iteration n, as a save and a load give it back.
    QHash<int, QString> steadyStates;
    auto steadyOf = [&](int n) {
        const int m = n % killsave::period;
        if (!steadyStates.contains(m)) {
            QScopedPointer<testProject> p(openProject(pristine));
            if (!killsave::apply(p->m.mdlOutline, n))
                return QString();
            projectSettings::instance()->setSaveToZip(true);
            saveProject(scratch, std::nullopt, &p->m);
            clearSaveCache();
            QScopedPointer<testProject> back(openProject(scratch));
            steadyStates.insert(m, steadyPart(&back->m));
            clearSaveCache();
        }
        return steadyStates.value(m);
    };
    QCOMPARE(steadyOf(1).isEmpty(), false);
    QVERIFY(steadyOf(1) != steadyOf(0)); // iterations differ by more than their numbers

    int lastSaved = 0;
    int whileSaving = 0;
    qint64 saveMicros = 50000; // how long one save takes, learnt as it goes
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < kills; ++round) {
        QProcess process;
        QByteArray output;
        QElapsedTimer lastLine;
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(worker, {file});
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        // Mostly at a random point of a save, after a few whole ones; now and
        // then while it still loads.
        if (random.bounded(5) != 0) {
            QElapsedTimer since;
            since.start();
            int seen = 0;
            const int wanted = 1 + int(random.bounded(3));
            while (seen < wanted && process.state() == QProcess::Running && since.elapsed() < 10000) {
                if (!process.waitForReadyRead(1000))
                    continue;
                while (process.canReadLine()) {
                    const QByteArray line = process.readLine();
                    output += line;
                    if (line.startsWith("saved")) {
                        if (lastLine.isValid())
                            saveMicros = (saveMicros * 3 + lastLine.nsecsElapsed() / 1000) / 4;
                        lastLine.start();
                        ++seen;
                    }
                }
            }
            QThread::usleep(random.bounded(quint32(qMax<qint64>(saveMicros * 5 / 4, 1000))));
        } else {
            QThread::usleep(random.bounded(150000));
        }
        process.kill();
        QVERIFY(process.waitForFinished(5000));
        output += process.readAllStandardOutput();
        const QString out = QString::fromLatin1(output);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(process.exitStatus() == QProcess::CrashExit, qPrintable(QStringLiteral("worker ended by itself: ") + err));
        int saved = lastSaved;
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("saved ")))
                saved = line.mid(6).toInt();
        }
        if (out.contains(QLatin1String("loaded")))
            ++whileSaving;

        loadResult result;
        clearSaveCache();
        QScopedPointer<testProject> p(openProject(file, &result));
        const QString where = QStringLiteral("round %1 (seed %2), last save seen %3: ").arg(round).arg(m_seed).arg(saved);
        QVERIFY2(result.ok, qPrintable(where + result.messages.join('\n')));
        QVERIFY2(result.messages.isEmpty() && result.missing.isEmpty() && result.warnings.isEmpty(),
                 qPrintable(where + (result.messages + result.missing + result.warnings).join('\n')));
        // Both texts of one save, and that save is the last one that
        // returned or the one that was cut short.
        const int n = killsave::iterationOf(p->m.mdlOutline->rootItem);
        QVERIFY2(n >= 0, qPrintable(where + QStringLiteral("texts of different saves: ") + markerTexts(&p->m)));
        QVERIFY2(n == saved || n == saved + 1, qPrintable(where + QStringLiteral("found save %1").arg(n)));
        // And all the rest is that save's: titles, order, places of the items.
        COMPARE_DUMPS(steadyPart(&p->m), steadyOf(n));
        lastSaved = n;
    }
    // Whatever the kills left half done (temporary files, moves) is gone
    // after one more save.
    {
        clearSaveCache();
        QScopedPointer<testProject> p(openProject(file));
        projectSettings::instance()->setSaveToZip(zip);
        QString error;
        QVERIFY2(saveProject(file, std::nullopt, &p->m, &error), qPrintable(error));
        clearSaveCache();
        QStringList left;
        QDirIterator it(QFileInfo(file).path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (f.contains(QLatin1String(".tmp-")) || f.contains(QLatin1String("/.narrix-")))
                left << f;
        }
        QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
    }
    qInfo("%s: %d kills (%d after loading) in %lld ms, %d saves reached the disk, one save takes about %lld us",
          zip ? "zip" : "folder", kills, whileSaving, clock.elapsed(), lastSaved, saveMicros);
}

QTEST_MAIN(tst_killDuringSave)
#include "tst_killDuringSave.moc"
