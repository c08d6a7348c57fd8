#include "core/text/linkTarget.h"

#include <QDir>
#include <QFileInfo>

namespace {

// True when `path` (resolved through links) lies in `folder` or below.
bool inside(const QString &folder, const QString &path)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo target(path);
    // A file that does not exist is judged by the folder that would hold it.
    const QString resolved = target.exists() ? target.canonicalFilePath()
                                             : QFileInfo(target.absolutePath()).canonicalFilePath();
    if (root.isEmpty() || resolved.isEmpty())
        return false;
    return resolved == root || resolved.startsWith(root + QLatin1Char('/'));
}

} // namespace

linkTarget::linkTarget(const QString &address, const QString &projectPath)
    : _address(address.trimmed())
{
    // An automatic link <me@example.org> is a mail address.
    const bool mail = !_address.contains(QLatin1Char(':')) && !_address.contains(QLatin1Char('/')) &&
                      _address.count(QLatin1Char('@')) == 1;
    const QUrl url(mail ? QStringLiteral("mailto:") + _address : _address);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        _kind = url.isValid() ? kind::web : kind::other;
        _url = url;
        return;
    }
    _url = url;
    QString file;
    if (scheme == QLatin1String("file"))
        file = url.toLocalFile();
    else if (scheme.isEmpty())
        file = QUrl::fromPercentEncoding(_address.toUtf8());
    else
        return; // another scheme
    if (projectPath.isEmpty() || file.isEmpty())
        return;
    const QString folder = QFileInfo(projectPath).absolutePath();
    const QString absolute = QDir::isAbsolutePath(file) ? file : QDir(folder).absoluteFilePath(file);
    _url = QUrl::fromLocalFile(QDir::cleanPath(absolute));
    if (inside(folder, absolute))
        _kind = kind::projectFile;
}
