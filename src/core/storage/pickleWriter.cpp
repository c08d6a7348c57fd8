/*
 * Serialises an nlohmann JSON value as a pickle protocol 3 byte stream. write emits the protocol
 * header, hands the value to writeValue and appends the stop opcode. writeValue dispatches on the
 * value's type, recursing through writeMap for objects and into itself for arrays. A depth counter
 * passed down the recursion makes only keys directly under "revisions" > "rules" eligible for the
 * numeric form in writeKey.
 */
#include "core/storage/pickleWriter.h"

#include <QtEndian>

#include <cstring>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

void writeInt(QByteArray &out, qint64 n)
{
    // Picks the shortest opcode that fits: one byte for 0..255, two little-endian bytes for
    // 0..65535, four for the signed 32-bit range, else an 8-byte LONG1. For example, 300 gives
    // 'M', 0x2C, 0x01.
    if (n >= 0 && n < 256) {
        out += 'K';
        out += char(n);
    } else if (n >= 0 && n < 65536) {
        out += 'M';
        out += char(n & 0xFF);
        out += char(n >> 8);
    } else if (n >= INT32_MIN && n <= INT32_MAX) {
        out += 'J';
        char b[4];
        qToLittleEndian<qint32>(qint32(n), b);
        out.append(b, 4);
    } else {
        out += '\x8a'; // LONG1: little-endian two's complement
        out += char(8);
        char b[8];
        qToLittleEndian<qint64>(n, b);
        out.append(b, 8);
    }
}

void writeText(QByteArray &out, const std::string &s)
{
    out += 'X';
    char b[4];
    qToLittleEndian<quint32>(quint32(s.size()), b);
    out.append(b, 4);
    out.append(s.data(), int(s.size()));
}

void writeValue(QByteArray &out, const json &value, int ruleDepth);

void writeKey(QByteArray &out, const std::string &key, bool numeric)
{
    if (numeric && key == "null") {
        out += 'N';
        return;
    }
    // Only plain digit strings shorter than 19 characters qualify, so std::stoll cannot overflow;
    // "-5" or an empty key stays text.
    if (numeric && !key.empty() && key.find_first_not_of("0123456789") == std::string::npos && key.size() < 19) {
        writeInt(out, std::stoll(key));
        return;
    }
    writeText(out, key);
}

// ruleDepth: 0 at the top, 1 inside "revisions", 2 inside its "rules", -1 elsewhere.
void writeMap(QByteArray &out, const json &value, int ruleDepth)
{
    out += '}';
    // An empty map is complete as the bare empty-dict opcode; otherwise a mark and a single
    // SETITEMS add all pairs at once.
    if (value.empty())
        return;
    out += '(';
    for (auto it = value.begin(); it != value.end(); ++it) {
        writeKey(out, it.key(), ruleDepth == 2);
        // Any other key resets the depth to -1, so a "rules" map nested elsewhere keeps its text
        // keys.
        int next = -1;
        if (ruleDepth == 0 && it.key() == "revisions")
            next = 1;
        else if (ruleDepth == 1 && it.key() == "rules")
            next = 2;
        writeValue(out, it.value(), next);
    }
    out += 'u';
}

void writeValue(QByteArray &out, const json &value, int ruleDepth)
{
    switch (value.type()) {
    case json::value_t::object:
        writeMap(out, value, ruleDepth);
        break;
    case json::value_t::array:
        out += ']';
        if (!value.empty()) {
            out += '(';
            for (const json &v : value)
                writeValue(out, v, -1);
            out += 'e';
        }
        break;
    case json::value_t::string:
        writeText(out, value.get<std::string>());
        break;
    case json::value_t::boolean:
        out += value.get<bool>() ? '\x88' : '\x89';
        break;
    case json::value_t::number_integer:
        writeInt(out, value.get<qint64>());
        break;
    case json::value_t::number_unsigned:
        writeInt(out, qint64(value.get<quint64>()));
        break;
    case json::value_t::number_float: {
        // The double's IEEE bits are written big-endian, unlike the little-endian integers.
        out += 'G';
        const double d = value.get<double>();
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        char b[8];
        qToBigEndian<quint64>(bits, b);
        out.append(b, 8);
        break;
    }
    default:
        out += 'N';
        break;
    }
}

} // namespace

namespace pickleWriter {

QByteArray write(const nlohmann::json &value, bool numericRuleKeys)
{
    QByteArray out("\x80\x03", 2);
    writeValue(out, value, numericRuleKeys ? 0 : -1);
    out += '.';
    return out;
}

} // namespace pickleWriter
