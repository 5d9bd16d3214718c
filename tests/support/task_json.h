#pragma once

#include <optional>

#include "core/json_support.h"
#include "core/task_item.h"

namespace mirelo::test {

// How a stored task is named and scheduled. With neither a label key nor a custom name, the task
// is a custom one named after its id.
struct TaskShape {
    const char* labelKey = nullptr;
    const char* customName = nullptr;
    const char* scheduleType = "daily";
    const char* recurrence = "";
};

// A task as the stored document holds it; a completed one was ticked the day before.
inline core::Json taskJson(const char* id, const char* category, const char* time,
                           bool completed = false, const TaskShape& shape = {}) {
    const auto text = [](const char* value) {
        return value == nullptr ? std::nullopt : std::optional(QString::fromUtf8(value));
    };
    core::TaskItem task{.id = QString::fromLatin1(id),
                        .category = QString::fromLatin1(category),
                        .time = QString::fromLatin1(time),
                        .labelKey = text(shape.labelKey),
                        .customName = text(shape.customName),
                        .completed = completed,
                        .scheduleType = QString::fromLatin1(shape.scheduleType),
                        .recurrenceValue = QString::fromLatin1(shape.recurrence)};
    if (!task.labelKey && !task.customName) {
        task.customName = task.id;
    }
    task.isCustom = task.customName.has_value();
    if (completed) {
        task.completedAt = QStringLiteral("2025-03-03T09:00:00.000");
    }
    return task.toJson();
}

}  // namespace mirelo::test
