/*
 * Converts a daily check-in between its stored JSON, its value in memory and the body sent to the
 * clinic. The stored form keeps the full timestamp and the sync status, while the clinic body
 * carries just the day and has its own words for sleep. That day, cut from createdAt, is also what
 * identifies the check-in to the clinic.
 */
#include "core/check_in_entry.h"

#include "core/date_keys.h"

namespace mirelo::core {

CheckInEntry CheckInEntry::fromJson(const Json& object) {
    CheckInEntry entry;
    entry.id = readText(object, "id");
    entry.createdAt = readText(object, "createdAt");
    // The fallback is the value the new entry already holds, so the defaults are written in the
    // struct alone.
    entry.moodId = readText(object, "moodId", entry.moodId);
    entry.energy = readText(object, "energy", entry.energy);
    entry.stress = readText(object, "stress", entry.stress);
    entry.sleep = readText(object, "sleep", entry.sleep);
    entry.note = readText(object, "note");
    // An unknown or non-text status is read as already uploaded, never as an error.
    const Json* status = findPresent(object, "syncStatus");
    if (status != nullptr && status->is_string()) {
        entry.syncStatus = syncStatusFromName(textOf(*status)).value_or(SyncStatus::synced);
    }
    return entry;
}

Json CheckInEntry::toJson() const {
    Json object = Json::object();
    object["id"] = jsonText(id);
    object["createdAt"] = jsonText(createdAt);
    object["moodId"] = jsonText(moodId);
    object["energy"] = jsonText(energy);
    object["stress"] = jsonText(stress);
    object["sleep"] = jsonText(sleep);
    object["note"] = jsonText(note);
    object["syncStatus"] = jsonText(syncStatusName(syncStatus));
    return object;
}

CheckInEntry CheckInEntry::copyWith(SyncStatus status) const {
    CheckInEntry copy = *this;
    copy.syncStatus = status;
    return copy;
}

QString CheckInEntry::day() const {
    return dayOfTimestamp(createdAt);
}

Json CheckInEntry::toClinicPayload(bool shareFreeTextNotes) const {
    const QString date = day();
    // Sleep is translated for the clinic: sleepBad to bad, sleepGood to good, and anything else,
    // unknown text included, to ok.
    QString sleepValue = QStringLiteral("ok");
    if (sleep == QLatin1String("sleepBad")) {
        sleepValue = QStringLiteral("bad");
    } else if (sleep == QLatin1String("sleepGood")) {
        sleepValue = QStringLiteral("good");
    }
    Json payload = Json::object();
    payload["client_checkin_id"] = jsonText(QStringLiteral("checkin:") + date);
    payload["checkin_date"] = jsonText(date);
    payload["mood"] = jsonText(moodId);
    payload["energy"] = jsonText(energy);
    payload["stress"] = jsonText(stress);
    payload["sleep"] = jsonText(sleepValue);
    // The key is sent either way; without permission its text is empty.
    payload["note"] = jsonText(shareFreeTextNotes ? note : QString());
    return payload;
}

}  // namespace mirelo::core
