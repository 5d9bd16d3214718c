#pragma once

#include <array>

class QWidget;

namespace mirelo::ui {

struct AppScope;

// Makes a tab's screen; it follows the state itself from the scope.
using TabPageFactory = QWidget* (*)(const AppScope& scope, QWidget* parent);

struct HomeTab {
    const char* labelKey;
    const char* iconName;
    const char* objectName;
    TabPageFactory page;
};

// The six destinations of the home shell, in their order.
const std::array<HomeTab, 6>& homeTabs();

// The screen of one tab, made the first time the tab is shown and kept for the life of the home
// shell.
QWidget* createTabScreen(int index, const AppScope& scope, QWidget* parent);

}  // namespace mirelo::ui
