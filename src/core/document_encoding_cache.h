#pragma once

#include "core/check_in_entry.h"
#include "core/history_entry.h"
#include "core/record_encoding_cache.h"
#include "core/sync_queue_item.h"
#include "core/task_item.h"

namespace mirelo::core {

// Whether two values would be written the same: nlohmann's == takes 1 and 1.0 for equal, their
// texts differ.
bool identicalJson(const Json& first, const Json& second);

// The encoded records of the state document, kept between saves.
struct DocumentEncodingCache {
    static QString taskKey(const TaskItem& task) { return task.id; }
    static QString historyKey(const HistoryEntry& entry) { return entry.date; }
    static QString checkInKey(const CheckInEntry& entry) { return entry.id; }
    static QString syncItemKey(const SyncQueueItem& item) { return item.id; }
    template <typename Record>
    static bool same(const Record& first, const Record& second) {
        return first == second;
    }
    static bool sameSyncItem(const SyncQueueItem& first, const SyncQueueItem& second) {
        return first == second && identicalJson(first.payload, second.payload);
    }

    RecordEncodingCache<TaskItem, taskKey, same<TaskItem>> tasks;
    RecordEncodingCache<HistoryEntry, historyKey, same<HistoryEntry>> history;
    RecordEncodingCache<CheckInEntry, checkInKey, same<CheckInEntry>> checkIns;
    RecordEncodingCache<SyncQueueItem, syncItemKey, sameSyncItem> syncQueue;
    // The size of the last encoding: the next one reserves about that much at once.
    qsizetype lastSize = 0;
};

}  // namespace mirelo::core
