#pragma once

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class PrintShareService;

// What every screen is given: the one state, the assets, and the platform services (any of which
// may be missing). Screens connect to the state's changed() and refresh from it.
struct AppScope {
    core::AppState& state;
    const AppAssets& assets;
    PrintShareService* printShare = nullptr;
};

}  // namespace mirelo::ui
