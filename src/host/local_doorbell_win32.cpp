/*
 * Passes one line between processes through Qt's local server and socket. listen() takes in each
 * pending connection, waits for a full line, hangs up and emits lineReceived; ring() connects,
 * writes and leaves, blocking its thread meanwhile.
 */
#ifdef _WIN32

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "host/local_doorbell.h"

namespace mirelo::host {

// A null server means not listening; the server is a child of the doorbell, which deletes it.
struct LocalDoorbell::Parts {
    QLocalServer* server = nullptr;
    QString error;
};

LocalDoorbell::LocalDoorbell(QObject* parent)
    : QObject(parent), parts_(std::make_unique<Parts>()) {}

LocalDoorbell::~LocalDoorbell() = default;

QString LocalDoorbell::errorString() const {
    return parts_->error;
}

bool LocalDoorbell::listen(const QString& name) {
    if (parts_->server != nullptr) {
        parts_->error = QStringLiteral("already listening");
        return false;
    }
    auto* server = new QLocalServer(this);
    // Must be set before listen(), which applies it as it creates the server.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        parts_->error = server->errorString();
        // Parts never saw this server, so a later listen() starts afresh.
        delete server;
        return false;
    }
    parts_->server = server;
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        // One signal may stand for several callers, so the queue is emptied.
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // A caller that sends no line in time is hung up on.
            QTimer::singleShot(kCallerWaitMs, socket, &QLocalSocket::disconnectFromServer);
            const auto take = [this, socket] {
                // Wait for more unless a line is complete or the limit is reached.
                if (!socket->canReadLine() && socket->bytesAvailable() < kMaxLineBytes) {
                    return;
                }
                const QByteArray line = socket->readLine(kMaxLineBytes);
                socket->disconnectFromServer();
                // A line cut off at the limit has no newline and is dropped.
                if (line.endsWith('\n')) {
                    emit lineReceived(line);
                }
            };
            connect(socket, &QLocalSocket::readyRead, this, take);
            // Bytes that came before readyRead was connected bring no signal of their own, so look
            // once now.
            take();
        }
    });
    return true;
}

bool LocalDoorbell::ring(const QString& name, const QByteArray& line, int waitMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    // Connecting and writing may each take up to waitMs.
    if (!socket.waitForConnected(waitMs)) {
        return false;
    }
    socket.write(line);
    const bool sent = socket.waitForBytesWritten(waitMs);
    socket.disconnectFromServer();
    return sent;
}

}  // namespace mirelo::host

#endif
