#pragma once

#include <QString>
#include <array>

class QWidget;

namespace mirelo::ui {

struct AppScope;

struct HomeTab {
    const char* labelKey;
    const char* iconName;
    const char* objectName;
};

// The six destinations of the home shell, in their order.
inline constexpr std::array<HomeTab, 6> kHomeTabs = {{
    {"navToday", "today", "tabToday"},
    {"navAdd", "add_task", "tabTask"},
    {"navCheckIn", "check_circle", "tabCheckIn"},
    {"navCalm", "self_improvement", "tabCalm"},
    {"navSettings", "tune", "tabSettings"},
    {"navClinic", "health_and_safety", "tabClinic"},
}};

// The screen of one tab, made once for the life of the home shell.
QWidget* createTabScreen(int index, const AppScope& scope, QWidget* parent);

}  // namespace mirelo::ui
