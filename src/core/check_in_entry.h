#pragma once

#include <QString>

#include "core/json_support.h"
#include "core/sync_enums.h"

namespace mirelo::core {

// One daily check-in.
struct CheckInEntry {
    QString id;
    QString createdAt;
    QString moodId = QStringLiteral("good");
    QString energy = QStringLiteral("medium");
    QString stress = QStringLiteral("medium");
    QString sleep = QStringLiteral("sleepOk");
    QString note;
    SyncStatus syncStatus = SyncStatus::synced;

    static CheckInEntry fromJson(const Json& object);
    Json toJson() const;
    CheckInEntry copyWith(SyncStatus status) const;

    // The calendar day of the check-in: `createdAt` before its "T".
    QString day() const;
    // Body of the clinic upload; the note leaves the device only when sharing is allowed.
    Json toClinicPayload(bool shareFreeTextNotes) const;

    bool operator==(const CheckInEntry&) const = default;
};

}  // namespace mirelo::core
