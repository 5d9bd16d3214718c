#include "ui/print_share/private_share_folder.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace mirelo::ui {
namespace {

constexpr QFileDevice::Permissions kUserOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr const char* kOwnerLock = "owner.lock";

void makeUserOnly(const QString& folder) {
    if (!QFile::setPermissions(folder, kUserOnlyFolder)) {
        throw std::runtime_error("a folder for sharing could not be made private");
    }
}

}  // namespace

PrivateShareFolder::PrivateShareFolder(QString parentFolder)
    : parentFolder_(parentFolder.isEmpty() ? QDir::tempPath() : std::move(parentFolder)) {}

PrivateShareFolder::~PrivateShareFolder() {
    // The lock goes first: its file lies inside the folder.
    owner_.reset();
    dir_.reset();
}

QString PrivateShareFolder::path() const {
    return dir_ != nullptr ? dir_->path() : QString();
}

QString PrivateShareFolder::newShareFolder() {
    if (dir_ == nullptr) {
        _removeLeftovers();
        _make();
    }
    QString folder = dir_->filePath(QString::number(++shares_));
    if (!QDir().mkdir(folder)) {
        throw std::runtime_error("a folder for sharing could not be made");
    }
    makeUserOnly(folder);
    return folder;
}

void PrivateShareFolder::_make() {
    auto dir = std::make_unique<QTemporaryDir>(
        QDir(parentFolder_).filePath(QLatin1String(kNamePrefix) + QStringLiteral("XXXXXX")));
    if (!dir->isValid()) {
        throw std::runtime_error("no private folder for sharing: " +
                                 dir->errorString().toStdString());
    }
    makeUserOnly(dir->path());
    // While this run lives, the lock says the folder is in use.
    auto owner = std::make_unique<QLockFile>(dir->filePath(QLatin1String(kOwnerLock)));
    if (!owner->tryLock(0)) {
        throw std::runtime_error("the private folder for sharing could not be claimed");
    }
    dir_ = std::move(dir);
    owner_ = std::move(owner);
}

// Only folders whose lock shows that the run that made them has ended; a folder without a lock,
// or of a run still going, is left alone.
void PrivateShareFolder::_removeLeftovers() const {
    const QFileInfoList folders =
        QDir(parentFolder_)
            .entryInfoList({QLatin1String(kNamePrefix) + QLatin1Char('*')},
                           QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders) {
        const QString lockPath = QDir(folder.filePath()).filePath(QLatin1String(kOwnerLock));
        if (!folder.isWritable() || !QFileInfo::exists(lockPath)) {
            continue;
        }
        QLockFile lock(lockPath);
        if (lock.tryLock(0)) {
            lock.unlock();
            QDir(folder.filePath()).removeRecursively();
        }
    }
}

}  // namespace mirelo::ui
