#pragma once
// Tooltips that preview the image a Markdown link points at. Shared by every
// Markdown editor for the life of the program: each address is fetched at
// most once at a time, and the result (the tooltip's HTML, or the reason it
// cannot be shown) is kept, so hovering again shows it without a new request.
//
// Only http, https and file addresses are fetched, remote ones only when the
// writer allowed it (the setting "remoteImagePreviews", off by default: a
// remote image tells its server when the book is being read); a download stops after
// maxBytes, and a local file must be a regular file (never a device or a
// pipe, which could be read without end).

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QTextEdit;

class ImageTooltip : public QObject
{
    Q_OBJECT
public:
    static ImageTooltip *instance();

    // Shows the image at `address` (or why it cannot be shown) as a tooltip
    // at the viewport position `position` of `editor`, fetching it first
    // when it is not known yet.
    void fromUrl(const QString &address, const QPoint &position, QTextEdit *editor);

    // What a known address shows: the tooltip HTML of its image, or the
    // error text; null while unknown.
    QString tooltipFor(const QString &address) const;
    bool isImage(const QString &address) const;
    // Network requests issued so far.
    int requestCount() const { return _requests; }
    void clearCache();
    // Whether http and https images are fetched (the settings store).
    static bool remoteAllowed();
    static void setRemoteAllowed(bool allowed);

    static constexpr qint64 maxBytes = 8 * 1024 * 1024;

signals:
    // The result for `address` is known (and was shown when its editor still exists).
    void resultReady(const QString &address);

private:
    explicit ImageTooltip(QObject *parent = nullptr);
    struct result {
        bool image = false;
        QString tooltip; // HTML of the image, or the error text
    };
    struct pending {
        QPoint position;
        QString address;
    };
    void storeImage(const QString &address, const QByteArray &data);
    void storeError(const QString &address, const QString &error);
    void readFile(const QString &address, const QString &path);
    void replyFinished(QNetworkReply *reply);
    void show(const QString &address, const QPoint &position);

    QHash<QString, result> _cache;
    QHash<QNetworkReply *, pending> _processing;
    QHash<QString, QNetworkReply *> _fetching;
    QNetworkAccessManager *_manager = nullptr;
    // The view that asked last; tooltips go to it while it exists.
    QPointer<QTextEdit> _editor;
    int _requests = 0;
};
