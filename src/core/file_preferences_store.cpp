#include "core/file_preferences_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

#include "core/json_support.h"

namespace mirelo::core {
namespace {

constexpr auto kUserOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

std::runtime_error storageError(const QString& message) {
    return std::runtime_error(message.toStdString());
}

}  // namespace

FilePreferencesStore::FilePreferencesStore(QString dataDir) : dataDir_(std::move(dataDir)) {}

QString FilePreferencesStore::filePath() const {
    return QDir(dataDir_).filePath(QString::fromLatin1(kFileName));
}

QString FilePreferencesStore::resolveDataDir(const QStringList& arguments) {
    const qsizetype flag = arguments.indexOf(QStringLiteral("--data-dir"));
    if (flag >= 0 && flag + 1 < arguments.size() && !arguments.at(flag + 1).isEmpty()) {
        return arguments.at(flag + 1);
    }
    const QString fromEnvironment = qEnvironmentVariable("MIRELO_DATA_DIR");
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QCoro::Task<std::optional<QString>> FilePreferencesStore::read(QString key) {
    QFile file(filePath());
    if (!file.exists()) {
        co_return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw storageError(
            QStringLiteral("Cannot read %1: %2").arg(filePath(), file.errorString()));
    }
    const Json stored = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!stored.is_object()) {
        // A damaged file is handed up as an unreadable value, so the loader keeps a copy of it.
        file.seek(0);
        co_return QString::fromUtf8(file.readAll());
    }
    const Json* value = findPresent(stored, key.toStdString().c_str());
    if (value == nullptr) {
        co_return std::nullopt;
    }
    // A value edited into another JSON type is handed up as its text rather than taken for
    // missing, which would let the next write replace it unseen.
    co_return value->is_string() ? textOf(*value) : QString::fromStdString(value->dump());
}

QCoro::Task<> FilePreferencesStore::write(QString key, QString text) {
    Json stored = Json::object();
    QFile existing(filePath());
    if (existing.open(QIODevice::ReadOnly)) {
        const Json parsed = Json::parse(existing.readAll().toStdString(), nullptr, false);
        if (parsed.is_object()) {
            stored = parsed;
        }
    }
    stored[key.toStdString()] = text.toStdString();
    writeFileAtomically(filePath(), QByteArray::fromStdString(stored.dump()));
    co_return;
}

QCoro::Task<> FilePreferencesStore::keepUnreadableCopy(QString key, QString text) {
    QDir dir(dataDir_);
    const QString prefix = QStringLiteral("unreadable-") + key + QLatin1Char('-');
    // Named by the UTC time, so that the names sort in the order the copies were made even when
    // the clocks go back.
    const QString name =
        prefix + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz'Z'")) +
        QStringLiteral(".txt");
    writeFileAtomically(dir.filePath(name), text.toUtf8());

    QStringList copies = dir.entryList({prefix + QLatin1Char('*')}, QDir::Files, QDir::Name);
    while (copies.size() > kKeptUnreadableCopies) {
        dir.remove(copies.takeFirst());
    }
    co_return;
}

void FilePreferencesStore::writeFileAtomically(const QString& path, const QByteArray& bytes) const {
    if (!QDir(dataDir_).exists()) {
        if (!QDir().mkpath(dataDir_)) {
            throw storageError(QStringLiteral("Cannot create the data folder %1").arg(dataDir_));
        }
        // Only a folder we made is ours to close; a folder the user named keeps its rights.
        QFile::setPermissions(
            dataDir_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw storageError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    }
    file.setPermissions(kUserOnly);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        throw storageError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    }
}

}  // namespace mirelo::core
