/*
 * Fills in the add-task form the way a user does and checks what the form shows, what is stored
 * and which message appears. The fixture's helpers all work on one page, built at first use, and
 * the date and time tests go through the real picker dialogs. Expected dates count from the
 * fixture's clock, which starts on 4 March 2025. Saving ends asynchronously, so tests wait for the
 * save button to come back before they read the state. One test starts the whole app instead, to
 * see that the form sits behind its tab.
 */
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

#include "ui/home/mirelo_home.h"
#include "ui/routine/add_task_page.h"
#include "ui/routine/section_combo_box.h"
#include "ui/routine/task_time_row.h"
#include "ui/screen_fixture.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/date_picker.h"
#include "ui/widgets/navigation_bar.h"
#include "ui/widgets/time_picker.h"

namespace mirelo::ui {
namespace {

class AddTaskPageTest : public test::ScreenTest {
  protected:
    // Builds the form at the first call and hands back the same one afterwards, so a test can set
    // the language or the clock beforehand.
    AddTaskPage& page() {
        if (page_ == nullptr) {
            page_ = &show(new AddTaskPage(scope()));
        }
        return *page_;
    }

    // Looks the entry up by its stored key, not its label, so it works in any language. An unknown
    // key gives index -1 and leaves the box without a selection.
    void chooseSchedule(const char* type) {
        QComboBox* box = page().scheduleBox();
        box->setCurrentIndex(box->findData(QString::fromLatin1(type)));
    }

    // Goes through the dialog as a user would: open it from the row, set both numbers, confirm. A
    // failed ASSERT here ends only this helper; the calling test carries on.
    void pickTimeOnRow(TaskTimeRow* row, int hour, int minute) {
        QTest::mouseClick(row, Qt::LeftButton);
        auto* picker = openDialog<TimePickerDialog>();
        ASSERT_NE(picker, nullptr);
        picker->hourBox()->setValue(hour);
        picker->minuteBox()->setValue(minute);
        picker->confirmButton()->click();
        test::settle();
    }

    // Takes the enabled button as the sign that saving is over, then lets pending events run so
    // that the message and any reset of the form are in place. The result is left for the caller
    // to check, as a save may be refused on purpose.
    void save() {
        page().saveButton()->click();
        test::waitUntil([this] { return page().saveButton()->isEnabled(); });
        test::settle();
    }

    // Gives the first task with exactly this name, or nullptr. It points at the list entry itself,
    // so read it before the tasks change again.
    const core::TaskItem* storedTask(const QString& name) const {
        for (const core::TaskItem& task : state->tasks()) {
            if (task.customName == name) {
                return &task;
            }
        }
        return nullptr;
    }

    AddTaskPage* page_ = nullptr;
};

TEST_F(AddTaskPageTest, OpensWithItsInitialValues) {
    setLanguage("en");
    AddTaskPage& form = page();
    EXPECT_TRUE(form.nameField()->text().isEmpty());
    EXPECT_EQ(form.timeRow()->value(), QStringLiteral("18:00"));
    EXPECT_EQ(form.sectionBox()->currentText(), QStringLiteral("Afternoon routine"));
    EXPECT_EQ(form.scheduleBox()->currentText(), QStringLiteral("Every day"));
    // A daily task needs no further detail, so all three extra fields start hidden.
    EXPECT_FALSE(form.dateButton()->isVisible());
    EXPECT_FALSE(form.weekdayBox()->isVisible());
    EXPECT_FALSE(form.monthDayBox()->isVisible());
    EXPECT_TRUE(form.saveButton()->isEnabled());
    EXPECT_EQ(form.saveButton()->text(), QStringLiteral("Save task"));
}

TEST_F(AddTaskPageTest, WeeklyThenMonthlySwapsTheExtraFieldAndClearsTheWeekday) {
    setLanguage("en");
    chooseSchedule("weekly");
    ASSERT_TRUE(page().weekdayBox()->isVisible());
    // No weekday is preselected; the refusal below depends on the user having to choose one.
    EXPECT_EQ(page().weekdayBox()->currentIndex(), -1);
    EXPECT_EQ(page().weekdayBox()->itemText(0), QStringLiteral("Monday"));
    // The list runs from Monday at index 0 to Sunday at index 6, one less than the stored day
    // number: Wednesday is index 2 and is saved as "3".
    EXPECT_EQ(page().weekdayBox()->itemText(6), QStringLiteral("Sunday"));

    // Four characters satisfy the minimum of three, so the missing weekday is the only reason left
    // to refuse.
    page().nameField()->setText(QStringLiteral("Swim"));
    save();
    EXPECT_EQ(snack(), QStringLiteral("Choose the weekday."));
    EXPECT_EQ(page().nameField()->text(), QStringLiteral("Swim"));

    // A real choice is made first, so that the switch to monthly has something to clear.
    page().weekdayBox()->setCurrentIndex(2);
    chooseSchedule("monthly");
    EXPECT_FALSE(page().weekdayBox()->isVisible());
    EXPECT_TRUE(page().monthDayBox()->isVisible());
    EXPECT_EQ(page().monthDayBox()->currentIndex(), -1);
    EXPECT_EQ(page().monthDayBox()->count(), 31);
    // The value is checked besides the box: a weekday left behind in a hidden field must not go
    // along with a monthly task.
    EXPECT_EQ(page().weekday(), QString());
    // Coming back shows that the choice was dropped and not merely hidden.
    chooseSchedule("weekly");
    EXPECT_EQ(page().weekdayBox()->currentIndex(), -1);
}

TEST_F(AddTaskPageTest, ADateChosenThenEveryDayIsForgotten) {
    setLanguage("en");
    chooseSchedule("specific_date");
    ASSERT_TRUE(page().dateButton()->isVisible());
    EXPECT_EQ(page().dateButton()->text(), QStringLiteral("Choose date"));

    page().dateButton()->click();
    auto* picker = openDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // From the day of 24 hours ago to the day 1,095 days ahead.
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2025, 3, 3));
    // Counted from 4 March 2025. The leap day in February 2028 makes the third year 366 days long,
    // so 1,095 days end on the 3rd, not the 4th.
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2028, 3, 3));
    // With no date chosen yet, the picker starts on today.
    EXPECT_EQ(picker->date(), QDate(2025, 3, 4));
    picker->calendar()->setSelectedDate(QDate(2025, 3, 20));
    picker->confirmButton()->click();
    test::settle();
    // As the language writes a day, not the stored key.
    EXPECT_EQ(page().dateButton()->text(), QStringLiteral("2025-03-20"));
    // Screen readers get the day in its long form. QLocale() is the application's default locale,
    // so the button has to follow that one.
    EXPECT_EQ(page().dateButton()->accessibleName(),
              QLocale().toString(QDate(2025, 3, 20), QLocale::LongFormat));
    EXPECT_FALSE(page().pastDateNotice()->isVisible());

    // A detour through another schedule must forget the date, both in the button's text and in the
    // value that would be saved.
    chooseSchedule("daily");
    chooseSchedule("specific_date");
    EXPECT_EQ(page().dateButton()->text(), QStringLiteral("Choose date"));
    EXPECT_FALSE(page().chosenDate().has_value());
}

TEST_F(AddTaskPageTest, ADateFromBeforeMidnightIsBroughtIntoRangeWhenThePickerOpens) {
    chooseSchedule("specific_date");
    page().dateButton()->click();
    auto* picker = openDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // Yesterday is the earliest day the range allows on 4 March.
    picker->calendar()->setSelectedDate(QDate(2025, 3, 3));
    picker->confirmButton()->click();
    test::settle();

    // The form stays open for two days: yesterday's pick is no longer offered.
    clock.setLocal(2025, 3, 6, 9, 0);
    page().dateButton()->click();
    picker = openDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // At 09:00 on 6 March, 24 hours back falls on 5 March.
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2025, 3, 5));
    // The form still holds 3 March, two days before the new minimum, so the picker opens on the
    // nearest day it can offer.
    EXPECT_EQ(picker->date(), QDate(2025, 3, 5));
    picker->reject();
    test::settle();
    // Only confirming changes the form. Fitting the date into the range is the picker's affair,
    // and cancelling leaves 3 March as it was.
    EXPECT_EQ(page().chosenDate(), QDate(2025, 3, 3));
}

TEST_F(AddTaskPageTest, ADayAlreadyOverIsAllowedButSaysTheTaskWillNotShowAgain) {
    setLanguage("en");
    chooseSchedule("specific_date");
    page().dateButton()->click();
    auto* picker = openDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->calendar()->setSelectedDate(QDate(2025, 3, 3));  // yesterday, still offered
    picker->confirmButton()->click();
    test::settle();
    EXPECT_EQ(page().chosenDate(), QDate(2025, 3, 3));
    ASSERT_TRUE(page().pastDateNotice()->isVisible());
    EXPECT_EQ(page().pastDateNotice()->text(),
              QStringLiteral("This date has passed: the task will not appear again."));
    // The notice is also tied to the button, so a screen reader gives the warning along with the
    // date.
    EXPECT_EQ(page().dateButton()->accessibleDescription(), page().pastDateNotice()->text());

    // The warning belongs to the date and has to go when the schedule no longer uses one.
    chooseSchedule("daily");
    EXPECT_FALSE(page().pastDateNotice()->isVisible());
}

TEST_F(AddTaskPageTest, SavingResetsNameAndScheduleButKeepsTimeAndSection) {
    setLanguage("en");
    page().nameField()->setText(QStringLiteral("Pack school bag"));
    // Time and section both move away from their initial 18:00 and afternoon; otherwise keeping
    // them could not be told from resetting them.
    pickTimeOnRow(page().timeRow(), 7, 30);
    page().sectionBox()->setSection(QStringLiteral("morning"));
    chooseSchedule("weekly");
    page().weekdayBox()->setCurrentIndex(
        page().weekdayBox()->findText(QStringLiteral("Wednesday")));
    save();

    const core::TaskItem* task = storedTask(QStringLiteral("Pack school bag"));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->scheduleType, QStringLiteral("weekly"));
    // Monday counts as 1, so Wednesday is stored as "3" whatever the language of the list.
    EXPECT_EQ(task->recurrenceValue, QStringLiteral("3"));
    EXPECT_EQ(task->time, QStringLiteral("07:30"));
    EXPECT_EQ(task->category, QStringLiteral("morning"));
    // The task must have reached the saved document too, not just the state in memory.
    EXPECT_TRUE(savedText().contains(QStringLiteral("Pack school bag")));

    EXPECT_EQ(snack(), QStringLiteral("Task saved."));
    EXPECT_TRUE(page().nameField()->text().isEmpty());
    EXPECT_EQ(page().scheduleBox()->currentText(), QStringLiteral("Every day"));
    EXPECT_FALSE(page().weekdayBox()->isVisible());
    // From here on the kept fields: a user adding several tasks in a row goes on with the same
    // time and section.
    EXPECT_EQ(page().timeRow()->value(), QStringLiteral("07:30"));
    EXPECT_EQ(page().sectionBox()->currentText(), QStringLiteral("Morning routine"));
}

TEST_F(AddTaskPageTest, ARefusedOrFailedSaveKeepsEveryInput) {
    setLanguage("en");
    const qsizetype before = state->tasks().size();
    // Two characters, one short of the minimum; everything else in the form is valid.
    page().nameField()->setText(QStringLiteral("ab"));
    pickTimeOnRow(page().timeRow(), 6, 45);
    page().sectionBox()->setSection(QStringLiteral("night"));
    chooseSchedule("monthly");
    // Day numbers start at 1, so index 4 is the 5th.
    page().monthDayBox()->setCurrentIndex(4);
    save();
    EXPECT_EQ(snack(), QStringLiteral("Enter a name with at least 3 characters."));
    EXPECT_EQ(state->tasks().size(), before);

    page().nameField()->setText(QStringLiteral("Water the plants"));
    // The name is now long enough, so the save gets past the checks and fails only at the write.
    preferences.failWrites = true;
    save();
    EXPECT_EQ(snack(), tr("saveFailed"));
    // After a failure the user can press save again without typing anything anew, so nothing may
    // fall back to its initial value.
    EXPECT_EQ(page().nameField()->text(), QStringLiteral("Water the plants"));
    EXPECT_EQ(page().time(), QStringLiteral("06:45"));
    EXPECT_EQ(page().section(), QStringLiteral("night"));
    EXPECT_EQ(page().scheduleType(), QStringLiteral("monthly"));
    EXPECT_EQ(page().dayOfMonth(), QStringLiteral("5"));
}

TEST_F(AddTaskPageTest, ADamagedTimeOpensThePickerInRangeAndCancelKeepsIt) {
    // Neither part is a valid value: hours end at 23 and minutes at 59, so the picker has to open
    // at 23:59.
    page().timeRow()->setTime(QStringLiteral("25:70"));
    QTest::mouseClick(page().timeRow(), Qt::LeftButton);
    auto* picker = openDialog<TimePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->time(), (core::TimeOfDay{23, 59}));
    QTest::keyClick(picker, Qt::Key_Escape);
    test::settle();
    // The corrected time lives in the dialog only. Without a confirmation the row keeps the text
    // it was given, even a damaged one.
    EXPECT_EQ(page().time(), QStringLiteral("25:70"));
}

TEST_F(AddTaskPageTest, ALanguageChangeRelabelsWithoutTouchingWhatWasTyped) {
    setLanguage("en");
    // Half a word, as if the language changed while the user was typing.
    page().nameField()->setText(QStringLiteral("Feed the c"));
    page().sectionBox()->setSection(QStringLiteral("night"));
    chooseSchedule("weekly");
    // Index 4 is Friday. The French label expected below shows that the entries were renamed while
    // the choice stayed in place.
    page().weekdayBox()->setCurrentIndex(4);
    setLanguage("fr");
    EXPECT_EQ(page().nameField()->text(), QStringLiteral("Feed the c"));
    EXPECT_EQ(page().section(), QStringLiteral("night"));
    EXPECT_EQ(page().weekdayBox()->currentText(), QStringLiteral("Vendredi"));
    EXPECT_EQ(page().saveButton()->text(), tr("saveTask"));
}

TEST_F(AddTaskPageTest, EnterInTheNameSavesOnceAndTheKeyboardReachesEveryField) {
    setLanguage("en");
    chooseSchedule("specific_date");
    // The list is in tab order. A specific date is chosen so that the date button is visible and
    // takes its place between the schedule and the save button.
    QList<QWidget*> expected = {page().nameField(),   page().timeRow(),    page().sectionBox(),
                                page().scheduleBox(), page().dateButton(), page().saveButton()};
    page().nameField()->setFocus(Qt::TabFocusReason);
    // Focus is checked before each Tab, so a field that is skipped or out of order fails at its
    // own name.
    for (QWidget* next : expected) {
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // Every day needs no extra value, so the name alone is enough to save.
    chooseSchedule("daily");
    const qsizetype before = state->tasks().size();
    page().nameField()->setFocus();
    QTest::keyClicks(page().nameField(), QStringLiteral("Stretch"));
    QTest::keyClick(page().nameField(), Qt::Key_Return);
    // The second Return follows at once, before the first save has been waited for, and must not
    // add the task twice.
    QTest::keyClick(page().nameField(), Qt::Key_Return);
    test::waitUntil([this] { return page().saveButton()->isEnabled(); });
    test::settle();
    EXPECT_EQ(state->tasks().size(), before + 1);
    EXPECT_NE(storedTask(QStringLiteral("Stretch")), nullptr);
}

}  // namespace
}  // namespace mirelo::ui

namespace mirelo::ui {
namespace {

TEST(AddTaskTab, IsWhatTheTaskTabOfTheHomeShellShows) {
    test::RootHarness harness;
    // With both introductory steps marked as done, the app is expected to open on the home shell,
    // which the cast below relies on.
    harness.storeDocument(QJsonObject{{QStringLiteral("welcomeCompleted"), true},
                                      {QStringLiteral("privacyAccepted"), true}});
    AppRoot& root = harness.start();
    ASSERT_TRUE(test::waitUntil([&root] { return root.isLoaded(); }));
    auto* home = qobject_cast<MireloHome*>(root.currentScreen());
    ASSERT_NE(home, nullptr);
    home->navigationBar()->destination(1)->click();
    test::settle();
    // The same index is used for the navigation button and the screen behind it, so the two orders
    // have to match.
    auto* form = qobject_cast<AddTaskPage*>(home->tabScreen(1));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
}

// The sections, the schedule kinds and the weekdays are read at a glance, without scrolling.
TEST_F(AddTaskPageTest, ShortListsOpenWithEveryEntryInSight) {
    // The weekday box is shown only for a weekly task, and its list is one of the three opened
    // here.
    chooseSchedule("weekly");
    test::settle();
    // A braced list in a range-for needs one common type, hence the cast of the section box to its
    // base class.
    for (QComboBox* box : {static_cast<QComboBox*>(page().sectionBox()), page().scheduleBox(),
                           page().weekdayBox()}) {
        box->showPopup();
        test::settle();
        QAbstractItemView* list = box->view();
        EXPECT_TRUE(list->isVisible()) << qPrintable(box->objectName());
        // A scroll range that ends at 0 means there is nothing to scroll.
        EXPECT_EQ(list->verticalScrollBar()->maximum(), 0) << qPrintable(box->objectName());
        const QRect last = list->visualRect(list->model()->index(box->count() - 1, 0));
        // The last row must also end inside the visible area, so that it is not cut off at the
        // bottom.
        EXPECT_LE(last.bottom(), list->viewport()->height()) << qPrintable(box->objectName());
        // Closed before the next round, so that one list is open at a time.
        box->hidePopup();
        test::settle();
    }
}

}  // namespace
}  // namespace mirelo::ui
