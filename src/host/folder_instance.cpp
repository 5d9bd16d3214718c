/*
 * Keeps one windowed copy per data folder by a lock file, and lets a later copy signal the first
 * through a local socket. claim() tries the lock and, while another copy holds it, rings that
 * copy, in turns until one of the two works or the time is up. The lock alone decides who has the
 * folder; the socket only carries the request, which comes out as openRequested.
 */
#include "host/folder_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QThread>

#include "host/local_doorbell.h"

namespace mirelo::host {
namespace {

// The line end is part of the request, since _takeLine compares the whole line as received.
const QByteArray kOpenRequest = QByteArrayLiteral("open\n");
constexpr int kHandOverMs = 5000;
constexpr int kSocketWaitMs = 500;

QString userName() {
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

// Made as the store makes it: the user's only.
bool makeFolder(const QString& dataDir) {
    // A folder that is already there keeps its permissions; only one made here is narrowed.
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
    // Resolves links and dots, so two spellings of one folder give the same name. The path is
    // empty for a folder that does not exist, so callers make the folder first.
    const QString canonical = QDir(dataDir).canonicalPath();
    // 24 hex digits keep 96 bits of the hash, and the socket name stays short however long the
    // path is.
    const QByteArray hash =
        QCryptographicHash::hash((userName() + QLatin1Char('\n') + canonical).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    return QStringLiteral("mirelo-") + QString::fromLatin1(hash);
}

// Tries the lock once, without waiting or ringing, and gives false only when another holder has
// it. A folder that cannot take a lock gives true, matching the unguarded case of claim(). The
// lock lasts as long as this object.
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
    // The lock is tried anew each round, so if the holder ends meanwhile, this copy becomes the
    // first. The deadline is checked only after both the lock and the bell have failed.
    while (true) {
        if (lock_->tryLock(0)) {
            _listen(name);
            return Claim::first;
        }
        if (lock_->error() != QLockFile::LockFailedError) {
            return Claim::unguarded;  // no lock can be made here
        }
        if (LocalDoorbell::ring(name, kOpenRequest, kSocketWaitMs)) {
            return Claim::handedOver;
        }
        // The holder may be between taking the lock and listening.
        if (deadline.hasExpired()) {
            return Claim::unanswered;
        }
        QThread::msleep(100);
    }
}

void FolderInstance::_listen(const QString& name) {
    doorbell_ = std::make_unique<LocalDoorbell>();
    if (!doorbell_->listen(name)) {
        qWarning("A later start on this data folder cannot reach this window: %s",
                 qPrintable(doorbell_->errorString()));
        return;  // the folder is still ours
    }
    connect(doorbell_.get(), &LocalDoorbell::lineReceived, this, &FolderInstance::_takeLine);
}

void FolderInstance::_takeLine(const QByteArray& line) {
    // Only the one request there is; anything else is ignored.
    if (line == kOpenRequest) {
        emit openRequested();
    }
}

}  // namespace mirelo::host
