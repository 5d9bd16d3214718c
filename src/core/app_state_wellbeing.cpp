// Language, first start, check-ins, feelings, SOS, calm exercises and the profile.
#include "core/app_state.h"
#include "core/clock.h"
#include "core/date_keys.h"

namespace mirelo::core {

QCoro::Task<> AppState::setLocale(QString code) {
    // Only "en", "es" and "fr" are kept as given; "pt", an empty code and a regional form such as
    // "en-US" all end up as "pt".
    const bool known =
        code == QLatin1String("en") || code == QLatin1String("es") || code == QLatin1String("fr");
    localeCode_ = known ? code : QStringLiteral("pt");
    co_await _saveAndNotify();
}

QCoro::Task<> AppState::completeWelcome() {
    welcomeCompleted_ = true;
    co_await _saveAndNotify();
}

QCoro::Task<> AppState::acceptPrivacy() {
    privacyAccepted_ = true;
    co_await _saveAndNotify();
}

QCoro::Task<> AppState::saveCheckIn(CheckInEntry entry) {
    const QString day = entry.day();
    // With no upload due, the entry is stored as synced, so that status also means there is
    // nothing to send.
    const bool eligible = clinicSyncEligible();
    entry.syncStatus = eligible ? SyncStatus::pending : SyncStatus::synced;

    // The new entry goes first and an older one of the same day is dropped, which keeps one
    // check-in per day: saving twice on 2025-03-03 leaves only the second.
    QList<CheckInEntry> updated{entry};
    for (const CheckInEntry& existing : checkIns_) {
        if (existing.day() != day) {
            updated.append(existing);
        }
    }
    checkIns_ = updated;

    if (eligible) {
        SyncQueueItem item;
        // The same text as client_checkin_id in the payload: both are built from the day, so a
        // second save that day carries the same id.
        item.id = QStringLiteral("checkin:") + day;
        item.type = SyncItemType::checkIn;
        item.payload = entry.toClinicPayload(shareFreeTextNotes_);
        item.createdAt = entry.createdAt;
        _enqueueSyncItem(item);
        if (entry.stress == QLatin1String("high")) {
            Json data = Json::object();
            data["checkin_date"] = jsonText(day);
            data["mood"] = jsonText(entry.moodId);
            _enqueueEvent(day, data, QStringLiteral("high_stress_checkin"));
        }
    }
    _pruneLocalHistory();
    co_await _saveAndNotify();
    // Asked again because the link may have changed while the save was suspended.
    if (clinicSyncEligible()) {
        _startSyncInBackground();
    }
}

QCoro::Task<> AppState::updateFeeling(QString id) {
    selectedFeelingId_ = id;
    co_await _saveAndNotify();
}

QCoro::Task<> AppState::sendSos() {
    lastSosAt_ = _nowTimestamp();
    co_await _saveAndNotify();
}

QCoro::Task<> AppState::recordCalmStepUsed(QString exerciseId) {
    const bool eligible = clinicSyncEligible();
    if (eligible) {
        // One reading serves both the event key and used_at, so the two name the same moment.
        const qint64 micros = services_.clock.nowMicros();
        Json data = Json::object();
        data["exercise_id"] = jsonText(exerciseId);
        data["used_at"] = jsonText(localTimestamp(micros));
        _enqueueEvent(QString::number(micros), data, QStringLiteral("calm_step_used"));
    }
    co_await _saveAndNotify();
    if (clinicSyncEligible()) {
        _startSyncInBackground();
    }
}

QCoro::Task<> AppState::savePersonalDetails(PersonalDetails details) {
    personalDetails_ = std::move(details);
    co_await _saveAndNotify();
}

}  // namespace mirelo::core
