/*
 * Converts a queue item to and from JSON and makes changed copies of it. Reading is lenient about
 * type, payload and status, but an attempt count out of range throws.
 */
#include "core/sync_queue_item.h"

#include <limits>

namespace mirelo::core {

SyncQueueItem SyncQueueItem::fromJson(const Json& object, const QString& readingTimestamp) {
    SyncQueueItem item;
    item.id = readText(object, "id");
    // An entry that is no string leaves the struct's default, and an unknown name becomes `event`;
    // status does the same with `pending`.
    if (const Json* type = findPresent(object, "type"); type != nullptr && type->is_string()) {
        item.type = syncItemTypeFromName(textOf(*type)).value_or(SyncItemType::event);
    }
    if (const Json* payload = findPresent(object, "payload");
        payload != nullptr && payload->is_object()) {
        item.payload = *payload;
    }
    item.createdAt = readText(object, "createdAt", readingTimestamp);
    if (const Json* status = findPresent(object, "status");
        status != nullptr && status->is_string()) {
        item.status = syncStatusFromName(textOf(*status)).value_or(SyncStatus::pending);
    }
    const qint64 attempts = readTruncatedNumber(object, "attempts").value_or(0);
    // Checked while still 64 bits wide: 2147483648 is refused here, where the cast below would
    // change its value.
    if (attempts < std::numeric_limits<int>::min() || attempts > std::numeric_limits<int>::max()) {
        throw JsonTypeError("attempts");
    }
    item.attempts = static_cast<int>(attempts);
    item.lastAttemptAt = readText(object, "lastAttemptAt");
    return item;
}

Json SyncQueueItem::toJson() const {
    Json object = Json::object();
    object["id"] = jsonText(id);
    object["type"] = jsonText(syncItemTypeName(type));
    object["payload"] = payload;
    object["createdAt"] = jsonText(createdAt);
    object["status"] = jsonText(syncStatusName(status));
    object["attempts"] = attempts;
    object["lastAttemptAt"] = jsonText(lastAttemptAt);
    return object;
}

// Status has to be given each time; the other changes keep the present value when unset. The id
// and createdAt cannot be changed, so isSameVersion() holds between the copy and its source.
SyncQueueItem SyncQueueItem::copyWith(const Changes& changes) const {
    SyncQueueItem copy = *this;
    copy.status = changes.status;
    copy.attempts = changes.attempts.value_or(attempts);
    copy.lastAttemptAt = changes.lastAttemptAt.value_or(lastAttemptAt);
    copy.payload = changes.payload.value_or(payload);
    return copy;
}

}  // namespace mirelo::core
