#pragma once
// A file read from a project: XML files keep their bytes, text files are
// decoded from UTF-8 (in a folder with line ends turned into "\n").

#include <QByteArray>
#include <QMap>
#include <QString>

struct loadedFile {
    bool xml = false;
    QString text;
    QByteArray bytes;
};

// The files of a project by relative path.
using loadedFiles = QMap<QString, loadedFile>;
