/*
 * Reads and writes a routine task as JSON, and works out its title, the days it falls on and a
 * summary of its schedule. The schedule is kept as text: scheduleType selects whether scheduleDate
 * or recurrenceValue counts. isScheduledFor() and scheduleSummary() must tell the same types
 * apart, and both take an unknown type as daily.
 */
#include "core/task_item.h"

#include "core/copy_text.h"
#include "core/date_keys.h"
#include "core/routine_sections.h"

namespace mirelo::core {
namespace {

// Null keeps an absent text apart from an empty one.
Json optionalText(const std::optional<QString>& text) {
    return text ? jsonText(*text) : Json(nullptr);
}

}  // namespace

TaskItem TaskItem::fromJson(const Json& object) {
    TaskItem task;
    task.id = readText(object, "id");
    // Passing the new task's own fields as fallbacks keeps the defaults in one place, the struct.
    task.category = normalizeRoutineCategory(readText(object, "category", task.category));
    task.time = readText(object, "time", task.time);
    task.labelKey = readOptionalText(object, "labelKey");
    task.customName = readOptionalText(object, "customName");
    task.completed = readFlag(object, "completed");
    task.completedAt = readText(object, "completedAt");
    task.scheduleType = readText(object, "scheduleType", task.scheduleType);
    task.scheduleDate = readText(object, "scheduleDate");
    task.recurrenceValue = readText(object, "recurrenceValue");
    task.isCustom = readFlag(object, "isCustom");
    return task;
}

Json TaskItem::toJson() const {
    Json object = Json::object();
    object["id"] = jsonText(id);
    object["category"] = jsonText(category);
    object["time"] = jsonText(time);
    object["labelKey"] = optionalText(labelKey);
    object["customName"] = optionalText(customName);
    object["completed"] = completed;
    object["completedAt"] = jsonText(completedAt);
    object["scheduleType"] = jsonText(scheduleType);
    object["scheduleDate"] = jsonText(scheduleDate);
    object["recurrenceValue"] = jsonText(recurrenceValue);
    object["isCustom"] = isCustom;
    return object;
}

// An unset change keeps the present value. To clear completedAt, pass an empty string: that is a
// set value and replaces the old one.
TaskItem TaskItem::copyWith(const Changes& changes) const {
    TaskItem copy = *this;
    copy.category = changes.category.value_or(category);
    copy.completed = changes.completed.value_or(completed);
    copy.completedAt = changes.completedAt.value_or(completedAt);
    return copy;
}

QString TaskItem::title(const CopyText& lookup) const {
    // Trimmed first, so a custom name of blanks only falls through to the label.
    QString name = customName.value_or(QString()).trimmed();
    if (!name.isEmpty()) {
        return name;
    }
    if (labelKey && !labelKey->isEmpty()) {
        return lookup.t(*labelKey);
    }
    return {};
}

bool TaskItem::isScheduledFor(const QDateTime& day) const {
    // The day is taken in local time: 23:30 UTC on a Monday is already Tuesday at UTC+2.
    const QDate date = day.toLocalTime().date();
    if (scheduleType == QLatin1String("specific_date")) {
        return scheduleDate == dateKey(date);
    }
    if (scheduleType == QLatin1String("weekly")) {
        // Qt counts from 1 for Monday to 7 for Sunday, so "3" is Wednesday. The texts are
        // compared, so "03" would not match.
        return recurrenceValue == QString::number(date.dayOfWeek());
    }
    if (scheduleType == QLatin1String("monthly")) {
        // Compared as text too: "5" falls on the fifth, and "31" only in months that have such a
        // day.
        return recurrenceValue == QString::number(date.day());
    }
    return true;
}

QString TaskItem::scheduleSummary(const CopyText& lookup) const {
    if (scheduleType == QLatin1String("specific_date")) {
        // While no date has been chosen, the general wording stands in; the weekly and monthly
        // cases do the same for an empty recurrenceValue.
        return scheduleDate.isEmpty()
                   ? lookup.t(QStringLiteral("scheduleSpecific"))
                   : lookup.t(QStringLiteral("onDate"), {{QStringLiteral("date"), scheduleDate}});
    }
    if (scheduleType == QLatin1String("weekly")) {
        // The key is put together from the stored number, "3" giving weekday3, so the catalogue
        // needs weekday1 to weekday7.
        return recurrenceValue.isEmpty() ? lookup.t(QStringLiteral("scheduleWeekly"))
                                         : lookup.t(QStringLiteral("weekday") + recurrenceValue);
    }
    if (scheduleType == QLatin1String("monthly")) {
        return recurrenceValue.isEmpty() ? lookup.t(QStringLiteral("scheduleMonthly"))
                                         : lookup.t(QStringLiteral("monthlySummary"),
                                                    {{QStringLiteral("day"), recurrenceValue}});
    }
    return lookup.t(QStringLiteral("scheduleDaily"));
}

}  // namespace mirelo::core
