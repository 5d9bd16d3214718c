/*
 * Keeps the announced reminders as one flat JSON object, from reminder key to due instant. Saving
 * replaces the whole file, so the caller passes the complete set, not just what is new.
 */
#include "core/announced_reminders_file.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <utility>

#include "core/atomic_file.h"
#include "core/json_support.h"

namespace mirelo::core {

AnnouncedRemindersFile::AnnouncedRemindersFile(QString dataDir) : dataDir_(std::move(dataDir)) {}

QString AnnouncedRemindersFile::filePath() const {
    return QDir(dataDir_).filePath(QString::fromLatin1(kFileName));
}

QHash<QString, qint64> AnnouncedRemindersFile::load() const {
    QHash<QString, qint64> announced;
    QFile file(filePath());
    // An empty folder has to be caught before the file is opened, since QDir would take it as the
    // current directory.
    if (dataDir_.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return announced;
    }
    // With exceptions turned off, broken JSON yields a discarded value, which the object check
    // below rejects.
    const Json stored = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!stored.is_object()) {
        return announced;
    }
    for (const auto& [key, due] : stored.items()) {
        // Damage stays local to an entry: {"a": 5, "b": "x"} still loads a.
        if (due.is_number_integer()) {
            announced.insert(QString::fromStdString(key), due.get<qint64>());
        }
    }
    return announced;
}

void AnnouncedRemindersFile::save(const QHash<QString, qint64>& announced) const {
    if (dataDir_.isEmpty()) {
        return;
    }
    // In key order, so that the same announcements always write the same bytes.
    QStringList keys = announced.keys();
    std::sort(keys.begin(), keys.end());
    Json stored = Json::object();
    for (const QString& key : keys) {
        stored[key.toStdString()] = announced.value(key);
    }
    writeFileAtomically(dataDir_, filePath(), QByteArray::fromStdString(stored.dump()));
}

}  // namespace mirelo::core
