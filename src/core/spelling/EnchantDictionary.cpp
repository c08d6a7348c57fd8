/*
 * Implements the Enchant back end. A broker is shared across the process through a weak pointer.
 * Each dictionary asks Enchant for its main dictionary by language tag, and for a personal word
 * list dictionary on its own "<tag>.txt" file. Checking asks the main dictionary first and then
 * the personal one. Suggestions come from the personal list first, then the main, with duplicates
 * and the word itself left out. Adding or removing a word writes the plain-lines file through
 * customWordList, tells Enchant through its session, and forgets the answers the base class kept.
 * Without NARRIX_HAVE_ENCHANT every function is a stub that gives the empty answer.
 */
#include "core/spelling/EnchantDictionary.h"

#include "core/base/logging.h"

#include <QDir>

#ifdef NARRIX_HAVE_ENCHANT
#include <enchant.h>
#endif

const QString EnchantDictionary::libraryName = QStringLiteral("Enchant");

BasicDictionary::library EnchantDictionary::type()
{
    return libraryOf<EnchantDictionary>(QStringLiteral("https://rrthomas.github.io/enchant/"));
}

#ifdef NARRIX_HAVE_ENCHANT

namespace {
// One broker for the process, kept alive by every dictionary made from it.
std::shared_ptr<EnchantBroker> sharedBroker()
{
    // Weak, so the broker is freed once the last dictionary or caller holding it lets go, and a
    // later call makes a new one.
    static std::weak_ptr<EnchantBroker> current;
    std::shared_ptr<EnchantBroker> b = current.lock();
    if (!b) {
        EnchantBroker *raw = enchant_broker_init();
        if (!raw)
            return nullptr;
        // The deleter hands the broker back to Enchant when its last shared owner goes.
        b = std::shared_ptr<EnchantBroker>(raw, enchant_broker_free);
        current = b;
    }
    return b;
}

// Copies n UTF-8 strings; with n of 0 the list is never read and the result is empty.
QStringList fromList(char **list, size_t n)
{
    QStringList out;
    for (size_t i = 0; i < n; ++i)
        out << QString::fromUtf8(list[i]);
    return out;
}
} // namespace

bool EnchantDictionary::isInstalled()
{
    return sharedBroker() != nullptr;
}

QStringList EnchantDictionary::availableDictionaries()
{
    const std::shared_ptr<EnchantBroker> b = sharedBroker();
    if (!b)
        return {};
    QStringList tags;
    // The callback runs once per provider offering a tag, so a tag offered by two providers is
    // kept once. The sorted result is what the facade checks requested names against.
    enchant_broker_list_dicts(
        b.get(),
        [](const char *tag, const char *, const char *, const char *, void *data) {
            auto *list = static_cast<QStringList *>(data);
            const QString t = QString::fromUtf8(tag);
            if (!list->contains(t))
                *list << t;
        },
        &tags);
    tags.sort();
    return tags;
}

QString EnchantDictionary::getDefaultDictionary()
{
    return chooseDefault(availableDictionaries(), localeName());
}

EnchantDictionary::EnchantDictionary(const QString &tag)
    : BasicDictionary(tag)
    , _broker(sharedBroker())
{
    // An unsafe tag is refused before it reaches Enchant or becomes a file name; the object then
    // stays invalid and the facade discards it.
    if (!_broker || !isSafeName(tag))
        return;
    const QByteArray t = tag.toUtf8();
    // Asking first means a dictionary is requested only for a tag some provider has.
    if (!enchant_broker_dict_exists(_broker.get(), t.constData()))
        return;
    _main = enchant_broker_request_dict(_broker.get(), t.constData());
    if (!_main)
        return;
    // The personal list is kept in our own folder in the plain-lines form, so the main dictionary
    // and the user's Enchant configuration are never written to.
    _words = std::make_unique<customWordList>(QDir(resourcesFolder(libraryName)).filePath(tag + QStringLiteral(".txt")),
                                              customWordList::plainLines);
    setProblem(_words->problem());
    // In that case _personal stays null, so isValid() is false and the facade does not hand this
    // object out.
    if (_words->path().isEmpty())
        return; // the list cannot be used; words are still checked
    _personal = enchant_broker_request_pwl_dict(_broker.get(), QFile::encodeName(_words->path()).constData());
    if (!_personal)
        qCWarning(lcSpelling) << "Enchant cannot open the personal word list" << _words->path()
                              << enchant_broker_get_error(_broker.get());
}

// Both dictionaries go back to the broker they came from. _broker is released only after this body
// runs, which may free the broker itself.
EnchantDictionary::~EnchantDictionary()
{
    if (_personal)
        enchant_broker_free_dict(_broker.get(), _personal);
    if (_main)
        enchant_broker_free_dict(_broker.get(), _main);
}

// enchant_dict_check returns 0 for a correct word. The personal list is consulted only when the
// main dictionary rejects the word.
bool EnchantDictionary::accepts(const QString &word)
{
    const QByteArray w = word.toUtf8();
    if (enchant_dict_check(_main, w.constData(), w.size()) == 0)
        return true;
    return _personal && enchant_dict_check(_personal, w.constData(), w.size()) == 0;
}

QStringList EnchantDictionary::getSuggestions(const QString &word)
{
    const QByteArray w = word.toUtf8();
    QStringList out;
    // The personal list goes first, so the writer's own words lead the suggestions. Entries found
    // in both lists, and the word itself, appear at most once or not at all.
    for (EnchantDict *d : {_personal, _main}) {
        if (!d)
            continue;
        size_t n = 0;
        char **list = enchant_dict_suggest(d, w.constData(), w.size(), &n);
        for (const QString &s : fromList(list, n)) {
            if (s != word && !out.contains(s))
                out << s;
        }
        // A list belongs to the dictionary that made it and is handed back to that same one.
        if (list)
            enchant_dict_free_string_list(d, list);
    }
    return out;
}

// Only the personal list counts, so a word that only the main dictionary knows is not a custom
// word.
bool EnchantDictionary::isCustomWord(const QString &word)
{
    const QByteArray w = word.toUtf8();
    return _personal && enchant_dict_check(_personal, w.constData(), w.size()) == 0;
}

void EnchantDictionary::addWord(const QString &word)
{
    // A blank word is ignored. The trimmed form is what gets stored and sent to Enchant, so " foo
    // " and "foo" are the same word.
    if (!_personal || word.trimmed().isEmpty())
        return;
    _words->add(word.trimmed());
    setProblem(_words->problem());
    // The file is ours (written whole, atomically); Enchant hears of the
    // word at once through its session.
    const QByteArray w = word.trimmed().toUtf8();
    enchant_dict_add_to_session(_personal, w.constData(), w.size());
    // A kept answer may still say the word is misspelled; dropping the answers makes the next
    // check ask Enchant again.
    forgetAnswers();
}

void EnchantDictionary::removeWord(const QString &word)
{
    if (!_personal)
        return;
    // The file and the Enchant session are both changed, so they stay in step; the kept answers
    // are dropped as in addWord.
    _words->remove(word.trimmed());
    setProblem(_words->problem());
    const QByteArray w = word.trimmed().toUtf8();
    enchant_dict_remove_from_session(_personal, w.constData(), w.size());
    forgetAnswers();
}

#else // built without Enchant: the back end is listed as not installed

// With these stubs the back end is never installed and lists nothing, so the facade never opens
// it.
bool EnchantDictionary::isInstalled() { return false; }
QStringList EnchantDictionary::availableDictionaries() { return {}; }
QString EnchantDictionary::getDefaultDictionary() { return QString(); }
EnchantDictionary::EnchantDictionary(const QString &tag) : BasicDictionary(tag) {}
EnchantDictionary::~EnchantDictionary() = default;
bool EnchantDictionary::accepts(const QString &) { return false; }
QStringList EnchantDictionary::getSuggestions(const QString &) { return {}; }
bool EnchantDictionary::isCustomWord(const QString &) { return false; }
void EnchantDictionary::addWord(const QString &) {}
void EnchantDictionary::removeWord(const QString &) {}

#endif
