/*
 * Debounces a QFileSystemWatcher: every folder or file change restarts one single-shot timer, and
 * changed() fires only after a quiet spell with no further change (700 ms unless setQuietDelay()
 * says otherwise).
 */
#include "core/project/projectWatcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

projectWatcher::projectWatcher(QObject *parent)
    : QObject(parent)
    , _watcher(new QFileSystemWatcher(this))
    , _quiet(new QTimer(this))
{
    _quiet->setSingleShot(true);
    _quiet->setInterval(700);
    // A save of many files is one change: wait for the burst to end.
    connect(_watcher, &QFileSystemWatcher::directoryChanged, _quiet, qOverload<>(&QTimer::start));
    connect(_watcher, &QFileSystemWatcher::fileChanged, _quiet, qOverload<>(&QTimer::start));
    connect(_quiet, &QTimer::timeout, this, &projectWatcher::changed);
}

void projectWatcher::setQuietDelay(int ms)
{
    _quiet->setInterval(ms);
}

void projectWatcher::watch(const QStringList &folders, const QStringList &files)
{
    // Everything watched so far is dropped and a pending notice cancelled, so a notice from the
    // previous paths never arrives after the switch.
    const QStringList old = _watcher->directories() + _watcher->files();
    if (!old.isEmpty())
        _watcher->removePaths(old);
    _quiet->stop();
    QStringList paths;
    // Only folders and files that exist right now are added.
    for (const QString &folder : folders) {
        if (QFileInfo(folder).isDir())
            paths << folder;
    }
    for (const QString &file : files) {
        if (QFileInfo(file).isFile())
            paths << file;
    }
    if (!paths.isEmpty())
        _watcher->addPaths(paths);
}
