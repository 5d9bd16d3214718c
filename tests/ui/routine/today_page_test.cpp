/*
 * Runs the Today screen on a stored document and a clock the test sets, and checks its counters,
 * rows, messages, keyboard focus and change of day. open() writes the document, builds and loads
 * the state from it and shows a new page, so the clock has to stand at the wanted day before the
 * call. Tests then act by mouse, key, menu action or advanceClock(), and let the event loop settle
 * where work is queued. Outcomes are compared in up to three places: the widgets on the page, the
 * state through stored(), and the saved document. Pointers to rows and stored tasks belong to the
 * page and the state, so they are looked up again after a change.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "core/app_state_fixture.h"
#include "core/date_keys.h"
#include "support/change_counter.h"
#include "ui/routine/routine_overview_card.h"
#include "ui/routine/section_progress.h"
#include "ui/routine/section_progress_card.h"
#include "ui/routine/stats_grid.h"
#include "ui/routine/task_editor_dialog.h"
#include "ui/routine/task_row.h"
#include "ui/routine/task_section_card.h"
#include "ui/routine/today_header_card.h"
#include "ui/routine/today_page.h"
#include "ui/screen_fixture.h"
#include "ui/theme/keyboard_focus_marker.h"
#include "ui/widgets/app_check_box.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/info_pill.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/menu_button.h"
#include "ui/widgets/rows_to_come.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::test {
namespace {

using core::Json;

// The id is also the name the rows show, which is why titles and the next task read like "eleven -
// 11:00".
Json task(const char* id, const char* category, const char* time, bool completed = false) {
    return taskJson(id, category, time, completed);
}

// The Today screen in the screen fixture's window, with the keyboard focus mark, on Tuesday
// 2025-03-04 at 10:30.
class TodayPageTest : public ScreenTest {
  protected:
    TodayPageTest() : ScreenTest(FakeClock::microsAt(2025, 3, 4, 10, 30)) {
        // The window is the marker's parent and deletes it.
        new ui::KeyboardFocusMarker(&window);
    }

    // Can be called several times in one test, once for each case. Keys in extra reach the stored
    // document, but the welcome, privacy, date and tasks entries are always set here.
    void open(Json tasks, Json extra = Json::object(), int width = 1280) {
        // The screen of a case before goes first: it holds on to its state.
        closeScreens();
        // The old page went with its screen, so the pointer must not outlive it.
        page = nullptr;
        Json document = extra;
        // A language given in extra wins; otherwise the texts are English.
        document["localeCode"] = document.value("localeCode", "en");
        document["welcomeCompleted"] = true;
        document["privacyAccepted"] = true;
        // The document counts as last used on the clock's current day, so loading it does not
        // close a day and clear the ticks.
        document["lastRoutineDate"] = core::dateKey(clock.now()).toStdString();
        document["tasks"] = std::move(tasks);
        // The order matters: the state is built and loaded from what has been stored.
        storeDocument(document);
        buildState();
        loadState();

        window.resize(width, 720);
        page = &show(new ui::TodayPage(scope()));
        // Focus and key presses reach widgets only in an active window, and many tests below rely
        // on both.
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        settle();
    }

    // The values come in tile order: ticked, still open, percent. One tick in three tasks gives
    // "1", "2", "33%".
    QStringList counters() const {
        QStringList values;
        for (const ui::StatTile* tile : page->statsGrid()->tiles()) {
            values.append(tile->valueLabel()->text());
        }
        return values;
    }
    QString nextTaskText() const { return page->overview()->nextTaskRow()->bodyLabel()->text(); }
    // Holds only the rows made so far, card by card in reading order. On a long day that can be
    // fewer than the tasks.
    QList<ui::TaskRow*> rows() const {
        QList<ui::TaskRow*> all;
        for (const ui::TaskSectionCard* card : page->taskCards()) {
            all.append(card->rows());
        }
        return all;
    }
    // Null means that the row has not been made yet or that its task is gone, so tests check it
    // before use where either can happen.
    ui::TaskRow* row(const QString& id) const {
        for (ui::TaskRow* candidate : rows()) {
            if (candidate->taskId() == id) {
                return candidate;
            }
        }
        return nullptr;
    }
    // Points into the state's list. It is looked up anew for each check, as a change may replace
    // the items.
    const core::TaskItem* stored(const QString& id) const {
        for (const core::TaskItem& item : state->tasks()) {
            if (item.id == id) {
                return &item;
            }
        }
        return nullptr;
    }
    // Waits for the message bar to show, as a person would.
    QString snackText() const {
        // The result of the wait is not needed: if no message comes within two seconds, the text
        // is empty and the caller's comparison fails.
        waitUntil([this] { return !snacks->currentText().isEmpty(); }, 2000);
        return snacks->currentText();
    }

    // Null before the first open(), and again once a test has deleted the page itself.
    ui::TodayPage* page = nullptr;
};

TEST_F(TodayPageTest, GreetsByNameOrAsFriendAndShowsThePhoneAsStored) {
    struct Case {
        const char* fullName;
        const char* phone;
        const char* greeting;
        const char* phoneLine;  // null: no line
    };
    // The name is trimmed and the phone is not: " Ana " greets Ana, while " 912 345 678 " keeps
    // its spaces, which gives two after the colon. A phone of blanks alone counts as none.
    const Case cases[] = {
        {"   ", "", "Welcome back, friend.", nullptr},
        {" Ana ", "  ", "Welcome back, Ana.", nullptr},
        {"Ana", " 912 345 678 ", "Welcome back, Ana.", "Caregiver phone:  912 345 678 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "name \"" << c.fullName << "\" phone \"" << c.phone << "\"");
        core::PersonalDetails profile;
        profile.fullName = QString::fromUtf8(c.fullName);
        profile.caregiverPhone = QString::fromUtf8(c.phone);
        Json extra = Json::object();
        extra["personalDetails"] = profile.toJson();
        open(Json::array(), extra);
        const ui::TodayHeaderCard* header = page->header();
        EXPECT_EQ(header->greeting()->text(), QString::fromUtf8(c.greeting)) << c.fullName;
        EXPECT_EQ(header->phoneLine()->isVisible(), c.phoneLine != nullptr) << c.phone;
        if (c.phoneLine != nullptr) {
            EXPECT_EQ(header->phoneLine()->text(), QString::fromUtf8(c.phoneLine));
        }
    }
}

TEST_F(TodayPageTest, AnEmptyDayShowsZerosAndTheEmptyCard) {
    // The value "5" is Friday and the clock stands on a Tuesday, so this ticked task exists but is
    // not part of today.
    Json weekly = task("friday-swim", "afternoon", "18:00", true);
    weekly["scheduleType"] = "weekly";
    weekly["recurrenceValue"] = "5";
    open(Json::array({weekly}));

    // No tasks today means nothing to divide by; the share has to read 0%.
    EXPECT_EQ(counters(), QStringList({"0", "0", "0%"}));
    EXPECT_EQ(page->overview()->bar()->value(), 0);
    EXPECT_EQ(nextTaskText(), "No routine tasks are scheduled for today.");
    for (const ui::SectionProgress* section : page->sectionProgress()->sections()) {
        EXPECT_FALSE(section->isVisible());
    }
    // The sections inside are hidden one by one, but the card around them stays.
    EXPECT_TRUE(page->sectionProgress()->isVisible());
    for (const ui::TaskSectionCard* card : page->taskCards()) {
        EXPECT_FALSE(card->isVisible());
    }
    EXPECT_TRUE(page->emptyDayCard()->isVisible());
    // The tick of a task not shown today does not enable "Clear completed".
    EXPECT_FALSE(page->header()->clearButton()->isEnabled());
    EXPECT_TRUE(page->header()->sosButton()->isEnabled());
}

TEST_F(TodayPageTest, CountersAndSectionProgressFollowTheTicks) {
    struct Case {
        int tasks;
        int ticked;
        QStringList counters;
    };
    // Shares are rounded to the nearest whole percent, with halves going up: 1 of 3 is 33.3 and
    // shows 33, 2 of 3 is 66.7 and shows 67, 1 of 8 is 12.5 and shows 13.
    const Case cases[] = {
        {3, 1, {"1", "2", "33%"}},
        {3, 2, {"2", "1", "67%"}},
        {8, 1, {"1", "7", "13%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tasks << " tasks, " << c.ticked << " ticked");
        Json tasks = Json::array();
        for (int i = 0; i < c.tasks; ++i) {
            const std::string id = "t" + std::to_string(i);
            // Even numbers go to the morning and odd ones to the night, and the first c.ticked are
            // ticked. With 3 tasks and 2 ticks, the morning has t0 and t2 with only t0 ticked, so
            // it shows 1/2.
            tasks.push_back(
                task(id.c_str(), i % 2 == 0 ? "morning" : "night", "09:00", i < c.ticked));
        }
        open(tasks);
        EXPECT_EQ(counters(), c.counters) << c.tasks << "/" << c.ticked;
        // Cutting off the percent sign leaves the number the bar must hold, so the two cannot
        // drift apart.
        EXPECT_EQ(page->overview()->bar()->value(), c.counters.at(2).chopped(1).toInt());
        EXPECT_TRUE(page->header()->clearButton()->isEnabled());
        const ui::SectionProgress* morning = page->sectionProgress()->sections().at(0);
        EXPECT_EQ(morning->titleLabel()->text(), "Morning routine");
        // Morning holds the even tasks; the first ones are ticked.
        EXPECT_EQ(morning->countLabel()->text(),
                  QStringLiteral("%1/%2").arg((c.ticked + 1) / 2).arg((c.tasks + 1) / 2));
        EXPECT_FALSE(page->sectionProgress()->sections().at(1)->isVisible());
        EXPECT_FALSE(page->emptyDayCard()->isVisible());
    }
}

TEST_F(TodayPageTest, TheNextTaskIsTheFirstAheadElseTheEarliestOverdue) {
    struct Case {
        int hour;
        int minute;
        bool allTicked;
        const char* next;
    };
    // At 10:30 only 11:00 is still ahead. At 12:00 both tasks have passed, so the earliest open
    // one, 09:00, is next. With all ticked the text is the same as for a day without tasks.
    const Case cases[] = {
        {10, 30, false, "eleven - 11:00"},
        {12, 0, false, "nine - 09:00"},
        {10, 30, true, "No routine tasks are scheduled for today."},
    };
    for (const Case& c : cases) {
        // Set before open(), which takes the day for the document from the clock.
        clock.setLocal(2025, 3, 4, c.hour, c.minute);
        // Sections put "eleven" first in task order; time decides.
        open(Json::array({task("eleven", "morning", "11:00", c.allTicked),
                          task("nine", "night", "09:00", c.allTicked)}));
        EXPECT_EQ(nextTaskText(), QString::fromLatin1(c.next)) << c.hour << ":" << c.minute;
    }
}

TEST_F(TodayPageTest, EqualMomentsKeepTheDayOrderForTheNextTask) {
    // "7" and "07:00" are the same moment; the section order of the day decides.
    open(Json::array({task("late-section", "night", "7"), task("early-section", "morning", "07:00"),
                      task("noon", "afternoon", "12:00")}));
    // The page was opened at 10:30, when only the noon task lay ahead. Going back to 06:00 puts
    // the two equal tasks ahead as well, so the tie has to be decided.
    clock.setLocal(2025, 3, 4, 6, 0);
    page->advanceClock();
    EXPECT_EQ(nextTaskText(), "early-section - 07:00");
}

TEST_F(TodayPageTest, ATickByKeyboardSavesUpdatesTheCountersAndKeepsTheFocus) {
    open(Json::array({task("breakfast", "morning", "08:00"), task("walk", "afternoon", "15:00")}));
    ui::TaskRow* breakfast = row("breakfast");
    ASSERT_NE(breakfast, nullptr);
    ui::AppCheckBox* check = breakfast->checkBox();
    check->setFocus(Qt::TabFocusReason);
    QTest::keyClick(check, Qt::Key_Space);
    settle();

    // The tick has to arrive in the state, in the saved document and in the counters, not only in
    // the check box.
    EXPECT_TRUE(stored("breakfast")->completed);
    EXPECT_TRUE(savedDocument()["tasks"][0]["completed"].get<bool>());
    EXPECT_EQ(counters(), QStringList({"1", "1", "50%"}));
    EXPECT_EQ(nextTaskText(), "walk - 15:00");
    // The same row and check box, still focused and now ticked.
    EXPECT_EQ(row("breakfast"), breakfast);
    EXPECT_EQ(QApplication::focusWidget(), check);
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(breakfast->showsTicked());
    EXPECT_TRUE(page->header()->clearButton()->isEnabled());

    // Return works like Space on the check box, and a second press takes the tick back.
    QTest::keyClick(check, Qt::Key_Return);
    settle();
    EXPECT_FALSE(stored("breakfast")->completed);
    EXPECT_EQ(counters(), QStringList({"0", "2", "0%"}));
}

TEST_F(TodayPageTest, AClickOnTheRowTicksItsTask) {
    open(Json::array({task("breakfast", "morning", "08:00")}));
    ui::TaskRow* breakfast = row("breakfast");
    // The click lands on the title and not on the check box, so the row itself has to pass it on.
    QTest::mouseClick(breakfast->titleLabel(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(stored("breakfast")->completed);
    EXPECT_TRUE(breakfast->checkBox()->isChecked());
    // The title carries the tick as a property of its own, which has to change along with the
    // check box.
    EXPECT_EQ(breakfast->titleLabel()->property("ticked").toBool(), true);
}

TEST_F(TodayPageTest, RowsShowTimeScheduleAndTheirMenu) {
    // The value "2" is Tuesday, the day the clock stands on, so this weekly task is shown.
    Json weekly = task("piano", "afternoon", "16:00");
    weekly["scheduleType"] = "weekly";
    weekly["recurrenceValue"] = "2";
    // The later morning task is given first, so the order of the rows shows that they are sorted
    // by time.
    open(Json::array(
        {task("b-late", "morning", "09:00"), task("a-early", "morning", "07:30"), weekly}));
    const ui::TaskSectionCard* morning = page->taskCards().at(0);
    ASSERT_EQ(morning->rows().size(), 2);
    EXPECT_EQ(morning->rows().at(0)->titleLabel()->text(), "a-early");
    EXPECT_EQ(morning->rows().at(0)->metaLabel()->text(), "07:30 - Every day");
    EXPECT_EQ(row("piano")->metaLabel()->text(), "16:00 - Tuesday");
    // A section without tasks keeps its place in the list of cards and is only hidden, so the
    // index of a section does not shift.
    EXPECT_FALSE(page->taskCards().at(1)->isVisible());
    EXPECT_FALSE(page->taskCards().at(3)->isVisible());

    ui::MenuButton* menu = row("piano")->menuButton();
    EXPECT_EQ(menu->toolTip(), "Routine tools");
    // The task's name is part of the accessible name because the tooltip is the same general text
    // for the menu, whichever task it belongs to.
    EXPECT_EQ(menu->accessibleName(), "Routine tools: piano");
    EXPECT_EQ(row("piano")->editAction()->text(), "Edit");
    EXPECT_EQ(row("piano")->deleteAction()->text(), "Delete");
    EXPECT_EQ(row("piano")->checkBox()->accessibleName(), "piano");
}

TEST_F(TodayPageTest, DeleteFromTheMenuRemovesTheTaskAtOnceAndKeepsTheFocusNearby) {
    open(Json::array({task("first", "morning", "07:00"), task("second", "morning", "08:00"),
                      task("third", "night", "21:00")}));
    ui::TaskRow* first = row("first");
    // The focus starts inside the row that is about to go, so the page has to find it a new place.
    first->menuButton()->setFocus(Qt::TabFocusReason);
    first->deleteAction()->trigger();
    settle();

    EXPECT_EQ(stored("first"), nullptr);
    EXPECT_EQ(savedDocument()["tasks"].size(), 2U);
    EXPECT_EQ(row("first"), nullptr);
    ASSERT_NE(row("second"), nullptr);
    // The focus moves to the check box of the next row, although it was on a menu button before.
    EXPECT_EQ(QApplication::focusWidget(), row("second")->checkBox());

    // The last row of a section goes: the card goes, the focus moves on to a task left.
    row("second")->deleteAction()->trigger();
    settle();
    EXPECT_FALSE(page->taskCards().at(0)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), row("third")->checkBox());
}

TEST_F(TodayPageTest, EditFromTheMenuOpensTheEditorOnThatTask) {
    open(Json::array({task("breakfast", "morning", "08:00"), task("walk", "night", "20:00")}));
    row("walk")->editAction()->trigger();
    ui::TaskEditorDialog* editor = nullptr;
    // The editor opens through queued work, so the test polls for up to five seconds. It searches
    // below each top-level widget and takes only a visible dialog.
    const bool opened = waitUntil(
        [&editor] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* found = top->findChild<ui::TaskEditorDialog*>();
                if (found != nullptr && found->isVisible()) {
                    editor = found;
                    return true;
                }
            }
            return false;
        },
        5000);
    ASSERT_TRUE(opened);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->nameField()->text(), "walk");
    editor->closeButton()->click();
    settle();
    // Closing without saving leaves the stored name as it was.
    EXPECT_EQ(stored("walk")->customName, QStringLiteral("walk"));
}

TEST_F(TodayPageTest, ClearCompletedClearsEveryTickIncludingTasksNotShownToday) {
    // Ticked but planned for Friday, so it has no part in today's counters and still has to lose
    // its tick.
    Json weekly = task("friday-swim", "afternoon", "18:00", true);
    weekly["scheduleType"] = "weekly";
    weekly["recurrenceValue"] = "5";
    open(Json::array({task("breakfast", "morning", "08:00", true), weekly}));
    QTest::mouseClick(page->header()->clearButton(), Qt::LeftButton);
    settle();

    EXPECT_FALSE(stored("breakfast")->completed);
    EXPECT_FALSE(stored("friday-swim")->completed);
    EXPECT_FALSE(row("breakfast")->checkBox()->isChecked());
    // With no tick left in any task there is nothing to clear, and the button is disabled again.
    EXPECT_FALSE(page->header()->clearButton()->isEnabled());
    for (const Json& saved : savedDocument()["tasks"]) {
        SCOPED_TRACE(saved["id"].dump());
        EXPECT_FALSE(saved["completed"].get<bool>());
    }
}

TEST_F(TodayPageTest, CountersStandInColumnsByTheirWidth) {
    // Pairs a window width with the number of columns it must give; the narrowest case puts the
    // tiles below each other.
    const struct {
        int window;
        int columns;
    } cases[] = {{600, 2}, {1000, 3}, {400, 1}};
    for (const auto& c : cases) {
        open(Json::array({task("breakfast", "morning", "08:00")}), Json::object(), c.window);
        // Tiles in one column share their left edge, so the number of different edges is the
        // number of columns. At 600 the three tiles stand in two rows and give two edges.
        QSet<int> lefts;
        for (const ui::StatTile* tile : page->statsGrid()->tiles()) {
            lefts.insert(tile->x());
            const double ratio = double(tile->width()) / tile->height();
            // Tiles keep a fixed shape, flatter when there is a single column. The tolerance takes
            // up the rounding to whole pixels.
            EXPECT_NEAR(ratio, c.columns == 1 ? 4.2 : 2.7, 0.1) << c.window;
        }
        EXPECT_EQ(lefts.size(), c.columns) << c.window;
    }
}

TEST_F(TodayPageTest, TheClockMovesOnlyTheClockDateAndNextTask) {
    open(Json::array({task("breakfast", "morning", "10:31"), task("walk", "afternoon", "15:00")}));
    EXPECT_TRUE(page->clockTimer().isActive());
    // The timer fires once a second. The tests call advanceClock() themselves, so they need not
    // wait for it.
    EXPECT_EQ(page->clockTimer().interval(), 1000);
    const QList<ui::TaskRow*> before = rows();
    EXPECT_EQ(page->header()->timePill()->valueLabel()->text(), "10:30");
    EXPECT_EQ(nextTaskText(), "breakfast - 10:31");

    // A task counts as ahead only while its time is later than now: at 10:31 sharp the 10:31 task
    // has passed and the 15:00 one follows.
    clock.setLocal(2025, 3, 4, 10, 31);
    page->advanceClock();
    settle();
    EXPECT_EQ(page->header()->timePill()->valueLabel()->text(), "10:31");
    EXPECT_EQ(nextTaskText(), "walk - 15:00");
    // Comparing the pointers shows that the very same rows are still there; a rebuild each second
    // would lose the focus and cost time.
    EXPECT_EQ(rows(), before);
}

TEST_F(TodayPageTest, TheNextTaskFollowsTheClockToTheSecondAndWhenItIsSetBack) {
    open(Json::array({task("nine", "morning", "09:00"), task("eleven", "morning", "11:00")}));
    EXPECT_EQ(nextTaskText(), "eleven - 11:00");
    // One second before 11:00 the task is still ahead, so seconds count and not only the minute.
    clock.set(FakeClock::microsAt(2025, 3, 4, 10, 59, 59));
    page->advanceClock();
    EXPECT_EQ(nextTaskText(), "eleven - 11:00");
    clock.set(FakeClock::microsAt(2025, 3, 4, 11, 0, 0));
    page->advanceClock();
    // Both times have passed now, so the earliest overdue task takes over.
    EXPECT_EQ(nextTaskText(), "nine - 09:00");
    // A clock set back makes a passed task the next one again.
    clock.setLocal(2025, 3, 4, 10, 0);
    page->advanceClock();
    EXPECT_EQ(nextTaskText(), "eleven - 11:00");
}

TEST_F(TodayPageTest, PassingMidnightWithTicksClosesTheDayOnce) {
    // The last second of Monday, set before open() so that the document belongs to March 3.
    clock.set(FakeClock::microsAt(2025, 3, 3, 23, 59, 59));
    open(Json::array({task("breakfast", "morning", "08:00", true),
                      task("walk", "afternoon", "15:00", true), task("read", "night", "21:00")}));
    EXPECT_EQ(page->header()->dayPill()->valueLabel()->text(), "Monday, March 3, 2025");
    // Made after loading, so it counts only the notifications from midnight on.
    ChangeCounter notified(*state);

    clock.set(FakeClock::microsAt(2025, 3, 4, 0, 0, 0));
    page->advanceClock();
    clock.set(FakeClock::microsAt(2025, 3, 4, 0, 0, 1));
    // The second step comes before the event loop has settled, so it may meet the first change of
    // day still under way. The day must not be closed twice.
    page->advanceClock();
    settle();

    EXPECT_EQ(notified.count(), 1);
    ASSERT_EQ(state->history().size(), 1);
    EXPECT_EQ(state->history().front().date, "2025-03-03");
    // The entry keeps the ticks as they were before they were cleared: 2 of 3 done on the day that
    // ended.
    EXPECT_EQ(state->history().front().completedTasks, 2);
    EXPECT_EQ(state->history().front().totalTasks, 3);
    EXPECT_EQ(savedDocument()["lastRoutineDate"], "2025-03-04");
    EXPECT_EQ(page->header()->dayPill()->valueLabel()->text(), "Tuesday, March 4, 2025");
    // All three tasks are open again in the new day, and none has been removed.
    EXPECT_EQ(counters(), QStringList({"0", "3", "0%"}));
    for (const ui::TaskRow* each : rows()) {
        EXPECT_FALSE(each->checkBox()->isChecked());
    }

    // A tick after midnight belongs to the new day.
    QTest::mouseClick(row("read")->checkBox(), Qt::LeftButton);
    settle();
    // The tick after midnight adds no second entry to the history.
    EXPECT_EQ(state->history().size(), 1);
    EXPECT_TRUE(stored("read")->completed);
}

TEST_F(TodayPageTest, AFailedSaveSaysSoAndKeepsTheScreenWorking) {
    open(Json::array({task("breakfast", "morning", "08:00")}));
    // Switched on only after open(), which has to store the document first.
    preferences.failWrites = true;
    QTest::mouseClick(row("breakfast")->checkBox(), Qt::LeftButton);
    settle();
    EXPECT_EQ(snackText(), state->copy().t(QStringLiteral("saveFailed")));
    // The person gets the translated sentence, not a technical reason such as this one.
    EXPECT_NE(snackText(), QStringLiteral("disk full"));
}

TEST_F(TodayPageTest, SosWaitsWithTheButtonBusyThenConfirms) {
    open(Json::array());
    ui::BusyButton* sos = page->header()->sosButton();
    EXPECT_EQ(sos->text(), "Send SOS alert");
    // Holding the write keeps the alert unfinished, so the busy state lasts long enough to be
    // checked.
    preferences.holdWrites = true;
    QTest::mouseClick(sos, Qt::LeftButton);
    settle();
    EXPECT_TRUE(sos->isBusy());
    EXPECT_FALSE(sos->isEnabled());
    QTest::mouseClick(sos, Qt::LeftButton);  // a second press does nothing

    preferences.releaseWrites();
    // The button becomes free only after the write has ended, so the wait starts after the
    // release.
    EXPECT_TRUE(waitUntil([sos] { return !sos->isBusy(); }, 2000));
    EXPECT_TRUE(sos->isEnabled());
    EXPECT_EQ(snackText(), "SOS alert recorded for the caregiver.");
    EXPECT_FALSE(state->lastSosAt().isEmpty());
    // Had the second press started another alert, a second message would be waiting here.
    EXPECT_TRUE(snacks->pending().isEmpty());  // one confirmation only
}

TEST_F(TodayPageTest, SosEndsQuietlyWhenTheScreenIsGone) {
    open(Json::array());
    // The alert must still be on its way when the page goes, so its write is held back.
    preferences.holdWrites = true;
    QTest::mouseClick(page->header()->sosButton(), Qt::LeftButton);
    settle();
    // The page is deleted in the middle of the alert. What runs after the write must not touch the
    // page or its button.
    delete page;
    page = nullptr;
    preferences.releaseWrites();
    // The alert itself does not depend on the page: the state still records its time.
    EXPECT_TRUE(waitUntil([this] { return !state->lastSosAt().isEmpty(); }, 2000));
    settle();
    EXPECT_TRUE(snacks->currentText().isEmpty());
}

TEST_F(TodayPageTest, TabFollowsTheReadingOrder) {
    // The night task is given first, so the expected order can come only from the order of the
    // sections.
    open(Json::array(
        {task("night-task", "night", "21:00"), task("morning-task", "morning", "07:00")}));
    QList<QWidget*> expected{page->header()->sosButton(), page->header()->clearButton()};
    for (const char* id : {"morning-task", "night-task"}) {
        expected.append(row(QString::fromLatin1(id))->checkBox());
        expected.append(row(QString::fromLatin1(id))->menuButton());
    }
    // "Clear completed" is disabled with no tick, so Tab skips it.
    expected.removeAt(1);
    // Starts at the SOS button, the first entry, so the loop begins with the second.
    expected.front()->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 1; i < expected.size(); ++i) {
        // The key goes to whatever has the focus now, so one wrong step makes the following ones
        // fail too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected.at(i)) << i;
    }
}

// A long day: the first rows are there at once, the others follow a few at a time in the
// reading order (on screen and by Tab), and a task further down can still be revealed at once.
TEST_F(TodayPageTest, ALongDayMakesItsRowsAsTheViewReachesThemInReadingOrder) {
    Json tasks = Json::array();
    QStringList ids;
    // Makes 90 tasks, 45 in each section, with times that rise by a minute. The ids are therefore
    // collected in the order the page must show them.
    for (const char* section : {"morning", "night"}) {
        for (int i = 0; i < 45; ++i) {
            const QString id =
                QStringLiteral("%1-%2").arg(QLatin1String(section)).arg(i, 2, 10, QChar(u'0'));
            const QString time =
                QStringLiteral("%1:%2").arg(section[0] == 'm' ? 6 : 21).arg(i, 2, 10, QChar(u'0'));
            tasks.push_back(task(qPrintable(id), section, qPrintable(time)));
            ids.append(id);
        }
    }
    open(tasks);
    // True as long as any card still has rows to make.
    const auto pending = [this] {
        return std::any_of(page->taskCards().cbegin(), page->taskCards().cend(),
                           [](const ui::TaskSectionCard* card) { return card->hasPendingRows(); });
    };

    {
        // A second page on the same state, looked at before the event loop turns, shows what the
        // constructor alone makes: some rows, but not all 90. The block ends its life before the
        // test goes on.
        ui::TodayPage fresh(ui::AppScope{*state, assets});
        qsizetype made = 0;
        for (const ui::TaskSectionCard* card : fresh.taskCards()) {
            made += card->rows().size();
        }
        EXPECT_GT(made, 0);
        EXPECT_LT(made, ids.size());
    }

    // Left alone, the page makes the rows a view below the screen and no more.
    waitUntil([] { return false; }, 300);
    ASSERT_TRUE(pending());
    const qsizetype leftAlone = rows().size();
    // The rows still to come keep their space: the scroll bar already tells the day's length.
    const int rowsBottom = rows().constLast()->mapTo(page->widget(), QPoint()).y();
    // Asks for more than 40 pixels for each row not made yet. With 30 of 90 rows made, for
    // example, over 2400 pixels must lie below the top of the last one.
    EXPECT_GT(page->widget()->height(), rowsBottom + (ids.size() - leftAlone) * 40);

    // Keyboard only: Tab goes from row to row through the whole day, each made in time (the
    // loop turns once between two keys, as it does for a person's).
    // "Clear completed" is disabled with no tick, so Tab goes from SOS to the first row.
    page->header()->sosButton()->setFocus(Qt::TabFocusReason);
    for (const QString& id : std::as_const(ids)) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        // The next row may be made only when the focus gets near it, so the test waits for the row
        // and for the focus on its check box.
        ASSERT_TRUE(waitUntil([this, &id] {
            return row(id) != nullptr && QApplication::focusWidget() == row(id)->checkBox();
        })) << id.toStdString();
        // Each row takes two steps, first the check box and then the menu button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), row(id)->menuButton()) << id.toStdString();
    }
    ASSERT_TRUE(waitUntil([&pending] { return !pending(); }));
    settle();  // the last rows' block is placed by the layout's next turn
    QStringList shown;
    // Starts below zero so that a first row at the very top passes too. Each later row must then
    // lie strictly lower than the one before.
    int lastTop = -1;
    for (ui::TaskRow* each : rows()) {
        shown.append(each->taskId());
        const int top = each->mapTo(page->widget(), QPoint()).y();
        EXPECT_GT(top, lastTop) << each->taskId().toStdString();
        lastTop = top;
    }
    EXPECT_EQ(shown, ids);

    // A delete makes the night's rows anew: the last one is revealed before its slice comes.
    runTask(state->deleteTask(QStringLiteral("night-00")));
    const QString last = ids.constLast();
    page->revealTask(last);
    ASSERT_TRUE(waitUntil([this, &last] {
        return row(last) != nullptr && QApplication::focusWidget() == row(last)->checkBox();
    }));
    // Revealing the last row also makes the ones before it, which gives 89 rows after the delete
    // and leaves no gap in the order.
    EXPECT_EQ(rows().size(), ids.size() - 1);
}

TEST_F(TodayPageTest, ScrollingALongDayDownMakesEveryRowAndTheSpaceBelowGoes) {
    Json tasks = Json::array();
    for (int i = 0; i < 150; ++i) {
        const QString id = QStringLiteral("task-%1").arg(i, 3, 10, QChar(u'0'));
        // The minutes run over into hours: number 75 gets 7:15 and the last one, number 149, gets
        // 8:29. The order of the ids is thus also the order by time.
        const QString time =
            QStringLiteral("%1:%2").arg(6 + i / 60).arg(i % 60, 2, 10, QChar(u'0'));
        tasks.push_back(task(qPrintable(id), "morning", qPrintable(time)));
    }
    open(tasks);
    ui::TaskSectionCard* morning = page->taskCards().constFirst();
    // The placeholder below the rows has to show first; otherwise the check that it goes away
    // would prove nothing.
    ASSERT_TRUE(waitUntil([morning] { return morning->rowsToCome()->isVisible(); }));
    QScrollBar* bar = page->verticalScrollBar();
    ASSERT_TRUE(waitUntil([morning, bar] {
        // The end of the range can move as rows take the place of the placeholder, so each poll
        // scrolls to the end as it is now.
        bar->setValue(bar->maximum());
        return !morning->hasPendingRows();
    }));
    settle();
    EXPECT_EQ(morning->rows().size(), 150);
    EXPECT_TRUE(morning->rowsToCome()->isHidden());
    // Nothing is left to come, so the placeholder is both hidden and empty and the scroll bar no
    // longer counts space for it.
    EXPECT_EQ(morning->rowsToCome()->pending(), 0);
}

}  // namespace
}  // namespace mirelo::test
