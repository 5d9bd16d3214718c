// Task operations: tick, add, edit, delete, clear, reset and templates.
#include <algorithm>

#include "core/app_state.h"
#include "core/clock.h"
#include "core/date_keys.h"
#include "core/routine_sections.h"
#include "core/routine_templates.h"

namespace mirelo::core {
namespace {

// Compared after trimming, and counted in code points.
constexpr int kMinimumNameLength = 3;

// Trims before measuring, so blanks at the ends don't help a short name: " ab " becomes "ab",
// counts two and throws, while "abc" passes. addTask and updateTask call it first, so a refused
// name leaves tasks_ as it was.
QString checkedTaskName(const QString& customName) {
    QString trimmed = customName.trimmed();
    // Counted in characters, so a name of emoji is not taken for twice its length.
    if (trimmed.toUcs4().size() < kMinimumNameLength) {
        throw AppActionException(QStringLiteral("validationTaskName"));
    }
    return trimmed;
}

}  // namespace

// Rebuilds the list with one task flipped. An id that matches nothing leaves the tasks equal, yet
// the save and the signal still follow.
QCoro::Task<> AppState::toggleTask(QString id) {
    const QString stamp = _nowTimestamp();
    QList<TaskItem> updated;
    for (const TaskItem& task : tasks_) {
        if (task.id == id) {
            const bool ticked = !task.completed;
            // A tick stores the moment it was made; an untick empties completedAt, so the time
            // never outlives the tick.
            updated.append(
                task.copyWith({.completed = ticked, .completedAt = ticked ? stamp : QString()}));
        } else {
            updated.append(task);
        }
    }
    tasks_ = updated;
    // Only this caller passes true: a tick can finish the day's visible tasks, and then a
    // routine_completed event is queued as well.
    co_await _persistRoutineChange(true);
    emit changed();
}

// Checks everything before tasks_ is touched, so a refused input changes nothing. The exception
// carries a key such as validationDate, and the first failed check decides which one.
QCoro::Task<> AppState::addTask(NewTaskInput input) {
    const QString name = checkedTaskName(input.customName);
    const QString& type = input.scheduleType;
    const bool specificDate = type == QLatin1String("specific_date");
    const bool weekly = type == QLatin1String("weekly");
    const bool monthly = type == QLatin1String("monthly");
    if (specificDate && input.scheduleDate.isEmpty()) {
        throw AppActionException(QStringLiteral("validationDate"));
    }
    if (weekly && input.recurrenceValue.isEmpty()) {
        throw AppActionException(QStringLiteral("validationWeekday"));
    }
    if (monthly && input.recurrenceValue.isEmpty()) {
        throw AppActionException(QStringLiteral("validationMonthDay"));
    }

    TaskItem task;
    // The clock's microseconds serve as the id, which toggling, editing, deleting and undo all
    // match on.
    task.id = QString::number(services_.clock.nowMicros());
    task.category = input.category;
    task.time = input.time;
    task.customName = name;
    task.scheduleType = type;
    // Only the value that belongs to the schedule type is kept. A weekly task sent with a leftover
    // scheduleDate stores an empty date and its recurrenceValue.
    task.scheduleDate = specificDate ? input.scheduleDate : QString();
    task.recurrenceValue = (weekly || monthly) ? input.recurrenceValue : QString();
    task.isCustom = true;

    QList<TaskItem> updated = tasks_;
    updated.append(task);
    tasks_ = sortTasks(updated);
    co_await _persistRoutineChange();
    emit changed();
}

QCoro::Task<> AppState::updateTask(QString id, QString customName, QString category, QString time) {
    const QString name = checkedTaskName(customName);
    QList<TaskItem> updated;
    for (const TaskItem& task : tasks_) {
        if (task.id != id) {
            updated.append(task);
            continue;
        }
        // Starts from a copy, so the id, schedule and completion state survive the edit.
        TaskItem edited = task;
        edited.category = category;
        edited.time = time;
        edited.labelKey.reset();
        edited.customName = name;
        // Loading swaps a list of exactly 19 tasks, none of them custom, for today's defaults.
        // This mark keeps an edited list from being taken for an untouched one.
        edited.isCustom = true;
        updated.append(edited);
    }
    tasks_ = sortTasks(updated);
    co_await _persistRoutineChange();
    emit changed();
}

QCoro::Task<> AppState::deleteTask(QString id) {
    // An unknown id records nothing; otherwise a deletion without effect would use one of the ten
    // undo places.
    if (std::any_of(tasks_.cbegin(), tasks_.cend(),
                    [&id](const TaskItem& task) { return task.id == id; })) {
        _recordUndoable({.kind = UndoableChange::Kind::DeleteTask,
                         .tasksBefore = tasks_,
                         .routineDateBefore = lastRoutineDate_,
                         .subject = id});
    }
    QList<TaskItem> kept;
    for (const TaskItem& task : tasks_) {
        if (task.id != id) {
            kept.append(task);
        }
    }
    tasks_ = kept;
    co_await _persistRoutineChange();
    emit changed();
}

QCoro::Task<> AppState::clearCompleted() {
    // Recorded while tasks_ still holds the ticks, because undo reads each completed flag and
    // completedAt from this snapshot.
    _recordUndoable({.kind = UndoableChange::Kind::ClearCompleted,
                     .tasksBefore = tasks_,
                     .routineDateBefore = lastRoutineDate_});
    QList<TaskItem> cleared;
    for (const TaskItem& task : tasks_) {
        cleared.append(
            task.completed ? task.copyWith({.completed = false, .completedAt = QString()}) : task);
    }
    tasks_ = cleared;
    co_await _persistRoutineChange();
    emit changed();
}

QCoro::Task<> AppState::resetRoutine() {
    // Must come before the tasks and history are replaced. No undo entry is recorded here.
    _keepCopyBefore(CopyKind::BeforeReset);
    tasks_ = defaultTasks();
    history_.clear();
    lastRoutineDate_ = _todayKey();
    co_await _persistRoutineChange();
    emit changed();
}

QCoro::Task<> AppState::applyRoutineTemplate(const RoutineTemplate& routineTemplate) {
    _keepCopyBefore(CopyKind::BeforeTemplate);
    // One clock reading serves both the task ids and the routine date, so midnight can't fall
    // between them.
    const qint64 micros = services_.clock.nowMicros();
    // Tasks of one application share this prefix and differ by position, ending in -0, -1 and so
    // on. Undo drops the tasks whose id starts with it and keeps those added later.
    const QString prefix = QStringLiteral("template-") + QLatin1String(routineTemplate.id) +
                           QLatin1Char('-') + QString::number(micros) + QLatin1Char('-');
    QList<TaskItem> made;
    int position = 0;
    for (const RoutineTemplateTask& templateTask : routineTemplate.tasks) {
        TaskItem task;
        task.id = prefix + QString::number(position++);
        task.category = normalizeRoutineCategory(QString::fromUtf8(templateTask.category));
        task.time = QString::fromUtf8(templateTask.time);
        task.customName = QString::fromUtf8(templateTask.title);
        task.isCustom = true;
        made.append(task);
    }
    const QList<TaskItem> before = tasks_;
    const QString routineDateBefore = lastRoutineDate_;
    tasks_ = sortTasks(made);
    lastRoutineDate_ = dateKey(momentFromMicros(micros));
    // Recorded after lastRoutineDate_ is set, since _recordUndoable stores that value as
    // routineDateAfter and undoChange refuses when the two differ. The earlier list and date were
    // therefore put aside first.
    _recordUndoable({.kind = UndoableChange::Kind::ApplyTemplate,
                     .tasksBefore = before,
                     .routineDateBefore = routineDateBefore,
                     .subject = prefix});
    co_await _persistRoutineChange();
    emit changed();
}

}  // namespace mirelo::core
