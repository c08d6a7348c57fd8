/*
 * Counts the words removed and added between two versions of a text. compare trims the common
 * beginning and end, widens the differing middle outward to word boundaries, then has wordsIn
 * count the words of that middle in each version. Only space and newline bound the middle here.
 * wordsIn also treats other whitespace as a separator, but only before a word has started.
 */
#include "core/history/wordDiff.h"

namespace {

bool separator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n');
}

} // namespace

int wordDiff::wordsIn(const QString &text, int from, int to)
{
    const QChar *c = text.constData();
    int count = 0;
    bool inWord = false;
    for (int i = from; i < to; ++i) {
        const bool sep = separator(c[i]) || (!inWord && c[i].isSpace());
        if (!sep && !inWord)
            ++count;
        inWord = !sep;
    }
    return count;
}

wordDiff::result wordDiff::compare(const QString &before, const QString &after)
{
    const int n = before.size();
    const int m = after.size();
    const QChar *a = before.constData();
    const QChar *b = after.constData();
    int prefix = 0;
    while (prefix < n && prefix < m && a[prefix] == b[prefix])
        ++prefix;
    // Equal texts: nothing removed or added.
    if (prefix == n && prefix == m)
        return {};
    int suffix = 0;
    // The suffix is limited to what follows the prefix in both texts, so the two never overlap.
    while (suffix < n - prefix && suffix < m - prefix && a[n - 1 - suffix] == b[m - 1 - suffix])
        ++suffix;
    // Whole words: a word the change cuts into (a letter of it on both sides
    // of a boundary) counts as removed and added. Widening one end may
    // uncover such a word at the other.
    for (bool widened = true; widened;) {
        widened = false;
        // Example "cat" to "cart": prefix 2, suffix 1; 'a' and 'r' are letters, so the prefix
        // falls back to 0, and then the suffix to 0, giving one word removed and one added.
        if (prefix > 0 && !separator(a[prefix - 1])
            && ((prefix < n - suffix && !separator(a[prefix])) || (prefix < m - suffix && !separator(b[prefix])))) {
            while (prefix > 0 && !separator(a[prefix - 1]))
                --prefix;
            widened = true;
        }
        if (suffix > 0 && !separator(a[n - suffix])
            && ((n - suffix > prefix && !separator(a[n - suffix - 1]))
                || (m - suffix > prefix && !separator(b[m - suffix - 1])))) {
            while (suffix > 0 && !separator(a[n - suffix]))
                --suffix;
            widened = true;
        }
    }
    return {wordsIn(before, prefix, n - suffix), wordsIn(after, prefix, m - suffix)};
}
