/*
 * Translates both enums to text and back by searching two small tables. A value without a row
 * gives an empty string and an unknown name gives nullopt, which leaves the choice of a fallback
 * to the caller.
 */
#include "core/sync_enums.h"

#include <array>
#include <utility>

namespace mirelo::core {
namespace {

// SyncQueueItem writes these names into the saved document, so changing one makes items already
// saved fall back to a default. A new enum value needs a row here.
constexpr std::array kStatusNames{
    std::pair{SyncStatus::synced, "synced"},
    std::pair{SyncStatus::pending, "pending"},
    std::pair{SyncStatus::failed, "failed"},
};
constexpr std::array kTypeNames{
    std::pair{SyncItemType::checkIn, "checkIn"},
    std::pair{SyncItemType::routine, "routine"},
    std::pair{SyncItemType::event, "event"},
};

template <typename Table, typename Value>
QString nameIn(const Table& table, Value value) {
    for (const auto& [entry, name] : table) {
        if (entry == value) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

// The return type comes from the table's first pair member, so kStatusNames yields an optional
// SyncStatus. The comparison is case-sensitive.
template <typename Table>
auto valueIn(const Table& table, const QString& name)
    -> std::optional<typename Table::value_type::first_type> {
    for (const auto& [entry, entryName] : table) {
        if (name == QLatin1String(entryName)) {
            return entry;
        }
    }
    return std::nullopt;
}

}  // namespace

QString syncStatusName(SyncStatus status) {
    return nameIn(kStatusNames, status);
}

std::optional<SyncStatus> syncStatusFromName(const QString& name) {
    return valueIn(kStatusNames, name);
}

QString syncItemTypeName(SyncItemType type) {
    return nameIn(kTypeNames, type);
}

std::optional<SyncItemType> syncItemTypeFromName(const QString& name) {
    return valueIn(kTypeNames, name);
}

}  // namespace mirelo::core
