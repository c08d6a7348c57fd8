// Replays the fuzzing corpora (small inputs of ours, and every input that
// once crashed, hung or leaked) through the same entry points as the fuzz
// targets, so that a fault found by fuzzing stays fixed. Without sanitizers:
// a crash still fails the test.

#include "fuzzEntries.h"

#include <QDirIterator>
#include <QtTest>

class tst_fuzzCorpora : public QObject
{
    Q_OBJECT
private slots:
    void replay_data();
    void replay();
};

void tst_fuzzCorpora::replay_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("file");
    const QDir corpora(QStringLiteral(NARRIX_SOURCE_DIR "/tests/fuzz/corpus"));
    const QVector<fuzz::entry> &all = fuzz::entries();
    for (int i = 0; i < all.size(); ++i) {
        const QDir dir(corpora.filePath(QString::fromLatin1(all.at(i).name)));
        const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QVERIFY2(!files.isEmpty(), all.at(i).name); // every entry has seeds
        for (const QString &f : files)
            QTest::addRow("%s/%s", all.at(i).name, qPrintable(f)) << i << dir.filePath(f);
    }
    // A folder of the corpus without an entry point would never be replayed.
    for (const QString &d : corpora.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool known = false;
        for (const fuzz::entry &e : all)
            known = known || d == QLatin1String(e.name);
        QVERIFY2(known, qPrintable(d));
    }
}

void tst_fuzzCorpora::replay()
{
    QFETCH(int, entry);
    QFETCH(QString, file);
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray data = in.readAll();
    fuzz::entries().at(entry).run(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()));
}

QTEST_MAIN(tst_fuzzCorpora)
#include "tst_fuzzCorpora.moc"
