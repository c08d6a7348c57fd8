/*
 * Counts repeated words and phrases over a list of texts. forEachWord() splits a text at every
 * character that is not a letter, number, combining mark, underscore or apostrophe, reading
 * surrogate pairs as one code point. internedTexts turns every word into a number, so later
 * comparisons are integer compares. words() counts each number, merges forms that lower-case alike
 * and drops short or excluded ones; phrases() builds one phraseTable per length, keeps phrases
 * seen more than once and packs text, length and start into one key that later spells the phrase.
 * Both rank by count, then by that first-occurrence key.
 */
#include "core/text/frequencyAnalysis.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <vector>

namespace {

bool isApostrophe(uint c)
{
    return c == '\'' || c == 0x2019; // typewriter and typographic
}

bool isWordChar(uint c)
{
    // Apostrophes are word characters, so "don't" is one word, as are marks that combine with the
    // letter before them.
    return QChar::isLetterOrNumber(c) || QChar::category(c) == QChar::Mark_NonSpacing
           || QChar::category(c) == QChar::Mark_SpacingCombining || c == '_' || isApostrophe(c);
}

// Calls `word(start, length)` for every word of `text`.
template <typename F> void forEachWord(const QString &text, F word)
{
    const int n = text.size();
    const QChar *s = text.constData();
    int start = -1;
    int i = 0;
    while (i < n) {
        uint c = s[i].unicode();
        int width = 1;
        // A lone surrogate is not a word character and ends the current word.
        if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            width = 2;
        }
        if (isWordChar(c)) {
            if (start < 0)
                start = i;
        } else if (start >= 0) {
            word(start, i - start);
            start = -1;
        }
        i += width;
    }
    // A word running to the end of the text is flushed here, as no separator follows it.
    if (start >= 0)
        word(start, n - start);
}

// Every word of the texts as a number (equal words as written, equal
// numbers), the numbers of each text one after the other.
struct internedTexts {
    std::vector<quint32> ids;
    std::vector<int> textStart; // where each text begins in ids, plus the end
    std::vector<QStringView> words;

    // The views in `index` and `words` point into the strings of `texts`, so the list must outlive
    // the object; spellings are compared case-sensitively, and each new one takes the next number.
    explicit internedTexts(const QStringList &texts)
    {
        QHash<QStringView, quint32> index;
        textStart.reserve(size_t(texts.size()) + 1);
        for (const QString &text : texts) {
            // textStart[k] is where text k begins; the final push makes textStart[k + 1] its end
            // for the last text too, and an empty text gives two equal entries.
            textStart.push_back(int(ids.size()));
            forEachWord(text, [&](int start, int length) {
                const QStringView w = QStringView(text).mid(start, length);
                auto it = index.constFind(w);
                if (it == index.constEnd()) {
                    it = index.insert(w, quint32(words.size()));
                    words.push_back(w);
                }
                ids.push_back(it.value());
            });
        }
        textStart.push_back(int(ids.size()));
    }
};

struct ranked {
    int count;
    qint64 order; // first occurrence
    QString text;
};

QVector<frequencyAnalysis::entry> sortedEntries(std::vector<ranked> &list)
{
    // Higher counts first; equal counts keep the order of first occurrence.
    std::sort(list.begin(), list.end(), [](const ranked &a, const ranked &b) {
        return a.count != b.count ? a.count > b.count : a.order < b.order;
    });
    QVector<frequencyAnalysis::entry> out;
    out.reserve(int(list.size()));
    for (ranked &r : list)
        out.append({std::move(r.text), r.count});
    return out;
}

// Counts the phrases of one length over all texts in an open-addressing
// table of first positions, so that a phrase is never copied while counting.
class phraseTable
{
public:
    phraseTable(const internedTexts &t, int length) : m_t(t), m_length(length)
    {
        // The smallest power of two, at least 16, that is at least twice the number of positions:
        // 100 positions give 256 slots and mask 255. Each position is added at most once, so at
        // least half the slots stay empty and every probe ends.
        size_t capacity = 16;
        while (capacity < t.ids.size() * 2)
            capacity <<= 1;
        m_slots.assign(capacity, slot{});
        m_mask = capacity - 1;
    }

    void count()
    {
        for (size_t text = 0; text + 1 < m_t.textStart.size(); ++text) {
            // Phrases never cross texts: for a text at positions 20 to 29 and length 3, starts run
            // from 20 to 27; a text shorter than the length adds none.
            const int end = m_t.textStart[text + 1] - m_length;
            for (int start = m_t.textStart[text]; start <= end; ++start)
                add(quint32(start));
        }
    }

    // Phrases seen more than once: (first position, count).
    template <typename F> void repeated(F f) const
    {
        for (const slot &s : m_slots) {
            if (s.count > 1)
                f(s.start, s.count);
        }
    }

private:
    struct slot {
        quint32 start = 0;
        // A stored phrase always has a count of at least 1.
        quint32 count = 0; // 0: empty
    };

    size_t hashAt(quint32 start) const
    {
        // The phrase's word ids are mixed in one by one with xor and multiply; the high bits are
        // folded down because the mask keeps only the low ones.
        quint64 h = 1469598103934665603ull;
        for (int k = 0; k < m_length; ++k)
            h = (h ^ m_t.ids[start + k]) * 1099511628211ull;
        return size_t(h ^ (h >> 29));
    }

    bool equalAt(quint32 a, quint32 b) const
    {
        return std::equal(m_t.ids.begin() + a, m_t.ids.begin() + a + m_length, m_t.ids.begin() + b);
    }

    void add(quint32 start)
    {
        // Linear probing: an empty slot takes the new phrase, an equal one gets its count raised.
        // Positions come in increasing order, so a slot keeps the first occurrence.
        for (size_t i = hashAt(start) & m_mask;; i = (i + 1) & m_mask) {
            slot &s = m_slots[i];
            if (s.count == 0) {
                s.start = start;
                s.count = 1;
                return;
            }
            if (equalAt(s.start, start)) {
                ++s.count;
                return;
            }
        }
    }

    const internedTexts &m_t;
    const int m_length;
    std::vector<slot> m_slots;
    size_t m_mask = 0;
};

} // namespace

bool frequencyAnalysis::validPhraseRange(int minWords, int maxWords)
{
    return minWords >= shortestPhrase && maxWords <= longestPhrase && minWords <= maxWords;
}

QStringList frequencyAnalysis::exclusions(const QString &commaSeparated)
{
    QStringList out;
    for (const QString &piece : commaSeparated.split(QLatin1Char(','))) {
        // Trimmed and lower-cased to match the forms words() compares; empty pieces, as in "a,,b",
        // are dropped.
        const QString word = piece.trimmed().toLower();
        if (!word.isEmpty())
            out << word;
    }
    return out;
}

QStringList frequencyAnalysis::wordsOf(const QString &text)
{
    QStringList out;
    // Each word is copied out, unlike the views internedTexts keeps.
    forEachWord(text, [&](int start, int length) { out << text.mid(start, length); });
    return out;
}

QVector<frequencyAnalysis::entry> frequencyAnalysis::words(const QStringList &texts, int minLength,
                                                           const QStringList &excluded)
{
    const internedTexts t(texts);
    // Count each word as written, then merge the forms that lower-case alike.
    std::vector<int> counts(t.words.size(), 0);
    std::vector<qint64> first(t.words.size(), -1);
    for (size_t i = 0; i < t.ids.size(); ++i) {
        const quint32 id = t.ids[i];
        // first[id] is the position of the word's first occurrence over all texts.
        if (counts[id]++ == 0)
            first[id] = qint64(i);
    }
    QHash<QString, int> byLower;
    std::vector<ranked> list;
    for (size_t id = 0; id < t.words.size(); ++id) {
        // minLength counts UTF-16 units of the written form, so a character outside the BMP counts
        // as two.
        if (t.words[id].size() < minLength)
            continue;
        QString lower = t.words[id].toString().toLower();
        // Exclusions are compared in lower case, as exclusions() produces them.
        if (excluded.contains(lower))
            continue;
        auto it = byLower.constFind(lower);
        if (it == byLower.constEnd()) {
            byLower.insert(lower, int(list.size()));
            list.push_back({counts[id], first[id], std::move(lower)});
        } else {
            // "The" seen 3 times first at 0 and "the" 5 times first at 4 merge into "the" with
            // count 8 and order 0.
            ranked &r = list[size_t(it.value())];
            r.count += counts[id];
            r.order = std::min(r.order, first[id]);
        }
    }
    return sortedEntries(list);
}

QVector<frequencyAnalysis::entry> frequencyAnalysis::phrases(const QStringList &texts, int minWords, int maxWords)
{
    if (!validPhraseRange(minWords, maxWords))
        return {};
    const internedTexts t(texts);
    // One more than the number of positions, so every start fits below it in the packed key.
    const qint64 positions = qint64(t.ids.size()) + 1;
    std::vector<ranked> list;
    for (int length = minWords; length <= maxWords; ++length) {
        phraseTable table(t, length);
        table.count();
        table.repeated([&](quint32 start, quint32 count) {
            // Text by text, and within a text shorter phrases first.
            const auto text = std::upper_bound(t.textStart.begin(), t.textStart.end(), int(start)) - t.textStart.begin();
            // Text weighs most, then length, then start; validPhraseRange() keeps length at most
            // longestPhrase, so it fits its place.
            const qint64 order = (qint64(text) * (longestPhrase + 1) + length) * positions + start;
            list.push_back({int(count), order, QString()});
        });
    }
    // Only the phrases listed are spelled out.
    for (ranked &r : list) {
        // With P = longestPhrase + 1 and 11 positions, text 1, length 3 and start 7 give (1 × P +
        // 3) × 11 + 7; the remainder by 11 is 7, and the quotient's remainder by P is 3.
        const quint32 start = quint32(r.order % positions);
        const int length = int((r.order / positions) % (longestPhrase + 1));
        QString &s = r.text;
        for (int k = 0; k < length; ++k) {
            if (k)
                s += QLatin1Char(' ');
            // Words keep the spelling of the phrase's first occurrence, joined by single spaces
            // whatever separated them in the text.
            const QStringView w = t.words[t.ids[start + quint32(k)]];
            s.append(w.data(), int(w.size()));
        }
    }
    return sortedEntries(list);
}
