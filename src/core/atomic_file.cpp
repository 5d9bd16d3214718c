#include "core/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#else
#include <QSaveFile>

#include "core/whole_write.h"
#endif

namespace mirelo::core {
namespace {

std::runtime_error writeError(const QString& path, const QString& reason) {
    return std::runtime_error(
        QStringLiteral("Cannot write %1: %2").arg(path, reason).toStdString());
}

#ifndef _WIN32

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The rename lives in the folder's own entry list: until that is on the disk, a power cut can
// bring the older file back.
void syncFolderOf(const QByteArray& file) {
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray folder =
        slash < 0 ? QByteArray(".") : file.left(std::max<qsizetype>(slash, 1));
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return;  // the file is in place; a folder we may not open cannot be synced
    }
    const int result = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    // Some file systems cannot sync a folder at all, and say so.
    if (result != 0 && error != EINVAL && error != EBADF) {
        throw std::runtime_error(QStringLiteral("Cannot sync the folder %1: %2")
                                     .arg(QFile::decodeName(folder), systemReason(error))
                                     .toStdString());
    }
}

// Every byte, asked again after a short write or a signal: the attempt that fails carries the
// system's reason (a full disk, a file size limit).
bool writeAll(int descriptor, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t step = ::write(descriptor, data, static_cast<std::size_t>(size));
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            if (step == 0) {
                errno = EIO;
            }
            return false;
        }
        data += step;
        size -= step;
    }
    return true;
}

int flushToDisk(int descriptor) {
#ifdef __APPLE__
    return ::fsync(descriptor);
#else
    return ::fdatasync(descriptor);
#endif
}

// Where the bytes go: a link is followed to the file it names, and a file its owner made
// read-only is refused rather than replaced. `exists` is false for a new file.
struct Target {
    QByteArray path;
    bool exists = false;
};

Target replaceableTarget(const QString& path) {
    Target target{.path = QFile::encodeName(path)};
    struct stat info {};
    if (::lstat(target.path.constData(), &info) != 0) {
        return target;
    }
    target.exists = true;
    if (S_ISLNK(info.st_mode)) {
        const QString linked = QFileInfo(path).canonicalFilePath();
        if (!linked.isEmpty()) {
            target.path = QFile::encodeName(linked);
        }
    }
    if (::access(target.path.constData(), W_OK) != 0 && errno != ENOENT) {
        throw writeError(path, systemReason(errno));
    }
    return target;
}

// A new file beside the target under a unique name, user-only, flushed to the disk, then renamed
// over the target: a reader sees the old file or the whole new one, never a part. The temporary
// file is removed when any step fails.
void replaceFile(const QString& path, const QByteArray& target, const QByteArray& bytes) {
    QByteArray temporary = target + ".XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        throw writeError(path, systemReason(errno));
    }
    // mkostemp asks for user-only already; the umask may not take from it, and this says so.
    bool written = ::fchmod(descriptor, S_IRUSR | S_IWUSR) == 0 &&
                   writeAll(descriptor, bytes.constData(), bytes.size()) &&
                   flushToDisk(descriptor) == 0;
    int error = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.constData(), target.constData()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        throw writeError(path, systemReason(error));
    }
    syncFolderOf(target);
}

#else

void replaceFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw writeError(path, file.errorString());
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!writeWhole(file, bytes) || !file.commit()) {
        throw writeError(path, file.errorString());
    }
    // Windows writes the folder's entry through on its own.
}

#endif

void ensureFolder(const QString& folder) {
    if (QDir(folder).exists()) {
        return;
    }
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error(
            QStringLiteral("Cannot create the data folder %1").arg(folder).toStdString());
    }
    // Only a folder we made is ours to close; a folder the user named keeps its rights.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

void writeFileAtomically(const QString& folder, const QString& path, const QByteArray& bytes) {
#ifndef _WIN32
    // A file already there has its folder: the common save asks nothing more of it.
    const Target target = replaceableTarget(path);
    if (!target.exists) {
        ensureFolder(folder);
    }
    replaceFile(path, target.path, bytes);
#else
    ensureFolder(folder);
    replaceFile(path, bytes);
#endif
}

}  // namespace mirelo::core
