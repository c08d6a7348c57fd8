/*
 * Compresses and decompresses whole buffers in gzip format with zlib. compress deflates in one
 * call into a buffer sized by deflateBound. decompress inflates in fixed 256 KiB chunks until the
 * stream ends, the input runs out or the size cap would be passed.
 */
#include "core/base/gzip.h"

#include <zlib.h>

namespace {
// Window bits 15 plus 16: a gzip header and trailer instead of zlib's.
constexpr int gzipWindow = 15 + 16;
constexpr int chunk = 256 * 1024;
} // namespace

QByteArray gzip::compress(const QByteArray &data)
{
    z_stream s{};
    if (deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, gzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    QByteArray out;
    // deflateBound gives the most deflate can produce for this input, so one Z_FINISH call can
    // finish the stream; the buffer is trimmed to total_out below.
    out.resize(int(deflateBound(&s, uLong(data.size()))) + 32);
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    s.avail_in = uInt(data.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    const int rc = deflate(&s, Z_FINISH);
    const auto written = int(s.total_out);
    deflateEnd(&s);
    // Anything short of Z_STREAM_END means the stream was not finished, so an empty array is
    // returned rather than a partial one.
    if (rc != Z_STREAM_END)
        return QByteArray();
    out.resize(written);
    return out;
}

bool gzip::decompress(const QByteArray &data, QByteArray *out, qint64 maxSize)
{
    out->clear();
    z_stream s{};
    if (inflateInit2(&s, gzipWindow) != Z_OK)
        return false;
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    s.avail_in = uInt(data.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        const int before = out->size();
        // Checked before each grow, so the output never exceeds maxSize; the cap is reported as
        // Z_MEM_ERROR, which fails the final test.
        if (before + chunk > maxSize) {
            rc = Z_MEM_ERROR;
            break;
        }
        out->resize(before + chunk);
        s.next_out = reinterpret_cast<Bytef *>(out->data() + before);
        s.avail_out = chunk;
        rc = inflate(&s, Z_NO_FLUSH);
        // Drops the unused tail of the chunk, so `out` holds only bytes inflate produced.
        out->resize(before + chunk - int(s.avail_out));
        // Z_BUF_ERROR with no input left means inflate cannot progress.
        if (rc == Z_BUF_ERROR && s.avail_in == 0)
            break; // the input ended before the stream did
    }
    inflateEnd(&s);
    // Anything after the end of the stream is not part of a list either.
    if (rc != Z_STREAM_END || s.avail_in != 0) {
        out->clear();
        return false;
    }
    return true;
}
