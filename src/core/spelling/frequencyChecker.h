#pragma once
// The word-frequency spell checker behind two back ends: per-language lists
// of words with the number of times each is used, in files "<language>.json.gz"
// (a gzip-compressed JSON object mapping each word to its count). A word is
// correct when the list knows it; corrections are the known words one edit
// away, or two when none is one away.
//
// The lists live in "resources/dictionaries/lists" beside the program (the
// set-up script fetches or builds them there) or in the same folder of the
// user's data folder; NARRIX_FREQUENCY_LISTS (folders separated by ':')
// replaces both.

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class frequencyChecker
{
public:
    using wordCounts = QHash<QString, qint64>;

    // Null when the language has no list or its list cannot be read.
    static std::unique_ptr<frequencyChecker> forLanguage(const QString &language);
    explicit frequencyChecker(wordCounts words);

    bool knows(const QString &word) const;
    // Known words one edit (deletion, transposition, replacement, insertion)
    // away, or two when none is one away; most used first, never the word itself.
    QStringList candidates(const QString &word) const;
    void addWord(const QString &word, qint64 count = 1);
    void removeWord(const QString &word);
    const wordCounts &words() const { return _words; }

    // The folders searched for lists, first wins.
    static QStringList listFolders();
    // Languages with a list, in the order of listFolders and then by name.
    static QStringList languages();
    // The list file of a language; "" when there is none.
    static QString listPath(const QString &language);
    // The words of a list file, lower-cased (counts of the same word summed).
    // False when it cannot be read.
    static bool readList(const QString &path, wordCounts *words);

private:
    QStringList edits(const QString &word) const;

    wordCounts _words;
    // Every character of the known words: replacements and insertions use them.
    QString _alphabet;
};
