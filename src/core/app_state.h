#pragma once

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/check_in_entry.h"
#include "core/clinic_link_models.h"
#include "core/copy_text.h"
#include "core/feelings.h"
#include "core/history_entry.h"
#include "core/language_texts.h"
#include "core/ordered_id_set.h"
#include "core/personal_details.h"
#include "core/state_copies.h"
#include "core/storage_health.h"
#include "core/sync_queue_item.h"
#include "core/task_item.h"
#include "core/undoable_change.h"
#include "core/upload_backoff.h"

namespace mirelo::core {

class Clock;
class ClinicGatewayFactory;
struct DocumentEncodingCache;
class NestedJsonText;
class PreferencesStore;
class RetryAlarm;
class StateCopies;
class TokenStore;
struct RoutineTemplate;

// What the state is given to work with; the host wires the real parts, tests hand in fakes.
struct AppStateServices {
    PreferencesStore& preferences;
    TokenStore& tokens;
    const Clock& clock;
    ClinicGatewayFactory* clinic = nullptr;  // none: nothing is ever sent
    QString defaultClinicBaseUrl;
    RetryAlarm* retryAlarm = nullptr;  // none: a timer of the state's own
    StateCopies* copies = nullptr;     // none: no copies are kept, and none can be restored
};

// A start that could not read all of the stored document, until the person restores a copy or
// goes on without one.
struct StartDamage {
    QString keptCopyPath;   // where the file as it was was set aside
    bool fellBack = false;  // the routine and profile started over
};

// The input of addTask, named as the task editor fills it.
struct NewTaskInput {
    QString category;
    QString customName;
    QString recurrenceValue;
    QString scheduleDate;
    QString scheduleType;
    QString time;
};

// Raised before any change when a task operation refuses its input; carries a catalogue key.
class AppActionException : public std::runtime_error {
  public:
    explicit AppActionException(QString messageKey);
    const QString& messageKey() const { return messageKey_; }

  private:
    QString messageKey_;
};

// How load() treats the stored document.
enum class LoadMode {
    Start,     // the app's start: damaged data is set aside, the rest is read and saved back
    ReadOnly,  // a reader beside the app: nothing is written, and unreadable data is an error
};

// Raised by a read-only load when the saved data cannot be read; says why, and where a copy of
// it was kept, never what it holds.
class UnreadableDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The one state object. Every operation changes memory first, waits for the save, then emits
// changed() once; load() and the save itself never notify.
class AppState final : public QObject, public LanguageTexts {
    Q_OBJECT

  public:
    static constexpr const char* kDocumentKey = "mirelo-quarn-data";

    explicit AppState(AppStateServices services, QObject* parent = nullptr);
    ~AppState() override;

    // Fields
    const QString& localeCode() const { return localeCode_; }
    bool welcomeCompleted() const { return welcomeCompleted_; }
    bool privacyAccepted() const { return privacyAccepted_; }
    const QList<TaskItem>& tasks() const { return tasks_; }
    const QList<HistoryEntry>& history() const { return history_; }
    const QList<CheckInEntry>& checkIns() const { return checkIns_; }
    const PersonalDetails& personalDetails() const { return personalDetails_; }
    const QString& selectedFeelingId() const { return selectedFeelingId_; }
    const QString& lastRoutineDate() const { return lastRoutineDate_; }
    const QString& lastSosAt() const { return lastSosAt_; }
    const QString& clinicBaseUrl() const { return clinicBaseUrl_; }
    const QString& clinicPatientEmail() const { return clinicPatientEmail_; }
    std::optional<qint64> clinicPatientId() const { return clinicPatientId_; }
    bool clinicConsentGranted() const { return clinicConsentGranted_; }
    bool shareFreeTextNotes() const { return shareFreeTextNotes_; }
    bool clinicConnectionValid() const { return clinicConnectionValid_; }
    bool isSyncing() const { return isSyncing_; }
    bool resyncRequested() const { return resyncRequested_; }
    const QString& clinicLastSyncAt() const { return clinicLastSyncAt_; }
    const QList<SyncQueueItem>& syncQueue() const { return syncQueue_; }
    const OrderedIdSet& syncedEventIds() const { return syncedEventIds_; }
    StorageHealth storageHealth() const { return storageHealth_; }
    const std::optional<StartDamage>& startDamage() const { return startDamage_; }

    // Derived
    CopyText copy() const override { return CopyText(localeCode_); }
    QMetaObject::Connection whenLanguageMayChange(const QObject* context,
                                                  std::function<void()> refresh) const override;
    const Clock& clock() const { return services_.clock; }
    QDateTime now() const;
    const Feeling& selectedFeeling() const { return feelingById(selectedFeelingId_); }
    QList<TaskItem> visibleTasksFor(const QDateTime& day) const;
    int routineTaskCount() const { return static_cast<int>(tasks_.size()); }
    QString emotionAssetPathFor(const Feeling& feeling) const;
    bool clinicLinked() const { return !clinicLinkToken_.isEmpty(); }
    bool clinicSyncEligible() const;
    bool clinicConnectionActive() const { return clinicSyncEligible() && clinicConnectionValid_; }

    static QList<TaskItem> defaultTasks();

    // Start-up and persistence. A day that ended is closed and old entries are dropped in both
    // modes; only Start saves.
    QCoro::Task<> load(LoadMode mode = LoadMode::Start);
    // Emits storageHealthChanged() and changed() when the value changes.
    void setStorageHealth(StorageHealth health);

    // Language and first start
    QCoro::Task<> setLocale(QString code);
    QCoro::Task<> completeWelcome();
    QCoro::Task<> acceptPrivacy();

    // Routine
    // Closes the day of the current ticks once the local date has moved past it, as a start on a
    // later day does, then saves and notifies; nothing happens while the date is the same.
    QCoro::Task<> closeEndedDay();
    QCoro::Task<> toggleTask(QString id);
    QCoro::Task<> addTask(NewTaskInput input);
    QCoro::Task<> updateTask(QString id, QString customName, QString category, QString time);
    QCoro::Task<> deleteTask(QString id);
    QCoro::Task<> clearCompleted();
    QCoro::Task<> resetRoutine();
    QCoro::Task<> applyRoutineTemplate(const RoutineTemplate& routineTemplate);

    // The change the last undoable operation made, 0 when none; read it right after starting the
    // operation, which registers the change before its first wait.
    quint64 lastUndoableChange() const;
    // Puts back what that change replaced, saves and notifies; false, changing nothing, when it is
    // unknown or its day has closed.
    QCoro::Task<bool> undoChange(quint64 changeId);

    // Copies and restore (app_state_recovery.cpp)
    // The document as the next save would write it.
    QString documentText() const;
    StateCopies* copies() const { return services_.copies; }
    // The person read the notice of a damaged start and goes on with what was read.
    void dismissStartDamage();
    // Each keeps the current document as a copy first, replaces the person's data with the
    // copy's or the text's, saves and notifies. Refused with an AppActionException, changing
    // nothing, when the copy is missing or cannot be read in full.
    QCoro::Task<> restoreCopy(QString copyId);
    // A clinic link is never carried over from a backup: the clinic fields stay this folder's.
    QCoro::Task<> restoreBackupDocument(QString documentText);

    // Wellbeing and profile
    QCoro::Task<> saveCheckIn(CheckInEntry entry);
    QCoro::Task<> updateFeeling(QString id);
    QCoro::Task<> sendSos();
    QCoro::Task<> recordCalmStepUsed(QString exerciseId);
    QCoro::Task<> savePersonalDetails(PersonalDetails details);

    // Clinic link and upload
    QCoro::Task<bool> syncNow();
    // The person's "Sync now": as syncNow, and the wait before the next retry starts over.
    QCoro::Task<bool> syncNowByRequest();
    // For the app's end: nothing new is sent, and a run under way finishes the item in flight
    // (within its request limit) and saves; this ends after that.
    QCoro::Task<> finishUploadsForQuit();
    QCoro::Task<> setShareFreeTextNotes(bool value);
    QCoro::Task<ClinicLinkResult> linkClinic(bool consent, QString email, QString linkCode);
    QCoro::Task<> disconnectClinic();

  signals:
    void changed();
    // The notice of a failing store follows this alone: a failed save must not redraw the
    // screens with a change that was never saved.
    void storageHealthChanged();

  private:
    struct ReadOutcome;

    // Persistence (app_state_store.cpp)
    void _readDocument(const QString& text, ReadOutcome& outcome);
    ReadOutcome _readStoredDocument(const QString& text);
    QCoro::Task<> _adoptClinicToken(QCoro::Task<std::optional<QString>> firstRead,
                                    QString legacyToken, LoadMode mode);
    // Calls `visitor(key, value)` for each field of the document in its written order; `value`
    // is a Json or a list of records.
    template <typename Visitor>
    void _visitDocument(Visitor& visitor) const;
    Json _documentJson() const;
    // The document as its stored string value, re-encoding only the records that changed.
    NestedJsonText _encodedDocument();
    QCoro::Task<> _save();
    void _noteStorageHealth(StorageHealth health);
    QCoro::Task<> _saveAndNotify();

    // Copies and undo (app_state_recovery.cpp, app_state_undo.cpp)
    void _keepDailyCopy(const NestedJsonText& saved);
    void _keepCopyBefore(CopyKind kind);
    void _takeFlagsFromNewestCopy();
    QCoro::Task<> _restoreDocument(QString text, bool withClinicFields);
    quint64 _recordUndoable(UndoableChange change);

    // Day rollover and retention (app_state_day_rollover.cpp)
    void _rolloverIfNeeded();
    void _pruneLocalHistory();

    // Upload queue (app_state_sync_queue.cpp)
    void _enqueueSyncItem(const SyncQueueItem& item);
    void _enqueueEvent(const QString& key, const Json& data, const QString& type);
    void _enqueueRoutine();
    QCoro::Task<> _persistRoutineChange(bool detectCompletion = false);
    void _startSyncInBackground();
    void _markSyncSuccess(const SyncQueueItem& item);
    void _markSyncFailure(const SyncQueueItem& item);
    void _setCheckInSyncStatus(const QString& date, SyncStatus status);
    void _refreshPendingCheckInPayloads();
    QCoro::Task<bool> _runSync();
    bool _answersForLinkedPatient(const ClinicLinkStatus& status) const;
    void _planRetry(bool uploaded);
    bool _uploadsHeld() const { return uploadHolds_ > 0; }
    QCoro::Task<> _holdUploads();
    void _releaseUploads();
    bool _isSameClinicPatient(const ClinicLinkResult& result, const QString& email) const;
    void _dropUploadQueue();

    QString _nowTimestamp() const;
    QString _todayKey() const;

    AppStateServices services_;

    QString localeCode_ = QStringLiteral("pt");
    bool welcomeCompleted_ = false;
    bool privacyAccepted_ = false;
    QList<TaskItem> tasks_;
    QList<HistoryEntry> history_;
    QList<CheckInEntry> checkIns_;
    PersonalDetails personalDetails_;
    QString selectedFeelingId_ = QStringLiteral("good");
    QString lastRoutineDate_;
    QString lastSosAt_;
    QString clinicBaseUrl_;
    QString clinicLinkToken_;
    QString clinicPatientEmail_;
    std::optional<qint64> clinicPatientId_;
    bool clinicConsentGranted_ = false;
    bool shareFreeTextNotes_ = false;
    bool clinicConnectionValid_ = false;
    bool isSyncing_ = false;
    bool resyncRequested_ = false;
    // Linking and unlinking hold uploads back: none starts, and a running one stops before its
    // next item.
    int uploadHolds_ = 0;
    // Failed uploads are tried again by themselves on one timer, until the server refuses the
    // token or answers for another patient; then only a new link lets retries start again.
    std::unique_ptr<RetryAlarm> ownRetryAlarm_;
    RetryAlarm* retryAlarm_ = nullptr;
    UploadBackoff backoff_;
    bool retryHeldUntilRelink_ = false;
    QString clinicLastSyncAt_;
    QList<SyncQueueItem> syncQueue_;
    OrderedIdSet syncedEventIds_;
    StorageHealth storageHealth_ = StorageHealth::Ok;
    std::optional<StartDamage> startDamage_;
    QString dailyCopyDay_;
    std::unique_ptr<DocumentEncodingCache> encoding_;
    QList<UndoableChange> undoable_;
    quint64 nextUndoId_ = 1;
};

}  // namespace mirelo::core
