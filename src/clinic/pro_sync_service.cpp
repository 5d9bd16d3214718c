/*
 * Sends upload queue items through the link service, choosing the request by item type and taking
 * its arguments from the JSON payload. For events and routines, fields that are missing or of the
 * wrong type are replaced by defaults. The service holds only a reference to the link service,
 * which must outlive it.
 */
#include "clinic/pro_sync_service.h"

#include "clinic/clinic_link_service.h"

namespace mirelo::clinic {
namespace {

using core::Json;

const QString kDefaultRoutineTitle = QStringLiteral("Rotina diária");

// The result points into the payload, so it is valid only while that lives unchanged.
const Json* member(const Json& payload, const char* key) {
    if (!payload.is_object()) {
        return nullptr;
    }
    const auto it = payload.find(key);
    return it == payload.end() ? nullptr : &*it;
}

QString textOr(const Json& payload, const char* key, const QString& fallback) {
    const Json* value = member(payload, key);
    // A null or a number also gives the fallback, but an empty string is kept.
    return value != nullptr && value->is_string() ? core::textOf(*value) : fallback;
}

Json mapOf(const Json& payload, const char* key) {
    const Json* value = member(payload, key);
    return value != nullptr ? ProSyncService::_map(*value) : Json::object();
}

}  // namespace

ProSyncService::ProSyncService(ClinicLinkService& linkService) : linkService_(linkService) {}

Json ProSyncService::_map(const Json& value) {
    return value.is_object() ? value : Json::object();
}

QCoro::Task<core::ClinicLinkStatus> ProSyncService::validateLink() {
    co_return co_await linkService_.getCurrentLinkStatus();
}

QCoro::Task<> ProSyncService::send(core::SyncQueueItem item) {
    // The item is taken by value and lives in the coroutine, so this reference stays valid across
    // the awaits.
    const Json& payload = item.payload;
    switch (item.type) {
        case core::SyncItemType::event:
            // Without an id of its own the event takes the queue item's, so sending the same item
            // again repeats the same id.
            co_await linkService_.sendEvent(textOr(payload, "client_event_id", item.id),
                                            textOr(payload, "event_type", QString()),
                                            mapOf(payload, "event_data"));
            break;
        case core::SyncItemType::checkIn:
            co_await linkService_.sendCheckIn(payload);
            break;
        case core::SyncItemType::routine: {
            // Only a boolean false makes the routine inactive; a missing field, null, 0 or the
            // text "false" all leave it active.
            const Json* active = member(payload, "is_active");
            const bool isActive =
                !(active != nullptr && active->is_boolean() && !active->get<bool>());
            co_await linkService_.sendRoutine(
                textOr(payload, "routine_title", kDefaultRoutineTitle),
                mapOf(payload, "routine_data"), isActive);
            break;
        }
    }
}

}  // namespace mirelo::clinic
