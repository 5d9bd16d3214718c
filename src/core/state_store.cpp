// Reading and writing the state document, and the start-up sequence.
#include <QtDebug>

#include "core/app_state.h"
#include "core/date_keys.h"
#include "core/detached_task.h"
#include "core/preferences_store.h"
#include "core/routine_sections.h"
#include "core/token_store.h"

namespace mirelo::core {
namespace {

constexpr int kLegacyDefaultTaskCount = 19;

// Each element of an array that is an object, read by `read`; anything else leaves `target`.
template <typename Record, typename Read>
void readRecordArray(const Json& document, const char* key, QList<Record>& target, Read read) {
    // A missing key or a value that is no array keeps what `target` held, while an empty array
    // does empty it. The records are gathered aside first, so a throw from `read` leaves `target`
    // as it was.
    const Json* value = findPresent(document, key);
    if (value == nullptr || !value->is_array()) {
        return;
    }
    QList<Record> records;
    for (const Json& element : *value) {
        if (element.is_object()) {
            records.append(read(element));
        }
    }
    target = records;
}

template <typename Record>
Json recordArray(const QList<Record>& records) {
    // Starts as an array so that an empty list is written as [] and not as null, which
    // readRecordArray() would pass over.
    Json array = Json::array();
    for (const Record& record : records) {
        array.push_back(record.toJson());
    }
    return array;
}

}  // namespace

// Sets the members one after another, so when something throws, those read before it already have
// their new values. Broken JSON and a top level that is no object both throw; load() catches this.
void AppState::_readDocument(const QString& text, QString& legacyToken) {
    const Json document = Json::parse(text.toStdString());
    if (!document.is_object()) {
        throw JsonTypeError("(document)");
    }
    localeCode_ = readText(document, "localeCode", QStringLiteral("pt"));
    welcomeCompleted_ = readFlag(document, "welcomeCompleted");
    privacyAccepted_ = readFlag(document, "privacyAccepted");
    selectedFeelingId_ = readText(document, "selectedFeelingId", QStringLiteral("good"));
    lastRoutineDate_ = readText(document, "lastRoutineDate", _todayKey());
    lastSosAt_ = readText(document, "lastSosAt");
    clinicBaseUrl_ = readText(document, "clinicBaseUrl", services_.defaultClinicBaseUrl);
    // Handed out instead of being kept in a member: load() moves it to the token store, and
    // _documentJson() does not write it back.
    legacyToken = readText(document, "clinicLinkToken");
    clinicPatientEmail_ = readText(document, "clinicPatientEmail");
    clinicPatientId_ = readOptionalInteger(document, "clinicPatientId");
    clinicConsentGranted_ = readFlag(document, "clinicConsentGranted");
    shareFreeTextNotes_ = readFlag(document, "shareFreeTextNotes");
    clinicLastSyncAt_ = readText(document, "clinicLastSyncAt");

    // Taken once, so that all queue items without a createdAt get the same time.
    const QString readingTime = _nowTimestamp();
    if (const Json* queue = findPresent(document, "syncQueue"); queue != nullptr && queue->is_array()) {
        QList<SyncQueueItem> items;
        for (const Json& element : *queue) {
            if (!element.is_object()) {
                continue;
            }
            SyncQueueItem item = SyncQueueItem::fromJson(element, readingTime);
            // The id is half of what names a version of an item, so an item without one is
            // dropped.
            if (!item.id.isEmpty()) {
                items.append(item);
            }
        }
        syncQueue_ = items;
    }
    if (const Json* ids = findPresent(document, "syncedEventIds"); ids != nullptr && ids->is_array()) {
        syncedEventIds_ = OrderedIdSet(readTextListLenient(document, "syncedEventIds"));
    }

    readRecordArray(document, "tasks", tasks_, &TaskItem::fromJson);
    readRecordArray(document, "history", history_, &HistoryEntry::fromJson);
    readRecordArray(document, "checkIns", checkIns_, &CheckInEntry::fromJson);
    if (const Json* details = findPresent(document, "personalDetails");
        details != nullptr && details->is_object()) {
        personalDetails_ = PersonalDetails::fromJson(*details, now().date());
    }
}

// Reads the document, settles the token, brings the tasks up to date, saves, and only then may
// start a sync. Only text that cannot be understood is handled here: when the store itself fails
// to read, the exception leaves load() before anything is changed or saved.
QCoro::Task<> AppState::load() {
    PreferencesStore& store = services_.preferences;
    const std::optional<QString> stored = co_await store.read(QString::fromLatin1(kDocumentKey));

    QString legacyToken;
    // co_await is not allowed inside a catch block, so the handler only sets this flag and the
    // waiting is done after it.
    bool unreadable = false;
    if (stored) {
        try {
            _readDocument(*stored, legacyToken);
        } catch (const std::exception& error) {
            qWarning("The saved data could not be read (%s); starting from the defaults.",
                     error.what());
            unreadable = true;
            // _readDocument() may have replaced the tasks before it threw, so they are set again
            // here.
            tasks_ = defaultTasks();
            personalDetails_ = PersonalDetails();
        }
    }
    if (unreadable) {
        // One bad byte must not cost the person their history: keep the text aside before the
        // save below replaces it.
        co_await store.keepUnreadableCopy(QString::fromLatin1(kDocumentKey), *stored);
    }

    TokenStore& tokens = services_.tokens;
    // Moves a token found in the document to the token store, where one already present wins. This
    // must come before _save(), which writes the document without the token: if storing it fails,
    // the document on disk still has it.
    if (!legacyToken.isEmpty()) {
        const std::optional<QString> secured = co_await tokens.readClinicToken();
        if (!secured) {
            co_await tokens.saveClinicToken(legacyToken);
        }
    }
    // Read back from the store, so the store's token is used and not the one from the document.
    clinicLinkToken_ = (co_await tokens.readClinicToken()).value_or(QString());
    // Means only that there is a token; the server is not asked here.
    clinicConnectionValid_ = !clinicLinkToken_.isEmpty();

    // Overrides the address that _readDocument() took from the document, so the save below stores
    // the configured one.
    clinicBaseUrl_ = services_.defaultClinicBaseUrl;

    // An untouched list of exactly this old length is exchanged for the present defaults. One
    // custom task among the 19, or a list of 18, keeps the person's tasks.
    if (tasks_.size() == kLegacyDefaultTaskCount &&
        std::none_of(tasks_.cbegin(), tasks_.cend(),
                     [](const TaskItem& task) { return task.isCustom; })) {
        tasks_ = defaultTasks();
    }
    QList<TaskItem> normalized;
    for (const TaskItem& task : tasks_) {
        // TaskItem::fromJson() does this for tasks from the document; here it also covers lists
        // that did not come from there. The other fields are copied unchanged.
        normalized.append(task.copyWith({.category = normalizeRoutineCategory(task.category)}));
    }
    tasks_ = sortTasks(normalized);

    _rolloverIfNeeded();
    _pruneLocalHistory();
    // Saved on each start, even when no document was stored. If this throws, no sync is started.
    co_await _save();

    if (clinicSyncEligible() && !syncQueue_.isEmpty()) {
        _startSyncInBackground();
    }
}

// The keys must stay the same as those in _readDocument(), as a renamed one would read as missing.
// The clinic token is left out on purpose; it belongs in the token store.
Json AppState::_documentJson() const {
    Json document = Json::object();
    document["localeCode"] = jsonText(localeCode_);
    document["welcomeCompleted"] = welcomeCompleted_;
    document["privacyAccepted"] = privacyAccepted_;
    document["tasks"] = recordArray(tasks_);
    document["history"] = recordArray(history_);
    document["checkIns"] = recordArray(checkIns_);
    document["personalDetails"] = personalDetails_.toJson();
    document["selectedFeelingId"] = jsonText(selectedFeelingId_);
    document["lastRoutineDate"] = jsonText(lastRoutineDate_);
    document["lastSosAt"] = jsonText(lastSosAt_);
    document["clinicBaseUrl"] = jsonText(clinicBaseUrl_);
    document["clinicPatientEmail"] = jsonText(clinicPatientEmail_);
    document["clinicPatientId"] = clinicPatientId_ ? Json(*clinicPatientId_) : Json(nullptr);
    document["clinicConsentGranted"] = clinicConsentGranted_;
    document["shareFreeTextNotes"] = shareFreeTextNotes_;
    document["clinicLastSyncAt"] = jsonText(clinicLastSyncAt_);
    document["syncQueue"] = recordArray(syncQueue_);
    Json ids = Json::array();
    for (const QString& id : syncedEventIds_.toList()) {
        ids.push_back(jsonText(id));
    }
    document["syncedEventIds"] = ids;
    return document;
}

// Emits both signals, while _noteStorageHealth() emits only the narrower one. Setting the same
// health again emits nothing.
void AppState::setStorageHealth(StorageHealth health) {
    if (storageHealth_ == health) {
        return;
    }
    _noteStorageHealth(health);
    emit changed();
}

void AppState::_noteStorageHealth(StorageHealth health) {
    if (storageHealth_ == health) {
        return;
    }
    storageHealth_ = health;
    emit storageHealthChanged();
}

QCoro::Task<> AppState::_save() {
    // The text is complete before the first wait, so a change made while the write is under way is
    // not in it and needs a save of its own.
    const QString text = QString::fromStdString(_documentJson().dump());
    try {
        co_await services_.preferences.write(QString::fromLatin1(kDocumentKey), text);
    } catch (...) {
        // A store that never worked keeps its own, more lasting, health.
        if (storageHealth_ == StorageHealth::Ok) {
            _noteStorageHealth(StorageHealth::SaveFailed);
        }
        // Thrown on so that the caller learns of the failure as well; _saveAndNotify() then does
        // not emit changed().
        throw;
    }
    // Only SaveFailed is lifted by a good write. MemoryOnly stays, since writing to memory
    // succeeds without anything reaching the disk.
    if (storageHealth_ == StorageHealth::SaveFailed) {
        _noteStorageHealth(StorageHealth::Ok);
    }
}

QCoro::Task<> AppState::_saveAndNotify() {
    co_await _save();
    emit changed();
}

}  // namespace mirelo::core
