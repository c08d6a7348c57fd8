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
    if (prefix == n && prefix == m)
        return {};
    int suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix && a[n - 1 - suffix] == b[m - 1 - suffix])
        ++suffix;
    // Whole words: a word the change touches counts as removed and added.
    while (prefix > 0 && !separator(a[prefix - 1]))
        --prefix;
    while (suffix > 0 && !separator(a[n - suffix]))
        --suffix;
    return {wordsIn(before, prefix, n - suffix), wordsIn(after, prefix, m - suffix)};
}
