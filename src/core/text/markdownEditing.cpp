/*
 * Pure string functions behind the Markdown editor's commands, built on regular expressions.
 * clearFormat runs two ordered substitution tables, first over the whole text and then line by
 * line. nextListNumber counts on in digits or in lowercase letters. closingFence builds the fence
 * line that closesFence compares against. Calls share nothing but the static compiled patterns.
 */
#include "core/text/markdownEditing.h"

#include <QRegularExpression>
#include <QStringList>

namespace markdownEditing {
namespace {

// A pattern and its replacement; \1 and \2 in the replacement refer to the pattern's capture
// groups.
struct substitution {
    QRegularExpression pattern;
    QString replacement;
};

// Substitutions over the whole text, in order.
const QList<substitution> &inlineSubstitutions()
{
    // Double markers come before single ones, so "**a** *b*" loses its pairs whole and gives "a
    // b", instead of a single-asterisk pattern taking half of each "**".
    static const QList<substitution> list{
        {QRegularExpression(QStringLiteral("\\*\\*(.*?)\\*\\*")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("__(.*?)__")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("\\*(.*?)\\*")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("_(.*?)_")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("`(.*?)`")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("~~(.*?)~~")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("\\^(.*?)\\^")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("~(.*?)~")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("<!--\\s*(.*?)\\s*-->"), QRegularExpression::DotMatchesEverythingOption),
         QStringLiteral("\\1")},
    };
    return list;
}

// Substitutions applied to each line on its own, in order. List markers
// need white space after them, so that "a.m." or "-5" keep their start.
const QList<substitution> &lineSubstitutions()
{
    // Trailing white space goes before the rule and fence patterns, so "---  " still counts as a
    // rule line and is emptied. The quote pattern comes last and strips leading > and spaces from
    // whatever remains.
    static const QList<substitution> list{
        {QRegularExpression(QStringLiteral("^#+\\s*")), QString()},
        {QRegularExpression(QStringLiteral("\\s+$")), QString()},
        {QRegularExpression(QStringLiteral("^[=-]*$")), QString()},
        {QRegularExpression(QStringLiteral("^`*$")), QString()},
        {QRegularExpression(QStringLiteral("^\\s*[-+*]\\s+(.*?)\\s*$")), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("^\\s*([0-9]+|[a-z])[.)]\\s+(.*?)\\s*$")), QStringLiteral("\\2")},
        {QRegularExpression(QStringLiteral("^\\s*[>\\s]*(.*?)\\s*$")), QStringLiteral("\\1")},
    };
    return list;
}

bool isLineSeparator(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
}

} // namespace

QString clearFormat(const QString &text)
{
    QString whole = text;
    for (const substitution &s : inlineSubstitutions())
        whole.replace(s.pattern, s.replacement);

    QString result;
    result.reserve(whole.size());
    int start = 0;
    // The loop runs to whole.size() inclusive so the last line, which has no separator after it,
    // is processed too; i then marks the end of the text instead of a separator.
    for (int i = 0; i <= whole.size(); ++i) {
        if (i < whole.size() && !isLineSeparator(whole.at(i)))
            continue;
        QString line = whole.mid(start, i - start);
        for (const substitution &s : lineSubstitutions())
            line.replace(s.pattern, s.replacement);
        result += line;
        if (i < whole.size())
            result += whole.at(i);
        start = i + 1;
    }
    return result;
}

QString nextListNumber(const QString &number)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression letters(QStringLiteral("^[a-z]+$"));
    const bool isDigits = digits.match(number).hasMatch();
    if (!isDigits && !letters.match(number).hasMatch())
        return number;
    // Counting with carry in the number's own alphabet: 9 -> 10, 19 -> 20,
    // z -> aa, az -> ba. Written out digit by digit, so no length overflows.
    const QChar first = isDigits ? QLatin1Char('0') : QLatin1Char('a');
    const QChar last = isDigits ? QLatin1Char('9') : QLatin1Char('z');
    // Example: in "99" both digits are the last digit, become 0 and the loop ends, so "1" is put
    // in front, giving "100". In "az" the z becomes a and the a steps to b, giving "ba". An empty
    // string matches neither pattern and comes back unchanged.
    QString next = number;
    for (int i = next.size() - 1; i >= 0; --i) {
        if (next.at(i) != last) {
            next[i] = QChar(next.at(i).unicode() + 1);
            return next;
        }
        next[i] = first;
    }
    return (isDigits ? QStringLiteral("1") : QStringLiteral("a")) + next;
}

QString closingFence(const QString &openingLine)
{
    static const QRegularExpression fence(QStringLiteral("^(\\s*)(`{3,}|~{3,})"));
    const QRegularExpressionMatch m = fence.match(openingLine);
    return m.hasMatch() ? m.captured(1) + m.captured(2) : QString();
}

bool closesFence(const QString &line, const QString &openingLine)
{
    // Trimming drops the indentation and leaves only the run, whose first character tells backtick
    // from tilde.
    const QString run = closingFence(openingLine).trimmed();
    if (run.isEmpty())
        return false;
    const QString trimmed = line.trimmed();
    if (trimmed.size() < run.size())
        return false;
    // Every character of the trimmed line must be the fence character, so "````" closes "```" but
    // "~~~" and "```python" do not.
    for (const QChar c : trimmed) {
        if (c != run.at(0))
            return false;
    }
    return true;
}

} // namespace markdownEditing
