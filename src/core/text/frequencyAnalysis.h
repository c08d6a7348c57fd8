#pragma once
// How often words and phrases occur in a manuscript, to spot repetitions:
// the frequency analyzer's counting, shared with narrix-cli. Words are the
// runs of letters, digits, underscores and apostrophes; phrases are runs of
// consecutive words inside one text, never across two.

#include <QString>
#include <QStringList>
#include <QVector>

class frequencyAnalysis
{
public:
    struct entry {
        QString text;
        int count = 0;
    };

    // The range of phrase lengths, in words, that can be asked for.
    static constexpr int shortestPhrase = 1;
    static constexpr int longestPhrase = 10;
    static bool validPhraseRange(int minWords, int maxWords);

    // "a, And ,or" gives a, and, or: trimmed and lower-cased, empty pieces dropped.
    static QStringList exclusions(const QString &commaSeparated);
    // The words of one text, as written.
    static QStringList wordsOf(const QString &text);

    // Every word at least `minLength` characters long that is not excluded,
    // lower-cased, with its count; most frequent first, equal counts in the
    // order the words first occur.
    static QVector<entry> words(const QStringList &texts, int minLength, const QStringList &excluded);
    // Every phrase of `minWords` to `maxWords` words (as written, joined by
    // single spaces) occurring more than once; most frequent first, equal
    // counts in the order of first occurrence (text by text, shorter phrases
    // of a text before longer ones). Empty when the range is not valid.
    static QVector<entry> phrases(const QStringList &texts, int minWords, int maxWords);
};
