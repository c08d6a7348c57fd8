/*
 * Implements the symmetric-deletion index and its lookups. _words holds each word and its count.
 * The index is built only when a lookup first needs it: ensureDeletes numbers the words in
 * _wordList and fills the sorted _deletes with pairs of a deletion hash and a word number, and
 * words created later go into _laterDeletes. lookup walks the deletions of the input's prefix,
 * gathers word numbers from both, filters them by length and measures the rest with distance.
 * lookupCompound builds on lookup; load drops the index.
 */
#include "core/spelling/symSpell.h"

#include "core/base/safeFile.h"

#include <QDataStream>
#include <QIODevice>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {
// Files start with these bytes, written raw ahead of the stream; load refuses more words than
// maxCachedWords before reserving room for them.
const QByteArray cacheMagic("NARRIX-SYMSPELL");
constexpr quint32 cacheVersion = 1;
constexpr quint32 maxCachedWords = 20000000;

quint64 hashOf(const QString &s)
{
    // FNV-1a over the UTF-16 units: 64 bits, so that collisions are rare
    // (and harmless: every candidate is measured).
    quint64 h = 14695981039346656037ull;
    for (const QChar c : s) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

// Orders by distance, then higher count, then alphabetically: {"cat", 1, 50} before {"car", 1,
// 20}.
bool closerOrMoreUsed(const symSpell::suggestItem &a, const symSpell::suggestItem &b)
{
    if (a.distance != b.distance)
        return a.distance < b.distance;
    if (a.count != b.count)
        return a.count > b.count;
    return a.term < b.term;
}
} // namespace

// Negative distances become 0, and the prefix is at least maxEditDistance + 1: symSpell(2, 1) uses
// a prefix of 3, so the deepest deletion of a full prefix keeps one character.
symSpell::symSpell(int maxEditDistance, int prefixLength)
    : _maxEditDistance(qMax(0, maxEditDistance))
    , _prefixLength(qMax(1, qMax(prefixLength, maxEditDistance + 1)))
{
}

void symSpell::createEntry(const QString &word, qint64 count)
{
    if (word.isEmpty())
        return;
    auto it = _words.find(word);
    if (it != _words.end()) {
        *it += qMax<qint64>(count, 0);
        return;
    }
    // A new word counts at least 1, and its length can raise the bound lookup uses to reject long
    // inputs.
    _words.insert(word, qMax<qint64>(count, 1));
    _maxLength = qMax(_maxLength, word.size());
    // Once the index exists, the word gets the next number in _laterDeletes. A word deleted and
    // created again then has two numbers, which consideredSuggestions measures once.
    if (_deletesBuilt) {
        _wordList << word;
        indexWord(quint32(_wordList.size() - 1));
    }
}

void symSpell::deleteEntry(const QString &word)
{
    // Its deletions stay in the index; candidates are looked up in _words.
    _words.remove(word);
}

// Works level by level: for prefix "abc" and distance 2 it reports "abc", then "bc", "ac", "ab",
// then "c", "b", "a", seven calls, with repeats found in seen skipped.
template <typename F>
void symSpell::forEachDelete(const QString &prefix, F f) const
{
    // The prefix itself and every string made by deleting up to
    // maxEditDistance characters from it, each once (told apart by their
    // hashes: a few dozen strings, no set of strings needed).
    std::vector<quint64> seen{hashOf(prefix)};
    std::vector<QString> round{prefix};
    f(seen.front());
    for (int d = 0; d < _maxEditDistance && !round.empty(); ++d) {
        std::vector<QString> next;
        for (const QString &s : round) {
            for (int i = 0; i < s.size(); ++i) {
                QString del = s;
                del.remove(i, 1);
                const quint64 h = hashOf(del);
                if (std::find(seen.begin(), seen.end(), h) != seen.end())
                    continue;
                seen.push_back(h);
                f(h);
                if (d + 1 < _maxEditDistance)
                    next.push_back(std::move(del));
            }
        }
        round.swap(next);
    }
}

void symSpell::indexWord(quint32 id) const
{
    forEachDelete(_wordList.at(int(id)).left(_prefixLength),
                  [this, id](quint64 h) { _laterDeletes.insert(h, id); });
}

void symSpell::ensureDeletes() const
{
    if (_deletesBuilt)
        return;
    _wordList.clear();
    _wordList.reserve(_words.size());
    _deletes.clear();
    _deletes.reserve(size_t(_words.size()) * 16);
    for (auto it = _words.cbegin(); it != _words.cend(); ++it) {
        const auto id = quint32(_wordList.size());
        _wordList << it.key();
        forEachDelete(it.key().left(_prefixLength), [this, id](quint64 h) { _deletes.emplace_back(h, id); });
    }
    // Sorted by hash so that lookup can find all pairs of one hash with equal_range.
    std::sort(_deletes.begin(), _deletes.end());
    _deletes.shrink_to_fit();
    _deletesBuilt = true;
}

QList<symSpell::suggestItem> symSpell::lookup(const QString &input, verbosity v, int maxDistance) const
{
    if (maxDistance < 0 || maxDistance > _maxEditDistance)
        maxDistance = _maxEditDistance;
    QList<suggestItem> out;
    const int inputLen = input.size();
    // No known word is within reach: with a longest word of 10 letters and distance 2, a 13-letter
    // input gives 11 > 10 and an empty list.
    if (inputLen == 0 || inputLen - maxDistance > _maxLength)
        return out;
    const auto exact = _words.constFind(input);
    if (exact != _words.constEnd()) {
        out << suggestItem{input, 0, exact.value()};
        // For top and closest nothing can beat distance 0; all goes on to gather the others.
        if (v != all)
            return out;
    }
    if (maxDistance == 0)
        return out;
    ensureDeletes();

    QSet<QString> consideredDeletes;
    QSet<QString> consideredSuggestions{input};
    int maxDistance2 = maxDistance;
    const int inputPrefixLen = qMin(inputLen, _prefixLength);
    QStringList candidates{input.left(inputPrefixLen)};
    for (int next = 0; next < candidates.size(); ++next) {
        const QString candidate = candidates.at(next);
        const int candidateLen = candidate.size();
        // How many characters were deleted from the input prefix to reach this candidate; it never
        // decreases along the queue.
        const int lengthDiff = inputPrefixLen - candidateLen;
        if (lengthDiff > maxDistance2) {
            // Candidates come shortest last: the rest are further still.
            if (v == all)
                continue;
            break;
        }
        const quint64 h = hashOf(candidate);
        QVector<quint32> ids;
        auto range = std::equal_range(_deletes.begin(), _deletes.end(), std::make_pair(h, quint32(0)),
                                      [](const auto &a, const auto &b) { return a.first < b.first; });
        for (auto it = range.first; it != range.second; ++it)
            ids << it->second;
        for (auto it = _laterDeletes.constFind(h); it != _laterDeletes.constEnd() && it.key() == h; ++it)
            ids << it.value();

        for (const quint32 id : qAsConst(ids)) {
            const QString &suggestion = _wordList.at(int(id));
            const int suggestionLen = suggestion.size();
            // A word shorter than the candidate cannot have produced it by deletion, and one of
            // the same length only by being it.
            if (qAbs(suggestionLen - inputLen) > maxDistance2 || suggestionLen < candidateLen
                || (suggestionLen == candidateLen && suggestion != candidate))
                continue;
            const int suggestionPrefixLen = qMin(suggestionLen, _prefixLength);
            // Input "abcde" at candidate "abc" cannot be matched by a 7-letter word, whose prefix
            // would need 4 deletions with distance 2.
            if (suggestionPrefixLen > inputPrefixLen && suggestionPrefixLen - candidateLen > maxDistance2)
                continue;
            if (consideredSuggestions.contains(suggestion))
                continue;
            consideredSuggestions.insert(suggestion);
            const auto known = _words.constFind(suggestion);
            if (known == _words.constEnd())
                continue; // removed since it was indexed
            const int d = distance(input, suggestion, maxDistance2);
            if (d < 0)
                continue;
            const suggestItem item{suggestion, d, known.value()};
            if (!out.isEmpty()) {
                // For closest, a strictly closer match drops those found so far; the limit then
                // falls to d, so later matches tie it or beat it.
                if (v == closest && d < maxDistance2) {
                    out.clear();
                } else if (v == top) {
                    // For top one item is kept: since the limit already equals its distance, a new
                    // one wins by being closer or, at the same distance, more used.
                    if (d < maxDistance2 || item.count > out.first().count) {
                        maxDistance2 = d;
                        out.first() = item;
                    }
                    continue;
                }
            }
            if (v != all)
                maxDistance2 = d;
            out << item;
        }

        // Deleting more characters from the input prefix.
        if (lengthDiff < maxDistance && candidateLen <= _prefixLength) {
            if (v != all && lengthDiff >= maxDistance2)
                continue;
            for (int i = 0; i < candidateLen; ++i) {
                QString del = candidate;
                del.remove(i, 1);
                if (consideredDeletes.contains(del))
                    continue;
                consideredDeletes.insert(del);
                candidates << del;
            }
        }
    }
    std::sort(out.begin(), out.end(), closerOrMoreUsed);
    return out;
}

// Tries each cut after the first character and before the last, where both halves need a top
// match: "thequick" cut after 3 may give "the quick", 1 edit away by the space.
QList<symSpell::suggestItem> symSpell::splitCandidates(const QString &term, int maxDistance) const
{
    // The term cut in two at every place, each half corrected on its own.
    QList<suggestItem> splits;
    for (int j = 1; j < term.size(); ++j) {
        const QList<suggestItem> first = lookup(term.left(j), top, maxDistance);
        if (first.isEmpty())
            continue;
        const QList<suggestItem> second = lookup(term.mid(j), top, maxDistance);
        if (second.isEmpty())
            continue;
        const QString joined = first.first().term + QLatin1Char(' ') + second.first().term;
        int d = distance(term, joined, maxDistance);
        if (d < 0)
            d = maxDistance + 1;
        splits << suggestItem{joined, d, qMin(first.first().count, second.first().count)};
    }
    std::sort(splits.begin(), splits.end(), closerOrMoreUsed);
    return splits;
}

symSpell::suggestItem symSpell::lookupCompound(const QString &input, int maxDistance) const
{
    if (maxDistance < 0 || maxDistance > _maxEditDistance)
        maxDistance = _maxEditDistance;
    const QStringList terms = input.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<suggestItem> parts;
    bool lastCombined = false;
    for (int i = 0; i < terms.size(); ++i) {
        const QString &term = terms.at(i);
        const QList<suggestItem> found = lookup(term, top, maxDistance);
        const suggestItem unknown{term, maxDistance + 1, 0};
        // Two words that belong together ("quic k").
        if (i > 0 && !lastCombined) {
            QList<suggestItem> combined = lookup(terms.at(i - 1) + term, top, maxDistance);
            if (!combined.isEmpty()) {
                const suggestItem &previous = parts.last();
                const suggestItem current = found.isEmpty() ? unknown : found.first();
                const int apart = previous.distance + current.distance;
                // The +1 counts the removed space: if "quic" and "k" are each 1 away and "quick"
                // is known, 0 + 1 < 2, so "quick" replaces the previous part.
                if (combined.first().distance + 1 < apart) {
                    combined.first().distance += 1;
                    parts.last() = combined.first();
                    lastCombined = true;
                    continue;
                }
            }
        }
        lastCombined = false;
        // A known term or a single letter is taken as found, and no split is tried for it.
        if (!found.isEmpty() && (found.first().distance == 0 || term.size() == 1)) {
            parts << found.first();
            continue;
        }
        // A word in two ("thequick"), when that is closer.
        suggestItem best = found.isEmpty() ? unknown : found.first();
        const QList<suggestItem> splits = term.size() > 1 ? splitCandidates(term, maxDistance) : QList<suggestItem>();
        // A split replaces the single-word match only when it ranks ahead and is within the limit.
        if (!splits.isEmpty() && closerOrMoreUsed(splits.first(), best) && splits.first().distance <= maxDistance)
            best = splits.first();
        parts << best;
    }
    QStringList words;
    // The result counts as its least used part, 0 when a part had no match or there are no terms.
    qint64 count = parts.isEmpty() ? 0 : parts.first().count;
    for (const suggestItem &p : qAsConst(parts)) {
        words << p.term;
        count = qMin(count, p.count);
    }
    const QString joined = words.join(QLatin1Char(' '));
    // A limit of both lengths added is never reached, so the distance is never -1.
    return suggestItem{joined, distance(input, joined, input.size() + joined.size()), count};
}

int symSpell::distance(const QString &a, const QString &b, int max)
{
    // Optimal string alignment, three rows, stopping once a whole row is above `max`.
    const int n = a.size();
    const int m = b.size();
    if (qAbs(n - m) > max)
        return -1;
    if (n == 0 || m == 0)
        return qMax(n, m) <= max ? qMax(n, m) : -1;
    std::vector<int> previous2(size_t(m) + 1), previous(size_t(m) + 1), current(size_t(m) + 1);
    for (int j = 0; j <= m; ++j)
        previous[size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        current[0] = i;
        int rowMin = i;
        for (int j = 1; j <= m; ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            int v = std::min({previous[size_t(j)] + 1, current[size_t(j) - 1] + 1, previous[size_t(j) - 1] + cost});
            // Two neighbours swapped count as one edit: distance("ab", "ba", 1) is 1.
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                v = std::min(v, previous2[size_t(j) - 2] + 1);
            current[size_t(j)] = v;
            rowMin = std::min(rowMin, v);
        }
        if (rowMin > max)
            return -1;
        std::swap(previous2, previous);
        std::swap(previous, current);
    }
    const int d = previous[size_t(m)];
    return d <= max ? d : -1;
}

bool symSpell::save(const QString &path, const QString &source) const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out.writeRawData(cacheMagic.constData(), cacheMagic.size());
    out << cacheVersion << qint32(_maxEditDistance) << qint32(_prefixLength) << source << quint32(_words.size());
    for (auto it = _words.cbegin(); it != _words.cend(); ++it)
        out << it.key() << it.value();
    return out.status() == QDataStream::Ok && safeFile::write(path, data);
}

bool symSpell::load(const QString &path, const QString &source)
{
    QByteArray data;
    if (!safeFile::read(path, &data) || !data.startsWith(cacheMagic))
        return false;
    QDataStream in(data.mid(cacheMagic.size()));
    in.setVersion(QDataStream::Qt_5_12);
    quint32 version = 0;
    qint32 maxDistance = -1;
    qint32 prefix = -1;
    QString from;
    quint32 count = 0;
    in >> version >> maxDistance >> prefix >> from >> count;
    // A cache made with other distance or prefix settings, from another source, or with too many
    // words is refused.
    if (in.status() != QDataStream::Ok || version != cacheVersion || maxDistance != _maxEditDistance
        || prefix != _prefixLength || (!source.isEmpty() && from != source) || count > maxCachedWords)
        return false;
    QHash<QString, qint64> words;
    words.reserve(int(count));
    int longest = 0;
    for (quint32 i = 0; i < count; ++i) {
        QString word;
        qint64 n = 0;
        in >> word >> n;
        if (in.status() != QDataStream::Ok || word.isEmpty() || n < 0)
            return false;
        longest = qMax(longest, word.size());
        words.insert(word, n);
    }
    if (!in.atEnd())
        return false;
    // The object changes only here, after the whole file has read well, so a failed load leaves it
    // as it was; the index is dropped for the next lookup to rebuild.
    _words = std::move(words);
    _maxLength = longest;
    _deletesBuilt = false;
    _wordList.clear();
    _deletes.clear();
    _laterDeletes.clear();
    return true;
}
