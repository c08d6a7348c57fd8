/*
 * Each process runs a QLocalServer named after its user id and process id. A second process writes
 * one line with an absolute project path, and the server answers raisedReply or notHereReply,
 * depending on the handler, then disconnects. raiseOwnerOf finds the process in the project's
 * lock, connects to that process's server, sends the path and waits for the whole reply line.
 */
#include "ui/session/instanceLink.h"

#include "core/project/projectLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {

// raiseOwnerOf compares the reply with this one byte for byte, and the newline marks where the
// reply ends.
const QByteArray raisedReply = QByteArrayLiteral("raised\n");
const QByteArray notHereReply = QByteArrayLiteral("not here\n");

} // namespace

instanceLink::instanceLink(raiseHandler handler, QObject *parent)
    : QObject(parent)
    , _handler(std::move(handler))
    , _server(new QLocalServer(this))
{
    // Only this user's programs may ask.
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(_server, &QLocalServer::newConnection, this, &instanceLink::answer);
}

QString instanceLink::serverName(qint64 pid)
{
    // The user id keeps different users' sockets apart; for uid 1000 and pid 4242 the name is
    // "narrix-1000-4242".
    return QStringLiteral("narrix-%1-%2").arg(getuid()).arg(pid);
}

bool instanceLink::listen()
{
    const QString name = serverName(QCoreApplication::applicationPid());
    // A socket left by a process of this id that is gone.
    QLocalServer::removeServer(name);
    return _server->listen(name);
}

void instanceLink::answer()
{
    // Several clients may be pending at once, so every pending connection is taken.
    while (QLocalSocket *socket = _server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The request may arrive split up, so canReadLine makes the reply wait until a full line
        // is there. Without a handler the answer is notHereReply.
        const auto reply = [this, socket] {
            if (!socket->canReadLine())
                return;
            const QString path = QString::fromUtf8(socket->readLine()).trimmed();
            socket->write(_handler && _handler(path) ? raisedReply : notHereReply);
            socket->flush();
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, socket, reply);
        // The line may have come with the connection.
        reply();
    }
}

bool instanceLink::raiseOwnerOf(const QString &projectPath, int timeoutMs)
{
    projectLock::holder holder;
    if (!projectLock::heldBy(projectPath, &holder) || !holder.local())
        return false;
    // Asking itself would block on its own server, which cannot answer during a synchronous wait.
    if (holder.pid == QCoreApplication::applicationPid())
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName(holder.pid));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // The path is made absolute so it does not depend on this process's working directory.
    socket.write(QFileInfo(projectPath).absoluteFilePath().toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray reply;
    // Reads until a newline arrives or a wait times out; a partial reply never equals raisedReply,
    // so it gives false.
    while (!reply.endsWith('\n') && socket.waitForReadyRead(timeoutMs))
        reply += socket.readAll();
    return reply == raisedReply;
}
