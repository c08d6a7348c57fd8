/*
 * Reads zip archives held in memory and builds them in memory through libzip. read() opens a
 * read-only archive over the caller's bytes, skips directory entries and inflates every other
 * entry with readEntry(), which holds it to a readBudget both by declared size and by the bytes
 * actually produced. build() opens an archive over an empty buffer source kept alive with
 * zip_source_keep(), adds each entry as a buffer source over its data with deflate level 6 and one
 * shared timestamp, and after zip_close() copies the written bytes out with takeSourceBytes().
 * write() hands those bytes to safeFile::write().
 */
#include "core/storage/zipArchive.h"

#include "core/base/readBudget.h"
#include "core/base/safeFile.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <ctime>
#include <zip.h>

namespace {

struct Tr
{
    // Gives the free functions of this file tr() in the "zipArchive" translation context.
    Q_DECLARE_TR_FUNCTIONS(zipArchive)
};

void setError(QString *error, const QString &message)
{
    // A null error pointer is allowed; the message is then dropped.
    if (error)
        *error = message;
}

// Level 6 is zlib's usual trade-off; libzip would otherwise take 9, which is
// several times slower on text for a few bytes less.
constexpr zip_uint32_t compressionLevel = 6;

// An archive without entries: libzip writes nothing at all for it.
QByteArray emptyArchive()
{
    // 22 bytes: the four-byte signature that looksLikeZip() accepts, followed by zeros.
    QByteArray end(22, '\0');
    end[0] = 'P';
    end[1] = 'K';
    end[2] = 5;
    end[3] = 6;
    return end;
}

QString zipErrorText(zip_error_t *error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// refused: the budget turned the entry down, by declared or by actual size; failed: libzip could
// not open or inflate it.
enum class entryRead { ok, failed, refused };

// The entry's declared size is weighed before anything is allocated, and
// reading stops at the allowance whatever the entry declared.
entryRead readEntry(zip_t *za, zip_uint64_t index, const QString &shownName, readBudget *budget,
                    QByteArray *data, QString *error)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // The declared size is capped at 2^62 so that a huge value from a damaged header cannot turn
    // negative as a qint64. When the stat fails or gives no size, this check is skipped and only
    // the running limit below applies.
    if (zip_stat_index(za, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
        && !budget->admit(shownName, qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(1) << 62))))
        return entryRead::refused;
    // Taken once, after admit(), it bounds the inflated bytes of this entry.
    const qint64 allowance = budget->allowance();
    zip_file_t *file = zip_fopen_index(za, index, 0);
    if (!file) {
        setError(error, zipErrorText(zip_get_error(za)));
        return entryRead::failed;
    }
    // Grow with the data actually read rather than trusting the stored size.
    QByteArray content;
    char buffer[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
        // Checked before appending: with an allowance of 100000, a first read of 65536 bytes is
        // kept, the second would bring the total to 131072, so the entry is refused while holding
        // no more than 65536 bytes.
        if (content.size() + qint64(n) > allowance) {
            zip_fclose(file);
            // The budget is given the size actually reached, since the declared size may have
            // passed its check; read() takes its message from the budget's last refusal.
            budget->admit(shownName, content.size() + qint64(n));
            return entryRead::refused;
        }
        content.append(buffer, int(n));
    }
    // A negative result is a read or inflate error; zero ends the loop normally.
    if (n < 0) {
        setError(error, zipErrorText(zip_file_get_error(file)));
        zip_fclose(file);
        return entryRead::failed;
    }
    zip_fclose(file);
    // Only entries read in full are charged to the budget, by their inflated size.
    budget->spend(content.size());
    *data = std::move(content);
    return entryRead::ok;
}

QByteArray takeSourceBytes(zip_source_t *src, QString *error)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // After zip_close() the source holds the finished archive; its size must be known to allocate
    // the result in one piece.
    if (zip_source_stat(src, &st) < 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(src) < 0) {
        setError(error, zipErrorText(zip_source_error(src)));
        return QByteArray();
    }
    QByteArray bytes;
    bytes.resize(int(st.size));
    const zip_int64_t n = zip_source_read(src, bytes.data(), st.size);
    zip_source_close(src);
    // A short read counts as failure, so a partial archive is never returned.
    if (n < 0 || zip_uint64_t(n) != st.size) {
        setError(error, zipErrorText(zip_source_error(src)));
        return QByteArray();
    }
    return bytes;
}

} // namespace

namespace zipArchive {

bool looksLikeZip(const QByteArray &head)
{
    // Only the first four bytes are compared; nothing past them is checked.
    return head.startsWith(QByteArray("PK\x03\x04", 4)) || head.startsWith(QByteArray("PK\x05\x06", 4))
           || head.startsWith(QByteArray("PK\x07\x08", 4));
}

readStatus read(const QByteArray &archive, QList<zipEntry> *entries, QString *error, const QString &displayName,
                readBudget *budget)
{
    // Without a caller's budget a local one with default limits applies, and a refusal then
    // becomes an error below instead of a skipped entry.
    readBudget defaultBudget;
    readBudget *limits = budget ? budget : &defaultBudget;
    const QString name = displayName.isEmpty() ? Tr::tr("the archive") : QDir::toNativeSeparators(displayName);
    if (archive.isEmpty()) // libzip would take it for an archive without entries
        return readStatus::notZip;
    zip_error_t zerr;
    zip_error_init(&zerr);
    // With freep 0 the source reads the caller's bytes in place, so `archive` must stay alive
    // until the archive is discarded, which happens before every return below.
    zip_source_t *src = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &zerr);
    if (!src) {
        setError(error, Tr::tr("Cannot read %1: %2").arg(name, zipErrorText(&zerr)));
        zip_error_fini(&zerr);
        return readStatus::corrupt;
    }
    zip_t *za = zip_open_from_source(src, ZIP_RDONLY, &zerr);
    if (!za) {
        // ZIP_ER_NOZIP alone is not enough for notZip: bytes that start with a zip signature but
        // cannot be opened count as corrupt.
        const bool notZip = zip_error_code_zip(&zerr) == ZIP_ER_NOZIP && !looksLikeZip(archive);
        setError(error, Tr::tr("%1 is not a readable zip archive (%2).").arg(name, zipErrorText(&zerr)));
        // On failure the source was not taken by an archive, so it is freed here; on success
        // zip_discard() releases it with the archive.
        zip_source_free(src);
        zip_error_fini(&zerr);
        return notZip ? readStatus::notZip : readStatus::corrupt;
    }
    zip_error_fini(&zerr);

    QList<zipEntry> result;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // Names are decoded by libzip's encoding guess; entries without a name are skipped.
        const char *raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        zipEntry entry;
        entry.name = QString::fromUtf8(raw);
        if (entry.name.endsWith(QLatin1Char('/')))
            continue;
        QString entryError;
        const QString shownEntry = Tr::tr("The entry %1 of %2").arg(entry.name, name);
        const entryRead status = readEntry(za, zip_uint64_t(i), shownEntry, limits, &entry.data, &entryError);
        // With a caller's budget a refused entry is simply left out, and the budget keeps the
        // record.
        if (status == entryRead::refused && budget)
            continue;
        // Any other failure drops every entry read so far; *entries is only assigned after the
        // whole loop succeeds.
        if (status != entryRead::ok) {
            setError(error, status == entryRead::refused
                                ? limits->refusals().constLast()
                                : Tr::tr("Cannot read the entry %1 of %2: %3").arg(entry.name, name, entryError));
            zip_discard(za);
            return readStatus::corrupt;
        }
        result.append(std::move(entry));
    }
    // Read-only, so the archive is discarded rather than closed.
    zip_discard(za);
    *entries = std::move(result);
    return readStatus::ok;
}

QByteArray build(const QList<zipEntry> &entries, QString *error)
{
    // Never empty, so an empty result from build() still means failure.
    if (entries.isEmpty())
        return emptyArchive();
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t *out = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    // ZIP_TRUNCATE starts an empty archive in the fresh buffer source; on failure only the source,
    // if created, needs freeing.
    zip_t *za = out ? zip_open_from_source(out, ZIP_TRUNCATE, &zerr) : nullptr;
    if (!za) {
        setError(error, Tr::tr("Cannot create a zip archive: %1").arg(zipErrorText(&zerr)));
        if (out)
            zip_source_free(out);
        zip_error_fini(&zerr);
        return QByteArray();
    }
    zip_error_fini(&zerr);
    // The extra reference keeps `out` alive when zip_close() or zip_discard() frees the archive
    // that owns it; the later zip_source_free() calls drop it.
    zip_source_keep(out);

    const time_t now = std::time(nullptr);
    for (const zipEntry &entry : entries) {
        // The entry's bytes are used in place until zip_close(), so the caller's list must not
        // change before then.
        zip_source_t *src = zip_source_buffer(za, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        const QByteArray name = entry.name.toUtf8();
        const zip_int64_t index = src ? zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // zip_file_add() did not take the source, so it is freed here before the archive and
            // the kept output are released.
            if (src)
                zip_source_free(src);
            setError(error, Tr::tr("Cannot add %1 to the archive: %2").arg(entry.name, zipErrorText(zip_get_error(za))));
            zip_discard(za);
            zip_source_free(out);
            return QByteArray();
        }
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, compressionLevel);
        zip_file_set_mtime(za, zip_uint64_t(index), now, 0);
    }
    // zip_close() compresses and writes every entry into `out`; the error text is read from za
    // before zip_discard() frees it.
    if (zip_close(za) < 0) {
        setError(error, Tr::tr("Cannot write the zip archive: %1").arg(zipErrorText(zip_get_error(za))));
        zip_discard(za);
        zip_source_free(out);
        return QByteArray();
    }
    // On failure takeSourceBytes() has already set `error` and returns an empty array.
    QByteArray bytes = takeSourceBytes(out, error);
    zip_source_free(out);
    return bytes;
}

bool write(const QString &path, const QList<zipEntry> &entries, QString *error)
{
    const QByteArray bytes = build(entries, error);
    // build() gives at least the 22-byte record for no entries, so an empty array here means
    // failure with `error` already set.
    if (bytes.isEmpty())
        return false;
    return safeFile::write(path, bytes, error);
}

} // namespace zipArchive
