/*
 * Checks how stored check-ins, history entries and tasks become the records that the weekly
 * summary works on. Levels turn into scores from 1 to 3 with labels in the chosen language,
 * timestamps into dates, and task counts into percentages. Entries whose date cannot be read are
 * left out, and the rest keep the order of the input.
 */
#include <gtest/gtest.h>

#include "core/check_in_entry.h"
#include "core/copy_text.h"
#include "core/evolution_records.h"
#include "core/history_entry.h"
#include "core/task_item.h"

namespace mirelo::core {
namespace {

TEST(CompletionPercent, DividesFirstAndRoundsHalvesUp) {
    // 1 / 8 gives 12.5, which goes up to 13.
    EXPECT_EQ(completionPercent(1, 8), 13);
    // Shows the order of the arithmetic: 23 / 40 is stored slightly below 0.575, so times 100 it
    // stays under 57.5 and rounds to 57. Multiplying first would give exactly 57.5 and so 58.
    EXPECT_EQ(completionPercent(23, 40), 57);
    EXPECT_EQ(completionPercent(2, 3), 67);
    EXPECT_EQ(completionPercent(4, 4), 100);
    // No tasks at all counts as 0 percent, without a division by zero.
    EXPECT_EQ(completionPercent(0, 0), 0);
}

TEST(EvolutionCheckInFrom, ScoresLevelsAndLabelsThemInTheLanguage) {
    const CopyText english(QStringLiteral("en"));
    CheckInEntry entry;
    entry.createdAt = QStringLiteral("2025-06-03T09:05:00.000");
    entry.moodId = QStringLiteral("no-such-feeling");
    entry.energy = QStringLiteral("low");
    entry.stress = QStringLiteral("high");
    entry.sleep = QStringLiteral("sleepGood");
    entry.note = QStringLiteral("  tired  ");

    const std::optional<EvolutionCheckIn> checkIn = evolutionCheckInFrom(entry, english);
    ASSERT_TRUE(checkIn);
    EXPECT_EQ(checkIn->date, QDateTime(QDate(2025, 6, 3), QTime(9, 5)));
    // A mood id that is not known takes the label of the good feeling instead of dropping the
    // check-in.
    EXPECT_EQ(checkIn->moodLabel, english.t(QStringLiteral("feelingGood")));
    EXPECT_EQ(checkIn->energy, 1);
    EXPECT_EQ(checkIn->stress, 3);
    EXPECT_EQ(checkIn->sleep, 3);
    EXPECT_EQ(checkIn->energyLabel, english.t(QStringLiteral("low")));
    EXPECT_EQ(checkIn->stressLabel, english.t(QStringLiteral("high")));
    EXPECT_EQ(checkIn->sleepLabel, english.t(QStringLiteral("sleepGood")));
    // The note keeps its outer spaces, unlike the custom task names further down.
    EXPECT_EQ(checkIn->note, QStringLiteral("  tired  "));

    // The same entry is changed and converted again; its timestamp and note stay as they were.
    entry.moodId = QStringLiteral("frustrated");
    entry.energy = QStringLiteral("medium");
    entry.stress = QStringLiteral("extreme");
    entry.sleep = QStringLiteral("sleepBad");
    const std::optional<EvolutionCheckIn> other = evolutionCheckInFrom(entry, english);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->moodLabel, english.t(QStringLiteral("feelingFrustrated")));
    EXPECT_EQ(other->energy, 2);
    // An unknown level scores 2, the same as medium, so it pulls an average neither to the low nor
    // to the high end.
    EXPECT_EQ(other->stress, 2);
    EXPECT_EQ(other->sleep, 1);
}

TEST(EvolutionCheckInsFrom, SkipsUnreadableTimestampsAndKeepsListOrder) {
    CheckInEntry later;
    later.createdAt = QStringLiteral("2025-06-04T08:00:00.000");
    CheckInEntry broken;
    broken.createdAt = QStringLiteral("yesterday");
    CheckInEntry earlier;
    // A date without a time is readable and stands for the start of that day.
    earlier.createdAt = QStringLiteral("2025-06-02");
    const QList<EvolutionCheckIn> checkIns =
        evolutionCheckInsFrom({later, broken, earlier}, CopyText(QStringLiteral("pt")));
    ASSERT_EQ(checkIns.size(), 2);
    // The later day still comes first: nothing is sorted at this stage.
    EXPECT_EQ(checkIns[0].date.date(), QDate(2025, 6, 4));
    EXPECT_EQ(checkIns[1].date, QDate(2025, 6, 2).startOfDay());
}

// A null pointer leaves the field at its default, while "" sets it to an empty string.
TaskItem task(const char* labelKey, const char* customName, bool completed) {
    TaskItem item;
    if (labelKey != nullptr) {
        item.labelKey = QString::fromLatin1(labelKey);
    }
    if (customName != nullptr) {
        item.customName = QString::fromUtf8(customName);
    }
    item.completed = completed;
    return item;
}

TEST(RoutineProgressFrom, ClosedDaysThenTodayInTheCurrentLanguage) {
    const CopyText portuguese(QStringLiteral("pt"));
    // The three entries stand for a normal day, a date that cannot be read and is skipped, and a
    // closed entry for today without tasks.
    const QList<HistoryEntry> history{
        {.date = "2025-06-03",
         .totalTasks = 8,
         .completedTasks = 1,
         .completedTaskNames = {"Wake up"},
         .missedTaskNames = {"Read"}},
        {.date = "June 4th", .totalTasks = 2, .completedTasks = 2},
        {.date = "2025-06-05", .totalTasks = 0, .completedTasks = 0},
    };
    const QList<TaskItem> visible{task("taskWakeUp", nullptr, true),
                                  task(nullptr, "  Yoga ", false), task("", "", true)};
    const QDateTime now(QDate(2025, 6, 5), QTime(20, 15));

    const QList<RoutineProgressRecord> records =
        routineProgressFrom(history, visible, now, portuguese);
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].date, QDate(2025, 6, 3).startOfDay());
    EXPECT_EQ(records[0].completionPercent, 13);
    EXPECT_EQ(records[0].completedTaskNames, QStringList{"Wake up"});
    EXPECT_EQ(records[0].missedTaskNames, QStringList{"Read"});
    // A closed entry for today does not stop today's own record.
    EXPECT_EQ(records[1].date, QDate(2025, 6, 5).startOfDay());
    EXPECT_EQ(records[1].completionPercent, 0);
    EXPECT_EQ(records[2].date, QDate(2025, 6, 5).startOfDay());
    // Two of the three visible tasks are done: 66.67 rounds to 67.
    EXPECT_EQ(records[2].completionPercent, 67);
    // The task with empty names still counts as done and adds an empty name, so the list is as
    // long as the number of completed tasks.
    EXPECT_EQ(records[2].completedTaskNames,
              (QStringList{portuguese.t(QStringLiteral("taskWakeUp")), QString()}));
    EXPECT_EQ(records[2].missedTaskNames, QStringList{"Yoga"});

    // Without visible tasks today gets no record of its own, which leaves the two readable closed
    // days.
    EXPECT_EQ(routineProgressFrom(history, {}, now, portuguese).size(), 2);
}

}  // namespace
}  // namespace mirelo::core
