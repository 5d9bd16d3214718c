#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/json_support.h"

namespace mirelo::core {

struct TaskItem;

// The routine result of one closed day.
struct HistoryEntry {
    QString date;
    int totalTasks = 0;
    int completedTasks = 0;
    QStringList completedTaskNames;
    QStringList missedTaskNames;

    static HistoryEntry fromJson(const Json& object);
    // Names are recorded in English whatever the interface language.
    static HistoryEntry fromTasks(const QString& date, const QList<TaskItem>& tasks);
    Json toJson() const;

    bool operator==(const HistoryEntry&) const = default;
};

}  // namespace mirelo::core
