#pragma once
// One window per project: each running program listens on a local socket
// named after its process, and a program about to open a project whose lock
// another running program of ours holds asks that one to bring its window
// forward instead. The lock file names the process to ask.

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

class instanceLink : public QObject
{
    Q_OBJECT
public:
    // Answers whether `projectPath` is open here (and brings it forward).
    using raiseHandler = std::function<bool(const QString &projectPath)>;

    explicit instanceLink(raiseHandler handler, QObject *parent = nullptr);
    // Listens under this process's name; false when that failed.
    bool listen();

    // Asks the program holding the lock of `projectPath` (one of ours, on
    // this machine) to show it; true when it did. Waits at most `timeoutMs`.
    static bool raiseOwnerOf(const QString &projectPath, int timeoutMs = 3000);
    // The socket name of the program running as process `pid`.
    static QString serverName(qint64 pid);

private:
    void answer();

    raiseHandler _handler;
    QLocalServer *_server = nullptr;
};
