#pragma once

#include <QString>
#include <optional>

#include "core/json_support.h"
#include "core/sync_enums.h"

namespace mirelo::core {

// One item waiting for upload; `id` plus `createdAt` names one version of it.
struct SyncQueueItem {
    QString id;
    SyncItemType type = SyncItemType::event;
    Json payload = Json::object();
    QString createdAt;
    SyncStatus status = SyncStatus::pending;
    int attempts = 0;
    QString lastAttemptAt;

    struct Changes {
        SyncStatus status;
        std::optional<int> attempts;
        std::optional<QString> lastAttemptAt;
        std::optional<Json> payload;
    };

    // `readingTimestamp` stands in for a missing `createdAt`.
    static SyncQueueItem fromJson(const Json& object, const QString& readingTimestamp);
    Json toJson() const;
    SyncQueueItem copyWith(const Changes& changes) const;

    bool isSameVersion(const SyncQueueItem& other) const {
        return id == other.id && createdAt == other.createdAt;
    }
    bool operator==(const SyncQueueItem&) const = default;
};

}  // namespace mirelo::core
