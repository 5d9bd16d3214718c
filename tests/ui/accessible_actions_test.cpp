/*
 * Works an app's controls through their accessibility actions and checks that the resulting choice
 * reaches storage. A table of cases feeds one parameterised test: the fixture prepares a temporary
 * folder and a starting document, the test starts the app, opens the case's tab, toggles the
 * listed controls in order, presses a save button if one is given, then polls the case's predicate
 * until storage shows the change. The predicate sees both the stored document and the data folder,
 * because reminders are kept in a file of their own. A second, separate test reads role, checked
 * state and focus policy from the language chips.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <functional>

#include "ui/home/mirelo_home.h"
#include "ui/reminders/reminder_notifier.h"
#include "ui_test_support.h"

namespace mirelo::ui {
namespace {

// A desktop that takes every notification.
class QuietDesktop final : public ReminderNotifier {
  public:
    // The notice is dropped: the cases look at what was stored, not at what was shown.
    void show(const ReminderNotice&) override {}
    Availability availability() const override { return Availability::available; }
};

// A control inside the screen of one tab: `container` narrows the search where names repeat.
struct Control {
    // Null searches the whole tab screen. The check-in form needs it for its segments, which are
    // looked up inside energyChoice, stressChoice and sleepChoice in turn.
    const char* container;
    const char* name;
};

struct Case {
    // Printed when the wait at the end fails; the test's own name carries just the index.
    const char* what;
    int tab;
    QList<Control> toggled;
    // Pressed after the toggles, by the same interface: the form's own save.
    const char* save;
    // Polled until it turns true, so it must answer false, not fail, while the save has not landed
    // yet.
    std::function<bool(const QJsonObject& document, const QString& dataFolder)> kept;
};

// Both flags are set so that the app opens on the home screen, which the tests cast to at once.
// The one daily task gives the tick case something to toggle. The language is `pt` so that
// choosing `en` is a real change, and so that the chip test knows which chip must be checked.
QJsonObject startedDocument() {
    return {{QStringLiteral("localeCode"), QStringLiteral("pt")},
            {QStringLiteral("welcomeCompleted"), true},
            {QStringLiteral("privacyAccepted"), true},
            {QStringLiteral("lastRoutineDate"), QStringLiteral("2025-03-04")},
            {QStringLiteral("tasks"),
             QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("bag")},
                                    {QStringLiteral("category"), QStringLiteral("morning")},
                                    {QStringLiteral("customName"), QStringLiteral("Mochila")},
                                    {QStringLiteral("time"), QStringLiteral("08:00")},
                                    {QStringLiteral("scheduleType"), QStringLiteral("daily")},
                                    {QStringLiteral("isCustom"), true}}}}};
}

// With no check-in stored yet, the missing array reads as empty and its first element as
// undefined, which gives an empty object: the comparisons are false and polling goes on.
QJsonObject firstCheckIn(const QJsonObject& document) {
    return document.value(QStringLiteral("checkIns")).toArray().first().toObject();
}

// A file that is not there yet fails to open, and one that does not parse gives an empty object;
// both read as off, so the wait simply tries again.
bool remindersOn(const QString& dataFolder) {
    QFile file(QDir(dataFolder).filePath(QStringLiteral("reminders.json")));
    return file.open(QIODevice::ReadOnly) &&
           QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("enabled")) ==
               true;
}

const Case kCases[] = {
    {"a task's tick",
     0,
     {{nullptr, "taskCheck"}},
     nullptr,
     [](const QJsonObject& document, const QString&) {
         return document.value(QStringLiteral("tasks"))
                    .toArray()
                    .first()
                    .toObject()
                    .value(QStringLiteral("completed")) == true;
     }},
    {"the check-in's choices",
     2,
     {{nullptr, "feeling-frustrated"},
      {"energyChoice", "segment-high"},
      {"stressChoice", "segment-low"},
      {"sleepChoice", "segment-sleepGood"}},
     "saveCheckInButton",
     [](const QJsonObject& document, const QString&) {
         // All four answers must sit in the same entry, which shows that one press of save took
         // every toggle made before it.
         const QJsonObject entry = firstCheckIn(document);
         return entry.value(QStringLiteral("moodId")) == QStringLiteral("frustrated") &&
                entry.value(QStringLiteral("energy")) == QStringLiteral("high") &&
                entry.value(QStringLiteral("stress")) == QStringLiteral("low") &&
                entry.value(QStringLiteral("sleep")) == QStringLiteral("sleepGood");
     }},
    {"a calm feeling",
     3,
     {{nullptr, "feeling_overwhelmed"}},
     nullptr,
     [](const QJsonObject& document, const QString&) {
         return document.value(QStringLiteral("selectedFeelingId")) ==
                QStringLiteral("overwhelmed");
     }},
    {"a language chip",
     4,
     {{nullptr, "languageChip_en"}},
     nullptr,
     [](const QJsonObject& document, const QString&) {
         return document.value(QStringLiteral("localeCode")) == QStringLiteral("en");
     }},
    {"the reminders switch",
     4,
     {{nullptr, "remindersSwitch"}},
     nullptr,
     [](const QJsonObject&, const QString& dataFolder) { return remindersOn(dataFolder); }},
};

// The order in the constructor matters: environment, data folder, notifier and document are all in
// place before the test body calls harness.start().
class AccessibleActions : public testing::TestWithParam<Case> {
  protected:
    AccessibleActions() {
        // XDG_CONFIG_HOME is where Linux programs look for their settings, so config written
        // during a test lands in the temporary folder.
        qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
        harness.dataFolder = folder.filePath(QStringLiteral("data"));
        QDir().mkpath(harness.dataFolder);
        harness.reminderNotifiers = [](const QIcon&) { return std::make_unique<QuietDesktop>(); };
        harness.storeDocument(startedDocument());
    }
    // The variable belongs to the whole process and would otherwise still name this folder in
    // later tests, after it has been deleted.
    ~AccessibleActions() override { qunsetenv("XDG_CONFIG_HOME"); }

    // Declared before the harness so that it is destroyed after it: the harness keeps its data
    // folder inside this one.
    QTemporaryDir folder;
    test::RootHarness harness;
};

// A missing container gives null like a missing control, so the caller's one null check covers
// both.
QWidget* find(QWidget& screen, const Control& control) {
    QWidget* within = &screen;
    if (control.container != nullptr) {
        within = screen.findChild<QWidget*>(QString::fromLatin1(control.container));
    }
    return within == nullptr ? nullptr
                             : within->findChild<QWidget*>(QString::fromLatin1(control.name));
}

// As a screen reader, voice control or switch access does it: through the control's actions.
void act(QWidget* widget, const QString& action) {
    // An ASSERT in a helper ends the helper alone. The test is marked failed but carries on in the
    // caller.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    ASSERT_TRUE(face->actionInterface()->actionNames().contains(action))
        << qPrintable(widget->objectName());
    face->actionInterface()->doAction(action);
}

// Toggles one control at a time and lets the event loop settle between them, since a toggle may
// rebuild what the next lookup searches.
TEST_P(AccessibleActions, ChangeWhatIsSavedAsAClickWould) {
    const Case& given = GetParam();
    AppRoot& root = harness.start();
    auto* home = qobject_cast<MireloHome*>(root.currentScreen());
    ASSERT_NE(home, nullptr);
    home->selectTab(given.tab);
    test::settle();
    QWidget* screen = home->tabScreen(given.tab);
    ASSERT_NE(screen, nullptr);

    for (const Control& control : given.toggled) {
        QWidget* widget = find(*screen, control);
        ASSERT_NE(widget, nullptr) << control.name;
        act(widget, QAccessibleActionInterface::toggleAction());
        test::settle();
        // The language changes every screen: later controls are found again.
        screen = home->tabScreen(given.tab);
    }
    // Null for controls that save by themselves; just the check-in form has a button to press.
    if (given.save != nullptr) {
        QWidget* save = screen->findChild<QWidget*>(QString::fromLatin1(given.save));
        ASSERT_NE(save, nullptr);
        act(save, QAccessibleActionInterface::pressAction());
    }
    // The save may finish after the action returns, so storage is polled. On failure the whole
    // stored document is printed beside the case's description.
    EXPECT_TRUE(test::waitUntil([&] {
        return given.kept(harness.storedDocument(), harness.dataFolder);
    })) << given.what
        << ": " << QJsonDocument(harness.storedDocument()).toJson().constData();
}

// GoogleTest allows only letters, digits and underscores in these names, so the index is used
// instead of `what`: "a calm feeling" runs as case2.
INSTANTIATE_TEST_SUITE_P(EveryCheckableControl, AccessibleActions, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return "case" + std::to_string(info.index);
                         });

// Single choices are radio buttons to a screen reader, the chosen one checked; Tab into the
// group lands on it.
TEST(ChoiceAccessibility, SingleChoicesAreRadioButtonsWithTheChoiceChecked) {
    test::RootHarness harness;
    harness.storeDocument(startedDocument());
    AppRoot& root = harness.start();
    auto* home = qobject_cast<MireloHome*>(root.currentScreen());
    ASSERT_NE(home, nullptr);
    home->selectTab(4);
    test::settle();
    QWidget* settings = home->tabScreen(4);
    for (const char* code : {"pt", "en", "es", "fr"}) {
        auto* chip =
            settings->findChild<QWidget*>(QStringLiteral("languageChip_") + QLatin1String(code));
        ASSERT_NE(chip, nullptr);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(chip);
        EXPECT_EQ(face->role(), QAccessible::RadioButton) << code;
        // For `pt` the comparison is true, so the chip must be checked; for the other three it is
        // false, so a second checked chip fails the test too.
        EXPECT_EQ(face->state().checked, qstrcmp(code, "pt") == 0) << code;
        // Strong focus accepts Tab. Exactly one chip may have it, or Tab would stop at several
        // places in the group.
        EXPECT_EQ(chip->focusPolicy() == Qt::StrongFocus, qstrcmp(code, "pt") == 0) << code;
    }
}

}  // namespace
}  // namespace mirelo::ui
