/*
 * Carries one line of text from one process to another over a Unix-domain socket. On the receiving
 * side, listen() puts a listening socket at a path, and a notifier then runs acceptCallers(),
 * which gives the connections it accepts an entry in the shared callers map with a notifier and a
 * time limit. readFrom() gathers a caller's bytes until a newline, hangs up and emits
 * lineReceived. All of that is non-blocking and runs from the event loop, whereas ring(), the
 * sending side, blocks its thread within its waits and touches none of the listening state.
 */
#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <map>

#include "host/local_doorbell.h"

namespace mirelo::host {
namespace {

#ifdef MSG_NOSIGNAL
// Sending to a peer that has closed would raise SIGPIPE, which ends the process by default; with
// this flag send() fails with an error instead.
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;
#endif

// Where Qt's local socket puts a name that is not a path.
QByteArray pathFor(const QString& name) {
    // An absolute path is used as it stands; with a temp folder of /tmp, the name "bell" becomes
    // /tmp/bell.
    if (name.startsWith(QLatin1Char('/'))) {
        return QFile::encodeName(name);
    }
    return QFile::encodeName(QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + name);
}

// Refuses an empty path and one that leaves no room for the closing zero: where sun_path holds 108
// bytes, 107 is the longest path. The memset supplies that zero, since the copy below leaves it
// out.
bool addressFor(const QByteArray& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

#ifndef __linux__
// Not inherited by a program we start, and never waited on.
bool makeUnblocking(int fd) {
    // F_SETFD and F_SETFL replace the whole set of flags, so the present ones are read first and
    // kept.
    const int descriptorFlags = ::fcntl(fd, F_GETFD);
    const int statusFlags = ::fcntl(fd, F_GETFL);
    return descriptorFlags >= 0 && statusFlags >= 0 &&
           ::fcntl(fd, F_SETFD, descriptorFlags | FD_CLOEXEC) == 0 &&
           ::fcntl(fd, F_SETFL, statusFlags | O_NONBLOCK) == 0;
}
#endif

int openSocket() {
#ifdef __linux__
    // Linux sets both flags as the socket is made, so there is no moment at which a program
    // started by another thread could inherit it.
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
#else
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && !makeUnblocking(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
#endif
}

int acceptCaller(int listener) {
#ifdef __linux__
    // On Linux an accepted socket does not take over the listener's flags, so they are asked for
    // again.
    return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
#else
    const int fd = ::accept(listener, nullptr, nullptr);
    if (fd >= 0 && !makeUnblocking(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
#endif
}

// Reads errno, so call it straight after the failing call, before another call can overwrite it.
QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

// A deadline that never expires reports -1, which poll() would take as "wait for ever"; it becomes
// 0 here, as does one that has passed.
int remainingMs(const QDeadlineTimer& deadline) {
    return static_cast<int>(qMax<qint64>(0, deadline.remainingTime()));
}

// An interrupted poll() starts again with only the time that is left, so signals do not stretch
// the wait.
bool waitWritable(int fd, const QDeadlineTimer& deadline) {
    while (true) {
        pollfd wanted{fd, POLLOUT, 0};
        const int ready = ::poll(&wanted, 1, remainingMs(deadline));
        if (ready > 0) {
            // An error or hang-up also wakes poll(); without POLLOUT it counts as failure.
            return (wanted.revents & POLLOUT) != 0;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

bool connectWithin(int fd, const sockaddr_un& address, const QDeadlineTimer& deadline) {
    while (true) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            return true;
        }
        // Being writable only says that the attempt is over. SO_ERROR tells whether it succeeded.
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t size = sizeof error;
            return waitWritable(fd, deadline) &&
                   ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        // A full queue of callers: the listener is busy, not gone.
        if ((errno != EAGAIN && errno != EINTR) || deadline.hasExpired()) {
            return false;
        }
        // With EAGAIN no connection was begun, so there is nothing to poll for: sleep and try
        // afresh. A 250 ms deadline allows about 25 tries.
        if (errno == EAGAIN) {
            QThread::msleep(10);
        }
    }
}

// True once the kernel has taken every byte, which does not mean the receiver has read them. The
// socket may take a part at a time: if 4 of 10 bytes go, the next send starts at offset 4 with 6
// left. Empty input succeeds without sending.
bool sendWithin(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written = ::send(fd, bytes.constData() + sent,
                                       static_cast<size_t>(bytes.size() - sent), kSendFlags);
        if (written > 0) {
            sent += written;
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitWritable(fd, deadline)) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// The listening side's state. A listener of -1 means not listening; otherwise the descriptor is
// owned here, as are those in callers.
struct LocalDoorbell::Parts {
    struct Caller {
        int fd = -1;
        QSocketNotifier* notifier = nullptr;
        // Bytes read so far without a newline among them; readFrom() keeps this below
        // kMaxLineBytes between calls.
        QByteArray pending;
    };

    explicit Parts(LocalDoorbell* owner) : owner(owner) {}
    // Closes only what Qt does not know how to close. The notifiers are children of owner, whose
    // QObject base deletes them afterwards.
    ~Parts() {
        for (auto& [id, caller] : callers) {
            ::close(caller.fd);
        }
        if (listener >= 0) {
            ::close(listener);
            removeOurSocketFile();
        }
    }
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;

    bool bindInPrivateFolder(const QByteArray& finalPath);
    bool remember(const QByteArray& boundPath);
    void removeOurSocketFile() const;
    void acceptCallers();
    void pauseListening();
    void readFrom(quint64 id);
    void hangUp(quint64 id);

    LocalDoorbell* owner;
    int listener = -1;
    QSocketNotifier* listening = nullptr;
    QByteArray path;
    // Together with inode this identifies the socket file that bind() made, whatever name it has
    // since been given.
    dev_t device = 0;
    ino_t inode = 0;
    QString error;
    std::map<quint64, Caller> callers;
    // Callers are keyed by a growing number and not by descriptor, because the kernel hands out a
    // closed descriptor's number again. A late timer with an old id then finds nothing instead of
    // a newer caller.
    quint64 nextCaller = 0;
};

// Bound in a folder only the user can enter, made the user's only, then moved into place: no
// moment at which another user could connect. A umask would change the whole program's files
// for that moment, other threads' included.
bool LocalDoorbell::Parts::bindInPrivateFolder(const QByteArray& finalPath) {
    // mkdtemp() rewrites the X's in place, so folder holds the real name afterwards. The folder
    // sits beside finalPath to stay on the same file system, which rename() needs.
    QByteArray folder = finalPath + ".XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        error = systemError("cannot make a private folder");
        return false;
    }
    const QByteArray boundPath = folder + "/s";
    sockaddr_un address{};
    bool placed = false;
    // Checked again although listen() has checked finalPath, since this path is 9 bytes longer (7
    // for the suffix, 2 for "/s"). Where sun_path holds 108 bytes, finalPath may therefore have at
    // most 98.
    if (!addressFor(boundPath, address)) {
        error = QStringLiteral("the socket's path is too long");
    } else if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = systemError("cannot bind");
    } else if (::chmod(boundPath.constData(), S_IRUSR | S_IWUSR) != 0) {
        error = systemError("cannot make the socket private");
    } else if (!remember(boundPath)) {
        error = systemError("cannot find the socket");
    } else if (::listen(listener, SOMAXCONN) != 0) {
        error = systemError("cannot listen");
    } else {
        // We hold the folder's lock: a socket of this name is what a crashed copy left.
        ::unlink(finalPath.constData());
        // The socket already listens when it appears under its final name, so a caller that finds
        // it can connect at once.
        placed = ::rename(boundPath.constData(), finalPath.constData()) == 0;
        if (!placed) {
            error = systemError("cannot put the socket in place");
        }
    }
    ::unlink(boundPath.constData());
    ::rmdir(folder.constData());
    // After a successful move the unlink above finds nothing; after a failure it clears what
    // bind() made, as rmdir() removes only an empty folder.
    return placed;
}

// The file keeps its identity when it is moved into place.
bool LocalDoorbell::Parts::remember(const QByteArray& boundPath) {
    struct stat made {};
    // lstat() looks at the entry itself and does not follow a symbolic link.
    if (::lstat(boundPath.constData(), &made) != 0) {
        return false;
    }
    device = made.st_dev;
    inode = made.st_ino;
    return true;
}

// Only the file this listener made: a later copy may have put its own there since.
void LocalDoorbell::Parts::removeOurSocketFile() const {
    struct stat found {};
    if (::lstat(path.constData(), &found) == 0 && found.st_dev == device && found.st_ino == inode) {
        ::unlink(path.constData());
    }
}

// Takes callers until the queue is empty, which accept reports as EAGAIN; this works only because
// the listener is non-blocking.
void LocalDoorbell::Parts::acceptCallers() {
    while (true) {
        const int fd = acceptCaller(listener);
        if (fd < 0) {
            // ECONNABORTED concerns one caller that left while queued; the next may be fine.
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                pauseListening();  // out of descriptors: the caller stays queued
            }
            return;
        }
        const quint64 id = nextCaller++;
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, owner);
        callers.emplace(id, Caller{fd, notifier, {}});
        QObject::connect(notifier, &QSocketNotifier::activated, owner, [this, id] {
            // An exception must not travel through Qt's event loop, so a failure here costs only
            // this caller.
            try {
                readFrom(id);
            } catch (...) {
                hangUp(id);
            }
        });
        // Counts from acceptance, so sending slowly does not extend it. The notifier is the
        // timer's context: once hangUp() has deleted it, the timer no longer fires.
        QTimer::singleShot(kCallerWaitMs, notifier, [this, id] { hangUp(id); });
    }
}

// Else the notifier would fire again at once, and the window's thread would spin.
void LocalDoorbell::Parts::pauseListening() {
    constexpr int kRetryMs = 200;
    listening->setEnabled(false);
    QTimer::singleShot(kRetryMs, listening, [notifier = listening] { notifier->setEnabled(true); });
}

void LocalDoorbell::Parts::readFrom(quint64 id) {
    const auto found = callers.find(id);
    if (found == callers.end()) {
        return;
    }
    Caller& caller = found->second;
    char buffer[kMaxLineBytes];
    while (true) {
        const ssize_t count = ::read(caller.fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;  // the rest of the line comes later
        }
        // Zero is the end of the stream: a caller that closes without a newline has its bytes
        // dropped.
        if (count <= 0) {
            hangUp(id);  // gone before a whole line
            return;
        }
        caller.pending.append(buffer, count);
        const qsizetype end = caller.pending.indexOf('\n');
        // The newline counts towards the limit, so a line has at most kMaxLineBytes bytes. From
        // "open\nmore" end is 4 and "open\n" is passed on; what follows is discarded.
        if (end >= 0 && end < kMaxLineBytes) {
            // Copied before hangUp() erases the entry that caller refers to.
            const QByteArray line = caller.pending.left(end + 1);
            hangUp(id);
            // Last: a receiver may end this doorbell.
            emit owner->lineReceived(line);
            return;
        }
        // Also reached when the newline lies beyond the limit.
        if (caller.pending.size() >= kMaxLineBytes) {
            hangUp(id);
            return;
        }
    }
}

// May be called more than once for an id: the reader and the timer can both ask, and the second
// finds no entry. It ends the Caller's life, so readFrom() returns without touching it again.
void LocalDoorbell::Parts::hangUp(quint64 id) {
    const auto found = callers.find(id);
    if (found == callers.end()) {
        return;
    }
    // The notifier may be the one whose signal is being delivered.
    found->second.notifier->setEnabled(false);
    found->second.notifier->deleteLater();
    ::close(found->second.fd);
    callers.erase(found);
}

LocalDoorbell::LocalDoorbell(QObject* parent)
    : QObject(parent), parts_(std::make_unique<Parts>(this)) {}

LocalDoorbell::~LocalDoorbell() = default;

QString LocalDoorbell::errorString() const {
    return parts_->error;
}

bool LocalDoorbell::listen(const QString& name) {
    if (parts_->listener >= 0) {
        parts_->error = QStringLiteral("already listening");
        return false;
    }
    const QByteArray path = pathFor(name);
    sockaddr_un address{};
    if (!addressFor(path, address)) {
        parts_->error = QStringLiteral("the socket's path is too long");
        return false;
    }
    // Stored before bindInPrivateFolder(), which binds and listens on this member.
    parts_->listener = openSocket();
    if (parts_->listener < 0) {
        parts_->error = systemError("cannot make a socket");
        return false;
    }
    if (!parts_->bindInPrivateFolder(path)) {
        ::close(parts_->listener);
        // Back to -1, so that listen() can be tried again and the destructor has no socket to
        // close or file to remove.
        parts_->listener = -1;
        return false;
    }
    parts_->path = path;
    parts_->listening = new QSocketNotifier(parts_->listener, QSocketNotifier::Read, this);
    connect(parts_->listening, &QSocketNotifier::activated, this, [this] {
        try {
            parts_->acceptCallers();
        } catch (...) {
            qWarning("A later start on this data folder could not be let in");
        }
    });
    return true;
}

// True means the line was handed to the kernel, not that it was read. The line must end in a
// newline, or the listener drops it.
bool LocalDoorbell::ring(const QString& name, const QByteArray& line, int waitMs) {
    sockaddr_un address{};
    if (!addressFor(pathFor(name), address)) {
        return false;
    }
    const int fd = openSocket();
    if (fd < 0) {
        return false;
    }
    const QDeadlineTimer connecting(waitMs);
    bool sent = false;
    if (connectWithin(fd, address, connecting)) {
        // Sending gets a fresh deadline, so a waitMs of 500 can block for about 1000 ms in all.
        sent = sendWithin(fd, line, QDeadlineTimer(waitMs));
    }
    ::close(fd);
    return sent;
}

}  // namespace mirelo::host

#endif
