#include "core/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#include "core/whole_write.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace mirelo::core {
namespace {

// The rename lives in the folder's own entry list: until that is on the disk, a power cut can
// bring the older file back. Windows writes the entry through on its own.
void syncFolder(const QString& folder) {
#ifndef _WIN32
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) {
        return;  // the file is in place; a folder we may not open cannot be synced
    }
    const int result = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    // Some file systems cannot sync a folder at all, and say so.
    if (result != 0 && error != EINVAL && error != EBADF) {
        throw std::runtime_error(QStringLiteral("Cannot sync the folder %1: %2")
                                     .arg(folder, QString::fromLocal8Bit(std::strerror(error)))
                                     .toStdString());
    }
#else
    Q_UNUSED(folder);
#endif
}

}  // namespace

void writeFileAtomically(const QString& folder, const QString& path, const QByteArray& bytes) {
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder)) {
            throw std::runtime_error(
                QStringLiteral("Cannot create the data folder %1").arg(folder).toStdString());
        }
        // Only a folder we made is ours to close; a folder the user named keeps its rights.
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw std::runtime_error(
            QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()).toStdString());
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!writeWhole(file, bytes) || !file.commit()) {
        throw std::runtime_error(
            QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()).toStdString());
    }
    syncFolder(QFileInfo(path).absolutePath());
}

}  // namespace mirelo::core
