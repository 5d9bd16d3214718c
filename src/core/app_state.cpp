/*
 * Builds the state with its starting values and answers questions that combine several fields with
 * the clock. The constructor sets the default tasks and today's key in memory; reading the stored
 * document is left to load(). Date questions go through the clock in services_, so whoever
 * supplies that clock decides what today is.
 */
#include "core/app_state.h"

#include "core/clock.h"
#include "core/date_keys.h"
#include "core/document_encoding_cache.h"
#include "core/retry_alarm.h"
#include "core/routine_sections.h"

namespace mirelo::core {
namespace {

TaskItem defaultTask(const char* id, const char* category, const char* time, const char* key) {
    TaskItem task;
    task.id = QString::fromLatin1(id);
    task.category = QString::fromLatin1(category);
    task.time = QString::fromLatin1(time);
    task.labelKey = QString::fromLatin1(key);
    return task;
}

}  // namespace

// The base is built before messageKey_, so the key is read for what() before it is moved from.
AppActionException::AppActionException(QString messageKey)
    : std::runtime_error(messageKey.toStdString()), messageKey_(std::move(messageKey)) {}

// Members are set in the order the header declares them: services_ must precede lastRoutineDate_,
// which asks its clock, and ownRetryAlarm_ must precede retryAlarm_, which may point to it.
AppState::AppState(AppStateServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      tasks_(defaultTasks()),
      lastRoutineDate_(_todayKey()),
      clinicBaseUrl_(services_.defaultClinicBaseUrl),
      ownRetryAlarm_(services_.retryAlarm == nullptr ? std::make_unique<TimerRetryAlarm>()
                                                     : nullptr),
      retryAlarm_(services_.retryAlarm != nullptr ? services_.retryAlarm : ownRetryAlarm_.get()),
      encoding_(std::make_unique<DocumentEncodingCache>()) {}

// Defined here because the header only forward-declares types that its unique_ptr members delete.
AppState::~AppState() = default;

QList<TaskItem> AppState::defaultTasks() {
    return {
        defaultTask("wake-up", "morning", "07:00", "taskWakeUp"),
        defaultTask("prepare-day", "school_work", "08:00", "taskPrepareDay"),
        defaultTask("movement-break", "afternoon", "15:00", "taskMovement"),
        defaultTask("hygiene", "night", "21:00", "taskHygiene"),
    };
}

QMetaObject::Connection AppState::whenLanguageMayChange(const QObject* context,
                                                        std::function<void()> refresh) const {
    // Runs refresh on every changed(), whatever the change was, until context is destroyed.
    return connect(this, &AppState::changed, context, std::move(refresh));
}

QDateTime AppState::now() const {
    return services_.clock.now();
}

QString AppState::_nowTimestamp() const {
    return localTimestamp(services_.clock.nowMicros());
}

QString AppState::_todayKey() const {
    return dateKey(now());
}

QList<TaskItem> AppState::visibleTasksFor(const QDateTime& day) const {
    QList<TaskItem> visible;
    for (const TaskItem& task : tasks_) {
        if (task.isScheduledFor(day)) {
            visible.append(task);
        }
    }
    return sortTasks(visible);
}

QString AppState::emotionAssetPathFor(const Feeling& feeling) const {
    return emotionAssetPath(personalDetails_, feeling, now().date());
}

// Leaves out clinicConnectionValid_, so syncNow() can still start a run that validates the link
// again.
bool AppState::clinicSyncEligible() const {
    return clinicLinked() && clinicConsentGranted_ && !clinicBaseUrl_.isEmpty();
}

}  // namespace mirelo::core
