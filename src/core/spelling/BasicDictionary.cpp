/*
 * Answers spelling questions through a per-word cache in front of judge(), which strips
 * surrounding apostrophes, lets words with digits pass, then asks accepts() about the whole word
 * and, failing that, about each apostrophe-separated part. Custom words live in a customWordList
 * stored as gzipped JSON in the library's writable resources folder; adding or removing one
 * reports it through customWordAdded or customWordRemoved and drops every cached answer, since any
 * of them may have changed. addWord and removeWord do nothing until openCustomWords has created
 * the list. Static helpers check dictionary names, pick a default dictionary for a locale and
 * match a suggestion's case to the typed word.
 */
#include "core/spelling/BasicDictionary.h"

#include "core/base/functions.h"

#include <QLocale>

namespace {
// Enough for every distinct word of a long book; past it the answers start over.
constexpr int maxAnswers = 500000;

bool isApostrophe(QChar c)
{
    // Both the straight apostrophe and U+2019 count.
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}
} // namespace

BasicDictionary::BasicDictionary(const QString &name)
    : _name(name)
{
}

BasicDictionary::~BasicDictionary() = default;

bool BasicDictionary::isMisspelled(const QString &word)
{
    const auto known = _answers.constFind(word);
    if (known != _answers.constEnd())
        return known.value();
    const bool misspelled = !judge(word);
    if (_answers.size() >= maxAnswers)
        _answers.clear();
    _answers.insert(word, misspelled);
    return misspelled;
}

bool BasicDictionary::judge(const QString &word)
{
    // Quotation marks around a word come with it: "'Hello" is "Hello".
    int start = 0;
    int end = word.size();
    while (start < end && isApostrophe(word.at(start)))
        ++start;
    while (end > start && isApostrophe(word.at(end - 1)))
        --end;
    // A word made only of apostrophes counts as correctly spelled.
    if (start == end)
        return true;
    const QString bare = word.mid(start, end - start);
    // Numbers and words written with digits ("1984", "3rd") are not spelled.
    for (const QChar c : bare) {
        if (c.isDigit())
            return true;
    }
    if (accepts(bare))
        return true;
    // "don't" and "l'homme" as their parts, for lists that count words
    // split at apostrophes.
    bool split = false;
    int from = 0;
    // i == size acts as a final separator: "don't", rejected whole, is checked as "don" and then
    // "t"; empty parts between doubled apostrophes are skipped by i > from.
    for (int i = 0; i <= bare.size(); ++i) {
        if (i < bare.size() && !isApostrophe(bare.at(i)))
            continue;
        if (i == bare.size() && !split)
            return false; // no apostrophe inside
        split = true;
        if (i > from && !accepts(bare.mid(from, i - from)))
            return false;
        from = i + 1;
    }
    return true;
}

void BasicDictionary::forgetAnswers()
{
    _answers.clear();
}

void BasicDictionary::openCustomWords(const QString &library)
{
    _custom = std::make_unique<customWordList>(resourcesFolder(library) + QLatin1Char('/') + _name
                                                   + QStringLiteral(".json.gz"),
                                               customWordList::gzipJson);
    // Stored words are reported as the list gives them; addWord and removeWord report the trimmed,
    // lower-cased form.
    for (const QString &word : _custom->words())
        customWordAdded(word);
}

bool BasicDictionary::isCustomWord(const QString &word)
{
    return _custom && _custom->contains(word);
}

void BasicDictionary::addWord(const QString &word)
{
    if (!_custom || _custom->contains(word))
        return;
    _custom->add(word);
    customWordAdded(word.trimmed().toLower());
    forgetAnswers();
}

void BasicDictionary::removeWord(const QString &word)
{
    if (!_custom || !_custom->contains(word))
        return;
    _custom->remove(word);
    customWordRemoved(word.trimmed().toLower());
    forgetAnswers();
}

QString BasicDictionary::problem() const
{
    if (!_problem.isEmpty())
        return _problem;
    return _custom ? _custom->problem() : QString();
}

QString BasicDictionary::resourcesFolder(const QString &library)
{
    return writablePath(QStringLiteral("resources/dictionaries/") + library);
}

bool BasicDictionary::isSafeName(const QString &name)
{
    // Rejects empty or overlong names, ".", anything containing "..", slashes, colons and control
    // characters, so a name stays one file-name component inside the resources folder.
    if (name.isEmpty() || name.size() > 100 || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString BasicDictionary::localeName()
{
    return QLocale::system().name();
}

QString BasicDictionary::chooseDefault(const QStringList &available, const QString &locale)
{
    if (available.isEmpty())
        return QString();
    if (available.contains(locale))
        return locale;
    // e.g. locale "fr_CA" with ["en_US", "fr_FR"] available: no exact match, language "fr", and
    // "fr_FR" starts with "fr_", so it is chosen; without any match the first dictionary is
    // returned.
    const QString language = locale.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
    if (!language.isEmpty()) {
        for (const QString &d : available) {
            if (d == language || d.startsWith(language + QLatin1Char('_')) || d.startsWith(language + QLatin1Char('-')))
                return d;
        }
    }
    return available.first();
}

QString BasicDictionary::inCaseOf(const QString &typed, const QString &term)
{
    // An all-capital word of two or more letters upper-cases the term ("TEH" gives "THE"); a
    // leading capital only capitalises its first letter ("Teh" gives "The"), which also covers a
    // single capital like "I".
    if (typed.size() > 1 && typed == typed.toUpper() && typed != typed.toLower())
        return term.toUpper();
    if (!typed.isEmpty() && typed.at(0).isUpper() && !term.isEmpty())
        return term.at(0).toUpper() + term.mid(1);
    return term;
}
