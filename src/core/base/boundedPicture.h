#pragma once
// Decoding pictures whose size nobody vouches for (the background folders, a
// theme's picture) within a bound: a file of a few hundred kilobytes may
// declare 40,000 x 40,000 pixels, which would take gigabytes once decoded.
// The size a picture declares is read first; one larger than the bound is
// not decoded, and a thumbnail is decoded at its small size where the format
// allows it (JPEG), so that only the small picture is ever held.

#include <QImage>
#include <QSize>
#include <QString>

namespace boundedPicture {

// 64 million pixels (256 MB decoded): more than any screen or photograph
// needs for a background. A thumbnail decoded at its small size by the
// format's own decoder may come from a picture of four times as many.
constexpr qint64 maxPixels = qint64(64) << 20;

// True when the picture at `path` can be read and decodes within the bound.
bool fits(const QString &path);

// The picture at `path`, scaled to fit within `fitInto` (keeping its
// proportions) when that is valid; a null image when it cannot be read or
// would not decode within the bound.
QImage read(const QString &path, const QSize &fitInto = QSize());

} // namespace boundedPicture
