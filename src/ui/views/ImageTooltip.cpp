/*
 * Turns image addresses into tooltip text and shows it over a text editor. fromUrl answers from
 * _cache when it can. Otherwise it reads a file address at once, stores an error for other schemes
 * or for refused remote addresses, or starts one request for an allowed http or https address.
 * That request is tracked both in _processing (reply to place and address) and in _fetching
 * (address to reply). replyFinished drops both entries and stores the image or error through
 * storeImage or storeError. show then displays the cached entry and emits resultReady, so each
 * path into show runs after the address has been cached.
 */
#include "ui/views/ImageTooltip.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTextEdit>
#include <QToolTip>
#include <QUrl>

ImageTooltip *ImageTooltip::instance()
{
    // One object, parented to qApp, so qApp must exist before the first call; the QPointer notices
    // when that object is destroyed, and the next call makes a new one.
    static QPointer<ImageTooltip> tooltip;
    if (!tooltip)
        tooltip = new ImageTooltip(qApp);
    return tooltip;
}

ImageTooltip::ImageTooltip(QObject *parent)
    : QObject(parent)
    , _manager(new QNetworkAccessManager(this))
{
    // Each reply of this manager ends in replyFinished, whatever its outcome, aborts included.
    connect(_manager, &QNetworkAccessManager::finished, this, &ImageTooltip::replyFinished);
}

QString ImageTooltip::tooltipFor(const QString &address) const
{
    return _cache.contains(address) ? _cache.value(address).tooltip : QString();
}

bool ImageTooltip::isImage(const QString &address) const
{
    // An unknown address reads as a default entry, so it counts as no image.
    return _cache.value(address).image;
}

void ImageTooltip::clearCache()
{
    // Only finished results go; requests still running stay in _processing and _fetching and store
    // their result when they end.
    _cache.clear();
}

void ImageTooltip::fromUrl(const QString &address, const QPoint &position, QTextEdit *editor)
{
    // Set before any early return, so even a result still downloading appears in the editor that
    // asked last.
    _editor = editor;
    if (_cache.contains(address)) {
        show(address, position);
        return;
    }
    // An address already being fetched gets no second request; only the spot where its tooltip
    // will appear moves, as when the mouse keeps moving over the link during the download.
    if (QNetworkReply *reply = _fetching.value(address)) {
        _processing[reply].position = position; // shown where the mouse is now
        return;
    }
    const QUrl url(address);
    // Lowercased so that HTTP: or File: take the same branches; an address with no scheme, such as
    // a relative path, ends in the error below.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file")) {
        // Read synchronously, so the result is cached before show runs.
        readFile(address, url.toLocalFile());
        show(address, position);
        return;
    }
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        storeError(address, tr("Only http, https and file addresses are shown."));
        show(address, position);
        return;
    }
    if (!remoteAllowed()) {
        storeError(address, tr("Remote images are not shown unless allowed in the settings (General): fetching one "
                               "tells its server that the book is being read."));
        show(address, position);
        return;
    }
    QNetworkRequest request(url);
    // Redirects are followed, except from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = _manager->get(request);
    // Counts only requests actually sent: cache hits, local files and refusals are not counted.
    ++_requests;
    _processing.insert(reply, {position, address});
    _fetching.insert(address, reply);
    // Stops a download that grows past the limit, whatever the server announced.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // total is -1 while the size is unknown, and then only the bytes received count; a server
        // announcing 10 MiB against the 8 MiB limit is stopped at the first progress report.
        if (received > maxBytes || total > maxBytes) {
            // Marked before abort, because the abort ends the reply with a cancellation error that
            // replyFinished must report as a size error instead.
            reply->setProperty("tooLarge", true);
            reply->abort();
        }
    });
}

void ImageTooltip::readFile(const QString &address, const QString &path)
{
    const QFileInfo info(path);
    // isFile is false for a missing path and for a directory, so both get this message.
    if (!info.isFile()) {
        storeError(address, tr("No image file at %1.").arg(path));
        return;
    }
    if (info.size() > maxBytes) {
        storeError(address, tr("The image is too large to be shown."));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        storeError(address, file.errorString());
        return;
    }
    // The read stays capped even after the size check, in case the file grew in between.
    storeImage(address, file.read(maxBytes));
}

void ImageTooltip::replyFinished(QNetworkReply *reply)
{
    // Deleted later rather than now, since this slot still reads the reply.
    reply->deleteLater();
    // take on an unknown reply yields an empty pending whose address is null, and such a reply is
    // dropped after cleanup.
    const pending request = _processing.take(reply);
    _fetching.remove(request.address);
    if (request.address.isNull())
        return;
    // The size mark is tested before the error, because an aborted reply also carries an error.
    if (reply->property("tooLarge").toBool())
        storeError(request.address, tr("The image is too large to be shown."));
    else if (reply->error() != QNetworkReply::NoError)
        storeError(request.address, reply->errorString());
    else
        storeImage(request.address, reply->read(maxBytes));
    show(request.address, request.position);
}

void ImageTooltip::storeImage(const QString &address, const QByteArray &data)
{
    QImage image;
    // Anything QImage cannot decode, empty or truncated data included, becomes an error entry.
    if (!image.loadFromData(data) || image.isNull()) {
        storeError(address, tr("The image could not be read."));
        return;
    }
    // Fitted into 800 by 600, keeping proportions: 1600 by 900 becomes 800 by 450, and 1000 by
    // 1000 becomes 600 by 600; smaller images keep their size.
    if (image.width() > 800 || image.height() > 600)
        image = image.scaled(800, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Encoded once: a tooltip follows the mouse and is shown again and again.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 100);
    // The PNG travels inside the HTML as a base64 data address, so the tooltip needs no file or
    // further request.
    const QString html = QStringLiteral("<p><img src='data:image/png;base64,%1'></p>")
                             .arg(QString::fromLatin1(png.toBase64()));
    _cache.insert(address, {true, html});
}

void ImageTooltip::storeError(const QString &address, const QString &error)
{
    // An error replaces any earlier result for the address and is shown on each later hover until
    // the cache is cleared.
    _cache.insert(address, {false, error});
}

bool ImageTooltip::remoteAllowed()
{
    // Read from the settings store on each call, so a change applies at the next hover; a missing
    // value means off.
    return QSettings().value(QStringLiteral("remoteImagePreviews"), false).toBool();
}

void ImageTooltip::setRemoteAllowed(bool allowed)
{
    QSettings().setValue(QStringLiteral("remoteImagePreviews"), allowed);
    // What was refused is asked again.
    instance()->clearCache();
}

void ImageTooltip::show(const QString &address, const QPoint &position)
{
    if (_editor) {
        // position is in viewport coordinates, hence the mapping through the viewport.
        const QPoint global = _editor->viewport()->mapToGlobal(position);
        const auto &entry = _cache.value(address);
        // An error names addresses from the text: never read as markup.
        QToolTip::showText(global, entry.image ? entry.tooltip : Qt::convertFromPlainText(entry.tooltip), _editor);
    }
    // Emitted even when the editor is gone and nothing was shown.
    emit resultReady(address);
}
