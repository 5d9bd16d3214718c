/*
 * Starts saves through startSaveWithFeedback, both directly and by the buttons of real screens,
 * and compares what the person is told with what is logged. To control the timing, a test sets
 * holdWrites or failWrites on preferences, starts the save, may take the screen away while the
 * write is held, and then releases it. The outcome is read from two places: snack() for the
 * message bar and WarningLog for the warnings. The recorded lines are static, so a test with
 * several rounds clears them before each one.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "core/app_state.h"
#include "core/copy_text.h"
#include "core/detached_task.h"
#include "ui/routine/add_task_page.h"
#include "ui/routine/task_editor_dialog.h"
#include "ui/routine/templates_orvane_page.h"
#include "ui/routine/today_page.h"
#include "ui/save_with_feedback.h"
#include "ui/screen_fixture.h"
#include "ui/settings/settings_language_card.h"
#include "ui/settings/settings_profile_card.h"
#include "ui/settings/settings_routine_card.h"
#include "ui/wellbeing/calm_page.h"
#include "ui/wellbeing/check_in_page.h"
#include "ui/widgets/busy_button.h"

namespace mirelo::ui {
namespace {

using test::settle;
using test::waitUntil;

// Every warning written while a test runs.
class WarningLog {
  public:
    WarningLog() {
        // The list outlives the log object, so it is emptied first; otherwise a test would count
        // the warnings of the test before it.
        lines().clear();
        previous_ = qInstallMessageHandler(&WarningLog::record);
    }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    // How many lines tell that `where` failed.
    static int failuresOf(const char* where) {
        // For testSave the mark is "testSave failed". It may stand anywhere in a line, so a longer
        // name that ends in `where` is counted as well.
        const QString mark = QString::fromLatin1(where) + QStringLiteral(" failed");
        return static_cast<int>(lines().filter(mark).size());
    }
    static QStringList& lines() {
        // Qt takes a plain function pointer as handler, with no object passed along, so record can
        // only reach lines kept in static storage.
        static QStringList recorded;
        return recorded;
    }

  private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg) {
            lines().append(message);
        }
    }

    QtMessageHandler previous_ = nullptr;
};

class SaveWithFeedbackTest : public test::ScreenTest {
  protected:
    SaveWithFeedbackTest() { setLanguage("en"); }

    // A page with one busy button, shown in the window.
    QWidget& showPage() {
        page = new QWidget();
        button = new BusyButton(ButtonKind::filled, QStringLiteral("Save"), page);
        return show(page);
    }

    // Takes the page off the screen, as another tab would.
    void leavePage() {
        // The old page is only hidden, not deleted, so its save still finds a living widget that
        // no longer shows.
        auto* other = new QWidget();
        stack->addWidget(other);
        stack->setCurrentWidget(other);
        settle();
    }

    // Awaits a state call before it throws, so the failure comes out of a task that has already
    // done some work. The pointer is taken by value because the coroutine needs it after the
    // await; it must not be null.
    QCoro::Task<> failing(std::exception_ptr failure) {
        co_await state->setLocale(QStringLiteral("en"));
        std::rethrow_exception(failure);
    }

    // Built after the base class has loaded its state and destroyed before the base takes the
    // window down, so warnings from either are not recorded.
    WarningLog log;
    QWidget* page = nullptr;
    BusyButton* button = nullptr;
};

TEST_F(SaveWithFeedbackTest, FailuresAreToldByTheirTextAndOnlyFaultsAreLogged) {
    struct Case {
        const char* name;
        std::exception_ptr failure;
        const char* text;
        int logged;
    };
    const Case cases[] = {
        {"a refusal",
         std::make_exception_ptr(core::AppActionException(QStringLiteral("validationTaskName"))),
         "validationTaskName", 0},
        {"a failed write", std::make_exception_ptr(std::runtime_error("disk full")), "saveFailed",
         1},
        {"something not standard", std::make_exception_ptr(42), "saveFailed", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WarningLog::lines().clear();
        showPage();
        // Starts as true, so the check below passes only if finished was called with false.
        bool saved = true;
        startSaveWithFeedback(*state, [this, &c] { return failing(c.failure); },
                              {.page = page,
                               .where = "testSave",
                               .button = button,
                               .doneKey = QStringLiteral("taskSaved"),
                               .finished = [&saved](bool ok) { saved = ok; }});
        // The checks follow at once, so the message, the warning and the call of finished must all
        // have come by the time the button is seen enabled.
        ASSERT_TRUE(waitUntil([this] { return button->isEnabled(); }));
        EXPECT_FALSE(saved);
        EXPECT_EQ(snack(), tr(c.text));
        EXPECT_EQ(WarningLog::failuresOf("testSave"), c.logged);
        if (c.logged == 1) {
            EXPECT_TRUE(WarningLog::lines().constFirst().startsWith(QStringLiteral("testSave")));
        }
        settle();
    }
}

TEST_F(SaveWithFeedbackTest, SuccessIsToldAndASecondPressWhileBusyStartsNothing) {
    showPage();
    // Keeps the first save unfinished, so that the second call meets a busy button. Without it the
    // first could be over already.
    preferences.holdWrites = true;
    int started = 0;
    const auto save = [this, &started] {
        startSaveWithFeedback(*state,
                              [this, &started] {
                                  ++started;
                                  return state->setLocale(QStringLiteral("en"));
                              },
                              {.page = page,
                               .where = "testSave",
                               .button = button,
                               .doneKey = QStringLiteral("taskSaved")});
    };
    save();
    save();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(button->isBusy());
    preferences.releaseWrites();
    ASSERT_TRUE(waitUntil([this] { return !button->isBusy(); }));
    EXPECT_EQ(snack(), tr("taskSaved"));
}

TEST_F(SaveWithFeedbackTest, APageThatWentAwayHearsNothingButTheFailureIsLogged) {
    showPage();
    preferences.holdWrites = true;
    preferences.failWrites = true;
    bool finished = false;
    startSaveWithFeedback(
        *state, [this] { return state->setLocale(QStringLiteral("pt")); },
        {.page = page, .where = "testSave", .button = button, .finished = [&finished](bool) {
             finished = true;
         }});
    // Takes the button along with the page, its parent, while the write is held, so the save ends
    // with neither widget left.
    delete page;
    preferences.releaseWrites();
    // No button is left to watch, so the warning is the sign that the save has ended. The settle
    // after it gives a late message or call of finished time to arrive before the checks that
    // expect none.
    ASSERT_TRUE(waitUntil([] { return WarningLog::failuresOf("testSave") == 1; }));
    settle();
    EXPECT_FALSE(finished);
    EXPECT_EQ(snack(), QString());
    EXPECT_EQ(WarningLog::failuresOf("testSave"), 1);
}

// One row a screen's save: how to show the screen, and how a person starts its save.
struct SavePath {
    // The name the save is logged under. Rows may share one, as the two screens with sendSos do.
    const char* where;
    std::function<QWidget*(const AppScope&)> makeScreen;
    std::function<void(QWidget& screen)> start;
};

template <typename Widget>
void clickChild(QWidget& screen, const char* name) {
    auto* control = screen.findChild<Widget*>(QString::fromLatin1(name));
    // ASSERT ends only this helper. The caller runs on, with the test marked as failed.
    ASSERT_NE(control, nullptr) << name;
    ASSERT_TRUE(test::click(control));
}

// Presses the confirm button of the question the screen asked.
void confirm(const char* buttonName) {
    ASSERT_TRUE(waitUntil([buttonName] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* button = top->findChild<QPushButton*>(QString::fromLatin1(buttonName));
            if (button != nullptr && button->isVisible()) {
                // The click sits inside the polled condition and true is returned at once, so the
                // button is pressed a single time.
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        }
        return false;
    }));
}

std::vector<SavePath> savePaths() {
    return {
        {"addTask", [](const AppScope& s) { return new AddTaskPage(s); },
         [](QWidget& screen) {
             screen.findChild<QLineEdit*>(QStringLiteral("taskNameField"))
                 ->setText(QStringLiteral("Pack the bag"));
             clickChild<QPushButton>(screen, "saveTaskButton");
         }},
        {"saveCheckIn", [](const AppScope& s) { return new CheckInPage(s); },
         [](QWidget& screen) { clickChild<QPushButton>(screen, "saveCheckInButton"); }},
        {"updateFeeling", [](const AppScope& s) { return new CalmPage(s); },
         [](QWidget& screen) { clickChild<QAbstractButton>(screen, "feeling_uncertain"); }},
        {"sendSos", [](const AppScope& s) { return new CalmPage(s); },
         [](QWidget& screen) { clickChild<QPushButton>(screen, "sosButton"); }},
        {"sendSos", [](const AppScope& s) { return new TodayPage(s); },
         [](QWidget& screen) { clickChild<QPushButton>(screen, "sosButton"); }},
        {"toggleTask", [](const AppScope& s) { return new TodayPage(s); },
         [](QWidget& screen) { clickChild<QAbstractButton>(screen, "taskCheck"); }},
        {"savePersonalDetails", [](const AppScope& s) { return new SettingsProfileCard(s); },
         [](QWidget& screen) { clickChild<QPushButton>(screen, "saveProfileButton"); }},
        {"setLocale", [](const AppScope& s) { return new SettingsLanguageCard(s); },
         [](QWidget& screen) { clickChild<QAbstractButton>(screen, "languageChip_es"); }},
        {"deleteTask", [](const AppScope& s) { return new SettingsRoutineCard(s); },
         [](QWidget& screen) { clickChild<QAbstractButton>(screen, "deleteTaskButton"); }},
        {"clearCompleted",
         [](const AppScope& s) {
             // Gives the page a completed task to clear. Waiting for the toggle works here because
             // makeScreen runs before the writes are held.
             test::runTask(s.state.toggleTask(s.state.tasks().constFirst().id));
             return new TodayPage(s);
         },
         [](QWidget& screen) { clickChild<QAbstractButton>(screen, "clearCompletedButton"); }},
        {"resetRoutine", [](const AppScope& s) { return new SettingsRoutineCard(s); },
         [](QWidget& screen) {
             clickChild<QPushButton>(screen, "resetRoutineButton");
             confirm("confirmResetButton");
         }},
        {"applyRoutineTemplate",
         [](const AppScope& s) {
             // The callback runs on a later click, when the scope passed to makeScreen, a
             // temporary in the test below, is gone. It therefore captures the state itself, which
             // outlives the page, and not `s`.
             core::AppState& state = s.state;
             return new TemplatesOrvanePage(s.state, s.assets, false,
                                            [&state](const core::RoutineTemplate& chosen) {
                                                return state.applyRoutineTemplate(chosen);
                                            });
         },
         [](QWidget& screen) { clickChild<QPushButton>(screen, "useTemplateButton"); }},
    };
}

// Each screen's save, failing on the disk: logged once, and told only while the screen shows.
TEST_F(SaveWithFeedbackTest, EveryScreenTellsAFailedSaveOnlyWhileItIsOnScreen) {
    for (const bool leave : {false, true}) {
        for (const SavePath& path : savePaths()) {
            SCOPED_TRACE(std::string(path.where) + (leave ? ", page left" : ", page shown"));
            WarningLog::lines().clear();
            // A bar of its own, so that only this row's messages are on it.
            delete snacks;
            snacks = new SnackHost(window);
            QWidget* screen = path.makeScreen(scope());
            show(screen);
            preferences.holdWrites = true;
            preferences.failWrites = true;
            path.start(*screen);
            if (leave) {
                leavePage();
            }
            preferences.releaseWrites();
            // The wait ends at the first warning; settling then leaves time for a second one,
            // which the exact count below would catch.
            ASSERT_TRUE(waitUntil([&path] { return WarningLog::failuresOf(path.where) >= 1; }));
            settle();
            EXPECT_EQ(WarningLog::failuresOf(path.where), 1);
            EXPECT_EQ(snack(), leave ? QString() : tr("saveFailed"));
            // Lowered before the next row, whose makeScreen may need a write that succeeds, as
            // clearCompleted does.
            preferences.failWrites = false;
            stack->removeWidget(screen);
            delete screen;
            settle();
        }
    }
}

// The editor is a dialog: closed while its save runs, it shows nothing.
TEST_F(SaveWithFeedbackTest, TheTaskEditorTellsAFailedSaveOnlyWhileItIsOpen) {
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "open");
        WarningLog::lines().clear();
        QWidget& screen = showPage();
        ASSERT_FALSE(state->tasks().isEmpty());
        // Runs detached, because the test has to go on and press buttons while the editor is open.
        core::startDetached(
            showTaskEditor(&screen, state->tasks().constFirst(), state->copy(), scope()),
            "showTaskEditor");
        auto* editor = openDialog<TaskEditorDialog>();
        ASSERT_NE(editor, nullptr);
        preferences.holdWrites = true;
        preferences.failWrites = true;
        ASSERT_TRUE(test::click(editor->saveButton()));
        if (close) {
            // Closes the editor while its write is still held. From here on this path does not
            // touch `editor` again.
            editor->reject();
            settle();
        }
        preferences.releaseWrites();
        ASSERT_TRUE(waitUntil([] { return WarningLog::failuresOf("updateTask") >= 1; }));
        settle();
        EXPECT_EQ(WarningLog::failuresOf("updateTask"), 1);
        if (!close) {
            // The message belongs on the editor's own bar; the window's bar stays empty in both
            // rounds.
            EXPECT_EQ(snackOn(*editor), tr("saveFailed"));
            editor->reject();
        }
        EXPECT_EQ(snack(), QString());
        preferences.failWrites = false;
        settle();
    }
}

}  // namespace
}  // namespace mirelo::ui
