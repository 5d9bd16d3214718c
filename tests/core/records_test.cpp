/*
 * Checks how five kinds of record are written to JSON and read back, and what is derived from
 * them: a task's title, a profile's age group and goal, and the payload for the clinic. The
 * full... functions build filled records that the tests write, read and alter. Reading follows
 * three rules, each with its own test: a missing or null value gives the default, a wrong type
 * throws JsonTypeError, and a few lenient fields fall back instead. The current day and time are
 * passed in as constants, so no result depends on the real clock.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app_state_fixture.h"
#include "core/check_in_entry.h"
#include "core/copy_text.h"
#include "core/history_entry.h"
#include "core/personal_details.h"
#include "core/sync_queue_item.h"
#include "core/task_item.h"

namespace mirelo::core {
namespace {

using test::jsonKeys;

// Ages are counted up to this day. Moving it shifts the birthdays in the age group test that lie
// one day either side of a limit.
const QDate kToday(2025, 3, 4);
// Handed to SyncQueueItem::fromJson as the moment of reading, which becomes createdAt when the
// JSON has none.
const QString kReadingTime = QStringLiteral("2025-03-04T10:00:00.000");

// completedAt has six decimals and is compared as text, so it must come back digit for digit. Both
// names are set here because an absent one is written as null, which another test covers.
TaskItem fullTask() {
    return {.id = QStringLiteral("t1"),
            .category = QStringLiteral("night"),
            .time = QStringLiteral("21:30"),
            .labelKey = QStringLiteral("taskHygiene"),
            .customName = QStringLiteral("Brush teeth"),
            .completed = true,
            .completedAt = QStringLiteral("2025-03-04T21:31:00.000120"),
            .scheduleType = QStringLiteral("weekly"),
            .scheduleDate = QString(),
            .recurrenceValue = QStringLiteral("2"),
            .isCustom = true};
}

HistoryEntry fullHistory() {
    return {.date = QStringLiteral("2025-03-03"),
            .totalTasks = 3,
            .completedTasks = 2,
            .completedTaskNames = {QStringLiteral("Wake"), QStringLiteral("Walk")},
            .missedTaskNames = {QStringLiteral("Read")}};
}

CheckInEntry fullCheckIn() {
    return {.id = QStringLiteral("1741082400000000"),
            .createdAt = QStringLiteral("2025-03-04T10:00:00.000"),
            .moodId = QStringLiteral("frustrated"),
            .energy = QStringLiteral("low"),
            .stress = QStringLiteral("high"),
            .sleep = QStringLiteral("sleepBad"),
            .note = QStringLiteral("Noisy morning"),
            .syncStatus = SyncStatus::failed};
}

// The values must be ones the reader keeps: an ageRange of "senior" would come back as "adult",
// and a primaryGoal of "school" as "study". The birth date alone would give "teen", twelve years
// old on kToday, so getting "family" back also shows that a stored group wins over the date. The
// accent and the line break must survive the trip as well.
PersonalDetails fullProfile() {
    return {.fullName = QStringLiteral("Inês"),
            .ageRange = QStringLiteral("family"),
            .email = QStringLiteral("ines@example.org"),
            .gender = QStringLiteral("female"),
            .supportLevel = QStringLiteral("severe"),
            .caregiverName = QStringLiteral("Rui"),
            .caregiverPhone = QStringLiteral("+351 900 000 000"),
            .contact = QStringLiteral("+351 911 111 111"),
            .emergencyContact = QStringLiteral("112"),
            .dateOfBirth = QStringLiteral("2012-05-17"),
            .allergies = QStringLiteral("Pollen"),
            .medications = QStringLiteral("None"),
            .medicalNotes = QStringLiteral("Line one\nline two"),
            .sensoryPreferences = QStringLiteral("Headphones"),
            .primaryGoal = QStringLiteral("sleep")};
}

// The payload's keys are out of alphabetical order on purpose: z before a, y before b. A JSON type
// that sorts its keys would be caught when the payload is dumped.
SyncQueueItem fullQueueItem() {
    return {.id = QStringLiteral("checkin:2025-03-04"),
            .type = SyncItemType::checkIn,
            .payload = Json::parse(R"({"z":1,"a":{"y":2,"b":3}})"),
            .createdAt = QStringLiteral("2025-03-04T10:00:00.000"),
            .status = SyncStatus::failed,
            .attempts = 3,
            .lastAttemptAt = QStringLiteral("2025-03-04T11:00:00.000")};
}

TEST(RecordJson, WritesEveryKeyInOrderAndReadsItBackEqual) {
    // The lists compare order as well as names, so a new field has to be added to the record's
    // list at the place where toJson writes it.
    EXPECT_EQ(jsonKeys(fullTask().toJson()),
              QString("id category time labelKey customName completed completedAt scheduleType "
                      "scheduleDate recurrenceValue isCustom")
                  .split(' '));
    EXPECT_EQ(TaskItem::fromJson(fullTask().toJson()), fullTask());

    EXPECT_EQ(
        jsonKeys(fullHistory().toJson()),
        QString("date totalTasks completedTasks completedTaskNames missedTaskNames").split(' '));
    EXPECT_EQ(HistoryEntry::fromJson(fullHistory().toJson()), fullHistory());

    EXPECT_EQ(jsonKeys(fullCheckIn().toJson()),
              QString("id createdAt moodId energy stress sleep note syncStatus").split(' '));
    EXPECT_EQ(CheckInEntry::fromJson(fullCheckIn().toJson()), fullCheckIn());

    EXPECT_EQ(jsonKeys(fullProfile().toJson()),
              QString("fullName ageRange email gender supportLevel caregiverName caregiverPhone "
                      "contact emergencyContact dateOfBirth allergies medications medicalNotes "
                      "sensoryPreferences primaryGoal")
                  .split(' '));
    EXPECT_EQ(PersonalDetails::fromJson(fullProfile().toJson(), kToday), fullProfile());

    EXPECT_EQ(jsonKeys(fullQueueItem().toJson()),
              QString("id type payload createdAt status attempts lastAttemptAt").split(' '));
    const SyncQueueItem readBack = SyncQueueItem::fromJson(fullQueueItem().toJson(), kReadingTime);
    EXPECT_EQ(readBack, fullQueueItem());
    // Compares the text too, since that is where the order of the nested keys shows.
    EXPECT_EQ(readBack.payload.dump(), R"({"z":1,"a":{"y":2,"b":3}})");
}

TEST(RecordJson, WritesAbsentNamesAsNullAndEnumsByName) {
    // An absent name still gets its key, so the set of keys does not depend on the values.
    const Json task = TaskItem{}.toJson();
    EXPECT_TRUE(task["labelKey"].is_null());
    EXPECT_TRUE(task["customName"].is_null());
    // Names rather than numbers keep stored records readable if the enumerators are ever
    // reordered.
    EXPECT_EQ(fullCheckIn().toJson()["syncStatus"], "failed");
    EXPECT_EQ(fullQueueItem().toJson()["type"], "checkIn");
    EXPECT_EQ(fullQueueItem().toJson()["status"], "failed");
}

TEST(RecordJson, MissingKeysAndNullsGiveTheDefaults) {
    const Json empty = Json::object();
    EXPECT_EQ(TaskItem::fromJson(empty), TaskItem{});
    // The comparison with TaskItem{} would accept whatever defaults the type has, so these two are
    // pinned by value.
    EXPECT_EQ(TaskItem::fromJson(empty).time, "09:00");
    EXPECT_EQ(TaskItem::fromJson(empty).category, "morning");
    EXPECT_EQ(HistoryEntry::fromJson(empty), HistoryEntry{});
    EXPECT_EQ(CheckInEntry::fromJson(empty), CheckInEntry{});
    EXPECT_EQ(PersonalDetails::fromJson(empty, kToday), PersonalDetails{});
    // Here the defaults are not all fixed: createdAt takes the reading time. The payload becomes
    // an empty object, not null.
    const SyncQueueItem item = SyncQueueItem::fromJson(empty, kReadingTime);
    EXPECT_EQ(item.createdAt, kReadingTime);
    EXPECT_EQ(item.type, SyncItemType::event);
    EXPECT_EQ(item.status, SyncStatus::pending);
    EXPECT_EQ(item.payload, Json::object());

    // Keeps every key of a full task and sets its value to null, going through references into the
    // object. Even fields that cannot be absent, such as completed, must then read as their
    // default.
    Json nulls = fullTask().toJson();
    for (Json& value : nulls) {
        value = nullptr;
    }
    EXPECT_EQ(TaskItem::fromJson(nulls), TaskItem{});
}

// A value of the wrong type ends the reading, except where a record says otherwise.
TEST(RecordJson, RefusesValuesOfTheWrongType) {
    using Reader = std::function<void(const Json&)>;
    // The wrappers drop the result and supply the second argument that two of the readers need, so
    // all five fit one signature.
    const Reader task = [](const Json& j) { TaskItem::fromJson(j); };
    const Reader history = [](const Json& j) { HistoryEntry::fromJson(j); };
    const Reader checkIn = [](const Json& j) { CheckInEntry::fromJson(j); };
    const Reader profile = [](const Json& j) { PersonalDetails::fromJson(j, kToday); };
    const Reader queueItem = [](const Json& j) { SyncQueueItem::fromJson(j, kReadingTime); };
    // Nothing is converted: 1 is not a bool, true is not a number, and totalTasks refuses even 2.0
    // because it is written as a fraction. The attempts of a queue item refuse text and bools too,
    // but do accept fractions, as the next test shows.
    const struct {
        const char* record;
        Reader read;
        const char* json;
    } cases[] = {
        {"task", task, R"({"id": 5})"},
        {"task", task, R"({"time": 900})"},
        {"task", task, R"({"category": ["night"]})"},
        {"task", task, R"({"labelKey": false})"},
        {"task", task, R"({"completed": "true"})"},
        {"task", task, R"({"completed": 1})"},
        {"task", task, R"({"isCustom": 0})"},
        {"history", history, R"({"totalTasks": 2.0})"},
        {"history", history, R"({"totalTasks": 2.7})"},
        {"history", history, R"({"completedTasks": true})"},
        {"history", history, R"({"completedTasks": "2"})"},
        {"history", history, R"({"date": 20250304})"},
        {"check-in", checkIn, R"({"note": 5})"},
        {"check-in", checkIn, R"({"moodId": {}})"},
        {"profile", profile, R"({"fullName": 1})"},
        {"profile", profile, R"({"ageRange": 3})"},
        {"profile", profile, R"({"dateOfBirth": []})"},
        {"queue item", queueItem, R"({"id": 7})"},
        {"queue item", queueItem, R"({"createdAt": 1})"},
        {"queue item", queueItem, R"({"attempts": "1"})"},
        {"queue item", queueItem, R"({"attempts": true})"},
        {"queue item", queueItem, R"({"lastAttemptAt": 0})"},
    };
    for (const auto& c : cases) {
        // Each text holds a single key, and missing keys are no error, so the exception can only
        // come from the value under test.
        EXPECT_THROW(c.read(Json::parse(c.json)), JsonTypeError) << c.record << " " << c.json;
    }
}

TEST(RecordJson, LenientFieldsFallBackInsteadOfFailing) {
    // In a list of names only the items of the wrong type are dropped, here the 3. A plain string
    // in place of the list gives an empty list, not a list of one.
    const HistoryEntry history = HistoryEntry::fromJson(
        Json::parse(R"({"completedTaskNames": ["Wake", 3, "Walk"], "missedTaskNames": "Read"})"));
    EXPECT_EQ(history.completedTaskNames, QStringList({"Wake", "Walk"}));
    EXPECT_TRUE(history.missedTaskNames.isEmpty());

    // An unknown, mistyped or differently capitalised status of a check-in reads as synced. The
    // status of a queue item falls back to pending instead, so the two must not share one default.
    for (const char* status :
         {R"({"syncStatus": "sent"})", R"({"syncStatus": 1})", R"({"syncStatus": "Pending"})"}) {
        EXPECT_EQ(CheckInEntry::fromJson(Json::parse(status)).syncStatus, SyncStatus::synced)
            << status;
    }
    EXPECT_EQ(CheckInEntry::fromJson(Json::parse(R"({"syncStatus": "pending"})")).syncStatus,
              SyncStatus::pending);

    // Each odd value falls back on its own and the rest of the item is still read. An array is no
    // valid payload and becomes an empty object, and 2.7 attempts are cut to 2.
    const SyncQueueItem odd = SyncQueueItem::fromJson(
        Json::parse(R"({"id": "x", "type": "photo", "payload": [1], "status": "lost",
                        "attempts": 2.7})"),
        kReadingTime);
    EXPECT_EQ(odd.type, SyncItemType::event);
    EXPECT_EQ(odd.payload, Json::object());
    EXPECT_EQ(odd.status, SyncStatus::pending);
    EXPECT_EQ(odd.attempts, 2);
    // The negative number shows that the fraction is cut towards zero: -1.5 gives -1, where
    // rounding down would give -2.
    const SyncQueueItem numbers = SyncQueueItem::fromJson(
        Json::parse(R"({"type": 1, "payload": "text", "status": false, "attempts": -1.5})"),
        kReadingTime);
    EXPECT_EQ(numbers.type, SyncItemType::event);
    EXPECT_EQ(numbers.payload, Json::object());
    EXPECT_EQ(numbers.status, SyncStatus::pending);
    EXPECT_EQ(numbers.attempts, -1);
}

TEST(TaskItemTitle, PrefersTheTrimmedCustomNameThenTheLabelInTheLookupLanguage) {
    // Keeps an absent name, nullopt, apart from an empty one.
    const auto text = [](const char* value) {
        return value == nullptr ? std::nullopt : std::optional(QString::fromUtf8(value));
    };
    // Trimming must cover Unicode spaces such as U+00A0, U+2003 and U+3000, not just ASCII ones. A
    // custom name made only of spaces counts as none, so the label is used; with an empty or
    // absent label key the title is empty.
    const struct {
        const char* customName;  // nullptr: none
        const char* labelKey;    // nullptr: none
        const char* language;
        const char* expected;
    } cases[] = {
        {"\u00A0 Walk the dog\u3000\n", "taskWakeUp", "en", "Walk the dog"},
        {" \u2003 ", "taskWakeUp", "en", "Wake up gently and stretch"},
        {nullptr, "taskWakeUp", "en", "Wake up gently and stretch"},
        {nullptr, "taskWakeUp", "es", "Despertar con calma y estirarse"},
        {" \u2003 ", "", "en", ""},
        {nullptr, nullptr, "en", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.customName ? c.customName : "(none)") << " / "
                     << (c.labelKey ? c.labelKey : "(none)") << " in " << c.language);
        TaskItem task;
        task.customName = text(c.customName);
        task.labelKey = text(c.labelKey);
        EXPECT_EQ(task.title(CopyText(QString::fromLatin1(c.language))),
                  QString::fromUtf8(c.expected));
    }
}

TEST(PersonalDetailsJson, WorksOutAMissingAgeGroupAndMapsOldValues) {
    // With kToday at 4 March 2025, a birth date gives "child" up to eleven, "teen" from twelve to
    // seventeen and "adult" from eighteen. A missing, unreadable or future date gives "adult" as
    // well. A known stored group wins over the date, so "teen" stays although 1980 would make an
    // adult. A missing goal becomes "routine", and the old "school" becomes "study".
    const struct {
        const char* json;
        const char* ageRange;
        const char* primaryGoal;
    } cases[] = {
        {R"({"dateOfBirth": "2013-03-03"})", "teen", "routine"},   // twelve years and a day
        {R"({"dateOfBirth": "2014-03-04"})", "child", "routine"},  // eleven today
        {R"({"dateOfBirth": "2007-03-05"})", "teen", "routine"},   // seventeen until tomorrow
        {R"({"dateOfBirth": "2007-03-04"})", "adult", "routine"},  // eighteen today
        {R"({"dateOfBirth": "2030-01-01"})", "adult", "routine"},  // not born yet
        {R"({"dateOfBirth": "17/05/2010"})", "adult", "routine"},
        {R"({})", "adult", "routine"},
        {R"({"ageRange": "teen", "dateOfBirth": "1980-01-01"})", "teen", "routine"},
        {R"({"ageRange": "family"})", "family", "routine"},
        {R"({"ageRange": "senior"})", "adult", "routine"},
        {R"({"ageRange": ""})", "adult", "routine"},
        {R"({"primaryGoal": "school"})", "adult", "study"},
        {R"({"primaryGoal": "work"})", "adult", "work"},
    };
    for (const auto& c : cases) {
        const PersonalDetails details = PersonalDetails::fromJson(Json::parse(c.json), kToday);
        EXPECT_EQ(details.ageRange, c.ageRange) << c.json;
        EXPECT_EQ(details.primaryGoal, c.primaryGoal) << c.json;
    }
}

TEST(CheckInPayload, CarriesTheDayTheLevelsAndTheNoteOnlyWhenShared) {
    CheckInEntry entry = fullCheckIn();
    // The argument says whether the note is shared. The id sent is built from the day,
    // "checkin:2025-03-04", and is not the entry's own id.
    const Json shared = entry.toClinicPayload(true);
    EXPECT_EQ(jsonKeys(shared),
              QString("client_checkin_id checkin_date mood energy stress sleep note").split(' '));
    EXPECT_EQ(shared.dump(),
              R"({"client_checkin_id":"checkin:2025-03-04","checkin_date":"2025-03-04",)"
              R"("mood":"frustrated","energy":"low","stress":"high","sleep":"bad",)"
              R"("note":"Noisy morning"})");
    // The key stays when the note is withheld; only its text is emptied.
    EXPECT_EQ(entry.toClinicPayload(false)["note"], "");

    // Stored sleep values lose their prefix on the way out, and an unknown one is sent as "ok".
    const struct {
        const char* stored;
        const char* sent;
    } sleeps[] = {{"sleepBad", "bad"}, {"sleepOk", "ok"}, {"sleepGood", "good"}, {"great", "ok"}};
    for (const auto& s : sleeps) {
        entry.sleep = QString::fromLatin1(s.stored);
        EXPECT_EQ(entry.toClinicPayload(true)["sleep"], s.sent) << s.stored;
    }
}

}  // namespace
}  // namespace mirelo::core
