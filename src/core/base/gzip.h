#pragma once
// Gzip-compressed data in memory: custom word lists, frequency lists and
// their indexes are small enough to be read and written whole.

#include <QByteArray>

namespace gzip {

QByteArray compress(const QByteArray &data);
// False for data that is not one complete gzip stream, or whose content
// would exceed `maxSize` bytes (a list is never that large; a hostile file
// could be).
bool decompress(const QByteArray &data, QByteArray *out, qint64 maxSize = 512ll * 1024 * 1024);

} // namespace gzip
