/*
 * Turns a binary pickle stream into a QVariant tree in two passes. The parser walks the bytes one
 * opcode at a time and builds a flat vector of Node records that refer to each other by index,
 * using a value stack, a mark stack and a memo table. STOP ends the first pass with the id of the
 * top value. convert then copies that node graph out into QVariant, QVariantList and pickleDict
 * values, under a depth limit and an object budget. An unknown opcode, an unrecognised global, a
 * bad length or a misplaced argument throws Failure, which read turns into false and a message;
 * toPlain and keyText flatten the result into text-keyed QVariantMaps.
 */
#include "core/settings/pickleReader.h"

#include "core/base/enums.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Byte values of the pickle opcodes the parser knows; step fails on any byte not listed here.
enum Opcode : quint8 {
    MARK = '(', STOP = '.', POP = '0', POP_MARK = '1', DUP = '2',
    BININT = 'J', BININT1 = 'K', BININT2 = 'M', NONE = 'N', REDUCE = 'R',
    BINSTRING = 'T', SHORT_BINSTRING = 'U', BINUNICODE = 'X', BINBYTES = 'B', SHORT_BINBYTES = 'C',
    APPEND = 'a', BUILD = 'b', GLOBAL = 'c', DICT = 'd', EMPTY_DICT = '}', APPENDS = 'e',
    BINGET = 'h', LONG_BINGET = 'j', LIST = 'l', EMPTY_LIST = ']', BINPUT = 'q', LONG_BINPUT = 'r',
    SETITEM = 's', TUPLE = 't', EMPTY_TUPLE = ')', SETITEMS = 'u', BINFLOAT = 'G',
    PROTO = 0x80, NEWOBJ = 0x81, TUPLE1 = 0x85, TUPLE2 = 0x86, TUPLE3 = 0x87, NEWTRUE = 0x88,
    NEWFALSE = 0x89, LONG1 = 0x8a, LONG4 = 0x8b, SHORT_BINUNICODE = 0x8c, BINUNICODE8 = 0x8d,
    BINBYTES8 = 0x8e, NEWOBJ_EX = 0x92, STACK_GLOBAL = 0x93, MEMOIZE = 0x94, FRAME = 0x95,
};

// The only callables a settings file may name. Nothing is ever looked up by
// the name found in the data beyond this list.
enum class Callable { OrderedDict, OutlineEnum, GetAttr, CodecsEncode, Bytes };

// A Scalar carries its value directly, with None as an invalid QVariant. Containers hold node ids,
// so through the memo one node can appear in several containers, or inside itself.
enum class Kind { Scalar, List, Tuple, Dict, Callable };

// One object read from the stream. Which fields matter depends on kind, and nodes are only ever
// addressed by their index in parser::m_nodes.
struct Node {
    Kind kind = Kind::Scalar;
    QVariant scalar;
    QVector<int> items;             // List, Tuple
    QVector<QPair<int, int>> pairs; // Dict: key node, value node
    QHash<QString, int> index;      // Dict: key identity -> position in pairs
    // Set only on dicts made through the OrderedDict callable; convert copies it into
    // pickleDict::ordered.
    bool ordered = false;
    Callable callable = Callable::OrderedDict;
};

// Member names of the column enumeration, by value.
const char *const outlineMembers[] = {
    "title", "ID", "type", "summarySentence", "summaryFull", "POV", "notes", "label", "status",
    "compile", "text", "wordCount", "goal", "goalPercentage", "setGoal", "textFormat", "revisions",
    "customIcon",
};
// Ties the table length to Outline::customIcon, so a position in outlineMembers always equals the
// enumeration value that outlineMember returns.
static_assert(sizeof(outlineMembers) / sizeof(outlineMembers[0]) == Outline::customIcon + 1,
              "outlineMembers must list every Outline column");

// Linear, case-sensitive search; the index found is the member's value, for example "status" gives
// 8. Returns -1 for any other name.
int outlineMember(const QString &name)
{
    for (int i = 0; i <= Outline::customIcon; ++i) {
        if (name == QLatin1String(outlineMembers[i]))
            return i;
    }
    return -1;
}

// Thrown by parser::fail and caught only in pickleReader::read, which reports the message.
struct Failure {
    QString message;
};

// Narrows to int when the value fits, so small numbers have the same type as other int settings: 5
// becomes an int, while 2^40 stays a qlonglong.
QVariant integer(qint64 v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return QVariant(int(v));
    return QVariant(qlonglong(v));
}

// Only the two types that integer() produces; bools and doubles do not count as integers here.
bool isInteger(const QVariant &v)
{
    return v.userType() == QMetaType::Int || v.userType() == QMetaType::LongLong;
}

// Holds a reference to the input, so the byte array must outlive the parser; read keeps both in
// one scope.
class parser
{
public:
    explicit parser(const QByteArray &data) : m_data(data) {}

    // Runs step until STOP, then converts the result node. A failure at any point unwinds out of
    // run through Failure.
    QVariant run()
    {
        for (;;) {
            if (step())
                break;
        }
        // The budget is refilled for the copy-out, which can visit a shared node many times, so it
        // is counted apart from the node limit of the first pass.
        m_budget = pickleReader::maxObjects;
        return convert(m_result, 0);
    }

private:
    const QByteArray &m_data;
    // Offset of the next unread byte; take keeps it at or below m_data.size().
    qint64 m_pos = 0;
    // Offset of the opcode being handled, quoted in every error message.
    qint64 m_opStart = 0;
    // Every object read; a node's id is its index, and the vector only ever grows.
    std::vector<Node> m_nodes;
    std::vector<int> m_stack;
    // The stack size at each open MARK; the last one is the floor that top and pop may not go
    // below.
    std::vector<size_t> m_marks;
    // Memo index to node id. A later put to the same index replaces the earlier entry.
    QHash<quint64, int> m_memo;
    // Stays -1 until STOP sets it.
    int m_result = -1;
    int m_budget = 0;

    // Never returns, so callers can end a branch with fail() and need no return value after it.
    [[noreturn]] void fail(const QString &message) const { throw Failure{message}; }

    // ---- input

    const char *take(quint64 n)
    {
        // The comparison uses the bytes still left rather than m_pos + n, so a huge length cannot
        // overflow the sum. With 10 bytes, m_pos 8 and n 3, 3 > 2 fails.
        if (n > quint64(m_data.size() - m_pos))
            fail(QStringLiteral("truncated data at byte %1").arg(m_opStart));
        // A pointer into m_data, valid as long as the input array lives.
        const char *p = m_data.constData() + m_pos;
        m_pos += qint64(n);
        return p;
    }
    quint8 u8() { return quint8(*take(1)); }
    // Binary lengths and integers in the pickle format are little-endian.
    quint16 u16() { return qFromLittleEndian<quint16>(take(2)); }
    quint32 u32() { return qFromLittleEndian<quint32>(take(4)); }
    qint32 i32() { return qFromLittleEndian<qint32>(take(4)); }
    quint64 u64() { return qFromLittleEndian<quint64>(take(8)); }

    // Reads one newline-terminated text line for GLOBAL. The newline is consumed but not returned.
    QString line()
    {
        const int maxLength = 256;
        const int end = m_data.indexOf('\n', int(m_pos));
        // A missing newline or a line longer than 256 bytes counts as truncated data.
        if (end < 0 || end - m_pos > maxLength)
            fail(QStringLiteral("truncated data at byte %1").arg(m_opStart));
        const QString s = QString::fromUtf8(m_data.constData() + m_pos, int(end - m_pos));
        m_pos = end + 1;
        return s;
    }

    // Four-byte signed lengths. A negative length is rejected here instead of being turned into an
    // enormous unsigned count.
    qint32 signedLength()
    {
        const qint32 n = i32();
        if (n < 0)
            fail(QStringLiteral("negative length at byte %1").arg(m_opStart));
        return n;
    }

    // Two's complement, little-endian, of any length as long as it fits 64 bits.
    QVariant longValue(quint64 n)
    {
        // The bytes are taken first, so a length beyond the data fails before anything is read.
        const auto *p = reinterpret_cast<const quint8 *>(take(n));
        // A zero-length long is the value 0.
        if (n == 0)
            return integer(0);
        // The sign is the top bit of the last, most significant byte.
        const bool negative = p[n - 1] & 0x80;
        // Bytes past the eighth must be pure sign extension, all 0x00 or all 0xff, or the value
        // does not fit 64 bits.
        for (quint64 i = 8; i < n; ++i) {
            if (p[i] != (negative ? 0xff : 0x00))
                fail(QStringLiteral("integer too large at byte %1").arg(m_opStart));
        }
        // The eighth byte must carry the same sign as well. For example nine bytes ending 0x80
        // 0x00 encode 2^63, which is positive but has bit 63 set, so it is rejected.
        if (n > 8 && bool(p[7] & 0x80) != negative)
            fail(QStringLiteral("integer too large at byte %1").arg(m_opStart));
        // Starting from all ones for a negative value sign-extends the bytes that are not given.
        // Two bytes 0x00 0x80 give 0xffffffffffff8000, which is -32768.
        quint64 v = negative ? ~quint64(0) : 0;
        for (quint64 i = 0; i < n && i < 8; ++i) {
            v &= ~(quint64(0xff) << (8 * i));
            v |= quint64(p[i]) << (8 * i);
        }
        return integer(qint64(v));
    }

    // ---- objects and the stack

    int newNode(Kind kind)
    {
        // The first-pass bound: at most maxObjects nodes however the stream is built.
        if (m_nodes.size() >= size_t(pickleReader::maxObjects))
            fail(QStringLiteral("too many objects"));
        // emplace_back may reallocate, which is why references from node() must not be held across
        // the creation of a new node.
        m_nodes.emplace_back();
        m_nodes.back().kind = kind;
        return int(m_nodes.size() - 1);
    }
    int scalar(const QVariant &v)
    {
        const int id = newNode(Kind::Scalar);
        m_nodes[size_t(id)].scalar = v;
        return id;
    }
    // Valid only until the next node is created: the nodes may move then.
    Node &node(int id) { return m_nodes[size_t(id)]; }

    // With no open mark the whole stack is in reach; otherwise an opcode cannot consume items that
    // belong to an outer mark.
    size_t floor() const { return m_marks.empty() ? 0 : m_marks.back(); }
    void push(int id) { m_stack.push_back(id); }
    int top() const
    {
        if (m_stack.size() <= floor())
            fail(QStringLiteral("stack underflow at byte %1").arg(m_opStart));
        return m_stack.back();
    }
    int pop()
    {
        const int id = top();
        m_stack.pop_back();
        return id;
    }
    // Returns the items above the latest mark in push order, then drops both them and the mark.
    std::vector<int> popMark()
    {
        if (m_marks.empty())
            fail(QStringLiteral("no mark at byte %1").arg(m_opStart));
        const size_t mark = m_marks.back();
        m_marks.pop_back();
        std::vector<int> items(m_stack.begin() + long(mark), m_stack.end());
        m_stack.resize(mark);
        return items;
    }
    // Returns the id unchanged, so the check can be nested directly in an expression.
    int expect(int id, Kind kind, const char *what)
    {
        if (node(id).kind != kind)
            fail(QStringLiteral("%1 expected at byte %2").arg(QLatin1String(what)).arg(m_opStart));
        return id;
    }

    // Copies the ids, not the objects; the same id may appear more than once.
    int sequence(Kind kind, const std::vector<int> &items)
    {
        const int id = newNode(kind);
        node(id).items = QVector<int>(items.begin(), items.end());
        return id;
    }

    // Equal keys of a dict (1, 1.0 and True are one key) must land on one entry.
    QString keyIdentity(int key) const
    {
        // A type letter keeps text, bytes and numbers apart, while bools, integers and whole
        // doubles all share 'n': True, 1 and 1.0 all give "n1", 2.5 gives "f2.5", and None gives
        // "N". The 9.2e18 bound keeps the qint64 cast in range. A list or tuple key fails.
        const Node &n = m_nodes[size_t(key)];
        if (n.kind != Kind::Scalar)
            fail(QStringLiteral("unsupported dict key at byte %1").arg(m_opStart));
        const QVariant &v = n.scalar;
        switch (v.userType()) {
        case QMetaType::UnknownType:
            return QStringLiteral("N");
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("n1") : QStringLiteral("n0");
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QLatin1Char('n') + QString::number(v.toLongLong());
        case QMetaType::Double: {
            const double d = v.toDouble();
            if (std::floor(d) == d && std::fabs(d) < 9.2e18)
                return QLatin1Char('n') + QString::number(qint64(d));
            return QLatin1Char('f') + QString::number(d, 'g', 17);
        }
        case QMetaType::QString:
            return QLatin1Char('s') + v.toString();
        default:
            return QLatin1Char('b') + QString::fromLatin1(v.toByteArray().toHex());
        }
    }

    // A key seen before keeps its place and its first key node, and only the value is replaced; a
    // new key is appended. The reference d stays valid because no node is created in between.
    void setItem(int dict, int key, int value)
    {
        const QString identity = keyIdentity(key);
        Node &d = node(dict);
        const auto it = d.index.constFind(identity);
        if (it != d.index.constEnd()) {
            d.pairs[*it].second = value;
        } else {
            d.index.insert(identity, d.pairs.size());
            d.pairs.append({key, value});
        }
    }
    // Items alternate key and value in push order; an odd count fails before anything is set.
    void setItems(int dict, const std::vector<int> &items)
    {
        if (items.size() % 2)
            fail(QStringLiteral("odd number of dict items at byte %1").arg(m_opStart));
        for (size_t i = 0; i < items.size(); i += 2)
            setItem(dict, items[i], items[i + 1]);
    }

    // ---- globals and calls

    int global(const QString &module, const QString &name)
    {
        // Dotted identifiers only. It is used for the Outline names, whose module may be any valid
        // path.
        static const QRegularExpression modulePath(
            QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
        // Accepts both the Python 3 and the Python 2 name of the builtins module.
        const bool builtins = module == QLatin1String("builtins") || module == QLatin1String("__builtin__");
        // The known names are matched exactly. "Outline.<member>" resolves at once to the member's
        // integer scalar, while the others become a Callable node for REDUCE, NEWOBJ or getattr to
        // use.
        Callable c;
        if (module == QLatin1String("collections") && name == QLatin1String("OrderedDict"))
            c = Callable::OrderedDict;
        else if (builtins && name == QLatin1String("getattr"))
            c = Callable::GetAttr;
        else if (builtins && name == QLatin1String("bytes"))
            c = Callable::Bytes;
        else if (module == QLatin1String("_codecs") && name == QLatin1String("encode"))
            c = Callable::CodecsEncode;
        else if (modulePath.match(module).hasMatch() && name == QLatin1String("Outline"))
            c = Callable::OutlineEnum;
        else if (modulePath.match(module).hasMatch() && name.startsWith(QLatin1String("Outline."))
                 && outlineMember(name.mid(8)) >= 0)
            return scalar(integer(outlineMember(name.mid(8))));
        else
            fail(QStringLiteral("unknown global %1.%2").arg(module, name));
        const int id = newNode(Kind::Callable);
        node(id).callable = c;
        return id;
    }

    // Tells whether a node is one particular recognised callable.
    bool isCallable(int id, Callable c) const
    {
        const Node &n = m_nodes[size_t(id)];
        return n.kind == Kind::Callable && n.callable == c;
    }
    // Fails when an argument is a container rather than a scalar.
    const QVariant &scalarOf(int id) const
    {
        const Node &n = m_nodes[size_t(id)];
        if (n.kind != Kind::Scalar)
            fail(QStringLiteral("unexpected argument at byte %1").arg(m_opStart));
        return n.scalar;
    }

    // Argument lists are taken by value, as they live in a node.
    int orderedDict(const QVector<int> args)
    {
        // Always ordered: an OrderedDict() call with no arguments yields an empty ordered dict.
        const int dict = newNode(Kind::Dict);
        node(dict).ordered = true;
        if (args.isEmpty())
            return dict;
        if (args.size() > 1)
            fail(QStringLiteral("unexpected arguments at byte %1").arg(m_opStart));
        // A copy, so the loops below never read through a reference into m_nodes while setItem
        // writes entries.
        const Node source = node(args[0]);
        // OrderedDict(d) takes the entries in the source's order and applies key identity again.
        if (source.kind == Kind::Dict) {
            for (const auto &pair : source.pairs)
                setItem(dict, pair.first, pair.second);
        } else if (source.kind == Kind::List || source.kind == Kind::Tuple) {
            // A list or tuple of two-item pairs, as in OrderedDict([(k, v), ...]); any other
            // element fails.
            for (int pairId : source.items) {
                const Node &pair = node(pairId);
                if ((pair.kind != Kind::List && pair.kind != Kind::Tuple) || pair.items.size() != 2)
                    fail(QStringLiteral("unexpected arguments at byte %1").arg(m_opStart));
                setItem(dict, pair.items[0], pair.items[1]);
            }
        } else {
            fail(QStringLiteral("unexpected arguments at byte %1").arg(m_opStart));
        }
        return dict;
    }

    // Outline(n) stands for the member whose value is n, so it yields n itself. For example
    // Outline(3) gives 3, while -1, 18, a float or text fail.
    int outlineValue(const QVector<int> args)
    {
        if (args.size() == 1) {
            const QVariant &v = scalarOf(args[0]);
            if (isInteger(v) && v.toLongLong() >= 0 && v.toLongLong() <= Outline::customIcon)
                return scalar(integer(v.toLongLong()));
        }
        fail(QStringLiteral("not a member of Outline at byte %1").arg(m_opStart));
    }

    // Dispatches on the recognised callable; each case returns a new node id or fails. getattr
    // works only as getattr(Outline, "name"), giving the member's value, and bytes only with no
    // arguments, giving an empty QByteArray.
    int call(int callable, const QVector<int> args)
    {
        if (node(callable).kind != Kind::Callable)
            fail(QStringLiteral("object is not callable at byte %1").arg(m_opStart));
        switch (node(callable).callable) {
        case Callable::OrderedDict:
            return orderedDict(args);
        case Callable::OutlineEnum:
            return outlineValue(args);
        case Callable::GetAttr:
            if (args.size() == 2 && isCallable(args[0], Callable::OutlineEnum)
                && scalarOf(args[1]).userType() == QMetaType::QString) {
                const int member = outlineMember(scalarOf(args[1]).toString());
                if (member >= 0)
                    return scalar(integer(member));
            }
            fail(QStringLiteral("unsupported attribute at byte %1").arg(m_opStart));
        case Callable::CodecsEncode:
            return encode(args);
        case Callable::Bytes:
            if (args.isEmpty())
                return scalar(QByteArray());
            fail(QStringLiteral("unexpected arguments at byte %1").arg(m_opStart));
        }
        fail(QStringLiteral("object is not callable at byte %1").arg(m_opStart));
    }

    // How protocol 2 carries bytes: the text of their Latin-1 decoding, encoded back.
    int encode(const QVector<int> args)
    {
        if (args.size() == 1 || args.size() == 2) {
            const QVariant &text = scalarOf(args[0]);
            const QString encoding = args.size() == 2 ? scalarOf(args[1]).toString() : QString();
            const bool latin1 = encoding == QLatin1String("latin1") || encoding == QLatin1String("latin-1");
            if (text.userType() == QMetaType::QString && latin1) {
                const QString s = text.toString();
                for (QChar ch : s) {
                    if (ch.unicode() > 0xff)
                        fail(QStringLiteral("unexpected arguments at byte %1").arg(m_opStart));
                }
                return scalar(s.toLatin1());
            }
        }
        fail(QStringLiteral("unexpected arguments at byte %1").arg(m_opStart));
    }

    // NEWOBJ and NEWOBJ_EX accept only these two classes; Outline behaves just as in a call.
    int newObject(int cls, const QVector<int> args)
    {
        // A dict subclass is created empty; its items follow as SETITEMS.
        if (isCallable(cls, Callable::OrderedDict))
            return orderedDict({});
        if (isCallable(cls, Callable::OutlineEnum))
            return outlineValue(args);
        fail(QStringLiteral("unsupported object at byte %1").arg(m_opStart));
    }

    // None is the invalid scalar that the NONE opcode pushes.
    bool isNoneOrDict(int id) const
    {
        const Node &n = m_nodes[size_t(id)];
        return n.kind == Kind::Dict || (n.kind == Kind::Scalar && !n.scalar.isValid());
    }

    // The state of an ordered map is its instance attributes, never its
    // items: nothing to keep.
    void build(int state, int instance)
    {
        const Node &s = node(state);
        // Accepts a plain state, or the two-part tuple form of BUILD's state, each part None or a
        // dict.
        const bool stateOk = isNoneOrDict(state)
            || (s.kind == Kind::Tuple && s.items.size() == 2 && isNoneOrDict(s.items[0]) && isNoneOrDict(s.items[1]));
        if (node(instance).kind != Kind::Dict || !stateOk)
            fail(QStringLiteral("cannot restore object state at byte %1").arg(m_opStart));
    }

    // ---- the opcodes

    bool step()
    {
        // Recorded before the opcode byte is read, so every message quotes where the opcode
        // starts.
        m_opStart = m_pos;
        const quint8 op = u8();
        switch (op) {
        // Only versions above 5 are refused.
        case PROTO:
            if (u8() > 5)
                fail(QStringLiteral("unsupported protocol"));
            break;
        // Only the frame length is checked against the bytes left; the opcodes inside are then
        // read straight on, with no frame boundary enforced.
        case FRAME:
            if (u64() > quint64(m_data.size() - m_pos))
                fail(QStringLiteral("truncated data at byte %1").arg(m_opStart));
            break;
        // The result is the top item above the current floor; anything left below it, and any open
        // marks, are ignored.
        case STOP:
            m_result = pop();
            return true;
        // Records the current stack size as the new floor.
        case MARK:
            m_marks.push_back(m_stack.size());
            break;
        // With nothing above the floor the mark itself is discarded, as pickle's POP does when the
        // top of the stack is a mark; with no mark at all, popMark fails.
        case POP:
            if (m_stack.size() > floor())
                m_stack.pop_back();
            else
                popMark();
            break;
        case POP_MARK:
            popMark();
            break;
        case DUP:
            push(top());
            break;

        // None becomes an invalid QVariant.
        case NONE:
            push(scalar(QVariant()));
            break;
        case NEWTRUE:
            push(scalar(true));
            break;
        case NEWFALSE:
            push(scalar(false));
            break;
        // BININT is signed 32-bit; BININT1 and BININT2 are unsigned, from 0 to 255 and from 0 to
        // 65535.
        case BININT:
            push(scalar(integer(i32())));
            break;
        case BININT1:
            push(scalar(integer(u8())));
            break;
        case BININT2:
            push(scalar(integer(u16())));
            break;
        // LONG1 gives its byte count in one byte and LONG4 in a signed four-byte length; longValue
        // checks the count against the data.
        case LONG1: {
            const quint8 n = u8();
            push(scalar(longValue(n)));
            break;
        }
        case LONG4: {
            const qint32 n = signedLength();
            push(scalar(longValue(quint64(n))));
            break;
        }
        // Unlike the other binary numbers, the double is big-endian; memcpy moves its bits into a
        // double without conversion. NaN and infinities pass through.
        case BINFLOAT: {
            const quint64 bits = qFromBigEndian<quint64>(take(8));
            double d;
            std::memcpy(&d, &bits, sizeof d);
            push(scalar(d));
            break;
        }

        case SHORT_BINUNICODE:
        case BINUNICODE:
        case BINUNICODE8: {
            // The length comes in one, four or eight bytes according to the opcode; take checks it
            // before the int cast below.
            const quint64 n = op == SHORT_BINUNICODE ? u8() : op == BINUNICODE ? u32() : u64();
            const char *p = take(n);
            push(scalar(QString::fromUtf8(p, int(n))));
            break;
        }
        case SHORT_BINSTRING:
        case BINSTRING: {
            // Text from an older interpreter: bytes, read as Latin-1.
            const quint64 n = op == SHORT_BINSTRING ? u8() : quint64(signedLength());
            const char *p = take(n);
            push(scalar(QString::fromLatin1(p, int(n))));
            break;
        }
        case SHORT_BINBYTES:
        case BINBYTES:
        case BINBYTES8: {
            // Raw bytes, kept as a QByteArray.
            const quint64 n = op == SHORT_BINBYTES ? u8() : op == BINBYTES ? u32() : u64();
            const char *p = take(n);
            push(scalar(QByteArray(p, int(n))));
            break;
        }

        case EMPTY_LIST:
            push(newNode(Kind::List));
            break;
        case EMPTY_TUPLE:
            push(newNode(Kind::Tuple));
            break;
        case EMPTY_DICT:
            push(newNode(Kind::Dict));
            break;
        // LIST and TUPLE take every item above the latest mark.
        case LIST:
            push(sequence(Kind::List, popMark()));
            break;
        case TUPLE:
            push(sequence(Kind::Tuple, popMark()));
            break;
        case TUPLE1:
        case TUPLE2:
        case TUPLE3: {
            // The count comes from the opcode: TUPLE1 is 0x85 and gives 1, TUPLE3 is 0x87 and
            // gives 3. Filling from the back leaves the items in push order.
            std::vector<int> items(size_t(op - TUPLE1 + 1));
            for (auto it = items.rbegin(); it != items.rend(); ++it)
                *it = pop();
            push(sequence(Kind::Tuple, items));
            break;
        }
        case DICT: {
            const std::vector<int> items = popMark();
            const int dict = newNode(Kind::Dict);
            setItems(dict, items);
            push(dict);
            break;
        }
        // The value is popped and the list below it stays on the stack.
        case APPEND: {
            const int value = pop();
            node(expect(top(), Kind::List, "list")).items.append(value);
            break;
        }
        case APPENDS: {
            const std::vector<int> items = popMark();
            // The reference stays valid because the loop creates no node.
            Node &list = node(expect(top(), Kind::List, "list"));
            for (int id : items)
                list.items.append(id);
            break;
        }
        // The value is on top and the key beneath it; the dict stays on the stack.
        case SETITEM: {
            const int value = pop();
            const int key = pop();
            setItem(expect(top(), Kind::Dict, "dict"), key, value);
            break;
        }
        case SETITEMS: {
            const std::vector<int> items = popMark();
            setItems(expect(top(), Kind::Dict, "dict"), items);
            break;
        }

        // The memo stores the node id, so a later BINGET shares the same node instead of a copy.
        case BINPUT:
            m_memo.insert(u8(), top());
            break;
        case LONG_BINPUT:
            m_memo.insert(u32(), top());
            break;
        case MEMOIZE:
            // The next index is the number of entries so far: after three memoized objects the
            // fourth gets index 3.
            m_memo.insert(quint64(m_memo.size()), top());
            break;
        case BINGET:
        case LONG_BINGET: {
            const quint64 index = op == BINGET ? u8() : u32();
            const auto it = m_memo.constFind(index);
            if (it == m_memo.constEnd())
                fail(QStringLiteral("unknown memo entry at byte %1").arg(m_opStart));
            push(*it);
            break;
        }

        // Module and name arrive as two text lines.
        case GLOBAL: {
            const QString module = line();
            const QString name = line();
            push(global(module, name));
            break;
        }
        // The name is on top and the module beneath it; both must be text.
        case STACK_GLOBAL: {
            const QVariant name = scalarOf(pop());
            const QVariant module = scalarOf(pop());
            if (name.userType() != QMetaType::QString || module.userType() != QMetaType::QString)
                fail(QStringLiteral("unexpected global name at byte %1").arg(m_opStart));
            push(global(module.toString(), name.toString()));
            break;
        }
        // The argument tuple is on top and the callable below it; both are replaced by the call's
        // result.
        case REDUCE: {
            const int args = expect(pop(), Kind::Tuple, "tuple");
            const int callable = pop();
            push(call(callable, node(args).items));
            break;
        }
        case NEWOBJ: {
            const int args = expect(pop(), Kind::Tuple, "tuple");
            const int cls = pop();
            push(newObject(cls, node(args).items));
            break;
        }
        // Keyword arguments must be an empty dict.
        case NEWOBJ_EX: {
            const int kwargs = expect(pop(), Kind::Dict, "dict");
            const int args = expect(pop(), Kind::Tuple, "tuple");
            const int cls = pop();
            if (!node(kwargs).pairs.isEmpty())
                fail(QStringLiteral("unexpected arguments at byte %1").arg(m_opStart));
            push(newObject(cls, node(args).items));
            break;
        }
        // Only validates the state; the instance stays on the stack unchanged.
        case BUILD: {
            const int state = pop();
            build(state, top());
            break;
        }

        default:
            fail(QStringLiteral("unsupported opcode 0x%1 at byte %2")
                     .arg(op, 2, 16, QLatin1Char('0'))
                     .arg(m_opStart));
        }
        // False tells run to read another opcode.
        return false;
    }

    // ---- the result

    QVariant convert(int id, int depth)
    {
        // Shared and self-referencing objects are copied out: bound both the
        // nesting and the total so neither a cycle nor a lattice of shared
        // lists can run away.
        if (depth > pickleReader::maxDepth)
            fail(QStringLiteral("nesting too deep"));
        // Every visit counts, so sharing multiplies: a list that holds one 1000-item list a
        // thousand times costs over a million visits and fails.
        if (--m_budget < 0)
            fail(QStringLiteral("too many objects"));
        // The reference stays valid because convert creates no nodes.
        const Node &n = m_nodes[size_t(id)];
        switch (n.kind) {
        case Kind::Scalar:
            return n.scalar;
        case Kind::List:
        case Kind::Tuple: {
            QVariantList list;
            list.reserve(n.items.size());
            for (int item : n.items)
                list.append(convert(item, depth + 1));
            return list;
        }
        // Keys were already merged by identity in setItem; here both sides are converted in stored
        // order.
        case Kind::Dict: {
            pickleDict dict;
            dict.ordered = n.ordered;
            dict.items.reserve(n.pairs.size());
            for (const auto &pair : n.pairs)
                dict.items.append({convert(pair.first, depth + 1), convert(pair.second, depth + 1)});
            return QVariant::fromValue(dict);
        }
        // A callable that reaches the result, for example a bare class returned by STOP, fails.
        case Kind::Callable:
            break;
        }
        fail(QStringLiteral("a class is not a value"));
    }
};

} // namespace

// Only Failure and std::bad_alloc are caught. *result is written only after the whole conversion
// has succeeded.
bool pickleReader::read(const QByteArray &data, QVariant *result, QString *error)
{
    try {
        parser p(data);
        const QVariant value = p.run();
        if (result)
            *result = value;
        return true;
    } catch (const Failure &f) {
        if (error)
            *error = f.message;
    } catch (const std::bad_alloc &) {
        if (error)
            *error = QStringLiteral("out of memory");
    }
    return false;
}

// A dict from read is stored in the QVariant as a pickleDict.
bool pickleReader::isDict(const QVariant &value)
{
    return value.userType() == qMetaTypeId<pickleDict>();
}

// Turns a key into map text. Doubles use the shortest exact text, with ".0" added when the value
// is whole, so 2.0 gives "2.0" and the integer 2 gives "2"; "1e+20" and infinities get no suffix.
// Bytes are read as Latin-1, and other types use QVariant::toString.
QString pickleReader::keyText(const QVariant &key)
{
    switch (key.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("null");
    case QMetaType::Bool:
        return key.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double: {
        QString s = QString::number(key.toDouble(), 'g', QLocale::FloatingPointShortest);
        if (std::isfinite(key.toDouble()) && !s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
            s += QLatin1String(".0");
        return s;
    }
    case QMetaType::QByteArray:
        return QString::fromLatin1(key.toByteArray());
    default:
        return key.toString();
    }
}

// Recurses through lists and dicts. A QVariantMap keeps one entry per text and sorts the keys, so
// 1 and "1" merge, the later one winning, and the ordered flag is lost.
QVariant pickleReader::toPlain(const QVariant &value)
{
    if (isDict(value)) {
        QVariantMap map;
        for (const auto &item : value.value<pickleDict>().items)
            map.insert(keyText(item.first), toPlain(item.second));
        return map;
    }
    if (value.userType() == QMetaType::QVariantList) {
        QVariantList list = value.toList();
        for (QVariant &item : list)
            item = toPlain(item);
        return list;
    }
    return value;
}
