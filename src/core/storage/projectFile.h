#pragma once
// One file of the set a project save writes: text as UTF-8 with "\n" line
// ends, XML as bytes.

#include <QByteArray>
#include <QString>

struct projectFile {
    QString path;
    QByteArray content;
};
