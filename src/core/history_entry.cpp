/*
 * Converts one day's task record to and from JSON and builds it from a task list. Writing and
 * reading use the same five field names, so a rename must be made on both sides. Counts are
 * range-checked on reading, and the name lists go through the lenient reader.
 */
#include "core/history_entry.h"

#include <limits>

#include "core/copy_text.h"
#include "core/task_item.h"

namespace mirelo::core {
namespace {

// Reads 64 bits wide and checks before narrowing, so 2147483648 throws an error naming the field
// instead of wrapping to a negative count.
int readCount(const Json& object, const char* key) {
    const qint64 value = readInteger(object, key, 0);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw JsonTypeError(key);
    }
    return static_cast<int>(value);
}

Json textArray(const QStringList& texts) {
    // Starting from an explicit array makes an empty list come out as [] rather than null.
    Json array = Json::array();
    for (const QString& text : texts) {
        array.push_back(jsonText(text));
    }
    return array;
}

}  // namespace

HistoryEntry HistoryEntry::fromJson(const Json& object) {
    HistoryEntry entry;
    entry.date = readText(object, "date");
    entry.totalTasks = readCount(object, "totalTasks");
    entry.completedTasks = readCount(object, "completedTasks");
    entry.completedTaskNames = readTextListLenient(object, "completedTaskNames");
    entry.missedTaskNames = readTextListLenient(object, "missedTaskNames");
    return entry;
}

// Each task lands in exactly one name list: three tasks with two completed give a total of 3, two
// completed names and one missed name.
HistoryEntry HistoryEntry::fromTasks(const QString& date, const QList<TaskItem>& tasks) {
    // Titles are stored as text, so they are fixed to English here and do not vary with the
    // language in use when the day is recorded.
    const CopyText english(QStringLiteral("en"));
    HistoryEntry entry;
    entry.date = date;
    entry.totalTasks = static_cast<int>(tasks.size());
    for (const TaskItem& task : tasks) {
        if (task.completed) {
            ++entry.completedTasks;
            entry.completedTaskNames.append(task.title(english));
        } else {
            entry.missedTaskNames.append(task.title(english));
        }
    }
    return entry;
}

Json HistoryEntry::toJson() const {
    Json object = Json::object();
    object["date"] = jsonText(date);
    object["totalTasks"] = totalTasks;
    object["completedTasks"] = completedTasks;
    object["completedTaskNames"] = textArray(completedTaskNames);
    object["missedTaskNames"] = textArray(missedTaskNames);
    return object;
}

}  // namespace mirelo::core
