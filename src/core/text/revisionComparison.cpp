#include "core/text/revisionComparison.h"

#include <QCoreApplication>
#include <QHash>

#include <dtl/dtl.hpp>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using symbols = std::vector<int>;

// One step of an edit script over two symbol sequences.
struct edit {
    revisionComparison::lineKind kind;
    int a; // position in the first sequence (common, removed)
    int b; // position in the second sequence (common, added)
};

// The edit script between a[a0, a1) and b[b0, b1). Lines found on one side
// only can never be common: they are set aside before the comparison proper,
// so that a text rewritten from scratch costs as little as one barely changed.
void appendMiddle(const symbols &a, const symbols &b, int a0, int a1, int b0, int b1, std::vector<edit> &script)
{
    using K = revisionComparison::lineKind;
    // Short stretches (the letters of a word) are compared as they are.
    const bool setAside = (a1 - a0) + (b1 - b0) > 512;
    int top = 0;
    if (setAside) {
        for (int i = a0; i < a1; ++i)
            top = std::max(top, a[size_t(i)]);
        for (int i = b0; i < b1; ++i)
            top = std::max(top, b[size_t(i)]);
    }
    std::vector<char> inA(setAside ? size_t(top) + 1 : 0, 0), inB(setAside ? size_t(top) + 1 : 0, 0);
    if (setAside) {
        for (int i = a0; i < a1; ++i)
            inA[size_t(a[size_t(i)])] = 1;
        for (int i = b0; i < b1; ++i)
            inB[size_t(b[size_t(i)])] = 1;
    }
    // The lines that may match, with where they stand.
    symbols ra, rb;
    std::vector<int> posA, posB;
    for (int i = a0; i < a1; ++i) {
        if (!setAside || inB[size_t(a[size_t(i)])]) {
            ra.push_back(a[size_t(i)]);
            posA.push_back(i);
        }
    }
    for (int i = b0; i < b1; ++i) {
        if (!setAside || inA[size_t(b[size_t(i)])]) {
            rb.push_back(b[size_t(i)]);
            posB.push_back(i);
        }
    }
    // The matched pairs, in order.
    std::vector<std::pair<int, int>> matched;
    if (!ra.empty() && !rb.empty()) {
        dtl::Diff<int, symbols> diff(ra, rb, true);
        if (ra.size() + rb.size() > 100000)
            diff.onHuge();
        diff.compose();
        for (const auto &e : diff.getSes().getSequence()) {
            if (e.second.type == dtl::SES_COMMON)
                matched.push_back({posA[size_t(e.second.beforeIdx - 1)], posB[size_t(e.second.afterIdx - 1)]});
        }
    }
    int ia = a0, ib = b0;
    auto changesUpTo = [&](int ea, int eb) {
        for (; ia < ea; ++ia)
            script.push_back({K::removed, ia, -1});
        for (; ib < eb; ++ib)
            script.push_back({K::added, -1, ib});
    };
    for (const auto &m : matched) {
        changesUpTo(m.first, m.second);
        script.push_back({K::common, ia++, ib++});
    }
    changesUpTo(a1, b1);
}

// The shortest edit script from `a` to `b`; removals come before additions
// in each run of changes. Shared ends are taken off before the comparison
// proper, which is what an edited text mostly consists of.
std::vector<edit> editScript(const symbols &a, const symbols &b)
{
    using K = revisionComparison::lineKind;
    const int na = int(a.size());
    const int nb = int(b.size());
    int head = 0;
    while (head < na && head < nb && a[size_t(head)] == b[size_t(head)])
        ++head;
    int tail = 0;
    while (tail < na - head && tail < nb - head && a[size_t(na - 1 - tail)] == b[size_t(nb - 1 - tail)])
        ++tail;

    std::vector<edit> script;
    script.reserve(size_t(std::max(na, nb)));
    for (int i = 0; i < head; ++i)
        script.push_back({K::common, i, i});
    appendMiddle(a, b, head, na - tail, head, nb - tail, script);
    for (int i = 0; i < tail; ++i)
        script.push_back({K::common, na - tail + i, nb - tail + i});
    return script;
}

// Gives equal strings equal numbers, so that the comparison works on
// integers. The pieces are views into the two texts: nothing is copied.
class interner
{
public:
    int operator()(const QStringRef &s)
    {
        auto it = m_ids.constFind(s);
        if (it != m_ids.constEnd())
            return it.value();
        const int id = m_ids.size();
        m_ids.insert(s, id);
        return id;
    }

private:
    QHash<QStringRef, int> m_ids;
};

using pieces = QVector<QStringRef>;

pieces linesOf(const QString &text)
{
    // An empty text has no line at all, rather than one empty line.
    return text.isEmpty() ? pieces() : text.splitRef(QLatin1Char('\n'));
}

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
    return c.isLetterOrNumber() || c.isMark();
}

// Words, and every other character on its own: a change is shown whole words
// at a time unless the words are alike.
pieces tokensOf(const QStringRef &line)
{
    pieces tokens;
    tokens.reserve(line.size() / 3 + 1);
    int i = 0;
    const int n = line.size();
    while (i < n) {
        int j = i + 1;
        if (isWordChar(line.at(i))) {
            while (j < n && isWordChar(line.at(j)))
                ++j;
        } else if (line.at(i).isHighSurrogate() && j < n && line.at(j).isLowSurrogate()) {
            ++j;
        }
        tokens << line.mid(i, j - i);
        i = j;
    }
    return tokens;
}

symbols internAll(const pieces &items, interner &ids)
{
    symbols out;
    out.reserve(size_t(items.size()));
    for (const QStringRef &s : items)
        out.push_back(ids(s));
    return out;
}

// Sorted multiset of the words of a line (or of its letter pairs when it
// has too few words to judge by).
std::vector<uint> signature(const QStringRef &line)
{
    std::vector<uint> sig;
    const int n = line.size();
    for (int i = 0; i < n;) {
        if (!isWordChar(line.at(i))) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < n && isWordChar(line.at(j)))
            ++j;
        sig.push_back(qHash(line.mid(i, j - i)));
        i = j;
    }
    if (sig.size() < 3) {
        sig.clear();
        for (int i = 0; i + 1 < n; ++i)
            sig.push_back((uint(line.at(i).unicode()) << 16) | line.at(i + 1).unicode());
        if (n == 1)
            sig.push_back(line.at(0).unicode());
    }
    std::sort(sig.begin(), sig.end());
    return sig;
}

double dice(const std::vector<uint> &a, const std::vector<uint> &b)
{
    if (a.empty() && b.empty())
        return 1.0;
    size_t i = 0, j = 0, shared = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j]) {
            ++shared;
            ++i;
            ++j;
        } else if (a[i] < b[j]) {
            ++i;
        } else {
            ++j;
        }
    }
    return 2.0 * double(shared) / double(a.size() + b.size());
}

// A line of the comparison, as a view into one of the two texts.
struct lineRef {
    revisionComparison::lineKind kind;
    QStringRef text;
    bool paired;
    double similarity = 0; // of a paired line and its new form
};

constexpr double pairingCutoff = 0.5;
// How far among the added lines a removed line looks for its new form.
constexpr int pairingWindow = 16;

// Pairs the removed and added lines of one run of changes, in order: each
// removed line takes the most alike added line not yet passed, if alike
// enough. Added lines passed over are shown before the pair.
void pairRun(const pieces &removed, const pieces &added, QVector<lineRef> &out)
{
    using K = revisionComparison::lineKind;
    if (removed.isEmpty() || added.isEmpty()) {
        for (const QStringRef &l : removed)
            out.append({K::removed, l, false, 0});
        for (const QStringRef &l : added)
            out.append({K::added, l, false, 0});
        return;
    }
    std::vector<std::vector<uint>> addedSigs(size_t(added.size()));
    std::vector<bool> known(size_t(added.size()), false);
    int next = 0;
    for (const QStringRef &r : removed) {
        const std::vector<uint> sig = signature(r);
        int best = -1;
        double bestScore = pairingCutoff;
        const int end = std::min(int(added.size()), next + pairingWindow);
        for (int j = next; j < end; ++j) {
            if (!known[size_t(j)]) {
                addedSigs[size_t(j)] = signature(added.at(j));
                known[size_t(j)] = true;
            }
            const double score = dice(sig, addedSigs[size_t(j)]);
            if (score >= bestScore && (best < 0 || score > bestScore)) {
                best = j;
                bestScore = score;
            }
        }
        if (best < 0) {
            out.append({K::removed, r, false, 0});
            continue;
        }
        for (int j = next; j < best; ++j)
            out.append({K::added, added.at(j), false, 0});
        out.append({K::removed, r, true, bestScore});
        out.append({K::added, added.at(best), true, bestScore});
        next = best + 1;
    }
    for (int j = next; j < added.size(); ++j)
        out.append({K::added, added.at(j), false});
}

// Words at most this long are compared letter by letter when they are alike.
constexpr int refineLimit = 256;

void appendStretch(QVector<revisionComparison::stretch> &out, revisionComparison::stretchKind kind, const QString &text)
{
    if (text.isEmpty())
        return;
    if (!out.isEmpty() && out.last().kind == kind)
        out.last().text += text;
    else
        out.append({kind, text});
}

// A replaced stretch of alike words shown letter by letter ("colour" to
// "color" marks only the "u"); unlike words stay whole.
void appendReplacement(QVector<revisionComparison::stretch> &out, const QString &del, const QString &ins)
{
    using S = revisionComparison::stretchKind;
    using K = revisionComparison::lineKind;
    if (!del.isEmpty() && !ins.isEmpty() && del.size() <= refineLimit && ins.size() <= refineLimit) {
        // By characters, not by halves of a surrogate pair.
        const QVector<uint> dc = del.toUcs4();
        const QVector<uint> ic = ins.toUcs4();
        const symbols a(dc.begin(), dc.end());
        const symbols b(ic.begin(), ic.end());
        const std::vector<edit> script = editScript(a, b);
        int common = 0;
        for (const edit &e : script)
            common += e.kind == K::common;
        if (2.0 * common / double(a.size() + b.size()) >= 0.6) {
            auto text = [](const symbols &s, int at) {
                const uint c = uint(s[size_t(at)]);
                return QString::fromUcs4(&c, 1);
            };
            QString d, i;
            for (const edit &e : script) {
                if (e.kind == K::common) {
                    appendStretch(out, S::deleted, d);
                    appendStretch(out, S::inserted, i);
                    d.clear();
                    i.clear();
                    appendStretch(out, S::equal, text(a, e.a));
                } else if (e.kind == K::removed) {
                    d += text(a, e.a);
                } else {
                    i += text(b, e.b);
                }
            }
            appendStretch(out, S::deleted, d);
            appendStretch(out, S::inserted, i);
            return;
        }
    }
    appendStretch(out, S::deleted, del);
    appendStretch(out, S::inserted, ins);
}

QString visibleSpaces(QString escaped)
{
    return escaped.replace(QLatin1Char(' '), QString(QChar(0x2423)) + QChar(0x200A));
}

// Appends `text` with the characters that mean something in rich text
// replaced, so that whatever a writer typed shows as typed.
void appendEscaped(QString &out, const QStringRef &text)
{
    int from = 0;
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c > '>')
            continue;
        const char *entity = c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : c == '"' ? "&quot;" : nullptr;
        if (!entity)
            continue;
        out.append(text.mid(from, i - from));
        out.append(QLatin1String(entity));
        from = i + 1;
    }
    out.append(text.mid(from));
}

// Comparing a changed line costs about the square of its length times how
// much of it changed. Past these budgets a changed line is shown whole, old
// then new, so that no comparison keeps the writer waiting.
constexpr double lineBudget = 1e8;
constexpr double totalBudget = 3e8;

QString lineMarker(int n)
{
    return QCoreApplication::translate("revisionComparison", "Line %1:").arg(n);
}

QVector<lineRef> compareLineRefs(const QString &oldText, const QString &newText)
{
    using K = revisionComparison::lineKind;
    const pieces a = linesOf(oldText);
    const pieces b = linesOf(newText);
    interner ids;
    const symbols sa = internAll(a, ids);
    const symbols sb = internAll(b, ids);
    const std::vector<edit> script = editScript(sa, sb);

    QVector<lineRef> out;
    out.reserve(int(script.size()));
    pieces removed, added;
    auto flush = [&] {
        pairRun(removed, added, out);
        removed.clear();
        added.clear();
    };
    for (const edit &e : script) {
        switch (e.kind) {
        case K::common:
            flush();
            out.append({K::common, a.at(e.a), false, 0});
            break;
        case K::removed: removed << a.at(e.a); break;
        case K::added: added << b.at(e.b); break;
        }
    }
    flush();
    return out;
}

QVector<revisionComparison::stretch> stretchesOf(const QStringRef &oldLine, const QStringRef &newLine)
{
    using K = revisionComparison::lineKind;
    using S = revisionComparison::stretchKind;
    const pieces a = tokensOf(oldLine);
    const pieces b = tokensOf(newLine);
    interner ids;
    const std::vector<edit> script = editScript(internAll(a, ids), internAll(b, ids));

    QVector<revisionComparison::stretch> out;
    QString del, ins;
    for (const edit &e : script) {
        if (e.kind == K::common) {
            appendReplacement(out, del, ins);
            del.clear();
            ins.clear();
            appendStretch(out, S::equal, a.at(e.a).toString());
        } else if (e.kind == K::removed) {
            del.append(a.at(e.a));
        } else {
            ins.append(b.at(e.b));
        }
    }
    appendReplacement(out, del, ins);
    return out;
}

} // namespace

QVector<revisionComparison::line> revisionComparison::compareLines(const QString &oldText, const QString &newText)
{
    QVector<line> out;
    for (const lineRef &l : compareLineRefs(oldText, newText))
        out.append({l.kind, l.text.toString(), l.paired});
    return out;
}

QVector<revisionComparison::stretch> revisionComparison::compareStretches(const QString &oldLine, const QString &newLine)
{
    return stretchesOf(QStringRef(&oldLine), QStringRef(&newLine));
}

QString revisionComparison::html(const QString &oldText, const QString &newText, const options &o)
{
    static const QString br = QStringLiteral("<br>");
    const QVector<lineRef> lines = compareLineRefs(oldText, newText);
    // Room for the lines shown and their markup, so that the text is not
    // copied over and over while it grows.
    qsizetype room = 0;
    for (const lineRef &l : lines) {
        if (l.kind != lineKind::common || !o.modificationsOnly)
            room += l.text.size() + 80;
    }
    QString out;
    out.reserve(int(std::min<qsizetype>(room, std::numeric_limits<int>::max() / 2)));
    double spent = 0;
    for (int n = 0; n < lines.size(); ++n) {
        const lineRef &l = lines.at(n);
        switch (l.kind) {
        case lineKind::common:
            if (!o.modificationsOnly) {
                appendEscaped(out, l.text);
                out += br;
            }
            break;
        case lineKind::removed:
            if (l.paired && n + 1 < lines.size()) {
                if (o.modificationsOnly)
                    out += br + QStringLiteral("<span style='color: blue;'>") + lineMarker(n) + QStringLiteral("</span>") + br;
                const QStringRef &next = lines.at(n + 1).text;
                const double length = double(l.text.size() + next.size());
                const double cost = length * length * (1.0 - l.similarity);
                QVector<stretch> stretches;
                if (cost <= lineBudget && spent + cost <= totalBudget) {
                    spent += cost;
                    stretches = stretchesOf(l.text, next);
                } else {
                    stretches = {{stretchKind::deleted, l.text.toString()}, {stretchKind::inserted, next.toString()}};
                }
                for (const stretch &s : qAsConst(stretches)) {
                    if (s.kind == stretchKind::equal) {
                        appendEscaped(out, QStringRef(&s.text));
                        continue;
                    }
                    const QString text = s.text.toHtmlEscaped();
                    out += QStringLiteral("<span style='color:%1; background:yellow;'>")
                               .arg(s.kind == stretchKind::deleted ? QLatin1String("red") : QLatin1String("green"))
                           + (o.showSpaces ? visibleSpaces(text) : text) + QStringLiteral("</span>");
                }
                out += br;
                ++n; // the new form was shown with it
                break;
            }
            Q_FALLTHROUGH();
        case lineKind::added:
            if (o.modificationsOnly)
                out += br + QString::number(n) + QStringLiteral(":") + br;
            out += QStringLiteral("<span style='color:%1;'>")
                       .arg(l.kind == lineKind::removed ? QLatin1String("red") : QLatin1String("green"));
            appendEscaped(out, l.text);
            out += QStringLiteral("</span>") + br;
            break;
        }
    }
    return out;
}

double revisionComparison::similarity(const QString &a, const QString &b)
{
    return dice(signature(QStringRef(&a)), signature(QStringRef(&b)));
}
