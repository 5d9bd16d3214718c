#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/app_state.h"
#include "core/check_in_entry.h"
#include "core/file_preferences_store.h"
#include "core/personal_details.h"
#include "core/routine_templates.h"
#include "core/state_copies.h"
#include "support/run_task.h"
#include "support/state_parts.h"
#include "support/task_json.h"

namespace mirelo::test {
namespace {

using core::AppActionException;
using core::CopyKind;
using core::Json;
using core::StateCopyInfo;

// A person's data as saved on Monday 2025-03-03: in English, past the welcome, with two tasks of
// their own, a profile and a check-in.
Json personsDocument() {
    core::PersonalDetails details;
    details.fullName = QStringLiteral("Ana");
    const core::CheckInEntry checkIn{.id = QStringLiteral("c1"),
                                     .createdAt = QStringLiteral("2025-03-03T18:00:00.000")};
    return {{"localeCode", "en"},
            {"welcomeCompleted", true},
            {"privacyAccepted", true},
            {"tasks", Json::array({taskJson("swim", "afternoon", "16:00", true),
                                   taskJson("read", "night", "21:00")})},
            {"checkIns", Json::array({checkIn.toJson()})},
            {"personalDetails", details.toJson()},
            {"lastRoutineDate", "2025-03-03"}};
}

// A data folder on disk with its store and its copies, and a clock to move across days.
class StateCopiesTest : public ::testing::Test, protected StateParts {
  protected:
    StateCopiesTest() : StateParts(FakeClock::microsAt(2025, 3, 3, 9, 0)) {}
    ~StateCopiesTest() override { state.reset(); }

    // A start of the app on the given day of March 2025.
    core::AppState& startOn(int day, int hour = 9) {
        clock.setLocal(2025, 3, day, hour);
        buildState({.preferences = &store, .copies = &copies});
        runTask(state->load());
        return *state;
    }
    void writeFile(const QByteArray& bytes) const {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("preferences.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray fileBytes() const {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("preferences.json")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void storePersonsData() {
        runTask(store.write(documentKey(), QString::fromStdString(personsDocument().dump())));
    }
    QList<StateCopyInfo> copiesOf(CopyKind kind) const {
        QList<StateCopyInfo> found;
        for (const StateCopyInfo& copy : copies.list()) {
            if (copy.kind == kind) {
                found.append(copy);
            }
        }
        return found;
    }

    QTemporaryDir folder;
    core::FilePreferencesStore store{folder.path()};
    core::StateCopies copies{folder.path()};
};

// The file damaged two ways: cut short by a sync tool, and a plain key of the wrong type. Either
// way the next start says so, and the copy of the day before brings everything back.
TEST_F(StateCopiesTest, ADamagedFileIsToldAndTheNewestCopyBringsThePersonsDataBack) {
    const struct {
        const char* name;
        std::function<QByteArray(const QByteArray&)> damage;
    } cases[] = {
        {"truncated", [](const QByteArray& bytes) { return bytes.left(bytes.size() / 2); }},
        {"wrong-typed key",
         [](const QByteArray& bytes) {
             Json stored = Json::parse(bytes.toStdString());
             Json document = Json::parse(stored[core::AppState::kDocumentKey].get<std::string>());
             document["clinicPatientId"] = "x";
             stored[core::AppState::kDocumentKey] = document.dump();
             return QByteArray::fromStdString(stored.dump());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const StateCopyInfo& copy : copies.list()) {
            QFile::remove(QDir(folder.path()).filePath(copy.id));
        }
        storePersonsData();
        startOn(3);
        ASSERT_EQ(copiesOf(CopyKind::Daily).size(), 1);
        EXPECT_FALSE(state->startDamage());

        writeFile(c.damage(fileBytes()));
        core::AppState& damaged = startOn(4);
        ASSERT_TRUE(damaged.startDamage());
        EXPECT_TRUE(damaged.startDamage()->fellBack);
        EXPECT_TRUE(QFile::exists(damaged.startDamage()->keptCopyPath));
        // The welcome is not shown again, and the language stays the person's.
        EXPECT_TRUE(damaged.welcomeCompleted());
        EXPECT_TRUE(damaged.privacyAccepted());
        EXPECT_EQ(damaged.localeCode(), QStringLiteral("en"));
        EXPECT_EQ(damaged.tasks(), core::AppState::defaultTasks());
        // What a damaged start saved is not taken for a good copy of the day.
        EXPECT_FALSE(copies.hasDailyCopyOf(QStringLiteral("2025-03-04")));

        runTask(damaged.restoreCopy(copiesOf(CopyKind::Daily).constFirst().id));
        EXPECT_FALSE(damaged.startDamage());
        ASSERT_EQ(damaged.tasks().size(), 2);
        EXPECT_EQ(damaged.tasks().at(0).id, QStringLiteral("swim"));
        EXPECT_EQ(damaged.personalDetails().fullName, QStringLiteral("Ana"));
        ASSERT_EQ(damaged.checkIns().size(), 1);
        EXPECT_EQ(damaged.checkIns().constFirst().id, QStringLiteral("c1"));
        // Saved: the next start finds all of it and nothing to tell.
        core::AppState& next = startOn(4, 12);
        EXPECT_FALSE(next.startDamage());
        EXPECT_EQ(next.personalDetails().fullName, QStringLiteral("Ana"));
        EXPECT_EQ(next.tasks().size(), 2);
    }
}

TEST_F(StateCopiesTest, OneCopyADayOfTheFirstSaveKeptForTheLastSevenDays) {
    for (int day = 1; day <= 9; ++day) {
        startOn(day);
        runTask(state->setLocale(QStringLiteral("fr")));  // a second save the same day
    }
    const QList<StateCopyInfo> kept = copies.list();
    ASSERT_EQ(kept.size(), 7);
    EXPECT_EQ(kept.constFirst().dayKey(), QStringLiteral("2025-03-09"));
    EXPECT_EQ(kept.constLast().dayKey(), QStringLiteral("2025-03-03"));
    // The first save of the day, made before the language changed.
    const Json first = Json::parse(copies.read(kept.constFirst().id).toStdString());
    EXPECT_EQ(first["lastRoutineDate"], "2025-03-09");
    EXPECT_EQ(first["localeCode"], "fr");  // set the day before
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFile::permissions(QDir(folder.path()).filePath(kept.constFirst().id)) & others);
}

TEST_F(StateCopiesTest, WhatIsReplacedIsKeptAsACopyFirst) {
    storePersonsData();
    startOn(3);
    const struct {
        const char* name;
        CopyKind kind;
        std::function<QCoro::Task<>(core::AppState&)> replace;
    } cases[] = {
        {"default routine", CopyKind::BeforeReset,
         [](core::AppState& s) { return s.resetRoutine(); }},
        {"template", CopyKind::BeforeTemplate,
         [](core::AppState& s) { return s.applyRoutineTemplate(core::routineTemplates()[0]); }},
        {"restore", CopyKind::BeforeRestore,
         [this](core::AppState& s) { return s.restoreCopy(copies.list().constLast().id); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock.advanceMicros(1000);
        const QString before = state->documentText();
        runTask(c.replace(*state));
        const QList<StateCopyInfo> kept = copiesOf(c.kind);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(copies.read(kept.constFirst().id), before);
    }
    // The restore of the day's first copy brought the person's own tasks back.
    EXPECT_EQ(state->tasks().size(), 2);
}

TEST_F(StateCopiesTest, ACopyThatCannotBeReadIsRefusedAndNothingChanges) {
    storePersonsData();
    startOn(3);
    const QList<QString> damaged = {QStringLiteral("{\"tasks\": [{\"id\": \"a\""),
                                    QStringLiteral("{\"tasks\": [{\"id\": 5}]}"),
                                    QStringLiteral("[]")};
    for (const QString& text : damaged) {
        SCOPED_TRACE(text.toStdString());
        clock.advanceMicros(1000);
        const StateCopyInfo bad = copies.keep(text, CopyKind::Daily, clock.now());
        const QString before = state->documentText();
        const QByteArray onDisk = fileBytes();
        try {
            runTask(state->restoreCopy(bad.id));
            ADD_FAILURE() << "the copy was restored";
        } catch (const AppActionException& refusal) {
            EXPECT_EQ(refusal.messageKey(), QStringLiteral("restoreUnreadable"));
        }
        EXPECT_EQ(state->documentText(), before);
        EXPECT_EQ(fileBytes(), onDisk);
        EXPECT_TRUE(copiesOf(CopyKind::BeforeRestore).isEmpty());
    }
    EXPECT_THROW(runTask(state->restoreCopy(QStringLiteral("../preferences.json"))),
                 AppActionException);
}

}  // namespace
}  // namespace mirelo::test
