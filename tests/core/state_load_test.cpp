/*
 * Checks how a starting state reads its one stored JSON document and what it saves back. A test
 * puts text or JSON into an in-memory preferences store, runs load, then compares the state in
 * memory, the document saved and the recorded order of store calls. Between them the cases cover
 * valid, old, oddly shaped, damaged and unreadable data, as well as stores that refuse to read,
 * copy, write or unlock. The thread through the damage cases is that the original text is copied
 * aside before a save replaces it, and that no save happens when this cannot be done. Tests that
 * loop over cases drop the state, and where needed the fakes, so that each case starts afresh.
 */
#include <gtest/gtest.h>

#include "app_state_fixture.h"
#include "support/change_counter.h"

namespace mirelo::test {
namespace {

using core::Json;

// The keys in the order they are saved. Tests compare this with jsonKeys as a list, so a key that
// moves fails as surely as one that is missing. The literals join into one string before the
// split, so each line but the last must end in a space or two keys would run together.
const QStringList kDocumentKeys = QString(
                                      "localeCode welcomeCompleted privacyAccepted tasks history "
                                      "checkIns personalDetails selectedFeelingId lastRoutineDate "
                                      "lastSosAt clinicBaseUrl clinicPatientEmail clinicPatientId "
                                      "clinicConsentGranted shareFreeTextNotes clinicLastSyncAt "
                                      "syncQueue syncedEventIds")
                                      .split(' ');

// In routine order, since the comparison with taskIds is by position.
const QStringList kDefaultTaskIds = {"wake-up", "prepare-day", "movement-break", "hygiene"};

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class StateLoadTest : public AppStateTest {};

TEST_F(StateLoadTest, FirstStartKeepsTheDefaultsAndWritesTheDocumentOnce) {
    // The state is built apart from load so that the counter can be attached in between and would
    // see a notification sent during load.
    newState();
    ChangeCounter notified(*state);
    load();

    EXPECT_EQ(state->localeCode(), "pt");
    EXPECT_EQ(taskIds(), kDefaultTaskIds);
    EXPECT_EQ(state->tasks(), core::AppState::defaultTasks());
    EXPECT_EQ(state->personalDetails(), core::PersonalDetails{});
    EXPECT_EQ(state->lastRoutineDate(), kToday);
    EXPECT_TRUE(state->history().isEmpty());
    EXPECT_EQ(state->clinicBaseUrl(), kBaseUrl);
    EXPECT_FALSE(state->clinicConnectionValid());
    // One write although several fields get their first value, and no copy, because a first start
    // has no text to set aside.
    EXPECT_EQ(preferences.writeCount, 1);
    EXPECT_TRUE(preferences.unreadableCopies.isEmpty());
    EXPECT_EQ(notified.count(), 0);

    const Json saved = savedDocument();
    EXPECT_EQ(jsonKeys(saved), kDocumentKeys);
    EXPECT_TRUE(saved["clinicPatientId"].is_null());
    EXPECT_EQ(saved["syncedEventIds"], Json::array());
    // Comparing the dumped text instead of the parsed value pins the key order inside a task and
    // the difference between null and an empty string.
    EXPECT_EQ(saved["tasks"][0].dump(),
              R"({"id":"wake-up","category":"morning","time":"07:00","labelKey":"taskWakeUp",)"
              R"("customName":null,"completed":false,"completedAt":"","scheduleType":"daily",)"
              R"("scheduleDate":"","recurrenceValue":"","isCustom":false})");
}

// A valid document written by hand, in the stored form; it must come back unchanged.
Json handWrittenDocument() {
    // Two values have to match the fixture for the round trip to hold: clinicBaseUrl, because load
    // replaces it with the build's address, and lastRoutineDate, because an earlier day would make
    // load close that day and reset the routine. Other tests start from this document and spoil
    // one part of it, so a change here reaches them too.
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
    // Stored with an indent of two, while the save is compact. The later comparison with the plain
    // dump therefore shows that the text was really written anew, with the same keys in the same
    // order.
    storeText(QString::fromStdString(document.dump(2)));
    load();

    EXPECT_EQ(savedDocument(), document);
    EXPECT_EQ(preferences.values.value(documentKey()).toStdString(), document.dump());
    // This is 2 to the power 53 plus 1, the first whole number a double cannot hold. Had the id
    // passed through a double it would have come back as 9007199254740992.
    EXPECT_EQ(state->clinicPatientId(), 9007199254740993LL);
    EXPECT_EQ(state->checkIns().front().note, "Olá \"amigo\"\n");
    EXPECT_EQ(state->syncedEventIds().toList(), QStringList({"event:b", "event:a"}));
    EXPECT_TRUE(preferences.unreadableCopies.isEmpty());
}

TEST_F(StateLoadTest, WritesTheKeysInTheirOrderWhateverOrderTheyWereStoredIn) {
    const Json document = handWrittenDocument();
    Json reversed = Json::object();
    // Walking backwards inserts the last key first, so the stored document has its keys in the
    // opposite order to the one expected in the save.
    for (auto it = document.crbegin(); it != document.crend(); ++it) {
        reversed[it.key()] = it.value();
    }
    Json task = Json::object();
    // Five of a task's eleven keys, shuffled. The saved task must have all eleven in the usual
    // order, so this also covers keys that have to be filled in.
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
        // The old state goes first, so that load builds a new one on the emptied store instead of
        // reusing what the previous text left in memory.
        state.reset();
        storeText(QString::fromLatin1(text));
        load();

        EXPECT_EQ(state->tasks(), core::AppState::defaultTasks()) << text;
        EXPECT_EQ(state->localeCode(), "pt") << text;
        EXPECT_EQ(state->lastRoutineDate(), kToday) << text;
        EXPECT_EQ(preferences.unreadableCopies, QStringList({text})) << text;
        // The order is the point here: the copy has to exist before the defaults are written over
        // the only stored text.
        EXPECT_EQ(preferences.calls, QStringList({"copy", "write"})) << text;
        EXPECT_EQ(jsonKeys(savedDocument()), kDocumentKeys) << text;
    }
}

TEST_F(StateLoadTest, WrongTypeKeepsWhatWasReadBeforeItAndDefaultsTheRest) {
    Json document = handWrittenDocument();
    // A string where a number is expected. Reading stops at this value, so the plain keys read
    // earlier survive and those that follow fall back to defaults even though they are valid in
    // the document.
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
    // The document says true for both consents. They come after the damage, so they fall back to
    // false, and nothing is shared on the strength of a half-read document.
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

// Each value has the right outer shape, a list or an object, with a wrong type one level further
// in. The count 2.0 belongs here because a floating-point number is not accepted where a whole one
// is expected.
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
        // The last sync time is lost when clinicPatientId is damaged, yet it survives here. That
        // shows the plain keys are read before the lists and the profile, so damage in a record
        // cannot cost a plain key.
        EXPECT_EQ(state->clinicLastSyncAt(), "2025-03-03T18:00:00.000") << c.name;
        EXPECT_EQ(state->tasks(), core::AppState::defaultTasks()) << c.name;
        EXPECT_EQ(state->personalDetails(), core::PersonalDetails{}) << c.name;
        EXPECT_EQ(preferences.unreadableCopies.size(), 1) << c.name;
    }
}

// The counterpart of the damage tests: when a whole list or object is replaced by another kind of
// value, the key is passed over as if absent. No copy is set aside, and localeCode still loads.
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
    // An id that is empty, absent or null drops just that queue item, unlike a numeric id, which
    // counts as damage to the document.
    load(Json::parse(R"({
      "tasks": [1, {"id": "a", "category": "night"}, "b", null],
      "syncQueue": [{"id": ""}, {"type": "event"}, 7, {"id": "routine:daily", "type": "routine"},
                    {"id": null}],
      "syncedEventIds": ["a", 5, "a", null, "b"]
    })"));

    EXPECT_EQ(taskIds(), QStringList({"a"}));
    EXPECT_EQ(queueIds(), QStringList({"routine:daily"}));
    // The stored item had no creation time, so it is given the time of the load.
    EXPECT_EQ(state->syncQueue().front().createdAt, "2025-03-04T10:00:00.000");
    // The number and the null are skipped and the second "a" is dropped, which leaves the first
    // appearances in their order.
    EXPECT_EQ(state->syncedEventIds().toList(), QStringList({"a", "b"}));
    EXPECT_EQ(savedDocument()["syncedEventIds"], Json::parse(R"(["a", "b"])"));
}

TEST_F(StateLoadTest, ReplacesOnlyAnUntouchedNineteenTaskLegacyList) {
    // Both conditions are needed for the replacement: exactly 19 tasks and none of them custom.
    // One custom task among 19, or a list one shorter or longer, is taken as the person's own and
    // kept at its full length.
    const struct {
        int count;
        bool oneCustom;
        bool replaced;
    } cases[] = {{19, false, true}, {19, true, false}, {18, false, false}, {20, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " tasks, one custom: " << c.oneCustom);
        state.reset();
        Json tasks = Json::array();
        for (int i = 0; i < c.count; ++i) {
            Json task = taskJson("legacy", "morning", "08:00");
            // Gives each task an id of its own, legacy-100, legacy-101 and so on, so that the
            // count is not changed by repeated ids.
            task["id"] = "legacy-" + std::to_string(100 + i);
            task["isCustom"] = c.oneCustom && i == 7;
            tasks.push_back(task);
        }
        Json document = Json::object();
        document["tasks"] = tasks;
        load(document);

        if (c.replaced) {
            EXPECT_EQ(state->tasks(), core::AppState::defaultTasks());
        } else {
            EXPECT_EQ(state->tasks().size(), c.count);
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

    // Section comes before time: stretch at 08:00 precedes lunch-box at 06:00 because morning is
    // the earlier section. The unknown section brunch does not cost the task its place in the
    // routine.
    EXPECT_EQ(taskIds(), QStringList({"stretch", "lunch-box", "odd", "supper"}));
    EXPECT_EQ(state->tasks().back().category, "night");
    EXPECT_EQ(savedDocument()["tasks"][3]["category"], "night");
}

// The third row has a consent of the wrong type, which is damage, and the token must still reach
// the token store because it is read before that point. In the second row a token already stored
// is not replaced by the old one.
TEST_F(StateLoadTest, MovesALegacyTokenIntoTheTokenStoreAndNeverWritesIt) {
    const struct {
        const char* name;
        const char* storedToken;  // already in the token store; "" for none
        Json consent;
        const char* expectedToken;
    } cases[] = {
        {"moved", "", true, "legacy-secret"},
        {"the stored token wins", "secure-token", nullptr, "secure-token"},
        {"read before the damage", "", "yes", "legacy-secret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.reset();
        // The token store outlives the state, so a token moved in one row would otherwise be found
        // as already stored in the next.
        tokens.clear();
        if (*c.storedToken != '\0') {
            tokens.save(QString::fromLatin1(c.storedToken));
        }
        Json document = Json::object();
        document["clinicLinkToken"] = "legacy-secret";
        // A null consent means the key is left out of the document, and the connection check below
        // is skipped for that row.
        if (!c.consent.is_null()) {
            document["clinicConsentGranted"] = c.consent;
        }
        load(document);

        EXPECT_EQ(tokens.read(), c.expectedToken);
        EXPECT_TRUE(state->clinicLinked());
        if (!c.consent.is_null()) {
            EXPECT_TRUE(state->clinicConnectionValid());
        }
        const QString saved = preferences.values.value(documentKey());
        // Both the key and the value are searched for in the raw text, so the token would be
        // noticed under another key as well.
        EXPECT_FALSE(saved.contains("clinicLinkToken"));
        EXPECT_FALSE(saved.contains("legacy-secret"));
    }
}

TEST_F(StateLoadTest, TheServerAddressAlwaysComesFromTheBuild) {
    Json document = Json::object();
    document["clinicBaseUrl"] = "https://elsewhere.example";
    load(document);
    EXPECT_EQ(state->clinicBaseUrl(), kBaseUrl);
    EXPECT_EQ(savedDocument()["clinicBaseUrl"], kBaseUrl);
}

TEST_F(StateLoadTest, StartsAnUploadOnlyWhenLinkedWithSomethingQueued) {
    // The smallest queue item that load accepts, as an item without an id would be dropped and
    // leave nothing to upload.
    const Json queued = Json::parse(R"([{"id": "routine:daily", "type": "routine"}])");
    const struct {
        bool token;
        bool consent;
        bool withQueue;
        // The first row has token, consent and queue; each other row lacks exactly one of them and
        // must not contact the server.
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
        document["clinicPatientEmail"] = "ana@clinic.pt";
        if (c.withQueue) {
            document["syncQueue"] = queued;
        }
        load(document);
        EXPECT_EQ(server.validateCalls, c.validateCalls) << c.token << c.consent << c.withQueue;
    }
}

// The document as text, with `marker` (a quoted JSON string in it) replaced by `raw` as it stands.
QString documentTextWith(Json document, const std::string& raw) {
    const std::string text = document.dump();
    // The quotes are part of the marker, so raw takes the place of the whole string value and can
    // be a number, an object or text that a Json value could not hold. Only the first marker is
    // replaced, so a document should contain one.
    const std::string marker = "\"@@\"";
    const auto at = text.find(marker);
    EXPECT_NE(at, std::string::npos);
    return QString::fromStdString(std::string(text).replace(at, marker.size(), raw));
}

// An object nested `levels` deep: {"a":{"a":...null...}}.
std::string nested(int levels) {
    std::string text;
    // Each level takes five characters to open and one to close, and null takes four: two levels
    // give {"a":{"a":null}}, which is 2 * 6 + 4 = 16 characters.
    text.reserve(static_cast<std::size_t>(levels) * 6 + 4);
    for (int i = 0; i < levels; ++i) {
        text += "{\"a\":";
    }
    text += "null";
    text.append(static_cast<std::size_t>(levels), '}');
    return text;
}

// Everything of the hand-written document but `changed` came through.
void expectTheRestKept(const core::AppState& state) {
    EXPECT_EQ(state.localeCode(), "fr");
    EXPECT_TRUE(state.welcomeCompleted());
    EXPECT_EQ(state.tasks().size(), 2);
    EXPECT_EQ(state.history().size(), 1);
    EXPECT_EQ(state.checkIns().size(), 1);
    EXPECT_EQ(state.personalDetails().fullName, "Zoë");
    EXPECT_EQ(state.syncedEventIds().size(), 2);
}

TEST_F(StateLoadTest, AHalfCharacterCostsOnlyItselfAndIsWrittenBackAsText) {
    Json document = handWrittenDocument();
    document["checkIns"][0]["note"] = "@@";
    // The raw string passes the escapes on to the JSON text unchanged. They are the two halves of
    // one surrogate pair, kept apart by other text, so neither forms a character and each becomes
    // its own U+FFFD.
    storeText(documentTextWith(document, R"("cut \ud83d here \ude00")"));
    load();

    expectTheRestKept(*state);
    EXPECT_EQ(state->checkIns().front().note, QString::fromUtf8("cut \uFFFD here \uFFFD"));
    EXPECT_EQ(preferences.calls, QStringList({"copy", "write"}));
    EXPECT_EQ(savedDocument()["checkIns"][0]["note"], "cut \uFFFD here \uFFFD");
}

TEST_F(StateLoadTest, ANumberTooLargeToHoldCostsOnlyItsOwnValue) {
    Json document = handWrittenDocument();
    document["clinicPatientId"] = "@@";
    // Valid JSON syntax, but beyond the largest double, which is about 1.8e308. The id becomes
    // null while the keys after it still load, unlike an id of the wrong type.
    storeText(documentTextWith(document, "1e999"));
    load();

    expectTheRestKept(*state);
    EXPECT_FALSE(state->clinicPatientId().has_value());
    EXPECT_EQ(preferences.calls, QStringList({"copy", "write"}));
    EXPECT_TRUE(savedDocument()["clinicPatientId"].is_null());
}

TEST_F(StateLoadTest, MendedTextIsReadInFullAndSetAsideBeforeTheSave) {
    // The document itself is whole; the flag alone has to make load set a copy aside before it
    // saves.
    preferences.mended = true;
    load(handWrittenDocument());

    expectTheRestKept(*state);
    EXPECT_EQ(preferences.calls, QStringList({"copy", "write"}));
}

TEST_F(StateLoadTest, ARecordNestedTooDeeplyIsLeftOutAndTheRestLoads) {
    // The task row with nested(63) is just over the limit: document, list and task are three
    // levels, which makes 66 against 64. The rows with 300000 levels would exhaust the stack of
    // code that calls itself once per level. The last row puts a key after the deep value, so
    // reading has to find its way back into the same record.
    const struct {
        const char* name;
        const char* key;
        std::string raw;
    } cases[] = {
        {"queue payload", "syncQueue",
         R"([{"id": "event:deep", "payload": )" + nested(300000) +
             R"(}, {"id": "event:kept", "payload": {"a": 1}}])"},
        {"task", "tasks",
         R"([{"id": "deep", "extra": )" + nested(63) + R"(}, {"id": "kept", "customName": "x"}])"},
        {"unknown key", "extra", nested(300000)},
        {"task with keys after the deep one", "tasks",
         R"([{"id": "deep", "extra": )" + nested(300000) +
             R"(, "customName": "y"}, {"id": "kept", "customName": "x"}])"},
    };
    for (const auto& c : cases) {
        preferences = MemoryPreferencesStore{};
        state.reset();
        Json document = handWrittenDocument();
        document[c.key] = "@@";
        storeText(documentTextWith(document, c.raw));
        load();

        EXPECT_EQ(state->localeCode(), "fr") << c.name;
        EXPECT_EQ(state->personalDetails().fullName, "Zoë") << c.name;
        EXPECT_EQ(state->history().size(), 1) << c.name;
        EXPECT_EQ(preferences.calls, QStringList({"copy", "write"})) << c.name;
        EXPECT_EQ(preferences.unreadableCopies.size(), 1) << c.name;
    }

    // The loop checks what the rows have in common. The first row is loaded again to see that only
    // the deep queue item went and its neighbour stayed.
    state.reset();
    preferences = MemoryPreferencesStore{};
    Json document = handWrittenDocument();
    document["syncQueue"] = "@@";
    storeText(documentTextWith(document, cases[0].raw));
    load();
    EXPECT_EQ(queueIds(), QStringList({"event:kept"}));
}

TEST_F(StateLoadTest, NestingTheAppCanWriteIsReadWhole) {
    Json document = handWrittenDocument();
    document["syncQueue"][0]["payload"] = "@@";
    // The document, the queue and the item are three of the 64 levels.
    storeText(documentTextWith(document, nested(60)));
    load();
    // With those three levels the payload reaches level 63, so the item is kept and no copy is
    // made.
    EXPECT_EQ(queueIds(), QStringList({"event:calm_step_used:1"}));
    EXPECT_TRUE(preferences.unreadableCopies.isEmpty());
}

TEST_F(StateLoadTest, DataThatCannotBeReadIsNeverWrittenOver) {
    storeDocument(handWrittenDocument());
    // The store still holds good data that just cannot be read now. The state runs on defaults,
    // and saving those would destroy the data.
    preferences.failReads = true;
    load();

    EXPECT_EQ(state->tasks(), core::AppState::defaultTasks());
    EXPECT_FALSE(state->welcomeCompleted());
    EXPECT_EQ(state->lastRoutineDate(), kToday);
    // Changes still take effect in memory, but the block on writing lasts beyond load: neither
    // action reaches the store.
    runTask(state->completeWelcome());
    runTask(state->toggleTask(QStringLiteral("wake-up")));
    EXPECT_TRUE(state->welcomeCompleted());
    EXPECT_EQ(preferences.writeCount, 0);
    EXPECT_TRUE(preferences.calls.isEmpty());
    EXPECT_EQ(state->storageHealth(), core::StorageHealth::ReadFailed);
}

TEST_F(StateLoadTest, DamagedDataThatCannotBeSetAsideIsNeverWrittenOver) {
    Json document = handWrittenDocument();
    document["clinicPatientId"] = "9";
    storeDocument(document);
    const QString stored = preferences.values.value(documentKey());
    preferences.failCopies = true;
    load();

    EXPECT_EQ(state->localeCode(), "fr");  // what could be read is there
    runTask(state->updateFeeling(QStringLiteral("calm")));
    // One attempt at a copy and no write after it, neither from load nor from the later change, so
    // the damaged text stays as it was.
    EXPECT_EQ(preferences.calls, QStringList({"copy"}));
    EXPECT_EQ(preferences.values.value(documentKey()), stored);
    EXPECT_EQ(state->storageHealth(), core::StorageHealth::CopyFailed);
}

// A secret store that refuses every call, as a locked keyring whose unlock was cancelled does.
class RefusingTokenStore final : public core::TokenStore {
  public:
    // None of the three bodies is a coroutine, so the exception leaves the call itself, before a
    // task exists to be awaited. Callers have to guard the call as well as the await.
    QCoro::Task<std::optional<QString>> readClinicToken() override { throw refused(); }
    QCoro::Task<> saveClinicToken(QString) override { throw refused(); }
    QCoro::Task<> clearClinicToken() override { throw refused(); }

  private:
    static std::runtime_error refused() { return std::runtime_error("unlock cancelled"); }
};

TEST_F(StateLoadTest, ARefusingSecretStoreStillClosesTheDayAndSaves) {
    RefusingTokenStore refusing;
    buildState({.clinic = &gateways,
                .defaultClinicBaseUrl = QString::fromLatin1(kBaseUrl),
                .tokens = &refusing});
    Json document = handWrittenDocument();
    // A day earlier than the fixture's today, so load has a day to close. The first task is stored
    // as completed, which lets the check below show that the routine was reset.
    document["lastRoutineDate"] = "2025-03-03";
    document["clinicLinkToken"] = "legacy-secret";
    load(document);

    EXPECT_EQ(state->lastRoutineDate(), kToday);
    EXPECT_EQ(state->history().front().date, "2025-03-03");
    EXPECT_FALSE(state->tasks().front().completed);
    EXPECT_EQ(savedDocument()["lastRoutineDate"], kToday);
    // The old document's token serves this run; it is never written back.
    EXPECT_TRUE(state->clinicLinked());
    EXPECT_FALSE(preferences.values.value(documentKey()).contains("legacy-secret"));

    // A second start on the document just saved. The token was neither stored nor written back, so
    // the link ends with the first run.
    buildState({.clinic = &gateways,
                .defaultClinicBaseUrl = QString::fromLatin1(kBaseUrl),
                .tokens = &refusing});
    load();
    EXPECT_FALSE(state->clinicLinked());
    EXPECT_FALSE(state->clinicConnectionValid());
}

// A Qt message handler is a plain function without a context argument, so the list it fills has to
// be reached through a global. It must be set before the handler is installed.
QStringList* capturedWarnings = nullptr;

void captureWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
    capturedWarnings->append(message);
}

TEST_F(StateLoadTest, WarningsSayWhereAndWhyButNeverWhatWasWritten) {
    const std::string note = "PRIVATE-NOTE-TEXT";
    QStringList warnings;
    capturedWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    // One text for each way of failing: broken syntax, a wrong type, and half a character. Each
    // has the note near the fault, where a parser's own message might quote it.
    for (const std::string& text :
         {R"({"checkIns": [{"note": ")" + note + R"(" oops]})",
          R"({"localeCode": ")" + note + R"(", "welcomeCompleted": ")" + note + R"("})",
          R"({"checkIns": [{"note": ")" + note + R"(\ud83d"}]})"}) {
        preferences = MemoryPreferencesStore{};
        state.reset();
        storeText(QString::fromStdString(text));
        load();
    }
    // The handler is put back before the list it writes to goes out of scope.
    qInstallMessageHandler(previous);

    // Without this the loop would also pass if no warning had been captured.
    EXPECT_FALSE(warnings.isEmpty());
    for (const QString& warning : warnings) {
        EXPECT_FALSE(warning.contains("PRIVATE")) << warning.toStdString();
    }
}

TEST_F(StateLoadTest, AFailedSaveEndsLoadWithTheStateReadSoFar) {
    Json document = Json::object();
    document["localeCode"] = "es";
    storeDocument(document);
    preferences.failWrites = true;
    newState();
    ChangeCounter notified(*state);

    // The failed write comes out of load as an exception instead of being swallowed, while the
    // language already read stays in place.
    EXPECT_THROW(runTask(state->load()), std::runtime_error);
    EXPECT_EQ(state->localeCode(), "es");
    EXPECT_EQ(notified.count(), 0);
}

}  // namespace
}  // namespace mirelo::test
