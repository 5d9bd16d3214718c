#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/json_support.h"

namespace mirelo::core {

class CopyText;

// One routine task, as stored in the state document.
struct TaskItem {
    QString id;
    QString category = QStringLiteral("morning");
    QString time = QStringLiteral("09:00");
    std::optional<QString> labelKey;
    std::optional<QString> customName;
    bool completed = false;
    QString completedAt;
    QString scheduleType = QStringLiteral("daily");
    QString scheduleDate;
    QString recurrenceValue;
    bool isCustom = false;

    struct Changes {
        std::optional<QString> category;
        std::optional<bool> completed;
        std::optional<QString> completedAt;
    };

    static TaskItem fromJson(const Json& object);
    Json toJson() const;
    TaskItem copyWith(const Changes& changes) const;

    // The custom name when it has text, else the looked-up label, else "".
    QString title(const CopyText& lookup) const;
    bool isScheduledFor(const QDateTime& day) const;
    QString scheduleSummary(const CopyText& lookup) const;

    bool operator==(const TaskItem&) const = default;
};

}  // namespace mirelo::core
