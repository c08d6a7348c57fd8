// narrix-cli spell on a project of our own with known misspellings, checked
// with a frequency list of our own (the same on every machine): the words,
// where they are, their suggestions, the custom words accepted, the exit
// codes, and the JSON parsed.

#include "core/base/enums.h"
#include "core/spelling/customWordList.h"
#include "core/base/gzip.h"
#include "core/storage/projectStorage.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "core/settings/projectSettings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Each test function runs the built narrix-cli spell in a child process and parses what it prints.
// initTestCase must run first, because it writes the frequency list and the custom word list that
// every run reads from the temporary home.
class tst_cliSpell : public QObject
{
    Q_OBJECT
    QTemporaryDir home;
    QTemporaryDir work;

    // Exit code, raw standard output and decoded standard error of one run. A run that never
    // finishes keeps the default code of -1, so every comparison of the code fails.
    struct result {
        int code = -1;
        QByteArray out;
        QString err;
        // Output that is not a JSON object gives an empty object, so a missing key fails at the
        // compared value rather than here.
        QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
    };

    // Points HOME and both XDG folders at the temporary home, so the custom word list written
    // under data/ is the one found. NARRIX_FREQUENCY_LISTS points at the folder holding
    // en.json.gz, so a run never reads lists installed on the machine.
    result cli(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("NARRIX_FREQUENCY_LISTS", home.filePath("lists"));
        p.setProcessEnvironment(env);
        p.start(NARRIX_BINARY_DIR "/narrix-cli", QStringList{"spell"} + args);
        // Waits at most 60 seconds; on timeout the default result, with code -1, is returned.
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
    }

    // Texts: title -> text. The project's dictionary setting as given.
    QString makeProject(const QString &name, const QList<QPair<QString, QString>> &texts, const QVariant &dict)
    {
        // owner lives only while the project is built and saved; the models parented to it go when
        // the function returns.
        QObject owner;
        projectModels m;
        m.createEmpty(&owner);
        // projectSettings is one shared instance. Resetting it keeps a dictionary or zip flag set
        // for an earlier project out of this one.
        projectSettings::instance()->reset();
        if (dict.isValid()) // otherwise none is stored
            projectSettings::instance()->setDictionary(dict.toString());
        // All texts go under a single folder below the root, in the order given, so results come
        // back in that order.
        auto *folder = new outlineItem(m.mdlOutline, "Chapter", "folder", QString(), m.mdlOutline->rootItem);
        for (const auto &t : texts) {
            auto *item = new outlineItem(m.mdlOutline, t.first, "md", QString(), folder);
            item->setData(Outline::text, t.second);
        }
        const QString path = work.filePath(name + ".tvr");
        // An empty path means the save failed; callers check for it before running the CLI.
        projectSettings::instance()->setSaveToZip(true);
        return saveProject(path, std::nullopt, &m) ? path : QString();
    }

private slots:
    void initTestCase()
    {
        // "en" in the file name makes "Frequency:en" an installed dictionary, while "fr" has no
        // file, which the "not installed" row relies on.
        QDir().mkpath(home.filePath("lists"));
        const QByteArray list = "{\"the\":100,\"house\":50,\"horse\":40,\"was\":90,\"quiet\":20,\"and\":95,"
                                "\"dark\":30,\"word\":10,\"a\":99,\"sea\":12}";
        QFile f(home.filePath("lists/en.json.gz"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(gzip::compress(list));
        f.close();
        // A custom word of the writer's, as "Add to dictionary" stores it.
        const QString custom = home.filePath("data/tavrin/tavrin/resources/dictionaries/Frequency");
        QVERIFY(QDir().mkpath(custom));
        // "Maren" is not in the frequency list, so only this custom word keeps it in "Opening"
        // from being reported.
        customWordList(custom + "/en.json.gz", customWordList::gzipJson).add("Maren");
    }

    void misspelledWords()
    {
        // "Clean" uses only listed words, and "Opening" and "Second" each begin with a capital
        // ("The", a word the list holds only in lower case), yet neither is expected to be
        // reported. Only the three scrambled words are expected.
        const QString project = makeProject(
            "novel", {{"Opening", "The hosue was quiet.\nMaren and the sea."}, {"Clean", "A dark house."},
                      {"Second", "the\n\nquiet wrod and dark hrose"}},
            "Frequency:en");
        QVERIFY(!project.isEmpty());
        const result r = cli({project, "--json"});
        // 1 means misspellings were found; the data rows below expect 0 for a clean project and 2
        // for a dictionary that cannot be used.
        QCOMPARE(r.code, 1);
        const QJsonObject o = r.json();
        QCOMPARE(o.value("dictionary").toString(), QString("Frequency:en"));
        QCOMPARE(o.value("clean").toBool(true), false);
        const QJsonArray found = o.value("misspelled").toArray();
        QCOMPARE(found.size(), 3);
        const QList<QList<QVariant>> expected{{"Opening", 1, 5, "hosue", "house"},
                                              {"Second", 3, 7, "wrod", "word"},
                                              {"Second", 3, 21, "hrose", "horse"}};
        for (int i = 0; i < expected.size(); ++i) {
            const QJsonObject m = found.at(i).toObject();
            QCOMPARE(m.value("title").toString(), expected[i][0].toString());
            QCOMPARE(m.value("line").toInt(), expected[i][1].toInt());
            QCOMPARE(m.value("column").toInt(), expected[i][2].toInt());
            QCOMPARE(m.value("word").toString(), expected[i][3].toString());
            // Only the first suggestion is pinned; the order of any others is left open.
            QCOMPARE(m.value("suggestions").toArray().first().toString(), expected[i][4].toString());
            QVERIFY(!m.value("id").toString().isEmpty());
        }

        // The same as text, one line per word and a summary.
        const result text = cli({project});
        QCOMPARE(text.code, 1);
        QVERIFY2(text.out.contains("\"Opening\" line 1: hosue (house"), text.out.constData());
        // 3 found, 3 distinct words, in 2 texts, because "Clean" adds nothing.
        QVERIFY(text.out.contains("3 misspelled (3 different) in 2 texts"));
    }

    void cleanProjectAndDictionaries_data()
    {
        QTest::addColumn<QVariant>("projectDict");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("dictionary");
        QTest::newRow("the project's") << QVariant("Frequency:en") << QStringList{} << 0 << "Frequency:en";
        QTest::newRow("none chosen: the default") << QVariant() << QStringList{"--dict", "Frequency:en"} << 0
                                                  << "Frequency:en";
        // The stored "Nowhere:xx" is not installed, yet the expected exit is 0. The empty expected
        // name leaves the chosen default open, and only its presence is checked.
        QTest::newRow("lacking here: the default") << QVariant("Nowhere:xx") << QStringList{} << 0 << "";
        QTest::newRow("another one") << QVariant() << QStringList{"--dict", "SymSpell:en"} << 0 << "SymSpell:en";
        // A name with ".." is refused like an uninstalled one: exit 2 and the "installed:"
        // message.
        QTest::newRow("a name leaving the folder") << QVariant() << QStringList{"--dict", "Frequency:../../x"} << 2
                                                   << "";
        QTest::newRow("not installed") << QVariant() << QStringList{"--dict", "Frequency:fr"} << 2 << "";
    }
    void cleanProjectAndDictionaries()
    {
        QFETCH(QVariant, projectDict);
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(QString, dictionary);
        // Every word of this text is in the frequency list, so each row that reaches a dictionary
        // must report clean.
        const QString project = makeProject("clean", {{"Only", "The quiet sea, and a dark house."}}, projectDict);
        const result r = cli(QStringList{project, "--json"} + options);
        // Standard error is shown on a mismatch, since for the exit-2 rows it holds the reason.
        QVERIFY2(r.code == code, qPrintable(r.err));
        if (code == 2) {
            QVERIFY(r.err.contains("installed:"));
            return;
        }
        QCOMPARE(r.json().value("clean").toBool(), true);
        // An empty expected name skips the exact match; the line after still requires some
        // dictionary to be named.
        if (!dictionary.isEmpty())
            QCOMPARE(r.json().value("dictionary").toString(), dictionary);
        QVERIFY(!r.json().value("dictionary").toString().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_cliSpell)
#include "tst_cliSpell.moc"
