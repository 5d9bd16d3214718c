/*
 * Fills a whole document with very long and awkward texts and checks that the window still holds
 * everything at several widths and languages. Each case starts the app once, resizes it, and then
 * visits the six tabs, the task editor, the reset question, the tools page and the two pages
 * opened from it. After each step the event loop settles and the same check measures the widgets
 * then visible. Dialogs and pages are closed again before the next step, because the later steps
 * look for the one on top.
 */
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QScrollBar>

#include "ui/home/mirelo_home.h"
#include "ui/settings/routine_tool_row.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/settings_routine_card.h"
#include "ui/settings/settings_tools_card.h"
#include "ui/tools/tool_link_card.h"
#include "ui/tools/tools_page.h"
#include "ui/widgets/app_dialog.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/icon_button.h"
#include "ui/widgets/page_stack.h"
#include "ui_test_support.h"

namespace mirelo::ui {
namespace {

// The worst a person writes: a held key, a pasted paragraph, other scripts, joined emoji.
const QString kLongWord = QString(500, QLatin1Char('W'));
// Runs from right to left, unlike the other texts.
const QString kArabic = QStringLiteral("مرحبا بكم في روتين اليوم، خطوة بخطوة وبهدوء تام");
// Has no spaces, so a line can only break between the characters themselves.
const QString kChinese = QStringLiteral("今天早上整理书包然后安静地阅读十五分钟再出门上学");
const QString kEmoji =
    QStringLiteral("👨‍👩‍👧‍👦🧑🏽‍🦯🏳️‍🌈").repeated(60);
// The sentence has 56 characters with its final space; 36 of them make 2016, cut to 2000. Unlike
// the long word it has ordinary spaces where a line can wrap.
const QString kLongNote = QStringLiteral("Um dia com altos e baixos, respirámos fundo e seguimos. ")
                              .repeated(36)
                              .left(2000);

// Copies the strings above, so it must stay below them: globals in one source file are built in
// the order they are written.
const QString kTexts[] = {kLongWord, kLongNote, kArabic, kChinese, kEmoji};

// The hour is 7 + 3 × index, padded to two digits: index 0 gives 07:15 and index 4 gives 19:15.
// Index 5 is the last that makes a real hour, 22. Even indexes are completed, so both looks of a
// row appear.
QJsonObject task(int index, const char* category, const QString& name) {
    return {{QStringLiteral("id"), QStringLiteral("long-%1").arg(index)},
            {QStringLiteral("category"), QString::fromLatin1(category)},
            {QStringLiteral("customName"), name},
            {QStringLiteral("time"),
             QStringLiteral("%1:15").arg(7 + index * 3, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("scheduleType"), QStringLiteral("daily")},
            {QStringLiteral("isCustom"), true},
            {QStringLiteral("completed"), index % 2 == 0}};
}

// The day counts down from the 4th: index 0 is 2025-03-04 and index 3 is 2025-03-01. Index 4 would
// give day 00, so no more than four can be made.
QJsonObject checkIn(int index, const QString& note) {
    return {
        {QStringLiteral("id"), QStringLiteral("check-in-%1").arg(index)},
        {QStringLiteral("createdAt"), QStringLiteral("2025-03-0%1T08:00:00.000").arg(4 - index)},
        {QStringLiteral("moodId"), QStringLiteral("good")},
        {QStringLiteral("energy"), QStringLiteral("medium")},
        {QStringLiteral("stress"), QStringLiteral("low")},
        {QStringLiteral("sleep"), QStringLiteral("sleepOk")},
        {QStringLiteral("note"), note}};
}

// Every field a person fills, filled with the worst texts.
QJsonObject worstDocument(const QString& language) {
    // One section for each text in kTexts; "night" appears twice to make up five.
    const char* sections[] = {"morning", "school_work", "afternoon", "night", "night"};
    QJsonArray tasks;
    QJsonArray checkIns;
    QJsonArray names;
    for (int i = 0; i < 5; ++i) {
        tasks.append(task(i, sections[i], kTexts[i]));
        names.append(kTexts[i]);
    }
    for (int i = 0; i < 4; ++i) {
        checkIns.append(checkIn(i, kTexts[i]));
    }
    QJsonObject profile;
    const char* fields[] = {
        "fullName",         "email",     "caregiverName", "caregiverPhone", "contact",
        "emergencyContact", "allergies", "medications",   "medicalNotes",   "sensoryPreferences"};
    int field = 0;
    for (const char* name : fields) {
        // Ten fields share five texts, so the remainder goes round twice: "fullName" takes text 0
        // and "contact", the fifth, takes text 4.
        profile.insert(QString::fromLatin1(name), kTexts[field++ % 5]);
    }
    profile.insert(QStringLiteral("fullName"), kLongWord);
    // insert replaces the earlier value: as the fourth field this one had the Chinese text, and
    // now it has the word that cannot wrap at a space.
    profile.insert(QStringLiteral("caregiverPhone"), kLongWord);
    const QJsonObject history{{QStringLiteral("date"), QStringLiteral("2025-03-03")},
                              {QStringLiteral("totalTasks"), 5},
                              {QStringLiteral("completedTasks"), 5},
                              {QStringLiteral("completedTaskNames"), names}};
    return {{QStringLiteral("localeCode"), language},
            {QStringLiteral("welcomeCompleted"), true},
            {QStringLiteral("privacyAccepted"), true},
            {QStringLiteral("lastRoutineDate"), QStringLiteral("2025-03-04")},
            {QStringLiteral("tasks"), tasks},
            {QStringLiteral("checkIns"), checkIns},
            {QStringLiteral("history"), QJsonArray{history}},
            {QStringLiteral("personalDetails"), profile},
            {QStringLiteral("clinicPatientEmail"), kLongWord + QStringLiteral("@example.org")}};
}

QString describe(const QWidget* widget) {
    return QStringLiteral("%1 '%2' %3 px")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
        .arg(widget->width());
}

// No widget shown in the window reaches past its sides, and every page scrolls down only.
void expectFitsWindow(QWidget& window, const QString& where) {
    // Gathers every offender first, so one failure names them all.
    QStringList outside;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // A widget that is a window of its own is not bound by this window's sides, and a hidden
        // one may not have been laid out.
        if (!widget->isVisible() || widget->isWindow()) {
            continue;
        }
        // The position is taken in window coordinates, whatever the nesting. In a 600 px window, a
        // widget at 20 that is 590 wide ends at 610 and is reported; one at 0 that is 600 wide
        // fits exactly.
        const int left = widget->mapTo(&window, QPoint(0, 0)).x();
        if (left < 0 || left + widget->width() > window.width()) {
            outside.append(describe(widget));
        }
    }
    EXPECT_TRUE(outside.isEmpty())
        << qPrintable(where) << ": " << qPrintable(outside.join(QStringLiteral(", ")));
    for (auto* area : window.findChildren<QAbstractScrollArea*>()) {
        if (!area->isVisible()) {
            continue;
        }
        // Also catches content too wide for an area that is itself narrower than the window, which
        // the check above would let pass.
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << qPrintable(where);
        const auto* scroll = qobject_cast<QScrollArea*>(area);
        if (scroll != nullptr && scroll->widget() != nullptr) {
            // The part that does not fit must be reachable by scrolling: 1500 px of content in a
            // 700 px viewport needs a range of at least 800. When the content is shorter this is
            // negative and the check holds.
            const int hidden = scroll->widget()->height() - scroll->viewport()->height();
            EXPECT_GE(scroll->verticalScrollBar()->maximum(), hidden) << qPrintable(where);
        }
    }
}

// Returns the first visible dialog, or null. That is only clear while one is open, so the test
// rejects each dialog and settles before it opens the next.
AppDialog* openDialog(QWidget& window) {
    for (auto* dialog : window.findChildren<AppDialog*>()) {
        if (dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

struct Case {
    const char* language;
    int width;
};

class LongText : public testing::TestWithParam<Case> {};

TEST_P(LongText, NoScreenGrowsWiderThanTheWindow) {
    test::RootHarness harness;
    harness.storeDocument(worstDocument(QString::fromLatin1(GetParam().language)));
    AppRoot& root = harness.start();
    root.resize(GetParam().width, 720);
    test::settle();
    auto* home = qobject_cast<MireloHome*>(root.currentScreen());
    ASSERT_NE(home, nullptr);

    const QString size = QStringLiteral(" at %1 px").arg(GetParam().width);
    for (int tab = 0; tab < 6; ++tab) {
        home->selectTab(tab);
        test::settle();
        expectFitsWindow(root, QStringLiteral("tab %1").arg(tab) + size);
    }

    // The loop above ended on tab 5, while the buttons used from here on are on the settings tab.
    home->selectTab(4);
    test::settle();
    auto* settings = qobject_cast<SettingsPage*>(home->tabScreen(4));
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(settings->routineCard()->rows().isEmpty());
    settings->routineCard()->rows().first()->editButton()->click();
    test::settle();
    AppDialog* editor = openDialog(root);
    ASSERT_NE(editor, nullptr);
    expectFitsWindow(root, QStringLiteral("task editor") + size);
    editor->reject();
    test::settle();

    settings->routineCard()->resetButton()->click();
    test::settle();
    AppDialog* question = openDialog(root);
    ASSERT_NE(question, nullptr);
    expectFitsWindow(root, QStringLiteral("restore question") + size);
    question->reject();
    test::settle();

    settings->toolsCard()->button()->click();
    test::settle();
    PageStack* pages = PageStack::of(settings);
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(pages->top(), nullptr);
    // Searches only the page now on top, so it also proves that the click opened the tools page
    // there.
    auto* tools = pages->top()->findChild<ToolsPage*>();
    ASSERT_NE(tools, nullptr);
    expectFitsWindow(root, QStringLiteral("tools and export") + size);

    for (ToolLinkCard* card : {tools->templatesCard(), tools->progressCard()}) {
        // Remembered to prove that the click put a new page on top. Otherwise the check would
        // measure the tools page again and the pop would remove it.
        FullPage* toolsPage = pages->top();
        card->button()->click();
        test::settle();
        ASSERT_NE(pages->top(), toolsPage);
        expectFitsWindow(root, card->objectName() + size);
        pages->pop(pages->top());
        test::settle();
    }
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndWidths, LongText,
                         testing::Values(Case{"pt", 600}, Case{"pt", 1280}, Case{"en", 600},
                                         Case{"fr", 1280}),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Gives names such as "pt_600". GoogleTest accepts only letters,
                             // digits and underscores here, so a code like "pt-BR" would need its
                             // hyphen replaced.
                             return std::string(info.param.language) + "_" +
                                    std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace mirelo::ui
