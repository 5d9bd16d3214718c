/*
 * Checks how a report builder turns a stored state document into the fields of a progress report.
 * The tests build a JSON document, load it into a state at the fixed moment kNow, call buildReport
 * with that same moment and compare the resulting fields. Since nothing here reads the real clock,
 * the dates, the weekday and the order of items come out the same on each run. The last test needs
 * no state and calls the two static helpers directly.
 */
#include <gtest/gtest.h>

#include "core/copy_text.h"
#include "core/evolution_summary_service.h"
#include "loaded_state.h"
#include "report/progress_report_builder.h"

namespace mirelo::report {
namespace {

using core::Json;
using mirelo::test::taskJson;
using test::checkInJson;

// The weekday matters: the weekly task with recurrence "5" must not fall on this day, or the
// expected routine lists would gain an entry.
const QDateTime kNow(QDate(2025, 6, 3), QTime(9, 5));  // a Tuesday

// Gives the base document that the tests adapt. The tasks are deliberately not in time order, and
// they include one with neither label nor custom name and one that is not due on kNow's day.
Json document(const char* language) {
    Json doc = Json::object();
    doc["localeCode"] = language;
    // Same day as kNow, so the completed flags below count for the day being reported.
    doc["lastRoutineDate"] = "2025-06-03";
    doc["tasks"] = Json::array({
        taskJson("night", "night", "21:00", false, {.labelKey = "taskHygiene"}),
        taskJson("wake-up", "morning", "07:00", true, {.labelKey = "taskWakeUp"}),
        taskJson("yoga", "afternoon", "17:30", false, {.customName = "  Yoga  "}),
        taskJson("blank", "school_work", "10:00", true, {.labelKey = "", .customName = ""}),
        taskJson("friday", "morning", "08:00", false,
                 {.customName = "Swim", .scheduleType = "weekly", .recurrence = "5"}),
    });
    doc["personalDetails"] = {
        {"fullName", "  Rita Sousa "}, {"ageRange", "teen"}, {"primaryGoal", "school"}};
    return doc;
}

TEST(ProgressReportBuilder, GathersTodaysRoutineProfileAndSummaryInTheLanguage) {
    Json doc = document("en");
    doc["checkIns"] = Json::array(
        {checkInJson(kNow.addDays(-1), "distressed", "low", "high", "sleepBad", " tired ")});
    test::LoadedState loaded(doc, kNow);
    const core::CopyText english(QStringLiteral("en"));
    // Looks expected labels up by key, so rewording the English copy does not break these
    // comparisons.
    const auto t = [&](const char* key) { return english.t(QString::fromLatin1(key)); };

    const PdfProgressReport report = ProgressReportBuilder(*loaded.state).buildReport(kNow);
    EXPECT_EQ(report.generatedAt, kNow);
    // The stored name keeps its outer spaces, whereas the custom task name "  Yoga  " is expected
    // trimmed below.
    EXPECT_EQ(report.userName, QStringLiteral("  Rita Sousa "));
    EXPECT_EQ(report.profileLine, QStringLiteral(u"Age group: Teenager · Main goal: Study"));
    // Sorted by time, not in stored order. "Swim" is missing because it is not due on a Tuesday,
    // and the task without any name stays in the list with an empty title.
    const QList<PdfRoutineItem> expected{
        {"07:00", t("taskWakeUp"), t("sectionMorning"), true},
        {"10:00", QString(), t("sectionSchoolWork"), true},
        {"17:30", "Yoga", t("sectionAfternoon"), false},
        {"21:00", t("taskHygiene"), t("sectionNight"), false},
    };
    EXPECT_EQ(report.routineItems, expected);
    // Two of the four listed tasks are completed, 2 / 4 = 50; counting "Swim" as well would give
    // 40.
    EXPECT_EQ(report.completionPercent, 50);

    // Must stop the test on a mismatch, because first() on an empty list is invalid.
    ASSERT_EQ(report.checkIns.size(), 1);
    const PdfCheckInItem& checkIn = report.checkIns.first();
    EXPECT_EQ(checkIn.date, kNow.addDays(-1));
    EXPECT_EQ(checkIn.moodLabel, t("feelingDistressed"));
    EXPECT_EQ(checkIn.energyLabel, QStringLiteral("Low"));
    EXPECT_EQ(checkIn.stressLabel, t("high"));
    EXPECT_EQ(checkIn.sleepLabel, t("sleepBad"));
    EXPECT_EQ(checkIn.note, QStringLiteral(" tired "));
    // 02/06 is the day before kNow, the date of the one high-stress check-in. Unlike the labels,
    // this text and the suggested focus are expected in Portuguese even for an "en" document.
    EXPECT_TRUE(
        report.summaryText.startsWith(QStringLiteral("Os dias com maior stress foram 02/06.")));
    EXPECT_EQ(
        report.suggestedFocus,
        QStringLiteral(u"Simplificar a rotina da manhã e proteger a preparação para dormir."));
}

// With "Swim" as the sole task, Tuesday's routine is empty and its percentage must be 0 rather
// than a division by zero. The suggested focus then rests on the history, where 1 of 4 and 2 of 5
// tasks were completed.
TEST(ProgressReportBuilder, WithoutTasksTodayTheSummaryStillReadsTheHistory) {
    Json doc = document("pt");
    doc["tasks"] = Json::array(
        {taskJson("friday", "morning", "08:00", false,
                  {.customName = "Swim", .scheduleType = "weekly", .recurrence = "5"})});
    doc["history"] = Json::array({
        {{"date", "2025-06-02"}, {"totalTasks", 4}, {"completedTasks", 1}},
        {{"date", "2025-06-01"}, {"totalTasks", 5}, {"completedTasks", 2}},
    });
    test::LoadedState loaded(doc, kNow);

    const PdfProgressReport report = ProgressReportBuilder(*loaded.state).buildReport(kNow);
    EXPECT_TRUE(report.routineItems.isEmpty());
    EXPECT_EQ(report.completionPercent, 0);
    EXPECT_EQ(report.suggestedFocus,
              QStringLiteral(
                  u"Reduzir o número de passos da rotina e escolher prioridades mais realistas."));
}

// Runs once with more check-ins than the limit of seven and once with fewer, so both the cut and
// the short list are covered.
TEST(ProgressReportBuilder, ListsTheSevenNewestCheckInsNewestFirstWhateverTheirAge) {
    for (const int stored : {10, 3}) {
        Json doc = document("pt");
        doc["checkIns"] = Json::array();
        for (int i = 0; i < stored; ++i) {
            // Stored out of order and spread over months, all kept by the retention rule.
            const QDateTime at = kNow.addDays(-(i * 37 % stored) * 20).addSecs(-3600);
            // Multiplying by 37 modulo the count visits each index once, as 37 shares no factor
            // with 10 or 3. For 10 the day steps run 0, 7, 4, 1 and so on, times 20 days.
            doc["checkIns"].push_back(checkInJson(at, "good", "medium", "medium", "sleepOk"));
        }
        test::LoadedState loaded(doc, kNow);
        const PdfProgressReport report = ProgressReportBuilder(*loaded.state).buildReport(kNow);
        ASSERT_EQ(report.checkIns.size(), std::min(stored, 7));
        for (qsizetype i = 0; i < report.checkIns.size(); ++i) {
            // Newest first means steps of 20 days back from an hour before kNow: for ten stored
            // entries, days 0 to 120 remain and 140 to 180 are dropped.
            EXPECT_EQ(report.checkIns[i].date, kNow.addDays(-i * 20).addSecs(-3600)) << stored;
        }
    }
}

// "study" and "school" share one label, and an unknown goal such as "dance" falls back to the
// routine label. The time 23:59 checks that the file name keeps the local day up to its last
// minute.
TEST(ProgressReportBuilder, GoalKeysAndFileName) {
    const std::vector<std::pair<const char*, const char*>> goals{
        {"focus", "goalFocus"}, {"autonomy", "goalAutonomy"}, {"calm", "goalCalm"},
        {"sleep", "goalSleep"}, {"study", "goalSchool"},      {"school", "goalSchool"},
        {"work", "goalWork"},   {"routine", "goalRoutine"},   {"dance", "goalRoutine"},
    };
    for (const auto& [goal, key] : goals) {
        SCOPED_TRACE(goal);
        EXPECT_EQ(ProgressReportBuilder::primaryGoalLabelKey(QString::fromLatin1(goal)),
                  QString::fromLatin1(key));
    }
    EXPECT_EQ(ProgressReportBuilder::reportFileName(QDateTime(QDate(2025, 6, 3), QTime(23, 59))),
              QStringLiteral("mirelo-resumo-2025-06-03.pdf"));
}

}  // namespace
}  // namespace mirelo::report
