/*
 * Turns a whole text into the per-line states and tokens that the Markdown tokenizer gives it, and
 * prints them. report runs split, then tokenize, then format on each line, numbering lines from 1.
 * tokenize drives one MarkdownTokenizer over every line, giving it the line's stored state and the
 * states of its neighbours. It redoes lines whose neighbour changed and lines above that ask for a
 * backtrack.
 */
#include "core/tokenizer/markdownLines.h"

#include "core/tokenizer/markdownState.h"
#include "core/tokenizer/markdownTokenizer.h"

#include <deque>

namespace markdownLines {

QStringList split(const QString &text)
{
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QStringList lines = normalized.split(QLatin1Char('\n'));
    // Qt's split leaves an empty item after a final "\n": "a\nb\n" gives "a", "b", "" and dropping
    // that item leaves two lines. An empty text splits into one empty item, so it yields no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QVector<line> tokenize(const QStringList &lines)
{
    const int n = lines.size();
    QVector<line> result(n);
    MarkdownTokenizer tokenizer;
    std::deque<int> backtracks;

    auto highlight = [&](int i) {
        tokenizer.clear();
        // result[i].state still holds the last pass's state (-1 before the first pass), and the
        // tokenizer gets it as currentState; a neighbour beyond either end counts as -1.
        tokenizer.tokenize(lines.at(i), result[i].state, i > 0 ? result[i - 1].state : -1,
                           i + 1 < n ? result[i + 1].state : -1);
        result[i].state = tokenizer.getState();
        result[i].tokens = tokenizer.getTokens();
        if (tokenizer.backtrackRequested() && i > 0)
            backtracks.push_back(i - 1);
    };
    // Lines from..to, then on while a line's state changes.
    auto reformat = [&](int from, int to) {
        bool force = false;
        // force keeps the loop going past to while the line just done changed state, since the
        // line below it was decided against the old state.
        for (int i = from; i < n && (i <= to || force); ++i) {
            const int before = result[i].state;
            highlight(i);
            force = result[i].state != before;
        }
    };

    reformat(0, n - 1);
    // Caps the number of backtrack passes at 64 per line plus 1024: for 10 lines that is 1664.
    // Requests still queued after that are dropped.
    qint64 budget = 64 * qint64(n) + 1024;
    while (!backtracks.empty() && budget-- > 0) {
        const int i = backtracks.front();
        backtracks.pop_front();
        reformat(i, i);
    }
    return result;
}

QString format(int lineNumber, const line &l)
{
    QStringList tokens;
    tokens.reserve(l.tokens.size());
    for (const Token &t : l.tokens) {
        tokens << QStringLiteral("%1@%2+%3[%4,%5]")
                      .arg(MarkdownTokenType::name(t.type))
                      .arg(t.position)
                      .arg(t.length)
                      .arg(t.openingMarkupLength)
                      .arg(t.closingMarkupLength);
    }
    return QStringLiteral("%1\t%2\t%3").arg(lineNumber).arg(MarkdownState::name(l.state), tokens.join(QLatin1Char(' ')));
}

QString report(const QString &text)
{
    const QVector<line> lines = tokenize(split(text));
    QString out;
    for (int i = 0; i < lines.size(); ++i) {
        out += format(i + 1, lines.at(i));
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace markdownLines
