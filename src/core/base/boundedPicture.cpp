#include "core/base/boundedPicture.h"

#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>

namespace {

qint64 pixels(const QSize &size)
{
    return qint64(size.width()) * qint64(size.height());
}

// The decoder works at the scaled size itself only where the format says
// so; otherwise the whole picture is decoded first and then scaled. Even a
// decoder that scales reads every pixel (PNG inflates all its rows), so the
// whole picture stays bounded too, only more loosely: the time it takes.
bool decodesWithin(const QImageReader &reader, const QSize &full, const QSize &target)
{
    if (!full.isValid() || full.isEmpty())
        return false;
    if (target.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize))
        return pixels(target) <= boundedPicture::maxPixels && pixels(full) <= 4 * boundedPicture::maxPixels;
    return pixels(full) <= boundedPicture::maxPixels;
}

} // namespace

namespace boundedPicture {

bool fits(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    return reader.canRead() && decodesWithin(reader, reader.size(), QSize());
}

QImage read(const QString &path, const QSize &fitInto)
{
    if (!QFileInfo(path).isFile()) // never a pipe or a device
        return QImage();
    QImageReader reader(path);
    const QSize full = reader.size();
    const QSize target = fitInto.isValid() && full.isValid() ? full.scaled(fitInto, Qt::KeepAspectRatio) : QSize();
    if (!decodesWithin(reader, full, target))
        return QImage();
    if (target.isValid())
        reader.setScaledSize(target);
    return reader.read();
}

} // namespace boundedPicture
