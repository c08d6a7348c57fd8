#pragma once
#include <QList>
#include <QPair>
#include <QString>

// The program's version, shown in the about box and by narrix-cli --version.
QString getVersion();

// The libraries the program runs with and their versions, as the about box
// lists them: Qt, libxml2, libzip, md4c.
QList<QPair<QString, QString>> libraryVersions();
