/*
 * Checks the ways a person gets data back: from a copy after a damaged start, from a copy in the
 * data card's list, by undo after a delete, and from a backup file. Each test stores a document,
 * runs one or more app starts through the fixture's harness under a clock set by hand, then works
 * the real widgets. The harness's store carries the document from one start to the next, while the
 * copies live in a temporary folder. Results arrive through the event loop, so they are awaited
 * before they are checked.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/copy_text.h"
#include "core/state_copies.h"
#include "support/run_task.h"
#include "ui/home/mirelo_home.h"
#include "ui/routine/task_row.h"
#include "ui/settings/settings_data_card.h"
#include "ui/settings/state_copy_row.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

using test::runTask;
using test::settle;
using test::waitUntil;

// Expected texts come from the same copy table as the app, so tests name a key instead of
// repeating the wording. It fits only starts whose document has "en" as localeCode.
QString en(const char* key) {
    return core::CopyText(QStringLiteral("en")).t(QString::fromLatin1(key));
}

// A person's data in English: past the welcome, two tasks of their own, last used on Monday
// 2025-03-03.
QJsonObject personsDocument() {
    // The id doubles as the custom name, so id lists in the tests read like the tasks a person
    // sees.
    const auto task = [](const char* id, const char* category, const char* time) {
        return QJsonObject{{"id", id},         {"category", category}, {"time", time},
                           {"customName", id}, {"isCustom", true},     {"scheduleType", "daily"}};
    };
    return QJsonObject{{"localeCode", "en"},
                       {"welcomeCompleted", true},
                       {"privacyAccepted", true},
                       {"lastRoutineDate", "2025-03-03"},
                       {"tasks", QJsonArray{task("Swim lesson", "afternoon", "16:00"),
                                            task("Read a story", "night", "21:00")}},
                       {"personalDetails", QJsonObject{{"fullName", "Ana"}}}};
}

// isVisible is false when a parent is hidden too, so rows on a tab that is not showing are left
// out. The order is the one findChildren gives, and the undo test compares it exactly.
QStringList todaysTaskIds(const AppRoot& root) {
    QStringList ids;
    for (const TaskRow* row : root.findChildren<TaskRow*>()) {
        if (row->isVisible()) {
            ids.append(row->taskId());
        }
    }
    return ids;
}

// Takes only a host that is a direct child of the root; the hosts inside the tabs are reached with
// SnackHost::find instead. The root must have one, as the result is dereferenced at once.
SnackHost& snacksOf(AppRoot& root) {
    return *root.findChild<SnackHost*>(QString(), Qt::FindDirectChildrenOnly);
}

class DataRecoveryTest : public testing::Test {
  protected:
    DataRecoveryTest() { harness.copiesFolder = folder.path(); }

    // The person used the app yesterday: that start kept the day's copy.
    AppRoot& startedYesterdayThenToday() {
        harness.storeDocument(personsDocument());
        harness.clock.setLocal(2025, 3, 3, 9, 0);
        harness.start();
        harness.clock.setLocal(2025, 3, 4, 9, 30);
        return harness.start();
    }

    // Declared before the harness so that it is built first and destroyed last: the folder's files
    // outlive the harness that uses them.
    QTemporaryDir folder;
    test::RootHarness harness;
};

TEST_F(DataRecoveryTest, ADamagedStartSaysSoOnceAndRestoresTheNewestCopyFromTheNotice) {
    harness.storeDocument(personsDocument());
    harness.clock.setLocal(2025, 3, 3, 9, 0);
    harness.start();
    // A sync tool stopped half-way through the file.
    const QString key = QString::fromLatin1(core::AppState::kDocumentKey);
    // Only the first 60 characters stay, which cuts the object off before its closing brace, so it
    // no longer parses as JSON. The copy kept by the first start lies in its own folder and is not
    // touched.
    harness.store.values.insert(key, harness.store.values.value(key).left(60));

    harness.clock.setLocal(2025, 3, 4, 9, 30);
    AppRoot& root = harness.start();
    // The welcome is not shown again, and the notice speaks the person's language.
    EXPECT_EQ(root.screen(), AppRoot::Screen::home);
    QWidget* notice = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        notice = root.findChild<QWidget*>(QStringLiteral("dataDamageDialog"));
        return notice != nullptr && notice->isVisible();
    }));
    bool titled = false;
    for (const QLabel* label : notice->findChildren<QLabel*>()) {
        titled = titled || label->text() == en("dataDamagedTitle");
    }
    EXPECT_TRUE(titled);
    // The task has to be missing here, or the wait after the restore would pass without any
    // restore.
    EXPECT_FALSE(todaysTaskIds(root).contains(QStringLiteral("Swim lesson")));

    ASSERT_TRUE(test::click(notice->findChild<QPushButton*>(QStringLiteral("restoreCopyButton"))));
    ASSERT_TRUE(waitUntil([&] { return todaysTaskIds(root).contains("Swim lesson"); }));
    EXPECT_EQ(root.state().personalDetails().fullName, QStringLiteral("Ana"));
    // The text has a placeholder that is filled in when shown, so only the part before its first
    // brace is compared: "Back to {x}" would be checked as "Back to ".
    EXPECT_TRUE(snacksOf(root).currentText().startsWith(en("dataRestored").section('{', 0, 0)));

    // Told once: the next start reads everything and says nothing.
    AppRoot& again = harness.start();
    // Gives a notice the time to appear; without this the check for its absence could pass too
    // early.
    settle();
    EXPECT_FALSE(again.state().startDamage());
    EXPECT_EQ(again.findChild<QWidget*>(QStringLiteral("dataDamageDialog")), nullptr);
}

TEST_F(DataRecoveryTest, TheDataCardListsTheCopiesAndRestoresOneOnlyOnceConfirmed) {
    AppRoot& root = startedYesterdayThenToday();
    auto* home = qobject_cast<MireloHome*>(root.currentScreen());
    ASSERT_NE(home, nullptr);
    // One millisecond on, so the copy made by the reset has a later time than the one from today's
    // start and their order in the list is definite.
    harness.clock.advanceMicros(1000);
    runTask(root.state().resetRoutine());
    harness.clock.advanceMicros(1000);
    home->selectTab(4);
    settle();
    auto* card = root.findChild<SettingsDataCard*>();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->rows().size(), 3);  // today's start, yesterday's, and before the reset
    // The newest copy comes first. Both answers below click this same row, so it has to survive a
    // cancelled question.
    StateCopyRow* beforeReset = card->rows().constFirst();
    EXPECT_TRUE(beforeReset->titleLabel()->text().endsWith(en("copyKindBeforeReset")))
        << beforeReset->titleLabel()->text().toStdString();
    // The stored document has no history; its one day comes from the start on the 4th, which found
    // a routine last used on the 3rd.
    EXPECT_EQ(beforeReset->summaryLabel()->text(),
              QStringLiteral("tasks: 2, check-ins: 0, days of history: 1"));

    // Opens the question afresh from the row each time, then presses the named button.
    const auto answer = [&](const char* button) {
        EXPECT_TRUE(test::click(beforeReset->restoreButton()));
        QWidget* dialog = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            dialog = root.findChild<QWidget*>(QStringLiteral("restoreCopyDialog"));
            return dialog != nullptr && dialog->isVisible();
        }));
        EXPECT_TRUE(test::click(dialog->findChild<QPushButton*>(QString::fromLatin1(button))));
        settle();
    };
    answer("cancelButton");
    EXPECT_EQ(root.state().tasks().size(), 4);  // the default routine stays
    answer("confirmRestoreButton");
    ASSERT_TRUE(waitUntil([&] { return root.state().tasks().size() == 2; }));
    EXPECT_TRUE(waitUntil([&] { return card->rows().size() == 4; }));  // and before the restore
}

TEST_F(DataRecoveryTest, UndoOnTheMessageAfterADeletePutsTheTaskBack) {
    AppRoot& root = startedYesterdayThenToday();
    // Serves again as the expected list after the undo, so the task must return to its old place
    // and not to the end.
    const QStringList before = todaysTaskIds(root);
    ASSERT_EQ(before, QStringList({"Swim lesson", "Read a story"}));
    for (TaskRow* row : root.findChildren<TaskRow*>()) {
        if (row->taskId() == QStringLiteral("Swim lesson")) {
            row->deleteAction()->trigger();
        }
    }
    // The tabs show their messages over themselves.
    SnackHost& snacks = *SnackHost::find(root.findChildren<TaskRow*>().constFirst());
    ASSERT_TRUE(waitUntil([&] { return snacks.currentText() == en("taskDeleted"); }))
        << snacks.currentText().toStdString() << " | " << snacks.pending().join('|').toStdString();
    EXPECT_TRUE(waitUntil([&] { return todaysTaskIds(root) == QStringList({"Read a story"}); }));
    EXPECT_EQ(snacks.actionButton()->text(), en("undo"));
    ASSERT_TRUE(test::click(snacks.actionButton()));
    ASSERT_TRUE(waitUntil([&] { return todaysTaskIds(root) == before; }));
    EXPECT_TRUE(snacks.currentText().isEmpty());
    // Looks at the stored document as well as the rows: the undo must be saved, not only shown.
    EXPECT_EQ(harness.storedDocument().value(QStringLiteral("tasks")).toArray().size(), 2);
}

// Answers the backup file dialog with `path` once it opens.
void chooseFile(AppRoot& root, const QString& path) {
    QFileDialog* dialog = nullptr;
    // A failed ASSERT leaves only this helper; the calling test carries on and fails at a later
    // step.
    ASSERT_TRUE(waitUntil([&] {
        dialog = root.window()->findChild<QFileDialog*>(QStringLiteral("backupFileDialog"));
        return dialog != nullptr && dialog->isVisible();
    }));
    dialog->selectFile(path);
    // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
    // virtual, so the file dialog's own accept still runs.
    static_cast<QDialog*>(dialog)->accept();
    settle();
}

TEST_F(DataRecoveryTest, ABackupIsSavedAndRestoredFromTheCardAndAForeignFileIsRefused) {
    AppRoot& root = startedYesterdayThenToday();
    qobject_cast<MireloHome*>(root.currentScreen())->selectTab(4);
    settle();
    auto* card = root.findChild<SettingsDataCard*>();
    ASSERT_NE(card, nullptr);
    const QString backup = QDir(folder.path()).filePath(QStringLiteral("mine.json"));
    SnackHost& snacks = *SnackHost::find(card);
    // A message covers the bottom of the page for a while: the next click waits for it to go.
    snacks.setDuration(1000);
    const auto messageGone = [&] {
        return waitUntil([&] { return snacks.currentText().isEmpty(); });
    };

    ASSERT_TRUE(test::click(card->saveBackupButton()));
    chooseFile(root, backup);
    ASSERT_TRUE(waitUntil([&] { return snacks.currentText() == en("backupSaved"); }));
    ASSERT_TRUE(QFile::exists(backup));
    ASSERT_TRUE(messageGone());

    // Moves the state away from what the backup holds, so that two tasks at the end can only come
    // from the restore.
    runTask(root.state().resetRoutine());
    const QString foreign = QDir(folder.path()).filePath(QStringLiteral("notes.json"));
    QFile notes(foreign);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // Well-formed JSON, so the refusal has to come from what the file holds and not from a parse
    // error.
    notes.write("{\"shopping\": [\"bread\"]}");
    notes.close();
    const QString before = root.state().documentText();
    ASSERT_TRUE(test::click(card->restoreBackupButton()));
    chooseFile(root, foreign);
    EXPECT_TRUE(waitUntil([&] {
        // The refusal may still be queued behind another message, so either place counts.
        return snacks.currentText() == en("backupNotABackup") ||
               snacks.pending().contains(en("backupNotABackup"));
    }));
    EXPECT_EQ(root.state().documentText(), before);
    ASSERT_TRUE(messageGone());

    ASSERT_TRUE(test::click(card->restoreBackupButton()));
    chooseFile(root, backup);
    QWidget* confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        confirm = root.findChild<QWidget*>(QStringLiteral("restoreBackupDialog"));
        return confirm != nullptr && confirm->isVisible();
    }));
    ASSERT_TRUE(
        test::click(confirm->findChild<QPushButton*>(QStringLiteral("confirmRestoreButton"))));
    ASSERT_TRUE(waitUntil([&] { return root.state().tasks().size() == 2; }));
    EXPECT_EQ(root.state().personalDetails().fullName, QStringLiteral("Ana"));
}

}  // namespace
}  // namespace mirelo::ui
