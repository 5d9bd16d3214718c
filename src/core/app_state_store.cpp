// Reading and writing the state document, and the start-up sequence.
#include <QDir>
#include <QtDebug>
#include <type_traits>

#include "core/app_state.h"
#include "core/clean_json_read.h"
#include "core/date_keys.h"
#include "core/detached_task.h"
#include "core/document_encoding_cache.h"
#include "core/document_limits.h"
#include "core/json_text_repair.h"
#include "core/nested_json_text.h"
#include "core/preferences_store.h"
#include "core/routine_sections.h"
#include "core/token_store.h"

namespace mirelo::core {
namespace {

constexpr int kLegacyDefaultTaskCount = 19;

// Where the unreadable stored text was copied to; none, with the reason logged, when it could not
// be copied.
QCoro::Task<std::optional<QString>> setAsideUnreadable(PreferencesStore& store, QString key) {
    try {
        co_return co_await store.keepUnreadableCopy(key);
    } catch (const std::exception& error) {
        qWarning("The saved data could not be set aside (%s); nothing is saved in this run.",
                 error.what());
    }
    co_return std::nullopt;
}

void warnTooLarge(const QString& why) {
    qWarning(
        "The saved data is too large to open (%s); it is left untouched and nothing is saved in "
        "this run.",
        qUtf8Printable(why));
}

// What the store holds under `key`; `why` tells why it could not be read, and `tooLarge` whether
// that is because it is larger than the app is built to open.
struct StoredRead {
    std::optional<StoredText> stored;
    QString why;
    bool tooLarge = false;
};

QCoro::Task<StoredRead> readStored(PreferencesStore& store, QString key) {
    StoredRead read;
    try {
        read.stored = co_await store.read(key);
        if (read.stored && read.stored->text.size() > DocumentLimits::kMaxStoredBytes) {
            read.stored.reset();
            throw DocumentTooLargeError("the saved data is longer than " +
                                        std::to_string(DocumentLimits::kMaxStoredBytes) +
                                        " characters");
        }
    } catch (const DocumentTooLargeError& error) {
        read.tooLarge = true;
        read.why = QString::fromUtf8(error.what());
        warnTooLarge(read.why);
    } catch (const std::exception& error) {
        qWarning(
            "The saved data could not be read (%s); it is left untouched and nothing is "
            "saved in this run.",
            error.what());
        read.why = QString::fromUtf8(error.what());
    }
    co_return read;
}

// The tasks in their sections and order; an untouched list of an old version's defaults becomes
// today's defaults.
QList<TaskItem> normalizedTasks(const QList<TaskItem>& tasks) {
    const bool oldDefaults = tasks.size() == kLegacyDefaultTaskCount &&
                             std::none_of(tasks.cbegin(), tasks.cend(),
                                          [](const TaskItem& task) { return task.isCustom; });
    QList<TaskItem> normalized;
    for (const TaskItem& task : oldDefaults ? AppState::defaultTasks() : tasks) {
        normalized.append(task.copyWith({.category = normalizeRoutineCategory(task.category)}));
    }
    return sortTasks(normalized);
}

UnreadableDataError unreadableDataError(const QString& copyPlace) {
    return UnreadableDataError(
        copyPlace.isEmpty()
            ? std::string("the saved data could not be read, and no copy of it was kept")
            : "the saved data could not be read; a copy of it was kept in " +
                  QDir::toNativeSeparators(copyPlace).toStdString());
}

// Each element of an array that is an object, read by `read` (which may leave it out by giving
// none); anything else leaves `target`. Elements nested too deeply to copy safely are counted in
// `tooDeep` and left out.
template <typename Record, typename Read>
void readRecordArray(const Json& document, const char* key, QList<Record>& target, int& tooDeep,
                     Read read) {
    // The document and the array are the two levels above each record.
    constexpr int kRecordLevels = kMaxJsonDepth - 2;
    const Json* value = findPresent(document, key);
    if (value == nullptr || !value->is_array()) {
        return;
    }
    QList<Record> records;
    for (const Json& element : *value) {
        if (!element.is_object()) {
            continue;
        }
        if (nestedDeeperThan(element, kRecordLevels)) {
            ++tooDeep;
            continue;
        }
        if (std::optional<Record> record = std::optional<Record>(read(element))) {
            records.append(*record);
        }
    }
    target = records;
}

// A coroutine of our own around the store's read, so that a store that throws before its first
// wait is caught where the read is awaited.
QCoro::Task<std::optional<QString>> askForToken(TokenStore& tokens) {
    co_return co_await tokens.readClinicToken();
}

template <typename Record>
Json recordArray(const QList<Record>& records) {
    Json array = Json::array();
    for (const Record& record : records) {
        array.push_back(record.toJson());
    }
    return array;
}

// The state document's value: in one strict pass when nothing needs mending, else mended as far
// as it can be (`lossy` then set). Throws when it is not JSON at all.
Json parseDocument(const QString& text, bool& lossy) {
    std::string json = text.toStdString();
    if (std::optional<Json> clean = parseWhenClean(json)) {
        return std::move(*clean);
    }
    if (mendLoneSurrogateEscapes(json)) {
        qWarning("The saved data held halves of characters; they read as U+FFFD.");
        lossy = true;
    }
    bool numbersMended = false;
    Json document = parseStoredJson(json, numbersMended);
    if (numbersMended) {
        qWarning("The saved data held numbers too large to read; they read as missing.");
        lossy = true;
    }
    return document;
}

}  // namespace

struct AppState::ReadOutcome {
    QString legacyToken;
    // Something stored was not taken in as it stood: what is stored must be set aside.
    bool lossy = false;
    // The reading stopped at damage: the routine and profile are the defaults.
    bool fellBack = false;
    // The language and the first-start flags were read before any damage.
    bool reachedFlags = false;
};

void AppState::_readDocument(const QString& text, ReadOutcome& outcome) {
    const Json document = parseDocument(text, outcome.lossy);
    if (!document.is_object()) {
        throw JsonTypeError("(document)");
    }
    // Before anything is taken in, so that a refused document leaves the defaults whole.
    checkDocumentLimits(document);
    if (nestedDeeperThan(document, kMaxJsonDepth)) {
        outcome.lossy = true;
    }
    localeCode_ = readText(document, "localeCode", QStringLiteral("pt"));
    welcomeCompleted_ = readFlag(document, "welcomeCompleted");
    privacyAccepted_ = readFlag(document, "privacyAccepted");
    outcome.reachedFlags = true;
    selectedFeelingId_ = readText(document, "selectedFeelingId", QStringLiteral("good"));
    lastRoutineDate_ = readText(document, "lastRoutineDate", _todayKey());
    lastSosAt_ = readText(document, "lastSosAt");
    clinicBaseUrl_ = readText(document, "clinicBaseUrl", services_.defaultClinicBaseUrl);
    outcome.legacyToken = readText(document, "clinicLinkToken");
    clinicPatientEmail_ = readText(document, "clinicPatientEmail");
    clinicPatientId_ = readOptionalInteger(document, "clinicPatientId");
    clinicConsentGranted_ = readFlag(document, "clinicConsentGranted");
    shareFreeTextNotes_ = readFlag(document, "shareFreeTextNotes");
    clinicLastSyncAt_ = readText(document, "clinicLastSyncAt");

    const QString readingTime = _nowTimestamp();
    int tooDeep = 0;
    readRecordArray(document, "syncQueue", syncQueue_, tooDeep,
                    [&readingTime](const Json& element) -> std::optional<SyncQueueItem> {
                        SyncQueueItem item = SyncQueueItem::fromJson(element, readingTime);
                        return item.id.isEmpty() ? std::nullopt : std::optional(item);
                    });
    if (const Json* ids = findPresent(document, "syncedEventIds");
        ids != nullptr && ids->is_array()) {
        syncedEventIds_ = OrderedIdSet(readTextListLenient(document, "syncedEventIds"));
    }

    readRecordArray(document, "tasks", tasks_, tooDeep, &TaskItem::fromJson);
    readRecordArray(document, "history", history_, tooDeep, &HistoryEntry::fromJson);
    readRecordArray(document, "checkIns", checkIns_, tooDeep, &CheckInEntry::fromJson);
    if (const Json* details = findPresent(document, "personalDetails");
        details != nullptr && details->is_object()) {
        personalDetails_ = PersonalDetails::fromJson(*details, now().date());
    }
    if (tooDeep > 0) {
        outcome.lossy = true;
        qWarning("Saved records nested too deeply to be read were left out: %d.", tooDeep);
    }
}

AppState::ReadOutcome AppState::_readStoredDocument(const QString& text) {
    ReadOutcome outcome;
    try {
        _readDocument(text, outcome);
    } catch (const DocumentTooLargeError&) {
        throw;  // not damage: it is left as it is, not set aside and started over
    } catch (const std::exception& error) {
        // Where and why only: the messages name keys and byte offsets, never stored text.
        qWarning("The saved data could not be read (%s); the routine and profile start over.",
                 error.what());
        outcome.lossy = true;
        outcome.fellBack = true;
        tasks_ = defaultTasks();
        personalDetails_ = PersonalDetails();
    }
    return outcome;
}

QCoro::Task<> AppState::_adoptClinicToken(QCoro::Task<std::optional<QString>> firstRead,
                                          QString legacyToken, LoadMode mode) {
    TokenStore& tokens = services_.tokens;
    try {
        std::optional<QString> token = co_await firstRead;
        if (!token && !legacyToken.isEmpty() && mode == LoadMode::Start) {
            co_await tokens.saveClinicToken(legacyToken);
            token = co_await askForToken(tokens);
        }
        // The secret store may hold a token this folder's data never linked with: what the
        // document says decides.
        const bool documentLinked = !clinicPatientEmail_.isEmpty() ||
                                    clinicPatientId_.has_value() || !legacyToken.isEmpty();
        clinicLinkToken_ = documentLinked ? token.value_or(QString()) : QString();
    } catch (const std::exception& error) {
        // A locked or refusing secret store must not keep the day from closing: the link then
        // asks to be renewed. A token still in an old document serves this run.
        qWarning("The clinic link token could not be read (%s); going on without it.",
                 error.what());
        clinicLinkToken_ = legacyToken;
    }
    clinicConnectionValid_ = !clinicLinkToken_.isEmpty();
}

QCoro::Task<> AppState::load(LoadMode mode) {
    PreferencesStore& store = services_.preferences;
    const QString key = QString::fromLatin1(kDocumentKey);

    // A secret store may take a while to answer (a keyring over D-Bus): at a start it is asked
    // first, and answers while the document is read.
    std::optional<QCoro::Task<std::optional<QString>>> tokenRead;
    if (mode == LoadMode::Start) {
        tokenRead.emplace(askForToken(services_.tokens));
    }

    StoredRead read = co_await readStored(store, key);
    ReadOutcome outcome;
    if (read.stored) {
        try {
            outcome = _readStoredDocument(read.stored->text);
            outcome.lossy = outcome.lossy || !read.stored->intact;
        } catch (const DocumentTooLargeError& error) {
            read.tooLarge = true;
            read.why = QString::fromUtf8(error.what());
            warnTooLarge(read.why);
        }
    }
    if (!read.why.isEmpty()) {
        // Too large is neither damage to set aside nor data to start over on: like a file that
        // cannot be read, it stays exactly as it is, and the person is told nothing is saved.
        _noteStorageHealth(read.tooLarge ? StorageHealth::TooLarge : StorageHealth::ReadFailed);
        if (mode == LoadMode::ReadOnly) {
            throw UnreadableDataError("the saved data could not be read: " +
                                      read.why.toStdString());
        }
    } else if (read.stored && !read.stored->intact) {
        qWarning(
            "The saved file was damaged (bytes that are not text, nesting too deep or "
            "numbers too large); what could be read is kept.");
    }
    if (outcome.lossy) {
        // One bad byte must not cost the person their history: what is stored is set aside
        // before anything replaces it, and nothing replaces it if that fails.
        const std::optional<QString> copyPlace = co_await setAsideUnreadable(store, key);
        if (!copyPlace) {
            _noteStorageHealth(StorageHealth::CopyFailed);
        } else if (mode == LoadMode::Start) {
            startDamage_ = StartDamage{.keptCopyPath = *copyPlace, .fellBack = outcome.fellBack};
        }
        if (mode == LoadMode::ReadOnly && outcome.fellBack) {
            throw unreadableDataError(copyPlace.value_or(QString()));
        }
    }

    if (mode == LoadMode::Start && outcome.fellBack && !outcome.reachedFlags) {
        // A person who had finished the welcome is not sent through it again.
        _takeFlagsFromNewestCopy();
    }

    if (!tokenRead) {
        tokenRead.emplace(askForToken(services_.tokens));
    }
    co_await _adoptClinicToken(std::move(*tokenRead), outcome.legacyToken, mode);

    clinicBaseUrl_ = services_.defaultClinicBaseUrl;

    tasks_ = normalizedTasks(tasks_);

    _rolloverIfNeeded();
    _pruneLocalHistory();
    if (mode == LoadMode::ReadOnly) {
        co_return;
    }
    co_await _save();

    if (clinicSyncEligible() && !syncQueue_.isEmpty()) {
        _startSyncInBackground();
    }
}

template <typename Visitor>
void AppState::_visitDocument(Visitor& visitor) const {
    visitor("localeCode", jsonText(localeCode_));
    visitor("welcomeCompleted", Json(welcomeCompleted_));
    visitor("privacyAccepted", Json(privacyAccepted_));
    visitor("tasks", tasks_);
    visitor("history", history_);
    visitor("checkIns", checkIns_);
    visitor("personalDetails", personalDetails_.toJson());
    visitor("selectedFeelingId", jsonText(selectedFeelingId_));
    visitor("lastRoutineDate", jsonText(lastRoutineDate_));
    visitor("lastSosAt", jsonText(lastSosAt_));
    visitor("clinicBaseUrl", jsonText(clinicBaseUrl_));
    visitor("clinicPatientEmail", jsonText(clinicPatientEmail_));
    visitor("clinicPatientId", clinicPatientId_ ? Json(*clinicPatientId_) : Json(nullptr));
    visitor("clinicConsentGranted", Json(clinicConsentGranted_));
    visitor("shareFreeTextNotes", Json(shareFreeTextNotes_));
    visitor("clinicLastSyncAt", jsonText(clinicLastSyncAt_));
    visitor("syncQueue", syncQueue_);
    Json ids = Json::array();
    for (const QString& id : syncedEventIds_.toList()) {
        ids.push_back(jsonText(id));
    }
    visitor("syncedEventIds", ids);
}

Json AppState::_documentJson() const {
    Json document = Json::object();
    auto put = [&document]<typename Value>(const char* key, const Value& value) {
        if constexpr (std::is_same_v<Value, Json>) {
            document[key] = value;
        } else {
            document[key] = recordArray(value);
        }
    };
    _visitDocument(put);
    return document;
}

NestedJsonText AppState::_encodedDocument() {
    NestedJsonText out;
    out.bytes().reserve(encoding_->lastSize + encoding_->lastSize / 8 + 256);
    bool first = true;
    auto put = [&]<typename Value>(const char* key, const Value& value) {
        out.appendSyntax(first ? "{" : ",");
        first = false;
        out.appendUtf8Text(key);
        out.appendSyntax(":");
        if constexpr (std::is_same_v<Value, Json>) {
            out.appendValue(value);
        } else if constexpr (std::is_same_v<Value, QList<TaskItem>>) {
            encoding_->tasks.appendArray(out, value);
        } else if constexpr (std::is_same_v<Value, QList<HistoryEntry>>) {
            encoding_->history.appendArray(out, value);
        } else if constexpr (std::is_same_v<Value, QList<CheckInEntry>>) {
            encoding_->checkIns.appendArray(out, value);
        } else {
            static_assert(std::is_same_v<Value, QList<SyncQueueItem>>);
            encoding_->syncQueue.appendArray(out, value);
        }
    };
    _visitDocument(put);
    out.appendSyntax("}");
    encoding_->lastSize = out.bytes().size();
    return out;
}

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
    if (storageHealth_ == StorageHealth::ReadFailed ||
        storageHealth_ == StorageHealth::CopyFailed || storageHealth_ == StorageHealth::TooLarge) {
        co_return;  // what is stored could not be read or set aside: it stays as it is
    }
    const NestedJsonText encoded = _encodedDocument();
    try {
        co_await services_.preferences.writeJsonText(QString::fromLatin1(kDocumentKey), encoded);
    } catch (...) {
        // A store that never worked keeps its own, more lasting, health.
        if (storageHealth_ == StorageHealth::Ok) {
            _noteStorageHealth(StorageHealth::SaveFailed);
        }
        throw;
    }
    if (storageHealth_ == StorageHealth::SaveFailed) {
        _noteStorageHealth(StorageHealth::Ok);
    }
    _keepDailyCopy(encoded);
}

QCoro::Task<> AppState::_saveAndNotify() {
    co_await _save();
    emit changed();
}

}  // namespace mirelo::core
