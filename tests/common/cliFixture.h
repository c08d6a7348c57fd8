#pragma once
// Copies a project of tests/data/cli (its ".tvr" file and its folder, hidden
// files too) into `folder`; returns the copy's ".tvr" path, empty on failure.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

inline QString copyCliFixture(const QString &name, const QDir &folder)
{
    const QString source = QStringLiteral(NARRIX_TEST_DATA "/cli/") + name;
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = folder.filePath(name + "/" + QDir(source).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return QString();
    }
    if (!QFile::copy(source + ".tvr", folder.filePath(name + ".tvr")))
        return QString();
    return folder.filePath(name + ".tvr");
}
