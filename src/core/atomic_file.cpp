#include "core/atomic_file.h"

#include <QDir>
#include <QSaveFile>
#include <stdexcept>

#include "core/whole_write.h"

namespace mirelo::core {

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
}

}  // namespace mirelo::core
