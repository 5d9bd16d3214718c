/*
 * Checks that one change to the task list can be taken back by its number. Each test loads the
 * same three-task day, runs an operation through run() to get that number, and passes it to
 * undoChange(). The result must restore what the operation changed, keep what was done since, work
 * only once, and do nothing after the day has ended.
 */
#include <gtest/gtest.h>

#include "app_state_fixture.h"
#include "core/routine_templates.h"

namespace mirelo::test {
namespace {

using core::Json;
using core::TaskItem;

// Three tasks of today, the middle one ticked.
class UndoTest : public AppStateTest {
  protected:
    core::AppState& loadDay() {
        Json ticked = taskJson("b", "morning", "08:00", true);
        ticked["completedAt"] = "2025-03-04T08:05:00.000";
        return load(Json{{"lastRoutineDate", kToday},
                         {"tasks", Json::array({taskJson("a", "morning", "07:00"), ticked,
                                                taskJson("c", "night", "21:00")})}});
    }

    // Runs the operation and returns the change it registered.
    quint64 run(QCoro::Task<> operation) {
        // A QCoro task starts running when it is created, so the operation has registered its
        // change before this line. The number is taken before waiting for the task to finish, so
        // nothing that runs meanwhile can put another in its place.
        const quint64 change = state->lastUndoableChange();
        runTask(std::move(operation));
        return change;
    }
};

TEST_F(UndoTest, PutsBackExactlyWhatOneClickChangedAndSaves) {
    const struct {
        const char* name;
        // The state is a parameter because every round builds a new one; a function tied to the
        // first state would outlive it.
        std::function<QCoro::Task<>(core::AppState&)> change;
    } cases[] = {
        {"delete", [](core::AppState& s) { return s.deleteTask(QStringLiteral("b")); }},
        {"clear completed", [](core::AppState& s) { return s.clearCompleted(); }},
        {"template",
         [](core::AppState& s) { return s.applyRoutineTemplate(core::routineTemplates()[4]); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.reset();
        loadDay();
        const QList<TaskItem> before = state->tasks();
        const QString savedBefore = savedText();
        const quint64 change = run(c.change(*state));
        // Zero stands for no registered change. Together with the next check this makes sure there
        // is something to undo, so the comparisons below cannot pass by chance.
        ASSERT_NE(change, 0U);
        ASSERT_NE(state->tasks(), before);

        EXPECT_TRUE(runTask(state->undoChange(change)));
        EXPECT_EQ(state->tasks(), before);  // same ids, places and ticks
        // Comparing the whole saved text shows that undo has written its result and left no trace
        // of the change elsewhere in the document.
        EXPECT_EQ(savedText(), savedBefore);
        // Once only.
        EXPECT_FALSE(runTask(state->undoChange(change)));
    }
}

TEST_F(UndoTest, KeepsWhatWasDoneSinceAndPutsADeletedTaskBackInItsPlace) {
    loadDay();
    const quint64 deleteA = run(state->deleteTask(QStringLiteral("a")));
    runTask(state->toggleTask(QStringLiteral("c")));
    EXPECT_TRUE(runTask(state->undoChange(deleteA)));
    ASSERT_EQ(state->tasks().size(), 3);
    // The task returns to index 0, not to the end of the list, so "c" is again at index 2 for the
    // next check.
    EXPECT_EQ(state->tasks().at(0).id, QStringLiteral("a"));
    EXPECT_TRUE(state->tasks().at(2).completed);  // the tick given meanwhile stays

    const quint64 applied = run(state->applyRoutineTemplate(core::routineTemplates()[0]));
    runTask(state->addTask({.category = QStringLiteral("night"),
                            .customName = QStringLiteral("Call grandma"),
                            .scheduleType = QStringLiteral("daily"),
                            .time = QStringLiteral("20:00")}));
    EXPECT_TRUE(runTask(state->undoChange(applied)));
    EXPECT_EQ(state->tasks().size(), 4);  // the three before, and the one added since
}

TEST_F(UndoTest, DoesNothingOnceTheDayHasRolledOver) {
    loadDay();
    const quint64 cleared = run(state->clearCompleted());
    // Five minutes past midnight on the next day; closing the ended day is what makes the earlier
    // change too old to undo.
    clock.setLocal(2025, 3, 5, 0, 5);
    runTask(state->closeEndedDay());
    // Taken after the rollover, so the comparison is with the new day's state and not with the one
    // before the clear.
    const QString saved = savedText();
    const QList<TaskItem> tasks = state->tasks();
    EXPECT_FALSE(runTask(state->undoChange(cleared)));
    EXPECT_EQ(state->tasks(), tasks);
    EXPECT_EQ(savedText(), saved);
}

}  // namespace
}  // namespace mirelo::test
