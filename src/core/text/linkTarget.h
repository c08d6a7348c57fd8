#pragma once
// Where a link of a text leads, before it is opened: a web or mail address
// (http, https, mailto), a file inside the project's folder, or anything
// else (another scheme, a file outside the project: what a received project
// must not open unasked). Relative paths are read from the project's folder.

#include <QString>
#include <QUrl>

class linkTarget
{
public:
    enum class kind { web, projectFile, other };

    // `projectPath` is the project file; empty when none is open (no file
    // then counts as inside).
    linkTarget(const QString &address, const QString &projectPath);

    kind what() const { return _kind; }
    // What to open: the web address, or the file as a local URL.
    QUrl url() const { return _url; }
    // The address as written, escaped for a rich-text tooltip.
    QString escapedAddress() const { return _address.toHtmlEscaped(); }

private:
    QString _address;
    kind _kind = kind::other;
    QUrl _url;
};
