#include "core/text/smartTypography.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QChar nnbsp(0x202F);

struct quoteSet {
    QString doubleOpen, doubleClose, singleOpen, singleClose;
};

quoteSet quoteSetOf(smartTypography::quotes q)
{
    switch (q) {
    case smartTypography::quotes::french:
        return {QStringLiteral("«") + nnbsp, nnbsp + QStringLiteral("»"), QStringLiteral("‹") + nnbsp,
                nnbsp + QStringLiteral("›")};
    case smartTypography::quotes::german:
        return {QStringLiteral("„"), QStringLiteral("“"), QStringLiteral("‚"), QStringLiteral("‘")};
    default:
        return {QStringLiteral("“"), QStringLiteral("”"), QStringLiteral("‘"), QStringLiteral("’")};
    }
}

// A quote opens at the start, after a space, an opening bracket, a dash or
// another opening quote; otherwise it closes (or is an apostrophe).
bool opensAfter(const QString &text, int index)
{
    if (index <= 0)
        return true;
    const QChar before = text.at(index - 1);
    return before.isSpace() || QStringLiteral("([{—–-/“‘„‚«‹").contains(before);
}

// Whether a quote `open` still waits for its `close` before `index`.
bool unclosedBefore(const QString &text, int index, const QString &open, const QString &close)
{
    const QChar o = open.trimmed().at(0), c = close.trimmed().at(0);
    int depth = 0;
    for (int i = 0; i < index; ++i) {
        if (text.at(i) == o)
            ++depth;
        else if (text.at(i) == c && depth > 0)
            --depth;
    }
    return depth > 0;
}

// The quote for a straight one at `index` of `text`: opening, closing, or
// the apostrophe inside a word. French sets a space before a closing quote,
// so there a quote after a space closes when one is open.
QString quoteAt(const QString &text, int index, smartTypography::quotes q)
{
    const quoteSet set = quoteSetOf(q);
    const bool isDouble = text.at(index) == QLatin1Char('"');
    const QString &open = isDouble ? set.doubleOpen : set.singleOpen;
    const QString &close = isDouble ? set.doubleClose : set.singleClose;
    const QChar before = index > 0 ? text.at(index - 1) : QChar();
    const bool spaced = before.isSpace() && q == smartTypography::quotes::french;
    if (opensAfter(text, index) && !(spaced && unclosedBefore(text, index, open, close)))
        return open;
    if (!isDouble && before.isLetterOrNumber() && !unclosedBefore(text, index, open, close))
        return QStringLiteral("’");
    return close;
}

// Lines that are Markdown structure rather than prose: a rule or a setext
// underline, a table's delimiter row, a reference definition.
bool isStructureLine(const QString &line)
{
    static const QRegularExpression rule(QStringLiteral("^\\s{0,3}([-*_=]\\s*){2,}$"));
    static const QRegularExpression table(QStringLiteral("^\\s*\\|?\\s*:?-+:?\\s*(\\|\\s*:?-+:?\\s*)*\\|?\\s*$"));
    static const QRegularExpression definition(QStringLiteral("^\\s{0,3}\\[[^\\]]+\\]:"));
    return rule.match(line).hasMatch() || (line.contains(QLatin1Char('|')) && table.match(line).hasMatch())
           || definition.match(line).hasMatch();
}

// Marks [from, to) and returns `to`.
int mark(QVector<bool> &mask, int from, int to)
{
    for (int i = from; i < to && i < mask.size(); ++i)
        mask[i] = true;
    return to;
}

int runLength(const QString &line, int at, QChar c)
{
    int n = 0;
    while (at + n < line.size() && line.at(at + n) == c)
        ++n;
    return n;
}

bool isFence(const QString &line)
{
    static const QRegularExpression fence(QStringLiteral("^\\s{0,3}(`{3,}|~{3,})"));
    return fence.match(line).hasMatch();
}

bool isIndentedCode(const QString &line)
{
    return line.startsWith(QLatin1Char('\t')) || line.startsWith(QLatin1String("    "));
}

} // namespace

smartTypography::quotes smartTypography::quotesFor(const QString &language)
{
    const QString code = language.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0).toLower();
    if (code == QLatin1String("fr"))
        return quotes::french;
    if (code == QLatin1String("de"))
        return quotes::german;
    return quotes::english;
}

QVector<bool> smartTypography::protectedCharacters(const QString &line)
{
    QVector<bool> mask(line.size(), false);
    if (isStructureLine(line)) {
        mask.fill(true);
        return mask;
    }
    int i = 0;
    while (i < line.size()) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            i = mark(mask, i, i + 2); // an escaped character is meant as typed
        } else if (c == QLatin1Char('`')) {
            // A code span closes at a run of as many backticks; one being
            // typed runs to the end of the line.
            const int n = runLength(line, i, c);
            int close = line.indexOf(QString(n, c), i + n);
            while (close >= 0 && runLength(line, close, c) != n)
                close = line.indexOf(QString(n, c), close + runLength(line, close, c));
            i = mark(mask, i, close < 0 ? line.size() : close + n);
        } else if (c == QLatin1Char('<') || c == QLatin1Char('{')) {
            const QChar end = c == QLatin1Char('<') ? QLatin1Char('>') : QLatin1Char('}');
            const int close = line.indexOf(end, i + 1);
            i = mark(mask, i, close < 0 ? line.size() : close + 1);
        } else if (c == QLatin1Char('(') && i > 0 && line.at(i - 1) == QLatin1Char(']')) {
            const int close = line.indexOf(QLatin1Char(')'), i + 1);
            i = mark(mask, i, close < 0 ? line.size() : close + 1);
        } else {
            ++i;
        }
    }
    return mask;
}

smartTypography::edit smartTypography::afterTyping(const QString &paragraph, int position, quotes q, bool inCode)
{
    edit e;
    if (inCode || position <= 0 || position > paragraph.size())
        return e;
    const int at = position - 1;
    if (protectedCharacters(paragraph).value(at))
        return e;
    const quoteSet set = quoteSetOf(q);
    const QChar typed = paragraph.at(at);
    const QChar before = at > 0 ? paragraph.at(at - 1) : QChar();
    if (typed == QLatin1Char('"') || typed == QLatin1Char('\'')) {
        const QString text = quoteAt(paragraph, at, q);
        // French: the space typed before a closing quote becomes the narrow one.
        if (text.startsWith(nnbsp) && before == QLatin1Char(' '))
            return {at - 1, 2, text};
        return {at, 1, text};
    }
    if (typed == QLatin1Char('-') && before == QLatin1Char('-'))
        return {at - 1, 2, QStringLiteral("–")};
    if (typed == QLatin1Char('-') && before == QChar(0x2013))
        return {at - 1, 2, QStringLiteral("—")};
    if (typed == QLatin1Char('.') && at >= 2 && paragraph.midRef(at - 2, 2) == QLatin1String(".."))
        return {at - 2, 3, QStringLiteral("…")};
    // French: a space typed after an opening quote and its narrow space is one too many.
    if (typed == QLatin1Char(' ') && before == nnbsp && at >= 2
        && (paragraph.at(at - 2) == QChar(0x00AB) || paragraph.at(at - 2) == QChar(0x2039)))
        return {at, 1, QString()};
    return e;
}

static QString fixLine(const QString &line, smartTypography::quotes q)
{
    const QVector<bool> mask = smartTypography::protectedCharacters(line);
    const quoteSet set = quoteSetOf(q);
    QString out;
    out.reserve(line.size() + 8);
    int i = 0;
    while (i < line.size()) {
        const QChar c = line.at(i);
        if (mask.at(i)) {
            out += c;
            ++i;
            continue;
        }
        const auto free = [&](int n) {
            for (int k = 0; k < n; ++k) {
                if (i + k >= line.size() || mask.at(i + k))
                    return false;
            }
            return true;
        };
        if (line.midRef(i, 3) == QLatin1String("---") && free(3)) {
            out += QChar(0x2014);
            i += 3;
        } else if (line.midRef(i, 2) == QLatin1String("--") && free(2)) {
            out += QChar(0x2013);
            i += 2;
        } else if (line.midRef(i, 3) == QLatin1String("...") && free(3)) {
            out += QChar(0x2026);
            i += 3;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Decided on the line as fixed so far, the rest as it stands.
            const QString context = out + line.mid(i);
            const QString text = quoteAt(context, out.size(), q);
            // French spacing: one narrow no-break space inside the quotes,
            // whatever spaces were typed there.
            if (text.startsWith(nnbsp)) {
                while (out.endsWith(QLatin1Char(' ')) || out.endsWith(nnbsp))
                    out.chop(1);
            }
            out += text;
            ++i;
            if (text.endsWith(nnbsp)) {
                while (i < line.size() && line.at(i) == QLatin1Char(' ') && !mask.at(i))
                    ++i;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString smartTypography::fix(const QString &text, quotes q)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList out;
    out.reserve(lines.size());
    bool fenced = false;
    bool previousBlank = true;
    bool inIndented = false;
    for (const QString &line : lines) {
        const bool blank = line.trimmed().isEmpty();
        if (isFence(line)) {
            fenced = !fenced;
            out << line;
        } else if (fenced) {
            out << line;
        } else {
            // Indented code starts after a blank line and lasts while indented.
            inIndented = isIndentedCode(line) && (previousBlank || inIndented);
            out << (inIndented || blank ? line : fixLine(line, q));
        }
        previousBlank = blank;
    }
    return out.join(QLatin1Char('\n'));
}
