#pragma once
// Spelling correction by symmetric deletion: every known word is indexed
// under the strings made by deleting up to `maxEditDistance` characters from
// its first `prefixLength` characters; a misspelled word's own deletions then
// meet the index where a known word is close to it, and only those few words
// are measured (restricted Damerau-Levenshtein distance). Suggestions need
// no pass over the whole list, so they come as fast for a long list as for a
// short one.
//
// The deletion index is built the first time a suggestion is asked for:
// checking words only needs the words.

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include <utility>
#include <vector>

class symSpell
{
public:
    enum verbosity {
        top,     // the closest, most used match
        closest, // every match at the smallest distance found
        all      // every match within the distance
    };
    struct suggestItem {
        QString term;
        int distance = 0;
        qint64 count = 0;
    };

    explicit symSpell(int maxEditDistance = 2, int prefixLength = 7);

    // Adds a word, or adds to its count.
    void createEntry(const QString &word, qint64 count);
    void deleteEntry(const QString &word);
    bool contains(const QString &word) const { return _words.contains(word); }
    qint64 count(const QString &word) const { return _words.value(word); }
    int wordCount() const { return _words.size(); }
    int maxEditDistance() const { return _maxEditDistance; }

    // Matches of one word within `maxDistance` (at most maxEditDistance()),
    // closest first, then most used.
    QList<suggestItem> lookup(const QString &input, verbosity v, int maxDistance = -1) const;
    // The best correction of a whole text of words separated by spaces,
    // including words run together ("thequick") and words split apart
    // ("qui ck"); its distance is the one from the input.
    suggestItem lookupCompound(const QString &input, int maxDistance = -1) const;

    // Restricted Damerau-Levenshtein distance, or -1 when above `max`.
    static int distance(const QString &a, const QString &b, int max);

    // The cached form: the words and their counts with a description of the
    // list they came from. load() returns false for a file that is not such
    // a cache, was made with other settings, or from another `source` (any
    // source will do when `source` is empty).
    bool save(const QString &path, const QString &source) const;
    bool load(const QString &path, const QString &source);

private:
    void ensureDeletes() const;
    void indexWord(quint32 id) const;
    // Calls f(hash) for each deletion of the prefix.
    template <typename F>
    void forEachDelete(const QString &prefix, F f) const;
    QList<suggestItem> splitCandidates(const QString &term, int maxDistance) const;

    int _maxEditDistance;
    int _prefixLength;
    int _maxLength = 0;
    QHash<QString, qint64> _words;
    // The deletion index: hash of a deletion -> word number, sorted for
    // the words indexed at once, and a hash for words added afterwards.
    mutable QVector<QString> _wordList;
    mutable std::vector<std::pair<quint64, quint32>> _deletes;
    mutable QMultiHash<quint64, quint32> _laterDeletes;
    mutable bool _deletesBuilt = false;
};
