#include <gtest/gtest.h>

#include "app_state_fixture.h"

namespace mirelo::test {
namespace {

using core::Json;

const QStringList kDocumentKeys = QString(
                                      "localeCode welcomeCompleted privacyAccepted tasks history "
                                      "checkIns personalDetails selectedFeelingId lastRoutineDate "
                                      "lastSosAt clinicBaseUrl clinicPatientEmail clinicPatientId "
                                      "clinicConsentGranted shareFreeTextNotes clinicLastSyncAt "
                                      "syncQueue syncedEventIds")
                                      .split(' ');

const QStringList kDefaultTaskIds = {"wake-up", "prepare-day", "movement-break", "hygiene"};

class StateLoadTest : public AppStateTest {};

TEST_F(StateLoadTest, FirstStartKeepsTheDefaultsAndWritesTheDocumentOnce) {
    newState();
    QSignalSpy notified(state.get(), &core::AppState::changed);
    load();

    EXPECT_EQ(state->localeCode(), "pt");
    EXPECT_EQ(taskIds(), kDefaultTaskIds);
    EXPECT_EQ(state->tasks(), core::AppState::defaultTasks());
    EXPECT_EQ(state->personalDetails(), core::PersonalDetails{});
    EXPECT_EQ(state->lastRoutineDate(), kToday);
    EXPECT_TRUE(state->history().isEmpty());
    EXPECT_EQ(state->clinicBaseUrl(), kBaseUrl);
    EXPECT_FALSE(state->clinicConnectionValid());
    EXPECT_EQ(preferences.writeCount, 1);
    EXPECT_TRUE(preferences.unreadableCopies.isEmpty());
    EXPECT_EQ(notified.count(), 0);

    const Json saved = savedDocument();
    EXPECT_EQ(jsonKeys(saved), kDocumentKeys);
    EXPECT_TRUE(saved["clinicPatientId"].is_null());
    EXPECT_EQ(saved["syncedEventIds"], Json::array());
    EXPECT_EQ(saved["tasks"][0].dump(),
              R"({"id":"wake-up","category":"morning","time":"07:00","labelKey":"taskWakeUp",)"
              R"("customName":null,"completed":false,"completedAt":"","scheduleType":"daily",)"
              R"("scheduleDate":"","recurrenceValue":"","isCustom":false})");
}

// A valid document written by hand, in the stored form; it must come back unchanged.
Json handWrittenDocument() {
    return Json::parse(R"({
      "localeCode": "fr",
      "welcomeCompleted": true,
      "privacyAccepted": true,
      "tasks": [
        {"id": "b", "category": "morning", "time": "07:30", "labelKey": null,
         "customName": "Breakfast", "completed": true, "completedAt": "2025-03-04T07:40:00.000001",
         "scheduleType": "daily", "scheduleDate": "", "recurrenceValue": "", "isCustom": true},
        {"id": "hygiene", "category": "night", "time": "21:00", "labelKey": "taskHygiene",
         "customName": null, "completed": false, "completedAt": "", "scheduleType": "weekly",
         "scheduleDate": "", "recurrenceValue": "2", "isCustom": false}
      ],
      "history": [
        {"date": "2025-03-03", "totalTasks": 2, "completedTasks": 1,
         "completedTaskNames": ["Breakfast"], "missedTaskNames": ["Café"]}
      ],
      "checkIns": [
        {"id": "1741082400000000", "createdAt": "2025-03-04T10:00:00.000", "moodId": "uncertain",
         "energy": "high", "stress": "low", "sleep": "sleepGood", "note": "Olá \"amigo\"\n",
         "syncStatus": "pending"}
      ],
      "personalDetails": {"fullName": "Zoë", "ageRange": "teen", "email": "z@example.org",
        "gender": "female", "supportLevel": "low", "caregiverName": "Ana",
        "caregiverPhone": "+351 900", "contact": "", "emergencyContact": "112",
        "dateOfBirth": "2010-05-17", "allergies": "", "medications": "", "medicalNotes": "",
        "sensoryPreferences": "Music", "primaryGoal": "focus"},
      "selectedFeelingId": "overwhelmed",
      "lastRoutineDate": "2025-03-04",
      "lastSosAt": "2025-03-04T09:00:00.000",
      "clinicBaseUrl": "https://clinic.test.example",
      "clinicPatientEmail": "z@example.org",
      "clinicPatientId": 9007199254740993,
      "clinicConsentGranted": true,
      "shareFreeTextNotes": true,
      "clinicLastSyncAt": "2025-03-03T18:00:00.000",
      "syncQueue": [
        {"id": "event:calm_step_used:1", "type": "event",
         "payload": {"client_event_id": "event:calm_step_used:1", "event_type": "calm_step_used",
                     "event_data": {"used_at": "x", "exercise_id": "exerciseBreathing"}},
         "createdAt": "2025-03-04T09:30:00.000", "status": "failed", "attempts": 3,
         "lastAttemptAt": "2025-03-04T09:45:00.000"}
      ],
      "syncedEventIds": ["event:b", "event:a"]
    })");
}

TEST_F(StateLoadTest, HandWrittenValidDocumentLoadsBackEqual) {
    const Json document = handWrittenDocument();
    storeText(QString::fromStdString(document.dump(2)));
    load();

    EXPECT_EQ(savedDocument(), document);
    EXPECT_EQ(preferences.values.value(documentKey()).toStdString(), document.dump());
    EXPECT_EQ(state->clinicPatientId(), 9007199254740993LL);
    EXPECT_EQ(state->checkIns().front().note, "Olá \"amigo\"\n");
    EXPECT_EQ(state->syncedEventIds().toList(), QStringList({"event:b", "event:a"}));
    EXPECT_TRUE(preferences.unreadableCopies.isEmpty());
}

TEST_F(StateLoadTest, WritesTheKeysInTheirOrderWhateverOrderTheyWereStoredIn) {
    const Json document = handWrittenDocument();
    Json reversed = Json::object();
    for (auto it = document.crbegin(); it != document.crend(); ++it) {
        reversed[it.key()] = it.value();
    }
    Json task = Json::object();
    for (const char* key : {"isCustom", "time", "id", "customName", "category"}) {
        task[key] = document["tasks"][0][key];
    }
    reversed["tasks"] = Json::array({task});
    load(reversed);

    const Json saved = savedDocument();
    EXPECT_EQ(jsonKeys(saved), kDocumentKeys);
    EXPECT_EQ(jsonKeys(saved["tasks"][0]), jsonKeys(document["tasks"][0]));
    EXPECT_EQ(saved["history"], document["history"]);
}

TEST_F(StateLoadTest, TextThatIsNotADocumentGivesTheDefaultsAndIsKeptAsACopy) {
    for (const char* text : {"{not json", "[1, 2]", "\"text\"", ""}) {
        preferences = MemoryPreferencesStore{};
        state.reset();
        storeText(QString::fromLatin1(text));
        load();

        EXPECT_EQ(state->tasks(), core::AppState::defaultTasks()) << text;
        EXPECT_EQ(state->localeCode(), "pt") << text;
        EXPECT_EQ(state->lastRoutineDate(), kToday) << text;
        EXPECT_EQ(preferences.unreadableCopies, QStringList({text})) << text;
        EXPECT_EQ(preferences.calls, QStringList({"copy", "write"})) << text;
        EXPECT_EQ(jsonKeys(savedDocument()), kDocumentKeys) << text;
    }
}

TEST_F(StateLoadTest, WrongTypeKeepsWhatWasReadBeforeItAndDefaultsTheRest) {
    Json document = handWrittenDocument();
    document["clinicPatientId"] = "9";
    load(document);

    // Read before the damage:
    EXPECT_EQ(state->localeCode(), "fr");
    EXPECT_TRUE(state->welcomeCompleted());
    EXPECT_TRUE(state->privacyAccepted());
    EXPECT_EQ(state->selectedFeelingId(), "overwhelmed");
    EXPECT_EQ(state->lastSosAt(), "2025-03-04T09:00:00.000");
    EXPECT_EQ(state->clinicPatientEmail(), "z@example.org");
    // From the damage on, and the routine and profile whatever the document held:
    EXPECT_EQ(state->clinicPatientId(), std::nullopt);
    EXPECT_FALSE(state->clinicConsentGranted());
    EXPECT_FALSE(state->shareFreeTextNotes());
    EXPECT_EQ(state->clinicLastSyncAt(), "");
    EXPECT_TRUE(state->syncQueue().isEmpty());
    EXPECT_EQ(state->syncedEventIds().size(), 0);
    EXPECT_TRUE(state->history().isEmpty());
    EXPECT_TRUE(state->checkIns().isEmpty());
    EXPECT_EQ(state->tasks(), core::AppState::defaultTasks());
    EXPECT_EQ(state->personalDetails(), core::PersonalDetails{});
    EXPECT_EQ(preferences.unreadableCopies, QStringList({QString::fromStdString(document.dump())}));
}

TEST_F(StateLoadTest, DamageInsideALaterRecordStillResetsTheRoutineAndProfile) {
    const struct {
        const char* name;
        const char* key;
        Json value;
    } cases[] = {
        {"task id", "tasks", Json::parse(R"([{"id": 5}])")},
        {"history count", "history", Json::parse(R"([{"totalTasks": 2.0}])")},
        {"check-in note", "checkIns", Json::parse(R"([{"note": false}])")},
        {"profile name", "personalDetails", Json::parse(R"({"fullName": 3})")},
        {"queue id", "syncQueue", Json::parse(R"([{"id": 3}])")},
    };
    for (const auto& c : cases) {
        preferences = MemoryPreferencesStore{};
        state.reset();
        Json document = handWrittenDocument();
        document[c.key] = c.value;
        load(document);

        EXPECT_EQ(state->localeCode(), "fr") << c.name;
        EXPECT_EQ(state->clinicLastSyncAt(), "2025-03-03T18:00:00.000") << c.name;
        EXPECT_EQ(state->tasks(), core::AppState::defaultTasks()) << c.name;
        EXPECT_EQ(state->personalDetails(), core::PersonalDetails{}) << c.name;
        EXPECT_EQ(preferences.unreadableCopies.size(), 1) << c.name;
    }
}

TEST_F(StateLoadTest, ValuesOfAnotherShapeKeepTheirDefaultsWithoutDamage) {
    load(Json::parse(R"({"localeCode": "en", "tasks": {"id": "a"}, "history": "none",
                         "personalDetails": ["Ana"], "syncQueue": 3, "syncedEventIds": "a"})"));

    EXPECT_EQ(state->localeCode(), "en");
    EXPECT_EQ(state->tasks(), core::AppState::defaultTasks());
    EXPECT_TRUE(state->history().isEmpty());
    EXPECT_EQ(state->personalDetails(), core::PersonalDetails{});
    EXPECT_TRUE(preferences.unreadableCopies.isEmpty());
}

TEST_F(StateLoadTest, SkipsNonObjectElementsAndQueueItemsWithoutAnId) {
    load(Json::parse(R"({
      "tasks": [1, {"id": "a", "category": "night"}, "b", null],
      "syncQueue": [{"id": ""}, {"type": "event"}, 7, {"id": "routine:daily", "type": "routine"},
                    {"id": null}],
      "syncedEventIds": ["a", 5, "a", null, "b"]
    })"));

    EXPECT_EQ(taskIds(), QStringList({"a"}));
    EXPECT_EQ(queueIds(), QStringList({"routine:daily"}));
    EXPECT_EQ(state->syncQueue().front().createdAt, "2025-03-04T10:00:00.000");
    EXPECT_EQ(state->syncedEventIds().toList(), QStringList({"a", "b"}));
    EXPECT_EQ(savedDocument()["syncedEventIds"], Json::parse(R"(["a", "b"])"));
}

TEST_F(StateLoadTest, ReplacesOnlyAnUntouchedNineteenTaskLegacyList) {
    const struct {
        int count;
        bool oneCustom;
        bool replaced;
    } cases[] = {{19, false, true}, {19, true, false}, {18, false, false}, {20, false, false}};
    for (const auto& c : cases) {
        state.reset();
        Json tasks = Json::array();
        for (int i = 0; i < c.count; ++i) {
            Json task = taskJson("legacy", "morning", "08:00");
            task["id"] = "legacy-" + std::to_string(100 + i);
            task["isCustom"] = c.oneCustom && i == 7;
            tasks.push_back(task);
        }
        Json document = Json::object();
        document["tasks"] = tasks;
        load(document);

        if (c.replaced) {
            EXPECT_EQ(state->tasks(), core::AppState::defaultTasks()) << c.count;
        } else {
            EXPECT_EQ(state->tasks().size(), c.count) << c.count << " custom " << c.oneCustom;
        }
    }
}

TEST_F(StateLoadTest, MovesOldSectionsIntoTheirSectionAndSortsTheRoutine) {
    load(Json::parse(R"({"tasks": [
      {"id": "supper", "category": "dinner", "time": "07:00"},
      {"id": "lunch-box", "category": "lunch", "time": "06:00"},
      {"id": "stretch", "category": "morning", "time": "08:00"},
      {"id": "odd", "category": "brunch", "time": "05:00"}
    ]})"));

    EXPECT_EQ(taskIds(), QStringList({"stretch", "lunch-box", "odd", "supper"}));
    EXPECT_EQ(state->tasks().back().category, "night");
    EXPECT_EQ(savedDocument()["tasks"][3]["category"], "night");
}

TEST_F(StateLoadTest, MovesALegacyTokenIntoTheTokenStoreAndNeverWritesIt) {
    Json document = Json::object();
    document["clinicLinkToken"] = "legacy-secret";
    document["clinicConsentGranted"] = true;
    load(document);

    EXPECT_EQ(tokens.read(), "legacy-secret");
    EXPECT_TRUE(state->clinicLinked());
    EXPECT_TRUE(state->clinicConnectionValid());
    const QString saved = preferences.values.value(documentKey());
    EXPECT_FALSE(saved.contains("clinicLinkToken"));
    EXPECT_FALSE(saved.contains("legacy-secret"));
}

TEST_F(StateLoadTest, ATokenAlreadyInTheTokenStoreWinsOverTheLegacyOne) {
    tokens.save(QStringLiteral("secure-token"));
    Json document = Json::object();
    document["clinicLinkToken"] = "legacy-secret";
    load(document);

    EXPECT_EQ(tokens.read(), "secure-token");
    EXPECT_TRUE(state->clinicLinked());
    EXPECT_FALSE(preferences.values.value(documentKey()).contains("legacy-secret"));
}

TEST_F(StateLoadTest, ALegacyTokenReadBeforeTheDamageIsStillMoved) {
    Json document = Json::object();
    document["clinicLinkToken"] = "legacy-secret";
    document["clinicConsentGranted"] = "yes";
    load(document);

    EXPECT_EQ(tokens.read(), "legacy-secret");
    EXPECT_TRUE(state->clinicConnectionValid());
}

TEST_F(StateLoadTest, TheServerAddressAlwaysComesFromTheBuild) {
    Json document = Json::object();
    document["clinicBaseUrl"] = "https://elsewhere.example";
    load(document);
    EXPECT_EQ(state->clinicBaseUrl(), kBaseUrl);
    EXPECT_EQ(savedDocument()["clinicBaseUrl"], kBaseUrl);
}

TEST_F(StateLoadTest, StartsAnUploadOnlyWhenLinkedWithSomethingQueued) {
    const Json queued = Json::parse(R"([{"id": "routine:daily", "type": "routine"}])");
    const struct {
        bool token;
        bool consent;
        bool withQueue;
        int validateCalls;
    } cases[] = {
        {true, true, true, 1},
        {true, true, false, 0},
        {true, false, true, 0},
        {false, true, true, 0},
    };
    for (const auto& c : cases) {
        server = FakeClinicServer{};
        state.reset();
        tokens.clear();
        if (c.token) {
            tokens.save(QStringLiteral("token-1"));
        }
        Json document = Json::object();
        document["clinicConsentGranted"] = c.consent;
        if (c.withQueue) {
            document["syncQueue"] = queued;
        }
        load(document);
        EXPECT_EQ(server.validateCalls, c.validateCalls) << c.token << c.consent << c.withQueue;
    }
}

TEST_F(StateLoadTest, AFailedSaveEndsLoadWithTheStateReadSoFar) {
    Json document = Json::object();
    document["localeCode"] = "es";
    storeDocument(document);
    preferences.failWrites = true;
    newState();
    QSignalSpy notified(state.get(), &core::AppState::changed);

    EXPECT_THROW(runTask(state->load()), std::runtime_error);
    EXPECT_EQ(state->localeCode(), "es");
    EXPECT_EQ(notified.count(), 0);
}

}  // namespace
}  // namespace mirelo::test
