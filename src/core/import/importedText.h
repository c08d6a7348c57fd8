#pragma once
// Reading the files of an import: regular files only (a FIFO or a device
// would block the program or never end), strict UTF-8, one kind of line end.

#include <QByteArray>
#include <QString>

class importedText
{
public:
    importedText() = delete;

    // The bytes of a regular file; false with the reason otherwise.
    static bool readFile(const QString &path, QByteArray *bytes, QString *error);
    // The text of UTF-8 bytes without a byte-order mark; false (and nothing
    // decoded) when they are not valid UTF-8.
    static bool decodeUtf8(const QByteArray &bytes, QString *text);
    // Carriage returns before line feeds, and lone ones, become line feeds.
    static QString unifyLineEnds(QString text);
};
