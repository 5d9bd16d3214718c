/*
 * Tests a backup from one data folder to another: a state is turned into bytes, read back, and
 * restored over a different state. Restoring replaces the person's data, keeps the target folder's
 * own clinic link, and first stores what it replaces as a copy. Unusable files are refused with a
 * reason, and a restore that fails must leave both the state and the list of copies as they were.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/app_state.h"
#include "core/check_in_entry.h"
#include "core/state_backup.h"
#include "core/state_copies.h"
#include "support/run_task.h"
#include "support/state_parts.h"
#include "support/task_json.h"

namespace mirelo::test {
namespace {

using core::BackupRefused;
using core::Json;
using core::StateBackup;

// Carried through the backup as raw bytes, so the test compares it exactly, not as parsed JSON.
const QByteArray kReminders = QByteArrayLiteral("{\"enabled\":true,\"minutesBefore\":10}");

// The version and time are fixed, so differences between backups can come just from the document.
StateBackup backupOf(const core::AppState& state) {
    return StateBackup{.documentText = state.documentText(),
                       .reminders = kReminders,
                       .appVersion = QStringLiteral("1.0.3+4"),
                       .createdAt = QStringLiteral("2025-03-04T10:00:00.000")};
}

// Two data folders: the person's, with tasks, a check-in and a clinic link of its own, and another
// that the backup is restored into.
class StateBackupTest : public ::testing::Test {
  protected:
    StateBackupTest() {
        const core::CheckInEntry checkIn{.id = QStringLiteral("c1"),
                                         .createdAt = QStringLiteral("2025-03-04T08:00:00.000"),
                                         .note = QStringLiteral("Dormi bem 🌙")};
        from.storeDocument({{"localeCode", "es"},
                            {"welcomeCompleted", true},
                            {"privacyAccepted", true},
                            {"lastRoutineDate", "2025-03-04"},
                            {"tasks", Json::array({taskJson("swim", "afternoon", "16:00", true)})},
                            {"checkIns", Json::array({checkIn.toJson()})},
                            {"clinicPatientEmail", "ana@example.org"}});
        from.loadState();
        // Stored before the state is built and loaded, so this folder already has a link that the
        // restore could wrongly overwrite.
        into.storeDocument({{"clinicPatientEmail", "joao@example.org"}, {"clinicPatientId", 7}});
        into.buildState({.copies = &copies});
        runTask(into.state->load());
    }
    ~StateBackupTest() override {
        // The states go first because into.state was given a pointer to copies. Members are
        // destroyed in reverse order, so copies would otherwise be gone before the state that
        // refers to it.
        from.state.reset();
        into.state.reset();
    }

    StateParts from;
    StateParts into;
    QTemporaryDir folder;
    core::StateCopies copies{folder.path()};
};

TEST_F(StateBackupTest, ABackupRestoresThePersonsDataAndReadsBackIdentically) {
    const QByteArray bytes = backupOf(*from.state).toBytes();
    EXPECT_FALSE(bytes.contains("token"));
    const StateBackup read = StateBackup::fromBytes(bytes);
    EXPECT_EQ(read.documentText, from.state->documentText());
    EXPECT_EQ(read.reminders, kReminders);
    // Writing the parsed backup again must give the same bytes, so nothing is lost or reordered on
    // the way.
    EXPECT_EQ(read.toBytes(), bytes);

    // Taken before the restore, to be compared with the copy that the restore makes.
    const QString replaced = into.state->documentText();
    into.clock.advanceMicros(1000);
    runTask(into.state->restoreBackupDocument(read.documentText));
    EXPECT_EQ(into.state->tasks(), from.state->tasks());
    EXPECT_EQ(into.state->checkIns(), from.state->checkIns());
    EXPECT_EQ(into.state->localeCode(), QStringLiteral("es"));
    // The link belongs to the folder: it is not carried over.
    EXPECT_EQ(into.state->clinicPatientEmail(), QStringLiteral("joao@example.org"));
    EXPECT_EQ(into.state->clinicPatientId(), 7);
    // What was replaced is kept as a copy first.
    ASSERT_EQ(copies.list().size(), 2);  // the day's copy, and the one before the restore
    // The list starts with the newest copy, which is the one made just before the restore.
    EXPECT_EQ(copies.read(copies.list().constFirst().id), replaced);
    // A backup of the restored data holds the same person.
    const Json again = Json::parse(into.state->documentText().toStdString());
    const Json original = Json::parse(from.state->documentText().toStdString());
    // Compared key by key because the documents as a whole differ: each keeps its own folder's
    // clinic link.
    for (const char* key : {"localeCode", "tasks", "checkIns", "personalDetails", "history"}) {
        EXPECT_EQ(again[key], original[key]) << key;
    }
}

TEST_F(StateBackupTest, AFileThatIsNotAWholeBackupOfThisVersionIsRefused) {
    const QByteArray good = backupOf(*from.state).toBytes();
    QByteArray edited = good;
    // The same length and still well formed, so only a check of the content itself can notice the
    // change.
    edited.replace("swim", "swam");
    QByteArray newer = good;
    newer.replace("\"formatVersion\": 1", "\"formatVersion\": 2");
    // The reason depends on how far a file can be recognised. Half a backup is not complete JSON,
    // yet it counts as Damaged and not as NotABackup, while a raised format version gives TooNew.
    const struct {
        const char* name;
        QByteArray bytes;
        BackupRefused::Reason reason;
    } cases[] = {
        {"plain text", "these are my notes", BackupRefused::Reason::NotABackup},
        {"other JSON", R"({"mirelo-quarn-data": "{}"})", BackupRefused::Reason::NotABackup},
        {"empty", "", BackupRefused::Reason::NotABackup},
        {"cut short", good.left(good.size() / 2), BackupRefused::Reason::Damaged},
        {"edited", edited, BackupRefused::Reason::Damaged},
        {"newer", newer, BackupRefused::Reason::TooNew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            StateBackup::fromBytes(c.bytes);
            ADD_FAILURE() << "taken as a backup";
        } catch (const BackupRefused& refusal) {
            EXPECT_EQ(refusal.reason(), c.reason);
        }
    }
    // A whole backup whose data cannot be read changes nothing either.
    const QString before = into.state->documentText();
    // The task id is a number where text is expected, so the document is refused as a whole.
    EXPECT_THROW(
        runTask(into.state->restoreBackupDocument(QStringLiteral("{\"tasks\":[{\"id\":5}]}"))),
        core::AppActionException);
    EXPECT_EQ(into.state->documentText(), before);
    // Just the day's copy from loading: the failed restore added none.
    EXPECT_EQ(copies.list().size(), 1);
}

}  // namespace
}  // namespace mirelo::test
