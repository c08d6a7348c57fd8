/*
 * Writes and reads the "key: value" header of the project's text files, fills and writes the small
 * files of general information, summaries, labels and statuses, and derives file names.
 * formatMetaData writes one entry and parseMMDFile reads the entries and the body back: an
 * indented line continues the entry above it, and the first empty line ends the header. slugify,
 * safeFileID and limitedFileName turn titles and IDs into file names within a byte budget counted
 * in UTF-8.
 */
#include "core/storage/version1Format.h"

#include "core/base/functions.h"

#include <QStandardItemModel>

namespace {

// White space as the header rules understand it (Unicode white space plus
// the ASCII separators U+001C to U+001F).
bool isBlank(QChar c)
{
    return c.isSpace() || (c.unicode() >= 0x1C && c.unicode() <= 0x1F);
}

QString stripped(const QString &s)
{
    int begin = 0;
    int end = s.size();
    while (begin < end && isBlank(s.at(begin)))
        ++begin;
    while (end > begin && isBlank(s.at(end - 1)))
        --end;
    return s.mid(begin, end - begin);
}

// Length in characters, a surrogate pair counting once.
int characterCount(const QString &s)
{
    // Padding uses this count, so a character outside the Basic Multilingual Plane takes one
    // column, not two.
    int n = 0;
    for (const QChar c : s)
        n += c.isLowSurrogate() ? 0 : 1;
    return n;
}

// Splits a header line "key: value" into its key and value.
bool splitHeaderLine(const QString &line, QString *key, QString *value)
{
    // A line that starts with a blank is never a new entry.
    if (line.isEmpty() || isBlank(line.at(0)))
        return false;
    // The search starts at index 1, so a key has at least one character; "POV:  Anna" gives key
    // "POV" and value "Anna", with trailing blanks kept.
    const int colon = line.indexOf(QLatin1Char(':'), 1);
    if (colon < 0)
        return false;
    int v = colon + 1;
    while (v < line.size() && isBlank(line.at(v)))
        ++v;
    *key = line.left(colon);
    *value = line.mid(v);
    return true;
}

void commit(QList<metaPair> &entries, QString &key, QString &value, bool &pending)
{
    // Only a started entry is stored, so committing on the empty line and again after the loop
    // adds it once.
    if (!pending)
        return;
    if (key == QLatin1String("None"))
        key.clear();
    entries.append({key, value});
    pending = false;
}

QList<metaPair> asDictionary(const QList<metaPair> &entries)
{
    // Keys keep the place of their first appearance and take their last value: A=1, B=2, A=3
    // becomes A=3, B=2.
    QList<metaPair> result;
    QHash<QString, int> position;
    for (const metaPair &p : entries) {
        const auto it = position.constFind(p.first);
        if (it != position.constEnd()) {
            result[*it].second = p.second;
        } else {
            position.insert(p.first, result.size());
            result.append(p);
        }
    }
    return result;
}

QString cellText(const QStandardItemModel *model, int row, int column)
{
    const QStandardItem *item = model->item(row, column);
    return item ? item->text() : QString();
}

void appendFlatRow(QStandardItemModel *flatData, const QStringList &keys, const QString &text)
{
    // Each key becomes one cell, in key order; a key absent from the text gives an empty cell
    // through mmdFile::value.
    const mmdFile file = parseMMDFile(text, true);
    QList<QStandardItem *> row;
    for (const QString &key : keys)
        row.append(new QStandardItem(file.value(key)));
    flatData->appendRow(row);
}

QString flatRowToText(const QStandardItemModel *flatData, int row, const QStringList &keys, int tabLength)
{
    QString result;
    for (int col = 0; col < keys.size(); ++col) {
        const QString value = cellText(flatData, row, col).trimmed();
        // Cell col holds the value of keys[col]; blank cells are not written.
        if (!value.isEmpty())
            result += formatMetaData(keys.at(col), value, tabLength);
    }
    return result;
}

QString listToText(const QStandardItemModel *model)
{
    QString result;
    // Row 0 is never written, and rows without text are skipped.
    for (int row = 1; row < model->rowCount(); ++row) {
        const QStandardItem *item = model->item(row, 0);
        if (!item || item->text().isEmpty())
            continue;
        const QIcon icon = item->icon();
        result += item->text();
        if (!icon.isNull()) {
            result += QLatin1Char(':');
            // "Draft" with a coloured icon gives "Draft:", 15 spaces, then the colour name such as
            // "#ff0000".
            result += QString(qMax(0, 20 - characterCount(item->text())), QLatin1Char(' '));
            result += iconColor(icon).name();
        }
        result += QLatin1Char('\n');
    }
    return result;
}

} // namespace

QString formatMetaData(const QString &name, const QString &value, int tabLength)
{
    QString v = value;
    // Each line feed gets tabLength + 1 spaces, which is at least the four that parseMMDFile needs
    // for a continuation once tabLength is 3 or more. For "POV", "a\nb" and tabLength 10 the
    // result is "POV:", 7 spaces, "a\n", 11 spaces, "b\n". An empty line inside a value becomes a
    // line of spaces, so it does not end the header.
    if (v.contains(QLatin1Char('\n')))
        v.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(tabLength + 1, QLatin1Char(' ')));
    QString key = name.isEmpty() ? QStringLiteral("None") : name;
    key.replace(QLatin1Char(':'), QLatin1String("_.._"));
    // A key longer than tabLength gets no padding; the reader skips any blanks after the colon.
    return key + QLatin1Char(':') + QString(qMax(0, tabLength - characterCount(key)), QLatin1Char(' ')) + v
           + QLatin1Char('\n');
}

bool mmdFile::contains(const QString &key) const
{
    for (const metaPair &p : entries) {
        if (p.first == key)
            return true;
    }
    return false;
}

QString mmdFile::value(const QString &key) const
{
    // Searching from the end lets the last duplicate win, as with asDict.
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (entries.at(i).first == key)
            return entries.at(i).second;
    }
    return QString();
}

mmdFile parseMMDFile(const QString &text, bool asDict)
{
    mmdFile result;
    QString key;
    QString value;
    bool pending = false;
    int start = 0;
    // The "<=" makes a text that ends in "\n" produce one final empty line, which ends the header
    // without a body.
    while (start <= text.size()) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        const bool lastLine = end < 0;
        if (lastLine)
            end = text.size();
        const QString line = text.mid(start, end - start);
        QString k;
        QString v;
        if (splitHeaderLine(line, &k, &v)) {
            commit(result.entries, key, value, pending);
            key = k;
            value = v;
            pending = true;
        } else if (line.startsWith(QLatin1String("    "))) {
            if (pending)
                value += QLatin1Char('\n') + stripped(line);
        } else if (line.isEmpty()) {
            commit(result.entries, key, value, pending);
            // The body is everything after this line, less a first empty line.
            if (!lastLine) {
                const int bodyStart = end + 1;
                // outlineToMMD puts "\n\n" after the header's last "\n": the first line feed makes
                // the empty line that ends the header, and skipping the second keeps the body as
                // written.
                const bool firstEmpty = bodyStart < text.size() && text.at(bodyStart) == QLatin1Char('\n');
                result.body = text.mid(firstEmpty ? bodyStart + 1 : bodyStart);
            }
            break;
        }
        if (lastLine)
            break;
        start = end + 1;
    }
    // A header that ends without an empty line (edited by hand) keeps its last entry.
    commit(result.entries, key, value, pending);
    if (asDict)
        result.entries = asDictionary(result.entries);
    return result;
}

QString slugify(const QString &name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (c.isLowSurrogate())
            continue; // the high surrogate already gave the pair's "-"
        // "Tom's café" becomes "Tom-s_caf-": the apostrophe and "é" become "-", the space "_".
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
            result += c;
        else if (u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\v' || u == '\f')
            result += QLatin1Char('_');
        else
            result += QLatin1Char('-');
    }
    return result;
}

namespace {

// The UTF-8 length of the character at `i` (a surrogate pair is one character)
// and, in `units`, how many UTF-16 units it takes.
int characterBytes(const QString &text, int i, int *units)
{
    const ushort u = text.at(i).unicode();
    *units = 1;
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *units = 2;
        return 4;
    }
    return u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
}

} // namespace

int utf8Length(const QString &text)
{
    int bytes = 0;
    int units = 1;
    for (int i = 0; i < text.size(); i += units)
        bytes += characterBytes(text, i, &units);
    return bytes;
}

QString limitedFileName(const QString &stem, const QString &suffix, int maxBytes)
{
    const int room = maxBytes - utf8Length(suffix);
    int bytes = 0;
    int end = 0;
    int units = 1;
    while (end < stem.size()) {
        const int length = characterBytes(stem, end, &units);
        // room may be negative, and the end > 0 test still keeps the first character. For stem
        // "0123456789", suffix ".md" and maxBytes 8, room is 5 and the result is "01234.md"; a
        // character that does not fit whole is dropped, never split.
        if (bytes + length > room && end > 0)
            break;
        bytes += length;
        end += units;
    }
    return stem.left(end) + suffix;
}

QString safeFileID(const QString &id)
{
    // Only a non-empty run of ASCII digits is kept: "12" stays "12", and "../7" becomes "---7".
    bool decimal = !id.isEmpty();
    for (const QChar c : id)
        decimal = decimal && c.unicode() >= '0' && c.unicode() <= '9';
    return decimal ? id : slugify(id);
}

const QStringList &infoKeys()
{
    // Each key's position is its column in row 0 of the flat data, so reordering the list changes
    // which cell a key reads and writes.
    static const QStringList keys{QStringLiteral("Title"),   QStringLiteral("Subtitle"), QStringLiteral("Serie"),
                                  QStringLiteral("Volume"),  QStringLiteral("Genre"),    QStringLiteral("License"),
                                  QStringLiteral("Author"),  QStringLiteral("Email")};
    return keys;
}

const QStringList &summaryKeys()
{
    static const QStringList keys{QStringLiteral("Situation"), QStringLiteral("Sentence"),
                                  QStringLiteral("Paragraph"), QStringLiteral("Page"), QStringLiteral("Full")};
    return keys;
}

QString infosToText(const QStandardItemModel *flatData)
{
    // Single-line fields; formatMetaData keeps a stray line feed readable.
    return flatRowToText(flatData, 0, infoKeys(), 15);
}

QString summaryToText(const QStandardItemModel *flatData)
{
    return flatRowToText(flatData, 1, summaryKeys(), 12);
}

QString labelsToText(const QStandardItemModel *labels)
{
    return listToText(labels);
}

QString statusToText(const QStandardItemModel *status)
{
    return listToText(status);
}

void appendInfosRow(QStandardItemModel *flatData, const QString &text)
{
    // infosToText reads row 0 and summaryToText row 1, so the infos row has to be appended before
    // the summary row.
    appendFlatRow(flatData, infoKeys(), text);
}

void appendSummaryRow(QStandardItemModel *flatData, const QString &text)
{
    appendFlatRow(flatData, summaryKeys(), text);
}

void appendLabels(QStandardItemModel *labels, const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Empty lines, such as the one after a final line feed, add no row.
        if (line.isEmpty())
            continue;
        // The label ends at the first colon; the rest, with leading blanks skipped, is the colour
        // string that listToText wrote.
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            // Edited by hand: a label without colour.
            labels->appendRow(new QStandardItem(line));
            continue;
        }
        int c = colon + 1;
        while (c < line.size() && isBlank(line.at(c)))
            ++c;
        auto *item = new QStandardItem(line.left(colon));
        item->setIcon(iconFromColorString(line.mid(c)));
        labels->appendRow(item);
    }
}

void appendStatuses(QStandardItemModel *status, const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.isEmpty())
            status->appendRow(new QStandardItem(line));
    }
}
