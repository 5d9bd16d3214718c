/*
 * Checks the one-line description of a task's schedule in several languages. Each case sets the
 * three schedule fields on an otherwise default task and compares the summary with the expected
 * text for that language.
 */
#include <gtest/gtest.h>

#include "core/copy_text.h"
#include "core/task_item.h"

namespace mirelo::core {
namespace {

TaskItem taskWithSchedule(const char* type, const char* date, const char* value) {
    TaskItem task;
    task.scheduleType = QString::fromLatin1(type);
    task.scheduleDate = QString::fromLatin1(date);
    task.recurrenceValue = QString::fromLatin1(value);
    return task;
}

TEST(ScheduleSummary, NamesEachScheduleInTheLookupLanguage) {
    struct Case {
        const char* type;
        const char* date;
        const char* value;
        const char* language;
        const char* expected;
    };
    // A schedule without its date or value falls back to a general name, such as "Specific date"
    // or "Monthly". Weekday 8 has no name, so its text key, weekday8, comes back. Unknown types
    // read like daily ones, and a daily task ignores its value, here "3".
    const Case cases[] = {
        {"specific_date", "2025-03-04", "", "en", "On 2025-03-04"},
        {"specific_date", "2025-03-04", "", "fr", "Le 2025-03-04"},
        {"specific_date", "", "", "en", "Specific date"},
        {"weekly", "", "1", "en", "Monday"},
        {"weekly", "", "3", "pt", "Quarta-feira"},
        {"weekly", "", "3", "en", "Wednesday"},
        {"weekly", "", "", "es", "Semanal"},
        {"weekly", "", "8", "en", "weekday8"},
        {"monthly", "", "5", "en", "Day 5 each month"},
        {"monthly", "", "12", "en", "Day 12 each month"},
        {"monthly", "", "31", "pt", "Dia 31 de cada mês"},
        {"monthly", "", "12", "en", "Day 12 each month"},
        {"monthly", "", "", "en", "Monthly"},
        {"daily", "", "3", "en", "Every day"},
        {"yearly", "", "", "fr", "Tous les jours"},
        {"sometimes", "", "", "en", "Every day"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(taskWithSchedule(c.type, c.date, c.value)
                      .scheduleSummary(CopyText(QString::fromLatin1(c.language))),
                  QString::fromUtf8(c.expected))
            << c.type << " " << c.value << " in " << c.language;
    }
}

}  // namespace
}  // namespace mirelo::core
