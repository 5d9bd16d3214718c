/*
 * Tests the daily routine from its plain rules up to its stored state. The first tests call
 * sorting, section mapping and day matching directly; the rest use a fixture that loads a state
 * with four default tasks, run asynchronous operations to their end, and look at the tasks, the
 * saved document, the write count or the notifications. The fixture's clock supplies completion
 * times, task ids and the current routine day, so several tests step it between operations.
 */
#include <gtest/gtest.h>

#include "app_state_fixture.h"
#include "core/routine_sections.h"
#include "core/routine_templates.h"
#include "support/change_counter.h"

namespace mirelo::test {
namespace {

using core::AppActionException;
using core::Json;
using core::NewTaskInput;
using core::TaskItem;

TaskItem task(const char* id, const char* category, const char* time) {
    return {.id = QString::fromLatin1(id),
            .category = QString::fromLatin1(category),
            .time = QString::fromLatin1(time)};
}

QStringList idsOf(const QList<TaskItem>& tasks) {
    QStringList ids;
    for (const TaskItem& t : tasks) {
        ids.append(t.id);
    }
    return ids;
}

TEST(SortTasks, OrdersBySectionThenTimeThenId) {
    // Section outranks time: Z has the earliest time, 00:00, yet comes last because its section is
    // unknown. C precedes A by time (08:00 before 09:00), and D precedes E by id, since both are
    // at 10:00 in the afternoon.
    const QList<TaskItem> tasks = {
        task("B", "night", "08:00"),     task("A", "morning", "09:00"),
        task("C", "morning", "08:00"),   task("Z", "unknown", "00:00"),
        task("E", "afternoon", "10:00"), task("D", "afternoon", "10:00")};
    EXPECT_EQ(idsOf(core::sortTasks(tasks)), QStringList({"C", "A", "D", "E", "B", "Z"}));
    EXPECT_EQ(tasks.front().id, "B");  // the argument is left as it was
}

// The same mapping whether a section is normalised alone or read with its task.
TEST(NormalizeRoutineCategory, MapsOldAndUnknownIdsAloneAndWhenATaskIsRead) {
    // Three older ids have a section of their own to go to: lunch, dinner and evening. Matching is
    // exact, so a capital letter or a stray space makes an id unknown, and unknown ids become
    // afternoon. Sorting does no such mapping, which is why it still has to place an unknown
    // section.
    const struct {
        const char* text;
        const char* section;
    } cases[] = {
        {"lunch", "school_work"},  {"dinner", "night"},        {"evening", "night"},
        {"morning", "morning"},    {"afternoon", "afternoon"}, {"school_work", "school_work"},
        {"night", "night"},        {"Lunch", "afternoon"},     {"Morning", "afternoon"},
        {"morning ", "afternoon"}, {" night", "afternoon"},    {"", "afternoon"},
        {"brunch", "afternoon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::normalizeRoutineCategory(QString::fromLatin1(c.text)), c.section);
        Json object = Json::object();
        object["category"] = c.text;
        EXPECT_EQ(TaskItem::fromJson(object).category, c.section);
    }
}

TEST(TaskSchedule, ShowsEachTypeOnItsDays) {
    // Puts the same value in both fields, so one helper serves weekly, monthly and dated tasks;
    // the schedule type decides which field counts.
    const auto scheduled = [](const char* type, const char* value) {
        TaskItem t;
        t.scheduleType = QString::fromLatin1(type);
        t.recurrenceValue = QString::fromLatin1(value);
        t.scheduleDate = QString::fromLatin1(value);
        return t;
    };
    // Weekdays run from 1 for Monday to 7 for Sunday. Values are compared as written, so "01" and
    // "05" match no day. A monthly 31 is skipped in April rather than moved to the 30th, a dated
    // task without a date is not shown, and an unknown type is shown like a daily one.
    const struct {
        TaskItem t;
        QDate day;
        bool shown;
    } cases[] = {
        {scheduled("daily", ""), QDate(2025, 3, 4), true},
        {scheduled("weekly", "1"), QDate(2025, 3, 3), true},  // Monday
        {scheduled("weekly", "1"), QDate(2025, 3, 4), false},
        {scheduled("weekly", "01"), QDate(2025, 3, 3), false},
        {scheduled("weekly", "7"), QDate(2025, 3, 9), true},  // Sunday
        {scheduled("monthly", "31"), QDate(2025, 4, 30), false},
        {scheduled("monthly", "31"), QDate(2025, 3, 31), true},
        {scheduled("monthly", "5"), QDate(2025, 3, 5), true},
        {scheduled("monthly", "05"), QDate(2025, 3, 5), false},
        {scheduled("specific_date", "2025-03-04"), QDate(2025, 3, 4), true},
        {scheduled("specific_date", "2025-03-04"), QDate(2025, 3, 5), false},
        {scheduled("specific_date", ""), QDate(2025, 3, 4), false},
        {scheduled("fortnightly", ""), QDate(2025, 3, 4), true},
    };
    for (const auto& c : cases) {
        // The late hour shows that a task stays due until the end of its day.
        EXPECT_EQ(c.t.isScheduledFor(QDateTime(c.day, QTime(23, 30))), c.shown)
            << c.t.scheduleType.toStdString() << " " << c.t.recurrenceValue.toStdString() << " on "
            << c.day.toString(Qt::ISODate).toStdString();
    }
}

class RoutineOpsTest : public AppStateTest {
  protected:
    void SetUp() override { load(); }

    // A valid daily task by default, so a test changes just the field it is about. The name is
    // read as UTF-8 because some cases use characters outside Latin-1.
    NewTaskInput input(const char* name, const char* type = "daily") {
        return {.category = QStringLiteral("afternoon"),
                .customName = QString::fromUtf8(name),
                .recurrenceValue = QString(),
                .scheduleDate = QString(),
                .scheduleType = QString::fromLatin1(type),
                .time = QStringLiteral("16:00")};
    }
    const TaskItem& taskWithId(const QString& id) {
        for (const TaskItem& t : state->tasks()) {
            if (t.id == id) {
                return t;
            }
        }
        // An absent id ends the test as a failure, so callers can use the result without checking
        // it.
        throw std::logic_error("no such task");
    }
};

TEST_F(RoutineOpsTest, VisibleTasksAreThoseOfTheDaySorted) {
    NewTaskInput weekly = input("Swimming", "weekly");
    weekly.recurrenceValue = QStringLiteral("1");
    weekly.category = QStringLiteral("morning");
    weekly.time = QStringLiteral("06:00");
    runTask(state->addTask(weekly));

    // The weekly task counts towards the routine on a day that does not show it: five tasks exist,
    // but Tuesday 4 March lists the four daily ones. On Monday 10 March it leads, being a morning
    // task at 06:00.
    EXPECT_EQ(state->routineTaskCount(), 5);
    EXPECT_EQ(idsOf(state->visibleTasksFor(QDateTime(QDate(2025, 3, 4), QTime(9, 0)))),
              QStringList({"wake-up", "prepare-day", "movement-break", "hygiene"}));
    EXPECT_EQ(state->visibleTasksFor(QDateTime(QDate(2025, 3, 10), QTime(9, 0))).front().customName,
              "Swimming");
}

TEST_F(RoutineOpsTest, ToggleTicksWithTheTimeAndUnticksBack) {
    // The clock starts at 10:00:00, so 123,457 microseconds later the stored time must end in
    // .123457, with no digits lost to milliseconds.
    clock.advanceMicros(123'457);
    runTask(state->toggleTask(QStringLiteral("movement-break")));
    EXPECT_TRUE(taskWithId("movement-break").completed);
    EXPECT_EQ(taskWithId("movement-break").completedAt, "2025-03-04T10:00:00.123457");
    EXPECT_FALSE(taskWithId("wake-up").completed);
    // Index 2 is movement-break, the third task in the sorted list.
    EXPECT_EQ(savedDocument()["tasks"][2]["completed"], true);

    runTask(state->toggleTask(QStringLiteral("movement-break")));
    EXPECT_FALSE(taskWithId("movement-break").completed);
    EXPECT_EQ(taskWithId("movement-break").completedAt, "");
    EXPECT_EQ(taskIds(), QStringList({"wake-up", "prepare-day", "movement-break", "hygiene"}));
}

TEST_F(RoutineOpsTest, OperationsOverlappingASlowSaveEndWithTheLatestStateStored) {
    // Held writes keep the first save unfinished while the next two operations change the state.
    // If a save stored an old snapshot last, the document would lack the later changes.
    preferences.holdWrites = true;
    // Each starts while the save of the one before is still writing.
    QCoro::Task<> tick = state->toggleTask(QStringLiteral("wake-up"));
    QCoro::Task<> rename = state->updateTask(QStringLiteral("hygiene"), QStringLiteral("Shower"),
                                             QStringLiteral("night"), QStringLiteral("21:30"));
    QCoro::Task<> language = state->setLocale(QStringLiteral("en"));
    preferences.releaseWrites();
    // The tasks are moved because a coroutine task cannot be copied; running each to its end makes
    // sure the saves are over before the document is read.
    runTask(std::move(tick));
    runTask(std::move(rename));
    runTask(std::move(language));

    const Json saved = savedDocument();
    EXPECT_EQ(saved["localeCode"], "en");
    // Read back into task objects, so the comparison is between values and not between two ways of
    // writing them as JSON.
    QList<TaskItem> savedTasks;
    for (const Json& entry : saved["tasks"]) {
        savedTasks.append(TaskItem::fromJson(entry));
    }
    EXPECT_EQ(savedTasks, state->tasks());
    EXPECT_TRUE(taskWithId("wake-up").completed);
    EXPECT_EQ(taskWithId("hygiene").customName, "Shower");
    EXPECT_EQ(taskWithId("hygiene").time, "21:30");
}

TEST_F(RoutineOpsTest, AddTaskRefusesBeforeChangingAnything) {
    const auto with = [&](const char* name, const char* type, const char* value) {
        NewTaskInput in = input(name, type);
        in.recurrenceValue = QString::fromLatin1(value);
        in.scheduleDate = QString::fromLatin1(value);
        return in;
    };
    // The name needs three characters after trimming, and trimming covers wide Unicode spaces such
    // as U+3000 and U+2003. Two emoji are refused although they take four UTF-16 units, so
    // characters are counted, not units. "ab" with a weekly schedule and no weekday reports the
    // name, which shows that the name is checked first.
    const struct {
        NewTaskInput in;
        const char* key;
    } cases[] = {
        {with("  ab  ", "daily", ""), "validationTaskName"},
        {with("\u3000ab\u2003\n", "daily", ""), "validationTaskName"},
        {with("😀😀", "daily", ""), "validationTaskName"},
        {with("", "daily", ""), "validationTaskName"},
        {with("Swim", "specific_date", ""), "validationDate"},
        {with("Swim", "weekly", ""), "validationWeekday"},
        {with("ab", "weekly", ""), "validationTaskName"},
        {with("Swim", "monthly", ""), "validationMonthDay"},
    };
    // Taken before the refusals, to show afterwards that none of them touched the tasks, wrote to
    // storage or notified a listener.
    const QList<TaskItem> before = state->tasks();
    const int writes = preferences.writeCount;
    ChangeCounter notified(*state);
    for (const auto& c : cases) {
        // Caught by hand because the message key has to be compared as well as the exception type.
        try {
            runTask(state->addTask(c.in));
            ADD_FAILURE() << "accepted " << c.in.customName.toStdString();
        } catch (const AppActionException& refusal) {
            EXPECT_EQ(refusal.messageKey(), c.key) << c.in.customName.toStdString();
        }
    }
    EXPECT_EQ(state->tasks(), before);
    EXPECT_EQ(preferences.writeCount, writes);
    EXPECT_EQ(notified.count(), 0);
}

TEST_F(RoutineOpsTest, AddTaskStoresTheTrimmedNameAndOnlyTheFieldsOfItsSchedule) {
    // The names show that a no-break space is trimmed too, and that three Japanese characters are
    // long enough. Each stored column holds what must remain of the two schedule fields: weekly
    // keeps "2", a dated task keeps its date, and daily keeps neither.
    const struct {
        const char* name;
        const char* type;
        const char* storedName;
        const char* storedRecurrence;
        const char* storedDate;
    } cases[] = {
        {"\u00A0 Tea \u3000", "daily", "Tea", "", ""},
        {"Gym", "weekly", "Gym", "2", ""},
        {"日本語", "specific_date", "日本語", "", "2025-03-09"},
    };
    QStringList added;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Ids come from the clock, so it has to move before each addition to keep them distinct.
        clock.advanceMicros(7);
        NewTaskInput in = input(c.name, c.type);
        // Every field filled in: only those of the chosen schedule may stay.
        in.recurrenceValue = QStringLiteral("2");
        in.scheduleDate = QStringLiteral("2025-03-09");
        runTask(state->addTask(in));

        // The clock has not moved since addTask, so its reading in microseconds is still the id of
        // the new task.
        const QString id = QString::number(clock.nowMicros());
        added.append(id);
        const TaskItem& task = taskWithId(id);
        EXPECT_EQ(task.customName, QString::fromUtf8(c.storedName));
        EXPECT_EQ(task.labelKey, std::nullopt);
        EXPECT_EQ(task.recurrenceValue, QString::fromLatin1(c.storedRecurrence));
        EXPECT_EQ(task.scheduleDate, QString::fromLatin1(c.storedDate));
        EXPECT_TRUE(task.isCustom);
        EXPECT_FALSE(task.completed);
    }
    // The three new tasks share a section and a time, so their ids settle the order; ids grow with
    // the clock, which makes that the order of adding.
    EXPECT_EQ(taskIds(), QStringList({"wake-up", "prepare-day", "movement-break"}) + added +
                             QStringList({"hygiene"}));
}

TEST_F(RoutineOpsTest, AddTaskHasNoLimit) {
    for (int i = 0; i < 200; ++i) {
        // One microsecond is enough for a new id. The repeated name is accepted, and 200 additions
        // to the four defaults give 204.
        clock.advanceMicros(1);
        runTask(state->addTask(input("Repeat")));
    }
    EXPECT_EQ(state->routineTaskCount(), 204);
    EXPECT_EQ(savedDocument()["tasks"].size(), 204u);
}

TEST_F(RoutineOpsTest, UpdateTaskTurnsABuiltInTaskIntoAUserTaskAndKeepsItsTickAndSchedule) {
    // Ticked first, so that the edit has a completion to preserve.
    runTask(state->toggleTask(QStringLiteral("wake-up")));
    // A copy, not a reference, so the values from before the edit survive it.
    const TaskItem before = taskWithId(QStringLiteral("wake-up"));
    runTask(state->updateTask(QStringLiteral("wake-up"),
                              QStringLiteral(" Wake up gently and stretch "),
                              QStringLiteral("night"), QStringLiteral("22:00")));

    const TaskItem& edited = taskWithId(QStringLiteral("wake-up"));
    EXPECT_EQ(edited.customName, "Wake up gently and stretch");
    // An edited task carries its own name, so the key of the built-in label must be gone, as it is
    // for a task the person added.
    EXPECT_EQ(edited.labelKey, std::nullopt);
    EXPECT_TRUE(edited.isCustom);
    EXPECT_EQ(edited.category, "night");
    EXPECT_EQ(edited.time, "22:00");
    EXPECT_TRUE(edited.completed);
    EXPECT_EQ(edited.completedAt, before.completedAt);
    EXPECT_EQ(edited.scheduleType, "daily");
    // The list is sorted again after the edit: at night 22:00 the task moves from first place to
    // behind hygiene.
    EXPECT_EQ(taskIds(), QStringList({"prepare-day", "movement-break", "hygiene", "wake-up"}));
}

TEST_F(RoutineOpsTest, UpdateTaskRefusesAShortNameAndChangesNothing) {
    const QList<TaskItem> before = state->tasks();
    const int writes = preferences.writeCount;
    try {
        // Trimming leaves a single character, below the minimum of three.
        runTask(state->updateTask(QStringLiteral("wake-up"), QStringLiteral(" x "),
                                  QStringLiteral("night"), QStringLiteral("22:00")));
        ADD_FAILURE() << "accepted";
    } catch (const AppActionException& refusal) {
        EXPECT_EQ(refusal.messageKey(), "validationTaskName");
    }
    EXPECT_EQ(state->tasks(), before);
    EXPECT_EQ(preferences.writeCount, writes);
}

TEST_F(RoutineOpsTest, AnUnknownIdChangesNoTaskButStillSavesAndNotifies) {
    const QList<TaskItem> before = state->tasks();
    ChangeCounter notified(*state);
    const int writes = preferences.writeCount;
    runTask(state->toggleTask(QStringLiteral("nope")));
    // The name is long enough to pass validation, so it is the id lookup that finds nothing.
    runTask(state->updateTask(QStringLiteral("nope"), QStringLiteral("Name"),
                              QStringLiteral("night"), QStringLiteral("22:00")));
    runTask(state->deleteTask(QStringLiteral("nope")));
    EXPECT_EQ(state->tasks(), before);
    // One write and one notification for each of the three calls, unlike refused input, which
    // causes neither.
    EXPECT_EQ(preferences.writeCount, writes + 3);
    EXPECT_EQ(notified.count(), 3);
}

TEST_F(RoutineOpsTest, DeleteAndClearCompleted) {
    runTask(state->deleteTask(QStringLiteral("prepare-day")));
    EXPECT_EQ(taskIds(), QStringList({"wake-up", "movement-break", "hygiene"}));

    NewTaskInput friday = input("Market", "weekly");
    // Due on Fridays while the clock stands on a Tuesday: ticking and clearing work on tasks that
    // the current day does not show.
    friday.recurrenceValue = QStringLiteral("5");
    runTask(state->addTask(friday));
    const QString fridayId = QString::number(clock.nowMicros());
    runTask(state->toggleTask(fridayId));
    runTask(state->toggleTask(QStringLiteral("hygiene")));
    runTask(state->clearCompleted());
    for (const TaskItem& t : state->tasks()) {
        EXPECT_FALSE(t.completed) << t.id.toStdString();
        EXPECT_EQ(t.completedAt, "") << t.id.toStdString();
    }
    // Four defaults, less the deleted one, plus the new one. Clearing removes ticks, not tasks.
    EXPECT_EQ(state->routineTaskCount(), 4);
}

TEST_F(RoutineOpsTest, ResetRoutineRestoresTheDefaultsAndEmptiesHistoryOnly) {
    // Drops the state that SetUp loaded, so that the next load starts from the document built
    // here.
    state.reset();
    Json document = Json::object();
    // The day before the fixture's today, so loading closes that day into one history entry for
    // the reset to empty.
    document["lastRoutineDate"] = "2025-03-03";
    document["tasks"] = Json::array({taskJson("mine", "night", "22:00", true)});
    core::CheckInEntry checkIn;
    checkIn.createdAt = QStringLiteral("2025-03-02T09:00:00.000");
    document["checkIns"] = Json::array({checkIn.toJson()});
    document["selectedFeelingId"] = "uncertain";
    load(document);
    ASSERT_EQ(state->history().size(), 1);

    // Moved to another day, so the routine date checked below must come from the reset and not
    // from the load.
    clock.setLocal(2025, 3, 5, 8, 0);
    runTask(state->resetRoutine());
    EXPECT_EQ(state->tasks(), core::AppState::defaultTasks());
    EXPECT_TRUE(state->history().isEmpty());
    EXPECT_EQ(state->lastRoutineDate(), "2025-03-05");
    EXPECT_EQ(state->checkIns().size(), 1);
    EXPECT_EQ(state->selectedFeelingId(), "uncertain");
}

TEST_F(RoutineOpsTest, TemplatesReplaceTheRoutineInSectionOrder) {
    clock.setLocal(2025, 3, 5, 8, 0);
    // Read before applying, because the template's task ids contain this time.
    const qint64 micros = clock.nowMicros();
    runTask(
        state->applyRoutineTemplate(*core::findRoutineTemplate(QStringLiteral("study_breaks"))));

    QStringList times;
    for (const TaskItem& t : state->tasks()) {
        times.append(t.category + " " + t.time);
        EXPECT_TRUE(t.isCustom);
        EXPECT_EQ(t.scheduleType, "daily");
        EXPECT_EQ(t.labelKey, std::nullopt);
        EXPECT_FALSE(t.completed);
    }
    // The 17:35 step precedes the 17:30 one because school_work sorts before afternoon.
    EXPECT_EQ(times, QStringList({"school_work 17:00", "school_work 17:05", "school_work 17:10",
                                  "school_work 17:35", "afternoon 17:30", "afternoon 18:00"}));
    EXPECT_EQ(state->tasks().front().customName, "Preparar secretária e material");
    EXPECT_EQ(state->tasks().front().id, QStringLiteral("template-study_breaks-%1-0").arg(micros));
    // The last part of the id is the step's place in the template, not in the sorted list: fourth
    // in the list, but index 4 in the template.
    EXPECT_EQ(state->tasks().at(3).id, QStringLiteral("template-study_breaks-%1-4").arg(micros));
    EXPECT_EQ(state->lastRoutineDate(), "2025-03-05");

    clock.advanceMicros(1);
    runTask(state->applyRoutineTemplate(*core::findRoutineTemplate(QStringLiteral("focus_25"))));
    EXPECT_EQ(state->tasks().back().time, "10:32");
    EXPECT_EQ(state->tasks().back().category, "afternoon");
    EXPECT_EQ(state->tasks().back().id, QStringLiteral("template-focus_25-%1-4").arg(micros + 1));
    // The second template's five tasks replace the first one's six instead of joining them.
    EXPECT_EQ(state->routineTaskCount(), 5);
}

TEST_F(RoutineOpsTest, ATemplateKeepsHistoryAndTheNextDayClosesNormally) {
    state.reset();
    Json document = Json::object();
    document["lastRoutineDate"] = "2025-03-03";
    load(document);
    ASSERT_EQ(state->history().size(), 1);

    runTask(state->applyRoutineTemplate(*core::findRoutineTemplate(QStringLiteral("weekend"))));
    // Applying a template leaves the closed day in place, whereas resetRoutine empties the
    // history.
    EXPECT_EQ(state->history().size(), 1);
    EXPECT_TRUE(state->tasks().at(3).id.endsWith("-3"));
    // One tick, so that closing the day has a completed name to record.
    runTask(state->toggleTask(state->tasks().front().id));

    clock.setLocal(2025, 3, 5, 9, 0);
    // Released and loaded again on the next day, from what the earlier operations saved; this load
    // is what closes 4 March.
    state.reset();
    load();
    ASSERT_EQ(state->history().size(), 2);
    // The newest day comes first, so the front entry is the one just closed, with one of its five
    // tasks completed.
    EXPECT_EQ(state->history().front().date, kToday);
    EXPECT_EQ(state->history().front().totalTasks, 5);
    EXPECT_EQ(state->history().front().completedTaskNames,
              QStringList({"Definir uma hora aproximada para levantar"}));
}

}  // namespace
}  // namespace mirelo::test
