// What goes on the upload queue, and the bookkeeping of each upload attempt.
#include "core/app_state.h"
#include "core/date_keys.h"
#include "core/detached_task.h"

namespace mirelo::core {
namespace {

// The first and second failures leave an item pending; the third marks it failed.
constexpr int kFailedAfterAttempts = 3;
// Limits the list of uploaded events saved with the document. An id that has dropped out no longer
// stops _enqueueEvent from queuing that event again.
constexpr qsizetype kRememberedEventIds = 200;
const char* const kRoutineTitle = "Rotina diária";

}  // namespace

// Puts the item at the front and drops any entry with the same id, so newer content replaces what
// was waiting. With A and B queued, a new B gives B, A.
void AppState::_enqueueSyncItem(const SyncQueueItem& item) {
    QList<SyncQueueItem> queue{item};
    for (const SyncQueueItem& existing : syncQueue_) {
        if (existing.id != item.id) {
            queue.append(existing);
        }
    }
    syncQueue_ = queue;
}

// The id is built from type and key, so the same event for the same key is queued once at a time:
// a repeat replaces the waiting entry, and one already uploaded is skipped while its id is
// remembered.
void AppState::_enqueueEvent(const QString& key, const Json& data, const QString& type) {
    const QString id = QStringLiteral("event:") + type + QLatin1Char(':') + key;
    if (syncedEventIds_.contains(id)) {
        return;
    }
    SyncQueueItem item;
    item.id = id;
    item.type = SyncItemType::event;
    item.payload = Json::object();
    item.payload["client_event_id"] = jsonText(id);
    item.payload["event_type"] = jsonText(type);
    item.payload["event_data"] = data;
    item.createdAt = _nowTimestamp();
    _enqueueSyncItem(item);
}

// Sends the whole routine as a snapshot, not the single change.
void AppState::_enqueueRoutine() {
    const QString stamp = _nowTimestamp();
    Json tasks = Json::array();
    for (const TaskItem& task : tasks_) {
        tasks.push_back(task.toJson());
    }
    Json routineData = Json::object();
    routineData["updated_at"] = jsonText(stamp);
    routineData["last_routine_date"] = jsonText(lastRoutineDate_);
    routineData["tasks"] = tasks;

    SyncQueueItem item;
    // The fixed id means a newer snapshot replaces the waiting one, so ten quick edits leave one
    // routine item.
    item.id = QStringLiteral("routine:daily");
    item.type = SyncItemType::routine;
    item.payload = Json::object();
    item.payload["routine_title"] = kRoutineTitle;
    item.payload["routine_data"] = routineData;
    item.payload["is_active"] = true;
    item.createdAt = stamp;
    _enqueueSyncItem(item);
}

// The shared last step of the routine changes; tasks_ must already hold the new list. Queuing
// comes before the save because the queue is part of the saved document. If the save throws, no
// upload starts and the caller's changed signal is not sent.
QCoro::Task<> AppState::_persistRoutineChange(bool detectCompletion) {
    if (clinicSyncEligible()) {
        _enqueueRoutine();
        if (detectCompletion) {
            const QDateTime current = now();
            const QList<TaskItem> today = visibleTasksFor(current);
            // all_of is true for an empty list, so without the first test a day with no visible
            // tasks would count as completed.
            const bool allDone = !today.isEmpty() &&
                                 std::all_of(today.cbegin(), today.cend(),
                                             [](const TaskItem& task) { return task.completed; });
            if (allDone) {
                const QString todayKey = dateKey(current);
                Json data = Json::object();
                data["routine_date"] = jsonText(todayKey);
                data["task_count"] = static_cast<int>(today.size());
                // The day is the key, so unticking and ticking the last task again does not add a
                // second event for that day.
                _enqueueEvent(todayKey, data, QStringLiteral("routine_completed"));
            }
        }
    }
    co_await _save();
    // Asked again because the state may have changed while the save was awaited.
    if (clinicSyncEligible()) {
        _startSyncInBackground();
    }
}

// The upload is handed over, not awaited, so a routine change or a load finishes without waiting
// for it.
void AppState::_startSyncInBackground() {
    startDetached(syncNow(), "Upload to the clinic");
}

// Changes memory only; saving is left to the caller. The item may have been replaced under the
// same id during its upload: then no queued entry is the same version, nothing is marked, and the
// newer one stays to be sent.
void AppState::_markSyncSuccess(const SyncQueueItem& item) {
    const bool stillQueued =
        std::any_of(syncQueue_.cbegin(), syncQueue_.cend(),
                    [&](const SyncQueueItem& queued) { return queued.isSameVersion(item); });
    if (!stillQueued) {
        return;
    }
    QList<SyncQueueItem> remaining;
    for (const SyncQueueItem& queued : syncQueue_) {
        if (!queued.isSameVersion(item)) {
            remaining.append(queued);
        }
    }
    syncQueue_ = remaining;

    if (item.type == SyncItemType::checkIn) {
        const Json* date = findPresent(item.payload, "checkin_date");
        if (date != nullptr && date->is_string()) {
            _setCheckInSyncStatus(textOf(*date), SyncStatus::synced);
        }
    } else if (item.type == SyncItemType::event) {
        // The new id is added before trimming, so 200 remembered ids become 201 and are then cut
        // back to 200.
        OrderedIdSet ids = syncedEventIds_;
        ids.add(item.id);
        ids.keepNewest(kRememberedEventIds);
        syncedEventIds_ = ids;
    }
}

// Like success, it ignores an item replaced in the meantime, so an old attempt's failure is not
// counted against newer content.
void AppState::_markSyncFailure(const SyncQueueItem& item) {
    const bool stillQueued =
        std::any_of(syncQueue_.cbegin(), syncQueue_.cend(),
                    [&](const SyncQueueItem& queued) { return queued.isSameVersion(item); });
    if (!stillQueued) {
        return;
    }
    const int attempts = item.attempts + 1;
    // A failed item stays in the queue; only its status changes. With attempts at 1 this failure
    // makes 2 and stays pending; with 2 it makes 3 and turns failed.
    const SyncStatus status =
        attempts < kFailedAfterAttempts ? SyncStatus::pending : SyncStatus::failed;
    const SyncQueueItem failed =
        item.copyWith({.status = status, .attempts = attempts, .lastAttemptAt = _nowTimestamp()});
    QList<SyncQueueItem> queue;
    for (const SyncQueueItem& queued : syncQueue_) {
        queue.append(queued.id == item.id ? failed : queued);
    }
    syncQueue_ = queue;

    if (item.type == SyncItemType::checkIn) {
        const Json* date = findPresent(item.payload, "checkin_date");
        if (date != nullptr && date->is_string()) {
            _setCheckInSyncStatus(textOf(*date), status);
        }
    }
}

// Entries are matched by day, and a day without an entry changes nothing.
void AppState::_setCheckInSyncStatus(const QString& date, SyncStatus status) {
    QList<CheckInEntry> updated;
    for (const CheckInEntry& entry : checkIns_) {
        updated.append(entry.day() == date ? entry.copyWith(status) : entry);
    }
    checkIns_ = updated;
}

// Rebuilds the payloads of queued check-ins from the current entries, since each was made under
// the sharing setting of its time. Other items pass through, and the queue keeps its order.
void AppState::_refreshPendingCheckInPayloads() {
    QList<SyncQueueItem> queue;
    for (const SyncQueueItem& item : syncQueue_) {
        const Json* date = findPresent(item.payload, "checkin_date");
        if (item.type != SyncItemType::checkIn || date == nullptr || !date->is_string()) {
            queue.append(item);
            continue;
        }
        const QString day = textOf(*date);
        const auto entry = std::find_if(checkIns_.cbegin(), checkIns_.cend(),
                                        [&](const CheckInEntry& e) { return e.day() == day; });
        if (entry == checkIns_.cend()) {
            queue.append(item);
            continue;
        }
        // An item already marked failed becomes pending again with its new payload.
        queue.append(item.copyWith({.status = SyncStatus::pending,
                                    .payload = entry->toClinicPayload(shareFreeTextNotes_)}));
    }
    syncQueue_ = queue;
}

QCoro::Task<> AppState::setShareFreeTextNotes(bool value) {
    // Set before the refresh, which reads this flag to build the payloads; the save then writes
    // the setting and the queue together.
    shareFreeTextNotes_ = value;
    _refreshPendingCheckInPayloads();
    co_await _saveAndNotify();
}

}  // namespace mirelo::core
