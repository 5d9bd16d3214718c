/*
 * Holds the fixed table of tabs and makes a tab's page through the factory stored in its row. A
 * row's position is the tab's index in the home shell, and the Today row must stay first because
 * MireloHome::revealTodayTask selects index 0.
 */
#include "ui/home/home_tabs.h"

#include "ui/clinic/clinic_link_page.h"
#include "ui/routine/add_task_page.h"
#include "ui/routine/today_page.h"
#include "ui/settings/settings_page.h"
#include "ui/wellbeing/calm_page.h"
#include "ui/wellbeing/check_in_page.h"

namespace mirelo::ui {
namespace {

// Gives each page type the same plain function signature, so its address fits TabPageFactory.
template <typename Page>
QWidget* makePage(const AppScope& scope, QWidget* parent) {
    return new Page(scope, parent);
}

// Each tab's screen is plugged in here.
constexpr std::array<HomeTab, 6> kHomeTabs = {{
    {"navToday", "today", "tabToday", &makePage<TodayPage>},
    {"navAdd", "add_task", "tabTask", &makePage<AddTaskPage>},
    {"navCheckIn", "check_circle", "tabCheckIn", &makePage<CheckInPage>},
    {"navCalm", "self_improvement", "tabCalm", &makePage<CalmPage>},
    {"navSettings", "tune", "tabSettings", &makePage<SettingsPage>},
    {"navClinic", "health_and_safety", "tabClinic", &makePage<ClinicLinkPage>},
}};

}  // namespace

const std::array<HomeTab, 6>& homeTabs() {
    return kHomeTabs;
}

QWidget* createTabScreen(int index, const AppScope& scope, QWidget* parent) {
    // `at` throws for an index outside 0 to 5; -1 turns into a huge std::size_t and throws too.
    return kHomeTabs.at(static_cast<std::size_t>(index)).page(scope, parent);
}

}  // namespace mirelo::ui
