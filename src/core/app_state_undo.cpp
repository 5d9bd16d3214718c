// Taking back a change of the routine that one click made.
#include <algorithm>

#include "core/app_state.h"
#include "core/routine_sections.h"

namespace mirelo::core {
namespace {

constexpr qsizetype kKeptUndoableChanges = 10;

bool hasTask(const QList<TaskItem>& tasks, const QString& id) {
    return std::any_of(tasks.cbegin(), tasks.cend(),
                       [&id](const TaskItem& task) { return task.id == id; });
}

// The deleted task back where it stood, unless a task with its id is there again.
QList<TaskItem> withDeletedTaskBack(const QList<TaskItem>& tasks, const UndoableChange& change) {
    QList<TaskItem> restored = tasks;
    for (qsizetype at = 0; at < change.tasksBefore.size(); ++at) {
        const TaskItem& task = change.tasksBefore.at(at);
        if (task.id == change.subject && !hasTask(tasks, task.id)) {
            restored.insert(std::min(at, restored.size()), task);
        }
    }
    return restored;
}

// The ticks that were cleared, on the tasks that are still there and still unticked.
QList<TaskItem> withTicksBack(const QList<TaskItem>& tasks, const UndoableChange& change) {
    QList<TaskItem> restored;
    for (const TaskItem& task : tasks) {
        const auto before =
            std::find_if(change.tasksBefore.cbegin(), change.tasksBefore.cend(),
                         [&task](const TaskItem& old) { return old.id == task.id; });
        const bool wasTicked = before != change.tasksBefore.cend() && before->completed;
        restored.append(wasTicked && !task.completed
                            ? task.copyWith({.completed = true, .completedAt = before->completedAt})
                            : task);
    }
    return restored;
}

// The routine as it was, with whatever was added since the template was applied.
QList<TaskItem> withRoutineBack(const QList<TaskItem>& tasks, const UndoableChange& change) {
    QList<TaskItem> restored = change.tasksBefore;
    for (const TaskItem& task : tasks) {
        if (!task.id.startsWith(change.subject) && !hasTask(restored, task.id)) {
            restored.append(task);
        }
    }
    return sortTasks(restored);
}

}  // namespace

quint64 AppState::_recordUndoable(UndoableChange change) {
    change.id = nextUndoId_++;
    change.dayKey = _todayKey();
    change.routineDateAfter = lastRoutineDate_;
    undoable_.append(change);
    if (undoable_.size() > kKeptUndoableChanges) {
        undoable_.removeFirst();
    }
    return change.id;
}

quint64 AppState::lastUndoableChange() const {
    return undoable_.isEmpty() ? 0 : undoable_.constLast().id;
}

QCoro::Task<bool> AppState::undoChange(quint64 changeId) {
    const auto found =
        std::find_if(undoable_.cbegin(), undoable_.cend(),
                     [changeId](const UndoableChange& c) { return c.id == changeId; });
    if (found == undoable_.cend()) {
        co_return false;
    }
    // A copy: the list drops the entry next.
    const UndoableChange change = *found;  // NOLINT(performance-unnecessary-copy-initialization)
    undoable_.removeIf([changeId](const UndoableChange& c) { return c.id == changeId; });
    if (change.dayKey != _todayKey() || change.routineDateAfter != lastRoutineDate_) {
        co_return false;
    }
    switch (change.kind) {
        case UndoableChange::Kind::DeleteTask:
            tasks_ = withDeletedTaskBack(tasks_, change);
            break;
        case UndoableChange::Kind::ClearCompleted:
            tasks_ = withTicksBack(tasks_, change);
            break;
        case UndoableChange::Kind::ApplyTemplate:
            tasks_ = withRoutineBack(tasks_, change);
            lastRoutineDate_ = change.routineDateBefore;
            break;
    }
    co_await _persistRoutineChange();
    emit changed();
    co_return true;
}

}  // namespace mirelo::core
