/*
 * Finds per-language word-count lists on disk, loads one, and suggests corrections by generating
 * every string one edit away from a word, or two when no known word is one away. forLanguage
 * chains listFolders, listPath and readList. The constructor then gathers the characters of the
 * known words into a sorted _alphabet, which edits() uses for replacements and insertions. Lookups
 * and changes lower-case each word first.
 */
#include "core/spelling/frequencyChecker.h"

#include "core/base/functions.h"
#include "core/base/gzip.h"
#include "core/base/safeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
constexpr qint64 maxListFile = 256ll * 1024 * 1024;
const QString listSuffix = QStringLiteral(".json.gz");
} // namespace

QStringList frequencyChecker::listFolders()
{
    const QString env = qEnvironmentVariable("NARRIX_FREQUENCY_LISTS");
    // The variable replaces both default folders; "a::b" gives "a" and "b".
    if (!env.isEmpty())
        return env.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString sub = QStringLiteral("resources/dictionaries/lists");
    return {appPath(sub), QDir(writablePath(QStringLiteral("resources/dictionaries"))).filePath(QStringLiteral("lists"))};
}

QStringList frequencyChecker::languages()
{
    QStringList names;
    for (const QString &folder : listFolders()) {
        const QStringList files = QDir(folder).entryList({QLatin1Char('*') + listSuffix}, QDir::Files | QDir::Readable,
                                                         QDir::Name);
        for (const QString &f : files) {
            // "en.json.gz" gives "en"; a language found in several folders is listed once, where
            // it first appears.
            const QString name = f.left(f.size() - listSuffix.size());
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
    }
    return names;
}

QString frequencyChecker::listPath(const QString &language)
{
    // Names with '/' or ".." give an empty path without looking at the disk.
    if (language.isEmpty() || language.contains(QLatin1Char('/')) || language.contains(QLatin1String("..")))
        return QString();
    for (const QString &folder : listFolders()) {
        const QString path = QDir(folder).filePath(language + listSuffix);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

bool frequencyChecker::readList(const QString &path, wordCounts *words)
{
    words->clear();
    QByteArray data;
    QByteArray json;
    if (QFileInfo(path).size() > maxListFile || !safeFile::read(path, &data) || !gzip::decompress(data, &json))
        return false;
    const nlohmann::json list = nlohmann::json::parse(json.constData(), json.constData() + json.size(), nullptr, false);
    if (!list.is_object())
        return false;
    words->reserve(int(list.size()));
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Entries whose value is not a number are skipped, not treated as a failure.
        if (!it.value().is_number())
            continue;
        const QString word = QString::fromStdString(it.key()).toLower();
        // Keys differing only in case are merged: "The": 5 and "the": 3 give "the": 8; counts
        // below 1 count as 1.
        if (!word.isEmpty())
            (*words)[word] += qMax<qint64>(1, it.value().get<qint64>());
    }
    return true;
}

std::unique_ptr<frequencyChecker> frequencyChecker::forLanguage(const QString &language)
{
    const QString path = listPath(language);
    wordCounts words;
    if (path.isEmpty() || !readList(path, &words))
        return nullptr;
    return std::make_unique<frequencyChecker>(std::move(words));
}

frequencyChecker::frequencyChecker(wordCounts words)
    : _words(std::move(words))
{
    // Each distinct character once, sorted: words "ab" and "ba" give "ab".
    QSet<QChar> seen;
    for (auto it = _words.cbegin(); it != _words.cend(); ++it) {
        for (const QChar c : it.key())
            seen.insert(c);
    }
    _alphabet.reserve(seen.size());
    for (const QChar c : qAsConst(seen))
        _alphabet += c;
    std::sort(_alphabet.begin(), _alphabet.end());
}

bool frequencyChecker::knows(const QString &word) const
{
    return _words.contains(word.toLower());
}

void frequencyChecker::addWord(const QString &word, qint64 count)
{
    const QString w = word.toLower();
    _words[w] += count;
    // New characters are appended unsorted so candidates can use them at once; removeWord leaves
    // the alphabet as it is.
    for (const QChar c : w) {
        if (!_alphabet.contains(c))
            _alphabet += c;
    }
}

void frequencyChecker::removeWord(const QString &word)
{
    _words.remove(word.toLower());
}

// Every string one edit from the word, repeats included: n deletions, n - 1 swaps of neighbours,
// each other alphabet character at each place, and each alphabet character inserted at each of n +
// 1 places. For "ab" with alphabet "abc" that is 2 + 1 + 4 + 9 = 16 strings.
QStringList frequencyChecker::edits(const QString &word) const
{
    QStringList out;
    const int n = word.size();
    out.reserve(n * (2 * _alphabet.size() + 2) + _alphabet.size());
    for (int i = 0; i < n; ++i)
        out << word.left(i) + word.mid(i + 1);
    for (int i = 0; i + 1 < n; ++i) {
        QString t = word;
        t[i] = word.at(i + 1);
        t[i + 1] = word.at(i);
        out << t;
    }
    for (int i = 0; i < n; ++i) {
        for (const QChar c : _alphabet) {
            if (c == word.at(i))
                continue;
            QString t = word;
            t[i] = c;
            out << t;
        }
    }
    for (int i = 0; i <= n; ++i) {
        for (const QChar c : _alphabet)
            out << word.left(i) + c + word.mid(i);
    }
    return out;
}

QStringList frequencyChecker::candidates(const QString &word) const
{
    const QString w = word.toLower();
    QSet<QString> found;
    const QStringList first = edits(w);
    for (const QString &e : first) {
        // Edits can give back the word itself, as swapping the letters of "ll" does, so it is
        // dropped here.
        if (e != w && _words.contains(e))
            found.insert(e);
    }
    if (found.isEmpty()) {
        // Two edits away: the edits of the first round's edits.
        for (const QString &e : first) {
            for (const QString &e2 : edits(e)) {
                if (e2 != w && _words.contains(e2))
                    found.insert(e2);
            }
        }
    }
    QStringList list(found.cbegin(), found.cend());
    std::sort(list.begin(), list.end(), [this](const QString &a, const QString &b) {
        const qint64 ca = _words.value(a);
        const qint64 cb = _words.value(b);
        // Most used first; equal counts in alphabetical order.
        return ca != cb ? ca > cb : a < b;
    });
    return list;
}
