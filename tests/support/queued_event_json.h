#pragma once

#include <string>

#include "core/json_support.h"

namespace mirelo::test {

// A "calm_step_used" event waiting on the upload queue, as the state document keeps it.
inline core::Json queuedCalmStepEvent(const std::string& key, const std::string& createdAt) {
    const std::string id = "event:calm_step_used:" + key;
    core::Json payload = core::Json::object();
    payload["client_event_id"] = id;
    payload["event_type"] = "calm_step_used";
    payload["event_data"] = core::Json::object();
    core::Json entry = core::Json::object();
    entry["id"] = id;
    entry["type"] = "event";
    entry["payload"] = std::move(payload);
    entry["createdAt"] = createdAt;
    entry["status"] = "pending";
    entry["attempts"] = 0;
    entry["lastAttemptAt"] = "";
    return entry;
}

}  // namespace mirelo::test
