/*
 * Covers reminders from the timing of a single notice up to the settings card, the tray and the
 * autostart entry. The driver tests set a fake clock by hand, wake the driver and read what a fake
 * notifier was asked to show, so no real time has to pass. The in-app tests start the whole app on
 * a temporary data folder and click its real controls. The remaining tests build the tray, window
 * and autostart parts directly, with the surroundings they need passed in.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "core/json_support.h"
#include "core/reminder_settings_file.h"
#include "fake_reminder_notifier.h"
#include "support/run_task.h"
#include "support/state_parts.h"
#include "support/task_json.h"
#include "ui/home/mirelo_home.h"
#include "ui/reminders/autostart_entry.h"
#include "ui/reminders/background_presence.h"
#include "ui/reminders/reminder_driver.h"
#include "ui/reminders/reminders.h"
#include "ui/routine/task_row.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/settings_reminders_card.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/app_check_box.h"
#include "ui/widgets/app_switch.h"
#include "ui/widgets/notice_box.h"
#include "ui/widgets/segment_button.h"
#include "ui/widgets/segmented_choice.h"
#include "ui/widgets/switch_tile.h"

namespace mirelo::test {
namespace {

using core::Json;

// A missing or unreadable file gives the same empty result as an empty one.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stored day, Tuesday 2025-03-04, in English, with the given tasks.
Json dayWith(const Json& tasks) {
    return {{"localeCode", "en"},
            {"welcomeCompleted", true},
            {"privacyAccepted", true},
            {"lastRoutineDate", "2025-03-04"},
            {"tasks", tasks}};
}
QJsonObject documentWith(const Json& tasks) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(dayWith(tasks).dump())).object();
}

// A loaded day with two tasks at 10:29:30, and a driver over it.
struct DriverRig : StateParts {
    // Half a minute before the first task, so the wait for it is a known 30 seconds.
    DriverRig() : StateParts(FakeClock::microsAt(2025, 3, 4, 10, 29, 30)) {
        storeDocument(dayWith(
            Json::array({taskJson("pill", "morning", "10:30", false, {.customName = "Take pill"}),
                         taskJson("walk", "afternoon", "15:00")})));
        loadState();
        // Built over the loaded state but not started: each test picks its own lead and notifier
        // when it calls start().
        driver = std::make_unique<ui::ReminderDriver>(*state, clock);
    }

    // Moves the clock to HH:MM on the day and lets the driver's timer fire.
    void wakeAt(int hour, int minute) {
        clock.set(FakeClock::microsAt(2025, 3, 4, hour, minute));
        driver->wake();
    }

    QStringList shownTitles() const {
        QStringList titles;
        for (const ui::ReminderNotice& notice : notifier.shown) {
            titles.append(notice.title);
        }
        return titles;
    }

    FakeReminderNotifier notifier;
    std::unique_ptr<ui::ReminderDriver> driver;
};

// The rig is a base class rather than part of the fixture, so a test can also create further rigs
// of its own when it needs several independent days.
class ReminderDriverTest : public testing::Test, protected DriverRig {};

TEST_F(ReminderDriverTest, WaitsForTheNextReminderAndSaysWhatIsDue) {
    driver->start(notifier, 0, false);
    // From 10:29:30 to 10:30:00.
    EXPECT_EQ(driver->plannedWaitMs(), 30 * 1000);
    wakeAt(10, 30);
    ASSERT_EQ(notifier.shown.size(), 1);
    EXPECT_EQ(notifier.shown.constFirst().taskId, QStringLiteral("pill"));
    EXPECT_EQ(notifier.shown.constFirst().title, QStringLiteral("Take pill"));
    EXPECT_EQ(notifier.shown.constFirst().body, QStringLiteral("Morning routine · 10:30"));
    EXPECT_EQ(notifier.shown.constFirst().openLabel, QStringLiteral("Open Mirelo"));
    // Nothing due for hours: the timer still wakes within a minute, to notice a sleep or a
    // clock change.
    EXPECT_EQ(driver->plannedWaitMs(), ui::ReminderDriver::kLongestWaitMs);

    // Language and lead both change while the driver runs, and the next notice must follow both
    // without a restart. With a lead of 15 minutes, the 15:00 task is due at 14:45.
    runTask(state->setLocale(QStringLiteral("pt")));
    driver->setMinutesBefore(15);
    wakeAt(14, 45);
    ASSERT_EQ(notifier.shown.size(), 2);
    EXPECT_EQ(notifier.shown.last().title, QStringLiteral("walk"));
    EXPECT_EQ(notifier.shown.last().body,
              core::CopyText(QStringLiteral("pt")).t(QStringLiteral("sectionAfternoon")) +
                  QStringLiteral(" · 15:00 (daqui a 15 min)"));
}

// Moving the lead from "at the time" to 5 minutes at 10:29:30 puts the 10:30 task's reminder
// just behind: it comes at once, saying what is really left, and only once.
TEST_F(ReminderDriverTest, ALongerLeadCatchesUpAndSaysWhatIsLeft) {
    driver->start(notifier, 0, false);
    // A lead of 5 minutes puts the reminder at 10:25, already 4.5 minutes ago. The 30 seconds that
    // are left are told as 1 minute.
    driver->setMinutesBefore(5);
    ASSERT_EQ(notifier.shown.size(), 1);
    EXPECT_EQ(notifier.shown.constFirst().body,
              QStringLiteral("Morning routine · 10:30 (in 1 min)"));
    // Reaching the task's own time must not announce it again.
    wakeAt(10, 30);
    EXPECT_EQ(notifier.shown.size(), 1);
}

TEST_F(ReminderDriverTest, ATaskAddedTwoMinutesAheadIsAnnounced) {
    driver->start(notifier, 0, false);
    // Added while the driver is running, so its plan has to take in a task it did not know at the
    // start.
    runTask(state->addTask({.category = QStringLiteral("school_work"),
                            .customName = QStringLiteral("Call the school"),
                            .scheduleType = QStringLiteral("daily"),
                            .time = QStringLiteral("10:31")}));
    wakeAt(10, 30);
    wakeAt(10, 31);
    EXPECT_EQ(shownTitles(), QStringList({"Take pill", "Call the school"}));
}

// Two restarts inside the ten minutes after three reminders were announced repeat none of them;
// a new task due meanwhile is still announced once.
TEST_F(ReminderDriverTest, ARestartInsideAReminderWindowAnnouncesNothingAgain) {
    // Shared by all the runs below: it is what one run leaves behind for the next.
    const QTemporaryDir folder;
    runTask(state->addTask({.category = QStringLiteral("morning"),
                            .customName = QStringLiteral("Drink water"),
                            .scheduleType = QStringLiteral("daily"),
                            .time = QStringLiteral("10:32")}));
    // One run of the program: a new notifier and a new driver over the same state and folder.
    // Nothing wakes the driver in between, so the count is what start() announced by itself.
    const auto run = [&](int hour, int minute) {
        clock.set(FakeClock::microsAt(2025, 3, 4, hour, minute));
        FakeReminderNotifier fresh;
        ui::ReminderDriver restarted(*state, clock, folder.path());
        restarted.start(fresh, 0, false);
        restarted.stop();
        return fresh.shown.size();
    };
    // The tasks of 10:30 and 10:32 are 3 minutes and 1 minute late, and both are still announced.
    EXPECT_EQ(run(10, 33), 2);
    EXPECT_EQ(run(10, 35), 0);
    EXPECT_EQ(run(10, 38), 0);
    runTask(state->addTask({.category = QStringLiteral("morning"),
                            .customName = QStringLiteral("Open the window"),
                            .scheduleType = QStringLiteral("daily"),
                            .time = QStringLiteral("10:37")}));
    // Only the 10:37 task is new. The other two are 9 and 7 minutes late, still recent enough to
    // be repeated if they were not remembered.
    EXPECT_EQ(run(10, 39), 1);
    EXPECT_EQ(run(10, 40), 0);
    // Without a folder to remember in, a restart announces them again.
    clock.set(FakeClock::microsAt(2025, 3, 4, 10, 39));
    FakeReminderNotifier forgetful;
    ui::ReminderDriver unremembering(*state, clock);
    unremembering.start(forgetful, 0, false);
    // At 10:39 the tasks of 10:30, 10:32 and 10:37 are 9, 7 and 2 minutes late, and all three come
    // again.
    EXPECT_EQ(forgetful.shown.size(), 3);
}

// What the person does to the 10:30 task before its time, and what is then announced by 10:45.
TEST_F(ReminderDriverTest, ChangesToATaskBeforeItsTimeMoveOrCancelItsReminder) {
    struct Case {
        const char* name;
        std::function<QCoro::Task<>(core::AppState&)> change;
        QStringList expected;
    };
    const Case cases[] = {
        {"ticked", [](core::AppState& s) { return s.toggleTask(QStringLiteral("pill")); }, {}},
        {"deleted", [](core::AppState& s) { return s.deleteTask(QStringLiteral("pill")); }, {}},
        {"moved to 10:40",
         [](core::AppState& s) {
             return s.updateTask(QStringLiteral("pill"), QStringLiteral("Take pill"),
                                 QStringLiteral("morning"), QStringLiteral("10:40"));
         },
         {"Take pill@10:40"}},
    };
    for (const Case& c : cases) {
        // A rig for each case, since the change made to the task would otherwise carry over into
        // the next one.
        DriverRig fresh;
        fresh.driver->start(fresh.notifier, 0, false);
        runTask(c.change(*fresh.state));
        QStringList shown;
        // Wakes once a minute past both the old and the new time, so a reminder that comes too
        // early, too late or twice shows up in the list. The first wake sets the clock back from
        // 10:29:30 to 10:29:00.
        for (int minute = 29; minute <= 45; ++minute) {
            fresh.wakeAt(10, minute);
            for (const ui::ReminderNotice& notice : std::as_const(fresh.notifier.shown)) {
                shown.append(notice.title + QStringLiteral("@10:") + QString::number(minute));
            }
            // Emptied after each minute so that a notice is listed once, under the minute in which
            // it appeared.
            fresh.notifier.shown.clear();
        }
        EXPECT_EQ(shown, c.expected) << c.name;
    }
}

TEST_F(ReminderDriverTest, StoppedItShowsNothingAndHoldsNoTimer) {
    driver->start(notifier, 0, false);
    driver->stop();
    // -1 stands for no timer pending.
    EXPECT_EQ(driver->plannedWaitMs(), -1);
    // The driver is woken by hand here, so being stopped must hold back the notice even without
    // the timer's help.
    wakeAt(10, 30);
    EXPECT_TRUE(notifier.shown.isEmpty());
}

// The app with reminders offered: a data folder of its own and a fake desktop.
class RemindersInAppTest : public testing::Test {
  protected:
    // Everything the app reads or writes is directed into the temporary folder before it starts.
    // Without the variable, the autostart test would write into the real configuration of whoever
    // runs it.
    RemindersInAppTest() {
        qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
        harness.dataFolder = folder.filePath(QStringLiteral("data"));
        // The app owns the notifier it is given and the fixture keeps a plain pointer to it. The
        // pointer stays null until the app asks for a notifier, which the tests use to tell
        // whether it did. The desktop's answer is copied at that moment, so a test has to set
        // desktopAnswer earlier.
        harness.reminderNotifiers = [this](const QIcon&) {
            auto made = std::make_unique<FakeReminderNotifier>();
            made->answer = desktopAnswer;
            notifier = made.get();
            return made;
        };
        harness.storeDocument(documentWith(Json::array({taskJson("pill", "morning", "10:30")})));
    }
    // The variable belongs to the process and would otherwise point later tests at a deleted
    // folder.
    ~RemindersInAppTest() override { qunsetenv("XDG_CONFIG_HOME"); }

    // Returns only when the reminders have started, so a test can read their settings and driver
    // at once. A second call plays the next start of the app on the same folder.
    ui::AppRoot& start() {
        ui::AppRoot& root = harness.start();
        EXPECT_TRUE(waitUntil([&root] { return root.reminders()->isStarted(); }));
        return root;
    }

    // Needs the home screen to be the current one and the settings page to be its tab 4. The casts
    // give null for anything else.
    ui::SettingsRemindersCard& openCard(ui::AppRoot& root) {
        auto* home = qobject_cast<ui::MireloHome*>(root.currentScreen());
        home->selectTab(4);
        settle();
        auto* page = qobject_cast<ui::SettingsPage*>(home->tabScreen(4));
        return *page->remindersCard();
    }

    QString settingsFile() const {
        return QDir(harness.dataFolder).filePath(QStringLiteral("reminders.json"));
    }

    QTemporaryDir folder;
    RootHarness harness;
    FakeReminderNotifier* notifier = nullptr;
    ui::ReminderNotifier::Availability desktopAnswer =
        ui::ReminderNotifier::Availability::available;
};

TEST_F(RemindersInAppTest, OffUntilTurnedOnThenSavedAndRunning) {
    ui::AppRoot& root = start();
    // Off by default: no notifier is even asked for.
    EXPECT_EQ(notifier, nullptr);
    ui::SettingsRemindersCard& card = openCard(root);
    EXPECT_FALSE(card.enabledTile()->isOn());
    EXPECT_TRUE(card.leadChoice()->isHidden());

    ASSERT_TRUE(click(card.enabledTile()->control()));
    ASSERT_NE(notifier, nullptr);
    EXPECT_TRUE(root.reminders()->driver().isRunning());
    // The third choice is 10 minutes, as the saved value below shows.
    ASSERT_TRUE(click(card.leadChoice()->segments().at(2)));
    const auto saved = core::ReminderSettings::fromJsonBytes(contentsOf(settingsFile()));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->enabled);
    EXPECT_EQ(saved->minutesBefore, 10);
    // The state document keeps to its own keys.
    EXPECT_FALSE(harness.storedDocument().contains(QStringLiteral("enabled")));

    // The next start picks the choices up again.
    notifier = nullptr;
    // The pointer was cleared just before, so a value in it now can only come from this start,
    // with no click on the switch.
    ui::AppRoot& again = start();
    EXPECT_NE(notifier, nullptr);
    EXPECT_EQ(again.reminders()->settings(), *saved);
}

TEST_F(RemindersInAppTest, TabGoesThroughTheCardFromTopToBottom) {
    ui::AppRoot& root = start();
    ui::SettingsRemindersCard& card = openCard(root);
    ASSERT_TRUE(click(card.enabledTile()->control()));
    card.enabledTile()->control()->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // Walks four stops but compares the first two. The whole path goes into the failure message.
    for (int step = 0; step < 4; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    // One stop for the choice of time (its arrows move within it), the greyed-out background
    // switch skipped where there is no tray.
    EXPECT_EQ(visited.mid(0, 2), QStringList({"segment-0", "autostartSwitch"}))
        << qPrintable(visited.join(QLatin1Char(' ')));
}

TEST_F(RemindersInAppTest, NoNotificationServiceIsSaidInTheCardAndNothingElseStops) {
    // Set before the app starts because the fake copies it when it is created, on the click below.
    desktopAnswer = ui::ReminderNotifier::Availability::unavailable;
    ui::AppRoot& root = start();
    ui::SettingsRemindersCard& card = openCard(root);
    // While reminders are off, a missing service is no concern of the person, so the card does not
    // mention it.
    EXPECT_TRUE(card.unavailableNotice()->isHidden());
    ASSERT_TRUE(click(card.enabledTile()->control()));
    settle();
    EXPECT_FALSE(card.unavailableNotice()->isHidden());
    // The choice is kept and the lead can still be picked. The missing service only adds the
    // notice.
    EXPECT_TRUE(card.enabledTile()->isOn());
    EXPECT_FALSE(card.leadChoice()->isHidden());
}

TEST_F(RemindersInAppTest, ADamagedSettingsFileStartsWithRemindersOff) {
    // The app has not started yet, so the test makes its data folder itself.
    QDir().mkpath(harness.dataFolder);
    QFile damaged(settingsFile());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Cut off in the middle of "true": the file looks as if reminders were on but cannot be
    // parsed, so the default of off applies.
    damaged.write("{\"enabled\": tr");
    damaged.close();
    ui::AppRoot& root = start();
    EXPECT_FALSE(root.reminders()->settings().enabled);
    EXPECT_EQ(notifier, nullptr);
    // The unreadable bytes are kept unchanged in a copy, so nothing the person had saved is lost.
    EXPECT_EQ(contentsOf(root.reminders()->keptDamagedCopy()), QByteArray("{\"enabled\": tr"));
}

TEST_F(RemindersInAppTest, ActivatingANoticeBringsTheWindowBackOnTodayAtItsTask) {
    ui::AppRoot& root = start();
    ui::SettingsRemindersCard& card = openCard(root);
    ASSERT_TRUE(click(card.enabledTile()->control()));
    // Hidden while the settings tab is open, so the click has to show the window and also change
    // the tab.
    root.hide();
    notifier->activate(QStringLiteral("pill"));
    settle();
    EXPECT_TRUE(root.isVisible());
    EXPECT_EQ(qobject_cast<ui::MireloHome*>(root.currentScreen())->currentIndex(), 0);
    // The keyboard is on the task the notice was about, not on whatever had it before.
    ui::TaskRow* row = nullptr;
    // More than one row may carry this task id, so only a visible one counts.
    for (ui::TaskRow* each : root.findChildren<ui::TaskRow*>()) {
        if (each->taskId() == QStringLiteral("pill") && each->isVisible()) {
            row = each;
        }
    }
    ASSERT_NE(row, nullptr);
    // Asks the window for its focus widget instead of the application, which has none while the
    // window is not active.
    EXPECT_TRUE(waitUntil([&] { return root.window()->focusWidget() == row->checkBox(); }));
}

TEST_F(RemindersInAppTest, StartingWithTheComputerWritesAndRemovesTheAutostartEntry) {
    ui::AppRoot& root = start();
    ui::SettingsRemindersCard& card = openCard(root);
    const QString entry = folder.filePath(QStringLiteral("config/autostart/mirelo.desktop"));
    // The expected path follows from the XDG_CONFIG_HOME set by the fixture.
    EXPECT_EQ(ui::AutostartEntry::desktopEntryPath(), entry);
    ASSERT_TRUE(click(card.autostartTile()->control()));
    const QString text = QString::fromUtf8(contentsOf(entry));
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));
    // The program path has to begin with a quote, or a space in it would split the command.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\""))) << qPrintable(text);
    EXPECT_TRUE(root.reminders()->settings().startWithComputer);
    // The same switch again: turning it off must delete the file and not just save the choice.
    ASSERT_TRUE(click(card.autostartTile()->control()));
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(root.reminders()->settings().startWithComputer);
}

// Without a tray nobody could bring a hidden window back: the choice is not offered.
TEST_F(RemindersInAppTest, WithoutATrayTheWindowIsNeverHidden) {
    // The app asks the real desktop here, so this case can only be checked where there is no tray.
    if (ui::BackgroundPresence::trayAvailable()) {
        GTEST_SKIP() << "this desktop has a tray";
    }
    ui::AppRoot& root = start();
    ui::SettingsRemindersCard& card = openCard(root);
    EXPECT_FALSE(card.backgroundTile()->isEnabled());
    EXPECT_EQ(card.backgroundTile()->bodyLabel()->text(),
              core::CopyText(QStringLiteral("en")).t(QStringLiteral("remindersBackgroundNoTray")));
}

// A panel with a tray may start after the app: the choice becomes available without a restart.
TEST(RemindersTray, ATrayThatAppearsLaterIsOfferedWithoutARestart) {
    StateParts parts;
    parts.storeDocument(dayWith(Json::array()));
    parts.loadState();
    bool trayShown = false;
    // The tray check reads the local flag at each call, and a recheck every 20 ms keeps the wait
    // below short.
    ui::Reminders reminders(
        *parts.state, parts.clock,
        {.trayAvailable = [&trayShown] { return trayShown; }, .trayRecheckMs = 20});
    QWidget window;
    reminders.start(window);
    EXPECT_FALSE(reminders.backgroundAvailable());
    int changes = 0;
    // Connected after start(), so only changes that come later are counted.
    QObject::connect(&reminders, &ui::Reminders::changed, [&changes] { ++changes; });

    trayShown = true;
    EXPECT_TRUE(waitUntil([&] { return changes > 0; }));
    EXPECT_TRUE(reminders.backgroundAvailable());
}

// A window that counts the closes that reach it, as the host's window ends the program on one.
class CountingWindow : public QWidget {
  public:
    int closes = 0;

  protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->accept();
    }
};

TEST(BackgroundPresence, CloseHidesTheWindowUntilQuitIsChosen) {
    CountingWindow window;
    window.show();
    ui::BackgroundPresence presence(window, QIcon());
    window.close();
    EXPECT_TRUE(window.isHidden());
    // The close was stopped before it reached the window's own handler, which in the host would
    // have ended the program.
    EXPECT_EQ(window.closes, 0);
    presence.openWindow();
    EXPECT_TRUE(window.isVisible());
    // Hides the window once more, so that quit() is tried from the hidden state.
    window.close();
    // Quitting from the tray, with the window hidden, closes it for good.
    presence.quit();
    // Two closes were turned into hiding and one, from quit(), got through.
    EXPECT_EQ(window.closes, 1);
}

// An entry written by another copy of the program (a build folder, an unpacked package) is
// brought to the installed program when that one starts; a program that is not installed leaves
// it alone, so trying a build never takes the entry from the installed app.
TEST(AutostartEntry, AnInstalledProgramTakesOverAnEntryLeftByAnotherCopy) {
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
    const QString dataDir = folder.filePath(QStringLiteral("data"));
    QDir().mkpath(dataDir);
    // Saved before any Reminders object exists, because the choice to start with the computer has
    // to be found on disk at start.
    core::ReminderSettings settings;
    settings.startWithComputer = true;
    core::ReminderSettingsFile(dataDir).save(settings);

    const ui::AutostartEntry stale(QStringLiteral("/home/ana/mirelo/build/src/host/mirelo_apk"),
                                   {});
    const QString installedProgram = QStringLiteral("/usr/bin/mirelo_apk");
    const QStringList arguments = {QStringLiteral("--data-dir"), dataDir};
    // Both rounds share one file. The old entry is written again at the top of each, so the
    // installed round does not depend on what the first one left.
    for (const bool installed : {false, true}) {
        stale.setOn(true);
        StateParts parts;
        parts.storeDocument(dayWith(Json::array()));
        parts.loadState();
        ui::Reminders reminders(*parts.state, parts.clock,
                                {.dataDir = dataDir,
                                 .program = installedProgram,
                                 .programArguments = arguments,
                                 .programInstalled = installed,
                                 .trayAvailable = [] { return false; }});
        QWidget window;
        reminders.start(window);
        const QString text = QString::fromUtf8(contentsOf(ui::AutostartEntry::desktopEntryPath()));
        // Describes the entry the installed program would write. isCurrent() tells whether the
        // file on disk matches it, so in each round exactly one of the two entries is current.
        const ui::AutostartEntry current(installedProgram, arguments,
                                         QStringLiteral("com.orvane.mirelo"));
        EXPECT_EQ(current.isCurrent(), installed) << qPrintable(text);
        EXPECT_EQ(stale.isCurrent(), !installed) << qPrintable(text);
        EXPECT_EQ(text.contains(QStringLiteral("\nIcon=com.orvane.mirelo\n")), installed);
    }
    // Later tests in the process must not inherit the path of a folder that is about to be
    // deleted.
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(AutostartEntry, ExecLineQuotesEveryArgument) {
    struct Case {
        const char* program;
        QStringList arguments;
        const char* expected;
    };
    // Two layers of escaping add up. Quoting puts a backslash before a quote, dollar sign,
    // backtick or backslash, and the desktop file format then doubles each backslash. So a quote
    // is written with two backslashes before it, and a single backslash becomes four. A percent
    // sign is doubled because a single one starts a field code.
    const Case cases[] = {
        {"/usr/bin/mirelo_apk", {}, R"("/usr/bin/mirelo_apk")"},
        {"/opt/My Apps/mirelo_apk",
         {"--data-dir", "/home/ana/Mirelo data"},
         R"("/opt/My Apps/mirelo_apk" "--data-dir" "/home/ana/Mirelo data")"},
        {"/opt/a\"b$c`d/mirelo_apk", {}, R"("/opt/a\\"b\\$c\\`d/mirelo_apk")"},
        {"/opt/back\\slash/100%/mirelo_apk", {}, R"("/opt/back\\\\slash/100%%/mirelo_apk")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::AutostartEntry::desktopExecLine(QString::fromUtf8(c.program), c.arguments),
                  QString::fromUtf8(c.expected))
            << c.program;
    }
}

}  // namespace
}  // namespace mirelo::test
