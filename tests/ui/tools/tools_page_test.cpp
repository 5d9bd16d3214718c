/*
 * Checks the tools page in two ways: on its own, where changes to language, profile, feeling,
 * tasks and alerts must show in its cards, and on a page stack, where it opens further screens and
 * is returned to. The fixture builds one page on first use and hands out the same one afterwards,
 * so later changes test that a live page updates. Changes go through the app state, and the queued
 * work is run before any label is read.
 */
#include <QLabel>

#include "core/detached_task.h"
#include "core/personal_details.h"
#include "core/routine_templates.h"
#include "support/widget_actions.h"
#include "tools_screen_fixture.h"
#include "ui/progress/evolution_page.h"
#include "ui/routine/template_card.h"
#include "ui/routine/templates_orvane_page.h"
#include "ui/tools/tool_link_card.h"
#include "ui/tools/tools_screen.h"
#include "ui/widgets/app_dialog.h"
#include "ui/widgets/full_page.h"
#include "ui/widgets/page_stack.h"

namespace mirelo::ui {
namespace {

class ToolsPageTest : public test::ToolsScreenTest {
  protected:
    // Starts from the details already stored, so the fields not named here keep their values.
    void saveProfile(const QString& fullName, const QString& supportLevel) {
        core::PersonalDetails details = state->personalDetails();
        details.fullName = fullName;
        details.supportLevel = supportLevel;
        test::runTask(state->savePersonalDetails(details));
        test::settle();
    }

    // The four default tasks and one more, the first three of them ticked.
    void fiveTasksThreeTicked() {
        // With the four defaults this makes five, and the three toggles below then give the 3/5
        // that the console is expected to show.
        addDailyTask(QStringLiteral("Ler"), QStringLiteral("16:00"));
        const QList<core::TaskItem> tasks = state->visibleTasksFor(state->now());
        ASSERT_EQ(tasks.size(), 5);
        // toggleTask is given ids from the list read before the loop, so ticking one task cannot
        // shift which one comes next. It flips a task, so this ticks them only because they start
        // out unticked.
        for (int i = 0; i < 3; ++i) {
            test::runTask(state->toggleTask(tasks.at(i).id));
        }
        test::settle();
    }

    // Gives the titles in the fixed order listed here, with the SOS row last, so last() can stand
    // for it. isVisible() also needs the window around the rows to be shown.
    QStringList visibleRowTitles() {
        QStringList titles;
        for (InfoRow* row : {console().profileRow(), console().feelingRow(), console().todayRow(),
                             console().sosRow()}) {
            if (row->isVisible()) {
                titles.append(row->titleLabel()->text());
            }
        }
        return titles;
    }
};

TEST_F(ToolsPageTest, ShowsTheFourCardsInOrderInTheLanguageChosen) {
    setLanguage("en");
    // The widgets are compared by address, so this pins down both the order of the layout and that
    // these very objects are in it.
    const QList<QWidget*> expected = {tools().templatesCard(), tools().progressCard(), &console(),
                                      &panel()};
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tools().parts()->itemAt(i)->widget(), expected.at(i)) << i;
    }
    EXPECT_EQ(tools().templatesCard()->button()->text(), QStringLiteral("Browse templates"));
    EXPECT_EQ(tools().progressCard()->button()->text(), QStringLiteral("View progress"));
    EXPECT_EQ(panel().saveButton()->text(), QStringLiteral("Save or print"));

    setLanguage("pt");
    EXPECT_EQ(tools().templatesCard()->button()->text(), QStringLiteral("Ver templates"));
    EXPECT_EQ(panel().shareButton()->text(), QStringLiteral("Partilhar PDF"));
    // Nothing has been ticked, so the four default tasks give 0/4.
    EXPECT_EQ(rowText(console().todayRow()), QStringLiteral("Rotina de hoje | 0/4 concluídas"));
}

TEST_F(ToolsPageTest, TheConsoleSumsUpTheDay) {
    setLanguage("en");
    // A name of spaces counts as no name: the row falls back to its general title instead of
    // showing a blank one.
    saveProfile(QStringLiteral("   "), QStringLiteral("moderate"));
    fiveTasksThreeTicked();
    EXPECT_EQ(rowText(console().profileRow()),
              QStringLiteral("Support profile | Support level: Moderate support"));
    EXPECT_EQ(rowText(console().feelingRow()), tr("feelingGood") + " | " + tr("feelingGoodMsg"));
    EXPECT_EQ(rowText(console().todayRow()), QStringLiteral("Today's routine | 3/5 completed"));
    // Only the language changes here; the count must stay 3/5 while the words around it are
    // replaced.
    setLanguage("pt");
    EXPECT_EQ(console().todayRow()->bodyLabel()->text(), QStringLiteral("3/5 concluídas"));

    test::runTask(state->updateFeeling(QStringLiteral("overwhelmed")));
    test::settle();
    EXPECT_EQ(rowText(console().feelingRow()),
              tr("feelingOverwhelmed") + " | " + tr("feelingOverwhelmedMsg"));
}

TEST_F(ToolsPageTest, SupportLevelsAndNamesAsStored) {
    setLanguage("en");
    struct Case {
        const char* name;
        const char* level;
        const char* expected;
    };
    // Names lose their outer spaces, and a level that is empty or unknown is shown as moderate:
    // "extreme" gives "Moderate support", just as "" does.
    const Case cases[] = {
        {"  Ana Sousa ", "severe", "Ana Sousa | Support level: High support"},
        {"Ana", "low", "Ana | Support level: Low support"},
        {"Ana", "", "Ana | Support level: Moderate support"},
        {"Ana", "extreme", "Ana | Support level: Moderate support"},
    };
    for (const Case& c : cases) {
        saveProfile(QString::fromUtf8(c.name), QString::fromUtf8(c.level));
        EXPECT_EQ(rowText(console().profileRow()), QString::fromUtf8(c.expected)) << c.level;
    }
}

TEST_F(ToolsPageTest, TheLastSosRowComesWithTheFirstAlertShowingTheRawTimestamp) {
    setLanguage("en");
    // Without an alert there are three rows: profile, feeling and today's routine.
    EXPECT_EQ(visibleRowTitles().size(), 3);
    // Moved on from the fixture's 10:00, so the timestamp checked below can only come from the
    // moment of sending.
    clock.setLocal(2025, 3, 4, 10, 7);
    test::runTask(state->sendSos());
    test::settle();
    ASSERT_EQ(visibleRowTitles().size(), 4);
    EXPECT_EQ(visibleRowTitles().last(), QStringLiteral("Send SOS alert"));
    EXPECT_EQ(console().sosRow()->bodyLabel()->text(), state->lastSosAt());
    // Only the part up to the seconds is fixed; whatever follows it in the timestamp is left open.
    EXPECT_TRUE(state->lastSosAt().startsWith(QLatin1String("2025-03-04T10:07:00")));
}

TEST_F(ToolsPageTest, OpensOnThePageStackAndComesBackFromTemplatesWithTheNewRoutine) {
    setLanguage("en");
    auto* opener = new QWidget();
    show(opener);
    // Started without waiting for it to end, so the test can go on to drive the screen; a depth of
    // 1 tells that the page is open.
    core::startDetached(openToolsScreen(opener, toolsScope()), "tools screen");
    PageStack* pages = PageStack::of(opener);
    ASSERT_TRUE(test::waitUntil([pages] { return pages->depth() == 1; }));
    FullPage* toolsPage = pages->top();
    EXPECT_EQ(toolsPage->title(), QStringLiteral("Tools"));
    // Switched while the page is open, so its title has to follow without the page being opened
    // again.
    setLanguage("fr");
    EXPECT_EQ(toolsPage->title(), QStringLiteral("Outils"));
    auto* page = qobject_cast<ToolsPage*>(toolsPage->body());
    ASSERT_NE(page, nullptr);
    test::runTask(state->toggleTask(state->visibleTasksFor(state->now()).first().id));
    test::settle();
    EXPECT_EQ(page->console()->todayRow()->bodyLabel()->text(), QStringLiteral("1/4 terminées"));

    ASSERT_TRUE(test::click(page->templatesCard()->button()));
    ASSERT_TRUE(test::waitUntil([pages] { return pages->depth() == 2; }));
    auto* templates = qobject_cast<TemplatesOrvanePage*>(pages->top()->body());
    ASSERT_NE(templates, nullptr);
    TemplateCard* weekend = nullptr;
    for (TemplateCard* card : templates->cards()) {
        // Picked by id, since the position of a card may change and its title depends on the
        // language.
        if (QLatin1String(card->routineTemplate().id) == QLatin1String("weekend")) {
            weekend = card;
        }
    }
    ASSERT_NE(weekend, nullptr);
    ASSERT_TRUE(test::click(weekend->useButton()));
    auto* dialog = openDialog<AppDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(test::click(dialog->findChild<QPushButton*>(QStringLiteral("replaceButton"))));
    // A function and not a stored number: it has to count the tasks after the routine is replaced,
    // and at this point the old ones may still be there.
    const auto templateTasks = [this] { return state->visibleTasksFor(state->now()).size(); };
    // The replacement runs on after the click. A first task whose id starts with "template" shows
    // that the new routine has arrived.
    ASSERT_TRUE(test::waitUntil([this] {
        return !state->tasks().isEmpty() &&
               state->tasks().first().id.startsWith(QLatin1String("template"));
    })) << qPrintable(state->tasks().first().id);
    ASSERT_TRUE(test::click(pages->top()->backButton()));
    ASSERT_TRUE(test::waitUntil([pages] { return pages->depth() == 1; }));
    EXPECT_TRUE(page->isVisible());
    // This is the page opened at the start, which lay covered while the routine changed. The one
    // task ticked earlier is gone with the old routine, so the count starts again at 0.
    EXPECT_EQ(page->console()->todayRow()->bodyLabel()->text(),
              QStringLiteral("0/%1 terminées").arg(templateTasks()));

    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([pages] { return pages->depth() == 0; }));
    EXPECT_TRUE(opener->isVisible());
}

TEST_F(ToolsPageTest, TheProgressCardOpensTheProgressScreenAndBackComesHere) {
    auto* opener = new QWidget();
    show(opener);
    core::startDetached(openToolsScreen(opener, toolsScope()), "tools screen");
    PageStack* pages = PageStack::of(opener);
    ASSERT_TRUE(test::waitUntil([pages] { return pages->depth() == 1; }));
    auto* page = qobject_cast<ToolsPage*>(pages->top()->body());
    ASSERT_NE(page, nullptr);

    ASSERT_TRUE(test::click(page->progressCard()->button()));
    ASSERT_TRUE(test::waitUntil([pages] { return pages->depth() == 2; }));
    // No language is set in this test, so the title is expected in Portuguese.
    EXPECT_EQ(pages->top()->title(), QStringLiteral("Evolução"));
    EXPECT_NE(qobject_cast<EvolutionPage*>(pages->top()->body()), nullptr);
    ASSERT_TRUE(test::click(pages->top()->backButton()));
    ASSERT_TRUE(test::waitUntil([pages] { return pages->depth() == 1; }));
    EXPECT_TRUE(page->isVisible());
}

}  // namespace
}  // namespace mirelo::ui
