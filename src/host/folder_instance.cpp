#include "host/folder_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace mirelo::host {
namespace {

const QByteArray kOpenRequest = QByteArrayLiteral("open\n");
constexpr int kHandOverMs = 5000;
constexpr int kSocketWaitMs = 500;

QString userName() {
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

// Made as the store makes it: the user's only.
bool makeFolder(const QString& dataDir) {
    if (QDir(dataDir).exists()) {
        return true;
    }
    if (!QDir().mkpath(dataDir)) {
        return false;
    }
    QFile::setPermissions(dataDir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

}  // namespace

FolderInstance::FolderInstance(QString dataDir) : dataDir_(std::move(dataDir)) {}

FolderInstance::~FolderInstance() = default;

QString FolderInstance::serverNameFor(const QString& dataDir) {
    const QString canonical = QDir(dataDir).canonicalPath();
    const QByteArray hash =
        QCryptographicHash::hash((userName() + QLatin1Char('\n') + canonical).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    return QStringLiteral("mirelo-") + QString::fromLatin1(hash);
}

bool FolderInstance::holdWithoutWindow() {
    if (dataDir_.isEmpty() || !makeFolder(dataDir_)) {
        return true;
    }
    lock_ =
        std::make_unique<QLockFile>(QDir(dataDir_).filePath(QString::fromLatin1(kLockFileName)));
    lock_->setStaleLockTime(std::chrono::milliseconds(0));
    return lock_->tryLock(0) || lock_->error() != QLockFile::LockFailedError;
}

FolderInstance::Claim FolderInstance::claim() {
    if (dataDir_.isEmpty() || !makeFolder(dataDir_)) {
        return Claim::unguarded;
    }
    const QString name = serverNameFor(dataDir_);
    lock_ =
        std::make_unique<QLockFile>(QDir(dataDir_).filePath(QString::fromLatin1(kLockFileName)));
    // Never stale by age: only a lock whose program is gone is taken over.
    lock_->setStaleLockTime(std::chrono::milliseconds(0));
    const QDeadlineTimer deadline(kHandOverMs);
    while (true) {
        if (lock_->tryLock(0)) {
            return _listen(name) ? Claim::first : Claim::unguarded;
        }
        if (lock_->error() != QLockFile::LockFailedError) {
            return Claim::unguarded;  // no lock can be made here
        }
        if (_knock(name)) {
            return Claim::handedOver;
        }
        // The holder may be between taking the lock and listening.
        if (deadline.hasExpired()) {
            return Claim::unanswered;
        }
        QThread::msleep(100);
    }
}

bool FolderInstance::_listen(const QString& name) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock: a socket of the same name is what a crashed copy left.
    QLocalServer::removeServer(name);
    if (!server_->listen(name)) {
        qWarning("A later start on this data folder cannot reach this window: %s",
                 qPrintable(server_->errorString()));
        return true;  // the folder is still ours
    }
    connect(server_, &QLocalServer::newConnection, this, &FolderInstance::_takeKnock);
    return true;
}

bool FolderInstance::_knock(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kSocketWaitMs)) {
        return false;
    }
    socket.write(kOpenRequest);
    const bool sent = socket.waitForBytesWritten(kSocketWaitMs);
    socket.disconnectFromServer();
    return sent;
}

void FolderInstance::_takeKnock() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto take = [this, socket] {
            if (!socket->canReadLine()) {
                return;
            }
            // Only the one request there is; anything else is ignored.
            if (socket->readLine(64) == kOpenRequest) {
                emit openRequested();
            }
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, this, take);
        take();
    }
}

}  // namespace mirelo::host
