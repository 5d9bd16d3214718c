/*
 * Declares the states and kinds of a queue item and their conversion to and from text, where an
 * unknown name gives no value.
 */
#pragma once

#include <QString>
#include <optional>

namespace mirelo::core {

enum class SyncStatus { synced, pending, failed };
enum class SyncItemType { checkIn, routine, event };

QString syncStatusName(SyncStatus status);
std::optional<SyncStatus> syncStatusFromName(const QString& name);
QString syncItemTypeName(SyncItemType type);
std::optional<SyncItemType> syncItemTypeFromName(const QString& name);

}  // namespace mirelo::core
