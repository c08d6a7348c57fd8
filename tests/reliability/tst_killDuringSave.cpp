// A program that saves over and over is killed (SIGKILL) at random moments;
// after each kill the project is opened with the real loader and must be
// whole: equal to the state before or after the save that was cut short.
//
// NARRIX_KILL_COUNT sets the number of kills per layout (default 100, so 200
// in all); NARRIX_KILL_SEED replays a run (the seed is printed).

#include "load_save/safeFile.h"
#include "models/outlineItem.h"
#include "models/outlineModel.h"
#include "projectDump.h"
#include "projectGenerator.h"
#include "storageTestProject.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

const QString worker = QStringLiteral(NARRIX_BINARY_DIR "/tests/killsave_worker");

QList<abstractItem *> firstTexts(abstractItem *item)
{
    QList<abstractItem *> found;
    std::function<void(abstractItem *)> walk = [&](abstractItem *i) {
        for (abstractItem *c : i->children()) {
            if (found.size() == 2)
                return;
            if (!c->isFolder())
                found.append(c);
            walk(c);
        }
    };
    walk(item);
    return found;
}

// The dump without revisions and with the iteration numbers blanked: what
// must never change whatever the moment of the kill.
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

    QString steady;
    {
        testProject p;
        settings::reset();
        projectGenerator::size s;
        s.chapters = 3;
        s.textsPerChapter = 4;
        s.wordsPerText = 200;
        s.characters = 3;
        s.plots = 2;
        s.worldEntries = 4;
        projectGenerator::generate(&p.m, s);
        const QList<abstractItem *> texts = firstTexts(p.m.mdlOutline->rootItem);
        QCOMPARE(texts.size(), 2);
        texts.at(0)->setData(Outline::text, QStringLiteral("iteration 0 a"));
        texts.at(1)->setData(Outline::text, QStringLiteral("iteration 0 b"));
        settings::setValue("saveToZip", zip);
        QVERIFY(saveProject(file, std::nullopt, &p.m));
        clearSaveCache();
        QScopedPointer<testProject> back(openProject(file));
        steady = steadyPart(&back->m);
        clearSaveCache();
    }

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
        const QList<abstractItem *> texts = firstTexts(p->m.mdlOutline->rootItem);
        QCOMPARE(texts.size(), 2);
        static const QRegularExpression pattern(QStringLiteral("^iteration (\\d+) ([ab])$"));
        const auto a = pattern.match(texts.at(0)->data(Outline::text).toString());
        const auto b = pattern.match(texts.at(1)->data(Outline::text).toString());
        QVERIFY2(a.hasMatch() && b.hasMatch(), qPrintable(where + texts.at(0)->data(Outline::text).toString()));
        const int n = a.captured(1).toInt();
        // Both texts of one save, and that save is the last one that
        // returned or the one that was cut short.
        QVERIFY2(b.captured(1).toInt() == n, qPrintable(where + QStringLiteral("texts of saves %1 and %2 mixed")
                                                                    .arg(n)
                                                                    .arg(b.captured(1))));
        QVERIFY2(n == saved || n == saved + 1, qPrintable(where + QStringLiteral("found save %1").arg(n)));
        COMPARE_DUMPS(steadyPart(&p->m), steady);
        lastSaved = n;
    }
    qInfo("%s: %d kills (%d after loading) in %lld ms, %d saves reached the disk, one save takes about %lld us",
          zip ? "zip" : "folder", kills, whileSaving, clock.elapsed(), lastSaved, saveMicros);
}

QTEST_MAIN(tst_killDuringSave)
#include "tst_killDuringSave.moc"
