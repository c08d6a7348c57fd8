#pragma once
// Follows the folders of an open project on disk and says, a moment after
// the last of a burst of changes, that something may have changed there. The
// caller compares with what it read or wrote (projectDocument::
// outsideChanges): its own saves raise the notice too.

#include <QObject>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

class projectWatcher : public QObject
{
    Q_OBJECT
public:
    explicit projectWatcher(QObject *parent = nullptr);

    // Follows these folders and files from now on (a file rewritten in
    // place changes no folder); empty lists stop.
    void watch(const QStringList &folders, const QStringList &files);
    // Delay after the last change before changed() (milliseconds).
    void setQuietDelay(int ms);

signals:
    void changed();

private:
    QFileSystemWatcher *_watcher = nullptr;
    QTimer *_quiet = nullptr;
};
