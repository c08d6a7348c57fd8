/*
 * Implements the SymSpell back end. Each dictionary holds a symSpell index with edit distance 2.
 * The index is loaded from the cached ".sym" file when that cache matches the current frequency
 * list; otherwise it is built from the list and saved. The offered dictionaries are the cached
 * indexes plus every frequency language. Custom words pass through the base class's gzip list into
 * the index with count 1.
 */
#include "core/spelling/SymSpellDictionary.h"

#include "core/spelling/FrequencyDictionary.h"
#include "core/spelling/frequencyChecker.h"
#include "core/base/logging.h"
#include "core/spelling/symSpell.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

const QString SymSpellDictionary::libraryName = QStringLiteral("SymSpell");

namespace {
const QString indexSuffix = QStringLiteral(".sym");

QString indexPath(const QString &name)
{
    return QDir(BasicDictionary::resourcesFolder(SymSpellDictionary::libraryName)).filePath(name + indexSuffix);
}

// The list an index is built from, as the index remembers it: a changed
// list makes the cache stale.
QString sourceOf(const QString &listPath)
{
    if (listPath.isEmpty())
        return QString();
    const QFileInfo info(listPath);
    // Joins path, size and modification time in milliseconds with "|". A list whose size or time
    // changes gives a new key, which makes the saved index stale.
    return QStringLiteral("%1|%2|%3")
        .arg(info.absoluteFilePath())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}

} // namespace

BasicDictionary::library SymSpellDictionary::type()
{
    return libraryOf<SymSpellDictionary>(QStringLiteral("https://github.com/wolfgarbe/SymSpell"));
}

bool SymSpellDictionary::isInstalled()
{
    return !availableDictionaries().isEmpty();
}

QStringList SymSpellDictionary::availableDictionaries()
{
    QStringList names;
    const QDir folder(resourcesFolder(libraryName));
    // Takes the readable "<name>.sym" files sorted by name and cuts off the suffix; a name that
    // cannot be one of our file names is skipped.
    for (const QString &f : folder.entryList({QLatin1Char('*') + indexSuffix}, QDir::Files | QDir::Readable, QDir::Name)) {
        const QString name = f.left(f.size() - indexSuffix.size());
        if (isSafeName(name))
            names << name;
    }
    // A language with a frequency list is offered even before its index exists, because the
    // constructor builds it.
    for (const QString &language : FrequencyDictionary::availableDictionaries()) {
        if (!names.contains(language))
            names << language;
    }
    return names;
}

QString SymSpellDictionary::getDefaultDictionary()
{
    return FrequencyDictionary::isInstalled() ? FrequencyDictionary::getDefaultDictionary() : QString();
}

// An empty name takes the default, and an unsafe name leaves _index null and the object invalid.
// An index that can be neither loaded nor built still leaves a valid, empty index.
SymSpellDictionary::SymSpellDictionary(const QString &name)
    : BasicDictionary(name.isEmpty() ? getDefaultDictionary() : name)
{
    if (!isSafeName(this->name()))
        return;
    _index = std::make_unique<symSpell>(maxEditDistance);
    if (!loadIndex())
        qCInfo(lcSpelling) << "SymSpell" << this->name() << "holds only its custom words";
    // This must come after the index exists, because each loaded custom word is fed to
    // customWordAdded, and that uses the index.
    openCustomWords(libraryName);
}

SymSpellDictionary::~SymSpellDictionary() = default;

bool SymSpellDictionary::loadIndex()
{
    const QString list = frequencyChecker::listPath(name());
    const QString source = sourceOf(list);
    const QString cache = indexPath(name());
    // Without its list an index is taken as it is.
    if (QFileInfo::exists(cache) && _index->load(cache, source))
        return true;
    frequencyChecker::wordCounts words;
    // With no list, or one that cannot be read, the index stays as it is and the caller logs it.
    if (list.isEmpty() || !frequencyChecker::readList(list, &words))
        return false;
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        _index->createEntry(it.key(), it.value());
    // A failed save only means a rebuild next time; the index just built is still used.
    if (!_index->save(cache, source))
        qCWarning(lcSpelling) << "cannot write the SymSpell index" << cache;
    return true;
}

bool SymSpellDictionary::accepts(const QString &word)
{
    // The lower form is tried first, then the word as typed, so "Paris" is accepted whether the
    // index holds "paris" or "Paris".
    return _index->contains(word.toLower()) || _index->contains(word);
}

QStringList SymSpellDictionary::getSuggestions(const QString &word)
{
    const QString lower = word.toLower();
    // The compound lookup's correction of the whole input comes first, followed by the closest
    // single-word matches.
    QList<symSpell::suggestItem> matches{_index->lookupCompound(lower, maxEditDistance)};
    matches += _index->lookup(lower, symSpell::closest, maxEditDistance);
    QStringList out;
    for (const symSpell::suggestItem &m : qAsConst(matches)) {
        const QString term = inCaseOf(word, m.term);
        // Distance 0 is the word itself and is left out, as is any match beyond maxEditDistance.
        // For example, "HELO" with match "hello" at distance 1 gives "HELLO".
        if (m.distance > 0 && m.distance <= maxEditDistance && term != word && !out.contains(term))
            out << term;
    }
    return out;
}

void SymSpellDictionary::customWordAdded(const QString &lowerWord)
{
    _index->createEntry(lowerWord, customWordCount);
}

void SymSpellDictionary::customWordRemoved(const QString &lowerWord)
{
    _index->deleteEntry(lowerWord);
}
