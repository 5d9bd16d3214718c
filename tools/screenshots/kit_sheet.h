#pragma once

class QWidget;

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {
class AppAssets;
}  // namespace mirelo::ui

// A page that shows every shared element of the kit once, for review by eye.
QWidget* buildKitSheet(mirelo::core::AppState& state, const mirelo::ui::AppAssets& assets);
