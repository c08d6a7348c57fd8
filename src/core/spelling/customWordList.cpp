/*
 * Keeps the set of words a user added to one dictionary. The set is read from its file when the
 * object is built and written back whole after each add or remove that changes it. key() puts
 * every word in the form the set holds, so contains, add, remove and load agree on it. encode and
 * decode turn a word list into the bytes of either stored form and back. When load cannot decode
 * the file, it moves the file aside and starts empty, or clears the path so that no later write
 * touches it.
 */
#include "core/spelling/customWordList.h"

#include "core/base/gzip.h"
#include "core/base/logging.h"
#include "core/base/safeFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(customWordList)
};
// A list of words this large is no list of words.
constexpr qint64 maxListFile = 64ll * 1024 * 1024;
} // namespace

customWordList::customWordList(const QString &path, storedForm form)
    : _path(path)
    , _form(form)
{
    load();
}

QString customWordList::key(const QString &word) const
{
    // In the gzip form "Paris" and "paris" are one entry; in plain lines they are two.
    return _form == gzipJson ? word.toLower() : word;
}

bool customWordList::contains(const QString &word) const
{
    return _words.contains(key(word));
}

bool customWordList::add(const QString &word)
{
    const QString k = key(word.trimmed());
    // A newline would become a line break in the plain form and be read back as two words. An
    // empty or already present word returns false without writing.
    if (k.isEmpty() || k.contains(QLatin1Char('\n')) || _words.contains(k))
        return false;
    // The word goes in before the write, so it stays for this run even when write() fails and add
    // returns false.
    _words.insert(k);
    return write();
}

bool customWordList::remove(const QString &word)
{
    if (!_words.remove(key(word.trimmed())))
        return false;
    return write();
}

QStringList customWordList::words() const
{
    QStringList list(_words.cbegin(), _words.cend());
    // QSet's order is unspecified; sorting gives the same file content for the same words.
    std::sort(list.begin(), list.end());
    return list;
}

QByteArray customWordList::encode(const QStringList &words, storedForm form)
{
    if (form == plainLines) {
        QByteArray text;
        for (const QString &w : words)
            text += w.toUtf8() + '\n';
        return text;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const QString &w : words)
        list.push_back(w.toStdString());
    // ensure_ascii: non-ASCII characters as \u escapes.
    const std::string text = list.dump(-1, ' ', true);
    return gzip::compress(QByteArray::fromStdString(text));
}

bool customWordList::decode(const QByteArray &data, storedForm form, QStringList *words)
{
    words->clear();
    if (form == plainLines) {
        const QString text = QString::fromUtf8(data);
        // QString::fromUtf8 puts U+FFFD where bytes are not valid UTF-8; that, or a NUL byte,
        // marks binary data.
        if (text.contains(QChar::ReplacementCharacter) || data.contains('\0'))
            return false; // not text
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            // Trimming also drops a carriage return, so CR LF lines read the same; blank lines and
            // lines starting with # are skipped.
            const QString w = line.trimmed();
            if (!w.isEmpty() && !w.startsWith(QLatin1Char('#')))
                *words << w;
        }
        return true;
    }
    QByteArray json;
    if (!gzip::decompress(data, &json, maxListFile))
        return false;
    const nlohmann::json list = nlohmann::json::parse(json.constData(), json.constData() + json.size(), nullptr, false);
    if (!list.is_array())
        return false;
    for (const nlohmann::json &w : list) {
        // One element that is not a string fails the whole list; words then holds those read
        // before it.
        if (!w.is_string())
            return false;
        *words << QString::fromStdString(w.get<std::string>());
    }
    return true;
}

void customWordList::load()
{
    const QFileInfo info(_path);
    // A missing path is created as an empty list. A symbolic link whose target is missing goes on
    // to the read, fails isFile, and is moved aside.
    if (!info.exists() && !info.isSymLink()) {
        if (!write())
            qCWarning(lcSpelling) << "cannot create the custom word list" << _path << ':' << _problem;
        return;
    }
    QByteArray data;
    QStringList words;
    QString error;
    bool ok = info.isFile() && info.size() <= maxListFile && safeFile::read(_path, &data, &error);
    ok = ok && decode(data, _form, &words);
    if (ok) {
        for (const QString &w : qAsConst(words))
            _words.insert(key(w));
        return;
    }
    // Never written over: the words in it may be recoverable by hand.
    const QString aside = _path + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    if (safeFile::rename(_path, aside, &error)) {
        _setAside = aside;
        _problem = Tr::tr("The custom word list %1 could not be read; it was kept as %2 and the list starts empty.")
                       .arg(_path, aside);
        write(); // in its place now: the unreadable one is safe aside
    } else {
        _problem = Tr::tr("The custom word list %1 could not be read and was left as it is (%2); "
                          "words added now are kept for this session only.")
                       .arg(_path, error);
        // With the path empty, write() returns false from now on and path() returns an empty
        // string.
        _path.clear(); // nothing is written over it
    }
    qCWarning(lcSpelling).noquote() << _problem;
}

bool customWordList::write()
{
    if (_path.isEmpty())
        return false;
    const QByteArray data = encode(words(), _form);
    QString error;
    // An empty plain-lines file is a valid empty list; empty gzip output means compression failed.
    if (data.isEmpty() && _form == gzipJson) {
        _problem = Tr::tr("The custom word list %1 could not be compressed.").arg(_path);
        return false;
    }
    if (!safeFile::write(_path, data, &error)) {
        _problem = error;
        qCWarning(lcSpelling).noquote() << "cannot write the custom word list:" << error;
        return false;
    }
    return true;
}
