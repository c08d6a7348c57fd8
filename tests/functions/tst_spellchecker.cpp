// The spell checker: the facade over back ends (names, the default, one
// shared object per name, failures not kept, names from project files kept
// inside the dictionaries folder), custom word lists on disk (including one
// that cannot be read), the SymSpell and frequency back ends on a small
// list of our own, and Enchant itself where an English dictionary is there.

#include "core/spelling/BasicDictionary.h"
#include "core/spelling/EnchantDictionary.h"
#include "core/spelling/FrequencyDictionary.h"
#include "core/spelling/Spellchecker.h"
#include "core/spelling/SymSpellDictionary.h"
#include "core/spelling/customWordList.h"
#include "core/base/gzip.h"
#include "core/spelling/symSpell.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Gives an empty array when the file cannot be opened, so a missing file compares equal to empty
// contents.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only if the file opened and every byte was written.
bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Hidden files are included, so a leftover dot-file would change the listing; entries are sorted
// by name.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A dictionary that knows a fixed set of words.
class fakeDictionary : public BasicDictionary
{
public:
    // Takes its word list by value and moves it into known.
    fakeDictionary(const QString &name, QStringList known) : BasicDictionary(name), known(std::move(known)) {}
    // Never suggests anything, so tests that use it only ever check spelling.
    QStringList getSuggestions(const QString &) override { return {}; }
    QStringList known;
    // Counts calls to accepts, letting answersKeptUntilWordsChange see which answers the base
    // class served without asking again.
    int asked = 0;

protected:
    // The protected hook the base class calls. answersKeptUntilWordsChange expects isMisspelled to
    // reach it once per distinct word.
    bool accepts(const QString &word) override
    {
        ++asked;
        return known.contains(word);
    }
};

// State of one fake back end. The test can change it after registration, because every callback in
// typeOf shares it through the pointer.
struct fakeLibrary {
    QString name;
    bool installed = true;
    QStringList dictionaries;
    QString defaultName;
    // Creations that fail before one succeeds. For example, 1 makes the first create return null
    // and the second return a dictionary.
    int failuresLeft = 0; // creations that fail before one succeeds
    // Counts successful creations only, so failed attempts do not raise it.
    int created = 0;
};

// Builds a back-end description whose callbacks each hold a copy of the shared pointer. The fake
// lives as long as any registration, and later changes to it show through.
BasicDictionary::library typeOf(const std::shared_ptr<fakeLibrary> &f)
{
    BasicDictionary::library l;
    l.name = f->name;
    // The URL is a fixed prefix plus the library name; namesAndDefault checks it for "Gamma".
    l.url = QStringLiteral("https://example.org/") + f->name;
    l.isInstalled = [f] { return f->installed; };
    l.defaultDictionary = [f] { return f->defaultName; };
    l.availableDictionaries = [f] { return f->dictionaries; };
    // Each successful creation yields a dictionary that knows only the word "known", whatever its
    // name.
    l.create = [f](const QString &name) -> std::shared_ptr<BasicDictionary> {
        if (f->failuresLeft > 0) {
            --f->failuresLeft;
            return nullptr;
        }
        ++f->created;
        return std::make_shared<fakeDictionary>(name, QStringList{QStringLiteral("known")});
    };
    return l;
}

// A frequency list of our own: word -> count.
QByteArray frequencyList(const QList<QPair<QString, int>> &words)
{
    // The JSON is built by hand: every entry except the first is preceded by a comma, and a size
    // above 1 means something follows "{". For example, {"hello",500},{"help",300} becomes
    // {"hello":500,"help":300} before gzip.
    QByteArray json("{");
    for (const auto &w : words)
        json += (json.size() > 1 ? "," : "") + QStringLiteral("\"%1\":%2").arg(w.first).arg(w.second).toUtf8();
    return gzip::compress(json + "}");
}

// The test word list. "don", "t" and "s" cover the parts of split contractions, "Paris" tests
// capitals, and its 16 entries are the word count symSpellIndexCache expects.
const QList<QPair<QString, int>> smallEnglish{
    {"hello", 500}, {"help", 300}, {"world", 400}, {"word", 350}, {"the", 1000}, {"quick", 80},
    {"brown", 60},  {"fox", 50},   {"house", 200}, {"mouse", 40}, {"don", 30},   {"t", 900},
    {"s", 800},     {"Paris", 70}, {"hollow", 20}, {"yellow", 45}};
} // namespace

class tst_spellchecker : public QObject
{
    Q_OBJECT
    QTemporaryDir data;  // the user's data folder
    // The frequency-lists variable points here; the only list is en.json.gz.
    QTemporaryDir lists; // the frequency lists

    // The folder a back end keeps its user files in; initTestCase checks that it lies inside data.
    QString userFolder(const QString &library) const { return BasicDictionary::resourcesFolder(library); }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void namesAndDefault();
    void defaultDictionary_data();
    void defaultDictionary();
    void sharedObjectsAndFailures();
    void namesFromProjectsStayInside_data();
    void namesFromProjectsStayInside();
    void dictionaryInForce();
    void answersKeptUntilWordsChange();
    void apostrophesAndNumbers_data();
    void apostrophesAndNumbers();

    void customListRoundTrip_data();
    void customListRoundTrip();
    void unreadableCustomListSurvives_data();
    void unreadableCustomListSurvives();

    void symSpellDistance_data();
    void symSpellDistance();
    void symSpellSuggestions_data();
    void symSpellSuggestions();
    void symSpellCustomWords();
    void symSpellIndexCache();
    void frequencyBackEnd();
    void realBackEndsWithoutLists();
    void enchant();
};

void tst_spellchecker::initTestCase()
{
    // The variables are set before any back end is registered or looked up, so every path the back
    // ends derive from them falls inside the temporary folders.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", QDir(data.path()).filePath("config").toUtf8());
    qputenv("NARRIX_FREQUENCY_LISTS", lists.path().toUtf8());
    QVERIFY(writeAll(QDir(lists.path()).filePath("en.json.gz"), frequencyList(smallEnglish)));
    // Confirms the redirect took effect before any test writes to a user folder.
    QVERIFY(BasicDictionary::resourcesFolder("SymSpell").startsWith(data.path()));
}

// Runs before every test function. It resets the registry to the three real back ends in the order
// Enchant, SymSpell, Frequency; that order decides the default and which back end a name without a
// colon goes to.
void tst_spellchecker::init()
{
    // The program's own back ends, on the list above.
    Spellchecker::clearImplementations();
    Spellchecker::registerImplementation(EnchantDictionary::type());
    Spellchecker::registerImplementation(SymSpellDictionary::type());
    Spellchecker::registerImplementation(FrequencyDictionary::type());
}

void tst_spellchecker::cleanupTestCase()
{
    Spellchecker::clearImplementations();
}

void tst_spellchecker::namesAndDefault()
{
    // Alpha is registered first but not installed, Beta gives "fr" as its default, and Gamma
    // offers only "de".
    auto a = std::make_shared<fakeLibrary>(fakeLibrary{"Alpha", false, {}, {}});
    auto b = std::make_shared<fakeLibrary>(fakeLibrary{"Beta", true, {"en", "fr"}, "fr"});
    auto c = std::make_shared<fakeLibrary>(fakeLibrary{"Gamma", true, {"de"}, "de"});
    Spellchecker::clearImplementations();
    // With nothing registered, nothing is installed, there is no default, and even the empty name
    // gives no dictionary.
    QVERIFY(!Spellchecker::isInstalled());
    QCOMPARE(Spellchecker::getDefaultDictionary(), QString());
    QVERIFY(!Spellchecker::getDictionary(QString()));
    for (const auto &f : {a, b, c})
        Spellchecker::registerImplementation(typeOf(f));

    QVERIFY(Spellchecker::isInstalled());
    // supportedLibraries lists every registered back end, installed or not, in registration order;
    // availableLibraries lists only the installed ones.
    QCOMPARE(Spellchecker::supportedLibraries().size(), 3);
    QCOMPARE(Spellchecker::supportedLibraries().first().first, QString("Alpha"));
    QCOMPARE(Spellchecker::availableLibraries(), (QStringList{"Beta", "Gamma"}));
    // Dictionaries are listed only for installed back ends, so entry 0 is Beta's.
    QCOMPARE(Spellchecker::availableDictionaries().size(), 2);
    QCOMPARE(Spellchecker::availableDictionaries().at(0).second, (QStringList{"en", "fr"}));
    // A bare dictionary name is prefixed with the library name and a colon.
    QCOMPARE(Spellchecker::normalizeDictName("Frequency", "en"), QString("Frequency:en"));
    // The first installed back end with a default gives it.
    QCOMPARE(Spellchecker::getDefaultDictionary(), QString("Beta:fr"));
    QCOMPARE(Spellchecker::getLibraryURL("Gamma"), QString("https://example.org/Gamma"));
    QCOMPARE(Spellchecker::getLibraryURL("Nope"), QString());
    QCOMPARE(Spellchecker::getLibraryURLs().size(), 3);

    // A name without a colon belongs to the first registered back end: not
    // installed here, so there is nothing.
    QVERIFY(!Spellchecker::getDictionary("en"));
    QCOMPARE(Spellchecker::getDictionary("Beta:en")->name(), QString("en"));
    // The empty name resolves to the default, Beta:fr, so the dictionary's own name is "fr".
    QCOMPARE(Spellchecker::getDictionary(QString())->name(), QString("fr"));
    // Alpha is registered but not installed, and Delta was never registered; neither gives a
    // dictionary.
    QVERIFY(!Spellchecker::getDictionary("Alpha:en"));
    QVERIFY(!Spellchecker::getDictionary("Delta:en"));

    // Without the first back end installed, SymSpell (registered before the
    // frequency back end) gives the default.
    init();
    if (!EnchantDictionary::isInstalled())
        QCOMPARE(Spellchecker::getDefaultDictionary(), QString("SymSpell:en"));
    Spellchecker::clearImplementations();
    Spellchecker::registerImplementation(SymSpellDictionary::type());
    Spellchecker::registerImplementation(FrequencyDictionary::type());
    QCOMPARE(Spellchecker::getDefaultDictionary(), QString("SymSpell:en"));
    QCOMPARE(Spellchecker::getDictionary("en")->name(), QString("en")); // SymSpell's, first now
}

void tst_spellchecker::defaultDictionary_data()
{
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    // Order of preference: the exact locale, then the same language in another region, then the
    // bare language name.
    QTest::newRow("the locale's") << QStringList{"de_DE", "en_GB", "en_US"} << "en_US" << "en_US";
    QTest::newRow("its language") << QStringList{"de_DE", "en_US"} << "en_GB" << "en_US";
    QTest::newRow("the bare language") << QStringList{"de", "en"} << "en_AU" << "en";
    // LANG=C.UTF-8: the locale is "C", and spell checking must not stay off.
    QTest::newRow("C locale") << QStringList{"en_US", "fr_FR"} << "C" << "en_US";
    QTest::newRow("no such language") << QStringList{"fr_FR", "en_US"} << "ja_JP" << "fr_FR";
    QTest::newRow("nothing installed") << QStringList{} << "en_US" << "";
}

void tst_spellchecker::defaultDictionary()
{
    QFETCH(QStringList, available);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(BasicDictionary::chooseDefault(available, locale), expected);
}

void tst_spellchecker::sharedObjectsAndFailures()
{
    // Creation fails once, and "en" is the default.
    auto f = std::make_shared<fakeLibrary>(fakeLibrary{"Beta", true, {"en", "fr"}, "en", 1});
    Spellchecker::clearImplementations();
    Spellchecker::registerImplementation(typeOf(f));
    // A failure is not kept: the next call tries again.
    QVERIFY(!Spellchecker::getDictionary("Beta:en"));
    const auto first = Spellchecker::getDictionary("Beta:en");
    QVERIFY(first);
    QCOMPARE(Spellchecker::getDictionary("Beta:en"), first);
    QCOMPARE(Spellchecker::getDictionary("en"), first); // the same name, completed
    QCOMPARE(Spellchecker::getDictionary(QString()), first); // the default
    QVERIFY(Spellchecker::getDictionary("Beta:fr") != first);
    // Two objects in all: one for "en" after the single failure and one for "fr". The repeated
    // "en" lookups, the bare name and the default all return that first object.
    QCOMPARE(f->created, 2);
}

void tst_spellchecker::namesFromProjectsStayInside_data()
{
    QTest::addColumn<QString>("name");
    // Names that climb out of the folder, are absolute, contain a separator, are not listed, or
    // have an empty dictionary part must all give nothing.
    QTest::newRow("parent folder") << "SymSpell:../../evil";
    QTest::newRow("absolute") << "SymSpell:/tmp/evil";
    QTest::newRow("separator") << "Frequency:a/b";
    QTest::newRow("not listed") << "Frequency:xx";
    QTest::newRow("empty dictionary") << "SymSpell:";
}

void tst_spellchecker::namesFromProjectsStayInside()
{
    QFETCH(QString, name);
    // No file may appear in the data folder, and no list file may appear next to the paths the
    // names point at.
    const QStringList before = filesIn(data.path());
    QVERIFY(!Spellchecker::getDictionary(name));
    QVERIFY(!Spellchecker::isAvailable(name));
    QCOMPARE(filesIn(data.path()), before);
    QVERIFY(!QFile::exists(QDir(data.path()).filePath("evil.json.gz")));
    QVERIFY(!QFile::exists("/tmp/evil.json.gz"));
}

void tst_spellchecker::dictionaryInForce()
{
    Spellchecker::clearImplementations();
    Spellchecker::registerImplementation(SymSpellDictionary::type());
    Spellchecker::registerImplementation(FrequencyDictionary::type());
    // A name that resolves keeps its full form, and a bare name gets the first back end that
    // offers it.
    QCOMPARE(Spellchecker::dictionaryInForce("Frequency:en"), QString("Frequency:en"));
    QCOMPARE(Spellchecker::dictionaryInForce("en"), QString("SymSpell:en"));
    // A name of a back end that is not registered, and the empty name, both fall back to the
    // default, SymSpell:en.
    QCOMPARE(Spellchecker::dictionaryInForce("Enchant:fr_FR"), QString("SymSpell:en"));
    QCOMPARE(Spellchecker::dictionaryInForce(QString()), QString("SymSpell:en"));
}

void tst_spellchecker::answersKeptUntilWordsChange()
{
    fakeDictionary d("en", {"known"});
    QVERIFY(d.isMisspelled("unknown"));
    // The second ask for the same word is answered without calling accepts, as the count of 2
    // below shows.
    QVERIFY(d.isMisspelled("unknown"));
    QVERIFY(!d.isMisspelled("known"));
    QCOMPARE(d.asked, 2); // once per word
    // The list is changed directly rather than through addWord, so the base class keeps its
    // earlier answer.
    d.known << "unknown";
    QVERIFY(d.isMisspelled("unknown")); // still the kept answer
}

void tst_spellchecker::apostrophesAndNumbers_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("misspelled");
    // The rows are checked against smallEnglish: quotes around a word are dropped, and "don't" or
    // "don’t" splits into "don" and "t", both listed.
    QTest::newRow("quoted") << "'hello'" << false;
    QTest::newRow("leading quote") << "'Hello" << false;
    QTest::newRow("parts of a contraction") << "don't" << false;
    QTest::newRow("typographic apostrophe") << QString("don\u2019t") << false;
    // "x" is not in the list, so the contraction counts as misspelled.
    QTest::newRow("unknown part") << "don'x" << true;
    QTest::newRow("only apostrophes") << "''" << false;
    // Words made of digits, or digits plus an ordinal ending, are accepted without a list entry.
    QTest::newRow("number") << "1984" << false;
    QTest::newRow("ordinal") << "3rd" << false;
    QTest::newRow("misspelled") << "helo" << true;
}

void tst_spellchecker::apostrophesAndNumbers()
{
    QFETCH(QString, word);
    QFETCH(bool, misspelled);
    const auto d = Spellchecker::getDictionary("Frequency:en");
    QVERIFY(d);
    QCOMPARE(d->isMisspelled(word), misspelled);
}

void tst_spellchecker::customListRoundTrip_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("otherCase");
    QTest::addColumn<bool>("otherCaseFound");
    // The gzip form stores words lower-cased, so any case matches; plain lines keep the case as
    // typed, so another case does not match.
    QTest::newRow("gzip, lower-cased") << int(customWordList::gzipJson) << "Émile" << "émile" << "ÉMILE" << true;
    QTest::newRow("plain lines, as typed") << int(customWordList::plainLines) << "Émile" << "Émile" << "émile" << false;
}

void tst_spellchecker::customListRoundTrip()
{
    QFETCH(int, form);
    QFETCH(QString, added);
    QFETCH(QString, stored);
    QFETCH(QString, otherCase);
    QFETCH(bool, otherCaseFound);
    QTemporaryDir dir;
    const QString path = dir.filePath("list");
    // The form travels through the data table as an int and is cast back here.
    const auto f = customWordList::storedForm(form);
    {
        // Scoped so this object is gone before the file is read again by a new one.
        customWordList list(path, f);
        QVERIFY(QFile::exists(path)); // a missing list is written, empty
        QVERIFY(list.words().isEmpty());
        QVERIFY(list.add(added));
        // Adding the same word a second time gives false.
        QVERIFY(!list.add(added));
        QVERIFY(list.add("zeta"));
        QVERIFY(list.contains(otherCase) == otherCaseFound);
        QVERIFY(list.problem().isEmpty());
    }
    customWordList again(path, f);
    // Order is by code unit, not by insertion: "zeta" was added last but "z" (0x7A) comes before
    // "é" (0xE9) and "É" (0xC9).
    QCOMPARE(again.words(), (QStringList{"zeta", stored}));
    QVERIFY(again.remove(added));
    // Removing a word that is no longer there gives false.
    QVERIFY(!again.remove(added));
    QCOMPARE(customWordList(path, f).words(), QStringList{"zeta"});
    QCOMPARE(filesIn(dir.path()), QStringList{"list"}); // no temporary file left behind
    if (f == customWordList::gzipJson) {
        QByteArray json;
        QVERIFY(gzip::decompress(readAll(path), &json));
        // The stored JSON is a compact array of strings.
        QCOMPARE(json, QByteArray("[\"zeta\"]"));
        QVERIFY(customWordList(path, f).add("é"));
        QVERIFY(gzip::decompress(readAll(path), &json));
        QVERIFY2(json.contains("\\u00e9"), json.constData()); // non-ASCII as escapes
    }
}

void tst_spellchecker::unreadableCustomListSurvives_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QByteArray>("content");
    // Compressed, but not JSON inside.
    const QByteArray notJson = gzip::compress("this is not json");
    QTest::newRow("not gzip") << int(customWordList::gzipJson) << QByteArray("[\"plain\"]");
    // The first 12 bytes of a gzip stream, cut off before the data ends.
    QTest::newRow("truncated gzip") << int(customWordList::gzipJson) << gzip::compress("[\"a\",\"b\"]").left(12);
    QTest::newRow("not json") << int(customWordList::gzipJson) << notJson;
    QTest::newRow("not an array") << int(customWordList::gzipJson) << gzip::compress("{\"a\":1}");
    QTest::newRow("not strings") << int(customWordList::gzipJson) << gzip::compress("[1,2]");
    // Bytes 0xFF and 0xFE are never valid UTF-8, and the explicit length keeps the zero byte
    // inside.
    QTest::newRow("not text") << int(customWordList::plainLines) << QByteArray("\xff\xfe\x00word", 7);
}

void tst_spellchecker::unreadableCustomListSurvives()
{
    QFETCH(int, form);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath("en.json.gz");
    QVERIFY(writeAll(path, content));
    customWordList list(path, customWordList::storedForm(form));
    QVERIFY(list.words().isEmpty());
    // The list opens empty, and problem says why instead of the constructor failing.
    QVERIFY(!list.problem().isEmpty());
    // The bad file is kept aside, byte for byte, and an empty list takes its place.
    QVERIFY(!list.setAside().isEmpty());
    QCOMPARE(readAll(list.setAside()), content);
    // Adding writes a fresh list at the original path, while the set-aside copy keeps the original
    // bytes.
    QVERIFY(list.add("word"));
    QCOMPARE(customWordList(path, customWordList::storedForm(form)).words(), QStringList{"word"});
    QCOMPARE(readAll(list.setAside()), content);
    // Only the new list and the set-aside copy remain, with no temporary file.
    QCOMPARE(filesIn(dir.path()).size(), 2);
}

void tst_spellchecker::symSpellDistance_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("expected");
    // Distance is capped by max, and -1 means "more than max".
    QTest::newRow("same") << "house" << "house" << 2 << 0;
    QTest::newRow("replacement") << "house" << "mouse" << 2 << 1;
    // Swapping two neighbouring letters counts as one edit.
    QTest::newRow("transposition") << "hlelo" << "hello" << 2 << 1;
    // One inserted "l" and one appended "s" make two edits.
    QTest::newRow("insertion and deletion") << "helo" << "hellos" << 2 << 2;
    QTest::newRow("above the limit") << "abc" << "xyz" << 2 << -1;
    // The lengths alone differ by 3, which is more than the limit of 2.
    QTest::newRow("length alone too far") << "a" << "abcd" << 2 << -1;
    QTest::newRow("empty") << "" << "ab" << 2 << 2;
}

void tst_spellchecker::symSpellDistance()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, max);
    QFETCH(int, expected);
    QCOMPARE(symSpell::distance(a, b, max), expected);
    // The distance is checked in both directions and must be the same.
    QCOMPARE(symSpell::distance(b, a, max), expected);
}

void tst_spellchecker::symSpellSuggestions_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("among");
    // "hello" and "help" are both one edit from "helo". "hello", with the higher count, is
    // expected first, and "help" somewhere in the list.
    QTest::newRow("distance 1") << "helo" << "hello" << QStringList{"help"};
    QTest::newRow("distance 2") << "yelow" << "yellow" << QStringList{};
    QTest::newRow("distance 2, two edits") << "wrlod" << "world" << QStringList{};
    // Suggestions follow the case of the typed word: all capitals, or a capital first letter only.
    QTest::newRow("capitals kept") << "HELO" << "HELLO" << QStringList{"HELP"};
    QTest::newRow("capital first letter kept") << "Helo" << "Hello" << QStringList{};
    // A run-together word may be split into two listed words.
    QTest::newRow("words run together") << "thequick" << "the quick" << QStringList{};
    QTest::newRow("transposed") << "hlelo" << "hello" << QStringList{};
}

void tst_spellchecker::symSpellSuggestions()
{
    QFETCH(QString, word);
    QFETCH(QString, first);
    QFETCH(QStringList, among);
    const auto d = Spellchecker::getDictionary("SymSpell:en");
    QVERIFY(d);
    QVERIFY(d->isMisspelled(word));
    const QStringList s = d->getSuggestions(word);
    QVERIFY2(!s.isEmpty() && s.first() == first, qPrintable(s.join(',')));
    for (const QString &w : among)
        QVERIFY2(s.contains(w), qPrintable(s.join(',')));
    // Never the word itself, never twice the same.
    QVERIFY(!s.contains(word));
    // A set no smaller than the list means no suggestion appears twice.
    QCOMPARE(QSet<QString>(s.begin(), s.end()).size(), s.size());
    // A known word, in any case, is correct and has no suggestion equal to itself.
    QVERIFY(!d->isMisspelled("Paris"));
    QVERIFY(!d->isMisspelled("paris"));
    QVERIFY(!d->getSuggestions("house").contains("house"));
}

void tst_spellchecker::symSpellCustomWords()
{
    const auto d = Spellchecker::getDictionary("SymSpell:en");
    QVERIFY(d);
    // SymSpell's custom words live in the user folder under the same file name as the frequency
    // list, in the gzip form.
    const QString listFile = QDir(userFolder("SymSpell")).filePath("en.json.gz");
    QVERIFY(d->isMisspelled("Foo"));
    d->addWord("Foo");
    // The word was added with a capital, but it matches in any case and is stored lower-cased.
    QVERIFY(!d->isMisspelled("foo"));
    QVERIFY(!d->isMisspelled("FOO"));
    QVERIFY(d->isCustomWord("FOO"));
    QCOMPARE(customWordList(listFile, customWordList::gzipJson).words(), QStringList{"foo"});
    // An added word also enters the suggestion index.
    QVERIFY(d->getSuggestions("fooo").contains("foo"));
    d->removeWord("Foo");
    QVERIFY(!d->isCustomWord("foo"));
    QVERIFY(d->isMisspelled("foo")); // the index entry is gone too
    QVERIFY(!d->getSuggestions("fooo").contains("foo"));
    QVERIFY(customWordList(listFile, customWordList::gzipJson).words().isEmpty());

    // Custom words are there again after a restart, and in every holder at once.
    d->addWord("Quux");
    // rescan drops the shared objects, so the next lookup builds a new one, which must read the
    // custom word back from disk.
    Spellchecker::rescan();
    const auto again = Spellchecker::getDictionary("SymSpell:en");
    QVERIFY(again != d);
    QVERIFY(!again->isMisspelled("quux"));
    // Removed so later tests start with an empty custom list.
    again->removeWord("quux");
}

void tst_spellchecker::symSpellIndexCache()
{
    // The index cache sits next to the custom list; it is deleted first so the lookup below has to
    // build it.
    const QString cache = QDir(userFolder("SymSpell")).filePath("en.sym");
    QFile::remove(cache);
    QVERIFY(Spellchecker::getDictionary("SymSpell:en"));
    QVERIFY(QFile::exists(cache)); // built once and kept

    // Read back, it answers as the built one did.
    symSpell index;
    QVERIFY(!index.load(cache, "another list"));
    QVERIFY(index.load(cache, QString()));
    // One index entry per list word: the 16 of smallEnglish.
    QCOMPARE(index.wordCount(), smallEnglish.size());
    QCOMPARE(index.lookup("helo", symSpell::top).value(0).term, QString("hello"));

    // A damaged cache is built again from the list.
    QVERIFY(writeAll(cache, QByteArray("NARRIX-SYMSPELL garbage")));
    Spellchecker::rescan();
    const auto d = Spellchecker::getDictionary("SymSpell:en");
    QVERIFY(d && !d->isMisspelled("hello"));
    // The rebuilt cache is on disk again and loads.
    QVERIFY(index.load(cache, QString()));

    // A changed list makes the cache stale.
    const QString list = QDir(lists.path()).filePath("en.json.gz");
    const QByteArray original = readAll(list);
    auto more = smallEnglish;
    more << qMakePair(QStringLiteral("zebra"), 5);
    // The list gains "zebra". Rebuilding is the only way the index can know it, so "zebra" passing
    // shows that the old cache was not used.
    QVERIFY(writeAll(list, frequencyList(more)));
    Spellchecker::rescan();
    QVERIFY(!Spellchecker::getDictionary("SymSpell:en")->isMisspelled("zebra"));
    // The original list is put back and reloaded so later tests see the 16 words.
    QVERIFY(writeAll(list, original));
    Spellchecker::rescan();
}

void tst_spellchecker::frequencyBackEnd()
{
    // Only "en" is offered, because the lists folder holds only en.json.gz.
    QCOMPARE(FrequencyDictionary::availableDictionaries(), QStringList{"en"});
    const auto d = Spellchecker::getDictionary("Frequency:en");
    QVERIFY(d);
    QVERIFY(!d->isMisspelled("World"));
    QVERIFY(d->isMisspelled("wurld"));
    const QStringList s = d->getSuggestions("Wurld");
    // The top suggestion keeps the typed word's capital: "World", not "world".
    QCOMPARE(s.value(0), QString("World"));
    QVERIFY(!s.contains("Wurld"));
    QVERIFY(d->getSuggestions("hollo").contains("hello")); // one edit away
    QVERIFY(d->getSuggestions("hellozzz").isEmpty());       // three edits away
    d->addWord("Wurld");
    QVERIFY(!d->isMisspelled("wurld"));
    QVERIFY(d->isCustomWord("WURLD"));
    d->removeWord("wurld");
    QVERIFY(d->isMisspelled("wurld"));
}

void tst_spellchecker::realBackEndsWithoutLists()
{
    QTemporaryDir empty;
    // An empty lists folder leaves both list-based back ends without data. The cache is deleted
    // too, so no leftover index can stand in for the list.
    qputenv("NARRIX_FREQUENCY_LISTS", empty.path().toUtf8());
    QFile::remove(QDir(userFolder("SymSpell")).filePath("en.sym"));
    Spellchecker::rescan();
    QVERIFY(!FrequencyDictionary::isInstalled());
    QVERIFY(!SymSpellDictionary::isInstalled());
    QVERIFY(!Spellchecker::availableLibraries().contains("Frequency"));
    QVERIFY(!Spellchecker::getDictionary("Frequency:en"));
    qputenv("NARRIX_FREQUENCY_LISTS", lists.path().toUtf8());
    // With the variable pointing back at the lists, a rescan brings the frequency back end back.
    Spellchecker::rescan();
    QVERIFY(Spellchecker::getDictionary("Frequency:en"));
}

void tst_spellchecker::enchant()
{
    if (!EnchantDictionary::isInstalled() || !EnchantDictionary::availableDictionaries().contains("en_US"))
        QSKIP("Enchant with an en_US dictionary is not installed");
    // Enchant's own configuration falls under XDG_CONFIG_HOME, which points inside the temporary
    // data folder.
    const QString userConfig = QDir(data.path()).filePath("config/enchant");
    const auto d = Spellchecker::getDictionary("Enchant:en_US");
    QVERIFY(d);
    QVERIFY(!d->isMisspelled("house"));
    QVERIFY(!d->isMisspelled("'Hello")); // a quotation mark is no part of the word
    QVERIFY(d->isMisspelled("wrod"));
    QVERIFY(d->getSuggestions("wrod").contains("word"));

    d->addWord("Narrixian");
    QVERIFY(!d->isMisspelled("Narrixian"));
    QVERIFY(d->isCustomWord("Narrixian"));
    // The personal list is a text file in Enchant's user folder, holding one word per line.
    const QString personal = QDir(userFolder("Enchant")).filePath("en_US.txt");
    QVERIFY(readAll(personal).contains("Narrixian\n"));
    d->removeWord("Narrixian");
    QVERIFY(d->isMisspelled("Narrixian"));
    QVERIFY(!readAll(personal).contains("Narrixian"));
    d->addWord("Narrixian"); // back again after a removal
    QVERIFY(!d->isMisspelled("Narrixian"));
    d->removeWord("Narrixian");

    // Removing a word of the main dictionary does nothing to it: the user's
    // own Enchant word lists (which Enchant creates empty) are never written.
    d->removeWord("house");
    QVERIFY(!d->isMisspelled("house"));
    // Every file Enchant keeps in its configuration folder must still be empty.
    for (const QString &f : filesIn(userConfig))
        QVERIFY2(readAll(QDir(userConfig).filePath(f)).isEmpty(), qPrintable(f));

    // The personal list is read again by a new object.
    d->addWord("Tavrinesque");
    // A rescan makes a new object, which must read the personal list from disk; the word is
    // removed afterwards so the list ends empty.
    Spellchecker::rescan();
    QVERIFY(!Spellchecker::getDictionary("Enchant:en_US")->isMisspelled("Tavrinesque"));
    Spellchecker::getDictionary("Enchant:en_US")->removeWord("Tavrinesque");
}

QTEST_GUILESS_MAIN(tst_spellchecker)
#include "tst_spellchecker.moc"
