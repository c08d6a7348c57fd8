// narrix-cli spell: the misspelled words of every text of a project, with
// the dictionary the project names (or another), so that a book kept in
// version control can be checked like code.

#include "cli/cliArguments.h"
#include "cli/cliProject.h"
#include "cli/cliVerbs.h"
#include "core/base/enums.h"
#include "core/spelling/Spellchecker.h"
#include "core/spelling/spellDictionary.h"
#include "core/models/outlineItem.h"
#include "core/settings/projectSettings.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

static const char *spellHelp =
    "Usage: narrix-cli spell PROJECT [--dict LIB:DICT] [--json]\n"
    "\n"
    "Checks the spelling of every text of the project and lists each misspelled\n"
    "word with the text's ID and title, the line, and the first suggestions.\n"
    "Words are those the editor underlines; the words added to the dictionary\n"
    "(\"Add to dictionary\") are accepted. The dictionary is the project's own\n"
    "(Tools > Dictionary), or the default one when this machine lacks it.\n"
    "Nothing is changed. Exit code 0 when no word is misspelled, 1 when some\n"
    "are (or the project was read with problems), 2 when it cannot be read or\n"
    "no dictionary is installed.\n"
    "\n"
    "  --dict LIB:DICT   another dictionary, e.g. Enchant:en_GB or SymSpell:en\n"
    "  --json            {\"dictionary\": ..., \"clean\": bool, \"misspelled\":\n"
    "                    [{\"id\", \"title\", \"line\", \"column\", \"word\", \"suggestions\"}]}\n"
    "\n"
    "Examples:\n"
    "  narrix-cli spell Novel.tvr\n"
    "  narrix-cli spell Novel.tvr --dict Enchant:en_GB\n"
    "  narrix-cli spell Novel.tvr --json | jq -r '.misspelled[].word' | sort | uniq -c\n";

namespace {
// One misspelled occurrence. line and column are 1-based positions within the text's own content.
struct misspelling {
    QString id;
    QString title;
    int line = 0;
    int column = 0;
    QString word;
    QStringList suggestions;
};

// At most this many suggestions are kept and printed for each word.
constexpr int shownSuggestions = 3;

// Collects every misspelled occurrence of the outline's texts into found, in the order walk visits
// them. It caches each distinct word's suggestions so that each is asked of the dictionary once.
class speller
{
public:
    explicit speller(spellDictionary &dict) : dict(dict) {}
    void walk(const outlineItem *item);
    QList<misspelling> found;

private:
    void check(const outlineItem *item);
    QStringList suggestionsFor(const QString &word);

    spellDictionary &dict;
    // Asked once per word: suggestions are the slow part.
    QHash<QString, QStringList> suggestions;
};

// Pre-order over the children: each child is checked before its own children, in row order. The
// item passed in is never checked itself. Folders are not checked but are still descended into.
void speller::walk(const outlineItem *item)
{
    for (int row = 0; row < item->childCount(); ++row) {
        const outlineItem *child = item->childItem(row);
        if (!child->isFolder())
            check(child);
        walk(child);
    }
}

void speller::check(const outlineItem *item)
{
    // Lines are split on '\n' only, and index l is reported as line l + 1.
    const QStringList lines = item->data(Outline::text).toString().split(QLatin1Char('\n'));
    for (int l = 0; l < lines.size(); ++l) {
        const QString &line = lines.at(l);
        // start is an offset within the line, so a word at its first character is reported as
        // column 1.
        forEachSpellingWord(line, [&](int start, int length) {
            const QString word = line.mid(start, length);
            // Every occurrence is recorded, so a word misspelled twice gives two entries but only
            // one suggestion lookup.
            if (dict.isMisspelled(word))
                found << misspelling{item->ID(), item->title(), l + 1, start + 1, word, suggestionsFor(word)};
        });
    }
}

// A miss asks the dictionary and keeps the first shownSuggestions entries. An empty list is cached
// too, so a word with no suggestions is not asked again.
QStringList speller::suggestionsFor(const QString &word)
{
    auto it = suggestions.constFind(word);
    if (it == suggestions.constEnd())
        it = suggestions.insert(word, dict.getSuggestions(word).mid(0, shownSuggestions));
    return it.value();
}

void printJson(QTextStream &out, const QString &dictName, const QList<misspelling> &found)
{
    QJsonArray list;
    for (const misspelling &m : found)
        list << QJsonObject{{"id", m.id},       {"title", m.title}, {"line", m.line},
                            {"column", m.column}, {"word", m.word},  {"suggestions", QJsonArray::fromStringList(m.suggestions)}};
    // "clean" is true exactly when found is empty.
    out << QString::fromUtf8(
        QJsonDocument(QJsonObject{{"dictionary", dictName}, {"clean", found.isEmpty()}, {"misspelled", list}})
            .toJson(QJsonDocument::Indented));
}

// After the per-occurrence lines comes one summary. For example, 5 entries of the words "teh" and
// "recieve" in two texts give "5 misspelled (2 different) in 2 texts of …". Words are counted
// case-sensitively, texts by ID, and columns are not printed here.
void printText(QTextStream &out, const QString &path, const QString &dictName, const QList<misspelling> &found)
{
    QSet<QString> words;
    QSet<QString> texts;
    for (const misspelling &m : found) {
        out << m.id << " \"" << m.title << "\" line " << m.line << ": " << m.word;
        if (!m.suggestions.isEmpty())
            out << " (" << m.suggestions.join(QStringLiteral(", ")) << ')';
        out << '\n';
        words.insert(m.word);
        texts.insert(m.id);
    }
    if (found.isEmpty())
        out << path << ": no misspelled words (" << dictName << ")\n";
    else
        out << found.size() << " misspelled (" << words.size() << " different) in " << texts.size()
            << (texts.size() == 1 ? " text" : " texts") << " of " << path << " (" << dictName << ")\n";
}

// The dictionary to check with; "" (reported on `err`) when there is none.
QString chooseDictionary(const cliArguments &a, QTextStream &err)
{
    if (!a.isSet(QStringLiteral("--dict"))) {
        // Without --dict, the project's dictionary setting is resolved by dictionaryInForce. An
        // empty result means no dictionary is installed.
        const QString name = Spellchecker::dictionaryInForce(projectSettings::instance()->dictionary());
        if (name.isEmpty())
            err << "narrix-cli spell: no spell-check dictionary is installed\n";
        return name;
    }
    const QString wanted = a.value(QStringLiteral("--dict"));
    // A name containing ':' (LIB:DICT) is used as given; a bare name is resolved by
    // dictionaryInForce.
    if (Spellchecker::isAvailable(wanted))
        return wanted.contains(QLatin1Char(':')) ? wanted : Spellchecker::dictionaryInForce(wanted);
    // Names every installed dictionary as library plus dictionary, so the user can pick a valid
    // --dict.
    err << "narrix-cli spell: no dictionary " << wanted << " here; installed:";
    for (const auto &lib : Spellchecker::availableDictionaries()) {
        for (const QString &d : lib.second)
            err << ' ' << Spellchecker::normalizeDictName(lib.first, d);
    }
    err << '\n';
    return QString();
}
} // namespace

static int runSpell(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const cliArguments a(args, {{"--json", QString(), false}, {"--dict", QString(), true}});
    if (!checkArguments(a, QStringLiteral("spell"), err))
        return cliFailed;
    cliProject project;
    const int opened = project.open(a.positional().first(), err);
    if (opened == cliFailed)
        return cliFailed;
    const QString dictName = chooseDictionary(a, err);
    // An empty name skips getDictionary, and a null result from it is handled by the same branch.
    const std::shared_ptr<BasicDictionary> dict = dictName.isEmpty() ? nullptr : Spellchecker::getDictionary(dictName);
    if (!dict) {
        // An empty name was already reported by chooseDictionary, so only a chosen dictionary that
        // fails to open needs a message.
        if (!dictName.isEmpty())
            err << "narrix-cli spell: the dictionary " << dictName << " cannot be opened\n";
        return cliFailed;
    }
    // A dictionary problem is reported, but the check still runs.
    if (!dict->problem().isEmpty())
        err << "narrix-cli spell: " << dict->problem() << '\n';
    speller s(*dict);
    s.walk(project.root());
    if (a.isSet(QStringLiteral("--json")))
        printJson(out, dictName, s.found);
    else
        printText(out, project.path(), dictName, s.found);
    // The exit code is cliOk only when no word is misspelled and the project was read cleanly. Any
    // misspelling, or an open that reported problems, gives cliProblems.
    return s.found.isEmpty() && opened == cliOk ? cliOk : cliProblems;
}

cliVerb verbSpell()
{
    return {QStringLiteral("spell"), QStringLiteral("list the misspelled words of every text"),
            QString::fromUtf8(spellHelp), runSpell};
}
