/*
 * Converts the reminder settings to and from JSON text. Reading starts from the defaults and
 * overwrites the keys it finds, and one bad value rejects the whole object, so a caller never gets
 * half-read settings.
 */
#include "core/reminder_settings.h"

#include <algorithm>

#include "core/json_support.h"

namespace mirelo::core {
namespace {

constexpr const char* kEnabled = "enabled";
constexpr const char* kMinutesBefore = "minutesBefore";
constexpr const char* kKeepRunning = "keepRunningInBackground";
constexpr const char* kStartWithComputer = "startWithComputer";

// A missing key keeps the default; a key of another type makes the whole file unreadable.
bool readFlagInto(const Json& object, const char* key, bool& flag) {
    const auto found = object.find(key);
    // Returning true here leaves the flag at its default, so a file that lacks a newer key still
    // loads.
    if (found == object.end()) {
        return true;
    }
    if (!found->is_boolean()) {
        return false;
    }
    flag = found->get<bool>();
    return true;
}

}  // namespace

std::optional<ReminderSettings> ReminderSettings::fromJsonBytes(const QByteArray& bytes) {
    // The last argument turns parse exceptions off: broken or empty text gives a discarded value,
    // which then fails is_object.
    const Json object =
        Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (!object.is_object()) {
        return std::nullopt;
    }
    ReminderSettings settings;
    if (!readFlagInto(object, kEnabled, settings.enabled) ||
        !readFlagInto(object, kKeepRunning, settings.keepRunningInBackground) ||
        !readFlagInto(object, kStartWithComputer, settings.startWithComputer)) {
        return std::nullopt;
    }
    if (const auto lead = object.find(kMinutesBefore); lead != object.end()) {
        if (!lead->is_number_integer()) {
            return std::nullopt;
        }
        const auto minutes = lead->get<qint64>();
        // Compared as 64-bit before the cast to int: 4294967301 is refused here, whereas narrowing
        // first could turn it into the valid 5.
        if (std::find(kLeadChoices.begin(), kLeadChoices.end(), minutes) == kLeadChoices.end()) {
            return std::nullopt;
        }
        settings.minutesBefore = static_cast<int>(minutes);
    }
    return settings;
}

QByteArray ReminderSettings::toJsonBytes() const {
    Json object = Json::object();
    object[kEnabled] = enabled;
    object[kMinutesBefore] = minutesBefore;
    object[kKeepRunning] = keepRunningInBackground;
    object[kStartWithComputer] = startWithComputer;
    return QByteArray::fromStdString(object.dump(2) + "\n");
}

}  // namespace mirelo::core
