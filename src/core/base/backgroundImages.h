#pragma once
// The background pictures of the cork board and of the full-screen themes:
// files in "resources/backgrounds" below the application folder and below the
// writable data folder, referred to by file name alone (findBackground looks
// the name up, the application's folder first).

#include <QString>
#include <QStringList>

// Full paths of every ".jpg", ".jpeg" or ".png" (any letter case) of the two
// folders, the application's first, each folder's files by name.
QStringList backgroundImageFiles();

// Makes the picture at `source` available under a name that findBackground
// resolves to the same picture, and returns that name. A picture that is
// already there under its own name (in either folder, or `source` itself) is
// reused; otherwise it is copied into the writable folder, under its own name
// when no file answers to that name, else as "name_1.ext", "name_2.ext"...
// Nothing is ever written over. Empty, with `error` set, when the copy fails.
QString addBackgroundImage(const QString &source, QString *error = nullptr);
