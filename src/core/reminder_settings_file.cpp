#include "core/reminder_settings_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "core/atomic_file.h"

namespace mirelo::core {

ReminderSettingsFile::ReminderSettingsFile(QString dataDir) : dataDir_(std::move(dataDir)) {}

QString ReminderSettingsFile::filePath() const {
    return dataDir_.isEmpty() ? QString() : QDir(dataDir_).filePath(QString::fromLatin1(kFileName));
}

ReminderSettingsFile::Loaded ReminderSettingsFile::load() const {
    QFile file(filePath());
    if (dataDir_.isEmpty() || !file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (const std::optional<ReminderSettings> settings = ReminderSettings::fromJsonBytes(bytes)) {
        return {.settings = *settings, .keptCopy = {}};
    }
    return {.settings = {}, .keptCopy = keepDamagedCopy()};
}

QString ReminderSettingsFile::keepDamagedCopy() const {
    // Named by the UTC time, so that copies sort in the order they were made.
    const QString copy = QDir(dataDir_).filePath(
        QStringLiteral("reminders.unreadable-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz'Z'")) +
        QStringLiteral(".json"));
    // Moved aside where it can be, so that the next start does not set it aside again.
    return QFile::rename(filePath(), copy) || QFile::copy(filePath(), copy) ? copy : QString();
}

void ReminderSettingsFile::save(const ReminderSettings& settings) const {
    if (dataDir_.isEmpty()) {
        return;
    }
    writeFileAtomically(dataDir_, filePath(), settings.toJsonBytes());
}

}  // namespace mirelo::core
