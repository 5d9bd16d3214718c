/*
 * Works out the name of the secret-store entry that belongs to a data folder. The default folder
 * uses the base key itself, while any other folder appends a UUID read from its id file.
 * `existing` only looks the id up, and `ensure` creates and saves one when none can be read.
 * Neither touches the secret itself.
 */
#include "core/folder_token_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include "core/atomic_file.h"

namespace mirelo::core {
namespace {

// Resolves symbolic links, so two routes to one folder compare equal. A path that does not exist
// has no canonical form and is compared by its absolute one.
QString comparablePath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

QString keyWithId(const QString& id) {
    return QLatin1String(FolderTokenKey::kBaseKey) + QLatin1Char('.') + id;
}

}  // namespace

FolderTokenKey::FolderTokenKey(QString dataDir) : dataDir_(std::move(dataDir)) {}

FolderTokenKey FolderTokenKey::forFolder(const QString& dataDir, const QString& defaultDataDir) {
    // An empty folder name counts as the default, in line with `isDefaultFolder`.
    if (dataDir.isEmpty() || comparablePath(dataDir) == comparablePath(defaultDataDir)) {
        return FolderTokenKey();
    }
    return FolderTokenKey(dataDir);
}

QString FolderTokenKey::_idFile() const {
    return QDir(dataDir_).filePath(QString::fromLatin1(kIdFileName));
}

std::optional<QString> FolderTokenKey::_readId() const {
    static const QRegularExpression idPattern(
        QStringLiteral("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$"));
    QFile file(_idFile());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // A valid id has 36 characters, so 64 bytes leave room for the line break, which trimming
    // removes, without loading a large file.
    const QString id = QString::fromLatin1(file.read(64)).trimmed();
    if (!idPattern.match(id).hasMatch()) {
        return std::nullopt;
    }
    return id;
}

std::optional<QString> FolderTokenKey::existing() const {
    if (isDefaultFolder()) {
        return QString::fromLatin1(kBaseKey);
    }
    const std::optional<QString> id = _readId();
    if (!id) {
        return std::nullopt;
    }
    return keyWithId(*id);
}

QString FolderTokenKey::ensure() const {
    if (const std::optional<QString> key = existing()) {
        return *key;
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The id is saved before its key is returned: if the write throws, no caller gets a key that
    // the next run could not find again.
    writeFileAtomically(dataDir_, _idFile(), id.toLatin1() + '\n');
    return keyWithId(id);
}

}  // namespace mirelo::core
