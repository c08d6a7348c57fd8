#pragma once
// What the editors need of a spell-checking dictionary. The spell checker's
// back ends implement it; views and highlighters only ever talk to this
// interface, so they work (and are tested) without any back end installed.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class spellDictionary
{
public:
    virtual ~spellDictionary() = default;

    virtual bool isMisspelled(const QString &word) = 0;
    virtual QStringList getSuggestions(const QString &word) = 0;
    // Words the user added to this dictionary's own list.
    virtual bool isCustomWord(const QString &word) = 0;
    virtual void addWord(const QString &word) = 0;
    virtual void removeWord(const QString &word) = 0;
};

// The words the spell check looks at: runs of letters, digits and
// apostrophes, so that "l'homme" and "don't" stay whole while "snake_case" is
// two words. Calls f(start, length) for each word of the text.
inline bool isSpellingWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('\'');
}

template <typename F>
void forEachSpellingWord(const QString &text, F f)
{
    const int n = text.size();
    int i = 0;
    while (i < n) {
        while (i < n && !isSpellingWordCharacter(text.at(i)))
            ++i;
        const int start = i;
        while (i < n && isSpellingWordCharacter(text.at(i)))
            ++i;
        if (i > start)
            f(start, i - start);
    }
}

// Dictionaries are shared by name ("<library>:<language>"): every view asking
// for the same name gets the same object, so a word added in one view counts
// in all of them.
using spellDictionaryPtr = std::shared_ptr<spellDictionary>;
using spellDictionaryProvider = std::function<spellDictionaryPtr(const QString &name)>;

// The spell checker registers itself here; until then (or with no back end)
// getDictionary gives nothing.
void setSpellDictionaryProvider(spellDictionaryProvider provider);
spellDictionaryPtr getDictionary(const QString &name);

// The dictionary editors use when they are given none: the project's choice,
// or, when this machine lacks it, what the window put in its place for this
// session only (the project keeps the writer's choice). Empty until the
// window sets it: the project setting "dict" then. The project settings keep
// it, so that editors follow it with the project's dictionary
// (projectSettings::dictionaryInForceChanged).
void setSessionDictionary(const QString &name);
QString sessionDictionary();
